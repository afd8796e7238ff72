#!/usr/bin/env bash
# Builds the clock and starts it in the foreground on the desktop it finds: a Wayland compositor
# that offers layer shell (sway, KWin, and the other wlroots compositors) natively, anything else
# through X11 (an X server, or XWayland under GNOME and other Wayland desktops). Stop it with Esc or
# X on the clock, its system menu's Close, or Ctrl+C here. Says first when there is no display at
# all; installs what the build needs; builds the clock alone, not the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display: set WAYLAND_DISPLAY (a Wayland session) or DISPLAY (X11, for example DISPLAY=:0)" >&2
    echo "and run this again." >&2
    exit 1
fi
bash scripts/deps.sh
cmake -S . -B build -DBUILD_TESTING=OFF >/dev/null
cmake --build build -j "$(nproc)" --target perchlin
exec build/win/perchlin "$@"
