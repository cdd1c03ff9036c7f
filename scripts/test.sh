#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test, checks
# the tree with clang-tidy and clang-format, then runs the level tests (the ones that start a
# thread) under ThreadSanitizer, the web page in headless chromium, then the fuzzers for a minute.
# At the end it prints each phase's wall time and CPU time (user + system of everything it ran).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
tarvex_install "${TARVEX_PACKAGES[@]}" "${TARVEX_TEST_PACKAGES[@]}"

jobs=$(nproc)
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# CPU seconds of the finished children so far: the second line of bash's times, user and system.
# times runs in this shell (a command substitution would fork and count nothing), into a file.
times_file=$(mktemp)
child_cpu_seconds=0
read_child_cpu() {
  times >"$times_file"
  child_cpu_seconds=$(awk 'NR == 2 { t = 0; for (i = 1; i <= 2; i++) { split($i, p, "m"); t += p[1] * 60 + p[2] } printf "%.1f", t }' "$times_file")
}
phases=()
phase_name=
phase_begin() {
  phase_name=$1
  phase_wall=$(date +%s.%N)
  read_child_cpu
  phase_cpu=$child_cpu_seconds
}
phase_end() {
  local wall cpu
  wall=$(awk -v a="$phase_wall" -v b="$(date +%s.%N)" 'BEGIN { printf "%.0f", b - a }')
  read_child_cpu
  cpu=$(awk -v a="$phase_cpu" -v b="$child_cpu_seconds" 'BEGIN { printf "%.0f", b - a }')
  phases+=("$(printf '%-22s %5s s wall %6s s CPU' "$phase_name" "$wall" "$cpu")")
}
report_phases() {
  rm -f "$times_file"
  [ ${#phases[@]} -gt 0 ] || return 0
  echo "test.sh phases ($jobs cores):"
  printf '  %s\n' "${phases[@]}"
}
trap report_phases EXIT

phase_begin "debug build"
cmake --preset debug >/dev/null
cmake --build --preset debug -j "$jobs"
phase_end
phase_begin "debug tests"
ctest --preset debug -j "$jobs"
phase_end

# clang-tidy on the debug build's compile commands, clang-format on every C++ file. A finding fails
# the run at the end, after the remaining tests have run.
checks=0
phase_begin "tidy and format"
scripts/check.sh -j "$jobs" || checks=1
phase_end

# The level writer thread under ThreadSanitizer: only the core and level tests are built and run.
phase_begin "tsan build and tests"
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs"
ctest --preset tsan -j "$jobs"
phase_end

# The web page: built for wasm and tried in Debian's headless chromium.
phase_begin "web page"
scripts/web-test.sh
phase_end

# The fuzzers build with clang; a short run on the seed corpus catches regressions.
if [ -x scripts/fuzz.sh ]; then
  phase_begin "fuzzers"
  scripts/fuzz.sh "${TARVEX_FUZZ_SECONDS:-60}"
  phase_end
fi

if [ "$checks" -ne 0 ]; then
  echo "scripts/check.sh found problems (see above); scripts/check.sh tidy or format reruns one check."
  exit 1
fi
