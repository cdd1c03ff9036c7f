#!/usr/bin/env bash
# The web build's tests: builds the web preset; runs the level tool built for wasm under node and
# compares its output with the native tool's (when a native build is there, as test.sh leaves
# one); installs puppeteer-core from npm (tests/web, npm ci; no browser download) and runs
# tests/web/browser-test.mjs in Debian's headless chromium. Run by test.sh; on its own it needs
# what scripts/web.sh needs, plus chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
source scripts/web-deps.sh

tarvex_web_prepare "${TARVEX_WEB_TEST_PACKAGES[@]}"
# The page at a lighter optimisation than the served one: it builds in less time.
preset=${TARVEX_WEB_TEST_PRESET:-web-test}
tarvex_web_build "$preset"
export TARVEX_WEB_DIR=$PWD/build/$preset/page
export TARVEX_LEVEL_TOOL=$PWD/build/$preset/tools/tarvex-levels.js

# The shared code gives the same results in wasm: the level tool on the built-in pack.
native=""
for candidate in build/debug/tools/tarvex-levels build/release/tools/tarvex-levels; do
  [ -x "$candidate" ] && native=$candidate && break
done
pack=assets/levels/BeginnerLevels.yaml
for command in "validate $pack" "solve $pack" "show $pack --level 7"; do
  # shellcheck disable=SC2086 # the command's words
  wasm_output=$(node --no-experimental-fetch "$TARVEX_LEVEL_TOOL" $command 2>&1) || {
    echo "FAILED: the wasm level tool: $command"; exit 1; }
  if [ -n "$native" ]; then
    # shellcheck disable=SC2086
    if [ "$wasm_output" != "$("$native" $command 2>&1)" ]; then
      echo "FAILED: the wasm level tool differs from the native one: $command"
      exit 1
    fi
    echo "ok: the wasm level tool gives the native output: $command"
  else
    echo "ok: the wasm level tool runs: $command (no native build to compare with)"
  fi
done

tarvex_web_node_modules
node tests/web/browser-test.mjs
