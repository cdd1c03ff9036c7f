#!/usr/bin/env bash
# The web page's browser tests: builds the web preset, installs puppeteer-core from npm (tests/web,
# npm ci; no browser download) and runs tests/web/browser-test.mjs in Debian's headless chromium.
# Run by test.sh; on its own it needs what scripts/web.sh needs, plus chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
source scripts/web-deps.sh

tarvex_web_prepare "${TARVEX_WEB_TEST_PACKAGES[@]}"
tarvex_web_build
tarvex_web_node_modules
node tests/web/browser-test.mjs
