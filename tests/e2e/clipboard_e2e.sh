#!/usr/bin/env bash
# The clipboard end to end under Xvfb: "画像一覧から" puts the selected thumbnail's whole
# picture on the system clipboard, where another process (xclip) reads it at the picture's
# own size; "クリップボードから一枚画像フォームへ取込み" shows a picture that xclip put there, and
# "一枚画像" gives it back unchanged.
#
# Usage: clipboard_e2e.sh ALBUM_VIEWER CLIPBOARD_DRIVER KELM01.INI CORPUS
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/output_lib.sh"
app=$1 driver=$2 settings=$3 corpus=$4
for tool in Xvfb jwm xdotool xclip convert compare identify; do
    command -v "$tool" >/dev/null || out_fail "$tool is not installed (scripts/install-packages.sh installs it)"
done
out_start_x

# --- "画像一覧から": the whole picture, not the thumbnail --------------------------------
small="$corpus/valid/jpeg/imagers_progressive_cat-320x240.jpg"
photo="$corpus/photos/kde_Kite_olympus-em1_2560x1600.jpg"
settings_dir="$OUT_WORK/driver"
mkdir -p "$settings_dir"
cp "$settings" "$settings_dir/KELM01.INI"
(exec env QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$OUT_XDG" "$driver" "$settings_dir" 2 "$small" "$photo" \
    >"$OUT_WORK/driver.log" 2>&1) &
driver_pid=$!
OUT_PIDS+=($driver_pid)
out_wait 60 grep -qx copied "$OUT_WORK/driver.log" || out_fail "the driver did not copy: $(cat "$OUT_WORK/driver.log")"
out_wait 20 out_clipboard_offers image/png || out_fail "the clipboard offers no picture"
xclip -selection clipboard -t image/png -o >"$OUT_WORK/from-list.png"
size=$(identify -format '%wx%h' "$OUT_WORK/from-list.png")
[ "$size" = 2560x1600 ] || out_fail "the clipboard holds a picture of $size, not the photo's 2560x1600"
rmse=$(compare -metric RMSE "$OUT_WORK/from-list.png" "$photo" null: 2>&1 | sed 's/.*(\(.*\)).*/\1/' || true)
awk -v v="$rmse" 'BEGIN { exit !(v < 0.01) }' || out_fail "the clipboard picture differs from the photo (RMSE $rmse)"
out_log "画像一覧から: the clipboard holds the whole 2560x1600 photo"
out_stop "$driver_pid"

# --- "クリップボードから一枚画像フォームへ取込み" and "一枚画像" in the real program ------------
out_start_app "$app" "$settings"
quad="$OUT_WORK/quad.png"
out_quadrants "$quad"
out_put_clipboard "$quad"
[ -z "$(out_window '^１画像拡大表示$' || true)" ] || out_fail "the single-image window is shown before the paste"
out_menu_clip2
out_wait 20 out_window '^１画像拡大表示$' || out_fail "the single-image window did not appear"
f3=$(out_window '^１画像拡大表示$')
shows_picture() {
    import -window "$f3" "$OUT_WORK/single.png" && out_shows_quadrants "$OUT_WORK/single.png" 2000
}
out_wait 20 shows_picture || out_fail "the single-image window does not show the pasted picture"
out_log "クリップボードから一枚画像フォームへ取込み: the single-image window shows the picture"

# Copy it back; the old owner (xclip) gives up the clipboard to the program.
out_menu_clip11 1
back_again() {
    xclip -selection clipboard -t image/png -o >"$OUT_WORK/back.png" &&
        [ "$(compare -metric AE "$OUT_WORK/back.png" "$quad" null: 2>&1)" = 0 ]
}
out_wait 20 back_again || out_fail "一枚画像 did not put the same picture on the clipboard"
out_log "一枚画像: the clipboard holds the same 320x240 picture"
echo "PASS: clipboard_e2e"
