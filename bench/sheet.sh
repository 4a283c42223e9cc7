#!/usr/bin/env bash
# Builds a thumbnail sheet of the benchmark photo set with the program's own list builder,
# and in the same run makes the same thumbnails with vipsthumbnail (160 x 120, two
# processes, one per core) and a contact sheet with ImageMagick's montage (with a size
# hint). The program runs twice: on a screen of ratio 1 and on one of ratio 2
# (QT_SCALE_FACTOR=2, thumbnails decoded for twice the pixels across and down). The last
# four lines are:
#   sheet_p3 wall_s=P time_x=P/X cpu_s=Q cpu_x=Q/C
#   sheet_cpu cpu_s=C vips_cpu_s=D cpu_ratio=C/D djpeg_cpu_s=F floor_ratio=C/F
#   sheet_ratio2 wall_s=X2 time_x=X2/X rss_per_thumb_kb=A/A2 thumb_kb=B/B2
#   sheet photos=N wall_s=X vips_s=Y ratio=X/Y montage_s=Z peak_rss_mb=M
# wall_s is the whole run of the benchmark program, start-up included; rss_per_thumb_kb
# is how much the process grew over the build per thumbnail, thumb_kb the pixels each
# thumbnail keeps (at ratio 1 / at ratio 2); cpu_s the processor time (user and system,
# all threads and processes) of the program at ratio 1 and of both vipsthumbnail runs.
# When other work shares the processor fairly, each tool gets about the same share and
# ratio tends to cpu_ratio. djpeg_cpu_s is the decode floor: the processor time of
# libjpeg-turbo's own `djpeg -scale 1/8` over the same photos, the scaled decode every
# thumbnail starts from; floor_ratio at or below 1 means the program's whole first sheet costs
# no more than decoding its photos does.
#
# sheet_p3 is the program's sheet (ratio 1) of the same photos tagged with a Display P3
# profile (copies made once in PHOTO_FOLDER-p3 by build/bench/tag_photos): every thumbnail is
# colour-managed there; the goal is time_x at or below 1.10.
#
# Usage: [BUSY=K] bench/sheet.sh [PHOTO_FOLDER]   (default bench/out/photos, made by
# make-photo-set.sh). BUSY=K keeps K busy loops running for the whole benchmark, a busy
# machine that can be made again.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
photos="${1:-}"
bench="${SHEET_BENCH:-$repo/build/bench/sheet_bench}"

