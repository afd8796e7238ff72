#!/usr/bin/env bash
# End-to-end: the clock on top and out of the way under one window manager (or none), as a new
# user meets it: it maps exactly at the top right, 93 x 19, undecorated and without the focus; an
# xterm the user activates every 2 s is never above it for long; the focus is never the clock's;
# the designated screen saver still covers it; a screen locker (a full-screen override-redirect
# window) is never below it, and once the locker goes the clock is back on top within a second or
# so; it is on every workspace; a click activates it, and its desktop icon shows its class icon
# inside the work area.
#   wm_matrix.sh nowm|openbox|icewm|fluxbox|xfwm4|awesome|i3|metacity|marco
source "$(dirname "$0")/lib.sh"
MODE=$1
need xterm xlogo
start_display "$MODE"

# Screen saver XLOGO, covered while it runs, no dialog at start, seconds shown, black on white.
start_clock 'XLOGO\0\0\0\0\0\0\0\0''\0\0''\0\0''\1\0''\0\0\0\0''\377\377\377\0''\15\0'
exact() { [ "$(xstate geometry "$C")" = "454 0 93 19" ] && [ "$(xstate frame "$C")" = "454 0 93 19" ]; }
wait_for "the clock at 454,0 in 93x19 without a frame" exact
not_focused() { [ "$(xstate focus)" != "$C" ]; }
not_focused || fail "the clock took the focus when it mapped"

start xterm xterm -geometry 100x30+0+0
find_xterm() { xdotool search --pid "$xterm_PID" 2>/dev/null | head -n 1 | grep -q .; }
wait_for "the xterm's window" find_xterm
XT=$(printf '0x%x' "$(xdotool search --pid "$xterm_PID" | head -n 1)")
wait_for "the xterm shown" viewable "$XT"
# What a user's click on a task bar does: the window manager raises the window and focuses it.
activate() {
    if [ "$MODE" = nowm ]; then xdotool windowraise "$1" windowfocus "$1"; else xdotool windowactivate "$1"; fi
}
activate "$XT"
wait_for "the xterm to have the focus" focused "$XT"
above() { xstate above "$1" "$2"; }
wait_for "the clock above the xterm" above "$C" "$XT"

# Ten seconds of the xterm brought forward every 2 s, sampled every 50 ms.
end=$(($(now_ms) + 10000)) next=0 samples=0 up=0 since=0 longest=0
while [ "$(now_ms)" -lt $end ]; do
    t=$(now_ms)
    if [ "$t" -ge $next ]; then activate "$XT"; next=$((t + 2000)); fi
    not_focused || fail "the clock took the focus from the xterm"
    samples=$((samples + 1))
    if above "$C" "$XT"; then
        up=$((up + 1)) since=0
    else
        [ $since -ne 0 ] || since=$t
        [ $((t - since)) -le $longest ] || longest=$((t - since))
        [ $longest -le 1300 ] || fail "the clock stayed below the xterm for more than 1.3 s"
    fi
    sleep 0.05
done
[ $((up * 100)) -ge $((samples * 40)) ] || fail "the clock was above the xterm in only $up of $samples samples"
echo "lift: above in $up of $samples samples, longest below ${longest} ms"

# The designated screen saver, active, covers the clock and keeps it covered.
start xlogo xlogo -geometry 640x480+0+0
find_xlogo() { xdotool search --classname xlogo 2>/dev/null | head -n 1 | grep -q .; }
wait_for "xlogo's window" find_xlogo
X=$(printf '0x%x' "$(xdotool search --classname xlogo | head -n 1)")
wait_for "xlogo shown" viewable "$X"
# Under i3 a tiled window is never above a floating one: the saver shows itself full-screen.
[ "$MODE" != i3 ] || i3-msg -q "[id=$X] fullscreen enable"
activate "$X"
wait_for "the screen saver over the clock" above "$X" "$C"
end=$(($(now_ms) + 3000))
while [ "$(now_ms)" -lt $end ]; do
    above "$X" "$C" || fail "the clock lifted itself over the screen saver"
    sleep 0.05
done
kill -TERM "$xlogo_PID"
wait_exit xlogo
activate "$XT"
wait_for "the clock back above the xterm" above "$C" "$XT"

