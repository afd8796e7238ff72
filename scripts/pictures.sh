#!/usr/bin/env bash
# Regenerates the pictures in docs/pictures: builds the snapshot executables and runs each
# program's picture script (scripts/pictures/*.snap) on the virtual desktop.
#   scripts/pictures.sh [--build-dir DIR] [--out DIR] [--no-build]
# --no-build uses the executables already in DIR (as the picture test does).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TMPDIR:-/tmp}/perchlin-pictures-build"
out="$root/docs/pictures"
do_build=1
while [ $# -gt 0 ]; do
    case "$1" in
        --build-dir) build="$2"; shift 2 ;;
        --out) out="$2"; shift 2 ;;
        --no-build) do_build=0; shift ;;
        *) echo "usage: $0 [--build-dir DIR] [--out DIR] [--no-build]" >&2; exit 2 ;;
    esac
done

# Each picture script with the executable that runs it.
pictures=(
    "testprog-snapshot testprog.snap"
    "testprog-snapshot testprog-dialog.snap"
    "perchlin-snapshot clock.snap"
)

if [ $do_build = 1 ]; then
    cmake -S "$root" -B "$build" >/dev/null
    targets=$(cmake --build "$build" --target help)
    for entry in "${pictures[@]}"; do
        exe=${entry%% *}
        if grep -qw -- "$exe" <<<"$targets"; then
            cmake --build "$build" -j "$(nproc)" --target "$exe"
        fi
    done
fi

mkdir -p "$out"
build="$(cd "$build" && pwd)"
status=0
for entry in "${pictures[@]}"; do
    exe=${entry%% *}
    script="$root/scripts/pictures/${entry#* }"
    if [ ! -x "$build/$exe" ]; then
        echo "pictures: $exe is not built in $build; its pictures are left as they are" >&2
        status=1
        continue
    fi
    echo "pictures: $exe $(basename "$script")"
    if ! (cd "$out" && "$build/$exe" "$script"); then
        echo "pictures: $exe failed on $script" >&2
        status=1
    fi
done
exit $status
