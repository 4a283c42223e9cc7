#!/usr/bin/env bash
# The monitor's profile as colour daemons name it (the X root window's _ICC_PROFILE): the
# real program shows the sheet's picture converted from sRGB to it, as lcms2's transicc
# predicts; without it, the picture's own numbers.
source "$(dirname "$0")/lib.sh"

profile=/usr/share/color/icc/colord/AdobeRGB1998.icc
e2e_start_x
"$AV_ROOT_PROFILE" "$profile" || e2e_fail "could not set _ICC_PROFILE on the root window"
e2e_prepare_app
# 160 x 120 (the thumbnail box of the delivered settings, so drawn one to one): two flat colours.
convert -size 160x120 xc:'rgb(200,60,40)' -fill 'rgb(40,160,90)' -draw 'rectangle 80,0 159,119' \
    BMP3:"$APP_DIR/flat.bmp"

# lcms2's sRGB numbers on that monitor, perceptual, rounded: "r,g,b".
predicted() {
    printf '%s %s %s\n' "$1" "$2" "$3" | transicc '-i*sRGB' "-o$profile" -t0 -n 2>/dev/null |
        awk 'NF == 3 { r = $1; g = $2; b = $3 } END { printf "%d,%d,%d", r + 0.5, g + 0.5, b + 0.5 }'
}
left=$(predicted 200 60 40)
right=$(predicted 40 160 90)
[ "$left" != "200,60,40" ] || e2e_fail "transicc predicted no change ($left)"
e2e_log "predicted $left and $right"

colour() { convert "$shot" -format "%[fx:int(255*p{$1,$2}.r+0.5)],%[fx:int(255*p{$1,$2}.g+0.5)],%[fx:int(255*p{$1,$2}.b+0.5)]" info:; }
near() {  # "r,g,b" "r,g,b": every channel within 1
    local a b i
    IFS=, read -ra a <<<"$1"
    IFS=, read -ra b <<<"$2"
    for i in 0 1 2; do
        local d=$((a[i] - b[i]))
        ((d >= -1 && d <= 1)) || return 1
    done
}
shot="$E2E_WORK/sheet.png"
# The thumbnail at 14, 56 pixels in the list window (see formats_e2e.sh).
shows() {
    e2e_screenshot "$shot" "$list"
    near "$(colour 54 116)" "$1" && near "$(colour 134 116)" "$2"
}

e2e_start_app
main=$(e2e_wait_window '^操作メニュ$')
e2e_wait_painted "$main" "$E2E_WORK/main.png"
list=$(e2e_make_sheet "$main")
e2e_wait_until 20 shows "$left" "$right" || {
    e2e_keep "$shot"
    e2e_fail "the sheet shows $(colour 54 116) and $(colour 134 116), not $left and $right"
}
e2e_keep "$shot"
e2e_log "the picture shows through the monitor's profile"
e2e_stop_app

# Without the property: the picture's own numbers.
xprop -root -remove _ICC_PROFILE
e2e_start_app
main=$(e2e_wait_window '^操作メニュ$')
e2e_wait_painted "$main" "$E2E_WORK/main2.png"
list=$(e2e_make_sheet "$main")
e2e_wait_until 20 shows 200,60,40 40,160,90 || {
    e2e_keep "$shot"
    e2e_fail "without a monitor profile the sheet shows $(colour 54 116) and $(colour 134 116)"
}
e2e_stop_app
e2e_log "passed"
