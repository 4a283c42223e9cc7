#!/usr/bin/env bash
# The whole sheet as a PDF ("一覧をPDFで保存..."): a sheet of the first 50 photos of the
# benchmark set, then of all of them, each made by the program's list builder and saved as
# an A4 PDF at 300 dpi. The memory the save adds should not grow with the sheet (one picture
# at a time, never the sheet as one bitmap). For comparison, ImageMagick's montage makes a
# PDF of the same photos laid out as one picture, thumbnails of the same size. The last line:
#   sheetpdf photos=N wall_s=X montage_s=Y ratio=X/Y pages=P rss_added_mb=A50/AN montage_rss_mb=M
#
# Usage: bench/sheetpdf.sh [PHOTO_FOLDER]   (default bench/out/photos, made by make-photo-set.sh)
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
photos="${1:-$repo/bench/out/photos}"
bench="${SHEETPDF_BENCH:-$repo/build/bench/sheetpdf_bench}"
[ -x "$bench" ] || { echo "no benchmark program at $bench (build first)" >&2; exit 1; }
shopt -s nullglob nocaseglob
files=("$photos"/*.jpg)
((${#files[@]} > 0)) || { bash "$repo/bench/make-photo-set.sh" "$photos"; files=("$photos"/*.jpg); }
((${#files[@]} >= 50)) || { echo "fewer than 50 photos in $photos" >&2; exit 1; }
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export QT_QPA_PLATFORM=offscreen

run() {  # NAME COUNT: a sheet of the first COUNT photos
    mkdir -p "$tmp/$1"
    for f in "${files[@]:0:$2}"; do ln -s "$f" "$tmp/$1/"; done
    "$bench" "$tmp/$1" "$tmp/$1.pdf" 2>"$tmp/$1.log" || { cat "$tmp/$1.log" >&2; exit 1; }
}
small=$(run small 50)
echo "$small"
all=$(run all "${#files[@]}")
echo "$all"
pages=$(pdfinfo "$tmp/all.pdf" | awk '/^Pages:/ {print $2}')
field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p" <<<"$2"; }

# Peer: montage of the same photos as 160 x 120 thumbnails (the default box), 300 dpi.
t0=$(date +%s%N)
/usr/bin/time -f '%M' -o "$tmp/montage.rss" montage -define jpeg:size=700x525 "${files[@]}" \
    -resize 666x500 -geometry +20+20 -tile 3x -density 300 "$tmp/montage.pdf"
t1=$(date +%s%N)
montage_s=$(awk -v n=$((t1 - t0)) 'BEGIN {printf "%.2f", n / 1e9}')
montage_rss=$(awk '{printf "%.0f", $1 / 1024}' "$tmp/montage.rss")
echo "peer montage_s=$montage_s peak_rss_mb=$montage_rss ($(pdfinfo "$tmp/montage.pdf" | awk '/^Pages:/ {print $2}') page)"
wall_s=$(awk -v ms="$(field wall_ms "$all")" 'BEGIN {printf "%.2f", ms / 1000}')
ratio=$(awk -v a="$wall_s" -v b="$montage_s" 'BEGIN {printf "%.2f", a / b}')
echo "sheetpdf photos=${#files[@]} wall_s=$wall_s montage_s=$montage_s ratio=$ratio pages=$pages" \
    "rss_added_mb=$(field rss_added_mb "$small")/$(field rss_added_mb "$all") montage_rss_mb=$montage_rss"
