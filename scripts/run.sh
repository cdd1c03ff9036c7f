#!/usr/bin/env bash
# Builds the game (release) and runs it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
tarvex_install "${TARVEX_PACKAGES[@]}"
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/src/app/tarvex "$@"
