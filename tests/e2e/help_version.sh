#!/usr/bin/env bash
# End-to-end: --help and --version print a short text on standard output and exit 0 before the
# program starts, so no display is needed; wherever they stand on the command line, the first wins.
#   help_version.sh PROGRAM VERSION
source "$(dirname "$0")/lib.sh"
PROGRAM=$1
VERSION=$2

run() {  # ARGS...: runs the program without a display; its status in $status
    status=0
    env -u DISPLAY -u PERCHLIN_DRIVER "$PROGRAM" "$@" >"$E2E_TMP/run.out" 2>"$E2E_TMP/run.err" || status=$?
    [ $status -eq 0 ] || fail "$* exited with status $status: $(cat "$E2E_TMP/run.err")"
    [ ! -s "$E2E_TMP/run.err" ] || fail "$* wrote to standard error: $(cat "$E2E_TMP/run.err")"
}
for args in "--help" "ignored --help" "--help --version"; do
    run $args
    grep -q '^Usage: perchlin' "$E2E_TMP/run.out" || fail "$args printed no usage: $(cat "$E2E_TMP/run.out")"
    grep -q -- '--version' "$E2E_TMP/run.out" || fail "$args does not name --version"
    lines=$(wc -l <"$E2E_TMP/run.out")
    [ "$lines" -le 24 ] || fail "the usage is $lines lines long, not a short text"
done
for args in "--version" "--version --help"; do
    run $args
    [ "$(cat "$E2E_TMP/run.out")" = "perchlin $VERSION" ] || fail "$args printed: $(cat "$E2E_TMP/run.out")"
done
echo "--help and --version answered without a display"
