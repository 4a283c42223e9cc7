#!/usr/bin/env bash
# The detailed settings window in the real program: opened from the menu "オプション ",
# a new top margin typed, OK, opened again, "値保存"; KELM01.INI then holds the new value
# in Shift_JIS with the other four items as delivered.
source "$(dirname "$0")/lib.sh"

# Points of the settings window's client area, in pixels (15 twips each) from the
# window's top left: inside the top-margin box, and the middle of the two buttons.
TOP_MARGIN_BOX=(113 42)   # Frame1 at 120,120 + Combo1 at 1200,360, 975 x 315 twips
SAVE_BUTTON=(121 260)     # Command3 at 1335,3720, 975 x 375 twips
OK_BUTTON=(178 260)       # Command1 at 2310,3720, 735 x 375 twips

e2e_start_x
e2e_prepare_app
ini="$APP_DIR/KELM01.INI"
e2e_start_app
main=$(e2e_wait_window '^操作メニュ$')
e2e_wait_painted "$main" "$E2E_WORK/main.png"

# Opens "詳細設定", the last item of the menu "オプション ", with the keyboard.
open_settings() {
    e2e_options_menu "$main" Up Return
    e2e_wait_window '^詳細設定$'
}

settings=$(open_settings)
e2e_wait_painted "$settings" "$E2E_ARTIFACTS/settings-opened.png"
e2e_focus "$settings"
e2e_click "$settings" "${TOP_MARGIN_BOX[@]}"
xdotool key --delay 50 ctrl+a 9 0 0
e2e_wait_painted "$settings" "$E2E_ARTIFACTS/settings-typed.png"
e2e_screenshot "$E2E_ARTIFACTS/screen-typed.png"
e2e_click "$settings" "${OK_BUTTON[@]}"
e2e_wait_no_window '^詳細設定$'
cmp -s "$ini" "$AV_SETTINGS" || e2e_fail "OK alone changed KELM01.INI"

settings=$(open_settings)
e2e_wait_painted "$settings" "$E2E_ARTIFACTS/settings-reopened.png"
e2e_focus "$settings"
e2e_click "$settings" "${SAVE_BUTTON[@]}"
saved() { iconv -f CP932 -t UTF-8 "$ini" | grep -q '上余白；900'; }
e2e_wait_until 20 saved || e2e_fail "KELM01.INI does not hold the new top margin: $(iconv -f CP932 -t UTF-8 "$ini")"
e2e_keep "$ini"

# The whole file: one line in Shift_JIS ended by CR LF, the first item changed only.
expected="$E2E_WORK/expected.ini"
printf '"上余白；900","横間隔；120","縦間隔；350","横位置；0","高位置；-280"\r\n' | iconv -f UTF-8 -t CP932 >"$expected"
cmp "$ini" "$expected" || e2e_fail "KELM01.INI is not as expected: $(od -c "$ini" | head)"
# The bytes of the first item: a quote, 上余白； in Shift_JIS, 900.
first=$(head -c 12 "$ini" | od -An -tx1 | tr -d ' \n')
[ "$first" = 228fe3975d94928147393030 ] || e2e_fail "the file begins with the bytes $first"
[ -n "$(e2e_find_window '^詳細設定$')" ] || e2e_fail "the settings window closed on 値保存"
e2e_stop_app
e2e_log "passed"
