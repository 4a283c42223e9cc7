#!/usr/bin/env bash
# Unreadable files in the real program under Xvfb: four broken files and one good picture
# are chosen and "選択決定" pressed. The run is over long before the progress dialog
# "画像を一覧に追加しています…" would show, so it must never come up: the message naming
# the unreadable files is the one window in front, and Return closes it at once.
source "$(dirname "$0")/lib.sh"
corpus=${AV_CORPUS_DIR:?AV_CORPUS_DIR names the picture corpus}

e2e_start_x
e2e_prepare_app
cp "$corpus/bad/jpeg/empty_zero-bytes.JPG" "$APP_DIR/a_empty.jpg"
cp "$corpus/bad/jpeg/attachment-saver_text-file-named.jpg" "$APP_DIR/b_text.jpg"
cp "$corpus/bad/bmp/bmpsuite-b_badbitcount.bmp" "$APP_DIR/c_bitcount.bmp"
cp "$corpus/bad/wmf/empty_zero-bytes.wmf" "$APP_DIR/d_empty.wmf"
cp "$corpus/valid/bmp/ljt_shira-bird_24bit_192x144.bmp" "$APP_DIR/e_bird.bmp"
e2e_start_app
main=$(e2e_wait_window '^操作メニュ$')
e2e_wait_painted "$main" "$E2E_WORK/main.png"

list=$(e2e_make_sheet "$main")
message=$(e2e_wait_window '^メッセージ$' 30)
e2e_log "list window $list, message $message"

# The progress dialog carries the list window's title. Its own delay is half a second:
# give it three times that, then it must still be absent and the message in front.
windows_titled_list() { xdotool search --onlyvisible --name '^一覧表示$' 2>/dev/null | wc -l; }
end=$((SECONDS + 2))
while [ "$SECONDS" -lt "$end" ]; do
    [ "$(windows_titled_list)" -eq 1 ] || {
        e2e_screenshot "$E2E_ARTIFACTS/progress-after-run.png"
        e2e_fail "a progress dialog came up after the run had ended"
    }
    sleep 0.2
done
[ -n "$(e2e_find_window '^メッセージ$')" ] || e2e_fail "the message naming the unreadable files went away by itself"
e2e_screenshot "$E2E_ARTIFACTS/message.png"

# Return on the message's button "OK" closes it.
e2e_focus "$message"
xdotool key Return
e2e_wait_no_window '^メッセージ$' 10
e2e_screenshot "$E2E_ARTIFACTS/after-ok.png"
[ "$(windows_titled_list)" -eq 1 ] || e2e_fail "a progress dialog is shown after the message was closed"
app_running || e2e_fail "the program ended"
e2e_log "PASS"
