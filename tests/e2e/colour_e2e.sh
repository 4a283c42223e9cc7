#!/usr/bin/env bash
# End to end: under a virtual display with a window manager, open "背景色" from the real
# main window's menu "オプション ", click a swatch in the colour picker, and see the list
# window's sheet take the swatch's colour in a screenshot.
# Self-contained: starts its own Xvfb and jwm and a program in a scratch folder.
# Usage: colour_e2e.sh [path/to/album-viewer]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
app=${1:-$root/build/src/album-viewer}
[ -x "$app" ] || { echo "program not found: $app"; exit 1; }
app=$(cd "$(dirname "$app")" && pwd)/$(basename "$app")

work=$(mktemp -d)
pids=()
keep=0
cleanup() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
    if ((keep)); then echo "screenshots kept in $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
fail() {
    keep=1
    echo "FAIL: $*"
    [ -n "${DISPLAY:-}" ] && import -window root "$work/screen.png" 2>/dev/null || true
    exit 1
}

# Polls a command until it succeeds (up to about 15 s).
wait_for() {
    local what=$1 i
    shift
    for i in $(seq 1 150); do
        if "$@" >/dev/null 2>&1; then return 0; fi
        sleep 0.1
    done
    fail "timed out waiting for $what"
}

# The visible window whose title is exactly the text.
window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }
has_window() { [ -n "$(window "$1")" ]; }
no_window() { [ -z "$(window "$1")" ]; }

# "r,g,b" of the pixel at (x, y) of a window, from a screenshot of it.
pixel() {
    import -window "$1" png:- | convert png:- -crop "1x1+$2+$3" -depth 8 txt:- |
        sed -n 's/^0,0: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}
pixel_is() { [ "$(pixel "$1" "$2" "$3")" = "$4" ]; }

# A free display number.
disp=""
for n in $(seq 140 199); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then disp=$n; break; fi
done
[ -n "$disp" ] || fail "no free display"
Xvfb ":$disp" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=":$disp"
wait_for "the display" xdpyinfo
jwm >/dev/null 2>&1 &
pids+=($!)
wait_for "the window manager" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'

cp "$root/data/KELM01.INI" "$work/KELM01.INI"
(cd "$work" && exec "$app" >"$work/app.log" 2>&1) &
pids+=($!)
wait_for "the main window" has_window '操作メニュ'
main=$(window '操作メニュ')

# F2 on the main window brings up the list window with its empty sheet.
xdotool windowactivate --sync "$main"
xdotool key F2
wait_for "the list window" has_window '一覧表示'
list=$(window '一覧表示')
# The sheet starts 8 pixels below the window's top; (100, 100) lies on it.
before=$(pixel "$list" 100 100)
[ "$before" != "230,10,10" ] || fail "the sheet is red before anything was picked"

# Open "オプション " -> "背景色": the last title of the menu bar, then its second item.
menu_x() {
    import -window "$main" png:- | convert png:- -crop 600x12+0+3 -depth 8 txt:- |
        sed -n 's/^\([0-9]*\),[0-9]*: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3 \4/p' |
        awk '$2 + $3 + $4 < 300 && $1 > last { last = $1 } END { print last }'
}
x=$(menu_x)
[ -n "$x" ] || fail "menu bar not found"
for attempt in 1 2 3; do
    xdotool windowactivate --sync "$main"
    xdotool mousemove --window "$main" $((x - 20)) 8 click 1
    sleep 0.3
    xdotool key Down
    xdotool key Down
    xdotool key Return
    for i in $(seq 1 30); do has_window '背景色指定' && break; sleep 0.1; done
    has_window '背景色指定' && break
    xdotool key Escape Escape
done
wait_for "the colour picker" has_window '背景色指定'
picker=$(window '背景色指定')

# Swatch 16, the first of the second row (230, 10, 10), at 120 + 140, 500 + 120 twips.
wait_for "swatch 16 on the screen" pixel_is "$picker" 17 41 "230,10,10"
xdotool mousemove --window "$picker" 17 41 click 1

wait_for "the picker to close" no_window '背景色指定'
wait_for "the sheet to turn red" pixel_is "$list" 100 100 "230,10,10"
import -window "$list" "$work/list_after.png"
echo "PASS: sheet went from ($before) to (230,10,10)"
