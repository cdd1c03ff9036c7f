#!/bin/sh
# Runs the bare window and the game one after the other on one Xvfb server with Mesa's software
# renderer at 720x1280 and prints their figures side by side: this machine's times vary with its
# load, so they are only compared within one run. The bare window runs twice: clearing only, and
# drawing one triangle with a shader (the software renderer's price for drawing anything: it
# compiles shaders with LLVM). The game runs twice: with its scene moving through the idle seconds,
# and with its clock standing still then (--idle-still), where nothing changes on screen and so
# nothing is drawn.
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

# One X server for all four runs.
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
' measure "$bare" "$game" "$frames" "$idle" "$work"

status=0
for name in 1-bare 2-triangle 3-game 4-still; do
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
