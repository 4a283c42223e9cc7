#!/usr/bin/env bash
# `album-viewer --make` against ImageMagick's montage, and at scale.
#
#  1. 200 photos of the benchmark set to an album PNG (the default box, file names as
#     captions, a 1920 x 1080 screen), beside montage making the same contact sheet: the
#     same thumbnails (160 x 120), as many to a row, the file names under them, a PNG,
#     with the size hint that lets it decode JPEGs scaled down. Wall time and peak memory
#     of each (GNU time). Goals: at most 1/3 of montage's time and 1/4 of its memory.
#  2. 2,000 photos (the set repeated through links) to a PDF: wall time and peak memory.
#     Goals: at most 60 s and 300 MB.
#  3. The album of 1. made again with a display (under Xvfb when there is none, or the
#     DISPLAY given): the same bytes.
# Last line:
#   make photos=200 wall_s=X montage_s=Y time_ratio=X/Y rss_mb=A montage_rss_mb=B rss_ratio=A/B
#        pdf_photos=2000 pdf_s=P pdf_rss_mb=R same_bytes_on_display=yes|no
#
# Usage: bench/make.sh [COUNT]   (after a build; COUNT photos of the set, 200 unless given,
# made by make-photo-set.sh; the PDF takes ten times as many through links)
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
program="${AV_PROGRAM:-$repo/build/src/album-viewer}"
[ -x "$program" ] || { echo "no program at $program (build first)" >&2; exit 1; }
photos="$repo/bench/out/photos"
want=${1:-200}
bash "$repo/bench/make-photo-set.sh" "$photos" "$want" >&2

shopt -s nullglob nocaseglob
files=("$photos"/*.jpg)
n=${#files[@]}
((n >= want)) || { echo "only $n photos in $photos" >&2; exit 1; }
files=("${files[@]:0:want}")
n=$want
many=$((10 * n))

tmp="$(mktemp -d)"
xvfb_pid=
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$tmp"' EXIT
# The delivered settings, without the desktop's thumbnail cache: the command decodes.
cp "$repo/data/KELM01.INI" "$tmp/KELM01.INI"
echo "thumbnailCache=off" >"$tmp/album-viewer-extras.ini"
cat "${files[@]}" >/dev/null  # every tool reads the files from the page cache

# GNU time's wall seconds and peak resident kilobytes of a command.
measure() {  # measure NAME COMMAND...
  local name=$1
  shift
  /usr/bin/time -f '%e %M' -o "$tmp/$name.time" "$@" >"$tmp/$name.log" 2>&1 || {
    cat "$tmp/$name.log" >&2
    echo "$name failed" >&2
    exit 1
  }
}
wall_of() { awk '{print $1}' "$tmp/$1.time"; }
rss_mb_of() { awk '{printf "%.0f", $2 / 1024}' "$tmp/$1.time"; }

# 1. The album.
(cd "$tmp" && measure album "$program" --make "$tmp/album.png" --screen 1920x1080 --caption name "${files[@]}")
size=$(python3 -c "import struct,sys; d=open(sys.argv[1],'rb').read(24); print('%dx%d' % struct.unpack('>II', d[16:24]))" "$tmp/album.png")
echo "album photos=$n wall_s=$(wall_of album) peak_rss_mb=$(rss_mb_of album) size=$size"
# The same sheet: the default box is 2400 x 1800 twips, 160 x 120 pixels, 120 twips (8
# pixels) apart; eleven fit the 1920-pixel sheet in a row. The file name under each.
measure montage montage -define jpeg:size=320x240 -label '%f' "${files[@]}" -geometry 160x120+4+4 -tile 11x \
  -pointsize 9 "$tmp/montage.png"
echo "montage photos=$n wall_s=$(wall_of montage) peak_rss_mb=$(rss_mb_of montage)"

# 2. 2,000 photos to a PDF: the set ten times over, through links with names of their own.
mkdir -p "$tmp/many"
for ((k = 0; k < many; k++)); do
  ln -s "${files[k % n]}" "$tmp/many/$(printf 'p%04d.jpg' "$k")"
done
(cd "$tmp" && measure pdf "$program" --make "$tmp/many.pdf" --screen 1920x1080 --caption name "$tmp"/many/*.jpg)
echo "pdf photos=$many wall_s=$(wall_of pdf) peak_rss_mb=$(rss_mb_of pdf) pdf_mb=$(du -m "$tmp/many.pdf" | cut -f1)"

# 3. The same command where a display is: the same bytes.
if [ -z "${DISPLAY:-}" ]; then
  for d in $(seq 90 120); do [ -e "/tmp/.X11-unix/X$d" ] || break; done
  Xvfb ":$d" -screen 0 1280x1024x24 >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=":$d"
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$d" ] && break; sleep 0.1; done
fi
(cd "$tmp" && QT_QPA_PLATFORM=xcb "$program" --make "$tmp/album-display.png" --screen 1920x1080 --caption name \
  "${files[@]}" 2>/dev/null)
same=no
cmp -s "$tmp/album.png" "$tmp/album-display.png" && same=yes

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo "make photos=$n wall_s=$(wall_of album) montage_s=$(wall_of montage)" \
  "time_ratio=$(ratio "$(wall_of album)" "$(wall_of montage)") rss_mb=$(rss_mb_of album)" \
  "montage_rss_mb=$(rss_mb_of montage) rss_ratio=$(ratio "$(rss_mb_of album)" "$(rss_mb_of montage)")" \
  "pdf_photos=$many pdf_s=$(wall_of pdf) pdf_rss_mb=$(rss_mb_of pdf) same_bytes_on_display=$same"
