#!/usr/bin/env bash
# End-to-end: the ways a program is asked to end. The window manager's close request (the user's
# close button) and a termination signal both end it in order: its window is destroyed, its own
# WM_DESTROY handler runs (the test program posts its quit code there) and the exit status says so.
#   ending.sh nowm|openbox [driverprog|testprog]
source "$(dirname "$0")/lib.sh"
MODE=$1 KIND=${2:-driverprog}
start_display "$MODE"

extra=()
expected=0
if [ "$KIND" = testprog ]; then extra=(quit=7); expected=7; fi

ends_with() {  # NAME STATUS
    wait_exit "$1"
    [ $EXIT_STATUS -eq "$2" ] || fail "$1 exited with status $EXIT_STATUS, not $2"
}

start_program closed "$KIND" 454 0 93 17 "${extra[@]}"
wait_for "the program's window" has_window closed "$KIND"
W=$(window_of closed "$KIND")
mapped() { xstate geometry "$W"; }
wait_for "the window mapped" mapped
xstate close "$W"
ends_with closed $expected

start_program signalled "$KIND" 454 0 93 17 "${extra[@]}"
wait_for "the program's window" has_window signalled "$KIND"
signal TERM "$signalled_PID"
ends_with signalled $expected
grep -qE 'Sanitizer|runtime error' "$E2E_TMP"/*.err && fail "sanitizer report"
echo "ok"
