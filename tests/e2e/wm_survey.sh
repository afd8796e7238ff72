#!/usr/bin/env bash
# The clock under many window managers, one row each, as a new user meets them: on its own private
# Xvfb (640x480) with a fresh HOME, an xterm started and activated first, then the clock, then the
# xterm activated every 2 s for 10 s, sampled every 50 ms. A row says where the clock is and in
# what frame, how much of the time it was above the xterm and the longest stretch below it,
# whether it had the focus from its map to the first activation and after, whether it shows on the
# second workspace, and whether its icon is set and its desktop icon shows it. A manager that
# cannot start, or a step that cannot be done under it, is said in its row; the survey goes on.
#   wm_survey.sh [-j JOBS] [MANAGER...]     (by default every mode of window_managers.sh, none among them)
# Needs E2E_BIN and E2E_PERCHLIN as the tests do (scripts/deps.sh survey installs the managers).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [ "${1:-}" != --row ]; then
    jobs=4
    if [ "${1:-}" = -j ]; then jobs=$2; shift 2; fi
    source "$here/window_managers.sh"
    [ $# -gt 0 ] || set -- $WM_MODES
    out=$(mktemp -d "${TMPDIR:-/tmp}/perchlin-survey.XXXXXX")
    trap 'rm -rf "$out"' EXIT
    # The rows in parallel, each on its own server, each given three minutes; printed in the order asked.
    printf '%s\n' "$@" | xargs -P "$jobs" -I{} bash -c \
        'timeout 180 bash "$0" --row "$1" >"$2/$1.row" 2>"$2/$1.err" || { [ $? -ne 124 ] || echo "FAIL: no row within 180 s" >>"$2/$1.err"; }' \
        "$here/wm_survey.sh" {} "$out"
    echo "| manager | place | size | frame | above the xterm | longest below | focus at map | focus after | second workspace | icon |"
    echo "|---|---|---|---|---|---|---|---|---|---|"
    for wm in "$@"; do
        if [ -s "$out/$wm.row" ]; then
            cat "$out/$wm.row"
        else
            why=$(grep -m 1 '^FAIL: ' "$out/$wm.err" | sed 's/^FAIL: //' || true)
            echo "| $wm | ${why:-failed without a word} | | | | | | | | |"
        fi
    done
    exit 0
fi

# One row: wm_survey.sh --row MANAGER
MODE=$2
E2E_DEADLINE=${E2E_DEADLINE:-15}
source "$here/lib.sh"
need xterm
start_display "$MODE"
start_active_xterm "$MODE"

# The focus with its time, every 50 ms from just before the clock maps.
bash -c 'while :; do echo "$(date +%s%3N) $("$1" focus)"; sleep 0.05; done' focus "$E2E_BIN/xstate" \
    >"$E2E_TMP/focus.samples" 2>/dev/null &
E2E_PIDS+=($!)
e2e_note_started $!
sampler=$!
start_clock
wait_for "the clock shown" viewable "$C"

start=$(now_ms)
activate_and_sample "$MODE" 10000
kill -TERM $sampler
wait $sampler 2>/dev/null || true
# clock_focus FROM TO: "clock" when it had the focus in a sample of that time.
clock_focus() {
    awk -v c="$C" -v from="$1" -v to="$2" '$1 >= from && $1 < to && $2 == c { hit = 1 } END { print hit ? "clock" : "not" }' \
        "$E2E_TMP/focus.samples"
}
focus_at_map=$(clock_focus 0 "$start") focus_after=$(clock_focus "$start" 99999999999999)

read -r x y w h < <(xstate geometry "$C")
read -r fx fy fw fh < <(xstate frame "$C")
frame=none
[ "$fx $fy $fw $fh" = "$x $y $w $h" ] || frame="${fw}x$fh at $fx,$fy"

if ! wm_workspace "$MODE" 1 2>/dev/null; then
    sticky="no workspaces"
elif ! wait_for_quietly off_workspace "$XT"; then
    sticky="the switch did not happen"
else
    if on_workspace "$C"; then sticky=yes; else sticky=no; fi
    wm_workspace "$MODE" 0 || true
    wait_for_quietly on_workspace "$XT" || true
fi

# A click on the clock, then I, as the user makes its desktop icon.
if xprop -id "$C" _NET_WM_ICON 2>/dev/null | grep -q '_NET_WM_ICON(CARDINAL)'; then icon=set; else icon="not set"; fi
if ! wait_for_quietly xstate above "$C" "$XT"; then
    icon+=", no click: the xterm covers the clock"
elif ! { xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1 && wait_for_quietly focused "$C"; }; then
    icon+=", a click does not focus the clock"
else
    xdotool key i
    if ! wait_for_quietly has_clock_popup; then
        icon+=", no desktop icon"
    else
        read -r I _ < <(clock_popup)
        if wait_for_quietly xstate icon "$C" "$I"; then icon+=", shown"; else icon+=", not shown"; fi
    fi
fi

echo "| $MODE | $x,$y | ${w}x$h | $frame | $((up * 100 / samples))% | $longest ms | $focus_at_map | $focus_after | $sticky | $icon |"
