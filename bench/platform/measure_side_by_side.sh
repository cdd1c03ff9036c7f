#!/bin/sh
# Runs the bare window and the game one after the other on one Xvfb server with Mesa's software
# renderer at 720x1280 and prints their figures side by side: this machine's times vary with its
# load, so they are only compared within one run. The bare window runs twice: clearing only, and
# drawing one triangle with a shader (the software renderer's price for drawing anything: it
# compiles shaders with LLVM). The game runs twice: with its scene moving through the idle seconds,
# and with its clock standing still then (--idle-still), where nothing changes on screen and so
# nothing is drawn; then once more in list mode, flicked through the levels by scripted drags; and
# both play mode and the flicks headless.
#   measure_side_by_side.sh BARE_WINDOW TARVEX [FRAMES] [IDLE_SECONDS]
set -eu
if [ $# -lt 2 ]; then
  echo "usage: $0 BARE_WINDOW TARVEX [FRAMES] [IDLE_SECONDS]" >&2
  exit 2
fi
bare=$1
game=$2
frames=${3:-600}
idle=${4:-20}
work=$(mktemp -d "${TMPDIR:-/tmp}/tarvex-measure.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Flicking through the list of all levels: a data folder where the list is unlocked (as after a
# video watched to its end), a tap on the level select button 1 s in (it answers 0.8 s after
# start), then from 2.5 s on a flick every 0.3 s, 25 up through the levels and 25 back down, and the
# run ends half a second after the last one. The frames counted are the run's all but the first.
mkdir -p "$work/list"
printf 'RewardVideoC=2\n' > "$work/list/Preferences.txt"
flicks="--tap 1:634,90"
n=0
while [ "$n" -lt 50 ]; do
  at=$(awk -v n="$n" 'BEGIN { printf "%.2f", 2.5 + 0.3 * n }')
  if [ "$n" -lt 25 ]; then flicks="$flicks --drag $at:360,900:360,500"; else flicks="$flicks --drag $at:360,500:360,900"; fi
  n=$((n + 1))
done
flicks="$flicks --seconds 17.5"

# One X server for all windowed runs.
LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1400x24" sh -c '
  run() {
    name=$1; shift
    "$@" > "$work/$name.txt" 2> "$work/$name.err" || echo "$name failed with exit code $?" >> "$work/$name.err"
  }
  work=$5
  run 1-bare "$1" --size 720x1280 --frames "$3" --idle-seconds "$4"
  run 2-triangle "$1" --size 720x1280 --frames "$3" --idle-seconds "$4" --triangle
  run 3-game "$2" --size 720x1280 --frames "$3" --idle-seconds "$4" --measure --data-dir "$work/data"
  run 4-still "$2" --size 720x1280 --frames "$3" --idle-seconds "$4" --idle-still --measure --data-dir "$work/data"
  cp -r "$work/list" "$work/list-window"
  run 5-flicks "$2" --size 720x1280 --measure --data-dir "$work/list-window" $6
' measure "$bare" "$game" "$frames" "$idle" "$work" "$flicks"

# The same game headless: play mode on a fresh data folder, and the flicks.
run() {
  name=$1; shift
  "$@" > "$work/$name.txt" 2> "$work/$name.err" || echo "$name failed with exit code $?" >> "$work/$name.err"
}
run 6-headless "$game" --headless --frames "$frames" --measure --data-dir "$work/data-headless"
cp -r "$work/list" "$work/list-headless"
# shellcheck disable=SC2086 # the flicks are one option per word
run 7-headless-flicks "$game" --headless --measure --data-dir "$work/list-headless" $flicks

status=0
for name in 1-bare 2-triangle 3-game 4-still 5-flicks 6-headless 7-headless-flicks; do
  if grep -q "failed with exit code" "$work/$name.err"; then
    cat "$work/$name.err" >&2
    status=1
  fi
done
[ "$status" -eq 0 ] || exit 1

echo "bare window:"; sed 's/^/  /' "$work/1-bare.txt"
echo "bare window drawing a triangle (--triangle):"; sed 's/^/  /' "$work/2-triangle.txt"
echo "game:"; sed 's/^/  /' "$work/3-game.txt"
echo "game, still while idle (--idle-still):"; sed 's/^/  /' "$work/4-still.txt"
echo "game, flicking through the list of all levels:"; sed 's/^/  /' "$work/5-flicks.txt"
echo "game headless, play mode:"; sed 's/^/  /' "$work/6-headless.txt"
echo "game headless, flicking through the list:"; sed 's/^/  /' "$work/7-headless-flicks.txt"
echo

# One row per figure: the bare window's, with a triangle, the game's and how it compares with the
# bare window, the still game's.
awk '
  function number(line, before,    rest) {
    rest = substr(line, index(line, before) + length(before))
    sub(/^[^0-9.-]*/, "", rest)
    return rest + 0
  }
  FNR == 1 { side++ }
  /^frame time:/ { v[side, "median"] = number($0, "median"); v[side, "p99"] = number($0, "p99") }
  /^first frame:/ { v[side, "first"] = number($0, "first frame:"); v[side, "main"] = number($0, "start (") }
  /^peak resident memory:/ {
    v[side, "peak"] = number($0, "memory:"); v[side, "private"] = number($0, "(now")
    v[side, "mapped"] = number($0, "private,")
  }
  /^idle:/ {
    v[side, "cpu"] = number($0, "CPU")
    tail = $0; sub(/.*s\), /, "", tail); split(tail, d, " ") # "D of F frames drawn"
    v[side, "drawn"] = d[1] "/" d[3]; has_idle = 1
  }
  function line(label, a, b, c, d, e) { printf "%-36s %11s %11s %11s %9s %11s\n", label, a, b, c, d, e }
  function row(label, key, format, compare,    b, g, extra) {
    b = v[1, key]; g = v[3, key]
    extra = ""
    if (compare == "ratio" && b > 0) extra = sprintf("x %.2f", g / b)
    if (compare == "diff") extra = sprintf("%+.1f", g - b)
    line(label, sprintf(format, b), sprintf(format, v[2, key]), sprintf(format, g), extra, sprintf(format, v[4, key]))
  }
  END {
    line("", "bare", "+triangle", "game", "vs bare", "game still")
    row("first frame after process start, ms", "first", "%.0f", "ratio")
    row("first frame after main, ms", "main", "%.0f", "ratio")
    row("median frame, ms", "median", "%.3f", "ratio")
    row("99th-percentile frame, ms", "p99", "%.3f", "ratio")
    row("peak resident memory, MB", "peak", "%.1f", "diff")
    row("  private at exit, MB", "private", "%.1f", "diff")
    row("  mapped files at exit, MB", "mapped", "%.1f", "diff")
    if (has_idle) {
      row("idle CPU, % of one core", "cpu", "%.2f", "diff")
      line("idle frames drawn", v[1, "drawn"], v[2, "drawn"], v[3, "drawn"], "", v[4, "drawn"])
    }
  }
' "$work/1-bare.txt" "$work/2-triangle.txt" "$work/3-game.txt" "$work/4-still.txt"

# Frame times and the first frame of the game in play mode and while flicking, windowed and
# headless, beside the bare window's.
echo
awk '
  function number(line, before,    rest) {
    rest = substr(line, index(line, before) + length(before))
    sub(/^[^0-9.-]*/, "", rest)
    return rest + 0
  }
  FNR == 1 { side++ }
  /^frame time:/ { m[side] = number($0, "median"); p[side] = number($0, "p99") }
  /^first frame:/ { f[side] = number($0, "first frame:"); a[side] = number($0, "start (") }
  END {
    printf "%-30s %10s %10s %12s %12s\n", "", "median ms", "p99 ms", "first ms", "after main"
    split("bare window|game, play mode|game, flicking the list|headless, play mode|headless, flicking", label, "|")
    for (i = 1; i <= 5; i++) printf "%-30s %10.3f %10.3f %12.0f %12.0f\n", label[i], m[i], p[i], f[i], a[i]
  }
' "$work/1-bare.txt" "$work/3-game.txt" "$work/5-flicks.txt" "$work/6-headless.txt" "$work/7-headless-flicks.txt"
