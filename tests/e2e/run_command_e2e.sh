#!/usr/bin/env bash
# The README's run command on a machine without a display: scripts/run.sh builds the
# program, starts Xvfb with jwm on :77, says how to look at it, and starts the program from
# run/ (which holds KELM01.INI), whose main window "操作メニュ" then shows on :77.
source "$(dirname "$0")/lib.sh"
repo=$(cd "$(dirname "$0")/../.." && pwd)
RUN_DISPLAY=:77
[ ! -e /tmp/.X77-lock ] || e2e_fail "display $RUN_DISPLAY is already in use; the run command needs it"

# In a session of its own, so that the X server and window manager it starts end with it.
setsid env -u DISPLAY bash "$repo/scripts/run.sh" >"$E2E_WORK/run.log" 2>&1 &
run_pid=$!
stop_run() { kill -- -"$run_pid" 2>/dev/null || true; }
e2e_on_exit stop_run

main_shown() { [ -n "$(DISPLAY=$RUN_DISPLAY e2e_find_window '^操作メニュ$')" ]; }
e2e_wait_until 300 main_shown || {
    cp "$E2E_WORK/run.log" "$E2E_ARTIFACTS/" 2>/dev/null || true
    e2e_fail "the main window did not show on $RUN_DISPLAY"
}
grep -q "No display: started Xvfb on $RUN_DISPLAY with jwm." "$E2E_WORK/run.log" ||
    e2e_fail "the run command did not say it started Xvfb"
grep -q "DISPLAY=$RUN_DISPLAY import -window root screen.png" "$E2E_WORK/run.log" ||
    e2e_fail "the run command did not say how to look at the screen"
[ -f "$repo/run/KELM01.INI" ] || e2e_fail "run/ holds no KELM01.INI"
mkdir -p "$E2E_ARTIFACTS"
DISPLAY=$RUN_DISPLAY import -window root "$E2E_ARTIFACTS/screen.png"
e2e_log "the run command shows the main window on $RUN_DISPLAY"
stop_run
e2e_log "PASS"
