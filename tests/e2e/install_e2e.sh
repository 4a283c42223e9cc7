#!/usr/bin/env bash
# The program as a desktop user gets it: the Debian package built from the build tree,
# installed with dpkg, its desktop entry and metainfo validated, the program started
# through the entry's Exec line with an empty home folder (per-user folder made, "値保存"
# writes there), started with two pictures as "Open with" does (both on the sheet), a
# third dropped on the list window from another program; the package removed at the end.
source "$(dirname "$0")/lib.sh"

build=${AV_BUILD_DIR:?AV_BUILD_DIR names the build folder}
[ "$(id -u)" = 0 ] || e2e_fail "installing a package needs root (the test suite runs as root in CI)"
for tool in cpack dpkg desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || e2e_fail "$tool is not installed (scripts/install-packages.sh installs it)"
done
app_id=io.github.album_viewer.AlbumViewer

# --- build and install the package ----------------------------------------------------
# The package is made in a folder of the test's own so that a run beside others does not
# share CPack's work folder.
(cd "$E2E_WORK" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$E2E_WORK/pkg") >"$E2E_WORK/cpack.log" 2>&1 ||
    e2e_fail "cpack failed: $(tail -5 "$E2E_WORK/cpack.log")"
deb=$(ls "$E2E_WORK"/pkg/album-viewer_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
e2e_log "package $(basename "$deb"), Depends: $depends"
# The dependencies were found in the binary: the Qt and metafile libraries it links.
for lib in libqt6widgets6 libqt6printsupport6 libwmflite-0.2-7; do
    grep -q "$lib" <<<"$depends" || e2e_fail "the package does not depend on $lib: $depends"
done
remove_package() { dpkg -r album-viewer >"$E2E_WORK/dpkg-remove.log" 2>&1 || true; }
e2e_on_exit remove_package
dpkg -i "$deb" >"$E2E_WORK/dpkg.log" 2>&1 || e2e_fail "dpkg -i failed: $(tail -5 "$E2E_WORK/dpkg.log")"

desktop=/usr/share/applications/$app_id.desktop
for f in /usr/bin/album-viewer /usr/share/album-viewer/KELM01.INI "$desktop" /usr/share/metainfo/$app_id.metainfo.xml \
    /usr/share/icons/hicolor/scalable/apps/album-viewer.svg /usr/share/icons/hicolor/48x48/apps/album-viewer.png \
    /usr/share/man/man1/album-viewer.1.gz; do
    [ -f "$f" ] || e2e_fail "the package did not install $f"
done
desktop-file-validate "$desktop" || e2e_fail "desktop-file-validate refuses $desktop"
appstreamcli validate --no-net /usr/share/metainfo/$app_id.metainfo.xml >"$E2E_WORK/appstream.log" 2>&1 ||
    e2e_fail "appstreamcli refuses the metainfo: $(cat "$E2E_WORK/appstream.log")"

# --- start it as the desktop's menu does -----------------------------------------------
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[[ "$exec_line" == *%F* ]] || e2e_fail "the Exec line does not take files (%F): $exec_line"
home="$E2E_WORK/user-home"
mkdir -p "$home"
# start_installed FILE...: the Exec line with %F given the files, run from the home folder
# with a fresh environment, as a desktop starts it.
start_installed() {
    local args=() word
    for word in $exec_line; do
        if [ "$word" = %F ]; then args+=("$@"); else args+=("$word"); fi
    done
    (cd "$home" && exec env -i PATH=/usr/bin:/bin HOME="$home" DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$E2E_WORK" \
        LANG=C.UTF-8 QT_QPA_PLATFORM=xcb "${args[@]}" >>"$E2E_WORK/app.log" 2>&1) &
    APP_PID=$!
}

e2e_start_x
start_installed
main=$(e2e_wait_window '^操作メニュ$')
e2e_wait_painted "$main" "$E2E_ARTIFACTS/main.png"
user_ini="$home/.config/album-viewer/KELM01.INI"
[ -f "$user_ini" ] || e2e_fail "no per-user settings file at $user_ini"
cmp -s "$user_ini" /usr/share/album-viewer/KELM01.INI || e2e_fail "the per-user KELM01.INI is not the installed one"

# "値保存" writes the values in effect into the per-user folder: give the file other
# values first (read at the next start), then save after changing the top margin.
printf '"上余白；900","横間隔；120","縦間隔；350","横位置；0","高位置；-280"\r\n' | iconv -f UTF-8 -t CP932 >"$user_ini"
e2e_stop_app
start_installed
main=$(e2e_wait_window '^操作メニュ$')
e2e_wait_painted "$main" "$E2E_WORK/main-2.png"
# "詳細設定" is the last item of "オプション ".
e2e_options_menu "$main" Up Return
settings=$(e2e_wait_window '^詳細設定$')
e2e_wait_painted "$settings" "$E2E_WORK/settings.png"
e2e_focus "$settings"
e2e_click "$settings" 113 42   # the top-margin box
xdotool key --delay 50 ctrl+a 7 7 0
e2e_click "$settings" 178 260  # "ＯＫ"
e2e_wait_no_window '^詳細設定$'
# OK put 770 into effect; "値保存" is in the same window, opened again.
e2e_options_menu "$main" Up Return
settings=$(e2e_wait_window '^詳細設定$')
e2e_wait_painted "$settings" "$E2E_WORK/settings-2.png"
e2e_focus "$settings"
e2e_click "$settings" 121 260  # "値保存"
saved() { iconv -f CP932 -t UTF-8 "$user_ini" | grep -q '上余白；770'; }
e2e_wait_until 20 saved || e2e_fail "値保存 did not write $user_ini: $(iconv -f CP932 -t UTF-8 "$user_ini")"
[ ! -e /usr/bin/KELM01.INI ] || e2e_fail "値保存 wrote beside the installed program"
e2e_keep "$user_ini"
e2e_stop_app

# --- "Open with": two pictures named on the command line, a third dropped --------------
pics="$E2E_WORK/pictures"
mkdir -p "$pics"
convert -size 320x240 xc:'rgb(220,30,30)' "$pics/a red.jpg"
convert -size 320x240 xc:'rgb(30,30,220)' "BMP3:$pics/b blue.bmp"
convert -size 320x240 xc:'rgb(30,200,30)' "$pics/c green.gif"
start_installed "$pics/a red.jpg" "$pics/b blue.bmp"
list=$(e2e_wait_window '^一覧表示$' 40)
shot="$E2E_WORK/sheet.png"
# Thumbnails of 4:3 pictures, box 2400 x 1800 twips: 160 x 120 pixels at lefts 210, 2730
# and 5250 twips, top 720 on the sheet, which stands 120 twips below the window's top.
# colour_at X Y: the colour of the shot at a point, as "r,g,b" (0-255).
colour_at() { convert "$shot" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:; }
near() { # near "r,g,b" R G B: each channel within 40
    local r g b
    IFS=, read -r r g b <<<"$1"
    (((r - $2) ** 2 < 1600 && (g - $3) ** 2 < 1600 && (b - $4) ** 2 < 1600))
}
sheet_shows() { # sheet_shows N: the first N thumbnails are red, blue, green in that order
    e2e_screenshot "$shot" "$list"
    local xs=(94 262 430) rgb=("220 30 30" "30 30 220" "30 200 30") i
    for ((i = 0; i < $1; i++)); do
        # shellcheck disable=SC2086
        near "$(colour_at "${xs[i]}" 116)" ${rgb[i]} || return 1
    done
}
e2e_wait_until 30 sheet_shows 2 || {
    e2e_keep "$shot"
    e2e_fail "the two pictures named on the command line are not on the sheet in order"
}
e2e_keep "$shot"
e2e_log "two pictures from the command line on the sheet"

# The drag: a window of another program offers the file; the pointer presses on it,
# moves onto the list window and lets go there (XDND between the two programs).
eval "$(xdotool getwindowgeometry --shell "$list")"
list_x=$X list_y=$Y
"$AV_DRAG_SOURCE" 700 600 "$pics/c green.gif" >"$E2E_WORK/drag.out" 2>"$E2E_WORK/drag.log" &
drag_pid=$!
stop_drag() { e2e_kill "$drag_pid"; }
e2e_on_exit stop_drag
source_win=$(e2e_wait_window '^drag-source$')
xdotool mousemove --window "$source_win" 100 75 mousedown 1
for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $((700 + 100 + (list_x + 500 - 800) * step / 8)) $((600 + 75 + (list_y + 250 - 675) * step / 8))
    sleep 0.1
done
sleep 0.3
xdotool mouseup 1
dropped() { grep -q dropped "$E2E_WORK/drag.out"; }
e2e_wait_until 20 dropped || e2e_fail "the list window did not take the drop: $(cat "$E2E_WORK/drag.out")"
e2e_wait_until 30 sheet_shows 3 || {
    e2e_keep "$shot"
    e2e_fail "the dropped picture is not the third thumbnail"
}
e2e_keep "$shot"
e2e_stop_app
remove_package
[ ! -e /usr/bin/album-viewer ] || e2e_fail "the package was not removed"
e2e_log "passed"
