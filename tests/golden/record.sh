#!/bin/bash
# Records one golden play: runs the game under Xvfb with --record --fixed-step --seed 7 --size 540x960
# on an empty save, drives it with real pointer events from tests/golden/plays/NAME.sh, and writes
# tests/golden/NAME.replay. Screenshots taken by the play go to a temporary folder (printed).
# Usage: tests/golden/record.sh NAME        (needs xvfb-run, xdotool, ImageMagick's import, sqlite3)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
name=${1:?usage: record.sh NAME (a play in tests/golden/plays/)}
play="$here/plays/$name.sh"
[ -f "$play" ] || { echo "no play $play" >&2; exit 2; }
game="$root/build/debug/moonshift"
[ -x "$game" ] || { echo "build the debug preset first ($game)" >&2; exit 2; }

if [ -z "${GOLDEN_INSIDE_XVFB:-}" ]; then
    GOLDEN_INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1400x1100x24" "$0" "$@"
fi

export MOONSHIFT_DATA_HOME=$(mktemp -d)
shots=$(mktemp -d)
# Helpers for the plays: coordinates are pixels of the 540x960 window; sleeps are real seconds
# (at the fixed step the game runs about as fast as real time under Xvfb).
tap() {
    xdotool mousemove --window "$window" "$1" "$2"; sleep 0.05
    xdotool mousedown 1; sleep 0.08; xdotool mouseup 1
}
drag() {  # x1 y1 x2 y2 [steps]
    local n=${5:-20} i
    xdotool mousemove --window "$window" "$1" "$2"; sleep 0.05; xdotool mousedown 1; sleep 0.05
    for i in $(seq 1 "$n"); do
        xdotool mousemove --window "$window" $(($1 + ($3 - $1) * i / n)) $(($2 + ($4 - $2) * i / n)); sleep 0.03
    done
    sleep 0.05; xdotool mouseup 1
}
shot() { import -window "$window" "$shots/$1"; }

QUIT_AFTER=$(sed -n 's/^QUIT_AFTER=\([0-9]*\).*/\1/p' "$play")
"$game" --fixed-step --seed 7 --size 540x960 --quit-after "${QUIT_AFTER:-60}" --record "$here/$name.replay" \
    > "$shots/game.log" 2>&1 &
pid=$!
window=""
for _ in $(seq 100); do
    window=$(xdotool search --name Moonshift 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "the game's window did not appear; see $shots/game.log" >&2; kill "$pid"; exit 1; }
source "$play"
wait "$pid"
echo "recorded $here/$name.replay ($(wc -c < "$here/$name.replay") bytes); screenshots and log in $shots"
echo "saved records:"
sqlite3 "$MOONSHIFT_DATA_HOME/settings.sqlite" "SELECT key, typeof(value), value FROM settings ORDER BY key"
