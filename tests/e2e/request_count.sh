#!/usr/bin/env bash
# End-to-end: what the clock's steady ticks ask of the X server, counted by the driver itself
# (PERCHLIN_X11_COUNTS). Over 30 s of the clock alone no request waits for an answer, with a window
# manager or without, and each tick sends at most one request.
#   request_count.sh nowm|openbox
source "$(dirname "$0")/lib.sh"
MODE=$1
start_display "$MODE"
export PERCHLIN_X11_COUNTS=$E2E_TMP/counts.txt
start_clock
on_top() { [ "$(xstate top)" = "$C" ]; }
wait_for "the clock on top" on_top
sleep 2  # past the start and the first lift: from here on every tick is a steady one

# The latest line of the count file, and the first at least 30 s after it.
lines() { [ -s "$PERCHLIN_X11_COUNTS" ] && tail -n 1 "$PERCHLIN_X11_COUNTS"; }
wait_for "a first count" lines
read -r t0 requests0 trips0 < <(lines)
later() { awk -v t="$((t0 + 30000))" '$1 >= t { found = 1 } END { exit !found }' "$PERCHLIN_X11_COUNTS"; }
E2E_DEADLINE=60 wait_for "30 s of ticks" later
read -r t1 requests1 trips1 < <(awk -v t="$((t0 + 30000))" '$1 >= t { print; exit }' "$PERCHLIN_X11_COUNTS")
requests=$((requests1 - requests0)) trips=$((trips1 - trips0)) ms=$((t1 - t0))
echo "in $ms ms: $requests requests, $trips of them waiting for a reply"
[ "$requests" -gt 0 ] || fail "the clock sent nothing in 30 s: the face did not advance"
# Nothing is asked of the server in a steady tick, with a window manager or without: what the
# clock must know comes from events.
[ "$trips" -eq 0 ] || fail "$trips requests waited for a reply in 30 steady ticks ($MODE)"
# At most one batch a tick: the face's changed pixels (the seconds move every tick).
[ "$requests" -le 32 ] || fail "$requests requests in 30 steady ticks"
running "$clock_PID" || fail "the clock has gone"
