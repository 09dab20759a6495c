#!/usr/bin/env bash
# The Debian package as a user gets it: built with cpack from the build tree, installed with apt,
# started from the launcher's command by an ordinary user under Xvfb, a task added, and uninstalled.
# The data must land in the user's data location, never in the read-only install folder.
#
#   tests/install/package.sh <build folder>
#
# Installing needs root and apt; without them the test is skipped (exit 77).
set -u
build=$(cd "${1:?usage: $0 <build folder>}" && pwd)
if [ "$(id -u)" -ne 0 ] || ! command -v apt-get >/dev/null; then
    echo "SKIP: installing a package needs root and apt"
    exit 77
fi
if dpkg-query -W -f='${Status}' devuzud-irir 2>/dev/null | grep -q 'install ok installed'; then
    echo "SKIP: devuzud-irir is installed on this machine already; not touching it"
    exit 77
fi

tmp=$(mktemp -d "${TMPDIR:-/tmp}/dz-package.XXXXXX")
chmod 755 "$tmp"
xvfb_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill -KILL "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill -TERM "$xvfb_pid" 2>/dev/null
    if dpkg-query -W -f='${Status}' devuzud-irir 2>/dev/null | grep -q 'install ok'; then
        DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq devuzud-irir >/dev/null 2>&1
    fi
    rm -rf "$tmp"
}
trap cleanup EXIT

failures=0
passes=0
check() { # check "what" command...
    local what=$1
    shift
    if "$@"; then
        echo "PASS $what"
        passes=$((passes + 1))
    else
        echo "FAIL $what"
        failures=$((failures + 1))
    fi
}

# --- build and install ----------------------------------------------------------------------------
(cd "$build" && cpack -G DEB -B "$tmp/pkg" >"$tmp/cpack.log" 2>&1) || {
    cat "$tmp/cpack.log"
    echo "FAIL cpack"
    exit 1
}
deb=$(ls "$tmp"/pkg/devuzud-irir_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { echo "FAIL no package in $tmp/pkg"; exit 1; }
echo "package: $(basename "$deb")"
depends=$(dpkg-deb -f "$deb" Depends)
echo "depends: $depends"
check "the package depends on the Qt libraries it links" grep -q 'libqt6widgets6' <<<"$depends"
cp "$deb" "$tmp/devuzud-irir.deb"
chmod 644 "$tmp/devuzud-irir.deb"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$tmp/devuzud-irir.deb" >"$tmp/apt.log" 2>&1 || {
    cat "$tmp/apt.log"
    echo "FAIL apt-get install"
    exit 1
}
check "the launcher's command is on the path" test -x /usr/bin/devuzud-irir
check "the language pack is beside the program" test -f /usr/lib/devuzud-irir/lang/englishlite.lng
check "the user guide is beside the program" test -f /usr/lib/devuzud-irir/help/index.html
# Syncing, calendar files and printing are loaded when first used, from beside the program, with the
# libraries the package depends on.
check "what the program loads on first use is beside it, every library found" sh -c \
    'test -f /usr/lib/devuzud-irir/devuzud-irir-ondemand.so && ! ldd /usr/lib/devuzud-irir/devuzud-irir-ondemand.so | grep -q "not found"'
check "the installed launcher validates" desktop-file-validate /usr/share/applications/net.devuzud.irir.desktop
check "the installed AppStream file validates" appstreamcli validate --no-net \
    /usr/share/metainfo/net.devuzud.irir.metainfo.xml
check "the icon is in the hicolor theme" test -f /usr/share/icons/hicolor/scalable/apps/devuzud-irir.svg
check "the copyright file is where Debian keeps it" test -s /usr/share/doc/devuzud-irir/copyright
check "the changelog is where Debian keeps it" sh -c 'zcat /usr/share/doc/devuzud-irir/changelog.gz | head -n 1 | grep -q "^devuzud-irir ("'
# One version, set once in CMake: the package, its changelog and its AppStream file (and About) carry it.
version=$(dpkg-deb -f "$deb" Version)
echo "version: $version"
check "the package's version is not the placeholder" test "$version" != "0.1"
check "the changelog carries the package's version" sh -c \
    "zcat /usr/share/doc/devuzud-irir/changelog.gz | head -n 1 | grep -qF 'devuzud-irir ($version)'"
check "the AppStream file carries the package's version" \
    grep -qF "<release version=\"$version\"" /usr/share/metainfo/net.devuzud.irir.metainfo.xml

