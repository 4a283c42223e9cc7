#!/usr/bin/env bash
# Runs a slideshow over 50 photos of about 12 megapixels at a one-second slide time on
# the offscreen platform with a 1920 x 1080 screen, and measures the user-interface
# thread's time in each tick (the tick's handler and the repaint after it). The last
# line is:
#   slideshow ticks=50 ui_median_ms=X ui_worst_ms=Y full_decode_ms=Z
# full_decode_ms is one full decode of one of the photos, for scale.
#
# Usage: bench/slideshow.sh [PHOTO_FOLDER]
# Without a folder it takes the benchmark photo set (bench/photos, made by
# make-photo-set.sh) when there is one, else it makes 50 JPEGs of 4000 x 3000 from the
# corpus's photographs with ImageMagick in bench/out/slideshow-photos.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
bench="${SLIDESHOW_BENCH:-$repo/build/bench/slideshow_bench}"
corpus="${AV_CORPUS_DIR:-$repo/../shared/corpus}"
count=50

shopt -s nullglob nocaseglob
count_jpegs() { local f=("$1"/*.jpg); echo ${#f[@]}; }

make_own_set() {
  local out="$1" sources=("$corpus"/photos/*.jpg)
  ((${#sources[@]} > 0)) || { echo "no photographs in $corpus/photos" >&2; exit 1; }
  mkdir -p "$out"
  echo "making $count photos of 4000 x 3000 in $out" >&2
  for ((i = 0; i < count; i++)); do
    local src="${sources[i % ${#sources[@]}]}" variant=""
    # Later rounds mirror or tint the same photographs so that no two files are alike.
    case $((i / ${#sources[@]})) in
      1) variant="-flop" ;;
      2) variant="-modulate 100,115,100" ;;
    esac
    printf '%s\0%s\0%s\0' "$src" "$variant" "$(printf '%s/slide_%02d.jpg' "$out" "$i")"
  done | xargs -0 -n 3 -P 2 sh -c '[ -s "$3" ] || convert "$1" -auto-orient -resize "4000x3000^" -gravity center \
      -extent 4000x3000 $2 -quality 90 "$3.tmp.jpg" && mv "$3.tmp.jpg" "$3"' sh
}

photos="${1:-}"
if [ -z "$photos" ]; then
  if [ -f "$repo/bench/make-photo-set.sh" ]; then
    photos="$repo/bench/photos"
    (($(count_jpegs "$photos") >= count)) || bash "$repo/bench/make-photo-set.sh" "$photos"
  else
    photos="$repo/bench/out/slideshow-photos"
    (($(count_jpegs "$photos") >= count)) || make_own_set "$photos"
  fi
fi
(($(count_jpegs "$photos") >= count)) || { echo "fewer than $count photos in $photos" >&2; exit 1; }
[ -x "$bench" ] || { echo "no benchmark program at $bench (build first)" >&2; exit 1; }

# The photos are read from the page cache, as on a second look at a folder.
cat "$photos"/*.jpg >/dev/null

export QT_QPA_PLATFORM="offscreen:configfile=$repo/bench/screen-1920x1080.json"
"$bench" "$photos" "$count" 1
