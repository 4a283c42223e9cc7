# Sourced by tests that print: writes the configuration of a print service of the test's
# own (cupsd listening on a private socket in folder $1, with its spool, logs and state
# beside it), so that nothing of the machine's own print service is used or changed.
private_cups_config() {
    local cups="$1"
    mkdir -p "$cups/etc" "$cups/spool" "$cups/tmp" "$cups/cache" "$cups/state" "$cups/log"
    # The filters run as another user: they must reach the spool and the temporary folder.
    chmod 755 "$(dirname "$cups")" "$cups"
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
}
