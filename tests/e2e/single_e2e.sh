#!/usr/bin/env bash
# The single-image window end to end: build a sheet from three plain pictures and a
# photo, pick the first thumbnail, press "１画像拡大" and see the picture over the whole
# screen; a left click on it steps to the next picture, a right click back; a right
# drag resizes it; Escape puts the window away and the main window "操作メニュ" is
# shown again; enlarging again brings the picture back full screen.
source "$(dirname "$0")/lib.sh"

command -v python3 >/dev/null || e2e_fail "python3 is needed to look for colours on the screen"
CORPUS=${AV_CORPUS_DIR:-$(dirname "$0")/../../../shared/corpus}
SCREEN_W=1024 SCREEN_H=768

has_window() { [ -n "$(e2e_find_window "$1")" ]; }
# The full-screen picture keeps out of the window manager's task list.
off_task_list() {
    xprop -id "$(e2e_find_window '^１画像拡大表示$')" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR
}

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
# share PNG R G B: how many pixels of the screen in a thousand have that colour.
share() {
    local box
    box=$(colour_box "$@")
    [ -n "$box" ] || { echo 0; return; }
    echo $((${box##* } * 1000 / (SCREEN_W * SCREEN_H)))
}
# mostly R G B: the screen shows that colour on at least 90 % of its pixels.
mostly() {
    e2e_screenshot "$E2E_WORK/now.png"
    [ "$(share "$E2E_WORK/now.png" "$@")" -ge 900 ]
}

# A 4:3 screen, so that a 4:3 picture fills it in the first size mode.
e2e_start_x "${SCREEN_W}x${SCREEN_H}"

# The program's folder holds the pictures. Plain 4:3 pictures fill the screen exactly;
# BMP keeps their colours exact on the screen.
e2e_prepare_app
RED=(200 30 40) BLUE=(30 60 200) GREEN=(40 180 60)
convert -size 640x480 "xc:rgb(${RED[0]},${RED[1]},${RED[2]})" "BMP3:$APP_DIR/a_red.bmp"
convert -size 640x480 "xc:rgb(${BLUE[0]},${BLUE[1]},${BLUE[2]})" "BMP3:$APP_DIR/b_blue.bmp"
convert -size 640x480 "xc:rgb(${GREEN[0]},${GREEN[1]},${GREEN[2]})" "BMP3:$APP_DIR/c_green.bmp"
PHOTO="$CORPUS/photos/kde_Kite_olympus-em1_2560x1600.jpg"
[ -f "$PHOTO" ] && cp "$PHOTO" "$APP_DIR/d_photo.jpg"
e2e_start_app
main=$(e2e_wait_window '^操作メニュ$')

# The main window's controls are found from the file list, the largest light green
# area: it stands at 400, 8 pixels (6000, 120 twips) in the window's client area and is
# 169 x 287 pixels, inside a frame of a pixel or two, so its last green pixel lies near
# 567, 285 of the client area ("選択決定" is light green too, but further up and left).
client_origin() {
    local shot="$E2E_WORK/main.png" box
    e2e_screenshot "$shot"
    box=$(colour_box "$shot" 192 255 192) || return 1
    [ -n "$box" ] || return 1
    read -r _ _ gx gy _ <<<"$box"
    CX=$((gx - 567)) CY=$((gy - 285))
}
click_client() {  # X Y (pixels in the main window's client area)
    xdotool mousemove $((CX + $1)) $((CY + $2)) click 1
}
e2e_wait_until 20 client_origin || e2e_fail "the file list is not on the screen"
e2e_screenshot "$E2E_ARTIFACTS/1-main-window.png"
e2e_log "client area of the main window at $CX,$CY"

# Select every file: a click on the first name, then Ctrl+A; then "選択決定" (Command7:
# 4560, 3053, 975 x 375 twips).
click_client 440 20
xdotool key ctrl+a
click_client 336 216
sheet=$(e2e_wait_window '^一覧表示$')
e2e_log "list window $sheet"

# Thumbnail 1 is the red picture: double-click it to select it.
red_on_screen() {
    e2e_screenshot "$E2E_WORK/sheet.png"
    box=$(colour_box "$E2E_WORK/sheet.png" "${RED[@]}")
    [ -n "$box" ]
}
e2e_wait_until 30 red_on_screen || e2e_fail "no red thumbnail on the sheet"
e2e_keep "$E2E_WORK/sheet.png"
read -r x0 y0 x1 y1 _ <<<"$box"
xdotool mousemove $(((x0 + x1) / 2)) $(((y0 + y1) / 2)) click --repeat 2 --delay 80 1
e2e_log "double-clicked the red thumbnail at $(((x0 + x1) / 2)),$(((y0 + y1) / 2))"

# "１画像拡大" (Command8: 1800, 2640, 1105 x 375 twips), with the main window in front:
# the list window may cover it.
e2e_focus "$main"
click_client 157 188
e2e_wait_window '^１画像拡大表示$' >/dev/null
e2e_wait_until 20 mostly "${RED[@]}" || {
    e2e_screenshot "$E2E_ARTIFACTS/enlarged-wrong.png"
    e2e_fail "the red picture does not fill the screen after １画像拡大"
}
e2e_screenshot "$E2E_ARTIFACTS/2-enlarged.png"
e2e_log "the red picture fills the screen"

off_task_list || e2e_fail "the single-image window is in the task list: $(xprop -id "$(e2e_find_window '^１画像拡大表示$')" _NET_WM_STATE)"
# "最大表示（タスクバー表示有り）" puts the window 300 twips (20 pixels) above the screen's top
# edge, even on its first showing, when the window manager places it itself.
single_top() { xwininfo -id "$(e2e_find_window '^１画像拡大表示$')" | awk '/Absolute upper-left Y/ {print $4}'; }
above_the_screen() { [ "$(single_top)" = -20 ]; }
e2e_wait_until 20 above_the_screen ||
    e2e_fail "the single-image window's top is at $(single_top), not -20"

# A left click on the picture shows the next one, a right click the previous one.
xdotool mousemove 512 384 click 1
e2e_wait_until 20 mostly "${BLUE[@]}" || e2e_fail "a left click did not step to the blue picture"
e2e_screenshot "$E2E_ARTIFACTS/3-stepped.png"
xdotool click 1
e2e_wait_until 20 mostly "${GREEN[@]}" || e2e_fail "a second left click did not step to the green picture"
xdotool click 3
e2e_wait_until 20 mostly "${BLUE[@]}" || e2e_fail "a right click did not step back to the blue picture"
e2e_log "stepping forward and back works"

# A right drag from the picture draws not-XOR outlines in (160, 150, 160): over the blue
# picture each outline pixel shows NOT(pen XOR blue). The release resizes the picture
# to the pointer's distance from its top-left corner.
OUTLINE=($((255 - (160 ^ BLUE[0]))) $((255 - (150 ^ BLUE[1]))) $((255 - (160 ^ BLUE[2]))))
xdotool mousemove 100 100 mousedown 3
xdotool mousemove 300 200
sleep 0.2
xdotool mousemove 600 400
outline_drawn() {
    e2e_screenshot "$E2E_WORK/drag.png"
    [ -n "$(colour_box "$E2E_WORK/drag.png" "${OUTLINE[@]}")" ]
}
e2e_wait_until 20 outline_drawn || e2e_fail "no not-XOR outline while dragging with the right button"
cp "$E2E_WORK/drag.png" "$E2E_ARTIFACTS/4-right-drag.png"
xdotool mouseup 3
resized() {  # the blue picture now covers about 600 x 400 of the 1024 x 768 pixels
    e2e_screenshot "$E2E_WORK/resized.png"
    local s
    s=$(share "$E2E_WORK/resized.png" "${BLUE[@]}")
    [ "$s" -ge 250 ] && [ "$s" -le 400 ] && [ -z "$(colour_box "$E2E_WORK/resized.png" "${OUTLINE[@]}")" ]
}
e2e_wait_until 20 resized || e2e_fail "the right drag did not resize the picture (or left its outlines)"
cp "$E2E_WORK/resized.png" "$E2E_ARTIFACTS/5-resized.png"
e2e_log "a right drag resizes the picture"

# Escape goes to the window that has the focus, which must be the single-image window:
# it is put away and the main window is back.
xdotool key Escape
e2e_wait_no_window '^１画像拡大表示$'
e2e_wait_until 20 has_window '^操作メニュ$' || e2e_fail "the main window did not come back"
e2e_wait_until 20 client_origin || e2e_fail "the main window is not on the screen after Escape"
e2e_screenshot "$E2E_ARTIFACTS/6-after-escape.png"
e2e_log "Escape brings the main window back"

# Enlarging again brings the window back from its minimised state, laid out anew.
click_client 157 188
e2e_wait_until 20 has_window '^１画像拡大表示$' || e2e_fail "１画像拡大 did not bring the single-image window back"
e2e_wait_until 20 mostly "${RED[@]}" || e2e_fail "the red picture does not fill the screen the second time"
e2e_log "enlarging again shows the selected picture full screen"
off_task_list || e2e_fail "the single-image window is in the task list after showing it again"
app_running || e2e_fail "the program ended"
e2e_log "PASS"
