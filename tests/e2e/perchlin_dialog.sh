#!/usr/bin/env bash
# End-to-end: the clock's configuration dialog on a real display. With no settings file it opens
# at start, centred, with the focus. From the keyboard alone (Tab, Space, the arrows, typing) the
# seconds go off, the colours become white on black and the font the fixed system font, and the
# clock on the screen follows at once; an alarm typed a few seconds ahead and taken with Enter
# rings in the clock's face; Esc closes the dialog and writes the settings file; the clock started
# again comes up as saved.
#   perchlin_dialog.sh nowm|openbox
source "$(dirname "$0")/lib.sh"
MODE=$1
[ -n "${E2E_PERCHLIN_SNAPSHOT:-}" ] || fail "E2E_PERCHLIN_SNAPSHOT must name the clock's snapshot tool"
start_display "$MODE"
start_clock none
wait_for "the clock shown" viewable "$C"
wait_for "the dialog at start" clock_titled 'Perchlin v1.00'
D=$(clock_titled 'Perchlin v1.00')
wait_for "the dialog to have the focus" focused "$D"
read -r x y w h < <(xstate geometry "$D")
[ "$x" -eq $(((640 - w) / 2)) ] && [ "$y" -eq $(((480 - h) / 2)) ] ||
    fail "the dialog is not centred: $x $y $w $h"
[ "$(xstate colour "$C")" = FFFFFF ] || fail "the clock does not start black on white"
read -r _ _ w0 _ < <(xstate geometry "$C")
[ "$w0" -eq 93 ] || fail "the clock is $w0 pixels wide, not 93"

# The focus starts on OK. The tab order: OK, Help, Iconize, Off, the saver's name, the seconds,
# the dialog at start, the screen saver option, the colours, the fonts, Alarm On, the alarm time,
# Beep, AM, PM.
xdotool key Tab Tab Tab Tab Tab space
[ -f "$PERCHLIN_WINDIR/PERCHLIN.INI" ] && fail "the settings were written before the dialog closed"
xdotool key Tab Tab Tab Down  # the colours: from BLACK and WHITE to WHITE and BLACK
colour_is() { [ "$(xstate colour "$C")" = "$1" ]; }
wait_for "the clock white on black" colour_is 000000
xdotool key Tab Down  # the fonts: from SYSTEM_FONT to SYSTEM_FIXED_FONT
wider() { read -r gx _ gw _ < <(xstate geometry "$C") && [ "$gw" -ne "$w0" ] && [ "$gx" -eq 454 ]; }
wait_for "the clock resized for the new font, in its place" wider
read -r _ _ w1 h1 < <(xstate geometry "$C")

# The alarm a few seconds ahead, on the half of the day it falls in.
ahead=$(LC_ALL=C date -d '+10 seconds' '+%I:%M:%S %p')
read -r alarm half <<<"$ahead"
xdotool key Tab Tab Tab Tab Tab  # Alarm On, the alarm time, Beep, AM, PM
[ "$half" = PM ] && xdotool key space
xdotool key shift+Tab shift+Tab shift+Tab End
for _ in $(seq 12); do xdotool key BackSpace; done
xdotool type --delay 20 "$alarm"
xdotool key Return

# The ringing faces as the virtual desktop renders them in these colours and this font.
"$E2E_PERCHLIN_SNAPSHOT" -e "screen 640 480" -e "env TZ UTC0" -e "wallclock 2026-07-04 09:59:58" \
    -e "setting configatstart 0" -e "setting secintime 0" -e "setting font 16" -e "setting forecolor FFFFFF" \
    -e "setting backcolor 000000" -e "start" -e "alarm 10:00:00 AM" -e "advance 3000" -e "shot $E2E_TMP/ring1.png $((640 - 2 * w1)) 0 $w1 $h1" \
    -e "advance 1000" -e "shot $E2E_TMP/ring2.png $((640 - 2 * w1)) 0 $w1 $h1" \
    >"$E2E_TMP/snapshot.out" 2>"$E2E_TMP/snapshot.err" || fail "the snapshot tool failed"
ringing() { xstate compare "$C" "$E2E_TMP/ring1.png" || xstate compare "$C" "$E2E_TMP/ring2.png"; }
wait_for "the alarm ringing in the clock's face" ringing

# Esc closes the dialog and writes the file: the defaults with the changes above.
xdotool key Escape
no_dialog() { ! clock_titled 'Perchlin v1.00'; }
wait_for "the dialog to close" no_dialog
saved() { [ "$(wc -c <"$PERCHLIN_WINDIR/PERCHLIN.INI" 2>/dev/null)" = 29 ]; }
wait_for "the settings file" saved
printf 'AD.EXE\0\0\0\0\0\0\0''\1\0''\1\0''\0\0''\377\377\377\0''\0\0\0\0''\20\0' >"$E2E_TMP/expected.ini"
cmp -l "$PERCHLIN_WINDIR/PERCHLIN.INI" "$E2E_TMP/expected.ini" >&2 || fail "the settings file is not as set"

# Shut the clock off: a click silences the alarm and activates the clock, Esc asks, Enter says yes.
xdotool mousemove 470 8 click 1
wait_for "the clock to be active" focused "$C"
xdotool key Escape
wait_for "the question" clock_titled 'Sure you want to'
xdotool key Return
wait_exit clock
[ $EXIT_STATUS -eq 0 ] || fail "the clock ended with status $EXIT_STATUS"

# Started again, it comes up as saved: the dialog at start, white on black, the fixed font.
start_clock keep
wait_for "the clock shown again" viewable "$C"
wait_for "the dialog at start again" clock_titled 'Perchlin v1.00'
wait_for "the clock white on black again" colour_is 000000
read -r x _ w _ < <(xstate geometry "$C")
[ "$w" -eq "$w1" ] && [ "$x" -eq $((640 - 2 * w1)) ] || fail "the clock is not sized for the saved font: $x $w"
cmp "$PERCHLIN_WINDIR/PERCHLIN.INI" "$E2E_TMP/expected.ini" || fail "starting changed the settings file"
echo "ok"
