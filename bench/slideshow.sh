#!/usr/bin/env bash
# A slideshow over 50 photos of about 12 megapixels at a one-second slide time, on the
# offscreen platform with a 1920 x 1080 screen, measuring the user-interface thread's time
# in each tick (the tick's handler and the drawing it leaves for the event loop). It runs
# again on a 200 % screen of the same logical size (3840 x 2160 device pixels,
# QT_SCALE_FACTOR=2), where every picture is decoded and drawn for four times the pixels;
# the goals are the same. The last two lines are:
#   slideshow_ratio2 ticks=50 ui_median_ms=X ui_worst_ms=Y full_decode_ms=Z
#   slideshow ticks=50 ui_median_ms=X ui_worst_ms=Y full_decode_ms=Z
# full_decode_ms is one full decode of one of the photos on the user-interface thread,
# what a tick would cost if its picture were not decoded ahead.
#
# Usage: bench/slideshow.sh [PHOTO_FOLDER]   (default bench/out/photos: the first 50 of
# the benchmark photo set, made by make-photo-set.sh when missing)
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
bench="${SLIDESHOW_BENCH:-$repo/build/bench/slideshow_bench}"
count=50
[ -x "$bench" ] || { echo "no benchmark program at $bench (build first)" >&2; exit 1; }

photos="${1:-}"
if [ -z "$photos" ]; then
  photos="$repo/bench/out/photos"
  bash "$repo/bench/make-photo-set.sh" "$photos" "$count" >&2
fi

# The photos are read from the page cache, as on a second look at a folder.
shopt -s nullglob nocaseglob
files=("$photos"/*.jpg)
((${#files[@]} >= count)) || { echo "fewer than $count photos in $photos" >&2; exit 1; }
cat "${files[@]:0:count}" >/dev/null

out1=$(QT_QPA_PLATFORM="offscreen:configfile=$repo/bench/slideshow-screen.json" "$bench" "$photos" "$count" 1)
out2=$(QT_QPA_PLATFORM="offscreen:configfile=$repo/bench/slideshow-screen-2x.json" QT_SCALE_FACTOR=2 \
  "$bench" "$photos" "$count" 1)
sed '$d' <<<"$out1"
sed '$d; s/^/(ratio 2) /' <<<"$out2"
tail -n 1 <<<"$out2" | sed 's/^slideshow /slideshow_ratio2 /'
tail -n 1 <<<"$out1"
