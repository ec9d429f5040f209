#!/usr/bin/env bash
# Checks what an install gives a player: the desktop files validate, the tree
# installed into a temporary prefix plays a scripted round from another folder
# once the prefix has moved and the build tree is out of the way, the .deb
# holds what the install rules promise and lintian finds no error in it, and,
# as root, the .deb installs with apt-get, plays and is removed again.
# Usage: tools/install_check.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
app_id=$(sed -n 's/^set(ZORVEL_APP_ID "\(.*\)")$/\1/p' CMakeLists.txt)
version=$(sed -n 's/^project(zorvel VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
work=$(mktemp -d)
moved_build=""
installed_deb=""
cleanup() {
    [ -n "$moved_build" ] && [ -d "$moved_build" ] && mv "$moved_build" "$build"
    if [ -n "$installed_deb" ]; then apt-get purge -y -qq zorvel >/dev/null 2>&1 || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

echo "install check: desktop entry and metainfo"
desktop-file-validate "$build/desktop/$app_id.desktop"
appstreamcli validate --no-net --pedantic "$build/desktop/$app_id.metainfo.xml" >/dev/null \
    || appstreamcli validate --no-net "$build/desktop/$app_id.metainfo.xml"

echo "install check: cmake --install into a prefix that then moves"
cmake --install "$build" --prefix "$work/prefix" >/dev/null
mv "$work/prefix" "$work/elsewhere"
prefix="$work/elsewhere"
for f in bin/zorvel lib/zorvel/libzorvel_devices.so share/zorvel/Lokalizacija/engleski \
         share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$app_id.svg share/man/man6/zorvel.6.gz share/doc/zorvel/copyright; do
    [ -e "$prefix/$f" ] || { echo "install check: $f is missing from the installed tree"; exit 1; }
done
for size in 48 64 128 256 512; do
    [ -e "$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png" ] || { echo "install check: no ${size} px icon"; exit 1; }
done
moved_build="$work/build-away"
mv "$build" "$moved_build"
script="$work/round.txt"
printf 'until NastaviDugme\nclick NastaviDugme\nwait 0.3\nsend SveRibe PodesiPrviPut\nwait 3\ndump\nquit\n' > "$script"
(cd "$work" && env -u ZORVEL_ASSET_DIR "$prefix/bin/zorvel" --headless --script "$script" --data-dir "$work/data") > "$work/round.out" 2> "$work/round.err" \
    || { echo "install check: the installed game failed"; cat "$work/round.err"; exit 1; }
grep -q 'KontrolaRibe.KrajIgre":true' "$work/round.out" || { echo "install check: the installed game did not play its round"; cat "$work/round.err"; exit 1; }
[ "$("$prefix/bin/zorvel" --version)" = "zorvel $version" ] || { echo "install check: --version is not $version"; exit 1; }
mv "$moved_build" "$build"
moved_build=""

echo "install check: the .deb"
(cd "$build" && cpack -G DEB >/dev/null)
deb="$build/zorvel_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { echo "install check: $deb was not made"; exit 1; }
dpkg-deb -c "$deb" | awk '{print $6}' > "$work/deb-files"
for f in ./usr/bin/zorvel ./usr/lib/zorvel/libzorvel_devices.so ./usr/share/zorvel/Lokalizacija/engleski \
         ./usr/share/applications/$app_id.desktop ./usr/share/metainfo/$app_id.metainfo.xml \
         ./usr/share/icons/hicolor/512x512/apps/$app_id.png ./usr/share/man/man6/zorvel.6.gz \
         ./usr/share/doc/zorvel/copyright ./usr/share/doc/zorvel/changelog.gz; do
    grep -qx "$f" "$work/deb-files" || { echo "install check: the .deb lacks $f"; exit 1; }
done
dpkg-deb -f "$deb" Depends | grep -q 'fonts-noto-core' || { echo "install check: the .deb does not depend on the fonts"; exit 1; }
# Errors fail the check; warnings are printed for whoever reads the log.
lintian --tag-display-limit 0 "$deb" > "$work/lintian.out" 2>&1 || true
cat "$work/lintian.out"
if grep -q '^E:' "$work/lintian.out"; then echo "install check: lintian found errors"; exit 1; fi

if [ "$(id -u)" -eq 0 ]; then
    if [ "$(dpkg-query -W -f='${Status}' zorvel 2>/dev/null)" = "install ok installed" ]; then
        echo "install check: a zorvel package is already installed here; not touching it"
    else
        echo "install check: apt-get install of the .deb"
        installed_deb=yes
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o DPkg::Lock::Timeout=600 "$(realpath "$deb")" >/dev/null
        [ "$(/usr/bin/zorvel --version)" = "zorvel $version" ]
        (cd "$work" && /usr/bin/zorvel --headless --script "$script" --data-dir "$work/data-deb") > "$work/deb-round.out" 2> "$work/deb-round.err"
        grep -q 'KontrolaRibe.KrajIgre":true' "$work/deb-round.out" || { echo "install check: the packaged game did not play"; exit 1; }
        DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq -o DPkg::Lock::Timeout=600 zorvel >/dev/null
        installed_deb=""
        [ ! -e /usr/bin/zorvel ] || { echo "install check: removing the package left /usr/bin/zorvel"; exit 1; }
    fi
else
    echo "install check: not root, so the .deb is not installed (apt-get install needs root)"
fi
echo "install check: passed"
