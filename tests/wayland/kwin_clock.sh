#!/usr/bin/env bash
# End-to-end on KWin (headless, its own sockets): the clock through the Wayland driver, on KWin's
# layer shell (version 3: no on-demand keyboard). With a native window focused first and covering
# the output, the clock shows at the top, one clock-width in from the right edge, its face ticking,
# and the window keeps the keyboard; a click on the clock gives it the keyboard (Ctrl+Down moves it
# to the bottom edge) and a click on the window takes it back; a window opened after the clock has
# the keyboard, below it; Ctrl+click opens the dialog, which KWin shows at the centre and Escape
# closes; I makes it an icon at the bottom left. Judged from KWin's screenshots, its window list
# and what it tells the native windows; input goes through KWin's fake input (wlinput).
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/../e2e/wayland_lib.sh"
SHOT_FILE=$E2E_TMP/shot.ppm PPM_PROBE=$WL_TOOLS/ppm_probe
shot() { screen_shot "$SHOT_FILE"; }
source "$(dirname "$0")/clock_face.sh"

WIDTH=1024 HEIGHT=768
start_compositor kwin ${WIDTH}x$HEIGHT
start_input
NATIVE=FF00FF
start_native other "$NATIVE" --size ${WIDTH}x$HEIGHT
activate_native other
# has_keyboard [NAME]: the keyboard's last move, as the native window (other) was told it, was to it.
has_keyboard() { [ "$(grep -E '^keyboard( gone)?$' "$E2E_TMP/${1:-other}.out" | tail -n 1)" = keyboard ]; }
wait_for "the native window to have the keyboard" has_keyboard
# The window KWin has active: "X Y W H CAPTION" (the clock has no caption).
kwin_active() { kwin_windows | awk '$1 == "true" { $1 = ""; sub(/^ /, ""); print; exit }'; }
# typed TEXT: the keys the native window has had, in order, are TEXT's.
typed() { [ "$(sed -n 's/^key \(.\)$/\1/p' "$E2E_TMP/other.out" | tr -d '\n')" = "$1" ]; }

# No dialog at start, seconds shown, black on white.
PERCHLIN_DRIVER=wayland start_clock
L=$((WIDTH - 2 * W))
wait_for "the clock at the top, one clock-width in from the right, over the native window" clock_at $L 0
kwin_windows | grep -qx "false $L 0 $W $H " || fail "KWin does not list the clock, inactive, at $L,0 ${W}x$H"
wait_for_tick $L 0
for _ in $(seq 10); do
    clock_at $L 0 || fail "the clock is not in sight over the active window"
    native_active other && has_keyboard && [ "$(kwin_active)" = "0 0 $WIDTH $HEIGHT other" ] ||
        fail "the clock took the focus at start"
    sleep 0.1
done
input type a
wait_for "the key typed in the native window" typed a

# A click on the clock gives it the keyboard: the window loses it, and Ctrl+Down moves the clock.
input move $((L + 30)) 9 click
no_keyboard() { ! has_keyboard; }
wait_for "the native window to lose the keyboard on the click" no_keyboard
clock_active() { [ "$(kwin_active)" = "$L $1 $W $H" ]; }
wait_for "KWin to make the clock active" clock_active 0
input key ctrl+Down
wait_for "Ctrl+Down to move the clock to the bottom edge" clock_at $L $((HEIGHT - H))
typed a || fail "keys meant for the clock reached the native window"

# A click on the window takes the keyboard back.
input move 300 300 click
wait_for "the native window to take the keyboard back on the click" has_keyboard
[ "$(kwin_active)" = "0 0 $WIDTH $HEIGHT other" ] || fail "KWin has $(kwin_active) active, not the window clicked"
input type b
wait_for "the native window to have the keys again" typed ab

# A window opened once the clock runs is active, has the keyboard, and stays below the clock.
start_native late 00FFFF --size ${WIDTH}x$HEIGHT
late_focused() { native_active late && has_keyboard late; }
wait_for "the new window active with the keyboard" late_focused
clock_at $L $((HEIGHT - H)) || fail "the clock is not in sight over the window opened after it"
signal TERM "$late_PID"
wait_exit late
activate_native other
wait_for "the first window to have the keyboard again" has_keyboard

# Ctrl+click opens the dialog: a window of KWin's, active, at the centre (KWin's placement), drawn.
input move $((L + 30)) $((HEIGHT - 10)) click ctrl+left
dialog() { kwin_windows | awk '$6 == "Perchlin" && $7 == "v1.00" { print $1, $2, $3, $4, $5; exit }'; }
dialog_active() { [ "$(dialog | cut -d' ' -f1)" = true ]; }
wait_for "the dialog, active" dialog_active
read -r _ DX DY DW DH < <(dialog)
[ $((DX + DW / 2 - WIDTH / 2)) -ge -1 ] && [ $((DX + DW / 2 - WIDTH / 2)) -le 1 ] &&
    [ $((DY + DH / 2 - HEIGHT / 2)) -ge -1 ] && [ $((DY + DH / 2 - HEIGHT / 2)) -le 1 ] ||
    fail "the dialog is at $DX,$DY ${DW}x$DH, not at the centre"
dialog_drawn() { shot && [ "$(box "$DX" "$DY" $((DX + DW)) $((DY + DH)) "$NATIVE")" = "$DX $DY $((DX + DW)) $((DY + DH))" ]; }
wait_for "the dialog drawn at its place" dialog_drawn
clock_seen $L $((HEIGHT - H)) || fail "the clock is not in sight with its dialog open"
input key Escape
no_dialog() { [ -z "$(dialog)" ]; }
wait_for "Escape to close the dialog" no_dialog

# I: an icon at the bottom left, and the clock gone from its place.
input move $((L + 30)) $((HEIGHT - 10)) click
wait_for "the native window to lose the keyboard on the click" no_keyboard
input key i
# The icon's pixels reach the output's left and bottom edges.
icon_shown() {
    local left top right bottom
    shot && read -r left top right bottom < <(box 0 $((HEIGHT - 80)) 100 $HEIGHT "$NATIVE") &&
        [ "$left" = 0 ] && [ "$bottom" = $HEIGHT ] && ! clock_seen $L $((HEIGHT - H))
}
wait_for "the icon at the bottom left" icon_shown
echo ok
