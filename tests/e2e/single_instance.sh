#!/usr/bin/env bash
# End-to-end: two copies started at the same moment: exactly one runs. After the running one is
# killed with SIGKILL, a new copy starts at once: a crashed instance never holds the lock.
#   single_instance.sh nowm|openbox
source "$(dirname "$0")/lib.sh"
start_display "$1"

start first "$E2E_BIN/driverprog" --lock e2e
start second "$E2E_BIN/driverprog" --lock e2e
one_decided() { has_said first 'already running' || has_said second 'already running'; }
wait_for "one copy to refuse to run" one_decided
shown() { has_said first '^window ' || has_said second '^window '; }
wait_for "the other copy to show its window" shown
if has_said first '^window '; then running=first refused=second; else running=second refused=first; fi
has_said "$running" 'already running' && fail "both copies decided alike"
has_said "$refused" '^window ' && fail "both copies run"
pid_var=${running}_PID
kill -KILL "${!pid_var}"
gone() { ! kill -0 "${!pid_var}" 2>/dev/null; }
wait_for "the running copy to die" gone

start third "$E2E_BIN/driverprog" --lock e2e
wait_for "a new copy to run" has_said third '^window '
has_said third 'already running' && fail "the killed copy kept the lock"
echo "ok"