# The shared photo set may have been begun by a benchmark that needs fewer pictures:
# complete it to the 200 this one measures (the maker makes only what is missing).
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
busy_pids=()
# The exit trap must not fail: under `set -e` a failing command there (kill with no
# process, when no busy loops were asked for) would become the script's status.
clean_up() {
  if ((${#busy_pids[@]} > 0)); then kill "${busy_pids[@]}" 2>/dev/null || true; fi
  rm -rf "$tmp"
}
trap clean_up EXIT
for ((k = 0; k < ${BUSY:-0}; k++)); do
  (while :; do :; done) &
  busy_pids+=($!)
done
# Processor time of a command, user and system, its children included (bash's `time`,
# the last line of the file: the command's own warnings come before it).
TIMEFORMAT='%3U %3S'
cpu_of() { tail -n 1 "$1" | awk '{ printf "%.3f", $1 + $2 }'; }
now() { date +%s.%N; }
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", b - a }'; }

# Every tool reads the files from the page cache.
cat "${files[@]}" >/dev/null

# The program's own list builder.
t0=$(now)
{ time "$bench" "$photos" >"$tmp/bench.out" 2>"$tmp/bench.log"; } 2>"$tmp/bench.time" || {
  cat "$tmp/bench.log" "$tmp/bench.out" >&2
  exit 1
}
t1=$(now)
out="$(cat "$tmp/bench.out")"
echo "$out"
wall=$(elapsed "$t0" "$t1")
rss=$(sed -n 's/.*peak_rss_mb=\([0-9.]*\).*/\1/p' <<<"$out")

# The same on a screen of ratio 2.
t0=$(now)
out2="$(QT_SCALE_FACTOR=2 "$bench" "$photos" 2>"$tmp/bench2.log")" || {
    cat "$tmp/bench2.log" >&2
    echo "$out2" >&2
    exit 1
}
t1=$(now)
echo "$out2"
wall2=$(elapsed "$t0" "$t1")
field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p" <<<"$2"; }
time_x=$(awk -v a="$wall2" -v b="$wall" 'BEGIN { printf "%.2f", a / b }')
ratio2_line="sheet_ratio2 wall_s=$wall2 time_x=$time_x"
ratio2_line+=" rss_per_thumb_kb=$(field rss_per_thumb_kb "$out")/$(field rss_per_thumb_kb "$out2")"
ratio2_line+=" thumb_kb=$(field thumb_kb "$out")/$(field thumb_kb "$out2")"

# vipsthumbnail: two processes, each with half of the files.
half=$(((n + 1) / 2))
mkdir -p "$tmp/vips"
run_vips() {
  vipsthumbnail --size 160x120 -o "$tmp/vips/%s.jpg" "${files[@]:0:half}" &
  local p1=$!
  if ((n > half)); then
    vipsthumbnail --size 160x120 -o "$tmp/vips/%s.jpg" "${files[@]:half}" &
    local p2=$!
    wait "$p2"
  fi
  wait "$p1"
}
t0=$(now)
{ time run_vips; } 2>"$tmp/vips.time"
t1=$(now)
vips=$(elapsed "$t0" "$t1")
made=$(find "$tmp/vips" -name '*.jpg' | wc -l)
((made == n)) || { echo "vipsthumbnail made $made of $n thumbnails" >&2; exit 1; }

# ImageMagick's montage, told the size it needs so that JPEGs decode scaled down.
t0=$(now)
montage -define jpeg:size=320x240 "${files[@]}" -geometry 160x120+4+4 "$tmp/montage.jpg"
t1=$(now)
montage_s=$(elapsed "$t0" "$t1")

ratio=$(awk -v a="$wall" -v b="$vips" 'BEGIN { printf "%.2f", a / b }')
# The decode floor: every photo decoded at 1/8 by libjpeg-turbo's own tool, one after another.
run_djpeg() { for f in "${files[@]}"; do djpeg -scale 1/8 "$f" >/dev/null; done; }
{ time run_djpeg; } 2>"$tmp/djpeg.time"
cpu=$(cpu_of "$tmp/bench.time")
vips_cpu=$(cpu_of "$tmp/vips.time")
floor=$(cpu_of "$tmp/djpeg.time")
ratio_of() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# The same photos tagged Display P3.
tagged="${photos%/}-p3"
"${TAG_PHOTOS:-$repo/build/bench/tag_photos}" "$photos" "$tagged" >&2
cat "$tagged"/*.jpg >/dev/null
t0=$(now)
{ time "$bench" "$tagged" >"$tmp/p3.out" 2>"$tmp/p3.log"; } 2>"$tmp/p3.time" || {
  cat "$tmp/p3.log" "$tmp/p3.out" >&2
  exit 1
}
t1=$(now)
p3_wall=$(elapsed "$t0" "$t1")
p3_cpu=$(cpu_of "$tmp/p3.time")
echo "sheet_p3 wall_s=$p3_wall time_x=$(ratio_of "$p3_wall" "$wall") cpu_s=$p3_cpu cpu_x=$(ratio_of "$p3_cpu" "$cpu")"
echo "sheet_cpu cpu_s=$cpu vips_cpu_s=$vips_cpu cpu_ratio=$(ratio_of "$cpu" "$vips_cpu") djpeg_cpu_s=$floor floor_ratio=$(ratio_of "$cpu" "$floor")"
echo "$ratio2_line"
echo "sheet photos=$n wall_s=$wall vips_s=$vips ratio=$ratio montage_s=$montage_s peak_rss_mb=$rss"
