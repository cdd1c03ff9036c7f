#!/usr/bin/env bash
# Installs the Debian 12 packages Tarvex builds with. Sourced by run.sh and test.sh.
# As root it runs apt-get itself; otherwise it prints the one line to run and stops.
set -euo pipefail

TARVEX_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libyaml-cpp-dev libtsl-ordered-map-dev libglm-dev libfmt-dev libspdlog-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libepoxy-dev libstb-dev fonts-dejavu-core
)
TARVEX_TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev libtweeny-dev
  xvfb xauth libgl1-mesa-dri clang-14 libclang-rt-14-dev
)

tarvex_install() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "Tarvex needs these Debian packages. Run:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
}
