#!/usr/bin/env bash
# Installs the Debian 12 packages Tarvex builds with. Sourced by run.sh and test.sh.
# As root it runs apt-get itself; otherwise it prints the one line to run as root and stops.
set -euo pipefail

TARVEX_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libyaml-cpp-dev libtsl-ordered-map-dev libglm-dev libfmt-dev libspdlog-dev libcli11-dev
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libstb-dev fonts-dejavu-core
)
TARVEX_TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev libtweeny-dev
  xvfb xauth libgl1-mesa-dri clang-14 libclang-rt-14-dev clang-tidy clang-format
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
  # The same options as root and in the line printed for root.
  local options=(-y --no-install-recommends)
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -qq "${options[@]}" "${missing[@]}"
  else
    # A minimal Debian has no sudo: the line is for a root shell (su -, or sudo where it is set up).
    echo "Tarvex needs these Debian packages. Run as root (for example after su -, or with sudo):"
    echo "  apt-get update && apt-get install ${options[*]} ${missing[*]}"
    exit 1
  fi
}
