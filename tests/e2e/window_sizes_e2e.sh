#!/usr/bin/env bash
# The outer sizes of the title window "アルバム題名入力", the save file name window
# "保存ファイル名入力" and the colour picker "背景色指定" under jwm (frame 4 pixels at the
# sides and the bottom, 27 on top). Their designed sizes are outer sizes; where the frame
# would cut off a control the window grows just enough to show it:
#   title window  4350 x 1755 twips = 290 x 117; OK ends 105 below the inside's top: 290 x 136
#   save window   4605 x 3135 twips = 307 x 209; OK ends at 300, the notice at 209: 308 x 240
#   colour picker 5460 x 3300 twips = 364 x 220; the chart ends at 361 x 217:      369 x 248
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/output_lib.sh"
command -v xprop >/dev/null || e2e_fail "xprop is not installed (scripts/install-packages.sh installs it)"
APP_TITLE="^アルバムビューア$"

# outer_size WINDOW: its client area plus the frame the window manager reports.
outer_size() {
    local frame w h
    frame=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
    [ -n "$frame" ] || return 1
    IFS=, read -r fl fr ft fb <<<"$frame"
    w=$(xdotool getwindowgeometry --shell "$1" | sed -n 's/^WIDTH=//p')
    h=$(xdotool getwindowgeometry --shell "$1" | sed -n 's/^HEIGHT=//p')
    echo "$((w + fl + fr))x$((h + ft + fb))"
}
# expect_outer_size WINDOW NAME WxH: waits until the window has that outer size.
expect_outer_size() {
    is_size() { [ "$(outer_size "$1")" = "$2" ]; }
    e2e_wait_until 10 is_size "$1" "$3" || e2e_fail "$2 is $(outer_size "$1") pixels outside, not $3"
    e2e_log "$2: $3 pixels outside"
}
program_windows() { xdotool search --onlyvisible --class album-viewer 2>/dev/null | wc -l; }
# open_menu MAIN KEY...: Alt to the menu bar, the keys to a menu (it opens on its first
# entry), then waits until it is shown.
open_menu() {
    local main=$1 shown
    shift
    e2e_focus "$main"
    shown=$(program_windows)
    xdotool key --delay 100 alt "$@"
    menu_shown() { [ "$(program_windows)" -gt "$shown" ]; }
    e2e_wait_until 20 menu_shown || e2e_fail "the menu did not open"
}

e2e_start_x
e2e_prepare_app
e2e_start_app
main=$(e2e_wait_window '^操作メニュ$')
e2e_wait_painted "$main" "$E2E_WORK/main.png"

# --- "オプション " -> "背景色": the colour picker (Left twice: "拡張" is the last menu) ------
open_menu "$main" Left Left Down
xdotool key --delay 100 Down Return
picker=$(e2e_wait_window '^背景色指定$')
expect_outer_size "$picker" "the colour picker" 369x248
e2e_wait_painted "$picker" "$E2E_ARTIFACTS/picker.png"
# A swatch picked closes it (swatch 0 at 120 + 140, 240 + 120 twips).
e2e_click "$picker" 17 24
e2e_wait_no_window '^背景色指定$'

# --- "一覧見出し" -> "アルバム見出" -> "表示内容設定": the title window -----------------
# The menu's entries: the seven caption kinds, 全見出し呼出, then アルバム見出 (the ninth).
open_menu "$main" Right Down
xdotool key --delay 100 $(out_downs 8) Right Down Down Return
titlewin=$(e2e_wait_window '^アルバム題名入力$')
expect_outer_size "$titlewin" "the title window" 290x136
e2e_wait_painted "$titlewin" "$E2E_ARTIFACTS/title-window.png"
# "ＯＫ" at 3360, 1200 twips (735 x 375): wholly inside the window.
e2e_click "$titlewin" 248 92
e2e_wait_no_window '^アルバム題名入力$'

# --- "ファイル" -> "保存（一枚画像BMP形式）": notice, folder, the save file name window ---
out_file_menu "$main" Down Return
notice=$(e2e_wait_window "$APP_TITLE")
e2e_focus "$notice"
xdotool key Return
# The folder dialog opens on the program's folder; Return takes it.
folder=$(e2e_wait_window '^保存したいホルダーを選択してください。$')
e2e_focus "$folder"
xdotool key Return
savewin=$(e2e_wait_window '^保存ファイル名入力$')
expect_outer_size "$savewin" "the save file name window" 308x240
e2e_wait_painted "$savewin" "$E2E_ARTIFACTS/save-window.png"
e2e_stop_app
e2e_log "passed"
