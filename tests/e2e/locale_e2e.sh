#!/usr/bin/env bash
# Window titles under any locale: started without a UTF-8 locale (no locale variables at
# all, as in a root shell of a minimal install or cron; plain C; a non-UTF-8 LC_ALL over a
# UTF-8 LANG; a UTF-8 locale the system does not have), the program still titles its main
# window "操作メニュ" in both title properties: _NET_WM_NAME as UTF8_STRING and the old WM_NAME
# in a type that says how it is encoded, so that xdotool, which matches WM_NAME, finds it.
source "$(dirname "$0")/lib.sh"
command -v xprop >/dev/null || e2e_fail "xprop is not installed (x11-utils)"
TITLE='操作メニュ'

e2e_start_x
e2e_prepare_app

# start_with_locale VAR=value...: the program with no locale variable but the ones given;
# the test's own tools get their UTF-8 locale back.
start_with_locale() {
    unset LANG LANGUAGE LC_ALL LC_CTYPE LC_MESSAGES
    e2e_start_app "$@"
    export LC_ALL=C.UTF-8
}

check_titles() {  # CASE VAR=value...
    local case=$1 win props
    shift
    start_with_locale "$@"
    win=$(e2e_wait_window "^${TITLE}\$")
    props=$(xprop -id "$win" _NET_WM_NAME WM_NAME)
    echo "$props" >"$E2E_ARTIFACTS/titles-${case}.txt"
    e2e_log "$case: $(tr '\n' ' ' <<<"$props")"
    grep -qxF "_NET_WM_NAME(UTF8_STRING) = \"$TITLE\"" <<<"$props" ||
        e2e_fail "$case: _NET_WM_NAME is not the UTF-8 title: $props"
    grep -qxE "WM_NAME\((COMPOUND_TEXT|UTF8_STRING)\) = \"$TITLE\"" <<<"$props" ||
        e2e_fail "$case: WM_NAME is not the title in a proper type: $props"
    e2e_stop_app
    e2e_wait_no_window "^${TITLE}\$"
}

check_titles no-locale-variables
check_titles lang-c LANG=C
check_titles lc-all-posix-over-utf8-lang LC_ALL=POSIX LANG=C.UTF-8
locale -a 2>/dev/null | grep -qix 'ja_JP.utf8' && e2e_log "ja_JP.UTF-8 is installed here: the last case is a plain UTF-8 start"
check_titles utf8-locale-not-installed LANG=ja_JP.UTF-8
e2e_log "passed"
