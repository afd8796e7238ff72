#!/usr/bin/env bash
# End-to-end: the Win32 build of the clock (mingw-w64, Windows' own interface) under wine on a
# private Xvfb with openbox, in a wine prefix of its own. With no settings file the clock starts at
# the top of the screen one clock-width in from the right edge, 93 x 18 (wine's caption is 19
# pixels), its face changes with every second, and the dialog opens with its caption. A second copy
# is refused with the "Hey You!" box and shows no clock. In the dialog, from the keyboard, the
# seconds go off, the colours become white on black and the font the fixed system font, and the
# clock follows at once; an alarm typed a few seconds ahead rings in the face; Esc closes the dialog,
# which writes the settings file in the directory Windows reports; the arrow keys move the clock;
# Esc then Enter end it. Then the screen-saver rule: with another program active over the clock,
# the clock lifts itself over it, unless that program is the designated saver and the clock is not
# to stay on during it.
# Skips (status 77) where wine is missing or cannot start.
#   win32_wine.sh PERCHLIN.EXE ANOTHER.EXE
source "$(dirname "$0")/lib.sh"
EXE=${1:?usage: win32_wine.sh PERCHLIN.EXE ANOTHER.EXE}
ANOTHER=${2:?usage: win32_wine.sh PERCHLIN.EXE ANOTHER.EXE}
[ -f "$EXE" ] && [ -f "$ANOTHER" ] || fail "$EXE or $ANOTHER is missing: the win32.build test makes them"
skip() {
    echo "SKIPPED: $*" >&2
    exit 77
}
command -v wine >/dev/null && command -v wineserver >/dev/null ||
    skip "wine is not installed (scripts/deps.sh test installs it)"

# Wine is slow to start on a loaded machine: generous deadlines, which a working run never nears.
E2E_DEADLINE=${E2E_WINE_DEADLINE:-180}

