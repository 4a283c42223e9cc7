# Shared helpers of the end-to-end tests: each test sources this file, starts its own X
# server with a small window manager, runs the real program from a temporary folder,
# drives it with xdotool and reads the screen with ImageMagick. Every process started
# here is stopped again on exit, whatever way the test ends.
#
# Expected in the environment (set by CTest): AV_BINARY (the built album-viewer),
# AV_SETTINGS (the delivered KELM01.INI), E2E_ARTIFACTS (where screenshots are kept).
set -euo pipefail

# xdotool, xprop and the shell compare Japanese titles: they need a UTF-8 locale, whatever
# the environment that started the tests gives (the program itself must cope without one).
case "${LC_ALL:-${LC_CTYPE:-${LANG:-}}}" in
    *.[Uu][Tt][Ff]-8* | *.[Uu][Tt][Ff]8*) ;;
    *) export LC_ALL=C.UTF-8 ;;
esac

E2E_NAME=$(basename "$0" .sh)
E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/av-e2e.XXXXXX")
E2E_ARTIFACTS=${E2E_ARTIFACTS:-$E2E_WORK/artifacts}
mkdir -p "$E2E_ARTIFACTS"
# Screenshots of an earlier run would mislead.
find "$E2E_ARTIFACTS" -maxdepth 1 -type f \( -name '*.png' -o -name '*.log' -o -name '*.txt' -o -name '*.INI' \) -delete
E2E_XVFB_PID=""
E2E_WM_PID=""
APP_PID=""
APP_DIR=""

e2e_log() { echo "[$E2E_NAME] $*"; }
e2e_fail() {
    echo "[$E2E_NAME] FAIL: $*" >&2
    exit 1
}

e2e_kill() {  # PID: ends one process started here, and waits for it
    local pid=$1
    [ -n "$pid" ] || return 0
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null || true
        local i
        for i in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$pid" 2>/dev/null || true
    fi
    wait "$pid" 2>/dev/null || true
}

# e2e_on_exit FUNCTION: the test's own clean-up, run first when the test ends, whatever
# way it ends; the test's exit status stays as it was.
E2E_EXIT_HOOKS=()
e2e_on_exit() { E2E_EXIT_HOOKS+=("$1"); }

