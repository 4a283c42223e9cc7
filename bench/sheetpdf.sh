#!/usr/bin/env bash
# The whole sheet as a PDF ("一覧をPDFで保存..."): a sheet of the first 50 photos of the
# benchmark set, then of all of them, each made by the program's list builder and saved as
# an A4 PDF at 300 dpi. The memory the save adds should not grow with the sheet (one picture
# at a time, never the sheet as one bitmap). For comparison, ImageMagick's montage lays the
# same photos out as one picture (PNG; its PDF writer is off by Debian's policy), thumbnails
# of the size they take on the PDF's pages (449 x 337 dots at 300 dpi). The last line:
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

# Peer: montage of the same photos as thumbnails of the default box (160 x 120 on an
# 800-pixel-wide sheet fitted to A4's printable width: 449 x 337 dots at 300 dpi).
t0=$(date +%s%N)
/usr/bin/time -f '%M' -o "$tmp/montage.rss" montage -define jpeg:size=898x674 "${files[@]}" \
    -resize 449x337 -geometry +22+22 -tile 5x "$tmp/montage.png"
t1=$(date +%s%N)
montage_s=$(awk -v n=$((t1 - t0)) 'BEGIN {printf "%.2f", n / 1e9}')
montage_rss=$(awk '{printf "%.0f", $1 / 1024}' "$tmp/montage.rss")
echo "peer montage_s=$montage_s peak_rss_mb=$montage_rss ($(identify -format '%wx%h' "$tmp/montage.png"), one picture)"
wall_s=$(awk -v ms="$(field wall_ms "$all")" 'BEGIN {printf "%.2f", ms / 1000}')
ratio=$(awk -v a="$wall_s" -v b="$montage_s" 'BEGIN {printf "%.2f", a / b}')
echo "sheetpdf photos=${#files[@]} wall_s=$wall_s montage_s=$montage_s ratio=$ratio pages=$pages" \
    "rss_added_mb=$(field rss_added_mb "$small")/$(field rss_added_mb "$all") montage_rss_mb=$montage_rss"
