#!/usr/bin/env bash
# In a Wayland session: weston with XWayland, its output a window in a private X server that
# stands for the screen and passes xdotool's pointer and keys on. (a) With XWayland at hand
# (DISPLAY set) the program, not told a platform, runs on X (where it can place, restore and
# raise its windows): its windows are X windows of XWayland. (b) Without DISPLAY it runs on
# Wayland itself: its main window and its list window with the thumbnail show on the screen
# and none of them is a window of XWayland. Windows are found on the screenshot by their
# colours (the compositor places them where it likes): the red picture and the file list's
# light green.
source "$(dirname "$0")/lib.sh"
for tool in weston Xwayland; do
    command -v "$tool" >/dev/null || e2e_fail "$tool is not installed (scripts/install-packages.sh installs it)"
done

e2e_start_x 1280x1024
SCREEN_DISPLAY=$DISPLAY
WL_RUNTIME="$E2E_WORK/wayland"
mkdir -m 700 "$WL_RUNTIME"
WESTON_PID=""
# Each part has a compositor of its own, so what the first leaves behind (an XWayland client
# killed, windows the compositor's window manager still tracks) cannot decide the second.
start_weston() {
    WESTON_LOG="$E2E_WORK/weston-$1.log"
    XDG_RUNTIME_DIR="$WL_RUNTIME" weston --backend=x11-backend.so --xwayland --socket=wayland-av \
        --width=1024 --height=768 --idle-time=0 --no-config >"$WESTON_LOG" 2>&1 &
    WESTON_PID=$!
    # weston reports the display XWayland will answer on (started when a client comes).
    e2e_wait_until 30 xwayland_announced || e2e_fail "weston did not start XWayland"
    XWAYLAND=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$WESTON_LOG" | head -n1)
    e2e_log "weston on $SCREEN_DISPLAY, XWayland on $XWAYLAND"
}
xwayland_announced() { grep -q 'xserver listening on display :' "$WESTON_LOG"; }
stop_weston() {
    e2e_kill "$WESTON_PID"
    WESTON_PID=""
}
e2e_on_exit stop_weston
# wayland_fail MESSAGE: a failure says what the program and the compositor printed, since
# the logs kept beside the screenshots are out of reach where the tests ran. It writes to the
# test's own error output (kept as 9), which the waits silence for their conditions.
exec 9>&2
wayland_fail() {
    local log
    for log in "$E2E_WORK/app.log" "$WESTON_LOG"; do
        echo "--- last lines of $(basename "$log")" >&9
        tail -n 25 "$log" >&9 2>/dev/null || true
    done
    e2e_fail "$1" 2>&9
}
# running_or_fail: ends the wait at once when the program or the compositor has ended.
running_or_fail() {
    app_running || wayland_fail "the program ended"
    kill -0 "$WESTON_PID" 2>/dev/null || wayland_fail "weston ended"
}

pics="$E2E_WORK/pics"
mkdir -p "$pics"
convert -size 200x150 xc:red "$pics/red.jpg"
e2e_prepare_app

# start_in_session [ENV-ARGS...]: the program as a Wayland session starts it, no platform
# named, with the pictures in $PICTURES (none: only the main window shows).
PICTURES=("$pics/red.jpg")
start_in_session() {
    mkdir -p "$E2E_WORK/home"
    (cd "$APP_DIR" && exec env -u QT_QPA_PLATFORM "$@" HOME="$E2E_WORK/home" XDG_RUNTIME_DIR="$WL_RUNTIME" \
        WAYLAND_DISPLAY=wayland-av XDG_SESSION_TYPE=wayland ./album-viewer "${PICTURES[@]}" \
        >>"$E2E_WORK/app.log" 2>&1) &
    APP_PID=$!
}

# (a) XWayland there: the main window and the list window are X windows of XWayland.
start_weston xwayland
start_in_session DISPLAY="$XWAYLAND"
on_xwayland() { running_or_fail && [ -n "$(DISPLAY=$XWAYLAND e2e_find_window "$1")" ]; }
e2e_wait_until 60 on_xwayland '^操作メニュ$' || wayland_fail "with DISPLAY set the main window is no window of XWayland"
e2e_wait_until 60 on_xwayland '^一覧表示$' || wayland_fail "with DISPLAY set the list window is no window of XWayland"
e2e_log "with XWayland at hand the program runs on X"
e2e_stop_app
stop_weston

# (b) No X server: the program runs on Wayland. weston's shell puts each new window at a
# random place, so the list window may cover the main window: the main window is looked for
# in a run without pictures, where it is the only window, and the thumbnail in a run with the
# picture, where the list window comes last and so on top.
start_weston wayland
shot() { DISPLAY=$SCREEN_DISPLAY import -window root "$E2E_WORK/screen.png" 2>/dev/null; }
# pixels_of COLOUR FUZZ: how many pixels of the last screenshot have the colour.
pixels_of() {
    convert "$E2E_WORK/screen.png" -fuzz "$2" -fill black +opaque "$1" -fill white -opaque "$1" \
        -format '%[fx:round(mean*w*h)]' info:
}
# The main window's file list and "選択決定" are exactly this green; the picture is red as
# far as JPEG keeps it.
GREEN='rgb(192,255,192) 0'
RED='rgb(255,0,0) 12%'
shows() { running_or_fail && shot && [ "$(pixels_of $1)" -gt "$2" ]; }
keep_screen() { cp "$E2E_WORK/screen.png" "$E2E_ARTIFACTS/$1.png" 2>/dev/null || true; }
not_on_x() { [ -z "$(DISPLAY=$XWAYLAND e2e_find_window "$1")" ] || wayland_fail "without DISPLAY the program still used X"; }
# The file list alone is 186 x 140 pixels.
PICTURES=()
start_in_session -u DISPLAY
e2e_wait_until 60 shows "$GREEN" 20000 || { keep_screen no-main-window; wayland_fail "on Wayland the main window does not show"; }
not_on_x '^操作メニュ$'
e2e_stop_app
# The thumbnail of the 200 x 150 picture is larger than 40 x 30.
PICTURES=("$pics/red.jpg")
start_in_session -u DISPLAY
e2e_wait_until 60 shows "$RED" 1200 || { keep_screen no-thumbnail; wayland_fail "on Wayland the list window shows no thumbnail"; }
not_on_x '^一覧表示$'
e2e_log "without DISPLAY the program runs on Wayland"

# What the program does on Wayland itself when it would minimise (hide and show again, F1,
# F2 and Escape bringing windows back) is driven by the window test
# test_single_window::withoutRestorableMinimisingWindowsAreHiddenAndShownAgain: inside
# weston's X11 backend the compositor's pointer did not follow xdotool's moves reliably
# (clicks landed on weston's own panel), so no click is made on the program here.
running_or_fail
e2e_log "PASS"
