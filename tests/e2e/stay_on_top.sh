#!/usr/bin/env bash
# End-to-end: another client raises itself every half second and holds the focus; the program,
# lifting itself once a second, is above it again within a second of each lift, and the other
# client keeps the focus throughout.
#   stay_on_top.sh nowm|openbox [driverprog|testprog]
source "$(dirname "$0")/lib.sh"
MODE=$1 KIND=${2:-driverprog}
start_display "$MODE"

start_raiser other 0 0 640 480

extra=()
[ "$KIND" = testprog ] && extra=(lift=1)  # SW_SHOWNA on every tick
start_program prog "$KIND" 454 0 93 17 "${extra[@]}"
wait_for "the program's window" has_window prog "$KIND"
W=$(window_of prog "$KIND")
on_top() { [ "$(xstate top)" = "$W" ]; }
covered() { [ "$(xstate top)" = "$R" ]; }
wait_for "the program on top" on_top
# From the first lift on (its first timer tick may take longer than a second to come):
wait_for "the other client to raise itself over the program" covered
wait_for "the program's first lift" on_top

# Eight seconds of the other client raising itself.
watch_lifts 8000 "$W" "$R"
[ $LIFTS -ge 4 ] || fail "the program came back on top only $LIFTS times in 8 s"
# Waiting is sleeping: the program used little processor time in those eight seconds.
read -r -a stat <"/proc/$prog_PID/stat"
cpu_ticks=$((stat[13] + stat[14]))
[ $cpu_ticks -lt $(($(getconf CLK_TCK) * 2)) ] || fail "the program used $cpu_ticks clock ticks of processor time"
echo "ok: back on top $LIFTS times, longest time covered ${LONGEST_COVERED} ms"
