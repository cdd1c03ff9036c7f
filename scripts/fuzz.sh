#!/usr/bin/env bash
# Builds the fuzzers with clang and runs the level pack fuzzer for SECONDS seconds (default 60)
# on the seed corpus (fuzz/corpus, the packs in assets/levels and the kept regressions).
# New inputs it finds go to build/fuzz/corpus; a crash is written to build/fuzz/artifacts/ and
# fails the script. Keep a crashing input in fuzz/regressions once it is fixed.
# The seed is fixed (TARVEX_FUZZ_SEED, default 1) so that runs from a clean tree repeat.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target level_pack_fuzzer -j "$(nproc)"

mkdir -p build/fuzz/corpus build/fuzz/artifacts
build/fuzz/fuzz/level_pack_fuzzer \
  -max_total_time="$seconds" -seed="${TARVEX_FUZZ_SEED:-1}" -max_len=16384 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -dict=fuzz/level_pack.dict -artifact_prefix=build/fuzz/artifacts/ \
  build/fuzz/corpus fuzz/corpus assets/levels fuzz/regressions
