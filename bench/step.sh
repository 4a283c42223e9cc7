#!/usr/bin/env bash
# Stepping through 50 photos of about 12 megapixels in the single-image window, one
# click a second, measuring the user-interface thread's time from each click to the new
# picture drawn. Builds what it needs; makes the photo set once (ImageMagick, from the
# corpus photos) and keeps it.
#
#   bench/step.sh [BUILD_DIR]        (environment: AV_BENCH_PHOTOS, AV_CORPUS_DIR,
#                                     AV_BENCH_SCREEN=WIDTHxHEIGHT, default 1920x1080)
#
# Last line: step photos=50 ui_median_ms=X ui_worst_ms=Y full_decode_ms=Z
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
corpus=${AV_CORPUS_DIR:-$root/../shared/corpus}
photos=${AV_BENCH_PHOTOS:-$build/bench-photos-12mp}
screen=${AV_BENCH_SCREEN:-1920x1080}
count=50

[ -f "$build/build.ninja" ] || cmake -S "$root" -B "$build" -G Ninja -DAV_CORPUS_DIR="$corpus" >/dev/null
ninja -C "$build" step_bench >/dev/null

# 50 photos of 4000 x 3000 pixels made from the corpus photos, each a little different
# (mirrored, turned in brightness) so that no two are the same file.
if [ "$(ls "$photos"/*.jpg 2>/dev/null | wc -l)" -lt "$count" ]; then
    command -v convert >/dev/null || { echo "ImageMagick is needed to make the photo set" >&2; exit 1; }
    mkdir -p "$photos"
    mapfile -t sources < <(ls "$corpus"/photos/*.jpg "$corpus"/photos/*.JPG 2>/dev/null | sort)
    [ "${#sources[@]}" -gt 0 ] || { echo "no corpus photos in $corpus/photos" >&2; exit 1; }
    echo "making $count photos of 4000 x 3000 in $photos ..." >&2
    for i in $(seq -w 1 "$count"); do
        src=${sources[$(((10#$i - 1) % ${#sources[@]}))]}
        flop=""; [ $(((10#$i - 1) / ${#sources[@]} % 2)) -eq 1 ] && flop="-flop"
        echo "$src|$photos/photo_$i.jpg|$flop|$((90 + 10#$i % 20))"
    done | xargs -P 2 -I{} bash -c 'IFS="|" read -r s o f b <<<"{}"; [ -f "$o" ] ||
        convert "$s" -auto-orient -resize 4000x3000^ -gravity center -extent 4000x3000 $f -modulate "$b" -quality 90 "$o"'
fi

config=$(mktemp)
trap 'rm -f "$config"' EXIT
w=${screen%x*} h=${screen#*x}
cat >"$config" <<JSON
{ "synchronousWindowSystemEvents": false, "windowFrameMargins": false,
  "screens": [ { "name": "Bench", "x": 0, "y": 0, "width": $w, "height": $h,
                 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 } ] }
JSON
QT_QPA_PLATFORM="offscreen:configfile=$config" QT_QPA_FONTDIR=/usr/share/fonts \
    "$build/bench/step_bench" "$root/data/KELM01.INI" "$photos" "$count" 1000
