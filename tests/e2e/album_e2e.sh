#!/usr/bin/env bash
# The album in the real program under Xvfb: three pictures become thumbnails in the list
# window "一覧表示" (narrower than the screen); "一覧表のアルバム化" from the menu
# "ファイル" asks for a title in "アルバム題名入力", and after the question "確認" the
# single-image window shows the album: the sheet with the typed title on it, as large
# as the list window less its frame, and the completion notice is shown.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/output_lib.sh"
for tool in tesseract xprop python3; do
    command -v "$tool" >/dev/null || e2e_fail "$tool is not installed (scripts/install-packages.sh installs it)"
done
corpus=${AV_CORPUS_DIR:?AV_CORPUS_DIR names the picture corpus}
TITLE="Album 1"
DONE=" 一覧画像がアルバム化（一枚画像）されて一枚画像表示されました。"
APP_TITLE="^アルバムビューア$"
SCREEN_W=1280 SCREEN_H=1024

e2e_start_x "${SCREEN_W}x${SCREEN_H}"
e2e_prepare_app
cp "$corpus/valid/jpeg/imagers_progressive_cat-320x240.jpg" "$APP_DIR/a_cat.jpg"
cp "$corpus/valid/jpeg/pillow_canon-s40_flower.jpg" "$APP_DIR/b_flower.jpg"
cp "$corpus/valid/bmp/ljt_shira-bird_24bit_192x144.bmp" "$APP_DIR/c_bird.bmp"
e2e_start_app
main=$(e2e_wait_window '^操作メニュ$')
e2e_wait_painted "$main" "$E2E_WORK/main.png"

# --- the sheet: all three files, "選択決定" ------------------------------------------
list=$(e2e_make_sheet "$main")
sheet="$E2E_ARTIFACTS/sheet.png"
e2e_wait_painted "$list" "$sheet"

