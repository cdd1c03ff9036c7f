#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test, checks
# the tree with clang-tidy and clang-format, then runs the core and level tests under
# ThreadSanitizer, the web page in headless chromium, then the fuzzers for a minute.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
tarvex_install "${TARVEX_PACKAGES[@]}" "${TARVEX_TEST_PACKAGES[@]}"

jobs=$(nproc)
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

cmake --preset debug >/dev/null
cmake --build --preset debug -j "$jobs"
ctest --preset debug -j "$jobs"

# clang-tidy on the debug build's compile commands, clang-format on every C++ file. A finding fails
# the run at the end, after the remaining tests have run.
checks=0
scripts/check.sh -j "$jobs" || checks=1

# The level writer thread under ThreadSanitizer: only the core and level tests are built and run.
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs"
ctest --preset tsan -j "$jobs"

# The web page: built for wasm and tried in Debian's headless chromium.
scripts/web-test.sh

# The fuzzers build with clang; a short run on the seed corpus catches regressions.
if [ -x scripts/fuzz.sh ]; then
  scripts/fuzz.sh "${TARVEX_FUZZ_SECONDS:-60}"
fi

if [ "$checks" -ne 0 ]; then
  echo "scripts/check.sh found problems (see above); scripts/check.sh tidy or format reruns one check."
  exit 1
fi
