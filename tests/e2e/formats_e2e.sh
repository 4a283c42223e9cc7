#!/usr/bin/env bash
# Present-day picture types in the real program under Xvfb: "拡張" > "全画像形式を表示
# （HEIC・RAW等）" turned on with the keyboard stores itself beside KELM01.INI (which
# stays as it was), the PNG beside the program is listed, and "選択決定" puts it on the sheet
# with its transparent corner showing the sheet's background.
source "$(dirname "$0")/lib.sh"

e2e_start_x
e2e_prepare_app
# 160 x 120 (the thumbnail box of the delivered settings, so drawn one to one): red on the
# left, blue at the top right, nothing at the bottom right.
convert -size 160x120 xc:none -fill '#ff0000' -draw 'rectangle 0,0 79,119' \
    -fill '#0000ff' -draw 'rectangle 80,0 159,59' "$APP_DIR/shot.png"
ini_before=$(md5sum <"$APP_DIR/KELM01.INI")
e2e_start_app
main=$(e2e_wait_window '^操作メニュ$')
e2e_wait_painted "$main" "$E2E_WORK/main.png"

# "拡張" is the last menu: Alt to the menu bar, Left wraps to it, Down opens it on its first
# item "一覧を保存..."; below "一覧を開く..." and a separator stands the item.
e2e_focus "$main"
shown=$(program_windows)
xdotool key --delay 100 alt Left Down
e2e_wait_until 20 more_program_windows "$shown" || e2e_fail "the menu 拡張 did not open"
xdotool key --delay 150 Down Down Return
stored() { grep -qx 'allPictureTypes=on' "$APP_DIR/album-viewer-extras.ini"; }
e2e_wait_until 10 stored || e2e_fail "the item did not store itself in album-viewer-extras.ini"
[ "$(md5sum <"$APP_DIR/KELM01.INI")" = "$ini_before" ] || e2e_fail "KELM01.INI changed"
e2e_log "item turned on and stored beside KELM01.INI"

list=$(e2e_make_sheet "$main")
shot="$E2E_WORK/sheet.png"
# The thumbnail at 210, 720 twips on the sheet, which stands 120 twips below the window
# top: 14, 56 pixels in the list window.
colour() { convert "$shot" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:; }
near() {  # "r,g,b" "r,g,b": every channel within 8
    local a b
    IFS=, read -ra a <<<"$1"
    IFS=, read -ra b <<<"$2"
    local i
    for i in 0 1 2; do
        local d=$((a[i] - b[i]))
        ((d >= -8 && d <= 8)) || return 1
    done
}
png_on_sheet() {
    e2e_screenshot "$shot" "$list"
    local back
    back=$(colour 600 300)  # the empty sheet
    near "$(colour 54 116)" 255,0,0 && near "$(colour 134 86)" 0,0,255 && near "$(colour 134 146)" "$back" &&
        ! near "$back" 0,0,0
}
e2e_wait_until 20 png_on_sheet || {
    e2e_keep "$shot"
    e2e_fail "the PNG is not on the sheet: red $(colour 54 116), blue $(colour 134 86), clear $(colour 134 146), sheet $(colour 600 300)"
}
e2e_keep "$shot"
e2e_log "the PNG is on the sheet, its transparent corner showing the sheet"

app_running || e2e_fail "the program ended"
e2e_stop_app
e2e_log "passed"
