#!/usr/bin/env bash
# Runs test_sheet_print_cups beside a print service of its own: cupsd on a private socket
# with a cups-pdf printer as the default. Everything it starts or makes is removed at the
# end. Exit code 77 (skipped) only when cupsd cannot start here.
# Usage: print_cups.sh <test program>
source "$(dirname "$0")/../../support/private_cups.sh"
set -uo pipefail
program="$1"
skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }
for tool in cupsd lpadmin lpstat pdfinfo pdftotext; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-packages.sh installs it)"
done
[ -x /usr/lib/cups/backend/cups-pdf ] || fail "the cups-pdf printer driver is not installed"
[ "$(id -u)" = 0 ] || skip "cupsd and the cups-pdf backend need root"

work=$(mktemp -d /tmp/av-sheet-print.XXXXXX)
cups="$work/cups"
CUPSD_PID=""
private_cups_config "$cups"

# Where cups-pdf writes: for a printer of its own instance (device cups-pdf:/NAME) it reads
# /etc/cups/cups-pdf-NAME.conf, whose Out folder here is the test's own, so that the PDF
# folder other print tests share and clean up is not touched.
instance="avsheet$$"
instance_conf="/etc/cups/cups-pdf-$instance.conf"
out="$work/out"
mkdir -p "$out"
chmod 777 "$out"
printf 'Out %s\nAnonDirName %s\n' "$out" "$out" >"$instance_conf" || fail "cannot write $instance_conf"

cleanup() {
    [ -n "$CUPSD_PID" ] && kill "$CUPSD_PID" 2>/dev/null && wait "$CUPSD_PID" 2>/dev/null
    rm -f "$instance_conf"
    rm -rf "$work"
}
trap cleanup EXIT

cupsd -f -c "$cups/etc/cupsd.conf" -s "$cups/etc/cups-files.conf" >"$cups/log/cupsd.out" 2>&1 &
CUPSD_PID=$!
export CUPS_SERVER="$cups/cups.sock"
started=no
for _ in $(seq 100); do
    if lpstat -r >/dev/null 2>&1; then started=yes; break; fi
    kill -0 "$CUPSD_PID" 2>/dev/null || break
    sleep 0.2
done
[ "$started" = yes ] || skip "cupsd does not start here: $(tail -3 "$cups/log/cupsd.out" "$cups/log/error_log" 2>/dev/null)"

# The driver of the cups-pdf printer, as the scheduler lists it (it answers before its list
# of drivers is ready: ask for a while).
model=""
for _ in $(seq 60); do
    model=$(lpinfo -m 2>/dev/null | awk '/CUPS-PDF/ {print $1}' | sort | head -n1)
    [ -n "$model" ] && break
    sleep 0.5
done
[ -n "$model" ] || fail "the scheduler lists no cups-pdf driver"
lpadmin -p AVPDF -E -v "cups-pdf:/$instance" -m "$model" || fail "cannot add the PDF printer"
lpadmin -d AVPDF || fail "cannot make the PDF printer the default"
lpadmin -p AVPDF -o PageSize=A4 || fail "cannot give the PDF printer A4 paper"

AV_TEST_CUPS_QUEUE=AVPDF AV_TEST_CUPS_OUT="$out" "$program"
rc=$?
[ $rc = 0 ] || tail -5 "$cups/log/error_log" 2>/dev/null
exit $rc
