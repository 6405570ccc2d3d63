#!/usr/bin/env bash
# Makes our own short wave sounds with sox (mono, 16 bit, 22050 Hz):
#   resources/xr_system/OSU.WAV  the tone played for each hit of a result search
#   resources/media/*.wav        sounds offered in the sound chooser for counting
# Run:  bash scripts/make_sounds.sh   (the files are rewritten; -R keeps them the same bytes each time)
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
media="$repo/resources/media"
xr="$repo/resources/xr_system"
mkdir -p "$media" "$xr"

wave() { local out="$1"; shift; sox -q -R -n -r 22050 -c 1 -b 16 -e signed-integer "$out" "$@"; }

# A soft plucked C6 that fades out: the search hit.
wave "$xr/OSU.WAV"        synth 0.22 pluck C6 fade h 0.004 0.22 0.16 gain -4
# Two falling notes.
wave "$media/chime.wav"   synth 0.11 pluck E6 fade h 0.003 0.11 0.03 gain -4 : \
                          synth 0.28 pluck C6 fade h 0.003 0.28 0.22 gain -4
# A dry click for every count.
wave "$media/click.wav"   synth 0.018 square 1800 fade h 0 0.018 0.014 gain -14
# A short high tick.
wave "$media/tick.wav"    synth 0.045 sine 3200 fade h 0.001 0.045 0.04 gain -8
# A falling pop.
wave "$media/pop.wav"     synth 0.09 sine 900-180 fade h 0.002 0.09 0.06 gain -5

for f in "$xr/OSU.WAV" "$media"/*.wav; do
  printf '%-10s %6d bytes %6.3f s\n' "$(basename "$f")" "$(stat -c %s "$f")" "$(soxi -D "$f")"
done
