#!/usr/bin/env bash
# End-to-end: two copies started at the same moment: exactly one runs, and the other (through the
# whole platform) says on standard error that another copy runs. After the running one is killed
# with SIGKILL, a new copy starts at once: a crashed instance never holds the lock.
#   single_instance.sh nowm|openbox [driverprog|testprog]
source "$(dirname "$0")/lib.sh"
MODE=$1 KIND=${2:-driverprog}
start_display "$MODE"

extra=()
[ "$KIND" = driverprog ] && extra=(--lock e2e)
start_program first "$KIND" 454 0 93 17 "${extra[@]}"
start_program second "$KIND" 454 0 93 17 "${extra[@]}"
one_decided() { refused first "$KIND" || refused second "$KIND"; }
wait_for "one copy to refuse to run" one_decided
shown() { has_window first "$KIND" || has_window second "$KIND"; }
wait_for "the other copy to show its window" shown
if refused second "$KIND"; then running=first refusing=second; else running=second refusing=first; fi
refused "$running" "$KIND" && fail "both copies refused to run"
has_window "$refusing" "$KIND" && fail "both copies run"
wait_exit "$refusing"
[ $EXIT_STATUS -ne 0 ] || fail "the refused copy exited with status 0"
if [ "$KIND" = testprog ]; then
    # The platform says why, on standard error, before the program has its say.
    name=$(basename "$E2E_TESTPROG")
    grep -qx "$name: another copy of $name is already running on this display" "$E2E_TMP/$refusing.err" ||
        fail "the refused copy did not say why on standard error"
    grep -q 'already running' "$E2E_TMP/$running.err" && fail "the running copy said another one runs"
fi
pid_var=${running}_PID
signal KILL "${!pid_var}"
gone() { ! running "${!pid_var}"; }
wait_for "the running copy to die" gone

start_program third "$KIND" 454 0 93 17 "${extra[@]}"
decided() { has_window third "$KIND" || refused third "$KIND"; }
wait_for "a new copy to decide" decided
refused third "$KIND" && fail "the killed copy kept the lock"
echo "ok"
