#!/usr/bin/env bash
# Makes the README's pictures of the game under Xvfb: play mode, a bridge in hand, the offer panel,
# the ad panel, list mode and the settings panel, each from a fresh data folder, driven by scripted
# taps and a drag.
#
#   scripts/screenshots.sh [TARVEX] [WxH] [FOLDER]
#
# TARVEX defaults to build/release/src/app/tarvex (scripts/run.sh builds it), WxH to 390x844 (a
# phone), FOLDER to docs/screenshots.
set -euo pipefail
cd "$(dirname "$0")/.."
tarvex=${1:-build/release/src/app/tarvex}
size=${2:-390x844}
out=${3:-docs/screenshots}
width=${size%x*}
height=${size#*x}
mkdir -p "$out"

# The interface is laid out in screen units: the window is 12 of them high.
point() { # x-units-from-left|right y-units-from-top|centre -> "x,y" in window points
  awk -v w="$width" -v h="$height" -v ax="$1" -v dx="$2" -v ay="$3" -v dy="$4" 'BEGIN {
    u = h / 12; x = (ax == "right" ? w - dx * u : ax == "centre" ? w / 2 + dx * u : dx * u);
    y = (ay == "centre" ? h / 2 + dy * u : dy * u); printf "%d,%d", x, y }'
}
menu=$(point right 0.8 top 0.85)
watch=$(point centre -1.2 centre 1.3)
# The first level's top left node, on a portrait window (the board fills the window's width, so its
# nodes stand at fixed shares of the width from the window's middle), and a swipe up from it.
node=$(awk -v w="$width" -v h="$height" 'BEGIN { printf "%d,%d", 0.1875 * w, h / 2 - 0.3125 * w }')
above=$(awk -v w="$width" -v h="$height" 'BEGIN { printf "%d,%d", 0.1875 * w, h / 2 - 0.47 * w }')

shot() { # name seconds taps...
  local name=$1 seconds=$2
  shift 2
  local data
  data=$(mktemp -d)
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 $((width + 64))x$((height + 64))x24" \
    "$tarvex" --size "$size" --data-dir "$data" --ad-game-id 1234567 --seconds "$seconds" \
    --screenshot "$out/$name.png" "$@" >/dev/null
  rm -rf "$data"
  echo "$out/$name.png"
}

# The first level, laid out; the level select button (upper right) works 0.8 s after start.
shot play 4
# The tutorial's first swipe made: the bridge in hand, the hand showing where to lay it (on a
# portrait window only, where the node's place is known).
if [ "$height" -gt "$width" ]; then
  shot pulled 6 --drag "3:$node:$above"
fi
# The level select button before any video: the offer.
shot offer 4 --tap "2:$menu"
# "Watch": the local ad service's video, counting down.
shot ad 5.5 --tap "2:$menu" --tap "3:$watch"
# After the whole video the level select button opens the list; its back face opens the settings.
shot list 12 --tap "2:$menu" --tap "3:$watch" --tap "9:$menu"
shot settings 12.5 --tap "2:$menu" --tap "3:$watch" --tap "9:$menu" --tap "11:$menu"
