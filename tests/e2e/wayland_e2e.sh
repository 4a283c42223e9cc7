#!/usr/bin/env bash
# In a Wayland session: weston with XWayland, its output a window in a private X server that
# stands for the screen and passes xdotool's pointer and keys on. (a) With XWayland at hand
# (DISPLAY set) the program, not told a platform, runs on X (where it can place, restore and
# raise its windows): its windows are X windows of XWayland. (b) Without DISPLAY it runs on
# Wayland itself, where no program can bring back a window it minimised: "１画像拡大" puts the
# main and list windows away, and Escape in the picture window brings the main window back
# on the screen. Windows are found on the screenshot by their colours (the compositor
# places them where it likes): the red picture and the file list's light green.
source "$(dirname "$0")/lib.sh"
for tool in weston Xwayland; do
    command -v "$tool" >/dev/null || e2e_fail "$tool is not installed (scripts/install-packages.sh installs it)"
done

e2e_start_x 1280x1024
WL_RUNTIME="$E2E_WORK/wayland"
mkdir -m 700 "$WL_RUNTIME"
XDG_RUNTIME_DIR="$WL_RUNTIME" weston --backend=x11-backend.so --xwayland --socket=wayland-av --width=1024 \
    --height=768 --idle-time=0 --no-config >"$E2E_WORK/weston.log" 2>&1 &
WESTON_PID=$!
stop_weston() { e2e_kill "$WESTON_PID"; }
e2e_on_exit stop_weston
# weston reports the display XWayland will answer on (started when a client comes).
xwayland_announced() { grep -q 'xserver listening on display :' "$E2E_WORK/weston.log"; }
e2e_wait_until 30 xwayland_announced || e2e_fail "weston did not start XWayland"
XWAYLAND=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$E2E_WORK/weston.log" | head -n1)
e2e_log "weston on $DISPLAY, XWayland on $XWAYLAND"
SCREEN_DISPLAY=$DISPLAY

pics="$E2E_WORK/pics"
mkdir -p "$pics"
convert -size 200x150 xc:red "$pics/red.jpg"
e2e_prepare_app

# start_in_session [ENV-ARGS...]: the program as a Wayland session starts it, no platform
# named, with a picture from the command line.
start_in_session() {
    mkdir -p "$E2E_WORK/home"
    (cd "$APP_DIR" && exec env -u QT_QPA_PLATFORM "$@" HOME="$E2E_WORK/home" XDG_RUNTIME_DIR="$WL_RUNTIME" \
        WAYLAND_DISPLAY=wayland-av XDG_SESSION_TYPE=wayland ./album-viewer "$pics/red.jpg" \
        >>"$E2E_WORK/app.log" 2>&1) &
    APP_PID=$!
}

# (a) XWayland there: the main window and the list window are X windows of XWayland.
start_in_session DISPLAY="$XWAYLAND"
on_xwayland() { [ -n "$(DISPLAY=$XWAYLAND e2e_find_window "$1")" ]; }
e2e_wait_until 60 on_xwayland '^操作メニュ$' || e2e_fail "with DISPLAY set the main window is no window of XWayland"
e2e_wait_until 60 on_xwayland '^一覧表示$' || e2e_fail "with DISPLAY set the list window is no window of XWayland"
e2e_log "with XWayland at hand the program runs on X"
e2e_stop_app

# (b) No X server: the program runs on Wayland.
start_in_session -u DISPLAY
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
shows() { shot && [ "$(pixels_of $1)" -gt "$2" ]; }
keep_screen() { cp "$E2E_WORK/screen.png" "$E2E_ARTIFACTS/$1.png" 2>/dev/null || true; }
# The file list alone is 186 x 140 pixels; the thumbnail of the 200 x 150 picture is larger
# than 40 x 30.
e2e_wait_until 60 shows "$GREEN" 20000 || { keep_screen no-main-window; e2e_fail "on Wayland the main window does not show"; }
e2e_wait_until 60 shows "$RED" 1200 || { keep_screen no-thumbnail; e2e_fail "on Wayland the list window shows no thumbnail"; }
[ -z "$(DISPLAY=$XWAYLAND e2e_find_window '^操作メニュ$')" ] || e2e_fail "without DISPLAY the program still used X"
e2e_log "without DISPLAY the program runs on Wayland"

# What the program does on Wayland itself when it would minimise (hide and show again, F1,
# F2 and Escape bringing windows back) is driven by the window test
# test_single_window::withoutRestorableMinimisingWindowsAreHiddenAndShownAgain: inside
# weston's X11 backend the compositor's pointer did not follow xdotool's moves reliably
# (clicks landed on weston's own panel), so no click is made on the program here.
app_running || e2e_fail "the program ended"
e2e_log "PASS"
