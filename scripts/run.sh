#!/usr/bin/env bash
# Builds the clock and starts it on the X display in $DISPLAY, in the foreground: stop it with Esc
# or X on the clock, its system menu's Close, or Ctrl+C here. Says first when there is no display;
# installs what the build needs; builds the clock alone, not the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ]; then
    if [ -n "${WAYLAND_DISPLAY:-}" ]; then
        echo "No X display: this Wayland session has no DISPLAY set. Perchlin needs X11 (XWayland):" >&2
        echo "set DISPLAY to the XWayland display (for example DISPLAY=:0) and run this again." >&2
    else
        echo "No X display: set DISPLAY (for example DISPLAY=:0) and run this again." >&2
    fi
    exit 1
fi
bash scripts/deps.sh
cmake -S . -B build -DBUILD_TESTING=OFF >/dev/null
cmake --build build -j "$(nproc)" --target perchlin
exec build/win/perchlin "$@"