# The list window's outer size: its client area and the frame the window manager drew.
geometry() { xdotool getwindowgeometry --shell "$list" | sed -n "s/^$1=//p"; }
frame=$(xprop -id "$list" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
[ -n "$frame" ] || e2e_fail "the window manager gives no frame extents for the list window"
IFS=, read -r fl fr ft fb <<<"$frame"
outer_size() { echo "$(($(geometry WIDTH) + fl + fr))x$(($(geometry HEIGHT) + ft + fb))"; }
# Its designed size, 9900 x 5595 twips, is its outer size: 660 x 373 pixels.
designed_size() { [ "$(outer_size)" = 660x373 ]; }
e2e_wait_until 10 designed_size || e2e_fail "the list window is $(outer_size) pixels outside, not 660x373"
outer_w=$(($(geometry WIDTH) + fl + fr))
outer_h=$(($(geometry HEIGHT) + ft + fb))
[ "$outer_w" -lt "$SCREEN_W" ] || e2e_fail "the list window ($outer_w pixels) is not narrower than the screen"
# The album: the outer size less 110 x 550 twips, at 15 twips a pixel.
album_w=$(awk -v w="$outer_w" 'BEGIN { printf "%d", (w * 15 - 110) / 15 + 0.5 }')
album_h=$(awk -v h="$outer_h" 'BEGIN { printf "%d", (h * 15 - 550) / 15 + 0.5 }')
e2e_log "list window ${outer_w}x${outer_h} pixels outside: the album should be ${album_w}x${album_h}"
# The first thumbnail on the sheet (box of 160 x 120 pixels at 14, 56 in the window),
# to be found again in the album.
thumb="$E2E_WORK/thumb1.png"
convert "$sheet" -crop 156x116+16+58 +repage "$thumb"

# --- "一覧表のアルバム化": ファイル, its fourth entry ------------------------------------
out_file_menu "$main" $(out_downs 3) Return
# press_ok WINDOW: Return on the window's default button "OK".
press_ok() {
    e2e_focus "$1"
    xdotool key Return
}
notice=$(e2e_wait_window "$APP_TITLE")
e2e_screenshot "$E2E_ARTIFACTS/intro.png" "$notice"
press_ok "$notice"
e2e_wait_no_window "$APP_TITLE"

# The title window: the text box at 240, 120 twips, "ＯＫ" at 3360, 1200 (735 x 375).
titlewin=$(e2e_wait_window '^アルバム題名入力$')
e2e_wait_painted "$titlewin" "$E2E_WORK/title-window.png"
e2e_focus "$titlewin"
e2e_click "$titlewin" 40 24
xdotool key ctrl+a BackSpace
xdotool type --delay 50 "$TITLE"
e2e_wait_painted "$titlewin" "$E2E_ARTIFACTS/title-typed.png"
e2e_click "$titlewin" 248 92
e2e_wait_no_window '^アルバム題名入力$'

question=$(e2e_wait_window '^確認$')
e2e_screenshot "$E2E_ARTIFACTS/question.png" "$question"
press_ok "$question"

# --- the completion notice ------------------------------------------------------------
done_ref="$E2E_WORK/done-text.png"
"$AV_RENDER_CAPTION" "$done_ref" - 0 0 0 0 0 "$DONE" 2>/dev/null || e2e_fail "cannot draw the completion notice"
notice=$(e2e_wait_window "$APP_TITLE" 60)
e2e_wait_painted "$notice" "$E2E_ARTIFACTS/done.png"
read -r score _ _ <<<"$(e2e_find_image "$E2E_ARTIFACTS/done.png" "$done_ref")"
e2e_log "completion notice text found with RMSE $score"
less_than "$score" "$MATCH_MAX" || e2e_fail "the notice does not say the album is shown (RMSE $score)"

# --- the single-image window shows the album ------------------------------------------
single=$(e2e_find_window '^１画像拡大表示$')
[ -n "$single" ] || e2e_fail "the single-image window is not shown"
press_ok "$notice"
e2e_wait_no_window "$APP_TITLE"
screen="$E2E_ARTIFACTS/album-screen.png"
e2e_wait_painted "$single" "$screen"

# The album's extent: the sheet's dark frame line is its outer edge. The frame's rows and
# columns are the outermost lines darker than the window's background over a quarter of
# the screen's width or height (a thumbnail's frame lies inside).
frame_box() {
    convert "$1" -colorspace gray -depth 8 pgm:- | python3 -c '
import sys
data = sys.stdin.buffer.read()
parts = data.split(maxsplit=4)
w, h = int(parts[1]), int(parts[2])
dark = data[-w * h:].translate(bytes(1 if v < 64 else 0 for v in range(256)))
rows = [y for y in range(h) if sum(dark[y * w:(y + 1) * w]) > w // 4]
cols = [x for x in range(w) if sum(dark[x::w]) > h // 4]
if rows and cols:
    print(cols[-1] - cols[0] + 1, rows[-1] - rows[0] + 1, cols[0], rows[0])
'
}
read -r bw bh bx by <<<"$(frame_box "$screen")"
[ -n "${by:-}" ] || e2e_fail "no album is drawn in the single-image window"
e2e_log "the album stands at ${bx},${by}, ${bw}x${bh} pixels"
[ "${bw}x${bh}" = "${album_w}x${album_h}" ] || e2e_fail "the album is ${bw}x${bh} pixels, not ${album_w}x${album_h}"
box="${bw}x${bh}+${bx}+${by}"
album="$E2E_ARTIFACTS/album.png"
convert "$screen" -crop "$box" +repage "$album"

# The sheet is in it: the first thumbnail as the list window showed it.
read -r score _ _ <<<"$(e2e_find_image "$album" "$thumb")"
e2e_log "first thumbnail found in the album with RMSE $score"
less_than "$score" "$MATCH_MAX" || e2e_fail "the album does not show the sheet's first thumbnail (RMSE $score)"

# The title stands at the top of the album: read it.
convert "$album" -crop "$((bw - 4))x40+2+2" +repage -colorspace gray -resize 300% -threshold 60% \
    -bordercolor white -border 20 "$E2E_WORK/title-read.png"
read_title=$(tesseract "$E2E_WORK/title-read.png" stdout --psm 7 2>/dev/null | tr -d '\f' | sed 's/^ *//; s/ *$//')
e2e_keep "$E2E_WORK/title-read.png"
[ "$read_title" = "$TITLE" ] || e2e_fail "the album's title reads '$read_title', not '$TITLE'"
e2e_log "the album shows the title '$read_title'"

# --- a window of another program over the list window leaves the album as it was -----
lx=$(geometry X) ly=$(geometry Y)
"$AV_COVER_WINDOW" $((lx + 20)) $((ly + 20)) 400 250 &
cover_pid=$!
e2e_wait_window '^cover$' >/dev/null
out_file_menu "$main" $(out_downs 3) Return
notice=$(e2e_wait_window "$APP_TITLE")
press_ok "$notice"
e2e_wait_no_window "$APP_TITLE"
titlewin=$(e2e_wait_window '^アルバム題名入力$')
e2e_wait_painted "$titlewin" "$E2E_WORK/title-window-2.png"
e2e_click "$titlewin" 248 92
e2e_wait_no_window '^アルバム題名入力$'
question=$(e2e_wait_window '^確認$')
press_ok "$question"
notice=$(e2e_wait_window "$APP_TITLE" 60)
# The capture ran with the cover over the list window: it is still above it now.
e2e_screenshot "$E2E_ARTIFACTS/covered.png"
red_at() { convert "$1" -format "%[fx:p{$2,$3}.r > 0.9 && p{$2,$3}.g < 0.1 && p{$2,$3}.b < 0.1]" info:; }
[ "$(red_at "$E2E_ARTIFACTS/covered.png" $((lx + 120)) $((ly + 120)))" = 1 ] ||
    e2e_fail "the cover is not over the list window"
press_ok "$notice"
e2e_wait_no_window "$APP_TITLE"
kill "$cover_pid"
e2e_wait_no_window '^cover$'
e2e_wait_painted "$single" "$E2E_WORK/album-screen-2.png"
convert "$E2E_WORK/album-screen-2.png" -crop "$box" +repage "$E2E_ARTIFACTS/album-covered.png"
differing=$(pixels_differing "$album" "$E2E_ARTIFACTS/album-covered.png")
[ "$differing" = 0 ] || e2e_fail "with a window over the list window the album differs in $differing pixels"
e2e_log "a window of another program over the list window leaves the album unchanged"

# --- "１画像拡大" in size mode 0 after the album ----------------------------------------
# The album left the single-image window maximised on the screen; size mode 0 (the mode
# at start-up) asks for the normal window of the screen's size, 300 twips (20 pixels)
# above the screen's top edge. The first thumbnail (160 x 120 pixels at 14, 56 in the
# list window) is picked with a double-click; "１画像拡大" stands at 1800, 2640 twips.
e2e_focus "$list"
xdotool mousemove --window "$list" 94 116 click --repeat 2 --delay 80 1
e2e_focus "$main"
menu=$(($(xdotool getwindowgeometry --shell "$main" | sed -n 's/^HEIGHT=//p') - 314))
e2e_click "$main" 157 $((menu + 188))
normal_above_screen() {
    [ "$(e2e_place "$single")" = "0 -20 $SCREEN_W $SCREEN_H" ] &&
        ! xprop -id "$single" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED
}
e2e_wait_until 20 normal_above_screen || {
    e2e_screenshot "$E2E_ARTIFACTS/enlarged-after-album.png"
    e2e_fail "after the album, １画像拡大 in size mode 0 gives $(e2e_place "$single"), $(xprop -id "$single" _NET_WM_STATE)"
}
e2e_log "after the album, １画像拡大 in size mode 0 gives the normal window above the screen"

app_running || e2e_fail "the program ended"
e2e_stop_app
e2e_log "passed"
