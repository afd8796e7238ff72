#!/usr/bin/env bash
# End-to-end on sway: a steady tick of the clock through the Wayland driver allocates nothing of
# its own, and sends the compositor only a changed face. Each allocation of the clock's process is
# counted by the module that asked for it (count_allocations.so, preloaded). Over a stretch of
# steady ticks, after the start and a few ticks more:
#   - the program (our code: the driver, USER, GDI and the clock, all in its executable) and every
#     library but libwayland-client allocate nothing;
#   - libwayland-client allocates no more than the frames that must go out take. A frame is the
#     requests wl_surface.attach, wl_surface.damage_buffer and wl_surface.commit, and the event
#     wl_buffer.release that comes back for the buffer before; libwayland-client (1.21) allocates
#     twice for each request it sends (the message's closure, then the words it is serialised into)
#     and once for each event it reads (its closure). A frame goes only when the face changed, so
#     with seconds shown at most one a second, and without them at most one a minute.
# Counting needs the C library's allocator, so the test is left out of sanitized builds.
source "$(dirname "$0")/sway_lib.sh"

REQUESTS_PER_FRAME=3
EVENTS_PER_FRAME=1
ALLOCATIONS_PER_FRAME=$((2 * REQUESTS_PER_FRAME + EVENTS_PER_FRAME))
WARM_UP=3      # ticks past the first face shown
STRETCH=10     # seconds of steady ticks counted

cp "$E2E_BIN/count_allocations.so" "$WL_TMP/bin/"
chmod 755 "$WL_TMP/bin/count_allocations.so"
start_sway

# counts: "all program libwayland other" so far.
COUNTS=$WL_TMP/home/allocations
counts() { od -An -t u8 -w32 "$COUNTS" | tr -s ' ' | sed 's/^ //'; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }
shown() { shot && [ "$(box 0 0 "$WL_WIDTH" 40 3F3F3F)" != none ]; }
face() { shot && digest $((WL_WIDTH - 300)) 0 "$WL_WIDTH" 40; }

# The settings: no dialog at start, black on white, with seconds and without.
WITH_SECONDS=$CLOCK_SETTINGS_NO_DIALOG
WITHOUT_SECONDS='AD.EXE\0\0\0\0\0\0\0''\1\0''\0\0''\0\0''\0\0\0\0''\377\377\377\0''\15\0'

# run_case NAME SETTINGS SECONDS_PER_CHANGE_OF_THE_FACE
run_case() {
    local name=$1 unit=$3
    printf "$2" >"$WL_TMP/windows/PERCHLIN.INI"
    chmod 666 "$WL_TMP/windows/PERCHLIN.INI"
    rm -f "$COUNTS"
    user_start clock env LD_PRELOAD="$WL_TMP/bin/count_allocations.so" COUNT_ALLOCATIONS="$COUNTS" "$WL_TMP/bin/perchlin"
    wait_for "the clock's face ($name)" shown
    # Its ticks come once a second by the wall clock, so the wall clock is what counts them.
    local until=$(($(now_ms) + WARM_UP * 1000))
    past() { [ "$(now_ms)" -ge "$1" ]; }
    wait_for "the warm-up ticks" past "$until"

    local t0 t1 before after face0
    face0=$(face)
    t0=$(now_ms)  # before the first count and after the last: the stretch lies within t0..t1
    read -r -a before <<<"$(counts)"
    # The start allocates: a count of nothing means the probe is not counting.
    [ "${#before[@]}" -eq 4 ] && [ "${before[0]}" -gt 0 ] || fail "the allocations are not counted ($name)"
    until=$((t0 + STRETCH * 1000))
    wait_for "the stretch of steady ticks" past "$until"
    read -r -a after <<<"$(counts)"
    t1=$(now_ms)

    local program=$((after[1] - before[1])) wayland=$((after[2] - before[2])) other=$((after[3] - before[3]))
    # The face changes once each time the shown time does; one more for a change just before t0.
    local frames=$((t1 / 1000 / unit - t0 / 1000 / unit + 1))
    local bound=$((frames * ALLOCATIONS_PER_FRAME))
    local seen="$name, over $(((t1 - t0) / 1000)) s: program $program, libwayland-client $wayland, other libraries $other"
    [ "$program" -eq 0 ] || fail "our code allocated in steady ticks ($seen)"
    [ "$other" -eq 0 ] || fail "a library other than libwayland-client allocated in steady ticks ($seen)"
    [ "$wayland" -le "$bound" ] ||
        fail "libwayland-client allocated more than $frames frame(s) of $ALLOCATIONS_PER_FRAME need ($seen)"
    if [ "$unit" -eq 1 ]; then
        [ "$(face)" != "$face0" ] || fail "the face did not tick ($seen)"
    fi
    echo "$seen; at most $bound allowed"

    signal TERM "$clock_PID"
    ended() { ! running "$clock_PID"; }
    wait_for "the clock to end" ended
}

#        name               settings          seconds per change of the face
run_case "seconds shown"    "$WITH_SECONDS"    1
run_case "without seconds"  "$WITHOUT_SECONDS" 60
echo ok