# A screen locker: nothing lifts the clock over it, even with the xterm above the clock meanwhile;
# once it has gone the clock is back on top within a second or so.
#   locker_round NAME WINDOW: the locker started as NAME shows WINDOW
locker_round() {
    local name=$1 lock=$2 pid_var=${1}_PID end gone_at back
    wait_for "the locker shown" viewable "$lock"
    activate "$XT"
    end=$(($(now_ms) + 10000))
    while [ "$(now_ms)" -lt $end ]; do
        ! above "$C" "$lock" || fail "the clock lifted itself over the screen locker $name"
        sleep 0.05
    done
    kill -KILL "${!pid_var}"
    gone_at=$(now_ms)
    wait_for "the clock back above the xterm after $name" above "$C" "$XT"
    back=$(($(now_ms) - gone_at))
    [ $back -le 2500 ] || fail "the clock came back above the xterm only $back ms after $name went"
    echo "$name: never below it; back on top $back ms after it went"
}
start locker "$E2E_BIN/raiser" --cover
wait_for "the locker's window" has_said locker '^0x'
locker_round locker "$(head -n 1 "$E2E_TMP/locker.out")"

# The real one, where it can run (it is set-user-id, which some sandboxes refuse).
if command -v slock >/dev/null; then
    start slock slock
    slock_window() {
        ! kill -0 "$slock_PID" 2>/dev/null && return 0
        xstate windows | awk '$2 == "viewable" && $3 == "override" && $6 == 640 && $7 == 480' | grep -q .
    }
    wait_for "slock to lock or end" slock_window
    if kill -0 "$slock_PID" 2>/dev/null; then
        locker_round slock "$(xstate windows | awk '$2 == "viewable" && $3 == "override" && $6 == 640 && $7 == 480 { print $1; exit }')"
    else
        echo "slock: cannot run here ($(head -c 200 "$E2E_TMP/slock.err")); the stand-in alone"
    fi
fi

# Ownership is believed only within one program: a window of another client's naming the clock
# as its owner is not the clock's, and the clock lifts itself over it. (Window managers keep a
# transient above its owner themselves, so this is a matter for the screen alone.)
if [ "$MODE" = nowm ]; then
    start claimer "$E2E_BIN/raiser" 0 0 640 480 --transient-for "$C"
    wait_for "the claiming client's window" has_said claimer '^0x'
    CL=$(head -n 1 "$E2E_TMP/claimer.out")
    wait_for "the clock above the window claiming it as owner" above "$C" "$CL"
    kill -KILL "$claimer_PID"
    echo "claimed owner: lifted over the claimer"
fi

# On every workspace.
desktops=$(xprop -root _NET_NUMBER_OF_DESKTOPS 2>/dev/null | awk '{print $3}')
if [ "$MODE" = i3 ]; then
    i3-msg -q workspace 2
    wait_for "the xterm's workspace hidden" hidden "$XT"
    viewable "$C" || fail "the clock is not on the other workspace"
    i3-msg -q workspace 1
    echo "sticky: on both workspaces"
elif [ -n "$desktops" ] && [ "$desktops" -ge 2 ]; then
    xdotool set_desktop 1
    wait_for "the xterm's desktop hidden" hidden "$XT"
    viewable "$C" || fail "the clock is not on the other desktop"
    xdotool set_desktop 0
    echo "sticky: on both desktops"
fi
wait_for "the xterm back" viewable "$XT"

# A click activates the clock; I makes its desktop icon, inside the work area, showing the class icon.
xdotool mousemove 470 8 click 1
wait_for "the clock to be active after a click" focused "$C"
xdotool key i
wait_for "the clock window hidden" hidden "$C"
wait_for "the desktop icon" has_clock_popup
read -r I _ _ x y w h < <(clock_popup)
read -r ax ay aw ah < <(xprop -root _NET_WORKAREA 2>/dev/null | awk -F' = ' '{gsub(",", ""); split($2, n, " "); print n[1], n[2], n[3], n[4]}' || true)
[ -n "${aw:-}" ] || { ax=0 ay=0 aw=640 ah=480; }
[ "$x" -ge "$ax" ] && [ "$y" -ge "$ay" ] && [ $((x + w)) -le $((ax + aw)) ] && [ $((y + h)) -le $((ay + ah)) ] ||
    fail "the desktop icon at $x,$y ${w}x$h is outside the work area $ax,$ay ${aw}x$ah"
icon_shown() { xstate icon "$C" "$I"; }
wait_for "the taskbar icon to be the desktop icon's picture" icon_shown
echo "ok"
