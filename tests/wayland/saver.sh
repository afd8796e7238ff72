#!/usr/bin/env bash
# End-to-end on sway: the screen saver's exception through the compositor's toplevel list. The
# designated saver here is "FOOT", which a terminal with that app_id stands for: while it is the
# activated window the clock lets itself be covered (it leaves the screen, as nothing covers the
# overlay layer), and once another window is activated it is back. Then a request to end stops the
# clock in order, and a clock whose compositor goes away ends too.
source "$(dirname "$0")/sway_lib.sh"

start_sway 'for_window [app_id="other"] floating enable, resize set 400 200, move position 50 50' \
    'for_window [app_id="foot"] floating enable, resize set 400 200, move position 500 300'
start_input
# The settings: saver FOOT, covered while it runs, no dialog at start, seconds shown, black on white.
printf 'FOOT\0\0\0\0\0\0\0\0\0''\0\0''\0\0''\1\0''\0\0\0\0''\377\377\377\0''\15\0' >"$WL_TMP/windows/PERCHLIN.INI"
chmod 666 "$WL_TMP/windows/PERCHLIN.INI"
user_start other foot --app-id=other sh -c 'sleep 600'
other_focused() { [ "$(focused_app)" = other ]; }
wait_for "another program focused first" other_focused
user_start clock "$WL_TMP/bin/perchlin"

W=93 H=19
L=$((1024 - 2 * W))
clock_shown() { shot && [ "$(pixel $L 0)" = 000000 ] && [ "$(pixel $((L + 1)) 1)" = FFFFFF ]; }
wait_for "the clock" clock_shown

# The saver comes up and is activated: the clock goes within its next ticks, and stays away.
user_start saver foot --app-id=foot sh -c 'sleep 600'
saver_focused() { [ "$(focused_app)" = foot ]; }
wait_for "the saver focused" saver_focused
clock_gone() { shot && ! clock_shown; }
wait_for "the clock to let the saver cover it" clock_gone
end=$((SECONDS + 3))
while [ $SECONDS -lt $end ]; do
    clock_shown && fail "the clock came back over the saver"
    sleep 0.1
done

# Another program activated: the clock is back.
click 100 100
wait_for "the other program focused" other_focused
wait_for "the clock back" clock_shown

# A request to end: the clock ends in order, with status 0.
signal TERM "$clock_PID"
clock_ended() { ! running "$clock_PID"; }
wait_for "the clock to end on SIGTERM" clock_ended
wait "$clock_PID" && status=0 || status=$?
[ "$status" -eq 0 ] || fail "the clock ended with status $status on SIGTERM"

# The compositor goes: the clock ends.
user_start clock2 "$WL_TMP/bin/perchlin"
wait_for "the clock again" clock_shown
signal KILL "$sway_PID"
clock2_ended() { ! running "$clock2_PID"; }
wait_for "the clock to end with its compositor" clock2_ended
echo ok
