#!/usr/bin/env bash
# End-to-end: without a display (none named, or one nobody serves) the program says so in one
# line on standard error and exits with a non-zero status.
#   no_display.sh PROGRAM
source "$(dirname "$0")/lib.sh"
PROGRAM=$1

one_clear_line() {  # STDERR_FILE
    [ "$(wc -l <"$1")" -eq 1 ] || fail "expected one line on stderr, got: $(cat "$1")"
    grep -qi 'display' "$1" || fail "the message does not name the display: $(cat "$1")"
}
for display in unset "" ":59999"; do
    status=0
    if [ "$display" = unset ]; then
        env -u PERCHLIN_DRIVER -u DISPLAY "$PROGRAM" >"$E2E_TMP/run.out" 2>"$E2E_TMP/run.err" || status=$?
    else
        env -u PERCHLIN_DRIVER DISPLAY="$display" "$PROGRAM" >"$E2E_TMP/run.out" 2>"$E2E_TMP/run.err" || status=$?
    fi
    [ $status -ne 0 ] || fail "exited with status 0 with DISPLAY=\"$display\""
    [ $status -lt 128 ] || fail "died of signal $((status - 128)) with DISPLAY=\"$display\""
    one_clear_line "$E2E_TMP/run.err"
    echo "DISPLAY=\"$display\": status $status: $(cat "$E2E_TMP/run.err")"
done
