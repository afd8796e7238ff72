#!/usr/bin/env bash
# End-to-end: the clock itself. It starts at the top of the screen one clock-width in from the
# right edge, stays above a program that keeps raising itself and keeps the focus, lets itself be
# covered while the designated screen saver (here xlogo) is the active program, and lifts itself
# again once another program is active.
#   perchlin.sh nowm|openbox
source "$(dirname "$0")/lib.sh"
MODE=$1
need xlogo
start_display "$MODE"

start_raiser other 0 0 640 480

# The settings: screen saver XLOGO, covered while it runs, no dialog at start, seconds shown,
# black on white, the system font.
start_clock 'XLOGO\0\0\0\0\0\0\0\0''\0\0''\0\0''\1\0''\0\0\0\0''\377\377\377\0''\15\0'
at_place() { read -r x y w _ < <(xstate geometry "$C") && [ "$x $y $w" = "454 0 93" ]; }
wait_for "the clock at the top, one clock-width in from the right" at_place
on_top() { [ "$(xstate top)" = "$1" ]; }
wait_for "the clock on top" on_top "$C"

# Four seconds of the other program raising itself: the clock is back within its next tick.
watch_lifts 4000 "$C" "$R"
[ $LIFTS -ge 2 ] || fail "the clock came back on top only $LIFTS times"

# The screen saver becomes the active program and covers the clock: it stays covered.
signal KILL "$other_PID"
start xlogo xlogo -geometry 640x480+0+0
find_xlogo() { xdotool search --classname xlogo | head -n 1 | grep -q .; }
wait_for "xlogo's window" find_xlogo
X=$(printf '0x%x' "$(xdotool search --classname xlogo | head -n 1)")
if [ "$MODE" = openbox ]; then xdotool windowactivate --sync "$X"; else xdotool windowraise "$X" windowfocus --sync "$X"; fi
wait_for "the screen saver on top" on_top "$X"
end=$(($(now_ms) + 3000))
while [ "$(now_ms)" -lt $end ]; do
    on_top "$X" || fail "the clock lifted itself over the screen saver"
    sleep 0.05
done
running "$clock_PID" || fail "the clock has gone"

# Another program active again: the clock lifts itself.
start again "$E2E_BIN/raiser" 0 0 640 480
wait_for "another program" has_said again '^0x'
wait_for "the clock back on top" on_top "$C"
echo "ok"
