# Helpers of the output end-to-end tests (clipboard_e2e.sh, print_e2e.sh): a private X
# server with a window manager, the program run from a fresh folder, its menus driven with
# the keyboard, and clean-up of every process started here, whatever way the test ends.
set -euo pipefail

OUT_NAME=$(basename "$0" .sh)
OUT_WORK=$(mktemp -d "${TMPDIR:-/tmp}/av-$OUT_NAME.XXXXXX")
OUT_PIDS=()
OUT_CLEANUPS=()
OUT_XDG="$OUT_WORK/xdg"
mkdir -m 700 "$OUT_XDG"

out_log() { echo "[$OUT_NAME] $*"; }
out_fail() {
    echo "[$OUT_NAME] FAIL: $*" >&2
    exit 1
}

# out_stop PID: ends one process started here and waits for it.
out_stop() {
    local pid=$1 i
    kill "$pid" 2>/dev/null || return 0
    for i in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

out_cleanup() {
    local rc=$? i
    for ((i = ${#OUT_CLEANUPS[@]} - 1; i >= 0; i--)); do eval "${OUT_CLEANUPS[$i]}" || true; done
    for ((i = ${#OUT_PIDS[@]} - 1; i >= 0; i--)); do out_stop "${OUT_PIDS[$i]}"; done
    if [ "$rc" -ne 0 ] && [ -n "${AV_E2E_KEEP:-}" ]; then cp -r "$OUT_WORK" "$AV_E2E_KEEP" && out_log "kept $AV_E2E_KEEP"; fi
    rm -rf "$OUT_WORK"
    exit "$rc"
}
trap out_cleanup EXIT
trap 'exit 130' INT TERM

# out_wait SECONDS COMMAND...: runs the command every 0.1 s until it succeeds.
out_wait() {
    local end=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.1
    done
}

# An X server on a free display (the server reports it), then jwm.
out_start_x() {
    local fd="$OUT_WORK/display"
    : >"$fd"
    exec 7>"$fd"
    Xvfb -displayfd 7 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$OUT_WORK/xvfb.log" 2>&1 &
    OUT_PIDS+=($!)
    exec 7>&-
    out_wait 20 test -s "$fd" || out_fail "Xvfb did not report its display"
    export DISPLAY=":$(head -n1 "$fd")"
    out_wait 20 xdotool getdisplaygeometry || out_fail "X server $DISPLAY does not answer"
    mkdir -p "$OUT_WORK/home"
    HOME="$OUT_WORK/home" jwm >"$OUT_WORK/jwm.log" 2>&1 &
    OUT_PIDS+=($!)
    out_wait 20 xdotool get_num_desktops || out_fail "jwm did not start"
}

# out_start_app BINARY SETTINGS [VAR=value...]: the program started from a folder that
# holds KELM01.INI, as the run command starts it.
out_start_app() {
    local app=$1 settings=$2
    shift 2
    OUT_APP_DIR="$OUT_WORK/run"
    mkdir -p "$OUT_APP_DIR"
    cp "$settings" "$OUT_APP_DIR/KELM01.INI"
    (cd "$OUT_APP_DIR" && exec env XDG_RUNTIME_DIR="$OUT_XDG" QT_QPA_PLATFORM=xcb "$@" "$app" >>"$OUT_WORK/app.log" 2>&1) &
    OUT_APP_PID=$!
    OUT_PIDS+=($OUT_APP_PID)
    out_wait 20 out_window '^操作メニュ$' || out_fail "the main window did not appear"
    OUT_MAIN=$(out_window '^操作メニュ$')
}

# out_window TITLE: the id of the shown window whose title matches, or failure.
out_window() {
    local id
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)
    [ -n "$id" ] && echo "$id"
}

# out_file_menu KEY...: opens the main window's "ファイル" menu and presses the keys. Its
# entries, from the top: 閉じる, the two saves, the album, 印刷 ▸, クリップボードへ取込 ▸,
# クリップボードから一枚画像フォームへ取込み (the first Down marks 閉じる).
out_file_menu() {
    kill -0 "$OUT_APP_PID" 2>/dev/null || out_fail "the program ended"
    xdotool windowactivate --sync "$OUT_MAIN" 2>/dev/null || true
    xdotool mousemove --window "$OUT_MAIN" 20 9 click 1
    sleep 0.3
    local key
    for key in "$@"; do
        xdotool key "$key"
        sleep 0.1
    done
}
out_menu_clip2() { out_file_menu Down Down Down Down Down Down Down Return; }
out_menu_clip11() {  # ENTRY
    local downs=() i
    for ((i = 0; i < $1; i++)); do downs+=(Down); done
    out_file_menu Down Down Down Down Down Down Right "${downs[@]}" Return
}
out_menu_p11() {  # ENTRY
    local downs=() i
    for ((i = 0; i < $1; i++)); do downs+=(Down); done
    out_file_menu Down Down Down Down Down Right "${downs[@]}" Return
}

# out_put_clipboard PNG: another process (xclip) owns the clipboard with the picture.
out_put_clipboard() {
    xclip -selection clipboard -t image/png -i "$1"
    out_wait 10 out_clipboard_offers image/png || out_fail "xclip did not take the clipboard"
}
out_clipboard_offers() { xclip -selection clipboard -t TARGETS -o | grep -qx "$1"; }

# out_quadrants PNG: a 320 x 240 picture of four coloured quarters.
out_quadrants() {
    convert -size 160x120 xc:red -size 160x120 xc:lime +append \
        \( -size 160x120 xc:blue -size 160x120 xc:yellow +append \) -append "$1"
}
# out_count_colour IMAGE COLOUR: pixels within 10 % of the colour.
out_count_colour() {
    convert "$1" -alpha off -fuzz 10% -fill black +opaque "$2" -fill white -opaque "$2" -colorspace gray \
        -format '%[fx:round(mean*w*h)]' info:
}
# out_shows_quadrants IMAGE MIN: each of the four colours covers at least MIN pixels.
out_shows_quadrants() {
    local c n
    for c in red lime blue yellow; do
        n=$(out_count_colour "$1" "$c")
        [ "$n" -ge "$2" ] || return 1
    done
}
