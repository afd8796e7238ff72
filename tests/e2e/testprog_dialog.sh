#!/usr/bin/env bash
# End-to-end: the test program's settings dialog on a real display. It opens at start as a window
# of its own, typed as a dialog and transient for the program's window, with the focus; Tab and
# typing reach its alarm-time box; Enter there shows a message box above it, with the focus, and
# its Enter gives the focus back to the dialog; Esc closes the dialog and the focus goes back to
# the program's window. Opened again (G) with its message box up, while another client raises
# itself over them all and the program lifts its window once a second without taking the focus,
# the dialog and the box are lifted with it, above it.
#   testprog_dialog.sh nowm|openbox
source "$(dirname "$0")/lib.sh"
MODE=$1
need xprop
[ -n "${E2E_TESTPROG:-}" ] || fail "E2E_TESTPROG must name the test program"
start_display "$MODE"
start prog "$E2E_TESTPROG" x=10 y=10 w=160 h=40 show=4 echo=1 dialog=1 lift=1

titled() { shown_titled "$prog_PID" "$1"; }
wait_for "the program's window" titled '^Tick'
P=$(titled '^Tick')
wait_for "the dialog" titled 'TestProg Settings'
D=$(titled 'TestProg Settings')
wait_for "the dialog to have the focus" focused "$D"
xprop -id "$D" _NET_WM_WINDOW_TYPE | grep -q '_NET_WM_WINDOW_TYPE_DIALOG' || fail "the dialog is not typed DIALOG"
xprop -id "$D" WM_TRANSIENT_FOR | grep -qi "$P" || fail "the dialog is not transient for $P"
read -r _ _ w h < <(xstate geometry "$D")
[ "$w" -eq 406 ] && [ "$h" -eq 276 ] || fail "the dialog is $w x $h, not 406 x 276 (its own frame and caption only)"

# From OK, eleven tabs reach the alarm-time box, whose text is selected and typed over; the
# program shows what the box holds as its last input, in its title ("Tick N Time 12:30").
xdotool key Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab
xdotool type --delay 30 "12:30"
title_ends() { [[ "$(title_of "$P")" == *" $1" ]]; }
# When the typing never shows, what the title shows tells where it went.
(wait_for "the typing in the alarm-time box" title_ends "Time 12:30") ||
    fail "the program's title is \"$(title_of "$P")\"; the focus is on $(xstate focus) (the dialog: $D)"

# Enter: the bad-time box, above the dialog, with the focus.
xdotool key Return
wait_for "the message box" titled 'Bad Alarm Time!'
B=$(titled 'Bad Alarm Time!')
wait_for "the message box to have the focus" focused "$B"
# (The program lifts its window, then the dialog, then the box, every second: a look at the
# stacking may fall between two of those lifts, so the order is waited for.)
depth() { xstate windows | awk -v w="$1" '$1 == w { print NR; exit }'; }
stacked() { [ "$(depth "$B")" -lt "$(depth "$D")" ] && [ "$(depth "$D")" -lt "$(depth "$P")" ]; }
wait_for "the message box above the dialog, above the program's window" stacked
xdotool key Return
no_box() { ! titled 'Bad Alarm Time!'; }
wait_for "the message box to close" no_box
wait_for "the focus back in the dialog" focused "$D"

# Esc closes the dialog; the focus goes back to its owner.
xdotool key Escape
no_dialog() { ! titled 'TestProg Settings'; }
wait_for "the dialog to close" no_dialog
wait_for "the focus back on the program's window" focused "$P"

xdotool key g
wait_for "the dialog again" titled 'TestProg Settings'
D=$(titled 'TestProg Settings')
wait_for "the dialog to have the focus again" focused "$D"
xdotool key Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Return
wait_for "the message box again" titled 'Bad Alarm Time!'
B=$(titled 'Bad Alarm Time!')
start_raiser raiser 0 0 640 480
# Each time the other client has covered them, the program's lift brings its window back above
# it with the dialog above the window and the box above the dialog (without them the dialog and
# the box would stay under the other client). Where the window manager has been asked to hold the
# window above others (the driver's way once plain lifts do not hold, as on a loaded machine),
# the other client no longer covers them: the three then stand in that order above it.
lifted_together() {
    local p r d b
    read -r p r d b < <(echo "$(depth "$P") $(depth "$R") $(depth "$D") $(depth "$B")")
    [ "$p" -lt "$r" ] && [ "$d" -lt "$p" ] && [ "$b" -lt "$d" ]
}
held_above() { xprop -id "$P" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }
for round in 1 2 3; do
    covered() { [ "$(depth "$R")" -lt "$(depth "$P")" ] || held_above; }
    wait_for "the other client over the program, or the program held above (round $round)" covered
    wait_for "the program, its dialog and its box lifted together (round $round)" lifted_together
done
focused "$R" || fail "the lifts took the focus from the other client"
