#!/usr/bin/env bash
# How the list builder scales: sheets of 1,000 and of 10,000 photos, each built in its own
# run of the benchmark program (offscreen, the default box), from the 200-photo benchmark
# set repeated through links. The cost of placing a thumbnail should not grow with the
# sheet, so the time per photo of the large sheet over that of the small one (growth)
# should stay near 1; peak_rss_mb is the large run's peak memory. The last line is:
#   scale photos=10000 per_photo_ms_1000=A per_photo_ms_10000=B growth=B/A peak_rss_mb=M
#
# Usage: bench/scale.sh [PHOTO_FOLDER]   (default bench/out/photos, made by make-photo-set.sh)
# Environment: SCALE_COUNTS="1000 10000" to measure other sizes (small one first).
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
photos="${1:-}"
bench="${SHEET_BENCH:-$repo/build/bench/sheet_bench}"
read -r small large <<<"${SCALE_COUNTS:-1000 10000}"

if [ -z "$photos" ]; then
  photos="$repo/bench/out/photos"
  bash "$repo/bench/make-photo-set.sh" "$photos" 200 >&2
fi
shopt -s nullglob nocaseglob
files=("$photos"/*.jpg)
((${#files[@]} > 0)) || { echo "no photos in $photos" >&2; exit 1; }
[ -x "$bench" ] || { echo "no benchmark program at $bench (build first)" >&2; exit 1; }

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
cat "${files[@]}" >/dev/null  # every run reads the files from the page cache

field() { sed -n "s/.*[[:space:]]$1=\([0-9.]*\).*/\1/p" <<<"$2"; }

# Builds a sheet of $1 links to the photos in turn; prints the benchmark program's line.
sheet_of() {
  local count=$1 dir="$tmp/sheet$1" i out
  mkdir -p "$dir"
  for ((i = 0; i < count; i++)); do
    ln -s "${files[$((i % ${#files[@]}))]}" "$dir/$(printf %05d "$i").jpg"
  done
  out="$("$bench" "$dir" 2>"$tmp/bench$count.log")" || { cat "$tmp/bench$count.log" >&2; echo "$out" >&2; exit 1; }
  rm -rf "$dir"
  echo "$out"
}

out_small="$(sheet_of "$small")"
echo "$out_small"
out_large="$(sheet_of "$large")"
echo "$out_large"

per_photo() { awk -v s="$(field build_s "$1")" -v n="$(field placed "$1")" 'BEGIN { printf "%.2f", s * 1000 / n }'; }
a=$(per_photo "$out_small")
b=$(per_photo "$out_large")
growth=$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.2f", b / a }')
echo "scale photos=$large per_photo_ms_$small=$a per_photo_ms_$large=$b growth=$growth peak_rss_mb=$(field peak_rss_mb "$out_large")"
