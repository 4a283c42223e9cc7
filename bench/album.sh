#!/usr/bin/env bash
# The album (full mode) of a sheet of 500 thumbnails made by the program's list builder
# from the benchmark photo set (each photo used in turn until there are 500), on a
# 1920 x 1080 screen. For comparison, ImageMagick's montage lays out the same 500 pictures
# as thumbnails into one picture (decoding included, which the album does not need). The
# program runs twice: on that screen, and on a 200 % screen of the same logical size
# (3840 x 2160 device pixels, QT_SCALE_FACTOR=2), where the thumbnails are decoded for
# twice the pixels across and down but the album must come out the same, pixel for pixel
# (the script fails if it does not). The last two lines are:
#   album_ratio2 wall_ms=X2 time_x=X2/X width_px=W height_px=H
#   album thumbnails=500 wall_ms=X width_px=W height_px=H
# wall_ms is the album command alone (title, capture, the album shown), not the building.
#
# Usage: bench/album.sh [PHOTO_FOLDER]   (default bench/out/photos, made by make-photo-set.sh;
# without that script, small JPEGs are made from the corpus photos with ImageMagick)
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
photos="${1:-$repo/bench/out/photos}"
bench="${ALBUM_BENCH:-$repo/build/bench/album_bench}"
corpus="${AV_CORPUS_DIR:-$repo/../shared/corpus}"
[ -x "$bench" ] || { echo "no benchmark program at $bench (build first)" >&2; exit 1; }

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

shopt -s nullglob nocaseglob
files=("$photos"/*.jpg)
if ((${#files[@]} == 0)); then
  if [ -f "$repo/bench/make-photo-set.sh" ]; then
    bash "$repo/bench/make-photo-set.sh" "$photos"
  else
    # 100 small photos (640 x 480), cut from the corpus photos at different places.
    photos="$tmp/photos"
    mkdir -p "$photos" "$tmp/big"
    sources=("$corpus"/photos/*.jpg)
    ((${#sources[@]} > 0)) || { echo "no corpus photos in $corpus/photos (set AV_CORPUS_DIR)" >&2; exit 1; }
    for k in "${!sources[@]}"; do
      convert -define jpeg:size=2560x2560 "${sources[$k]}" -auto-orient -resize 1280x "$tmp/big/$k.png"
    done
    places=(center north south east west)
    for i in $(seq 0 99); do
      k=$((i % ${#sources[@]}))
      convert "$tmp/big/$k.png" -gravity "${places[$((i / ${#sources[@]} % 5))]}" -crop 640x480+0+0 +repage \
        -quality 85 "$photos/p$(printf %03d "$i").jpg"
    done
  fi
  files=("$photos"/*.jpg)
fi
((${#files[@]} > 0)) || { echo "no photos in $photos" >&2; exit 1; }

# 500 names, each a link to a photo of the set in turn.
mkdir -p "$tmp/sheet"
for i in $(seq 0 499); do ln -s "${files[$((i % ${#files[@]}))]}" "$tmp/sheet/$(printf %03d "$i").jpg"; done
list=("$tmp"/sheet/*.jpg)

out="$(QT_QPA_PLATFORM="offscreen:configfile=$repo/bench/album-screen.json" \
  "$bench" "$tmp/sheet" "$tmp/album1.png" 2>"$tmp/bench.log")" || { cat "$tmp/bench.log" >&2; echo "$out" >&2; exit 1; }
echo "photos=${#files[@]}, used in turn by the 500 thumbnails"

# The same sheet on a 200 % screen of the same logical size.
out2="$(QT_QPA_PLATFORM="offscreen:configfile=$repo/bench/album-screen-2x.json" QT_SCALE_FACTOR=2 \
  "$bench" "$tmp/sheet" "$tmp/album2.png" 2>"$tmp/bench2.log")" || { cat "$tmp/bench2.log" >&2; echo "$out2" >&2; exit 1; }
cmp -s "$tmp/album1.png" "$tmp/album2.png" || { echo "the album at 200 % differs from the one at 100 %" >&2; exit 1; }
field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p" <<<"$2"; }
ms1=$(field wall_ms "$out")
ms2=$(field wall_ms "$out2")
time_x=$(awk -v a="$ms2" -v b="$ms1" 'BEGIN { printf "%.2f", a / (b > 0 ? b : 1) }')
ratio2_line="album_ratio2 wall_ms=$ms2 time_x=$time_x width_px=$(field width_px "$out2") height_px=$(field height_px "$out2")"

# Peer: ImageMagick's montage of the same 500 pictures into one picture.
t0=$(date +%s%N)
montage -define jpeg:size=320x240 "${list[@]}" -geometry 160x120+4+4 -tile 11x "$tmp/montage.bmp"
t1=$(date +%s%N)
echo "peer montage_ms=$(((t1 - t0) / 1000000)) ($(identify -format '%wx%h' "$tmp/montage.bmp"), decoding included)"
echo "$ratio2_line"
echo "$out"
