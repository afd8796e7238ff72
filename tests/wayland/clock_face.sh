# The Wayland driver's tests on each compositor: the clock's face as screenshots show it. The
# harness that sources this defines shot (a screenshot of the whole output into $SHOT_FILE) and
# sets PPM_PROBE to the ppm_probe tool.
#   pixel X Y, box X0 Y0 X1 Y1 BACKGROUND, digest X0 Y0 X1 Y1   read the screenshot last taken
#   clock_seen L T     the clock's black frame with its white face inside, W x H at L, T, in it
#   clock_at L T       the same in a fresh screenshot
#   wait_for_tick L T  until the clock there shows another face than it does now
pixel() { "$PPM_PROBE" "$SHOT_FILE" pixel "$@"; }
box() { "$PPM_PROBE" "$SHOT_FILE" box "$@"; }
digest() { "$PPM_PROBE" "$SHOT_FILE" digest "$@"; }

W=93 H=19
clock_seen() {
    [ "$(pixel "$1" "$2")" = 000000 ] && [ "$(pixel $(($1 + W - 1)) $(($2 + H - 1)))" = 000000 ] &&
        [ "$(pixel $(($1 + 1)) $(($2 + 1)))" = FFFFFF ] && [ "$(pixel $(($1 + W - 2)) $(($2 + H - 2)))" = FFFFFF ] &&
        [ "$(pixel $(($1 - 1)) $(($2 + 5)))" != 000000 ]
}
clock_at() { shot && clock_seen "$@"; }
wait_for_tick() {
    local left=$1 top=$2 first
    clock_at "$left" "$top" || fail "the clock is not at $left,$top"
    first=$(digest "$left" "$top" $((left + W)) $((top + H)))
    ticked() { clock_at "$left" "$top" && [ "$(digest "$left" "$top" $((left + W)) $((top + H)))" != "$first" ]; }
    wait_for "the face to tick" ticked
}
