#!/usr/bin/env bash
# Thumbnail sheets of present-day picture types: pictures of the benchmark photo set
# (about 12 megapixels) converted once to PNG, WebP (quality 90), 16-bit TIFF, HEIC (heif-enc
# quality 90 with a thumbnail item of 320 pixels, as phones write them; vipsthumbnail uses it
# too), AVIF (avifenc), JPEG XL (cjxl from the JPEG) and DNG (a linear DNG holding the
# photo as the camera's full-size preview, bench/make-dng.py), put on the sheet by the
# program's own list builder with "全画像形式を表示" of "拡張" on, and the same thumbnails made
# by the peer (160 x 120, two processes, one per core): vipsthumbnail, and for DNG, which vips
# cannot read, libraw's own tool extracting the previews (simple_dcraw -e) followed by
# vipsthumbnail on them. One line per type, then the summary:
#   formats_<type> photos=N wall_s=X vips_s=Y ratio=X/Y exact_s=E peak_rss_mb=M
# wall_s is the program's run until its first sheet is complete; exact_s how long after that
# the stand-ins (thumbnail items) took to give way to the exact pictures (the run took X + E).
#   formats photos=N png_ratio=A webp_ratio=B ... dng_ratio=G peak_rss_mb=M (the largest)
#
# Usage: bench/formats.sh [COUNT]   (default 20; the converted pictures stay in bench/out/formats)
#   FORMATS_TYPES="heic avif" bench/formats.sh 200   measures only those types (converting 200
#   photos to each type takes a while, so a large run may want only the types in question).
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
count="${1:-20}"
bench="${SHEET_BENCH:-$repo/build/bench/sheet_bench}"
[ -x "$bench" ] || { echo "no benchmark program at $bench (build first)" >&2; exit 1; }
export VIPS_WARNING=1

photos="$repo/bench/out/photos"
bash "$repo/bench/make-photo-set.sh" "$photos" "$count" >&2
shopt -s nullglob nocaseglob
all=("$photos"/*.jpg)
((${#all[@]} >= count)) || { echo "only ${#all[@]} photos in $photos" >&2; exit 1; }
sources=("${all[@]:0:count}")

# The converted sets, made once: type name, file ending, vips save options.
types=(png webp tiff16 heic avif jxl dng)
if [ -n "${FORMATS_TYPES:-}" ]; then
    read -ra types <<<"$FORMATS_TYPES"
fi
declare -A ending=([png]=png [webp]=webp [tiff16]=tif [heic]=heic [avif]=avif [jxl]=jxl [dng]=dng)
for t in "${types[@]}"; do
    [ -n "${ending[$t]:-}" ] || { echo "unknown type $t (known: ${!ending[*]})" >&2; exit 2; }
done
convert_one() {  # TYPE SOURCE TARGET
    case "$1" in
        png) vips copy "$2" "$3" ;;
        webp) vips copy "$2" "$3[Q=90]" ;;
        tiff16) vips colourspace "$2" "$3[compression=deflate]" rgb16 ;;
        heic) heif-enc -q 90 -t 320 "$2" -o "$3" >/dev/null ;;
        avif) avifenc -s 8 "$2" "$3" >/dev/null ;;
        jxl) cjxl "$2" "$3" >/dev/null 2>&1 ;;
        dng) python3 "$repo/bench/make-dng.py" "$2" $(vipsheader -f width "$2") $(vipsheader -f height "$2") "$3" ;;
    esac
}
# The peer's thumbnails of FILES... into the folder OUT.
peer() {  # TYPE OUT FILES...
    local type="$1" out="$2"
    shift 2
    if [ "$type" = dng ]; then
        simple_dcraw -e "$@" >/dev/null
        local thumbs=()
        for f in "$@"; do thumbs+=("$f.thumb.jpg"); done
        vipsthumbnail --size 160x120 -o "$out/%s.jpg" "${thumbs[@]}"
        rm -f "${thumbs[@]}"
    else
        vipsthumbnail --size 160x120 -o "$out/%s.jpg" "$@"
    fi
}
for t in "${types[@]}"; do
    dir="$repo/bench/out/formats/$t-$count"
    if [ ! -f "$dir/.complete" ]; then
        rm -rf "$dir"
        mkdir -p "$dir"
        echo "making $count $t pictures in $dir" >&2
        for s in "${sources[@]}"; do
            convert_one "$t" "$s" "$dir/$(basename "${s%.*}").${ending[$t]}"
        done
        touch "$dir/.complete"
    fi
done

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
now() { date +%s.%N; }
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", b - a }'; }
field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p" <<<"$2"; }

summary="formats photos=$count"
peak=0
for t in "${types[@]}"; do
    dir="$repo/bench/out/formats/$t-$count"
    rm -f "$dir"/*.thumb.jpg  # previews left by an interrupted run of the DNG peer
    files=("$dir"/*."${ending[$t]}")
    cat "${files[@]}" >/dev/null  # every tool reads the files from the page cache

    t0=$(now)
    out="$(AV_BENCH_EXTRAS="allPictureTypes=on" "$bench" "$dir" 2>"$tmp/bench.log")" || {
        cat "$tmp/bench.log" >&2
        echo "$out" >&2
        exit 1
    }
    t1=$(now)
    # The program's first sheet, and the time its stand-ins (thumbnail items) took to give way to
    # the exact pictures after it.
    exact=$(field exact_s "$out")
    whole=$(elapsed "$t0" "$t1")
    wall=$(awk -v a="$whole" -v b="$exact" 'BEGIN { printf "%.3f", a - b }')
    placed=$(field placed "$out")
    ((placed == count)) || { echo "$t: placed $placed of $count" >&2; cat "$tmp/bench.log" >&2; exit 1; }
    rss=$(field peak_rss_mb "$out")

    rm -rf "$tmp/vips"
    mkdir -p "$tmp/vips"
    half=$(((count + 1) / 2))
    t0=$(now)
    peer "$t" "$tmp/vips" "${files[@]:0:half}" &
    p1=$!
    if ((count > half)); then
        peer "$t" "$tmp/vips" "${files[@]:half}" &
        wait $!
    fi
    wait "$p1"
    t1=$(now)
    vips=$(elapsed "$t0" "$t1")

    ratio=$(awk -v a="$wall" -v b="$vips" 'BEGIN { printf "%.2f", a / b }')
    echo "formats_$t photos=$count wall_s=$wall vips_s=$vips ratio=$ratio exact_s=$exact peak_rss_mb=$rss"
    summary+=" ${t}_ratio=$ratio"
    peak=$(awk -v a="$peak" -v b="$rss" 'BEGIN { print (b > a) ? b : a }')
done
echo "$summary peak_rss_mb=$peak"
