#!/usr/bin/env bash
# Builds the benchmark photo set: COUNT JPEGs of about 12 megapixels (about 4000 x 3000,
# or 3000 x 4000 for upright photographs), made from real photographs: the corpus's
# photos/ folder and, when installed, the photographs of Debian's wallpaper packages.
# There are fewer photographs than pictures wanted, so each is used several times, each
# time with another crop, mirror and JPEG quality: no two files are alike. The set is
# the same on every machine with the same sources (their order is sorted, the variants
# follow from the file's number).
#
# usage: bench/make-photo-set.sh [FOLDER] [COUNT]
#   FOLDER  where the set goes (default bench/out/photos)
#   COUNT   how many pictures (default 200; 50 makes the step and slideshow set)
# Environment: AV_CORPUS_DIR (default: ../shared/corpus beside the repository),
#   JOBS (pictures made at once, default 2).
#
# Run again, it makes only what is missing and says so when the set is complete.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(dirname "$here")
out=${1:-$repo/bench/out/photos}
count=${2:-200}
corpus=${AV_CORPUS_DIR:-}
if [[ -z $corpus ]]; then  # beside the repository, or beside the folder of worktrees
  for c in "$repo/../shared/corpus" "$repo/../../shared/corpus"; do
    [[ -d $c/photos ]] && { corpus=$c; break; }
  done
fi
jobs=${JOBS:-2}
export VIPS_WARNING=1  # libvips chatters about the cameras' EXIF blocks

if ! [[ $count =~ ^[1-9][0-9]*$ ]] || ((count > 9999)); then
  echo "make-photo-set: COUNT must be a whole number from 1 to 9999, not '$count'" >&2
  exit 2
fi
mkdir -p "$out"
out=$(cd "$out" && pwd)
stamp="$out/.complete-$count"

name_of() { printf '%s/photo-%04d.jpg' "$out" "$1"; }

all_there() {
  local i
  for ((i = 1; i <= count; i++)); do [[ -s $(name_of "$i") ]] || return 1; done
}

if [[ -e $stamp ]] && all_there; then
  echo "photo set complete: $count pictures in $out"
  exit 0
fi

have_vips=0
if command -v vips >/dev/null && command -v vipsheader >/dev/null; then
  have_vips=1
elif ! command -v convert >/dev/null || ! command -v identify >/dev/null; then
  echo "make-photo-set: needs libvips-tools (vips) or ImageMagick (convert)" >&2
  exit 1
fi

size_of() {  # prints "width height" of a picture, as shown (after its EXIF orientation)
  if ((have_vips)); then
    local w h o
    w=$(vipsheader -f width "$1") h=$(vipsheader -f height "$1")
    o=$(vipsheader -f orientation "$1" 2>/dev/null || echo 1)
    if ((o >= 5 && o <= 8)); then echo "$h $w"; else echo "$w $h"; fi
  else
    identify -format '%[fx:w] %[fx:h] %[orientation]\n' "$1" 2>/dev/null | head -n1 |
      awk '{ if ($3 ~ /^(LeftTop|RightTop|RightBottom|LeftBottom)$/) print $2, $1; else print $1, $2 }'
  fi
}

# Real photographs of at least four megapixels, in a fixed order.
sources=()
while IFS= read -r f; do
  read -r w h < <(size_of "$f") || continue
  ((w * h >= 4000000)) && sources+=("$f")
done < <(
  {
    find "$corpus/photos" -maxdepth 1 -type f \( -iname '*.jpg' -o -iname '*.jpeg' \) 2>/dev/null
    find /usr/share/backgrounds /usr/share/wallpapers -type f \( -iname '*.jpg' -o -iname '*.jpeg' \) 2>/dev/null
  } | LC_ALL=C sort -u
)
if ((${#sources[@]} == 0)); then
  echo "make-photo-set: no photographs found in $corpus/photos" >&2
  exit 1
fi

# Makes picture number $1 from sources[($1 - 1) % n]; the round through the sources
# chooses the size, the crop, the mirror and the quality.
make_one() {
  local i=$1 target tmp src round w h width height crop gravity flip quality
  target=$(name_of "$i")
  [[ -s $target ]] && return 0
  src=${sources[$(((i - 1) % ${#sources[@]}))]}
  round=$(((i - 1) / ${#sources[@]}))
  read -r w h < <(size_of "$src")
  # 4000 x 3000, or a phone's 4032 x 3024, or 3968 x 2976: the same photograph never
  # comes out the same size, crop, mirror and quality twice.
  case $((round % 3)) in
    0) width=4000 height=3000 crop=centre gravity=center ;;
    1) width=4032 height=3024 crop=low gravity=northwest ;;
    *) width=3968 height=2976 crop=high gravity=southeast ;;
  esac
  if ((h > w)); then read -r width height <<<"$height $width"; fi
  flip=$(((round / 3) % 2))
  quality=$((92 - round % 12))
  tmp="$out/.making-$(basename "$target")"
  if ((have_vips)); then
    if ((flip)); then
      vips thumbnail "$src" "$tmp.v" "$width" --height "$height" --size both --crop "$crop"
      vips flip "$tmp.v" "$tmp.jpg[Q=$quality]" horizontal
      rm -f "$tmp.v"
    else
      vips thumbnail "$src" "$tmp.jpg[Q=$quality]" "$width" --height "$height" \
        --size both --crop "$crop"
    fi
  else
    local mirror=()
    ((flip)) && mirror=(-flop)
    convert "$src" -auto-orient -resize "${width}x${height}^" -gravity "$gravity" \
      -extent "${width}x${height}" "${mirror[@]}" -quality "$quality" "$tmp.jpg"
  fi
  mv -f "$tmp.jpg" "$target"
}

export -f make_one name_of size_of
export out have_vips
# Arrays do not cross into the children that make the pictures: pass the list as text.
export SOURCES_LIST
SOURCES_LIST=$(printf '%s\n' "${sources[@]}")

echo "making $count pictures in $out from ${#sources[@]} photographs ($jobs at a time)"
# shellcheck disable=SC2016  # expanded by the child shell, on purpose
seq 1 "$count" | xargs -P "$jobs" -I{} bash -c \
  'set -euo pipefail; mapfile -t sources <<<"$SOURCES_LIST"; make_one "$1"' _ {} ||
  true  # a picture that failed is reported just below

all_there || { echo "make-photo-set: some pictures could not be made" >&2; exit 1; }
rm -f "$out"/.making-*
touch "$stamp"
echo "photo set complete: $count pictures in $out ($(du -sh "$out" | cut -f1))"
