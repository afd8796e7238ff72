#!/usr/bin/env bash
# End-to-end: the clock on a Wayland compositor stays above the other windows, through XWayland
# (x11) or natively (wayland): with a native Wayland window active before the clock starts, for
# 3 s, then an X11 xterm and the native window brought forward in turn every 2 s, what the
# compositor shows at the clock's place is the clock in every sample (every 50 ms for 11 s), and
# the window brought forward keeps the focus.
#   compositor_on_top.sh sway|kwin|mutter x11|wayland
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/wayland_lib.sh"
DRIVER=$2
start_compositor "$1"

# Both in colours the clock's face never has: the native window covers the output, the xterm
# (with its frame) the top.
NATIVE=FF00FF XTERM=00FFFF
start_native other "$NATIVE" --size "$(output_size w)x$(output_size h)"
activate_native other

case "$DRIVER" in
    x11)
        # Screen saver XLOGO, covered while it runs, no dialog at start, seconds shown, black on white.
        # Forced: on a compositor with layer shell (KWin) the clock would choose the native driver.
        PERCHLIN_DRIVER=x11 start_clock 'XLOGO\0\0\0\0\0\0\0\0''\0\0''\0\0''\1\0''\0\0\0\0''\377\377\377\0''\15\0'
        wait_for "the clock shown" viewable "$C"
        read -r cx cy cw ch < <(xstate geometry "$C")
        ;;
    wayland)
        # At the top right as on X11: 93 px in from the right edge, at the top, 93 x 19.
        PERCHLIN_DRIVER=wayland start_clock
        cx=$(($(output_size w) - 186)) cy=0 cw=93 ch=19
        ;;
    *) fail "unknown driver $DRIVER (x11, wayland)" ;;
esac
echo "$COMPOSITOR: the $DRIVER clock at $cx,$cy ${cw}x$ch"

# covered: how many pixels at the clock's place are not the clock's (its face is black on white).
covered() { foreign_pixels "$cx" "$cy" "$cw" "$ch"; }

# Per window in front: samples, samples with the clock in sight, the longest stretch below (ms).
declare -A samples=([native]=0 [xterm]=0) up=([native]=0 [xterm]=0) longest=([native]=0 [xterm]=0)
# sample FRONT MS: every 50 ms for MS ms, with FRONT (native or xterm) active and keeping the focus.
sample() {
    local front=$1 end=$(($(now_ms) + $2)) since=0 t n here=0 seen=0
    while [ "$(now_ms)" -lt $end ]; do
        t=$(now_ms)
        n=$(covered)
        samples[$front]=$((samples[$front] + 1)) here=$((here + 1))
        if [ "$n" -eq 0 ]; then
            up[$front]=$((up[$front] + 1)) since=0 seen=$((seen + 1))
        else
            [ $since -ne 0 ] || since=$t
            [ $((t - since)) -le ${longest[$front]} ] || longest[$front]=$((t - since))
            echo "$t $front covered=$n" >>"$E2E_TMP/samples.err"
        fi
        if [ "$front" = native ]; then
            native_active other || fail "the native window lost the focus (to the clock?)"
        else
            focused "$XT" || fail "the xterm lost the focus to $(xstate focus)"
        fi
        n=$((t + 50 - $(now_ms)))
        [ $n -le 0 ] || sleep "0.$(printf '%03d' $n)"
    done
    echo "  $2 ms with the $front window active: the clock in sight in $seen of $here samples"
}

# Only the native window active since the clock started: once its first frame shows (within 5 s,
# else the samples say it), the clock stays in sight.
t0=$(now_ms)
until [ "$(covered)" -eq 0 ] || [ $(($(now_ms) - t0)) -gt 5000 ]; do sleep 0.05; done
echo "$COMPOSITOR: the clock in sight $(($(now_ms) - t0)) ms after it mapped"
sample native 3000
need xterm
# Over the top alone: a click near the bottom reaches the native window.
start xterm xterm -bg "#$XTERM" -geometry 110x16+0+0
find_xterm() { xdotool search --pid "$xterm_PID" 2>/dev/null | head -n 1 | grep -q .; }
wait_for "the xterm's window" find_xterm
XT=$(printf '0x%x' "$(xdotool search --pid "$xterm_PID" | head -n 1)")
wait_for "the xterm shown" viewable "$XT"
activate_x11 "$XT"
sample xterm 2000
activate_native other
sample native 2000
activate_x11 "$XT"
sample xterm 2000
activate_native other
sample native 2000

for w in native xterm; do
    echo "$COMPOSITOR: the clock above the active $w window in ${up[$w]} of ${samples[$w]} samples," \
        "longest below ${longest[$w]} ms"
done
for w in native xterm; do
    [ "${up[$w]}" -eq "${samples[$w]}" ] ||
        fail "the clock dipped below the $w window in $((samples[$w] - up[$w])) of ${samples[$w]} samples"
done

# Through XWayland the designated screen saver, an X program, covers the clock while it is active:
# the clock gives up the above state, and takes it again once another window is active.
if [ "$DRIVER" = x11 ]; then
    need xlogo
    start xlogo xlogo -geometry "$(output_size w)x$(output_size h)+0+0"
    find_xlogo() { xdotool search --classname xlogo 2>/dev/null | head -n 1 | grep -q .; }
    wait_for "xlogo's window" find_xlogo
    X=$(printf '0x%x' "$(xdotool search --classname xlogo | head -n 1)")
    wait_for "xlogo shown" viewable "$X"
    activate_x11 "$X"
    hidden_by_saver() { [ "$(covered)" -gt 0 ]; }
    wait_for "the screen saver over the clock" hidden_by_saver
    end=$(($(now_ms) + 2000))
    while [ "$(now_ms)" -lt $end ]; do
        hidden_by_saver || fail "the clock lifted itself over the screen saver"
        sleep 0.05
    done
    signal TERM "$xlogo_PID"  # it may have ended already
    wait_exit xlogo
    activate_native other
    in_sight() { [ "$(covered)" -eq 0 ]; }
    wait_for "the clock back in sight once the saver went" in_sight
    echo "$COMPOSITOR: the screen saver covered the clock, which came back once it went"
fi
echo "ok"
