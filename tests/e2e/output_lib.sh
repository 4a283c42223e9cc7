# Helpers of the output end-to-end tests (clipboard_e2e.sh, print_e2e.sh), used after
# lib.sh: the main window's "ファイル" menu driven with the keyboard, pictures put on the
# clipboard by another process (xclip), and a test picture of four coloured quarters.

# out_file_menu KEY...: opens "ファイル" (Alt, then Down opens it on its first entry) and
# presses the keys. Its entries from the top: 閉じる, the two saves, the album, 印刷 ▸,
# クリップボードへ取込 ▸, クリップボードから一枚画像フォームへ取込み.
out_file_menu() {
    local main=$1
    shift
    app_running || e2e_fail "the program ended"
    e2e_focus "$main"
    local shown
    shown=$(out_program_windows)
    xdotool key --delay 100 alt Down
    out_menu_shown() { [ "$(out_program_windows)" -gt "$shown" ]; }
    e2e_wait_until 20 out_menu_shown || e2e_fail "the menu ファイル did not open"
    xdotool key --delay 100 "$@"
}
out_program_windows() { xdotool search --onlyvisible --class album-viewer 2>/dev/null | wc -l; }
# out_downs N: N times "Down".
out_downs() { local i; for ((i = 0; i < $1; i++)); do echo Down; done; }
out_menu_clip2() { out_file_menu "$1" $(out_downs 6) Return; }
out_menu_clip11() { out_file_menu "$1" $(out_downs 5) Right $(out_downs "$2") Return; }  # MAIN ENTRY
out_menu_p11() { out_file_menu "$1" $(out_downs 4) Right $(out_downs "$2") Return; }     # MAIN ENTRY

# out_put_clipboard PNG: another process (xclip) owns the clipboard with the picture.
out_put_clipboard() {
    xclip -selection clipboard -t image/png -i "$1"
    e2e_wait_until 10 out_clipboard_offers image/png || e2e_fail "xclip did not take the clipboard"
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
