#!/usr/bin/env bash
# End-to-end: the X server dies under a running program; the program notices, ends in order and
# exits with a non-zero status, without a crash or a sanitizer report.
#   display_gone.sh nowm|openbox [driverprog|testprog]
source "$(dirname "$0")/lib.sh"
MODE=$1 KIND=${2:-driverprog}
start_display "$MODE"

start_program prog "$KIND" 454 0 93 17
wait_for "the program's window" has_window prog "$KIND"
signal KILL "$XVFB_PID"
wait_exit prog
[ $EXIT_STATUS -ne 0 ] || fail "the program exited with status 0"
[ $EXIT_STATUS -lt 128 ] || fail "the program died of signal $((EXIT_STATUS - 128))"
grep -qE 'Sanitizer|runtime error' "$E2E_TMP/prog.err" && fail "sanitizer report"
echo "ok: exit status $EXIT_STATUS"
