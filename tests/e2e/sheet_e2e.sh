#!/usr/bin/env bash
# The thumbnail sheet in the real program under Xvfb: select three pictures in the file
# list, press "選択決定", see three thumbnails showing those pictures on the sheet;
# double-click a thumbnail and read its number in "表示番号".
source "$(dirname "$0")/lib.sh"

command -v tesseract >/dev/null || e2e_fail "tesseract is not installed (scripts/install-packages.sh installs it)"
corpus=${AV_CORPUS_DIR:?AV_CORPUS_DIR names the picture corpus}

e2e_start_x
e2e_prepare_app
cp "$corpus/valid/jpeg/imagers_progressive_cat-320x240.jpg" "$APP_DIR/a_cat.jpg"
cp "$corpus/valid/jpeg/pillow_canon-s40_flower.jpg" "$APP_DIR/b_flower.jpg"
cp "$corpus/valid/bmp/ljt_shira-bird_24bit_192x144.bmp" "$APP_DIR/c_bird.bmp"
sources=("$APP_DIR/a_cat.jpg" "$APP_DIR/b_flower.jpg" "$APP_DIR/c_bird.bmp")
e2e_start_app
main=$(e2e_wait_window '^操作メニュ$')
e2e_wait_painted "$main" "$E2E_WORK/main.png"

# Positions are taken relative to each window (xdotool --window, import -window), since
# the window manager's frame makes screen offsets unreliable. The main window's client
# area is 8670 x 4710 twips (578 x 314 pixels); the menu bar stands above it.
menu=$(($(xdotool getwindowgeometry --shell "$main" | sed -n 's/^HEIGHT=//p') - 314))
((menu >= 0 && menu < 80)) || e2e_fail "unexpected main window height: menu bar of $menu pixels"

# Pixels of a twip place.
px() { echo $((($1 + 7) / 15)); }

# --- select the three files and press "選択決定" -------------------------------------
list=$(e2e_make_sheet "$main")

# Thumbnails of 4:3 pictures, box 2400 x 1800 twips: 160 x 120 pixels at lefts 210,
# 2730, 5250 twips and top 720 on the sheet, which stands 120 twips below the window top.
thumb_x=(14 182 350)
thumb_y=56
shot="$E2E_WORK/sheet.png"

# RMSE (0..1) between a thumbnail on the screen and its picture scaled to the same box,
# inside the thin frame.
thumb_rmse() {
    local i=$1
    convert "$shot" -crop "156x116+$((thumb_x[i] + 2))+$((thumb_y + 2))" +repage "$E2E_WORK/t$i.png"
    convert "${sources[$i]}[0]" -resize '160x120!' -crop '156x116+2+2' +repage "$E2E_WORK/s$i.png"
    rmse "$E2E_WORK/t$i.png" "$E2E_WORK/s$i.png"
}
# Standard deviation (0..1) of a region of the list window's shot.
region_sd() {
    convert "$shot" -crop "$3x$4+$1+$2" +repage -colorspace gray -format '%[fx:standard_deviation]' info:
}
three_thumbnails() {
    e2e_screenshot "$shot" "$list"
    local i
    for i in 0 1 2; do
        less_than "$(thumb_rmse "$i")" 0.08 || return 1
    done
    # Nothing after the third: the place of a fourth is empty sheet.
    less_than "$(region_sd 520 60 120 110)" 0.01
}
e2e_wait_until 20 three_thumbnails || {
    e2e_keep "$shot"
    for i in 0 1 2; do e2e_log "thumbnail $((i + 1)) rmse $(thumb_rmse "$i")"; done
    e2e_log "empty place sd $(region_sd 520 60 120 110)"
    e2e_fail "three thumbnails of the selected pictures are not on the sheet"
}
e2e_keep "$shot"
e2e_log "three thumbnails on the sheet"

# --- double-click a thumbnail: its number appears in "表示番号" ------------------------
# Label2 at 1005, 2189 (525 x 195 twips) in the main window.
read_number() {
    e2e_screenshot "$E2E_WORK/main.png" "$main"
    convert "$E2E_WORK/main.png" -crop "$(px 525)x$(px 195)+$(px 1005)+$((menu + $(px 2189)))" +repage \
        -colorspace gray -resize 800% -threshold 60% -bordercolor white -border 20 "$E2E_WORK/number.png"
    tesseract "$E2E_WORK/number.png" stdout --psm 7 -c tessedit_char_whitelist=0123456789 2>/dev/null | tr -d ' \n\f'
}
shows_number() { [ "$(read_number)" = "$1" ]; }
for n in 2 3; do
    xdotool mousemove --window "$list" $((thumb_x[n - 1] + 80)) $((thumb_y + 60)) click --repeat 2 --delay 120 1
    e2e_wait_until 10 shows_number "$n" || {
        e2e_keep "$E2E_WORK/main.png" "$E2E_WORK/number.png"
        e2e_fail "表示番号 shows '$(read_number)' after a double-click on thumbnail $n"
    }
    e2e_log "表示番号 shows $n"
done

app_running || e2e_fail "the program ended"
e2e_stop_app
e2e_log "passed"
