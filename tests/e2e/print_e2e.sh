#!/usr/bin/env bash
# Printing in the real program: a print service of its own (cupsd on a private socket)
# with a PDF printer as the default; "一枚画像印刷" gives a PDF page showing the picture of
# the single-image window. With a printer that refuses jobs, and with no printer at all,
# the program says "エラーが発生しました。印刷を取消します。" and nothing is printed.
source "$(dirname "$0")/../support/private_cups.sh"
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/output_lib.sh"
for tool in xclip cupsd lpadmin lpstat cupsreject pdftoppm; do
    command -v "$tool" >/dev/null || e2e_fail "$tool is not installed (scripts/install-packages.sh installs it)"
done
[ -x /usr/lib/cups/backend/cups-pdf ] || e2e_fail "the cups-pdf printer driver is not installed"

# --- a print service of our own --------------------------------------------------------
cups="$E2E_WORK/cups"
CUPSD_PID=""
private_cups_config "$cups"

# cups-pdf writes into the PDF folder of the user's home (from the password database);
# what it writes there during the test is removed afterwards.
pdf_dir="$(getent passwd "$(id -un)" | cut -d: -f6)/PDF"
pdf_dir_existed=$([ -d "$pdf_dir" ] && echo yes || echo no)
start="$E2E_WORK/start"
marker="$E2E_WORK/marker"
touch "$start" "$marker"
pdfs_since() { [ -d "$pdf_dir" ] && find "$pdf_dir" -maxdepth 1 -name '*.pdf' -newer "$1" -print; }
new_pdfs() { pdfs_since "$marker" | grep '/album-viewer[^/]*\.pdf$' || true; }
print_cleanup() {
    e2e_kill "$CUPSD_PID"
    pdfs_since "$start" | while read -r f; do rm -f "$f"; done
    [ "$pdf_dir_existed" = yes ] || rmdir "$pdf_dir" 2>/dev/null || true
}
e2e_on_exit print_cleanup

cupsd -f -c "$cups/etc/cupsd.conf" -s "$cups/etc/cups-files.conf" >"$cups/log/cupsd.out" 2>&1 &
CUPSD_PID=$!
export CUPS_SERVER="$cups/cups.sock"
e2e_wait_until 20 lpstat -r || e2e_fail "cupsd did not start"
# The scheduler answers before its driver list is ready: try for a while.
add_printer() { lpadmin -p PDF -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_noopt.ppd -E 2>"$cups/log/lpadmin.err"; }
e2e_wait_until 30 add_printer || e2e_fail "cannot add the PDF printer: $(cat "$cups/log/lpadmin.err")"
lpadmin -d PDF
lpstat -d | grep -q PDF || e2e_fail "the PDF printer is not the default"
sleep 1  # file times in whole seconds on some file systems

# --- a picture in the single-image window, taken from the clipboard ---------------------
e2e_start_x
e2e_prepare_app
e2e_start_app CUPS_SERVER="$CUPS_SERVER"
main=$(e2e_wait_window '^操作メニュ$')
e2e_wait_painted "$main" "$E2E_WORK/main.png"
quad="$E2E_WORK/quad.png"
out_quadrants "$quad"
out_put_clipboard "$quad"
out_menu_clip2 "$main"
single=$(e2e_wait_window '^１画像拡大表示$')
e2e_wait_painted "$single" "$E2E_ARTIFACTS/single.png"

# --- "一枚画像印刷" on the PDF printer -----------------------------------------------------
out_menu_p11 "$main" 1
one_pdf() { [ "$(new_pdfs | wc -l)" -ge 1 ]; }
e2e_wait_until 60 one_pdf || e2e_fail "no PDF appeared in $pdf_dir ($(tail -3 "$cups/log/error_log"))"
pdf=$(new_pdfs | head -n1)
e2e_wait_until 10 pdftoppm -r 40 -png "$pdf" "$E2E_WORK/page" || e2e_fail "the PDF cannot be read"
pages=("$E2E_WORK"/page*.png)
[ "${#pages[@]}" = 1 ] || e2e_fail "the PDF has ${#pages[@]} pages"
e2e_keep "${pages[0]}"
out_shows_quadrants "${pages[0]}" 1000 || e2e_fail "the printed page does not show the picture"
[ -z "$(e2e_find_window '^アルバムビューア$')" ] || e2e_fail "a message appeared although the print succeeded"
e2e_log "一枚画像印刷: one PDF page showing the picture"

# --- a printer that refuses jobs, then no printer: the error message ----------------------
error_ref="$E2E_WORK/error-text.png"
"$AV_RENDER_CAPTION" "$error_ref" - 0 0 0 0 0 "エラーが発生しました。印刷を取消します。" 2>/dev/null ||
    e2e_fail "cannot draw the error message"
expect_error() {  # ENTRY WHAT
    out_menu_p11 "$main" "$1"
    local box score
    box=$(e2e_wait_window '^アルバムビューア$')
    e2e_wait_painted "$box" "$E2E_ARTIFACTS/error-$1.png"
    read -r score _ _ <<<"$(e2e_find_image "$E2E_ARTIFACTS/error-$1.png" "$error_ref")"
    less_than "$score" "$MATCH_MAX" || e2e_fail "$2: the box does not say エラーが発生しました。印刷を取消します。 (RMSE $score)"
    e2e_focus "$box"
    xdotool key Return
    e2e_wait_no_window '^アルバムビューア$'
    e2e_log "$2: the error message"
}
touch "$marker"
sleep 1
cupsreject PDF
expect_error 0 "a printer that refuses jobs"
lpadmin -x PDF
expect_error 1 "no printer"
[ -z "$(pdfs_since "$marker")" ] || e2e_fail "a PDF was made although printing failed"
e2e_stop_app
e2e_log "passed"
