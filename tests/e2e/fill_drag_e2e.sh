#!/usr/bin/env bash
# The list window while a large sheet fills, in the real program under Xvfb: 2,000
# twelve-megapixel photos are chosen and "選択決定" pressed. While the progress dialog
# "画像を一覧に追加しています…" is up, the list window is dragged by its title bar with
# the mouse, as a user would; it must follow the mouse, keep painting the sheet at its new
# place while the fill goes on, and "中止" (Escape in the dialog) must end the fill and
# keep what was placed.
source "$(dirname "$0")/lib.sh"
corpus=${AV_CORPUS_DIR:?AV_CORPUS_DIR names the picture corpus}
photo="$corpus/photos/phone-xiaomi-mia3_two-dogs_IMG_20200608_111614.jpg"  # 4000 x 3000
count=2000

e2e_start_x
e2e_prepare_app
# One photo under 2,000 names (hard links: the same pixels, no 9 GB of copies).
cp "$photo" "$APP_DIR/photo-0001.jpg"
for ((i = 2; i <= count; i++)); do ln "$APP_DIR/photo-0001.jpg" "$APP_DIR/$(printf 'photo-%04d.jpg' "$i")"; done
e2e_start_app
main=$(e2e_wait_window '^操作メニュ$')
e2e_wait_painted "$main" "$E2E_WORK/main.png"
e2e_make_sheet "$main" >/dev/null

# The progress dialog carries the list window's title; the list window is the larger.
titled_list() {
    local id
    for id in $(xdotool search --onlyvisible --name '^一覧表示$' 2>/dev/null); do
        echo "$(xdotool getwindowgeometry --shell "$id" | sed -n 's/^WIDTH=//p') $id"
    done | sort -n
}
two_titled_list() { [ "$(titled_list | wc -l)" -eq 2 ]; }
e2e_wait_until 20 two_titled_list || e2e_fail "the progress dialog did not come up beside the list window"
dialog=$(titled_list | head -n1 | cut -d' ' -f2)
list=$(titled_list | tail -n1 | cut -d' ' -f2)
dialog_up() { e2e_viewable "$dialog"; }
e2e_log "list window $list, progress dialog $dialog"

# Thumbnails of the default box, 2400 x 1800 twips: the first at 210, 720 twips inside
# the sheet, which stands 120 twips below the window's top: 14, 56 pixels, 160 x 120.
convert "$photo" -resize '160x120!' -crop '156x116+2+2' +repage "$E2E_WORK/expected.png"
first_thumb_rmse() {
    convert "$1" -crop '156x116+16+58' +repage "$E2E_WORK/first.png"
    rmse "$E2E_WORK/first.png" "$E2E_WORK/expected.png"
}
shows_first_thumb() {
    e2e_screenshot "$E2E_WORK/list.png" "$list"
    less_than "$(first_thumb_rmse "$E2E_WORK/list.png")" 0.08
}
e2e_wait_until 20 shows_first_thumb || {
    e2e_keep "$E2E_WORK/list.png"
    e2e_fail "the first thumbnail is not on the sheet (rmse $(first_thumb_rmse "$E2E_WORK/list.png"))"
}

# Where the first thumbnail of the lower row is, once it is placed, while the window is
# still whole on the screen.
convert "$photo" -resize '160x120!' "$E2E_WORK/expected-whole.png"
read -r _ _ h <<<"$(e2e_place "$list" | cut -d' ' -f2-)"
lower_row_found() {
    local score
    e2e_screenshot "$E2E_WORK/list.png" "$list"
    read -r score lower_x lower_y <<<"$(e2e_find_image "$E2E_WORK/list.png" "$E2E_WORK/expected-whole.png" \
        "200x170+0+$((h / 2))")"
    less_than "$score" 0.08
}
e2e_wait_until 20 lower_row_found || {
    e2e_keep "$E2E_WORK/list.png"
    e2e_fail "no thumbnail in the lower row of the window"
}

