#!/usr/bin/env bash
# End-to-end: the native clock on KWin at a scale of 1.5 is drawn in the output's own pixels,
# crisp: at its place 93 surface pixels in from the top right, 93 x 19 of them large (at 1.5,
# 140 x 29 of the output's), in the face's black and white alone with no blended pixel, its frame
# lines whole pixels of black. Then the output's scale becomes 2 while it runs: the clock is
# drawn again at 2, likewise, moved wholly onto the smaller screen as the program moves a window
# a new screen cuts.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/wayland_lib.sh"
WIDTH=640 HEIGHT=480 SCALE=1.5
start_compositor kwin "${WIDTH}x$HEIGHT" "$SCALE"
need awk
[ -x "$WL_TOOLS/kwinscale" ] && [ -x "$WL_TOOLS/ppm_probe" ] || fail "kwinscale and ppm_probe are not built"
# The output's own pixels: the same at every scale.
DEVICE_W=$(awk -v w=$WIDTH -v s=$SCALE 'BEGIN { print int(w * s + 0.5) }')
DEVICE_H=$(awk -v h=$HEIGHT -v s=$SCALE 'BEGIN { print int(h * s + 0.5) }')

# Behind the clock, a window of a colour its face never has, over the whole output.
BACK=FF00FF
start_native other "$BACK" --size "${WIDTH}x$HEIGHT"
activate_native other
PERCHLIN_DRIVER=wayland start_clock

# expect SCALE X: where the clock should show at SCALE with its left edge at X surface pixels, in
# the output's own pixels: "X Y W H" (a length of n surface pixels is n x SCALE rounded up).
expect() { awk -v s="$1" -v x="$2" 'function up(v) { return v == int(v) ? v : int(v) + 1 } BEGIN { print x * s, 0, up(93 * s), up(19 * s) }'; }

# clock_drawn SCALE X Y W H: in a fresh screenshot of the output's own pixels, what is not the window
# behind lies exactly in that rectangle, every pixel of it black or white, its outermost two lines
# on each side black (the frame, one surface pixel: at 1.5 and 2 two of the output's). Leaves what
# it saw in SEEN.
clock_drawn() {
    local x=$2 y=$3 w=$4 h=$5 shot=$E2E_TMP/native.ppm box black white
    SEEN="no screenshot"
    # The whole output, asked for in surface coordinates.
    "$WL_TOOLS/kwinshot" --native 0 0 $(awk -v s="$1" -v w="$DEVICE_W" -v h="$DEVICE_H" 'BEGIN { print int(w / s), int(h / s) }') \
        "$shot" || return 1
    box=$("$WL_TOOLS/ppm_probe" "$shot" box 0 0 "$DEVICE_W" "$DEVICE_H" "$BACK")
    black=$(xstate count "$shot" 000000 "$x" "$y" "$w" "$h")
    white=$(xstate count "$shot" FFFFFF "$x" "$y" "$w" "$h")
    SEEN="box $box, $black black and $white white of $((w * h))"
    [ "$box" = "$x $y $((x + w)) $((y + h))" ] && [ $((black + white)) -eq $((w * h)) ] || return 1
    local ex ey ew eh
    while read -r ex ey ew eh; do
        [ "$(xstate count "$shot" 000000 "$ex" "$ey" "$ew" "$eh")" -eq $((ew * eh)) ] || {
            SEEN="$SEEN; the frame's line ${ew}x$eh at $ex,$ey is not whole black"
            return 1
        }
    done <<<"$x $y $w 2
$x $((y + h - 2)) $w 2
$x $y 2 $h
$((x + w - 2)) $y 2 $h"
}

# judge SCALE X: the clock drawn as expected at SCALE, within the deadline.
judge() {
    local want
    want=$(expect "$1" "$2")
    # shellcheck disable=SC2086
    wait_for_quietly clock_drawn "$1" $want || {
        clock_drawn "$1" $want || true
        fail "at $1, the clock is not drawn at $want: $SEEN"
    }
    echo "at $1: the clock at $want of the output's pixels, black and white only: $SEEN"
}

judge "$SCALE" $((WIDTH - 186))

"$WL_TOOLS/kwinscale" 2 || fail "KWin did not take the scale 2"
# The screen is now 480 surface pixels wide: the clock, cut, comes back wholly onto it.
judge 2 $((DEVICE_W / 2 - 93))
