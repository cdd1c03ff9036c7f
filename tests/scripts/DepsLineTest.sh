#!/usr/bin/env bash
# scripts/deps.sh as a user who is not root, on a machine that lacks every package: it must stop
# with the line to run as root (no sudo in front: a minimal Debian has none), carrying the same
# apt-get options the root path uses.
set -uo pipefail
deps=$1
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
printf '#!/bin/sh\necho 1000\n' >"$fake/id"
printf '#!/bin/sh\nexit 1\n' >"$fake/dpkg-query"
chmod +x "$fake/id" "$fake/dpkg-query"

output=$(PATH="$fake:$PATH" bash -c 'source "$1"; tarvex_install "${TARVEX_PACKAGES[@]}"' _ "$deps" 2>&1)
code=$?
fail() { echo "deps.sh: $1"; echo "--- its output:"; echo "$output"; exit 1; }
[ "$code" -eq 1 ] || fail "expected exit code 1 without root, got $code"
line=$(grep -E '^ +apt-get ' <<<"$output") || fail "no apt-get line to run"
[ "$(wc -l <<<"$line")" -eq 1 ] || fail "more than one apt-get line"
grep -q -- 'apt-get install -y --no-install-recommends ' <<<"$line" || fail "the line lacks the root path's options"
grep -q -- 'apt-get update' <<<"$line" || fail "the line does not update the package lists first"
grep -q -- 'libcli11-dev' <<<"$line" || fail "the line lacks a package the game needs"
grep -qi 'root' <<<"$output" || fail "the output does not say to run it as root"
# The root path uses the same options.
grep -q 'apt-get install -qq "${options\[@\]}"' "$deps" || fail "the root path does not use the shared options"
echo "deps.sh prints: $line"
