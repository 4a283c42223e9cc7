#!/usr/bin/env bash
# Start-up without KELM01.INI: the program shows its message under the application's
# title, and once OK is pressed it ends with no window left.
source "$(dirname "$0")/lib.sh"

MESSAGE='初期設定データファイル KELM01.INI  が無いか。壊れています。起動できません。'
TITLE='アルバムビューア'

e2e_start_x
e2e_prepare_app no-settings
e2e_start_app
box=$(e2e_wait_window "^${TITLE}\$")
e2e_wait_painted "$box" "$E2E_ARTIFACTS/message.png"
e2e_screenshot "$E2E_ARTIFACTS/screen.png"
[ -z "$(e2e_find_window '^操作メニュ$')" ] || e2e_fail "the main window is shown although the settings file is missing"

# The text on the screen is, pixel for pixel, the message drawn in the font of message
# boxes; the same text with one blank fewer is not.
ref="$E2E_WORK/message-text.png"
near="$E2E_WORK/near-text.png"
"$AV_RENDER_CAPTION" "$ref" - 0 0 0 0 0 "$MESSAGE" 2>/dev/null || e2e_fail "cannot draw the message"
"$AV_RENDER_CAPTION" "$near" - 0 0 0 0 0 "${MESSAGE/  / }" 2>/dev/null || e2e_fail "cannot draw the message"
e2e_keep "$ref" "$near"
found=$(e2e_find_image "$E2E_ARTIFACTS/message.png" "$ref")
read -r score _ _ <<<"$found"
e2e_log "message text found with RMSE $score"
less_than "$score" "$MATCH_MAX" || e2e_fail "the message box does not show the message (RMSE $score)"
found=$(e2e_find_image "$E2E_ARTIFACTS/message.png" "$near")
read -r nscore _ _ <<<"$found"
less_than "$DIFFER_MIN" "$nscore" || e2e_fail "the check cannot tell the message from a slightly different one ($nscore)"

# OK ends the program.
e2e_focus "$box"
xdotool key Return
ended() { ! app_running; }
e2e_wait_until 20 ended || e2e_fail "the program is still running after OK"
status=0
wait "$APP_PID" || status=$?
APP_PID=""
[ "$status" -lt 128 ] || e2e_fail "the program ended by a signal (status $status)"
[ -z "$(e2e_find_window "^${TITLE}\$")" ] || e2e_fail "the message box is still shown"
[ -z "$(e2e_find_window '操作メニュ|一覧表示|１画像拡大表示|詳細設定')" ] || e2e_fail "a window of the program is left"
# No window of the program (its windows carry the class album-viewer) is left.
[ -z "$(xdotool search --onlyvisible --class album-viewer 2>/dev/null)" ] || e2e_fail "a window of the program is left"
e2e_log "passed"
