#!/usr/bin/env bash
# What a screen reader reads of the real program through AT-SPI, under Xvfb with its own
# session bus and accessibility bus: a sheet of three captioned pictures gives three images
# named by their captions and described by their display numbers, and their captions as
# labels; a double-click selects a thumbnail (and says so); a caption typed in place renames
# its thumbnail; the colour picker's drawn numbers and prompt are labels.
#
# The whole test runs inside a session bus of its own, which ends with it.
source "$(dirname "$0")/atspi_lib.sh"
corpus=${AV_CORPUS_DIR:?AV_CORPUS_DIR names the picture corpus}

e2e_start_x
atspi_wait_bus

e2e_prepare_app
cp "$corpus/valid/jpeg/imagers_progressive_cat-320x240.jpg" "$APP_DIR/a_cat.jpg"
cp "$corpus/valid/jpeg/pillow_canon-s40_flower.jpg" "$APP_DIR/b_flower.jpg"
cp "$corpus/valid/bmp/ljt_shira-bird_24bit_192x144.bmp" "$APP_DIR/c_bird.bmp"
e2e_start_app QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
main=$(e2e_wait_window '^操作メニュ$')
e2e_wait_painted "$main" "$E2E_WORK/main.png"

e2e_wait_until 30 read_tree || e2e_fail "the program did not appear on the accessibility bus"
e2e_log "the program is on the accessibility bus"
# Lines of the tree with this role, name and description (tab-separated fields 1-3).
has() { awk -F'\t' -v r="$1" -v n="$2" -v d="${3-}" '$1 == r && $2 == n && (d == "" || $3 == d) {f = 1} END {exit !f}' "$tree"; }
# Field 4 (states) or 5 (extents) of the first object of the list window with this role and
# name (the preview in the main window shows the picked picture under its file name too).
sheet_field() { awk -F'\t' -v f="$1" -v r="$2" -v n="$3" '$1 == r && $2 == n && $6 == "一覧表示" {print $f; exit}' "$tree"; }
states_of() { sheet_field 4 "$@"; }
extents_of() { sheet_field 5 "$@"; }
keep_tree() { cp "$tree" "$E2E_ARTIFACTS/${1}.txt"; }

# The main window's labels, before anything else.
has label "表示番号" || { keep_tree tree-start; e2e_fail "no label 表示番号 in the main window"; }

# --- captions "ファイル名", then the three pictures on the sheet -------------------------
# "一覧見出し" with the keyboard: Alt to the menu bar, Right to the second menu, Down to
# open it on "見出しなし"; Down to "ファイル名" and Return.
program_windows() { xdotool search --onlyvisible --class album-viewer 2>/dev/null | wc -l; }
e2e_focus "$main"
shown=$(program_windows)
xdotool key --delay 100 alt Right Down
menu_shown() { [ "$(program_windows)" -gt "$shown" ]; }
e2e_wait_until 20 menu_shown || e2e_fail "the menu 一覧見出し did not open"
xdotool key --delay 100 Down Return
list=$(e2e_make_sheet "$main")

names=(a_cat.jpg b_flower.jpg c_bird.bmp)
sheet_read() {
    read_tree || return 1
    local n
    for n in 1 2 3; do
        has image "${names[n - 1]}" "表示番号 $n" || return 1
        has label "${names[n - 1]}" || return 1
    done
}
e2e_wait_until 30 sheet_read || { keep_tree tree-sheet; e2e_fail "the three thumbnails and captions are not read"; }
keep_tree tree-sheet
for n in 1 2 3; do
    [[ ",$(states_of image "${names[n - 1]}")," != *,selected,* ]] || e2e_fail "thumbnail $n is selected before any pick"
done
e2e_log "three images named by their captions, described 表示番号 1-3; the captions as labels"

# --- double-click thumbnail 2: it is selected, and a reader is told ---------------------
events="$E2E_WORK/events.txt"
listen() {  # SECONDS EVENT...: a reader listening in the background
    "$PYTHON" "$READER" listen "$@" >"$events" 2>"$E2E_WORK/listen.log" &
    LISTEN_PID=$!
    e2e_wait_until 20 grep -q '^listening' "$events" || e2e_fail "the event listener did not start"
}
LISTEN_PID=""
stop_listening() { e2e_kill "$LISTEN_PID"; }
e2e_on_exit stop_listening

