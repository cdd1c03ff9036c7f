#!/usr/bin/env bash
# Builds the fuzzers with clang and runs them on SECONDS seconds of CPU in all (default 60): the
# level pack fuzzer for two thirds of it, the YAML tree fuzzer for the rest. With two cores or more
# the two run side by side (each is one process), so the run takes two thirds of SECONDS; on one
# core they run one after the other. Both start from the seed corpus (fuzz/corpus, the packs in
# assets/levels and the kept regressions).
# New inputs they find go to build/fuzz/corpus and build/fuzz/tree-corpus; a crash is written to
# build/fuzz/artifacts/ and fails the script. Keep a crashing input in fuzz/regressions once it is
# fixed. The seed is fixed (TARVEX_FUZZ_SEED, default 1) so that runs from a clean tree repeat.
# Each fuzzer's output goes to build/fuzz/<fuzzer>.log; the script prints its final figures, or
# the end of the log when the fuzzer fails.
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
seeds=(fuzz/corpus assets/levels fuzz/regressions)

# fuzz NAME SECONDS CORPUS: one fuzzer, its output in its log.
fuzz() {
  build/fuzz/fuzz/"$1" -max_total_time="$2" "${common[@]}" "$3" "${seeds[@]}" >"build/fuzz/$1.log" 2>&1
}
# report NAME STATUS: the fuzzer's figures, or the end of its log when it failed.
report() {
  if [ "$2" -eq 0 ]; then
    echo "$1: $(grep -E '^#[0-9]+[[:space:]]+DONE' "build/fuzz/$1.log" | tr -s ' \t' ' ')"
  else
    echo "$1 failed (exit code $2); the end of build/fuzz/$1.log:"
    tail -n 60 "build/fuzz/$1.log"
  fi
}

pack=0
tree=0
if [ "$(nproc)" -ge 2 ]; then
  fuzz level_pack_fuzzer "$pack_seconds" build/fuzz/corpus &
  pack_pid=$!
  fuzz yaml_tree_fuzzer "$tree_seconds" build/fuzz/tree-corpus || tree=$?
  wait "$pack_pid" || pack=$?
else
  fuzz level_pack_fuzzer "$pack_seconds" build/fuzz/corpus || pack=$?
  fuzz yaml_tree_fuzzer "$tree_seconds" build/fuzz/tree-corpus || tree=$?
fi
report level_pack_fuzzer "$pack"
report yaml_tree_fuzzer "$tree"
[ "$pack" -eq 0 ] && [ "$tree" -eq 0 ]
