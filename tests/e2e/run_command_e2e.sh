#!/usr/bin/env bash
# The README's run command on a machine without a display: scripts/run.sh builds the
# program, starts Xvfb with jwm on a free display, says which one and how to look at it,
# and starts the program from run/ (which holds KELM01.INI), whose main window "操作メニュ"
# then shows there. Display :77 is held by another X server meanwhile, as on a machine where
# a second run or another program has it: the run command must take another one.
source "$(dirname "$0")/lib.sh"
repo=$(cd "$(dirname "$0")/../.." && pwd)

# (An X server that already answers on :77, another developer's or one outside a chroot,
# holds it just as well.)
held_answers() { DISPLAY=:77 xdotool getdisplaygeometry >/dev/null 2>&1; }
if ! held_answers; then
    Xvfb :77 -screen 0 640x480x24 -nolisten tcp >"$E2E_WORK/held-xvfb.log" 2>&1 &
    held_pid=$!
    stop_held() { e2e_kill "$held_pid"; }
    e2e_on_exit stop_held
    e2e_wait_until 20 held_answers || e2e_fail "could not take display :77 for the test"
fi

# In a session of its own, so that the X server and window manager it starts end with it.
setsid env -u DISPLAY bash "$repo/scripts/run.sh" >"$E2E_WORK/run.log" 2>&1 &
run_pid=$!
stop_run() { kill -- -"$run_pid" 2>/dev/null || true; }
e2e_on_exit stop_run

started_line() { grep -q '^No display: started Xvfb on :[0-9]* with jwm\.$' "$E2E_WORK/run.log"; }
e2e_wait_until 300 started_line || {
    cp "$E2E_WORK/run.log" "$E2E_ARTIFACTS/" 2>/dev/null || true
    e2e_fail "the run command did not say which display it started"
}
RUN_DISPLAY=$(sed -n 's/^No display: started Xvfb on \(:[0-9]*\) with jwm\.$/\1/p' "$E2E_WORK/run.log")
e2e_log "the run command took display $RUN_DISPLAY"
[ "$RUN_DISPLAY" != :77 ] || e2e_fail "the run command took :77, which another X server holds"

main_shown() { [ -n "$(DISPLAY=$RUN_DISPLAY e2e_find_window '^操作メニュ$')" ]; }
e2e_wait_until 120 main_shown || {
    cp "$E2E_WORK/run.log" "$E2E_ARTIFACTS/" 2>/dev/null || true
    e2e_fail "the main window did not show on $RUN_DISPLAY"
}
grep -qF "DISPLAY=$RUN_DISPLAY import -window root screen.png" "$E2E_WORK/run.log" ||
    e2e_fail "the run command did not say how to look at the screen"
[ -f "$repo/run/KELM01.INI" ] || e2e_fail "run/ holds no KELM01.INI"
mkdir -p "$E2E_ARTIFACTS"
DISPLAY=$RUN_DISPLAY import -window root "$E2E_ARTIFACTS/screen.png"
e2e_log "the run command shows the main window on $RUN_DISPLAY"
stop_run
e2e_log "PASS"
