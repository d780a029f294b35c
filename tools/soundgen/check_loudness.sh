#!/usr/bin/env bash
# Measures each cue with ffmpeg's EBU R128 meter, independent of the generator's own, and fails
# when one is more than TOLERANCE LU off TARGET LUFS or its sample peak is above PEAK dBFS.
#   check_loudness.sh TARGET TOLERANCE PEAK CUE.wav...
# A meter only counts whole 400 ms blocks, so a shorter cue is measured played back to back:
# the loudness of a cue over its own length.
set -euo pipefail
target=$1 tolerance=$2 ceiling=$3
shift 3
[ $# -gt 0 ] || { echo "no cues given" >&2; exit 2; }
failed=0
for cue in "$@"; do
  seconds=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$cue")
  loop=()
  if awk -v s="$seconds" 'BEGIN { exit !(s < 0.4) }'; then
    loop=(-stream_loop 40)
  fi
  report=$(ffmpeg -nostdin -nostats -hide_banner "${loop[@]}" -i "$cue" \
    -af ebur128=peak=sample -f null - 2>&1)
  lufs=$(awk '/^ *I:/ { v = $2 } END { print v }' <<<"$report")
  peak=$(awk '/^ *Peak:/ { v = $2 } END { print v }' <<<"$report")
  verdict=ok
  if [ -z "$lufs" ] || [ -z "$peak" ]; then
    verdict="no reading"
  elif ! awk -v l="$lufs" -v t="$target" -v d="$tolerance" 'BEGIN { exit !(l - t <= d && t - l <= d) }'; then
    verdict="off the target"
  elif ! awk -v p="$peak" -v c="$ceiling" 'BEGIN { exit !(p <= c) }'; then
    verdict="peaks too high"
  fi
  printf '%-10s %8s s  %6s LUFS  peak %6s dBFS  %s\n' "$(basename "$cue")" "$seconds" "$lufs" "$peak" "$verdict"
  [ "$verdict" = ok ] || failed=1
done
exit $failed
