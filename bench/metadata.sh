#!/usr/bin/env bash
# What reading photo metadata costs, beside exiftool:
#  1. a set of COUNT dated photos (default 10,000): one camera photo shrunk to 640 pixels, its
#     EXIF (maker notes included) kept, copied COUNT times with a date taken of its own each
#     (written in place, so the set takes seconds to make), named so that the name order is
#     not the date order;
#  2. exiftool -fast reading the dates of the same files (wall time);
#  3. the program placing them in the order taken: the time from "選択決定" to the first
#     thumbnail (every date read and sorted before it), and the longest wait of the
#     user-interface thread meanwhile (metadata_bench first);
#  4. the sheet of PHOTO_FOLDER (default bench/out/photos, the 200-photo set of
#     make-photo-set.sh) built with file-name captions and with date captions, best of three
#     each, and their ratio.
# The last line is:
#   metadata photos=N exiftool_fast_s=A exiftool_cpu_s=A2 first_placed_s=B first_cpu_s=B2 max_stall_ms=C
#            max_stall_work_ms=C2 sheet_s=D dated_sheet_s=E ratio=E/D
# (the *_cpu_s figures are processor time, which a busy machine does not stretch)
#
# Usage: bench/metadata.sh [PHOTO_FOLDER]
# Environment: COUNT (dated photos), METADATA_BENCH (the benchmark program).
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
bench="${METADATA_BENCH:-$repo/build/bench/metadata_bench}"
count="${COUNT:-10000}"
photos="${1:-}"
corpus="${AV_CORPUS_DIR:-$repo/../shared/corpus}"
[ -d "$corpus/photos" ] || corpus="$repo/../../shared/corpus"
[ -x "$bench" ] || { echo "no benchmark program at $bench (build first)" >&2; exit 1; }
command -v exiftool >/dev/null || { echo "exiftool is needed (libimage-exiftool-perl)" >&2; exit 1; }
if [ -z "$photos" ]; then
  photos="$repo/bench/out/photos"
  bash "$repo/bench/make-photo-set.sh" "$photos" 200 >&2
fi

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
dated="$tmp/dated"
mkdir -p "$dated"

# 1. The dated set.
convert "$corpus/photos/kde_Kite_olympus-em1_2560x1600.jpg" -resize 640x "$tmp/seed.jpg"
exiftool -q -overwrite_original -DateTimeOriginal="2000:01:01 00:00:00" -OffsetTimeOriginal=+09:00 "$tmp/seed.jpg"
python3 - "$tmp/seed.jpg" "$dated" "$count" <<'PY'
import datetime, sys
seed, out, count = open(sys.argv[1], 'rb').read(), sys.argv[2], int(sys.argv[3])
marker = b"2000:01:01 00:00:00"
assert marker in seed
start = datetime.datetime(2015, 1, 1)
for i in range(count):
    # Dates run backwards against the numbers, with a stride, so no simple order matches.
    taken = start + datetime.timedelta(minutes=(i * 7919) % (count * 3))
    name = "%s/IMG_%05d.jpg" % (out, (i * 4099) % count)
    open(name, 'wb').write(seed.replace(marker, taken.strftime("%Y:%m:%d %H:%M:%S").encode()))
PY
cat "$dated"/*.jpg >/dev/null  # both readers find the files in the page cache

# 2. exiftool (wall and processor time: on a machine shared with other work, compare the latter).
/usr/bin/time -f "%e %U %S" -o "$tmp/exiftool.time" exiftool -fast -T -DateTimeOriginal "$dated" >/dev/null
read -r wall user sys <"$tmp/exiftool.time"
exiftool_s=$wall
exiftool_cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.3f", u + s }')
echo "exiftool -fast photos=$count wall_s=$exiftool_s cpu_s=$exiftool_cpu"

field() { sed -n "s/.*[[:space:]]$1=\([0-9.-]*\).*/\1/p" <<<"$2"; }

# 3. The program.
first="$("$bench" "$dated" first 2>"$tmp/first.log")" || { cat "$tmp/first.log" >&2; echo "$first" >&2; exit 1; }
echo "$first"

# 4. The sheet with and without date captions (best of three).
best() {
  local caption=$1 b="" out s i
  for i in 1 2 3; do
    out="$(AV_BENCH_CAPTION=$caption "$bench" "$photos" sheet 2>>"$tmp/sheet.log")" || { cat "$tmp/sheet.log" >&2; exit 1; }
    echo "$out" >&2
    s=$(field build_s "$out")
    if [ -z "$b" ] || awk -v s="$s" -v b="$b" 'BEGIN { exit !(s < b) }'; then b=$s; fi
  done
  echo "$b"
}
plain=$(best 1)
datedSheet=$(best 7)
ratio=$(awk -v a="$plain" -v b="$datedSheet" 'BEGIN { printf "%.3f", b / a }')
echo "metadata photos=$count exiftool_fast_s=$exiftool_s exiftool_cpu_s=$exiftool_cpu" \
  "first_placed_s=$(field first_placed_s "$first") first_cpu_s=$(field cpu_s "$first")" \
  "max_stall_ms=$(field max_stall_ms "$first") max_stall_work_ms=$(field max_stall_work_ms "$first") sheet_s=$plain dated_sheet_s=$datedSheet ratio=$ratio"
