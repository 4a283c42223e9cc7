#!/usr/bin/env bash
# Stepping through 50 photos of about 12 megapixels in the single-image window, one
# click a second, measuring the user-interface thread's time from each click to the new
# picture drawn. Builds what it needs; makes the photo set once (make-photo-set.sh)
# and keeps it. Runs twice: on the screen given, and on a 200 % screen of the same
# logical size (twice the device pixels across and down, QT_SCALE_FACTOR=2), where every
# picture is decoded and drawn for four times the pixels; the goals are the same.
#
#   bench/step.sh [BUILD_DIR]        (environment: AV_BENCH_PHOTOS, AV_CORPUS_DIR,
#                                     AV_BENCH_SCREEN=WIDTHxHEIGHT, default 1920x1080)
#
# Last two lines:
#   step_ratio2 photos=50 ui_median_ms=X ui_worst_ms=Y full_decode_ms=Z
#   step photos=50 ui_median_ms=X ui_worst_ms=Y full_decode_ms=Z
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
corpus=${AV_CORPUS_DIR:-$root/../shared/corpus}
photos=${AV_BENCH_PHOTOS:-$root/bench/out/photos50}
screen=${AV_BENCH_SCREEN:-1920x1080}
count=50

[ -f "$build/build.ninja" ] || cmake -S "$root" -B "$build" -G Ninja -DAV_CORPUS_DIR="$corpus" >/dev/null
ninja -C "$build" step_bench >/dev/null

# The first 50 photos of the benchmark photo set (about 12 megapixels each).
bash "$root/bench/make-photo-set.sh" "$photos" "$count" >&2

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
w=${screen%x*} h=${screen#*x}
# A screen of `scale` times the pixels across and down, run at that scale factor.
run() {
  local scale=$1 config="$tmp/screen-$1.json"
  cat >"$config" <<JSON
{ "synchronousWindowSystemEvents": false, "windowFrameMargins": false,
  "screens": [ { "name": "Bench", "x": 0, "y": 0, "width": $((w * scale)), "height": $((h * scale)),
                 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 } ] }
JSON
  QT_QPA_PLATFORM="offscreen:configfile=$config" QT_QPA_FONTDIR=/usr/share/fonts QT_SCALE_FACTOR=$scale \
    "$build/bench/step_bench" "$root/data/KELM01.INI" "$photos" "$count" 1000
}
out1=$(run 1)
out2=$(run 2)
sed '$d' <<<"$out1"
sed '$d; s/^/(ratio 2) /' <<<"$out2"
tail -n 1 <<<"$out2" | sed 's/^step /step_ratio2 /'
tail -n 1 <<<"$out1"
