#!/usr/bin/env bash
# The single-image window's window states under a window manager, in every size mode
# ("一枚表示画像サイズ" under "オプション "): after "１画像拡大", Escape leaves the window
# iconic (WM_STATE) and off the screen, and the main window "操作メニュ" normal and in
# front. Size mode 0 "最大表示（タスクバー表示有り）" gives a normal window of the screen's
# size 300 twips (20 pixels) above the screen's top edge, also when the window was
# maximised on the screen just before.
source "$(dirname "$0")/lib.sh"
command -v xwininfo >/dev/null || e2e_fail "xwininfo is not installed"
SCREEN_W=1024 SCREEN_H=768

e2e_start_x "${SCREEN_W}x${SCREEN_H}"
e2e_prepare_app
convert -size 640x480 "xc:rgb(200,30,40)" "BMP3:$APP_DIR/a_red.bmp"
convert -size 640x480 "xc:rgb(30,60,200)" "BMP3:$APP_DIR/b_blue.bmp"
e2e_start_app
main=$(e2e_wait_window '^操作メニュ$')
e2e_wait_painted "$main" "$E2E_WORK/main.png"
menu=$(($(xdotool getwindowgeometry --shell "$main" | sed -n 's/^HEIGHT=//p') - 314))

list=$(e2e_make_sheet "$main")
# The first thumbnail, the red picture (160 x 120 pixels at 14, 56 in the list window), is
# selected with a double-click once it is drawn.
red_thumbnail() {
    e2e_screenshot "$E2E_WORK/sheet.png" "$list"
    [ "$(convert "$E2E_WORK/sheet.png" -format '%[fx:p{94,116}.r > 0.7 && p{94,116}.b < 0.3]' info:)" = 1 ]
}
e2e_wait_until 20 red_thumbnail || e2e_fail "the red thumbnail is not drawn on the sheet"
xdotool mousemove --window "$list" 94 116 click --repeat 2 --delay 80 1

# choose_size_mode I: "オプション " is the last original menu, before "拡張" (Left twice from "ファイル"),
# "一枚表示画像サイズ" its fourth entry, the modes from 0 downwards.
choose_size_mode() {
    e2e_focus "$main"
    xdotool key --delay 120 alt Down Left Left Down Down Down Right $(for ((i = 0; i < $1; i++)); do echo Down; done) Return
}
# enlarge: "１画像拡大" (Command8: 1800, 2640 twips) on the main window.
enlarge() {
    e2e_focus "$main"
    e2e_click "$main" 157 $((menu + 188))
}
single=""
shown_single() {
    [ -n "$single" ] || single=$(e2e_find_window '^１画像拡大表示$')
    [ -n "$single" ] && e2e_viewable "$single" && [ "$(e2e_wm_state "$single")" = Normal ]
}
net_state() { xprop -id "$1" _NET_WM_STATE; }
maximised() { net_state "$1" | grep -q _NET_WM_STATE_MAXIMIZED; }
iconic_single() { [ "$(e2e_wm_state "$single")" = Iconic ] && ! e2e_viewable "$single"; }
main_in_front() {
    [ "$(e2e_wm_state "$main")" = Normal ] && e2e_viewable "$main" && [ "$(e2e_topmost_window)" = "$main" ]
}
# The normal window of size mode 0: the screen's size, 20 pixels above the screen.
mode0_place() { [ "$(e2e_place "$single")" = "0 -20 $SCREEN_W $SCREEN_H" ] && ! maximised "$single"; }
state_report() {
    echo "single: $(e2e_wm_state "$single"), $(e2e_place "$single"), $(net_state "$single");" \
        "main: $(e2e_wm_state "$main"), topmost $(e2e_topmost_window), main is $main"
}

# From a window maximised on the screen to size mode 0, before the window has ever been
# normal (the window manager then has no normal place of its own to give it back): the
# main window is activated in front of the maximised picture, which stays on the screen,
# and its menu chooses mode 0.
choose_size_mode 1
enlarge
e2e_wait_until 20 shown_single || e2e_fail "mode 1: the picture is not shown after １画像拡大: $(state_report)"
e2e_wait_until 20 maximised "$single" || e2e_fail "mode 1: the window is not maximised: $(state_report)"
choose_size_mode 0
e2e_viewable "$single" || e2e_fail "the picture window left the screen: $(state_report)"
e2e_wait_until 20 mode0_place ||
    e2e_fail "choosing mode 0 left the picture window as it was: $(state_report)"
enlarge
e2e_wait_until 20 shown_single || e2e_fail "mode 0: the picture is not shown after １画像拡大: $(state_report)"
e2e_wait_until 20 mode0_place || e2e_fail "mode 0: not the normal window above the screen: $(state_report)"
e2e_log "size mode 0 after a maximised window gives the normal window above the screen"

for mode in 0 1 2 3 4 5; do
    choose_size_mode "$mode"
    enlarge
    e2e_wait_until 20 shown_single || e2e_fail "mode $mode: the picture is not shown after １画像拡大: $(state_report)"
    if [ "$mode" = 0 ]; then
        e2e_wait_until 20 mode0_place || e2e_fail "mode 0: not the normal window above the screen: $(state_report)"
    else
        e2e_wait_until 20 maximised "$single" || e2e_fail "mode $mode: the window is not maximised: $(state_report)"
    fi
    e2e_screenshot "$E2E_ARTIFACTS/mode$mode-enlarged.png"

    e2e_focus "$single"
    xdotool key Escape
    e2e_wait_until 20 iconic_single || e2e_fail "mode $mode: Escape did not minimise the window: $(state_report)"
    e2e_wait_until 20 main_in_front || e2e_fail "mode $mode: the main window is not normal and in front: $(state_report)"
    e2e_screenshot "$E2E_ARTIFACTS/mode$mode-escape.png"
    e2e_log "mode $mode: Escape minimises the picture window and brings the main window to the front"
done

app_running || e2e_fail "the program ended"
e2e_log "PASS"