e2e_cleanup() {
    local rc=$? hook
    set +e
    for hook in "${E2E_EXIT_HOOKS[@]}"; do "$hook"; done
    e2e_kill "$APP_PID"
    e2e_kill "$E2E_WM_PID"
    e2e_kill "$E2E_XVFB_PID"
    if [ "$rc" -ne 0 ]; then
        e2e_log "screenshots and logs kept in $E2E_ARTIFACTS"
        cp "$E2E_WORK"/*.log "$E2E_ARTIFACTS"/ 2>/dev/null || true
    fi
    rm -rf "$E2E_WORK"
    exit "$rc"
}
trap e2e_cleanup EXIT
trap 'exit 130' INT TERM

for tool in Xvfb jwm xdotool import compare convert; do
    command -v "$tool" >/dev/null || e2e_fail "$tool is not installed (scripts/install-packages.sh installs it)"
done

# Every wait is for a condition and ends as soon as it holds, so its bound only matters
# when something is wrong. Bounds are written for a quiet machine and stretched by this
# factor, so that a machine busy with other work (the test suite beside a build, two
# cores shared) is slow, never red.
E2E_WAIT_SCALE=${E2E_WAIT_SCALE:-4}
e2e_bound() { echo $(($1 * E2E_WAIT_SCALE)); }

# e2e_wait_until SECONDS COMMAND...: runs the command every 0.1 s until it succeeds;
# fails when it has not succeeded within the (stretched) bound.
e2e_wait_until() {
    local seconds
    seconds=$(e2e_bound "$1")
    shift
    local end=$((SECONDS + seconds))
    while ! "$@" 2>/dev/null; do
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.1
    done
}

# e2e_start_x [WIDTHxHEIGHT]: starts an X server on a free display (the server picks it
# and reports it), 1280x1024 unless told otherwise, then jwm.
e2e_start_x() {
    local fdfile="$E2E_WORK/display" size=${1:-1280x1024}
    : >"$fdfile"
    exec 7>"$fdfile"
    Xvfb -displayfd 7 -screen 0 "${size}x24" -nolisten tcp -noreset >"$E2E_WORK/xvfb.log" 2>&1 &
    E2E_XVFB_PID=$!
    exec 7>&-
    e2e_wait_until 20 test -s "$fdfile" || e2e_fail "Xvfb did not report its display"
    export DISPLAY=":$(head -n1 "$fdfile")"
    e2e_wait_until 20 xdpyinfo_ok || e2e_fail "X server $DISPLAY does not answer"
    # The window manager: wait until it has taken over the root window.
    HOME="$E2E_WORK/home" jwm >"$E2E_WORK/jwm.log" 2>&1 &
    E2E_WM_PID=$!
    e2e_wait_until 20 wm_running || e2e_fail "jwm did not start"
    e2e_log "X server $DISPLAY with jwm"
}
xdpyinfo_ok() { xdotool getdisplaygeometry >/dev/null; }
# jwm announces its desktops on the root window once it manages the screen.
wm_running() { xdotool get_num_desktops >/dev/null; }

# e2e_prepare_app [with-settings|no-settings]: a fresh folder holding a copy of the
# program and, unless told otherwise, of the delivered KELM01.INI, with the additions
# settings file that switches the desktop's thumbnail cache off.
e2e_prepare_app() {
    APP_DIR=$(mktemp -d "$E2E_WORK/app.XXXX")
    cp "$AV_BINARY" "$APP_DIR/album-viewer"
    if [ "${1:-with-settings}" = with-settings ]; then cp "$AV_SETTINGS" "$APP_DIR/KELM01.INI"; fi
    echo "thumbnailCache=off" >"$APP_DIR/album-viewer-extras.ini"
}

# e2e_start_app [VAR=value...]: starts the program from its folder, as the run command
# does, with extra environment settings.
e2e_start_app() {
    mkdir -p "$E2E_WORK/home"
    (cd "$APP_DIR" && exec env HOME="$E2E_WORK/home" XDG_RUNTIME_DIR="$E2E_WORK" QT_QPA_PLATFORM=xcb \
        "$@" ./album-viewer >>"$E2E_WORK/app.log" 2>&1) &
    APP_PID=$!
}

e2e_stop_app() {
    e2e_kill "$APP_PID"
    APP_PID=""
}

app_running() { [ -n "$APP_PID" ] && kill -0 "$APP_PID" 2>/dev/null; }

# e2e_make_sheet MAIN: in the main window "操作メニュ", selects every file of the file list
# and presses "選択決定"; prints the id of the list window "一覧表示" once it is shown.
# The main window's client area is 578 x 314 pixels below the menu bar; the file list
# stands at 6000, 120 twips and "選択決定" at 4560, 3053 (975 x 375).
e2e_make_sheet() {
    local main=$1 menu
    menu=$(($(xdotool getwindowgeometry --shell "$main" | sed -n 's/^HEIGHT=//p') - 314))
    e2e_click "$main" 440 $((menu + 16))
    xdotool key ctrl+a
    e2e_click "$main" 336 $((menu + 216))
    e2e_wait_window '^一覧表示$'
}

# e2e_find_window NAME: the id of the visible window whose title matches NAME (a
# regular expression), or nothing. (xdotool fails when it finds nothing, which must not
# end a test that is only looking.)
e2e_find_window() { { xdotool search --onlyvisible --name "$1" 2>/dev/null || true; } | head -n1; }

# e2e_wait_window NAME [SECONDS]: waits until the window is shown; prints its id.
e2e_wait_window() {
    local name=$1 seconds id=""
    seconds=$(e2e_bound "${2:-20}")
    local end=$((SECONDS + seconds))
    while [ -z "$id" ]; do
        id=$(e2e_find_window "$name")
        [ -n "$id" ] && break
        app_running || e2e_fail "the program ended while waiting for window '$name'"
        [ "$SECONDS" -lt "$end" ] || e2e_fail "window '$name' did not appear within ${seconds}s"
        sleep 0.1
    done
    echo "$id"
}

# e2e_wait_no_window NAME [SECONDS]
e2e_wait_no_window() {
    e2e_wait_until "${2:-20}" no_window "$1" || e2e_fail "window '$1' is still shown"
}
no_window() { [ -z "$(e2e_find_window "$1")" ]; }

# e2e_screenshot FILE [WINDOW]: the whole screen, or one window.
e2e_screenshot() {
    if [ -n "${2:-}" ]; then import -window "$2" "$1"; else import -window root "$1"; fi
}

# e2e_wait_painted WINDOW FILE [SECONDS]: waits until the window shows a drawn picture
# (more than a few colours) that no longer changes between two shots, and keeps it.
e2e_wait_painted() {
    local win=$1 file=$2 seconds prev="$E2E_WORK/prev.png"
    seconds=$(e2e_bound "${3:-20}")
    rm -f "$prev"
    local end=$((SECONDS + seconds))
    while :; do
        if import -window "$win" "$file" 2>/dev/null; then
            local colours
            colours=$(identify -format '%k' "$file" 2>/dev/null || echo 0)
            if [ "$colours" -gt 8 ] && [ -f "$prev" ] && [ "$(pixels_differing "$prev" "$file")" = 0 ]; then
                return 0
            fi
            cp "$file" "$prev"
        fi
        [ "$SECONDS" -lt "$end" ] || e2e_fail "window $win was not drawn within ${seconds}s"
        sleep 0.2
    done
}

# pixels_differing A B: how many pixels differ (images of the same size).
pixels_differing() {
    (compare -metric AE "$1" "$2" null: 2>&1 >/dev/null || true) | sed 's/ .*//' 
}