# --- drag the list window by its title bar while the sheet fills ---------------------
# Down, until its lower part is below the screen's edge, and back, three times: what was
# off the screen comes back only if the program paints it again (the X server keeps
# nothing of it; a program that does not answer leaves what the dragged frame drew
# there), so the window must be answering while it fills: a screenshot taken within 1 s
# of letting go must show it drawn. That bound is not stretched for a busy machine: it is
# the answer a user waits for, and it is counted from when a screenshot starts, so a
# screenshot tool slowed by the load does not count against the program. A program that
# answers only every second or two misses it in one of the three rounds. The dialog's
# progress bar must move on meanwhile. (How long the program itself goes without
# answering is measured by bench/responsive.sh.)
e2e_screenshot "$E2E_WORK/dialog-before.png" "$dialog"
read -r _ y0 _ h <<<"$(e2e_place "$list")"
screen_h=$(xdotool getdisplaygeometry | cut -d' ' -f2)
dx=150
dy=$((screen_h - y0 - h / 2))
# drag_title FROM_X FROM_Y DX DY: presses on the title bar at the window's inside place
# FROM (jwm's title bar is 27 pixels high above it; grab it well left of its buttons),
# moves the mouse in ten steps and lets go.
drag_title() {
    local gx=$(($1 + 120)) gy=$(($2 - 13)) step
    xdotool mousemove "$gx" "$gy" sleep 0.2 mousedown 1
    for ((step = 1; step <= 10; step++)); do
        xdotool mousemove "$((gx + $3 * step / 10))" "$((gy + $4 * step / 10))" sleep 0.05
    done
    xdotool sleep 0.2 mouseup 1
}
at_place() {
    local x y
    read -r x y _ _ <<<"$(e2e_place "$list")"
    [ "$x" -eq "$1" ] && [ "$y" -eq "$2" ]
}
drag_and_check() {  # DX DY
    local x y
    read -r x y _ _ <<<"$(e2e_place "$list")"
    drag_title "$x" "$y" "$1" "$2"
    e2e_wait_until 5 at_place $((x + $1)) $((y + $2)) || {
        e2e_screenshot "$E2E_ARTIFACTS/after-drag.png"
        e2e_fail "the list window did not follow the mouse: at $(e2e_place "$list"), was at $x,$y"
    }
    dialog_up || e2e_fail "the fill was over before the drag ended: nothing was dragged while it filled"
}
lower_row_drawn() {
    e2e_screenshot "$E2E_WORK/list.png" "$list"
    convert "$E2E_WORK/list.png" -crop "160x120+$lower_x+$lower_y" +repage "$E2E_WORK/lower.png"
    less_than "$(rmse "$E2E_WORK/lower.png" "$E2E_WORK/expected-whole.png")" 0.08
}
for round in 1 2 3; do
    drag_and_check "$dx" "$dy"
    ((round > 1)) || e2e_screenshot "$E2E_ARTIFACTS/dragged-down.png"
    drag_and_check $((-dx)) $((-dy))
    back=$(date +%s%N)
    while :; do
        shot_at=$((($(date +%s%N) - back) / 1000000))
        ((shot_at <= 1000)) || {
            e2e_keep "$E2E_WORK/list.png"
            e2e_fail "round $round: what was off the screen was not drawn again within 1 s of the drag"
        }
        lower_row_drawn && break
        sleep 0.05
    done
    e2e_log "round $round: dragged down by $dy and back, drawn again in a screenshot taken $shot_at ms after"
done
e2e_keep "$E2E_WORK/list.png"
e2e_screenshot "$E2E_WORK/dialog-after.png" "$dialog"
[ "$(pixels_differing "$E2E_WORK/dialog-before.png" "$E2E_WORK/dialog-after.png")" -gt 0 ] || {
    e2e_keep "$E2E_WORK/dialog-before.png" "$E2E_WORK/dialog-after.png"
    e2e_fail "the progress bar did not move while the window was dragged"
}
dialog_up || e2e_fail "the fill ended before the checks after the drag"
e2e_log "the fill goes on"

# --- "中止": the fill ends and keeps what is placed ------------------------------------
# The sheet's visible part is full long before the end; what shows that thumbnails are
# still being added is the main window's last file name, which follows every one.
main_changes_within() {  # SECONDS: two shots of the main window that far apart differ
    e2e_screenshot "$E2E_WORK/main-a.png" "$main"
    sleep "$1"
    e2e_screenshot "$E2E_WORK/main-b.png" "$main"
    [ "$(pixels_differing "$E2E_WORK/main-a.png" "$E2E_WORK/main-b.png")" -gt 0 ]
}
main_changes_within 0.5 || e2e_fail "the main window's last file name does not follow the fill"
no_dialog() { ! e2e_viewable "$dialog"; }
e2e_focus "$dialog"
xdotool key Escape
e2e_wait_until 5 no_dialog || e2e_fail "the progress dialog is still up after 中止"
sleep 0.5  # the focus settles back on the windows behind the dialog
if main_changes_within 1; then
    e2e_keep "$E2E_WORK/main-a.png" "$E2E_WORK/main-b.png"
    e2e_fail "thumbnails were still added after 中止"
fi
e2e_screenshot "$E2E_WORK/stopped.png" "$list"
less_than "$(first_thumb_rmse "$E2E_WORK/stopped.png")" 0.08 || e2e_fail "the placed thumbnails went away with 中止"
e2e_keep "$E2E_WORK/stopped.png" "$E2E_WORK/main-b.png"
app_running || e2e_fail "the program ended"
e2e_stop_app
e2e_log "passed"
