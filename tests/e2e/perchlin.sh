#!/usr/bin/env bash
# End-to-end: the clock itself. It starts at the top of the screen one clock-width in from the
# right edge, stays above a program that keeps raising itself and keeps the focus, lets itself be
# covered while the designated screen saver (here xlogo) is the active program, and lifts itself
# again once another program is active.
#   perchlin.sh nowm|openbox
source "$(dirname "$0")/lib.sh"
MODE=$1
[ -n "${E2E_PERCHLIN:-}" ] || fail "E2E_PERCHLIN must name the clock"
need xlogo
start_display "$MODE"

# The settings file: screen saver XLOGO, covered while it runs, no dialog at start, seconds shown,
# black on white, the system font. 29 bytes, little-endian.
export PERCHLIN_WINDIR=$E2E_TMP/windows
mkdir -p "$PERCHLIN_WINDIR"
printf 'XLOGO\0\0\0\0\0\0\0\0''\0\0''\0\0''\1\0''\0\0\0\0''\377\377\377\0''\15\0' >"$PERCHLIN_WINDIR/PERCHLIN.INI"
[ "$(wc -c <"$PERCHLIN_WINDIR/PERCHLIN.INI")" -eq 29 ] || fail "the settings file is not 29 bytes"

start other "$E2E_BIN/raiser" 0 0 640 480
wait_for "the other client's window" has_said other '^0x'
R=$(head -n 1 "$E2E_TMP/other.out")
focused() { [ "$(xstate focus)" = "$1" ]; }
wait_for "the other client to have the focus" focused "$R"

start clock "$E2E_PERCHLIN"
clock_window() { xdotool search --pid "$clock_PID" 2>/dev/null | head -n 1 | grep -q .; }
wait_for "the clock's window" clock_window
C=$(printf '0x%x' "$(xdotool search --pid "$clock_PID" | head -n 1)")
at_place() { read -r x y w _ < <(xstate geometry "$C") && [ "$x $y $w" = "454 0 93" ]; }
wait_for "the clock at the top, one clock-width in from the right" at_place
on_top() { [ "$(xstate top)" = "$1" ]; }
wait_for "the clock on top" on_top "$C"

# Four seconds of the other program raising itself: the clock is back within its next tick.
now_ms() { date +%s%3N; }
end=$(($(now_ms) + 4000)) covered_since=0 returns=0
while [ "$(now_ms)" -lt $end ]; do
    top=$(xstate top)
    focused "$R" || fail "the clock took the focus"
    t=$(now_ms)
    if [ "$top" = "$R" ]; then [ $covered_since -ne 0 ] || covered_since=$t
    elif [ "$top" = "$C" ] && [ $covered_since -ne 0 ]; then returns=$((returns + 1)) covered_since=0; fi
    [ $covered_since -eq 0 ] || [ $((t - covered_since)) -le 1600 ] || fail "the clock stayed covered for 1.6 s"
    sleep 0.02
done
[ $returns -ge 2 ] || fail "the clock came back on top only $returns times"

# The screen saver becomes the active program and covers the clock: it stays covered.
kill -KILL "$other_PID"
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
kill -0 "$clock_PID" 2>/dev/null || fail "the clock has gone"

# Another program active again: the clock lifts itself.
start again "$E2E_BIN/raiser" 0 0 640 480
wait_for "another program" has_said again '^0x'
wait_for "the clock back on top" on_top "$C"
echo "ok"
