#!/usr/bin/env bash
# The album (full mode) of a sheet of 500 thumbnails made from the benchmark photo set, on
# a 1920 x 1080 screen. For comparison, ImageMagick's montage lays out the same thumbnails
# into one picture. The last line is:
#   album thumbnails=500 wall_ms=X width_px=W height_px=H
# wall_ms is the album command alone (title, capture, the album shown), not the loading.
#
# Usage: bench/album.sh [PHOTO_FOLDER]   (default bench/photos, made by make-photo-set.sh;
# without that script, small JPEGs are made from the corpus photos with ImageMagick)
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
photos="${1:-$repo/bench/photos}"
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

export QT_QPA_PLATFORM="offscreen:configfile=$repo/bench/album-screen.json"
out="$("$bench" "$photos" 500)"
echo "photos=${#files[@]} (shared round-robin by the 500 thumbnails)"

# Peer: ImageMagick's montage of the same 500 thumbnails into one picture.
list=()
for i in $(seq 0 499); do list+=("${files[$((i % ${#files[@]}))]}"); done
t0=$(date +%s%N)
montage -define jpeg:size=320x240 "${list[@]}" -geometry 160x120+4+4 -tile 11x "$tmp/montage.bmp"
t1=$(date +%s%N)
echo "peer montage_ms=$(((t1 - t0) / 1000000)) ($(identify -format '%wx%h' "$tmp/montage.bmp"), decoding included)"
echo "$out"
