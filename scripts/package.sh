#!/usr/bin/env bash
# Builds the Debian source and binary packages (dpkg-buildpackage -us -uc) from a scratch copy of
# the tree, so the tree and its parent stay clean, and leaves them in the output directory, with the
# build's and lintian's temporary files.
#   scripts/package.sh [--out DIR] [--check]
# --check then verifies it as CI does: lintian reports no error or warning, the package's files are exactly
# the expected ones, the menu entry and the metainfo validate, the program answers --help and
# --version with no display, it depends on nothing but the C/C++ runtime and the X and Wayland
# client libraries, and it installs into and removes from a scratch root without a trace (for an
# ordinary user, through fakeroot).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build-package"
check=0
while [ $# -gt 0 ]; do
    case "$1" in
        --out) out="$2"; shift 2 ;;
        --check) check=1; shift ;;
        *) echo "usage: $0 [--out DIR] [--check]" >&2; exit 2 ;;
    esac
done
bash "$root/scripts/deps.sh" package

version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
project_version=$(sed -n 's/^project(Perchlin VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
if [ "$version" != "$project_version" ]; then
    echo "package: debian/changelog says $version but CMakeLists.txt says $project_version" >&2
    exit 1
fi

# What the build needs (scripts/deps.sh) is what the package declares it needs to be built, less
# the tests' GoogleTest and what every Debian build has (build-essential: the compiler and make).
build_pkgs=$(sed -n '/^build_pkgs=(/,/)/p' "$root/scripts/deps.sh" | tr -d '()' | sed 's/build_pkgs=//')
build_depends=$(sed -n '/^Build-Depends:/,/^[A-Z]/p' "$root/debian/control" | sed 's/Build-Depends://' | tr ',' '\n')
for p in $build_pkgs; do
    case "$p" in libgtest-dev | make | g++) continue ;; esac
    grep -qx " *$p *" <<<"$build_depends" || { echo "package: debian/control's Build-Depends lacks $p" >&2; exit 1; }
done

rm -rf "$out"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
export TMPDIR="$out/tmp"
mkdir "$TMPDIR"
src="$out/perchlin-$version"
mkdir "$src"
tar -C "$root" --exclude=./.git --exclude=./build --exclude='./build-*' -cf - . | tar -C "$src" -xf -
echo "== package: dpkg-buildpackage in $src"
(cd "$src" && DEB_BUILD_OPTIONS="parallel=$(nproc) ${DEB_BUILD_OPTIONS:-}" \
    dpkg-buildpackage -us -uc >"$out/build.log" 2>&1) || { tail -n 60 "$out/build.log" >&2; exit 1; }
arch=$(dpkg --print-architecture)
deb="$out/perchlin_${version}_${arch}.deb"
[ -f "$deb" ] || { echo "package: $deb was not made" >&2; exit 1; }
echo "package: $deb"
[ $check = 1 ] || exit 0

fail() { echo "package check FAILED: $*" >&2; exit 1; }

echo "== package: lintian"
lintian --fail-on error,warning --display-info --info "$out"/perchlin_"${version}"_"${arch}".changes 2>&1 | tee "$out/lintian.log" ||
    fail "lintian reports errors or warnings (see above)"

echo "== package: contents"
x="$out/contents"
dpkg-deb -x "$deb" "$x"
expected="./usr/bin/perchlin
./usr/share/applications/perchlin.desktop
./usr/share/doc/perchlin/changelog.gz
./usr/share/doc/perchlin/copyright
./usr/share/doc/perchlin/font-notices.txt
./usr/share/icons/hicolor/128x128/apps/perchlin.png
./usr/share/icons/hicolor/16x16/apps/perchlin.png
./usr/share/icons/hicolor/22x22/apps/perchlin.png
./usr/share/icons/hicolor/24x24/apps/perchlin.png
./usr/share/icons/hicolor/32x32/apps/perchlin.png
./usr/share/icons/hicolor/48x48/apps/perchlin.png
./usr/share/icons/hicolor/64x64/apps/perchlin.png
./usr/share/man/man1/perchlin.1.gz
./usr/share/metainfo/org.perchlin.Perchlin.metainfo.xml"
actual=$(cd "$x" && find . -type f -o -type l | LC_ALL=C sort)
[ "$actual" = "$expected" ] || fail "the files differ from the expected list:
$(diff <(echo "$expected") <(echo "$actual") || true)"

