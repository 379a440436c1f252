#!/usr/bin/env bash
# Speaks every line of a voice list (from corvale-voicelist) into its wave
# file below the asset folder: espeak-ng in the list's voice, piped through
# sox to 22050 Hz 16-bit mono, trimmed, with a touch of room and an even level;
# no dither, so the same text always gives the same file.
#   makeVoices.sh <list> <assetDir>
set -euo pipefail
list=$1
out=$2
IFS=$'\t' read -r _ voice speed pitch <"$list"
made=
tail -n +2 "$list" | while IFS=$'\t' read -r file text; do
    dir=${file%/*}
    if [ "$dir" != "$made" ]; then
        mkdir -p "$out/$dir"
        made=$dir
    fi
    # Written beside the target and renamed, so a stopped build never leaves
    # half a voice behind.
    espeak-ng -v "$voice" -s "$speed" -p "$pitch" --stdout "$text" |
        sox -q -D -t wav - -r 22050 -b 16 -c 1 -t wav "$out/$file.part" \
            silence 1 0.02 0.5% reverse silence 1 0.05 0.5% reverse \
            gain -8 highpass 100 equalizer 3000 1q 2 reverb 15 50 30 norm -3 pad 0.03 0.08
    mv -f "$out/$file.part" "$out/$file"
done