# --- an ordinary user starts it from the launcher's command ---------------------------------------
Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1280x1024x24 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
display=""
for _ in $(seq 100); do
    display=$(tr -dc '0-9' <"$tmp/display")
    [ -n "$display" ] && break
    sleep 0.1
done
[ -n "$display" ] || { cat "$tmp/xvfb.log"; echo "FAIL Xvfb did not start"; exit 1; }
export DISPLAY=":$display"
home="$tmp/home"
mkdir -p "$home/runtime"
chown -R nobody:nogroup "$home"
chmod 700 "$home/runtime"
exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/net.devuzud.irir.desktop)
setpriv --reuid=nobody --regid=nogroup --clear-groups \
    env -i PATH=/usr/bin:/bin HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
    XDG_RUNTIME_DIR="$home/runtime" DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb \
    sh -c "cd '$home' && exec $exec_line" >"$tmp/app.log" 2>&1 &
app_pid=$!
window=""
for _ in $(seq 150); do
    window=$(timeout 5 xdotool search --onlyvisible --name "^Devuzud Irir$" 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$window" ]; then
    cat "$tmp/app.log"
    echo "FAIL the installed program showed no window"
    exit 1
fi
check "the installed program starts for an ordinary user" true

data="$home/data/devuzud-irir"
list="$data/database/list1"
for _ in $(seq 50); do
    [ -f "$list" ] && break
    sleep 0.1
done
xdotool windowfocus --sync "$window" key ctrl+t
editor=""
for _ in $(seq 50); do
    editor=$(timeout 5 xdotool search --onlyvisible --pid "$app_pid" --name "." 2>/dev/null | grep -vx "$window" | head -n 1)
    [ -n "$editor" ] && break
    sleep 0.1
done
if [ -n "$editor" ]; then
    xdotool windowfocus --sync "$editor" type --delay 20 "Packaged task"
    xdotool key --window "$editor" Return
fi
for _ in $(seq 50); do
    grep -q "Packaged task" "$list" 2>/dev/null && break
    sleep 0.1
done
check "the added task lands in the user's data location" grep -q "Packaged task" "$list"
check "nothing is written into the install folder" \
    test -z "$(find /usr/lib/devuzud-irir -newer "$tmp/devuzud-irir.deb" ! -type d 2>/dev/null)"
check "settings.ini is in the user's data location" test -f "$data/settings.ini"
entry="$home/config/autostart/DevuzudIrir.desktop"
check "the log-on entry names the installed program as the file it needs" \
    grep -qx "TryExec=/usr/lib/devuzud-irir/devuzud-irir" "$entry"
kill -KILL "$app_pid" 2>/dev/null
wait "$app_pid" 2>/dev/null
app_pid=""

# --- root starts it once: the install folder, writable for root, still gets nothing ---------------
roothome="$tmp/roothome"
mkdir -p "$roothome/runtime"
chmod 700 "$roothome/runtime"
env -i PATH=/usr/bin:/bin HOME="$roothome" XDG_DATA_HOME="$roothome/data" XDG_CONFIG_HOME="$roothome/config" \
    XDG_RUNTIME_DIR="$roothome/runtime" DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb \
    sh -c "cd '$roothome' && exec $exec_line" >"$tmp/root.log" 2>&1 &
app_pid=$!
for _ in $(seq 150); do
    [ -f "$roothome/data/devuzud-irir/database/list1" ] && break
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
check "root's data land in root's data location" test -f "$roothome/data/devuzud-irir/settings.ini"
check "root's start writes nothing into the install folder" \
    test -z "$(find /usr/lib/devuzud-irir -newer "$tmp/devuzud-irir.deb" ! -type d 2>/dev/null)"
kill -KILL "$app_pid" 2>/dev/null
wait "$app_pid" 2>/dev/null
app_pid=""

# --- uninstall ------------------------------------------------------------------------------------
DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq devuzud-irir >"$tmp/remove.log" 2>&1
check "the package uninstalls" sh -c '! dpkg-query -W -f="\${Status}" devuzud-irir 2>/dev/null | grep -q "ok installed"'
check "no program files are left" sh -c '[ ! -e /usr/lib/devuzud-irir ] && [ ! -e /usr/bin/devuzud-irir ] &&
    [ ! -e /usr/share/applications/net.devuzud.irir.desktop ]'
check "the user's data stay after uninstalling" test -f "$list"
# The entry left behind points at a removed program: its TryExec file is gone, so the desktop skips it.
check "the log-on entry left behind is skipped by the desktop" sh -c \
    "tryexec=\$(sed -n 's/^TryExec=//p' '$entry'); [ -n \"\$tryexec\" ] && [ ! -e \"\$tryexec\" ]"

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