file -b "$x/usr/bin/perchlin" | grep -q 'ELF.*executable' || fail "usr/bin/perchlin is not an executable: $(file -b "$x/usr/bin/perchlin")"
! readelf -S "$x/usr/bin/perchlin" | grep -q '\.debug_' || fail "usr/bin/perchlin still holds debugging information"
for size in 16 22 24 32 48 64 128; do
    png="$x/usr/share/icons/hicolor/${size}x${size}/apps/perchlin.png"
    file -b "$png" | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" ||
        fail "the ${size}x${size} icon is $(file -b "$png")"
done
desktop-file-validate "$x/usr/share/applications/perchlin.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$x/usr/share/metainfo/org.perchlin.Perchlin.metainfo.xml" || fail "appstreamcli validate"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$x/usr/share/man/man1/perchlin.1.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "the man page has faults: $warnings"

for option in --help --version; do
    text=$(env -u DISPLAY -u WAYLAND_DISPLAY -u PERCHLIN_DRIVER "$x/usr/bin/perchlin" $option) ||
        fail "perchlin $option exited with status $?"
    grep -q perchlin <<<"$text" || fail "perchlin $option printed: $text"
done
env -u DISPLAY "$x/usr/bin/perchlin" --version | grep -qx "perchlin $version" || fail "--version does not say $version"

echo "== package: dependencies"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for dep in $(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//; s/ //g' | grep .); do
    case "$dep" in
        libc6 | libgcc-s1 | libstdc++6 | libx[a-z0-9]* | libwayland-client0 | libwayland-cursor0) ;;
        *) fail "it depends on $dep, which is neither the C/C++ runtime nor an X or Wayland library" ;;
    esac
done

echo "== package: install into and remove from a scratch root"
r="$out/root"
mkdir -p "$r/var/lib/dpkg/info" "$r/var/lib/dpkg/updates"
touch "$r/var/lib/dpkg/status"
# dpkg installs as root; an ordinary user's runs under fakeroot, which takes its requests to give
# the files to root. dpkg refuses to start without ldconfig and start-stop-daemon on its PATH, and
# an ordinary user's PATH has no sbin directories.
scratch_dpkg() {
    local path=$PATH:/usr/local/sbin:/usr/sbin:/sbin
    if [ "$(id -u)" -eq 0 ]; then
        PATH=$path dpkg --root="$r" --log=/dev/null --force-script-chrootless "$@"
    else
        PATH=$path fakeroot dpkg --root="$r" --log=/dev/null --force-script-chrootless --force-not-root "$@"
    fi
}
# The scratch root has no packages, so the runtime libraries it depends on are not there.
scratch_dpkg --force-depends -i "$deb" >"$out/dpkg.log" 2>&1 || fail "dpkg -i: $(cat "$out/dpkg.log")"
dpkg --root="$r" -s perchlin | grep -qx 'Status: install ok installed' || fail "dpkg does not see it installed"
[ -x "$r/usr/bin/perchlin" ] || fail "usr/bin/perchlin is not installed"
icons=$(cd "$r/usr/share/icons/hicolor" && ls -d */apps/perchlin.png | sed 's/x.*//' | sort -n | tr '\n' ' ')
[ "$icons" = "16 22 24 32 48 64 128 " ] || fail "the installed menu icons are at sizes $icons"
scratch_dpkg --purge perchlin >"$out/dpkg.log" 2>&1 ||
    fail "dpkg --purge: $(cat "$out/dpkg.log")"
left=$(cd "$r" && find . -path ./var/lib/dpkg -prune -o ! -type d -print)
[ -z "$left" ] || fail "removing it leaves: $left"
echo "package: all checks passed"
