#!/usr/bin/env bash
# Builds the game for the web browser (WebAssembly, WebGL2) and serves the page.
#   scripts/web.sh                      build, then serve on http://127.0.0.1:8080
#   scripts/web.sh --address 0.0.0.0    listen on every address (a phone on the same network)
#   scripts/web.sh --port N             another port
#   scripts/web.sh --build-only         build, do not serve
#   scripts/web.sh --check              build, serve, ask for the page's files once and stop
#   scripts/web.sh --measure            build, then print the page's figures in headless chromium
# Installs what it misses (Debian's emscripten; the libraries are built for wasm from Debian's
# sources once, under build/web-deps), builds the `web` preset, and serves only the built files.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
source scripts/web-deps.sh

address=127.0.0.1
port=8080
serve=1
check=""
while [ $# -gt 0 ]; do
  case "$1" in
    --address) address=${2:?--address needs an address}; shift 2 ;;
    --address=*) address=${1#*=}; shift ;;
    --port) port=${2:?--port needs a port number}; shift 2 ;;
    --port=*) port=${1#*=}; shift ;;
    --build-only) serve=0; shift ;;
    --check) check=--check; shift ;;
    --measure) serve=2; shift ;;
    -h|--help) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown option '$1' (see scripts/web.sh --help)" >&2; exit 2 ;;
  esac
done

if [ "$serve" -eq 2 ]; then
  tarvex_web_prepare "${TARVEX_WEB_TEST_PACKAGES[@]}"
else
  tarvex_web_prepare
fi
tarvex_web_build
if [ "$serve" -eq 2 ]; then
  tarvex_web_node_modules
  exec node tests/web/measure.mjs
fi
[ "$serve" -eq 1 ] || exit 0
exec node scripts/web-serve.mjs --address "$address" --port "$port" ${check:+"$check"}
