#!/usr/bin/env bash
# Whether the windows keep answering while a sheet fills: 2,000 photos (the 200-photo
# benchmark set repeated through links) are added by the program's own list builder
# (offscreen) while a timer due every 10 ms on the user-interface thread measures how late
# it comes; then the same photos are added again and "中止" is clicked after 200 of them.
# The last three lines are:
#   responsive_cancel placed_after_cancel=K cancel_ms=C
#   responsive_thread worst_busy_ms=B
#   responsive photos=2000 worst_stall_ms=X p99_stall_ms=Y
# (how long the cancelled run went on after the click and how many thumbnails it placed
# meanwhile; the most the user-interface thread itself ran between two ticks; the longest
# and the 99th-percentile lateness of the timer). Stalls over 40 ms are listed on stderr
# with how much of each the thread ran and how much it waited for a core: on a busy
# machine most of a stall is waiting.
#
# Usage: bench/responsive.sh [PHOTO_FOLDER]   (default bench/out/photos, made by make-photo-set.sh)
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
photos="${1:-}"
bench="${RESPONSIVE_BENCH:-$repo/build/bench/responsive_bench}"
count=2000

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
cat "${files[@]}" >/dev/null  # the files come from the page cache
mkdir -p "$tmp/sheet"
for ((i = 0; i < count; i++)); do
  ln -s "${files[$((i % ${#files[@]}))]}" "$tmp/sheet/$(printf %05d "$i").jpg"
done

out="$("$bench" "$tmp/sheet" 2>"$tmp/bench.log")" || { cat "$tmp/bench.log" >&2; echo "$out" >&2; exit 1; }
field() { sed -n "s/.*[[:space:]]$1=\([0-9.]*\).*/\1/p" <<<"$out"; }
grep -E '^responsive_(cancel|thread)' <<<"$out"
grep '^stall' "$tmp/bench.log" >&2 || true
echo "responsive photos=$(field placed) worst_stall_ms=$(field worst_stall_ms) p99_stall_ms=$(field p99_stall_ms)"
