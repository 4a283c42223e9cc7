#!/usr/bin/env bash
# End to end, in the real program under Xvfb with a window manager: select three pictures
# in the file list, press "選択決定", see three thumbnails showing those pictures on the
# sheet; double-click a thumbnail and read its number in "表示番号".
#
# Usage: sheet_e2e.sh [album-viewer binary] [corpus folder]
# Self-contained for now (starts its own Xvfb and jwm); it can move onto the shared e2e
# helpers later.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
app="${1:-$repo/build/src/album-viewer}"
corpus="${2:-${AV_CORPUS_DIR:-$repo/../shared/corpus}}"
[ -x "$app" ] || { echo "no program at $app"; exit 1; }
[ -d "$corpus/valid" ] || { echo "no corpus at $corpus"; exit 1; }

work="$(mktemp -d)"
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[$i]}" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*"; [ -n "${AV_E2E_KEEP:-}" ] && cp -r "$work" "$AV_E2E_KEEP"; exit 1; }

# Waits until a command succeeds, at most $1 seconds.
wait_for() {
  local limit=$1; shift
  local end=$((SECONDS + limit))
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < end)) || return 1
    sleep 0.1
  done
}

# --- a display with a window manager --------------------------------------------------
# Xvfb picks a free display number itself and writes it to the file.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
wait_for 10 grep -q '[0-9]' "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"
wait_for 10 xdotool getdisplaygeometry || fail "Xvfb does not answer on $DISPLAY"
jwm >"$work/jwm.log" 2>&1 &
pids+=($!)

# --- a folder holding the settings file and three pictures ----------------------------
run="$work/run"
mkdir -p "$run"
cp "$repo/data/KELM01.INI" "$run/"
cp "$corpus/valid/jpeg/imagers_progressive_cat-320x240.jpg" "$run/a_cat.jpg"
cp "$corpus/valid/jpeg/pillow_canon-s40_flower.jpg" "$run/b_flower.jpg"
cp "$corpus/valid/bmp/ljt_shira-bird_24bit_192x144.bmp" "$run/c_bird.bmp"

(cd "$run" && exec "$app") >"$work/app.log" 2>&1 &
app_pid=$!
pids+=($app_pid)

main_window() { xdotool search --onlyvisible --name '^操作メニュ$' | head -n1; }
list_window() { xdotool search --onlyvisible --name '^一覧表示$' | head -n1; }
wait_for 20 main_window || fail "the main window did not appear"
f1="$(main_window)"
# Positions are taken relative to each window (xdotool --window, import -window), since
# the window manager's frame makes screen offsets unreliable.
height_of() { xdotool getwindowgeometry --shell "$1" | sed -n 's/^HEIGHT=//p'; }
# The main window's client area is 8670 x 4710 twips (578 x 314 pixels); the menu bar
# stands above it inside the window.
menu=$(($(height_of "$f1") - 314))
((menu >= 0 && menu < 80)) || fail "unexpected main window height $(height_of "$f1")"

# Pixels of a twip place.
px() { echo $((($1 + 7) / 15)); }
click_in() { xdotool mousemove --window "$1" "$2" "$3" click "${@:4}"; }

# --- select the three files and press "選択決定" -------------------------------------
# The file list stands at 6000, 120 (2535 x 4185 twips): click an item, then select all.
click_in "$f1" "$(px 6600)" $((menu + $(px 120) + 8)) 1
xdotool key ctrl+a
click_in "$f1" "$(px 5047)" $((menu + $(px 3240))) 1
wait_for 20 list_window || fail "the list window did not appear"
f2="$(list_window)"

# Thumbnails of 4:3 pictures, box 2400 x 1800 twips: 160 x 120 pixels at lefts 210,
# 2730, 5250 twips and top 720 on the sheet, which stands 120 twips below the window top.
thumb_x=(14 182 350)
thumb_y=56
shot="$work/shot.png"
sources=("$run/a_cat.jpg" "$run/b_flower.jpg" "$run/c_bird.bmp")

# RMSE (0..1) between a thumbnail on the screen and its picture scaled to the same box,
# inside the thin frame.
thumb_rmse() {
  local i=$1
  convert "$shot" -crop "156x116+$((thumb_x[i] + 2))+$((thumb_y + 2))" +repage "$work/t$i.png"
  convert "${sources[$i]}[0]" -resize '160x120!' -crop '156x116+2+2' +repage "$work/s$i.png"
  compare -metric RMSE "$work/t$i.png" "$work/s$i.png" null: 2>&1 | sed 's/.*(\(.*\)).*/\1/'
}
# Standard deviation (0..1) of a region of the list window's shot.
region_sd() {
  convert "$shot" -crop "$3x$4+$1+$2" +repage -colorspace gray -format '%[fx:standard_deviation]' info:
}
three_thumbnails() {
  import -window "$f2" "$shot"
  for i in 0 1 2; do
    awk -v v="$(thumb_rmse "$i")" 'BEGIN { exit !(v < 0.08) }' || return 1
  done
  # Nothing after the third: the place of a fourth is empty sheet.
  awk -v v="$(region_sd 520 60 120 110)" 'BEGIN { exit !(v < 0.01) }'
}
wait_for 20 three_thumbnails || {
  for i in 0 1 2; do echo "thumbnail $((i + 1)) rmse $(thumb_rmse "$i")"; done
  echo "empty place sd $(region_sd 520 60 120 110)"
  fail "three thumbnails of the selected pictures are not on the sheet"
}
cp "$shot" "$work/sheet.png"
echo "three thumbnails on the sheet"

# --- double-click a thumbnail: its number appears in "表示番号" ------------------------
# Label2 at 1005, 2189 (525 x 195 twips) in the main window.
read_number() {
  import -window "$f1" "$work/main.png"
  convert "$work/main.png" -crop "$(px 525)x$(px 195)+$(px 1005)+$((menu + $(px 2189)))" +repage \
    -colorspace gray -resize 800% -threshold 60% -bordercolor white -border 20 "$work/number.png"
  tesseract "$work/number.png" stdout --psm 7 -c tessedit_char_whitelist=0123456789 2>/dev/null | tr -d ' \n\f'
}
shows_number() { [ "$(read_number)" = "$1" ]; }
for n in 2 3; do
  xdotool mousemove --window "$f2" $((thumb_x[n - 1] + 80)) $((thumb_y + 60)) click --repeat 2 --delay 120 1
  wait_for 10 shows_number "$n" || fail "表示番号 shows '$(read_number)' after a double-click on thumbnail $n"
  echo "表示番号 shows $n"
done

kill -0 "$app_pid" 2>/dev/null || fail "the program ended"
[ -n "${AV_E2E_KEEP:-}" ] && cp -r "$work" "$AV_E2E_KEEP"
echo "PASS: sheet_e2e"
