#!/usr/bin/env bash
# A picture whose name is Shift_JIS bytes (as a zip made on a Japanese Windows leaves it),
# named on the command line: it goes onto the sheet; the list window shows its thumbnail.
source "$(dirname "$0")/lib.sh"

e2e_start_x
e2e_prepare_app
pics="$E2E_WORK/pics"
mkdir -p "$pics"
name=$'\x8e\xca\x90\x5e.jpg' # 写真.jpg in Shift_JIS
convert -size 200x150 xc:red "$pics/$name"
mkdir -p "$E2E_WORK/home"
(cd "$APP_DIR" && exec env HOME="$E2E_WORK/home" XDG_RUNTIME_DIR="$E2E_WORK" QT_QPA_PLATFORM=xcb \
    ./album-viewer "$pics/$name" >>"$E2E_WORK/app.log" 2>&1) &
APP_PID=$!
list=$(e2e_wait_window '^一覧表示$' 60)
red_pixels() {
    import -window "$list" "$E2E_WORK/list.png" 2>/dev/null || return 1
    convert "$E2E_WORK/list.png" -fuzz 12% -fill black +opaque red -fill white -opaque red \
        -format '%[fx:round(mean*w*h)]' info:
}
# The thumbnail of a 200 x 150 picture covers more than 40 x 30 pixels.
thumbnail_shown() { [ "$(red_pixels)" -gt 1200 ]; }
e2e_wait_until 30 thumbnail_shown || {
    cp "$E2E_WORK/list.png" "$E2E_ARTIFACTS/" 2>/dev/null || true
    e2e_fail "the Shift_JIS-named picture from the command line is not on the sheet"
}
[ -z "$(e2e_find_window '^メッセージ$')" ] || e2e_fail "the program gave a message for the picture"
e2e_log "PASS"