# The wine server and the prefix's own processes (services, explorer, ...) outlive the programs
# started here and are nobody's children: ending the prefix's server ends them all. Whatever of
# this prefix still runs after that is ended by its process id, found by the prefix it runs in.
prefix_processes() {
    local dir pid
    for dir in /proc/[0-9]*; do
        pid=${dir#/proc/}
        [ "$pid" != $$ ] && [ "$pid" != "$BASHPID" ] || continue
        if grep -qzxF "WINEPREFIX=$WINEPREFIX" "$dir/environ" 2>/dev/null; then echo "$pid"; fi
    done
    return 0
}
end_wine() {
    local pids
    [ -n "${WINEPREFIX:-}" ] || return 0 # nothing of wine's started yet
    timeout 30 wineserver -k >/dev/null 2>&1 || true
    timeout 30 wineserver -w >/dev/null 2>&1 || true
    pids=$(prefix_processes)
    [ -z "$pids" ] || kill -KILL $pids 2>/dev/null || true
}
# The harness's own exit follows with the test's status (the trap runs under errexit, which a
# failed test's status would otherwise end at once, leaving every process running).
trap 'status=$?; end_wine; set +e; (exit $status); e2e_exit' EXIT

# Openbox: wine leaves the input focus to a window manager, and without one keys go nowhere. A
# session bus of the test's own, so that nothing wine starts launches one that outlives the test.
start_display openbox
need dbus-launch
start_session_bus

# Everything of wine's in the test's own directory: the prefix, and the wine server's directory,
# which Debian's wine makes under TMPDIR.
export TMPDIR=$E2E_TMP/tmp
mkdir -p "$TMPDIR"
export WINEPREFIX=$E2E_TMP/wine WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='

# A new prefix: wineboot makes it and returns once it is ready.
start wineboot wine wineboot -i
booted() { ! running "$wineboot_PID"; }
wait_for "wineboot to make the prefix" booted
wait "$wineboot_PID" && [ -d "$WINEPREFIX/drive_c/windows" ] ||
    skip "wine cannot start here: $(grep -v '^_XSERVTrans' "$E2E_TMP"/wineboot.err | tail -n 3)"

# The directory Windows reports, as a host path.
windir=$(wine cmd /c 'echo %WINDIR%' 2>/dev/null | tr -d '\r')
hostdir=$(winepath -u "$windir" 2>/dev/null | tr -d '\r')
hostdir=${hostdir%/}
[ -d "$hostdir" ] || fail "the Windows directory '$windir' is not at '$hostdir'"
[ ! -e "$hostdir/PERCHLIN.INI" ] || fail "a new prefix has a settings file"

# shown_titled_windows TITLE: the shown windows whose title matches TITLE, as 0x..., one a line.
shown_titled_windows() {
    local w id
    for w in $(xdotool search --name "$1" 2>/dev/null); do
        id=$(printf '0x%x' "$w")
        if viewable "$id"; then echo "$id"; fi
    done
    return 0
}
window_titled() { shown_titled_windows "$1" | head -n 1; }
count_titled() { shown_titled_windows "$1" | wc -l; }
clock_shown() { C=$(window_titled '^Perchlin$') && [ -n "$C" ]; }

start clock wine "$EXE"
wait_for "the clock's window" clock_shown
C=$(window_titled '^Perchlin$')

read -r x y w0 h < <(xstate geometry "$C")
[ "$w0" -eq 93 ] && [ "$h" -eq 18 ] || fail "the clock is $w0 x $h, not 93 x 18"
[ "$y" -eq 0 ] && [ "$x" -eq $((640 - 2 * w0)) ] ||
    fail "the clock is at $x,$y, not at the top one clock-width ($w0) in from the right"

# The face, with seconds: four changes, each to a face not seen before, at about one a second.
xstate shot "$C" "$E2E_TMP/face0.ppm"
changed() {
    xstate shot "$C" "$E2E_TMP/face$1.ppm" &&
        ! xstate same "$E2E_TMP/face$1.ppm" "$E2E_TMP/face$(($1 - 1)).ppm" >/dev/null
}
for i in 1 2 3 4; do
    wait_for "the face to change (change $i)" changed $i
    stamp[i]=$(now_ms)
done
for i in 2 3 4; do
    for ((j = 1; j < i; j++)); do
        ! xstate same "$E2E_TMP/face$i.ppm" "$E2E_TMP/face$j.ppm" >/dev/null || fail "face $i is face $j again"
    done
done
# About a second apart: slack for a loaded machine, but not a face that changes every other second.
span=$((stamp[4] - stamp[1]))
[ $span -ge 1000 ] && [ $span -le 5500 ] || fail "three changes of the face took $span ms, not about 3 s"

dialog_shown() { D=$(window_titled '^Perchlin v1\.00$') && [ -n "$D" ]; }
wait_for "the dialog at start" dialog_shown
D=$(window_titled '^Perchlin v1\.00$')

# A second copy says so in its box, and neither a second clock nor a second dialog appears. Until
# the box is shown, a second clock ends the wait at once.
start second wine "$EXE"
box_or_second_clock() { [ -n "$(window_titled '^Hey You!$')" ] || [ "$(count_titled '^Perchlin$')" -gt 1 ]; }
wait_for "the second copy's box" box_or_second_clock
[ "$(count_titled '^Perchlin$')" -eq 1 ] || fail "a second copy showed a second clock"
B=$(window_titled '^Hey You!$')
[ -n "$B" ] || fail "a second copy showed no 'Hey You!' box"
xdotool windowactivate "$B"
wait_for "the box to have the focus" focused "$B"
xdotool key Return
wait_exit second
[ $EXIT_STATUS -eq 0 ] || fail "the refused copy ended with status $EXIT_STATUS"
[ "$(count_titled '^Perchlin$')" -eq 1 ] && [ "$(count_titled '^Perchlin v1\.00$')" -eq 1 ] ||
    fail "a second copy left a clock or a dialog: $(shown_titled_windows '^Perchlin')"

# Openbox gives the focus to the clock, mapped after the dialog (wine asks nothing else of it);
# the dialog is activated as a user would.
xdotool windowactivate "$D"
wait_for "the dialog to have the focus" focused "$D"
[ "$(xstate colour "$C")" = FFFFFF ] || fail "the clock does not start black on white"
xstate shot "$C" "$E2E_TMP/black_on_white.ppm"

# The focus starts on OK. The tab order: OK, Help, Iconize, Off, the saver's name, the seconds,
# the dialog at start, the screen saver option, the colours, the fonts, Alarm On, the alarm time,
# Beep, and the checked one of AM and PM (Win32's Tab passes over an unchecked radio button).
xdotool key Tab Tab Tab Tab Tab space
xdotool key Tab Tab Tab Down # the colours: from BLACK and WHITE to WHITE and BLACK
colour_is() { [ "$(xstate colour "$C")" = "$1" ]; }
wait_for "the clock white on black" colour_is 000000
xdotool key Tab Down # the fonts: from SYSTEM_FONT to SYSTEM_FIXED_FONT
wider() { read -r gx _ gw _ < <(xstate geometry "$C") && [ "$gw" -gt "$w0" ] && [ "$gx" -eq $((640 - 2 * w0)) ]; }
wait_for "the clock resized for the new font, in its place" wider
read -r _ _ w1 _ < <(xstate geometry "$C")

# The alarm a few seconds ahead, on the half of the day it falls in.
ahead=$(LC_ALL=C date -d '+15 seconds' '+%s %I:%M:%S %p')
read -r alarm_at alarm half <<<"$ahead"
xdotool key Tab Tab Tab Tab # Alarm On, the alarm time, Beep, AM
[ "$half" = PM ] && xdotool key Down # PM
xdotool key shift+Tab shift+Tab End # Beep, the alarm time
for _ in $(seq 12); do xdotool key BackSpace; done
xdotool type --delay 20 "$alarm"
xdotool key Return

# Ringing, the face takes turns between two faces ("Alarm!", "Ringing!"); without seconds the time
# never comes back to a face it left. Each face that differs from the one before is kept.
faces=0
xstate shot "$C" "$E2E_TMP/ring0.ppm"
ringing() {
    xstate shot "$C" "$E2E_TMP/shot.ppm" || return 1
    xstate same "$E2E_TMP/shot.ppm" "$E2E_TMP/ring$faces.ppm" >/dev/null && return 1
    faces=$((faces + 1))
    mv "$E2E_TMP/shot.ppm" "$E2E_TMP/ring$faces.ppm"
    [ $faces -ge 2 ] && xstate same "$E2E_TMP/ring$faces.ppm" "$E2E_TMP/ring$((faces - 2)).ppm"
}
wait_for "the alarm ringing in the clock's face" ringing
[ "$(date +%s)" -ge "$alarm_at" ] || fail "the alarm rang before its time"

# Esc closes the dialog and writes the file: the defaults with the changes above.
xdotool key Escape
dialog_gone() { ! dialog_shown; }
wait_for "the dialog to close" dialog_gone
saved() { [ "$(wc -c <"$hostdir/PERCHLIN.INI" 2>/dev/null)" = 29 ]; }
wait_for "the settings file in $windir" saved
printf 'AD.EXE\0\0\0\0\0\0\0''\1\0''\1\0''\0\0''\377\377\377\0''\0\0\0\0''\20\0' >"$E2E_TMP/expected.ini"
cmp -l "$hostdir/PERCHLIN.INI" "$E2E_TMP/expected.ini" >&2 || fail "the settings file is not as set"

# A click silences the alarm and activates the clock; its keys then move it: Right one step (a
# 80th of the screen), Control+Left all the way.
xdotool mousemove $((640 - 2 * w0 + 5)) 8 click 1
wait_for "the clock to have the focus" focused "$C"
xdotool key Right
at_x() { read -r gx gy _ _ < <(xstate geometry "$C") && [ "$gx $gy" = "$1 0" ]; }
wait_for "the clock one step right" at_x $((640 - 2 * w0 + 640 / 80))
xdotool key ctrl+Left
wait_for "the clock at the left edge" at_x 0

# Esc asks, Enter says yes: the clock ends.
xdotool key Escape
question() { Q=$(window_titled '^Sure you want to') && [ -n "$Q" ]; }
wait_for "the question" question
wait_for "the question to have the focus" focused "$(window_titled '^Sure you want to')"
xdotool key Return
wait_exit clock
[ $EXIT_STATUS -eq 0 ] || fail "the clock ended with status $EXIT_STATUS"

# The screen-saver rule. The saver is ANOTHER.EXE and the clock is not to stay on during it; no
# dialog at start, seconds on, black on white, the system font.
printf 'ANOTHER.EXE\0\0''\0\0''\0\0''\1\0''\0\0\0\0''\377\377\377\0''\15\0' >"$hostdir/PERCHLIN.INI"
start clock wine "$EXE"
wait_for "the clock's window again" clock_shown
C=$(window_titled '^Perchlin$')
read -r x _ _ _ < <(xstate geometry "$C")

# start_other NAME FILE: the other program, copied to FILE and started over the clock, active;
# its window is left in O.
start_other() {
    cp "$ANOTHER" "$E2E_TMP/$2"
    start "$1" wine "$E2E_TMP/$2" $((x - 20)) 0 200 120
    other_shown() { O=$(shown_titled_windows '^Another program$' | head -n 1) && [ -n "$O" ]; }
    wait_for "$2's window" other_shown
    wait_for "$2 to have the focus" focused "$O"
}
# end_other NAME: closes its window, and it ends.
end_other() {
    xstate close "$O"
    wait_exit "$1"
    [ $EXIT_STATUS -eq 0 ] || fail "$1 ended with status $EXIT_STATUS"
}

# Any other program: the clock comes up over it within a second or so, and it stays active.
start_other other OTHER.EXE
lifted_from=$(now_ms)
wait_for "the clock over OTHER.EXE" xstate above "$C" "$O"
lift_ms=$(($(now_ms) - lifted_from))
focused "$O" || fail "the clock took the focus from OTHER.EXE"
end_other other

# The saver: it stays over the clock while it is active, for three times as long as the lift took
# (three seconds at least).
start_other saver ANOTHER.EXE
watch_ms=$((lift_ms * 3 > 3000 ? lift_ms * 3 : 3000))
end=$(($(now_ms) + watch_ms))
while [ "$(now_ms)" -lt $end ]; do
    focused "$O" || fail "ANOTHER.EXE lost the focus to $(xstate focus)"
    xstate above "$O" "$C" || fail "the clock came up over the designated saver ANOTHER.EXE"
    sleep 0.1
done
end_other saver
echo "ok"
