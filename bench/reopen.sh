#!/usr/bin/env bash
# Opens the same folder twice with the desktop's thumbnail cache on: the sheet of the
# benchmark photo set built by the program's own list builder, the first time with a fresh,
# empty cache folder (every photo decoded, its thumbnail written to the cache), the second
# time from the cache. Beside it, vipsthumbnail makes the same thumbnails (160 x 120, two
# processes, one per core), as in bench/sheet.sh. The last three lines are:
#   reopen_runs first_wall_s=A second_wall_s=B first_settled_s=C written=W hits=H
#   reopen_exact second_exact_s=E second_stall_ms=M
#   reopen photos=N first_s=X second_s=Y ratio=Y/X vips_s=Z
# first_s and second_s are the sheet's build inside the program (from "選択決定" to the last
# thumbnail placed), without the program's start-up; the walls are the whole runs.
# first_settled_s is the first build until its cache writes had ended as well.
# The second sheet shows the cache's pictures as stand-ins; second_exact_s is from "選択決定"
# until the exact thumbnails, decoded in the background, have all taken their places, and
# second_stall_ms the longest the windows did not handle events meanwhile (goal: <= 50).
#
# Usage: bench/reopen.sh [PHOTO_FOLDER]   (default bench/out/photos, made by make-photo-set.sh)
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
photos="${1:-}"
bench="${REOPEN_BENCH:-$repo/build/bench/reopen_bench}"

if [ -z "$photos" ]; then
  photos="$repo/bench/out/photos"
  bash "$repo/bench/make-photo-set.sh" "$photos" 200 >&2
fi

shopt -s nullglob nocaseglob
files=("$photos"/*.jpg)
n=${#files[@]}
((n > 0)) || { echo "no photos in $photos" >&2; exit 1; }
[ -x "$bench" ] || { echo "no benchmark program at $bench (build first)" >&2; exit 1; }

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
now() { date +%s.%N; }
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", b - a }'; }
field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p" <<<"$2"; }

# Every run reads the photos from the page cache.
cat "${files[@]}" >/dev/null

# A fresh cache folder of this run's own: never the user's.
export XDG_CACHE_HOME="$tmp/cache"
run() {
  local log=$1 t0 t1 out
  t0=$(now)
  out="$("$bench" "$photos" 2>"$log")" || { cat "$log" >&2; echo "$out" >&2; exit 1; }
  t1=$(now)
  echo "$out wall_s=$(elapsed "$t0" "$t1")"
}
first="$(run "$tmp/first.log")"
second="$(run "$tmp/second.log")"
echo "$first"
echo "$second"
first_s=$(field build_s "$first")
second_s=$(field build_s "$second")
hits=$(field hits "$second")
((hits == n)) || echo "warning: the second run took $hits of $n thumbnails from the cache" >&2

# vipsthumbnail: two processes, each with half of the files.
half=$(((n + 1) / 2))
mkdir -p "$tmp/vips"
t0=$(now)
vipsthumbnail --size 160x120 -o "$tmp/vips/%s.jpg" "${files[@]:0:half}" &
p1=$!
if ((n > half)); then
  vipsthumbnail --size 160x120 -o "$tmp/vips/%s.jpg" "${files[@]:half}" &
  p2=$!
  wait "$p2"
fi
wait "$p1"
t1=$(now)
vips=$(elapsed "$t0" "$t1")

ratio=$(awk -v a="$second_s" -v b="$first_s" 'BEGIN { printf "%.3f", a / b }')
echo "reopen_runs first_wall_s=$(field wall_s "$first") second_wall_s=$(field wall_s "$second")" \
  "first_settled_s=$(field settled_s "$first") written=$(field written "$first") hits=$hits"
echo "reopen_exact second_exact_s=$(field exact_s "$second") second_stall_ms=$(field stall_ms "$second")"
echo "reopen photos=$n first_s=$first_s second_s=$second_s ratio=$ratio vips_s=$vips"