# rmse A B: the normalised RMSE of two images of the same size (0 for the same pixels,
# 1 for opposite ones).
rmse() {
    compare -metric RMSE "$1" "$2" null: 2>&1 | sed 's/.*(\(.*\)).*/\1/' || true
}

# e2e_click WINDOW X Y: a left click at a point of the window (pixels from its top left).
e2e_click() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

# e2e_options_menu MAIN KEYS...: opens the main window's menu "オプション " (the last of the
# original menus, just before "拡張" at the end of the menu bar) with the keyboard as a user
# can (Alt to the menu bar, Left twice past "拡張", Down to open it) and, once the menu
# shows, presses the keys that pick an item.
e2e_options_menu() {
    local main=$1 shown
    shift
    e2e_focus "$main"
    shown=$(program_windows)
    xdotool key --delay 100 alt Left Left Down
    e2e_wait_until 20 more_program_windows "$shown" || e2e_fail "the menu オプション did not open"
    xdotool key --delay 100 "$@"
}
program_windows() { xdotool search --onlyvisible --class album-viewer 2>/dev/null | wc -l; }
more_program_windows() { [ "$(program_windows)" -gt "$1" ]; }

# e2e_focus WINDOW: brings the window to the front with the keyboard focus.
e2e_focus() {
    xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"
    e2e_wait_until 10 has_focus "$1" || e2e_fail "window $1 did not get the focus"
}
has_focus() { [ "$(xdotool getwindowfocus)" = "$1" ]; }

e2e_keep() {  # FILE...: keeps files with the test's screenshots
    cp "$@" "$E2E_ARTIFACTS"/
}

# e2e_find_image IMAGE TEMPLATE [WxH+X+Y]: where in IMAGE (or in that part of it) the
# template is drawn most alike; prints "score x y" with the normalised RMSE (0 for the
# same pixels) and the place in IMAGE.
e2e_find_image() {
    local image=$1 template=$2 crop=${3:-} ox=0 oy=0
    if [ -n "$crop" ]; then
        convert "$image" -crop "$crop" +repage "$E2E_WORK/search-region.png"
        image="$E2E_WORK/search-region.png"
        ox=$(sed 's/.*+\([0-9]*\)+[0-9]*$/\1/' <<<"$crop")
        oy=$(sed 's/.*+\([0-9]*\)$/\1/' <<<"$crop")
    fi
    local out score x y
    out=$(compare -metric RMSE -subimage-search -dissimilarity-threshold 1 "$image" "$template" null: 2>&1 || true)
    # e.g. "0 (0) @ 8,95"
    score=$(sed -n 's/.*(\([0-9.e-]*\)) @.*/\1/p' <<<"$out")
    x=$(sed -n 's/.*@ \([0-9]*\),.*/\1/p' <<<"$out")
    y=$(sed -n 's/.*@ [0-9]*,\([0-9]*\).*/\1/p' <<<"$out")
    [ -n "$score" ] && [ -n "$x" ] || e2e_fail "compare gave no result: $out"
    echo "$score $((x + ox)) $((y + oy))"
}

# less_than A B: true when the number A is below B.
# A text that is no number fails the test rather than compare as text.
less_than() {
    local n
    for n in "$1" "$2"; do
        [[ "$n" =~ ^[0-9]+(\.[0-9]+)?([eE][-+]?[0-9]+)?$ ]] || e2e_fail "not a number: '$n'"
    done
    awk -v a="$1" -v b="$2" 'BEGIN { exit !(a + 0 < b + 0) }'
}

# Normalised RMSE up to which two drawings count as the same, and from which they are
# clearly different.
MATCH_MAX=0.02
DIFFER_MIN=0.05

# e2e_wm_state WINDOW: the window manager's state of a window from its WM_STATE
# (Normal, Iconic, ...), or nothing.
e2e_wm_state() { xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/.*window state: *//p'; }

# e2e_place WINDOW: "X Y WIDTH HEIGHT" of the window's client area on the screen.
e2e_place() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
        /^ *Width:/ {w = $2} /^ *Height:/ {h = $2} END {print x, y, w, h}'
}

# e2e_viewable WINDOW: the window is mapped and shown.
e2e_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

# e2e_topmost_window: the id (decimal, as xdotool gives it) of the highest shown window
# in the window manager's stacking order.
e2e_topmost_window() {
    local id
    for id in $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*#//' | tr ',' '\n' | tac); do
        if e2e_viewable "$id"; then
            printf '%d\n' "$id"
            return
        fi
    done
}
