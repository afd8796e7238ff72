#!/usr/bin/env bash
# End-to-end on sway: the clock through the Wayland driver. With a terminal (foot) focused and
# floating over the top right corner first, the clock shows at the top, one clock-width in from the
# right edge, above the terminal, its face ticking, and the terminal keeps the keyboard; a click on
# the clock gives it the keyboard (Ctrl+Right and Ctrl+Down move it to the edges, a held key
# repeats) and a click on the terminal takes it back; Ctrl+click opens the dialog, whose colour
# list changes the clock's colours; a click on the clock just after the dialog has gone gives it
# the keyboard for good, even when sway tells of the terminal's activation late; I makes it an
# icon at the bottom left; a second clock is refused with a box.
source "$(dirname "$0")/sway_lib.sh"

start_sway 'for_window [app_id="foot"] floating enable, resize set 500 300, move position 600 0'
mkdir -p "$WL_TMP/home/typed" && chmod 777 "$WL_TMP/home/typed"
TYPED=$WL_TMP/home/typed/keys
user_start term foot sh -c "cat > '$TYPED'"
term_focused() { [ "$(focused_app)" = foot ]; }
term_has_keyboard() { [ "$(seat_focus)" = "$(window_id foot)" ]; }
wait_for "the terminal focused" term_focused
start_input

# The settings: no dialog at start, seconds shown, black on white.
printf 'AD.EXE\0\0\0\0\0\0\0''\1\0''\0\0''\1\0''\0\0\0\0''\377\377\377\0''\15\0' >"$WL_TMP/windows/PERCHLIN.INI"
chmod 666 "$WL_TMP/windows/PERCHLIN.INI"
user_start clock "$WL_TMP/bin/perchlin"

L=$((WL_WIDTH - 2 * W))
wait_for "the clock at the top, one clock-width in from the right, over the terminal" clock_at $L 0

# Its face ticks; the terminal, focused and floating over it, never comes above it.
wait_for_tick $L 0
for _ in $(seq 10); do
    clock_at $L 0 || fail "the clock is not in sight over the focused terminal"
    term_focused && term_has_keyboard || fail "the clock took the focus at start"
    sleep 0.1
done

# The terminal keeps the keyboard until the clock is clicked.
input "key a"
typed() { [ "$(cat "$TYPED" 2>/dev/null)" = "$1" ]; }
input "key Return"
wait_for "the key typed in the terminal" typed a

click $((L + 30)) 9
wait_for "the clock to take the keyboard on the click" layer_focused
input "keydown Control_L" "key Right" "key Down" "keyup Control_L"
wait_for "Ctrl+Right and Ctrl+Down to move the clock to the bottom right corner" \
    clock_at $((WL_WIDTH - W)) $((WL_HEIGHT - H))
input "keydown Control_L" "key Up" "keyup Control_L"
wait_for "Ctrl+Up to move it to the top" clock_at $((WL_WIDTH - W)) 0
# Left held: the compositor's key repeat moves it step after step (a twelve-pixel step).
input "keydown Left"
# A single press moves it one step: neither at the edge nor one step in, it has repeated.
repeated() { shot && ! clock_seen $((WL_WIDTH - W)) 0 && ! clock_seen $((WL_WIDTH - W - 12)) 0; }
wait_for "the held key to repeat" repeated
input "keyup Left" "keydown Control_L" "key Right" "keyup Control_L"
wait_for "Ctrl+Right to move it back to the edge" clock_at $((WL_WIDTH - W)) 0
typed a || fail "keys meant for the clock reached the terminal"

# A click on the terminal takes the keyboard back.
click 700 200
wait_for "the terminal to take the keyboard back on the click" term_has_keyboard
input "key b" "key Return"
wait_for "the terminal to have the keyboard again" typed "$(printf 'a\nb')"

# Ctrl+click opens the dialog, one of sway's windows, which sway centres on the screen as the
# program asks. Its colour list drops down (an xdg popup at its place under the list's box), a
# second colour is chosen and OK closes it: the clock shows the new colours.
input "keydown Control_L" "move $((WL_WIDTH - W + 30)) 9" down up "keyup Control_L"
wait_for "the dialog" has_window "Perchlin v1.00"
clock_at $((WL_WIDTH - W)) 0 || fail "the clock is not in sight with its dialog open"
DX=$(((WL_WIDTH - 404) / 2)) DY=$(((WL_HEIGHT - 274) / 2))  # the dialog's corner, 404 x 274
dialog_drawn() { shot && [ "$(pixel $((DX + 200)) $((DY + 100)))" = FFFFFF ]; }
wait_for "the dialog drawn at the centre" dialog_drawn
list_area() { digest $((DX + 241)) $((DY + 90)) $((DX + 391)) $((DY + 180)); }
closed_list=$(list_area)
click $((DX + 379)) $((DY + 77))
list_open() { shot && [ "$(list_area)" != "$closed_list" ]; }
wait_for "the colour list to drop down" list_open
click $((DX + 290)) $((DY + 88 + 22))
recoloured() { shot && [ "$(pixel $((WL_WIDTH - W + 1)) 1)" != FFFFFF ] && [ "$(pixel $((WL_WIDTH - W - 1)) 5)" != "$(pixel $((WL_WIDTH - W + 1)) 1)" ]; }
wait_for "the clock in its new colours" recoloured
FACE=$(pixel $((WL_WIDTH - W + 1)) 1)
# Just after a tick, OK; once the dialog has gone (sway activates the terminal again), a click on
# the clock, before its next tick: the clock keeps the keyboard that click gave it.
corner() { digest $((WL_WIDTH - W)) 0 $WL_WIDTH $H; }
before=$(corner)
face_changed() { shot && [ "$(corner)" != "$before" ]; }
wait_for "a tick with the dialog open" face_changed
click $((DX + 37)) $((DY + 231))
no_dialog() { ! has_window "Perchlin v1.00"; }
wait_for "the dialog to close" no_dialog
click $((WL_WIDTH - W + 30)) 9
wait_for "the clock to take the keyboard on the click" layer_focused
shot
before=$(corner)
wait_for "the clock's next tick" face_changed
layer_focused || fail "the clock lost the keyboard at its next tick"

# I: an icon at the bottom left, and the clock gone from the top.
input "key i"
icon_shown() {
    shot && [ "$(box 0 $((WL_HEIGHT - 80)) 100 $WL_HEIGHT 3F3F3F)" != none ] &&
        [ "$(pixel $((WL_WIDTH - W + 1)) 1)" != "$FACE" ]
}
wait_for "the icon at the bottom left" icon_shown

# A second clock is refused with a box, and ends once it is answered.
user_start second "$WL_TMP/bin/perchlin"
refused() { windows | grep -q "^$second_PID "; }
wait_for "the second clock's box" refused
second_focused() { [ "$(focused_app)" = perchlin ]; }
wait_for "the box focused" second_focused
input "key Return"
second_gone() { ! running "$second_PID"; }
wait_for "the second clock to end" second_gone
running "$clock_PID" || fail "the first clock has gone"
echo ok
