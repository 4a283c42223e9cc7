#!/usr/bin/env bash
# The sheet on a 200 % screen: the real program under Xvfb with QT_SCALE_FACTOR=2. A
# thumbnail of a photo with fine detail stands at twice its place in logical pixels, and
# shows the photo at the device pixels it covers, not a logical-size thumbnail stretched.
source "$(dirname "$0")/lib.sh"

corpus=${AV_CORPUS_DIR:?AV_CORPUS_DIR names the picture corpus}
photo="$corpus/photos/mate_wood_konica-minolta-z5_2560x1920.JPG"
[ -f "$photo" ] || e2e_fail "corpus photo missing: $photo"

e2e_start_x 2560x2048
e2e_prepare_app
cp "$photo" "$APP_DIR/a_wood.jpg"
e2e_start_app QT_SCALE_FACTOR=2
main=$(e2e_wait_window '^操作メニュ$')
e2e_wait_painted "$main" "$E2E_WORK/main.png"

# Every logical pixel is two screen pixels. The main window's client area is 578 x 314
# logical pixels; the menu bar stands above it.
s=2
menu=$(($(xdotool getwindowgeometry --shell "$main" | sed -n 's/^HEIGHT=//p') - 314 * s))
((menu >= 0 && menu < 160)) || e2e_fail "unexpected main window height: menu bar of $menu pixels"

# Select the file in the file list (6000, 120 twips) and press "選択決定" (4560, 3053).
e2e_click "$main" $((440 * s)) $((menu + 16 * s))
xdotool key ctrl+a
e2e_click "$main" $((336 * s)) $((menu + 216 * s))
list=$(e2e_wait_window '^一覧表示$')

# The thumbnail's box: 2400 x 1800 twips (160 x 120 logical pixels) at 210, 720 twips on
# the sheet, which stands 120 twips below the window's top: 14, 56 logical pixels.
x=$((14 * s)) y=$((56 * s)) w=$((160 * s)) h=$((120 * s))
shot="$E2E_WORK/sheet.png"
inner="$((w - 8))x$((h - 8))"

# RMSE (0..1) between the thumbnail on the screen, inside its frame, and the photo scaled
# to a size (then to the thumbnail's device size).
rmse_against() {
    convert "$shot" -crop "${inner}+$((x + 4))+$((y + 4))" +repage "$E2E_WORK/shown.png"
    convert "$photo" -resize "$1!" -resize "${w}x${h}!" -crop "${inner}+4+4" +repage "$E2E_WORK/ref.png"
    rmse "$E2E_WORK/shown.png" "$E2E_WORK/ref.png"
}
# The grey level (0..255) of one pixel of the shot.
grey_at() { convert "$shot" -crop "1x1+$1+$2" +repage -colorspace gray -format '%[fx:int(255*p{0,0})]' info:; }

thumbnail_shown() {
    e2e_screenshot "$shot" "$list"
    less_than "$(rmse_against "${w}x${h}")" 0.08
}
e2e_wait_until 30 thumbnail_shown || {
    e2e_keep "$shot"
    e2e_fail "the thumbnail is not at ${x},${y} (rmse $(rmse_against "${w}x${h}"))"
}
e2e_keep "$shot"

sharp=$(rmse_against "${w}x${h}")
soft=$(rmse_against "160x120")
e2e_log "rmse against the photo at ${w}x${h}: $sharp; at 160x120 stretched: $soft"
less_than "$sharp" "$(awk -v s="$soft" 'BEGIN { print s * 0.75 }')" ||
    e2e_fail "the thumbnail is a logical-size one stretched (rmse $sharp against $soft)"

# The thin frame is one logical pixel, two screen pixels, on the box's edge; the sheet
# shows just outside it.
for at in "$x $((y + h / 2))" "$((x + 1)) $((y + h / 2))" "$((x + w / 2)) $y" "$((x + w / 2)) $((y + 1))" \
    "$((x + w - 1)) $((y + h / 2))" "$((x + w / 2)) $((y + h - 1))"; do
    g=$(grey_at $at)
    ((g < 40)) || e2e_fail "no frame at $at (grey $g)"
done
for at in "$((x - 1)) $((y + h / 2))" "$((x + w / 2)) $((y - 1))" "$((x + w)) $((y + h / 2))" \
    "$((x + w / 2)) $((y + h))"; do
    g=$(grey_at $at)
    ((g > 100)) || e2e_fail "the thumbnail reaches past its box at $at (grey $g)"
done
e2e_log "thumbnail at ${x},${y}, ${w}x${h} screen pixels, sharp"

app_running || e2e_fail "the program ended"
e2e_stop_app
e2e_log "passed"