# Double-clicks thumbnail N at a point away from its caption: the middle of its lower half.
pick() {
    local x y w h
    read -r x y w h <<<"$(extents_of image "${names[$1 - 1]}" | tr ',' ' ')"
    [ -n "${h:-}" ] && [ "$w" -gt 20 ] && [ "$h" -gt 20 ] || e2e_fail "no place for thumbnail $1: '$x $y $w $h'"
    xdotool mousemove "$((x + w / 2))" "$((y + h * 3 / 4))" click --repeat 2 --delay 120 1
}
# Thumbnail N alone is read as selected, and 表示番号 reads N.
only_selected() {
    read_tree || return 1
    has label "$1" || return 1
    local n
    for n in 1 2 3; do
        if [ "$n" = "$1" ]; then
            [[ ",$(states_of image "${names[n - 1]}")," == *,selected,* ]] || return 1
        else
            [[ ",$(states_of image "${names[n - 1]}")," != *,selected,* ]] || return 1
        fi
    done
}
heard() { grep -qP "^$1\$" "$events"; }
listen $(e2e_bound 40) object:state-changed:selected object:property-change:accessible-name
pick 2
e2e_wait_until 20 only_selected 2 || { keep_tree tree-picked; e2e_fail "thumbnail 2 alone is not read as selected"; }
e2e_wait_until 20 heard 'object:state-changed:selected\t1\timage\tb_flower\.jpg' || {
    cp "$events" "$E2E_ARTIFACTS/events-picked.txt"
    e2e_fail "no state-changed:selected event for thumbnail 2"
}
pick 3
e2e_wait_until 20 only_selected 3 || { keep_tree tree-picked; e2e_fail "thumbnail 3 alone is not read as selected"; }
e2e_wait_until 20 heard 'object:state-changed:selected\t0\timage\tb_flower\.jpg' || {
    cp "$events" "$E2E_ARTIFACTS/events-picked.txt"
    e2e_fail "no event telling thumbnail 2 is no longer selected"
}
e2e_wait_until 20 heard 'object:state-changed:selected\t1\timage\tc_bird\.bmp' || {
    cp "$events" "$E2E_ARTIFACTS/events-picked.txt"
    e2e_fail "no state-changed:selected event for thumbnail 3"
}
e2e_log "a double-click selects thumbnail 2, then 3 (2 no longer), each change announced"

# --- a caption typed in place renames its thumbnail --------------------------------------
read -r x y w h <<<"$(extents_of label c_bird.bmp | tr ',' ' ')"
[ -n "${h:-}" ] || e2e_fail "no place for the caption of thumbnail 3"
xdotool mousemove "$((x + w / 2))" "$((y + h / 2))" click --repeat 2 --delay 120 1
# The caption editor: the edit box of the list window that is shown.
editor_extents() {
    awk -F'\t' '$1 == "text" && $6 == "一覧表示" && $4 ~ /(^|,)showing(,|$)/ {print $5; exit}' "$tree"
}
editor_open() { read_tree && [ -n "$(editor_extents)" ]; }
e2e_wait_until 20 editor_open || { keep_tree tree-editor; e2e_fail "the caption editor did not open"; }
read -r x y w h <<<"$(editor_extents | tr ',' ' ')"
e2e_focus "$list"
xdotool mousemove "$((x + w / 2))" "$((y + h / 2))" click 1
xdotool type --delay 50 "sakura"
xdotool key Return
renamed() { read_tree && has image sakura "表示番号 3" && has label sakura; }
e2e_wait_until 20 renamed || { keep_tree tree-renamed; e2e_fail "thumbnail 3 is not read as 'sakura' after the edit"; }
e2e_wait_until 20 heard 'object:property-change:accessible-name\t0\timage\tsakura' || {
    cp "$events" "$E2E_ARTIFACTS/events-renamed.txt"
    e2e_fail "no accessible-name change for thumbnail 3"
}
cp "$events" "$E2E_ARTIFACTS/events.txt"
stop_listening
e2e_log "the edited caption renamed thumbnail 3, and the change was announced"

# --- the colour picker's numbers and prompt ----------------------------------------------
# "オプション " -> "背景色", its second item.
e2e_options_menu "$main" Down Return
e2e_wait_window '^背景色指定$' >/dev/null
picker_read() {
    read_tree || return 1
    has label "指定色をクリックしてください。" || return 1
    local n
    for n in $(seq 0 15); do
        awk -F'\t' -v n="$n" '$1 == "label" && $2 == n && $6 == "背景色指定" {f = 1} END {exit !f}' "$tree" || return 1
    done
}
e2e_wait_until 20 picker_read || { keep_tree tree-picker; e2e_fail "the colour picker's numbers and prompt are not read"; }
keep_tree tree-picker
e2e_log "the colour picker's numbers 0-15 and its prompt read as labels"

app_running || e2e_fail "the program ended"
e2e_stop_app
e2e_log "passed"
