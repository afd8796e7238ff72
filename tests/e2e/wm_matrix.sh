#!/usr/bin/env bash
# End-to-end: the clock on top and out of the way under one window manager (or none), as a new
# user meets it: it maps exactly at the top right, 93 x 19, undecorated and without the focus; an
# xterm the user activates every 2 s is never above it for long; the focus is never the clock's,
# from its map on; an ordinary program's full-screen window is lifted over like any other, while
# the designated screen saver still covers it; a screen locker (a full-screen override-redirect
# window, or the server's own saver) is never below it, and once the locker goes the clock is back
# on top within a second or so; it is on every workspace; a click activates it, and its desktop
# icon shows its class icon inside the work area.
# ORDER is which starts first: the xterm (as when the clock is launched from a terminal) or the clock.
#   wm_matrix.sh MODE [other-first|clock-first]     (MODE: see window_managers.sh)
source "$(dirname "$0")/lib.sh"
MODE=$1 ORDER=${2:-clock-first}
case "$ORDER" in other-first | clock-first) ;; *) fail "unknown order $ORDER" ;; esac
need xterm xlogo wmctrl
start_display "$MODE"
activate() { wm_activate "$MODE" "$1"; }
above() { xstate above "$1" "$2"; }
not_focused() { [ "$(xstate focus)" != "$C" ]; }

[ "$ORDER" = clock-first ] || start_active_xterm "$MODE"

# The focus, every 50 ms from just before the clock maps until the xterm's activations are over.
bash -c 'while :; do "$1" focus; sleep 0.05; done' focus "$E2E_BIN/xstate" >"$E2E_TMP/focus.samples" 2>/dev/null &
E2E_PIDS+=($!)
e2e_note_started $!
FOCUS_SAMPLER=$!
# Screen saver XLOGO, covered while it runs, no dialog at start, seconds shown, black on white.
start_clock 'XLOGO\0\0\0\0\0\0\0\0''\0\0''\0\0''\1\0''\0\0\0\0''\377\377\377\0''\15\0'
exact() { [ "$(xstate geometry "$C")" = "454 0 93 19" ] && [ "$(xstate frame "$C")" = "454 0 93 19" ]; }
wait_for_quietly exact ||
    fail "the clock is at $(xstate geometry "$C") in a frame at $(xstate frame "$C"), not at 454 0 93 19 without a frame"

[ "$ORDER" = other-first ] || start_active_xterm "$MODE"
wait_for "the clock above the xterm" above "$C" "$XT"

# Ten seconds of the xterm brought forward every 2 s, sampled every 50 ms.
activate_and_sample "$MODE" 10000
kill -TERM $FOCUS_SAMPLER
wait $FOCUS_SAMPLER 2>/dev/null || true
echo "lift: above in $up of $samples samples, longest below ${longest} ms"
focus_samples=$(wc -l <"$E2E_TMP/focus.samples") focused_samples=$(grep -cx "$C" "$E2E_TMP/focus.samples" || true)
[ "$focused_samples" -eq 0 ] || fail "the clock had the focus in $focused_samples of $focus_samples samples from its map on"
echo "focus: never the clock's in $focus_samples samples from its map on"
[ $((up * 100)) -ge $((samples * 40)) ] || fail "the clock was above the xterm in only $up of $samples samples"
[ $longest -le 1300 ] || fail "the clock stayed below the xterm for $longest ms at a stretch, more than 1.3 s"

# The designated screen saver, active, covers the clock and keeps it covered.
start xlogo xlogo -geometry 640x480+0+0
find_xlogo() { xdotool search --classname xlogo 2>/dev/null | head -n 1 | grep -q .; }
wait_for "xlogo's window" find_xlogo
X=$(printf '0x%x' "$(xdotool search --classname xlogo | head -n 1)")
wait_for "xlogo shown" viewable "$X"
# Under a tiling manager a tiled window is never above a floating one: the saver shows itself full-screen.
case "$MODE" in
    i3) i3-msg -q "[id=$X] fullscreen enable" ;;
    bspwm | dwm | herbstluftwm | spectrwm) wmctrl -i -r "$X" -b add,fullscreen ;;
esac
activate "$X"
wait_for "the screen saver over the clock" above "$X" "$C"
end=$(($(now_ms) + 3000))
while [ "$(now_ms)" -lt $end ]; do
    above "$X" "$C" || fail "the clock lifted itself over the screen saver"
    sleep 0.05
