#!/bin/sh
# Starts the real game on the virtual display, waits for its first window and
# checks that it keeps running. Screenshot: program_start.png
set -e
program="$1"
shots="$2"
mkdir -p "$shots"
# The suite runs with the offscreen platform; this test needs the real display.
QT_QPA_PLATFORM=xcb "$program" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
win=""
for i in $(seq 1 75); do
    win=$(xdotool search --onlyvisible --name 'Corvale' 2>/dev/null | head -n 1 || true)
    [ -n "$win" ] && break
    sleep 0.2
done
[ -n "$win" ] || { echo "no window of the game appeared"; exit 1; }
sleep 3
kill -0 $pid || { echo "the program ended"; exit 1; }
if command -v import >/dev/null; then import -window root "$shots/program_start.png"; fi
echo "first window $win is up and the program keeps running"
