#!/usr/bin/env bash
# Printing end to end: a print service of its own (cupsd) with a PDF printer as the
# default; "一枚画像印刷" in the real program gives a PDF page showing the picture. With a
# printer that refuses jobs, and with no printer at all, the program says
# "エラーが発生しました。印刷を取消します。" (a message box) and nothing is printed.
#
# Usage: print_e2e.sh ALBUM_VIEWER KELM01.INI
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/output_lib.sh"
app=$1 settings=$2
for tool in Xvfb jwm xdotool xclip convert cupsd lpadmin lpstat cupsreject pdftoppm; do
    command -v "$tool" >/dev/null || out_fail "$tool is not installed (scripts/install-packages.sh installs it)"
done
[ -x /usr/lib/cups/backend/cups-pdf ] || out_fail "the cups-pdf printer driver is not installed"

# --- a print service of our own, reached through its own socket --------------------------
cups="$OUT_WORK/cups"
mkdir -p "$cups/etc" "$cups/spool" "$cups/tmp" "$cups/cache" "$cups/state" "$cups/log"
# The filters run as another user: they must reach the spool and the temporary folder.
chmod 755 "$OUT_WORK" "$cups"
chmod 1777 "$cups/tmp"
cat >"$cups/etc/cups-files.conf" <<CONF
ServerRoot $cups/etc
RequestRoot $cups/spool
TempDir $cups/tmp
CacheDir $cups/cache
StateDir $cups/state
ErrorLog $cups/log/error_log
AccessLog $cups/log/access_log
PageLog $cups/log/page_log
SystemGroup root
Printcap $cups/printcap
CONF
cat >"$cups/etc/cupsd.conf" <<CONF
Listen $cups/cups.sock
LogLevel info
WebInterface No
Browsing No
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
CONF
cupsd -f -c "$cups/etc/cupsd.conf" -s "$cups/etc/cups-files.conf" >"$cups/log/cupsd.out" 2>&1 &
OUT_PIDS+=($!)
export CUPS_SERVER="$cups/cups.sock"
out_wait 20 lpstat -r || out_fail "cupsd did not start"
# The scheduler answers before its driver list is ready: try for a while.
add_printer() { lpadmin -p PDF -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_noopt.ppd -E 2>"$cups/log/lpadmin.err"; }
out_wait 30 add_printer || out_fail "cannot add the PDF printer: $(cat "$cups/log/lpadmin.err")"
lpadmin -d PDF
lpstat -d | grep -q PDF || out_fail "the PDF printer is not the default"

# cups-pdf writes into the PDF folder of the user's home (from the password database).
# Everything it writes there during the test is removed afterwards.
pdf_dir="$(getent passwd "$(id -un)" | cut -d: -f6)/PDF"
pdf_dir_existed=$([ -d "$pdf_dir" ] && echo yes || echo no)
start="$OUT_WORK/start"
marker="$OUT_WORK/marker"
touch "$start" "$marker"
pdfs_since() { [ -d "$pdf_dir" ] && find "$pdf_dir" -maxdepth 1 -name '*.pdf' -newer "$1" -print; }
new_pdfs() { pdfs_since "$marker" | grep '/album-viewer[^/]*\.pdf$' || true; }
remove_test_pdfs() {
    pdfs_since "$start" | while read -r f; do rm -f "$f"; done
    [ "$pdf_dir_existed" = yes ] || rmdir "$pdf_dir" 2>/dev/null || true
}
OUT_CLEANUPS+=(remove_test_pdfs)
sleep 1  # file times in whole seconds on some file systems

out_start_x
out_start_app "$app" "$settings" CUPS_SERVER="$CUPS_SERVER"

# A picture in the single-image window, taken from the clipboard.
quad="$OUT_WORK/quad.png"
out_quadrants "$quad"
out_put_clipboard "$quad"
out_menu_clip2
out_wait 20 out_window '^１画像拡大表示$' || out_fail "the single-image window did not appear"

# --- "一枚画像印刷" on the PDF printer -----------------------------------------------------
out_menu_p11 1
one_pdf() { [ "$(new_pdfs | wc -l)" -ge 1 ]; }
out_wait 60 one_pdf || out_fail "no PDF appeared in $pdf_dir ($(tail -3 "$cups/log/error_log"))"
pdf=$(new_pdfs | head -n1)
out_wait 10 pdftoppm -r 40 -png -f 1 -l 1 "$pdf" "$OUT_WORK/page" || out_fail "the PDF cannot be read"
page=$(ls "$OUT_WORK"/page*.png | head -n1)
[ "$(pdftoppm -r 10 -png "$pdf" "$OUT_WORK/all" && ls "$OUT_WORK"/all*.png | wc -l)" = 1 ] || out_fail "more than one page"
out_shows_quadrants "$page" 1000 || out_fail "the printed page does not show the picture"
out_log "一枚画像印刷: one PDF page showing the picture"
[ -z "$(out_window '^アルバムビューア$' || true)" ] || out_fail "a message appeared although the print succeeded"

# --- a printer that refuses jobs, then no printer: the error message ----------------------
expect_error() {
    out_menu_p11 "$1"
    out_wait 20 out_window '^アルバムビューア$' || out_fail "no message box after printing with $2"
    box=$(out_window '^アルバムビューア$')
    import -window "$box" "$OUT_WORK/error-$1.png"
    xdotool windowactivate --sync "$box" 2>/dev/null || true
    xdotool key Return
    out_wait 10 sh -c "! xdotool search --onlyvisible --name '^アルバムビューア\$' | grep -q ." ||
        out_fail "the message box did not close"
    out_log "$2: the error message"
}
touch "$marker"
sleep 1
cupsreject PDF
expect_error 0 "a printer that refuses jobs"
lpadmin -x PDF
expect_error 1 "no printer"
[ -z "$(pdfs_since "$marker")" ] || out_fail "a PDF was made although printing failed"
echo "PASS: print_e2e"
