#!/usr/bin/env bash
# The single-image window end to end: build a sheet from three plain pictures and a
# photo, pick the first thumbnail, press "１画像拡大" and see the picture over the whole
# screen; a left click on it steps to the next picture, a right click back; a right
# drag resizes it; Escape puts the window away and the main window "操作メニュ"
# is shown again; enlarging again brings the picture back full screen.
#
# Self-contained: starts its own X server (Xvfb, 1024 x 768) with jwm and stops every
# process it started on exit. Environment (set by CTest): AV_BINARY, AV_SETTINGS,
# E2E_ARTIFACTS, AV_CORPUS_DIR.
set -euo pipefail

NAME=single_e2e
WORK=$(mktemp -d "${TMPDIR:-/tmp}/av-e2e-single.XXXXXX")
ARTIFACTS=${E2E_ARTIFACTS:-$WORK/artifacts}
mkdir -p "$ARTIFACTS"
XVFB_PID="" WM_PID="" APP_PID=""

log() { echo "[$NAME] $*"; }
fail() {
    echo "[$NAME] FAIL: $*" >&2
    exit 1
}
stop() {  # PID: ends one process started here
    local pid=$1
    [ -n "$pid" ] || return 0
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}
cleanup() {
    local rc=$?
    stop "$APP_PID"
    stop "$WM_PID"
    stop "$XVFB_PID"
    if [ "$rc" -ne 0 ]; then
        cp "$WORK"/*.log "$ARTIFACTS"/ 2>/dev/null || true
        log "screenshots and logs kept in $ARTIFACTS"
    fi
    rm -rf "$WORK"
    exit "$rc"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

for tool in Xvfb jwm xdotool xprop import convert python3; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-packages.sh installs it)"
done
[ -x "${AV_BINARY:-}" ] || fail "AV_BINARY does not name the built program"
[ -f "${AV_SETTINGS:-}" ] || fail "AV_SETTINGS does not name KELM01.INI"
# The sheet is built by the list builder; on a branch without it there is nothing to
# enlarge yet, and the test says so instead of failing (CTest counts 77 as skipped).
if [ ! -f "$(dirname "$0")/../../src/list/ListBuilder.cpp" ]; then
    echo "[$NAME] SKIP: this source tree has no list builder yet"
    exit 77
fi

# wait_until SECONDS COMMAND...: retries every 0.1 s until the command succeeds.
wait_until() {
    local end=$((SECONDS + $1))
    shift
    until "$@" 2>/dev/null; do
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.1
    done
}
app_running() { kill -0 "$APP_PID" 2>/dev/null; }
find_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1; }
has_window() { [ -n "$(find_window "$1")" ]; }
no_window() { [ -z "$(find_window "$1")" ]; }
wait_window() {  # NAME: waits until the window is shown and prints its id
    wait_until 30 has_window "$1" || fail "window '$1' did not appear"
    find_window "$1"
}
screenshot() { import -window root "$1"; }

# colour_box PNG R G B: bounding box and count of the pixels of exactly that colour,
# as "left top right bottom count" ("" when there are none).
colour_box() {
    convert "$1" -depth 8 ppm:- | python3 -c '
import sys
data = sys.stdin.buffer.read()
parts = data.split(maxsplit=3)
w, h = int(parts[1]), int(parts[2])
px = data[-(w * h * 3):]
want = bytes(int(v) for v in sys.argv[1:4])
x0, y0, x1, y1, n = w, h, -1, -1, 0
i = px.find(want)
while i >= 0:
    if i % 3 == 0:
        p = i // 3
        x, y = p % w, p // w
        x0, y0, x1, y1, n = min(x0, x), min(y0, y), max(x1, x), max(y1, y), n + 1
        i = px.find(want, i + 3)
    else:
        i = px.find(want, i + 1)
if n:
    print(x0, y0, x1, y1, n)
' "$2" "$3" "$4"
}
# share PNG R G B: how many pixels in a thousand have that colour.
share() {
    local box
    box=$(colour_box "$@")
    [ -n "$box" ] || { echo 0; return; }
    local n=${box##* }
    echo $((n * 1000 / (1024 * 768)))
}
# mostly R G B: the screen shows that colour on at least 90 % of its pixels.
mostly() {
    local shot="$WORK/now.png"
    screenshot "$shot"
    [ "$(share "$shot" "$@")" -ge 900 ]
}

# --- X server and window manager --------------------------------------------------
: >"$WORK/display"
exec 7>"$WORK/display"
Xvfb -displayfd 7 -screen 0 1024x768x24 -nolisten tcp -noreset >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
exec 7>&-
wait_until 20 test -s "$WORK/display" || fail "Xvfb did not report its display"
export DISPLAY=":$(head -n1 "$WORK/display")"
wait_until 20 xdotool getdisplaygeometry >/dev/null || fail "X server $DISPLAY does not answer"
mkdir -p "$WORK/home"
HOME="$WORK/home" jwm >"$WORK/jwm.log" 2>&1 &
WM_PID=$!
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
wait_until 20 wm_running || fail "jwm did not start"
log "X server $DISPLAY with jwm"

# --- the program's folder: the program, KELM01.INI and the pictures ----------------
APP_DIR="$WORK/app"
mkdir -p "$APP_DIR"
cp "$AV_BINARY" "$APP_DIR/album-viewer"
cp "$AV_SETTINGS" "$APP_DIR/KELM01.INI"
# Plain 4:3 pictures fill a 4:3 screen exactly in the first size mode; BMP keeps their
# colours exact on the screen.
RED=(200 30 40) BLUE=(30 60 200) GREEN=(40 180 60)
convert -size 640x480 "xc:rgb(${RED[0]},${RED[1]},${RED[2]})" "BMP3:$APP_DIR/a_red.bmp"
convert -size 640x480 "xc:rgb(${BLUE[0]},${BLUE[1]},${BLUE[2]})" "BMP3:$APP_DIR/b_blue.bmp"
convert -size 640x480 "xc:rgb(${GREEN[0]},${GREEN[1]},${GREEN[2]})" "BMP3:$APP_DIR/c_green.bmp"
PHOTO="${AV_CORPUS_DIR:-/work/shared/corpus}/photos/kde_Kite_olympus-em1_2560x1600.jpg"
[ -f "$PHOTO" ] && cp "$PHOTO" "$APP_DIR/d_photo.jpg"

(cd "$APP_DIR" && exec env HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK" QT_QPA_PLATFORM=xcb \
    ./album-viewer >>"$WORK/app.log" 2>&1) &
APP_PID=$!
main=$(wait_window '^操作メニュ$')
log "main window $main"

# The main window's controls are found from the file list, the largest light green
# area: it stands at 400, 8 pixels (6000, 120 twips) in the window's client area and is
# 169 x 287 pixels, inside a frame of a pixel or two, so its last green pixel lies near
# 567, 285 of the client area ("選択決定" is light green too, but further up and left).
client_origin() {
    local shot="$WORK/main.png" box
    screenshot "$shot"
    box=$(colour_box "$shot" 192 255 192) || return 1
    [ -n "$box" ] || return 1
    read -r _ _ gx gy _ <<<"$box"
    CX=$((gx - 567)) CY=$((gy - 285))
}
click_client() {  # X Y (pixels in the main window's client area)
    xdotool mousemove $((CX + $1)) $((CY + $2)) click 1
}
wait_until 20 client_origin || fail "the file list is not on the screen"
screenshot "$ARTIFACTS/1-main-window.png"
log "client area of the main window at $CX,$CY"

# Select every file: a click on the first name, then Ctrl+A.
click_client 440 20
xdotool key ctrl+a
# "選択決定" (Command7): 4560, 3053, 975 x 375 twips.
click_client 336 216
sheet=$(wait_window '^一覧表示$') || fail "the list window did not open after 選択決定 (is the list builder in this build?)"
log "list window $sheet"

# Thumbnail 1 is the red picture: double-click it to select it.
red_on_screen() {
    screenshot "$WORK/sheet.png"
    box=$(colour_box "$WORK/sheet.png" "${RED[@]}")
    [ -n "$box" ]
}
wait_until 30 red_on_screen || fail "no red thumbnail on the sheet"
screenshot "$ARTIFACTS/2-sheet.png"
read -r x0 y0 x1 y1 _ <<<"$box"
xdotool mousemove $(((x0 + x1) / 2)) $(((y0 + y1) / 2)) click --repeat 2 --delay 80 1
log "double-clicked the red thumbnail at $(((x0 + x1) / 2)),$(((y0 + y1) / 2))"

# "１画像拡大" (Command8): 1800, 2640, 1105 x 375 twips. Bring the main window up first:
# the list window may cover it.
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowraise "$main"
wait_until 20 client_origin || fail "the main window did not come back to the front"
click_client 157 188

wait_window '^１画像拡大表示$' >/dev/null
wait_until 20 mostly "${RED[@]}" || {
    screenshot "$ARTIFACTS/3-enlarged-wrong.png"
    fail "the red picture does not fill the screen after １画像拡大"
}
screenshot "$ARTIFACTS/3-enlarged.png"
log "the red picture fills the screen"

# A left click on the picture shows the next one, a right click the previous one.
xdotool mousemove 512 384 click 1
wait_until 20 mostly "${BLUE[@]}" || fail "a left click did not step to the blue picture"
screenshot "$ARTIFACTS/4-stepped.png"
xdotool click 1
wait_until 20 mostly "${GREEN[@]}" || fail "a second left click did not step to the green picture"
xdotool click 3
wait_until 20 mostly "${BLUE[@]}" || fail "a right click did not step back to the blue picture"
log "stepping forward and back works"

# A right drag from the picture draws not-XOR outlines in (160, 150, 160): over the blue
# picture each outline pixel shows NOT(pen XOR blue). The release resizes the picture
# to the pointer's distance from its top-left corner.
OUTLINE=($((255 - (160 ^ BLUE[0]))) $((255 - (150 ^ BLUE[1]))) $((255 - (160 ^ BLUE[2]))))
xdotool mousemove 100 100 mousedown 3
xdotool mousemove 300 200
sleep 0.2
xdotool mousemove 600 400
outline_drawn() {
    screenshot "$WORK/drag.png"
    [ -n "$(colour_box "$WORK/drag.png" "${OUTLINE[@]}")" ]
}
wait_until 20 outline_drawn || fail "no not-XOR outline while dragging with the right button"
cp "$WORK/drag.png" "$ARTIFACTS/5-right-drag.png"
xdotool mouseup 3
resized() {  # the blue picture now covers about 600 x 400 of the 1024 x 768 pixels
    screenshot "$WORK/resized.png"
    local s
    s=$(share "$WORK/resized.png" "${BLUE[@]}")
    [ "$s" -ge 250 ] && [ "$s" -le 400 ] && [ -z "$(colour_box "$WORK/resized.png" "${OUTLINE[@]}")" ]
}
wait_until 20 resized || fail "the right drag did not resize the picture (or left its outlines)"
cp "$WORK/resized.png" "$ARTIFACTS/6-resized.png"
log "a right drag resizes the picture"

# Escape: the single-image window is put away, the main window is back.
# The key goes to whichever window has the focus: the single-image window must have it.
xdotool key Escape
wait_until 20 no_window '^１画像拡大表示$' || fail "Escape did not put the single-image window away"
wait_until 20 has_window '^操作メニュ$' || fail "the main window did not come back"
wait_until 20 client_origin || fail "the main window is not on the screen after Escape"
screenshot "$ARTIFACTS/7-after-escape.png"
log "Escape brings the main window back"

# Enlarging again brings the window back from its minimised state, laid out anew.
click_client 157 188
wait_until 20 has_window '^１画像拡大表示$' || fail "１画像拡大 did not bring the single-image window back"
wait_until 20 mostly "${RED[@]}" || fail "the red picture does not fill the screen the second time"
log "enlarging again shows the selected picture full screen"
app_running || fail "the program ended"
log "PASS"
