#!/usr/bin/env bash
# Installs the Debian packages the build needs, when they are missing: with "test" also what the
# tests need (and what building and checking the Debian package needs), with "package" only the
# latter, with "fuzz" what the fuzz targets need, with "survey" the tests' and every window
# manager the survey of them runs.
# As root it runs apt-get, waiting a few minutes while another apt or dpkg run holds the package
# locks (as an unattended upgrade does on a desktop just booted); otherwise it prints the apt-get
# line to run and fails.
set -euo pipefail

build_pkgs=(g++ cmake make pkg-config libx11-dev libx11-xcb-dev libxext-dev libxres-dev libxrandr-dev libxss-dev zlib1g-dev
            libwayland-dev wayland-protocols libxkbcommon-dev
            libgtest-dev xfonts-base xfonts-75dpi xfonts-100dpi)
test_pkgs=(xvfb xauth xdotool x11-utils x11-apps x11-xserver-utils xterm openbox
           # the window managers the stay-on-top matrix runs under, a session bus for those
           # that want one, and slock as a real screen locker
           icewm fluxbox xfwm4 awesome i3-wm metacity marco mate-settings-daemon-common dbus-x11
           kwin-x11 kwin-style-breeze fvwm3 jwm cwm wmaker blackbox bspwm dwm xmonad herbstluftwm spectrwm
           wmctrl suckless-tools
           # the Wayland compositors the clock is tested on (with XWayland), what reads back their
           # screens, and what the Wayland test tools build on (mutter serves both)
           sway grim kwin-wayland mutter xwayland dbus-daemon wayland-utils
           libwayland-dev wayland-protocols libxkbcommon-dev libdbus-1-dev plasma-wayland-protocols
           # for the Wayland driver's own tests: a terminal to focus over the clock, jq to read
           # sway's window tree
           foot jq)
# The rest of the window managers the survey (tests/e2e/wm_survey.sh) goes through: not in CI, as
# they are many and large (Enlightenment's data alone is 400 MB).
survey_pkgs=(muffin cinnamon-settings-daemon enlightenment compiz pekwm sawfish ctwm twm evilwm lwm afterstep
             matchbox-window-manager ratpoison fvwm)
# build-essential is what every Debian package build takes for granted (dpkg-buildpackage checks it).
package_pkgs=(build-essential dpkg-dev debhelper fakeroot lintian file desktop-file-utils appstream man-db)
test_pkgs+=("${package_pkgs[@]}")
# The Win32 build of the clock (mingw-w64 with its own headers and windres) and wine to run it.
win32_pkgs=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev wine wine64)
test_pkgs+=("${win32_pkgs[@]}")
fuzz_pkgs=(clang libclang-rt-dev)  # clang with libFuzzer, for scripts/fuzz.sh

wanted=("${build_pkgs[@]}")
case "${1:-}" in
    test) wanted+=("${test_pkgs[@]}") ;;
    fuzz) wanted+=("${fuzz_pkgs[@]}") ;;
    survey) wanted+=("${test_pkgs[@]}" "${survey_pkgs[@]}") ;;
    package) wanted+=("${package_pkgs[@]}") ;;
esac

missing=()
for p in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

line="apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
    echo "Perchlin needs these packages: ${missing[*]}" >&2
    echo "Run as root:  apt-get update && $line" >&2
    exit 1
fi

# apt-get ARGS..., tried again every few seconds for up to five minutes while another run holds a
# lock it needs (apt-get update does not wait for one at all). A lock is taken before anything
# changes, so trying again is safe.
apt_get() {
    local end=$((SECONDS + 300)) told=0 err
    while :; do
        if err=$(apt-get "$@" 2>&1 >&3); then
            [ -z "$err" ] || echo "$err" >&2
            return 0
        fi
        if ! grep -q 'Could not get lock' <<<"$err" || [ $SECONDS -ge $end ]; then
            echo "$err" >&2
            return 1
        fi
        if [ $told = 0 ]; then
            echo "deps: $(grep -m 1 'Could not get lock' <<<"$err" | sed 's/^E: //')" >&2
            echo "deps: waiting up to five minutes for it to finish" >&2
            told=1
        fi
        sleep 3
    done
} 3>&2

echo "Installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
apt_get update -qq
apt_get install -y --no-install-recommends "${missing[@]}"