done
signal TERM "$xlogo_PID"  # it may have ended already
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
    signal KILL "${!pid_var}"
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
        ! running "$slock_PID" && return 0
        xstate windows | awk '$2 == "viewable" && $3 == "override" && $6 == 640 && $7 == 480' | grep -q .
    }
    wait_for "slock to lock or end" slock_window
    if running "$slock_PID"; then
        locker_round slock "$(xstate windows | awk '$2 == "viewable" && $3 == "override" && $6 == 640 && $7 == 480 { print $1; exit }')"
    else
        echo "slock: cannot run here ($(head -c 200 "$E2E_TMP/slock.err")); the stand-in alone"
    fi
fi

# The server's own screen saver: while it is on the clock does not lift itself (it would show over
# the saver's blank screen once the saver ends, before the locker behind it). Seen where activating
# the xterm puts it above the clock, which a manager that keeps the clock above does not.
xset s activate
activate "$XT"
xterm_over() { above "$XT" "$C"; }
if E2E_DEADLINE=3 wait_for_quietly xterm_over; then
    end=$(($(now_ms) + 3000)) woken=
    while [ "$(now_ms)" -lt $end ]; do
        # A manager that warps the pointer into the window it activates (cwm) ends the saver itself.
        xstate saver || { woken=1; break; }
        above "$XT" "$C" || { xstate saver || { woken=1; break; }; fail "the clock lifted itself while the server's screen saver was on"; }
        sleep 0.05
    done
    xset s reset
    wait_for "the clock back above the xterm after the server's screen saver" above "$C" "$XT"
    if [ -n "$woken" ]; then
        echo "server's screen saver: ended by the activation itself (the manager moved the pointer)"
    else
        echo "server's screen saver: no lift while it was on"
    fi
else
    xset s reset
    echo "server's screen saver: the manager keeps the clock above the activated xterm"
fi

# Ownership is believed only within one program: a window of another client's naming the clock
# as its owner is not the clock's, and the clock lifts itself over it. (Window managers keep a
# transient above its owner themselves, so this is a matter for the screen alone.)
if [ "$MODE" = nowm ]; then
    start claimer "$E2E_BIN/raiser" 0 0 640 480 --transient-for "$C"
    wait_for "the claiming client's window" has_said claimer '^0x'
    CL=$(head -n 1 "$E2E_TMP/claimer.out")
    wait_for "the clock above the window claiming it as owner" above "$C" "$CL"
    signal KILL "$claimer_PID"
    echo "claimed owner: lifted over the claimer"
fi

# On every workspace.
if wm_workspace "$MODE" 1; then
    wait_for "the xterm's workspace hidden" off_workspace "$XT"
    on_workspace "$C" || fail "the clock is not on the other workspace"
    wm_workspace "$MODE" 0
    echo "sticky: on both workspaces"
else
    echo "sticky: no workspaces"
fi
wait_for "the xterm back" on_workspace "$XT"

# An ordinary program's full-screen window (a video, a browser's F11) is lifted over like any other.
full_screen_xterm() {
    if [ "$MODE" = nowm ]; then
        xdotool windowmove "$XT" 0 0 windowsize "$XT" 640 480
    else
        xprop -root _NET_SUPPORTED | grep -q _NET_WM_STATE_FULLSCREEN || return 1
        wmctrl -i -r "$XT" -b add,fullscreen
    fi
}
if full_screen_xterm; then
    full_screen() {
        local x y w h
        read -r x y w h < <(xstate frame "$XT")
        [ "$x" -le 0 ] && [ "$y" -le 0 ] && [ $((x + w)) -ge 640 ] && [ $((y + h)) -ge 480 ]
    }
    wait_for "the xterm full-screen" full_screen
    activate "$XT"
    wait_for "the clock above the full-screen xterm" above "$C" "$XT"
    if [ "$MODE" = nowm ]; then xdotool windowsize "$XT" 400 300; else wmctrl -i -r "$XT" -b remove,fullscreen; fi
    # Done only once the manager has taken it out of full screen: mutter moves the focus about as
    # it does that, and would take it from a click made meanwhile.
    not_full_screen() {
        if [ "$MODE" = nowm ]; then ! full_screen; else ! xprop -id "$XT" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN; fi
    }
    wait_for "the xterm out of full screen" not_full_screen
    echo "full-screen program: lifted over"
else
    echo "full-screen program: the manager has no full-screen state"
fi

# A click activates the clock; I makes its desktop icon, inside the work area, showing the class icon.
wait_for "the clock back above the xterm" above "$C" "$XT"
# Once what the last step set off has settled (mutter moves the focus about for a while after a
# window leaves full screen): the xterm has the focus again.
wait_for "the xterm to have the focus again" focused "$XT"
xdotool mousemove 470 8 click 1
wait_for_quietly focused "$C" || fail "a click did not activate the clock: the focus is on $(xstate focus) \
    under the pointer $(xdotool getmouselocation), with $(xstate top) on top and the clock at $(xstate frame "$C")"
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
