#!/usr/bin/env bash
# The colour picker in the real program: the list window shown with F2, "背景色" opened
# from the menu "オプション ", a swatch clicked; the screenshot of the list window then
# shows its sheet in the swatch's colour, and the picker has closed.
source "$(dirname "$0")/lib.sh"

# A point of the list window's sheet (it starts 8 pixels below the window's top and is
# as large as the screen), and the middle of swatch 16, the first of the second row
# (230, 10, 10), at 120 + 140, 500 + 120 twips in the picker.
SHEET_POINT=(100 100)
SWATCH_16=(17 41)
RED="230,10,10"

# pixel WINDOW X Y: "r,g,b" of that point of the window, from a screenshot of it.
pixel() {
    import -window "$1" png:- | convert png:- -crop "1x1+$2+$3" -depth 8 txt:- |
        sed -n 's/^0,0: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}
pixel_is() { [ "$(pixel "$1" "$2" "$3")" = "$4" ]; }

e2e_start_x
e2e_prepare_app
e2e_start_app
main=$(e2e_wait_window '^操作メニュ$')
e2e_wait_painted "$main" "$E2E_WORK/main.png"

# F2 on the main window brings up the list window with its empty sheet.
e2e_focus "$main"
xdotool key F2
list=$(e2e_wait_window '^一覧表示$')
sheet_read() { [ -n "$(pixel "$list" "${SHEET_POINT[@]}")" ]; }
e2e_wait_until 20 sheet_read || e2e_fail "could not read the sheet's colour"
e2e_screenshot "$E2E_ARTIFACTS/list-before.png" "$list"
before=$(pixel "$list" "${SHEET_POINT[@]}")
[ "$before" != "$RED" ] || e2e_fail "the sheet is ($RED) before anything was picked"

# "オプション " -> "背景色" with the keyboard: Alt to the menu bar, Left twice past "拡張" to
# the last original menu, Down to open it on its first item; then Down to the second item and Return.
e2e_options_menu "$main" Down Return
picker=$(e2e_wait_window '^背景色指定$')
e2e_wait_until 20 pixel_is "$picker" "${SWATCH_16[@]}" "$RED" || e2e_fail "swatch 16 is not where expected"
e2e_screenshot "$E2E_ARTIFACTS/picker.png" "$picker"

e2e_click "$picker" "${SWATCH_16[@]}"
e2e_wait_no_window '^背景色指定$'
e2e_wait_until 20 pixel_is "$list" "${SHEET_POINT[@]}" "$RED" ||
    e2e_fail "the sheet shows ($(pixel "$list" "${SHEET_POINT[@]}")), not ($RED)"
e2e_screenshot "$E2E_ARTIFACTS/list-after.png" "$list"
e2e_stop_app
e2e_log "passed: the sheet went from ($before) to ($RED)"
