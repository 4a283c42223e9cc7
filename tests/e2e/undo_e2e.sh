#!/usr/bin/env bash
# Undo and redo with the keys in the real program under Xvfb: a thumbnail removed with
# "表示消去" comes back with Ctrl+Z and goes again with Ctrl+Y in the list window, and with
# Ctrl+Z and Ctrl+Shift+Z in the main window, the list window's pixels each time exactly
# those of the sheet before or after; the items of "拡張", read through AT-SPI as a screen
# reader reads them, name the step they give back.
#
# The whole test runs inside a session bus of its own, which ends with it.
source "$(dirname "$0")/atspi_lib.sh"

e2e_start_x
atspi_wait_bus

e2e_prepare_app
# Three 4:3 pictures shading into clearly different colours (160 x 120 thumbnails).
convert -size 320x240 gradient:'#ff4040-#a00000' "$APP_DIR/a_red.jpg"
convert -size 320x240 gradient:'#40ff40-#00a000' "$APP_DIR/b_green.jpg"
convert -size 320x240 gradient:'#4040ff-#0000a0' "$APP_DIR/c_blue.bmp"
e2e_start_app QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
main=$(e2e_wait_window '^操作メニュ$')
e2e_wait_painted "$main" "$E2E_WORK/main.png"
menu=$(($(xdotool getwindowgeometry --shell "$main" | sed -n 's/^HEIGHT=//p') - 314))

# A menu item of this name, enabled or not ("enabled" / "disabled").
item_is() {
    read_tree || return 1
    awk -F'\t' -v n="$1" -v want="$2" '$1 == "menu item" && $2 == n {
        on = ($4 ~ /(^|,)enabled(,|$)/); if ((want == "enabled") == on) f = 1 } END {exit !f}' "$tree"
}
expect_items() {  # UNDO-NAME UNDO-STATE REDO-NAME REDO-STATE
    e2e_wait_until 60 item_is "$1" "$2" && e2e_wait_until 60 item_is "$3" "$4" || {
        cp "$tree" "$E2E_ARTIFACTS/tree.txt"
        e2e_fail "the items do not read '$1' ($2) and '$3' ($4)"
    }
}
e2e_wait_until 30 read_tree || e2e_fail "the program did not appear on the accessibility bus"
expect_items "元に戻す" disabled "やり直し" disabled

list=$(e2e_make_sheet "$main")
sheet="$E2E_WORK/sheet.png"
e2e_wait_painted "$list" "$sheet"
e2e_keep "$sheet"
expect_items "元に戻す：選択決定" enabled "やり直し" disabled
e2e_log "three thumbnails; the items name 選択決定"

# --- thumbnail 2 selected with a double-click and removed with "表示消去" ---------------
# Thumbnail 2 stands at 182, 56 in the list window (160 x 120); "表示消去" at 1800, 3015
# twips (1105 x 375) in the main window's client area.
xdotool mousemove --window "$list" $((182 + 80)) $((56 + 90)) click --repeat 2 --delay 120 1
sleep 0.5
e2e_click "$main" $((1800 / 15 + 36)) $((menu + 3015 / 15 + 12))
shot="$E2E_WORK/now.png"
removed="$E2E_WORK/removed.png"
# The middle of thumbnail 2's place shows the light sheet, not green (whose red is below 70).
green_gone() {
    e2e_screenshot "$removed" "$list"
    [ "$(convert "$removed" -format '%[fx:int(255*p{262,116}.r)]' info:)" -gt 150 ]
}
e2e_wait_until 20 green_gone || {
    e2e_keep "$removed"
    e2e_fail "thumbnail 2 was not removed"
}
e2e_wait_painted "$list" "$removed"
e2e_keep "$removed"
expect_items "元に戻す：表示消去" enabled "やり直し" disabled
e2e_log "thumbnail 2 removed; the items name 表示消去"

# shows FILE: the list window's pixels are exactly those of FILE.
shows() {
    e2e_screenshot "$shot" "$list" && [ "$(pixels_differing "$shot" "$1")" = 0 ]
}
press() {  # WINDOW KEYS EXPECTED-FILE WHAT
    e2e_focus "$1"
    xdotool key "$2"
    e2e_wait_until 20 shows "$3" || {
        cp "$shot" "$E2E_ARTIFACTS/after-$4.png"
        e2e_fail "$2 in the $4 window: $(pixels_differing "$shot" "$3") pixels differ from the expected sheet"
    }
    e2e_log "$2 in the $4 window"
}
press "$list" ctrl+z "$sheet" list
expect_items "元に戻す：選択決定" enabled "やり直し：表示消去" enabled
press "$list" ctrl+y "$removed" list
press "$main" ctrl+z "$sheet" main
press "$main" ctrl+shift+z "$removed" main
expect_items "元に戻す：表示消去" enabled "やり直し" disabled

app_running || e2e_fail "the program ended"
e2e_stop_app
e2e_log "passed"
