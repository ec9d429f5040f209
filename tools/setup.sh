#!/usr/bin/env bash
# Installs what the build and the tests need, from Debian's packages.
# Quick when everything is already there: only missing packages are fetched.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbullet-dev libsqlite3-dev libpugixml-dev libfribidi-dev libstb-dev
  nlohmann-json3-dev
  fonts-noto-core locales
  xvfb xauth xdotool x11-utils xdg-utils
  desktop-file-utils appstream lintian dpkg-dev fakeroot
  default-jdk-headless
  clang libclang-rt-14-dev
  openbox
  libcpp-httplib-dev libpq-dev postgresql wrk
)
# The web build (make web) and its tests in headless Chromium; only asked
# for by them, so the native build never waits on them.
if [ "${ZORVEL_WEB:-0}" = 1 ]; then
  packages+=(emscripten nodejs chromium dpkg-dev tcl fonts-noto-core)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)

# A German locale, so the tests can check that number parsing ignores the locale.
need_locale() { ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; }

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if need_locale; then
  echo "setup: making the de_DE.UTF-8 locale"
  "${as_root[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
exit 0
