#!/usr/bin/env bash
# The web build's toolchain and libraries. Sourced by web.sh and web-test.sh after deps.sh.
#
# Debian's emscripten (3.1.6) builds offline, but its ports download from the internet, so the
# libraries the game links are built for wasm from Debian's own sources (apt-get source) and kept
# under build/web-deps; header-only libraries are seen through a staging folder that holds only
# their own include folders (the whole of /usr/include would hide the wasm C library's headers).
set -euo pipefail

TARVEX_WEB_PACKAGES=(cmake ninja-build emscripten dpkg-dev libstb-dev fonts-dejavu-core libglm-dev libtsl-ordered-map-dev libcli11-dev)
# The browser tests: Debian's chromium, driven by puppeteer-core from npm (npm comes with
# NodeSource's nodejs; Debian ships it on its own).
TARVEX_WEB_TEST_PACKAGES=(chromium)
command -v npm >/dev/null 2>&1 || TARVEX_WEB_TEST_PACKAGES+=(npm)

# Debian's emscripten runs its tools on node: they need Debian's node modules (acorn, ...). (Wasm
# programs run under node, by the web preset's CMake emulator, get --no-experimental-fetch, so that
# node's own fetch does not replace the loader's file reads.)
export NODE_PATH=/usr/share/nodejs

TARVEX_WEB_DEPS=${TARVEX_WEB_DEPS:-$PWD/build/web-deps}
# Source package, then the CMake options that build it as a small static wasm library.
TARVEX_WEB_LIBS=(
  "yaml-cpp|-DYAML_CPP_BUILD_TESTS=OFF -DYAML_CPP_BUILD_TOOLS=OFF -DYAML_CPP_BUILD_CONTRIB=OFF -DYAML_BUILD_SHARED_LIBS=OFF"
  "fmtlib|-DFMT_TEST=OFF -DFMT_DOC=OFF -DFMT_INSTALL=ON"
  "spdlog|-DSPDLOG_BUILD_EXAMPLE=OFF -DSPDLOG_BUILD_TESTS=OFF -DSPDLOG_FMT_EXTERNAL=ON -DSPDLOG_BUILD_SHARED=OFF"
)

# apt-get source needs a deb-src line for every deb line; one file beside the system's own.
tarvex_web_source_entries() {
  local list=/etc/apt/sources.list.d/tarvex-deb-src.sources
  if apt-cache showsrc yaml-cpp 2>/dev/null | grep -q '^Package: yaml-cpp'; then
    return 0
  fi
  if [ "$(id -u)" -ne 0 ]; then
    echo "Building the web libraries needs Debian's source lists. Run as root:"
    echo "  sed 's/^Types: deb\$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > $list && apt-get update"
    exit 1
  fi
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$list"
  elif [ -f /etc/apt/sources.list ]; then
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >/etc/apt/sources.list.d/tarvex-deb-src.list
  fi
  apt-get update -qq
}

# The staging include folder: only the header-only libraries the game uses.
tarvex_web_staging() {
  local staging=$TARVEX_WEB_DEPS/include
  mkdir -p "$staging"
  ln -sfn /usr/include/glm "$staging/glm"
  ln -sfn /usr/include/tsl "$staging/tsl"
  ln -sfn /usr/include/stb "$staging/stb"
  ln -sfn /usr/include/CLI "$staging/CLI"
}

# Builds yaml-cpp, fmt and spdlog for wasm once; a rerun finds them installed and does nothing.
tarvex_web_libraries() {
  local prefix=$TARVEX_WEB_DEPS/install
  local entry name options
  mkdir -p "$TARVEX_WEB_DEPS/src" "$TARVEX_WEB_DEPS/build"
  for entry in "${TARVEX_WEB_LIBS[@]}"; do
    name=${entry%%|*}
    options=${entry#*|}
    [ -f "$TARVEX_WEB_DEPS/build/$name.done" ] && continue
    tarvex_web_source_entries
    local source
    source=$(find "$TARVEX_WEB_DEPS/src" -maxdepth 1 -mindepth 1 -type d -name "$name-*" | head -n 1)
    if [ -z "$source" ]; then
      (cd "$TARVEX_WEB_DEPS/src" && apt-get source -qq "$name" >/dev/null)
      source=$(find "$TARVEX_WEB_DEPS/src" -maxdepth 1 -mindepth 1 -type d -name "$name-*" | head -n 1)
    fi
    echo "Building $name for wasm from $(basename "$source")"
    # shellcheck disable=SC2086 # the options are words on purpose
    emcmake cmake -S "$source" -B "$TARVEX_WEB_DEPS/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
      -DCMAKE_CXX_FLAGS="-fexceptions" -DCMAKE_POSITION_INDEPENDENT_CODE=OFF $options >/dev/null
    cmake --build "$TARVEX_WEB_DEPS/build/$name" -j "${TARVEX_JOBS:-$(nproc)}" >/dev/null
    cmake --install "$TARVEX_WEB_DEPS/build/$name" >/dev/null
    touch "$TARVEX_WEB_DEPS/build/$name.done"
  done
}

# Everything the web preset needs before it configures; extra packages may be named.
tarvex_web_prepare() {
  tarvex_install "${TARVEX_WEB_PACKAGES[@]}" "$@"
  tarvex_web_staging
  tarvex_web_libraries
}

# Configures and builds a web preset (default `web`; the tests build `web-test`, the same at a
# lighter optimisation that builds faster): build/<preset>/page/ holds the page.
tarvex_web_build() {
  local preset=${1:-web}
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "${TARVEX_JOBS:-$(nproc)}"
}

# puppeteer-core for the browser tests and the measurement, as the lock file pins it; installed
# again only when the lock file changed.
tarvex_web_node_modules() {
  local modules=tests/web/node_modules
  if [ ! -f "$modules/.package-lock.json" ] || [ tests/web/package-lock.json -nt "$modules/.package-lock.json" ]; then
    (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
  fi
}
