#!/usr/bin/env bash
# The clipboard in the real program under Xvfb: two pictures chosen in the file list
# become thumbnails; after a double-click on the second, "画像一覧から" puts its whole
# picture on the system clipboard, where another process (xclip) reads it at the picture's
# own size. "クリップボードから一枚画像フォームへ取込み" shows a picture that xclip put there,
# and "一枚画像" gives it back unchanged.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/output_lib.sh"
for tool in xclip identify; do
    command -v "$tool" >/dev/null || e2e_fail "$tool is not installed (scripts/install-packages.sh installs it)"
done
corpus=${AV_CORPUS_DIR:?AV_CORPUS_DIR names the picture corpus}
photo="$corpus/photos/kde_Kite_olympus-em1_2560x1600.jpg"

e2e_start_x
e2e_prepare_app
cp "$corpus/valid/jpeg/imagers_progressive_cat-320x240.jpg" "$APP_DIR/a_cat.jpg"
cp "$photo" "$APP_DIR/b_kite.jpg"
e2e_start_app
main=$(e2e_wait_window '^操作メニュ$')
e2e_wait_painted "$main" "$E2E_WORK/main.png"

# --- two thumbnails, the second picked -----------------------------------------------
list=$(e2e_make_sheet "$main")
e2e_wait_painted "$list" "$E2E_ARTIFACTS/sheet.png"
# Thumbnail 2 in its 2400 x 1800 box (160 x 120 pixels) at 2730, 720 twips of the sheet,
# which stands 120 twips below the window's top.
xdotool mousemove --window "$list" 262 106 click --repeat 2 --delay 120 1

# --- "画像一覧から": the whole photo, not its thumbnail -----------------------------------
out_menu_clip11 "$main" 0
e2e_wait_until 20 out_clipboard_offers image/png || e2e_fail "the clipboard offers no picture"
xclip -selection clipboard -t image/png -o >"$E2E_WORK/from-list.png"
size=$(identify -format '%wx%h' "$E2E_WORK/from-list.png")
[ "$size" = 2560x1600 ] || e2e_fail "the clipboard holds a picture of $size, not the photo's 2560x1600"
rmse=$(rmse "$E2E_WORK/from-list.png" "$photo")
less_than "$rmse" 0.01 || e2e_fail "the clipboard picture differs from the photo (RMSE $rmse)"
e2e_log "画像一覧から: the clipboard holds the whole 2560x1600 photo"

# --- "クリップボードから一枚画像フォームへ取込み" -------------------------------------------
quad="$E2E_WORK/quad.png"
out_quadrants "$quad"
out_put_clipboard "$quad"
out_menu_clip2 "$main"
single=$(e2e_wait_window '^１画像拡大表示$')
shows_picture() { import -window "$single" "$E2E_WORK/single.png" && out_shows_quadrants "$E2E_WORK/single.png" 2000; }
e2e_wait_until 20 shows_picture || e2e_fail "the single-image window does not show the pasted picture"
e2e_keep "$E2E_WORK/single.png"
e2e_log "クリップボードから一枚画像フォームへ取込み: the single-image window shows the picture"

# --- "一枚画像": the same picture back; xclip gives up the clipboard to the program -----
out_menu_clip11 "$main" 1
back_again() {
    xclip -selection clipboard -t image/png -o >"$E2E_WORK/back.png" &&
        [ "$(pixels_differing "$E2E_WORK/back.png" "$quad")" = 0 ]
}
e2e_wait_until 20 back_again || e2e_fail "一枚画像 did not put the same picture on the clipboard"
e2e_stop_app
e2e_log "passed: 一枚画像 gave back the same 320x240 picture"
