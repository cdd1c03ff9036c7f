#!/usr/bin/env bash
# Builds the fuzzers with clang and runs them for SECONDS seconds in all (default 60): the level
# pack fuzzer for two thirds of the time, the YAML tree fuzzer for the rest. Both start from the
# seed corpus (fuzz/corpus, the packs in assets/levels and the kept regressions).
# New inputs they find go to build/fuzz/corpus and build/fuzz/tree-corpus; a crash is written to
# build/fuzz/artifacts/ and fails the script. Keep a crashing input in fuzz/regressions once it is
# fixed. The seed is fixed (TARVEX_FUZZ_SEED, default 1) so that runs from a clean tree repeat.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
pack_seconds=$(( seconds * 2 / 3 > 0 ? seconds * 2 / 3 : 1 ))
tree_seconds=$(( seconds - pack_seconds > 0 ? seconds - pack_seconds : 1 ))

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target level_pack_fuzzer yaml_tree_fuzzer -j "$(nproc)"

mkdir -p build/fuzz/corpus build/fuzz/tree-corpus build/fuzz/artifacts
common=(-seed="${TARVEX_FUZZ_SEED:-1}" -max_len=16384 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
  -dict=fuzz/level_pack.dict -artifact_prefix=build/fuzz/artifacts/)
build/fuzz/fuzz/level_pack_fuzzer -max_total_time="$pack_seconds" "${common[@]}" \
  build/fuzz/corpus fuzz/corpus assets/levels fuzz/regressions
build/fuzz/fuzz/yaml_tree_fuzzer -max_total_time="$tree_seconds" "${common[@]}" \
  build/fuzz/tree-corpus fuzz/corpus assets/levels fuzz/regressions
