#!/bin/sh
# Starts the game, presses its action button with a real pointer click and
# checks that the table is still up afterwards. Screenshot: program_after_deal.png
set -e
program="$1"
shots="$2"
mkdir -p "$shots"
"$program" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
for i in $(seq 1 50); do
    win=$(xdotool search --onlyvisible --name '^Corvale$' 2>/dev/null | head -n 1 || true)
    [ -n "$win" ] && break
    sleep 0.2
done
[ -n "$win" ] || { echo "the table window did not appear"; exit 1; }
sleep 2
eval "$(xdotool getwindowgeometry --shell "$win")"
# ssc_buttons(0) sits in the menu panel at the top right of the table.
xdotool mousemove $((X + 801 - 218 - 4 + 109)) $((Y + 46)) click 1
sleep 6
kill -0 $pid || { echo "the program ended"; exit 1; }
if command -v import >/dev/null; then import -window root -crop 800x640+$X+$Y "$shots/program_after_deal.png"; fi
echo "table window $win at $X,$Y; still running after the deal"
