#!/usr/bin/env bash
# Builds Perchlin and starts the clock on the X display in $DISPLAY.
# Installs what the build needs first.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build >/dev/null
cmake --build build -j "$(nproc)"
if [ ! -x build/win/perchlin ]; then
    echo "Perchlin's window side is not built yet: only the clock core and its tests exist." >&2
    exit 1
fi
if [ -z "${DISPLAY:-}" ]; then
    echo "No X display: set DISPLAY (for example DISPLAY=:0) and run this again." >&2
    exit 1
fi
exec build/win/perchlin "$@"
