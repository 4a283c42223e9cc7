#!/usr/bin/env bash
# Start-up: the main window "操作メニュ" appears and its Japanese captions are drawn as
# real text. The caption "スライド時間(秒)" on the screen must be, pixel for pixel, what
# Qt draws for it with IPAGothic 9 pt (the family the program maps "ＭＳ ゴシック" to).
# Two counter-checks show that this comparison would catch a fault:
#  - the same caption drawn with the unmapped name (as it would look if the font
#    substitution table were missing: a fallback font) does not match;
#  - the program run a second time with a font setup that hides the Japanese fonts
#    (empty boxes) draws that caption, and the window, visibly differently.
source "$(dirname "$0")/lib.sh"

CAPTION='スライド時間(秒)'
# Label10 of the main window: left, top, width, height in twips; its font is 9 pt.
LABEL_TW=(120 3840 1575 255)

fc-list : family | grep -q '^IPAGothic' || e2e_fail "the Japanese font IPAGothic is not installed (fonts-ipafont-gothic)"
e2e_start_x

ref="$E2E_WORK/ref_ipagothic.png"
unmapped="$E2E_WORK/ref_unmapped.png"
"$AV_RENDER_CAPTION" "$ref" IPAGothic 9 "${LABEL_TW[@]}" "$CAPTION" 2>/dev/null ||
    e2e_fail "cannot draw the reference caption"
"$AV_RENDER_CAPTION" "$unmapped" 'ＭＳ ゴシック' 9 "${LABEL_TW[@]}" "$CAPTION" 2>/dev/null ||
    e2e_fail "cannot draw the unmapped caption"
e2e_keep "$ref" "$unmapped"
[ "$(pixels_differing "$ref" "$unmapped")" -gt 20 ] ||
    e2e_fail "IPAGothic and the unmapped name draw the caption alike: the check could not tell them apart"

# The caption stands in the lower left part of the window.
SEARCH_AREA=200x400+0+180

# 1. The normal run.
e2e_prepare_app
e2e_start_app
win=$(e2e_wait_window '^操作メニュ$')
normal="$E2E_ARTIFACTS/main-window.png"
e2e_wait_painted "$win" "$normal"
e2e_screenshot "$E2E_ARTIFACTS/screen.png"
found=$(e2e_find_image "$normal" "$ref" "$SEARCH_AREA")
read -r score x y <<<"$found"
e2e_log "IPAGothic caption found at $x,$y with RMSE $score"
less_than "$score" "$MATCH_MAX" || e2e_fail "the caption on screen is not the IPAGothic drawing (RMSE $score)"
found=$(e2e_find_image "$normal" "$unmapped" "$SEARCH_AREA")
read -r uscore _ _ <<<"$found"
e2e_log "fallback-font caption: best RMSE $uscore"
less_than "$DIFFER_MIN" "$uscore" || e2e_fail "the caption matches the fallback-font drawing too (RMSE $uscore)"
size=$(identify -format '%wx%h' "$ref")
convert "$normal" -crop "$size+$x+$y" +repage "$E2E_WORK/caption-normal.png"
e2e_stop_app
e2e_wait_no_window '^操作メニュ$'

# 2. The same program with the Japanese fonts hidden: only DejaVu is left.
mkdir -p "$E2E_WORK/fc"
cat >"$E2E_WORK/fc/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>$E2E_WORK/fc/cache</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
CONF
FONTCONFIG_FILE="$E2E_WORK/fc/fonts.conf" fc-list :lang=ja | grep -q . &&
    e2e_fail "the font setup meant to hide the Japanese fonts still offers some"
# ...while it still offers DejaVu, so that the captions are drawn, only in another font.
FONTCONFIG_FILE="$E2E_WORK/fc/fonts.conf" fc-list : family | grep -q '^DejaVu Sans' ||
    e2e_fail "the font setup meant to leave only DejaVu offers no DejaVu Sans (fonts-dejavu-core)"
e2e_start_app FONTCONFIG_FILE="$E2E_WORK/fc/fonts.conf"
win=$(e2e_wait_window '^操作メニュ$')
hidden="$E2E_ARTIFACTS/main-window-without-japanese-fonts.png"
e2e_wait_painted "$win" "$hidden"
convert "$hidden" -crop "$size+$x+$y" +repage "$E2E_WORK/caption-hidden.png"
e2e_keep "$E2E_WORK/caption-normal.png" "$E2E_WORK/caption-hidden.png"
hscore=$( (compare -metric RMSE "$E2E_WORK/caption-hidden.png" "$ref" null: 2>&1 || true) | sed -n 's/.*(\(.*\))/\1/p')
e2e_log "caption without Japanese fonts against IPAGothic: RMSE $hscore"
less_than "$DIFFER_MIN" "$hscore" || e2e_fail "without Japanese fonts the caption still looks like IPAGothic"
changed=$(pixels_differing "$E2E_WORK/caption-normal.png" "$E2E_WORK/caption-hidden.png")
e2e_log "caption pixels that differ between the two runs: $changed"
[ "$changed" -gt 50 ] || e2e_fail "the caption region is the same with and without Japanese fonts"
e2e_stop_app
e2e_log "passed"
