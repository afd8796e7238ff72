#!/usr/bin/env bash
# Builds the Win32 perchlin.exe from scratch with mingw-w64, warnings as errors, and checks that
# it imports nothing but Windows' own DLLs.
#   win32/build.sh HOST_RES_DIR OUT_DIR
# HOST_RES_DIR is the host build's res directory, with the icons it draws (icons/*.ico).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
res=${1:?usage: build.sh HOST_RES_DIR OUT_DIR}
out=${2:?usage: build.sh HOST_RES_DIR OUT_DIR}
for tool in x86_64-w64-mingw32-g++ x86_64-w64-mingw32-windres x86_64-w64-mingw32-objdump; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/deps.sh test as root" >&2; exit 1; }
done
rm -rf "$out"
cmake -S "$here" -B "$out" -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64-x86_64.cmake" \
    -DPERCHLIN_RES_DIR="$res" -DPERCHLIN_WERROR=ON
cmake --build "$out" -j 2
exe=$out/perchlin.exe
# Only the system's DLLs: no copy of our platform, no compiler runtime DLL.
imports=$(x86_64-w64-mingw32-objdump -p "$exe" | awk '/DLL Name:/ { print toupper($3) }' | sort | tr '\n' ' ')
echo "perchlin.exe imports: $imports"
for dll in $imports; do
    case $dll in
        KERNEL32.DLL | USER32.DLL | GDI32.DLL | MSVCRT.DLL) ;;
        *) echo "FAIL: perchlin.exe imports $dll, which is not one of Windows' own" >&2; exit 1 ;;
    esac
done
