#!/usr/bin/env bash
# Builds the libraries of the web build (SDL2, FreeType, HarfBuzz, SDL2_ttf,
# SDL2_mixer, Bullet, SQLite, pugixml, FriBidi) for WebAssembly from Debian's
# own source packages, static, into one prefix kept outside the clone and
# keyed by their versions: a second run finds it and returns at once.
# Prints the prefix on its last line.
#
# The sources come through a temporary deb-src entry of our own; it is removed
# and the package lists read again on every way out, so the machine's package
# sources are left as they were found.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
jobs=${WEB_JOBS:-6}

# Source package and the binary package whose installed version it pins.
sources=(
  "libsdl2 libsdl2-dev"
  "freetype libfreetype-dev"
  "harfbuzz libharfbuzz-dev"
  "libsdl2-ttf libsdl2-ttf-dev"
  "libsdl2-mixer libsdl2-mixer-dev"
  "bullet libbullet-dev"
  "sqlite3 libsqlite3-dev"
  "pugixml libpugixml-dev"
  "fribidi libfribidi-dev"
)

version_of() { dpkg-query -W -f '${Version}' "$1" 2>/dev/null || true; }

pins=()
key_text="emscripten=$(version_of emscripten)"
for entry in "${sources[@]}"; do
  read -r src bin <<<"$entry"
  v=$(version_of "$bin")
  if [ -z "$v" ]; then
    echo "web_deps: $bin is not installed; run tools/setup.sh first" >&2
    exit 1
  fi
  v=${v%%+b[0-9]*}  # a binary-only rebuild has the source's version
  pins+=("$src=$v")
  key_text+=" $src=$v"
done
# Bumped when the recipe below changes what it builds.
key_text+=" recipe=1"
key=$(printf '%s' "$key_text" | sha256sum | cut -c1-16)

cache=${XDG_CACHE_HOME:-$HOME/.cache}/zorvel-web
prefix=$cache/$key
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

mkdir -p "$cache"
exec 9>"$cache/.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
work=$(mktemp -d "$cache/build.XXXXXX")
stage=$work/prefix
src_list=/etc/apt/sources.list.d/zorvel-web-src.sources
src_list_one_line=/etc/apt/sources.list.d/zorvel-web-src.list
added_entry=0

cleanup() {
  local rc=$?
  if [ -n "${sdl_pid:-}" ] && kill "$sdl_pid" 2>/dev/null; then wait "$sdl_pid" || true; fi
  if [ "$added_entry" -eq 1 ]; then
    "${as_root[@]}" rm -f "$src_list" "$src_list_one_line"
    "${as_root[@]}" apt-get update -qq -o DPkg::Lock::Timeout=900 || true
  fi
  rm -rf "$work"
  exit "$rc"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

echo "web_deps: building the web libraries into $prefix (about 5 minutes, once)" >&2

# The deb-src twins of the machine's own archive entries: same archives,
# suites and keys.
deb822_twins() {
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && [ "$f" != "$src_list" ] || continue
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /(^|\n)Types:[^\n]*deb([ \n]|$)/ && !/(^|\n)Enabled: *no/ {
           gsub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$f"
  done
}
one_line_twins() {
  [ -f /etc/apt/sources.list ] || return 0
  grep -E '^deb\s' /etc/apt/sources.list | while read -r _ rest; do
    if [[ $rest == \[* ]]; then
      echo "deb-src $rest"
    else
      echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $rest"
    fi
  done
}
deb822=$(deb822_twins)
one_line=$(one_line_twins)
if [ -z "$deb822$one_line" ]; then
  echo "web_deps: no Debian archive entry found to take sources from" >&2
  exit 1
fi
added_entry=1
[ -n "$deb822" ] && printf '%s\n' "$deb822" | "${as_root[@]}" tee "$src_list" >/dev/null
[ -n "$one_line" ] && printf '%s\n' "$one_line" | "${as_root[@]}" tee "$src_list_one_line" >/dev/null
"${as_root[@]}" apt-get update -qq -o DPkg::Lock::Timeout=900

mkdir -p "$work/src" "$stage/include" "$stage/lib"
cd "$work/src"
apt-get source -qq --only-source "${pins[@]}" >"$work/source.log" 2>&1 || {
  cat "$work/source.log" >&2
  exit 1
}
# The entry is only needed for the download.
"${as_root[@]}" rm -f "$src_list" "$src_list_one_line"
"${as_root[@]}" apt-get update -qq -o DPkg::Lock::Timeout=900
added_entry=0

dir_of() { find "$work/src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -1; }

# Debian's emscripten finds its JavaScript tools (acorn) only there.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
emflags="-O2"
cmake_web() {  # name source-dir cmake-args...
  local name=$1 dir=$2
  shift 2
  emcmake cmake -S "$dir" -B "$work/build-$name" -G "Unix Makefiles" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$stage" \
    -DCMAKE_PREFIX_PATH="$stage" -DCMAKE_FIND_ROOT_PATH="$stage" \
    -DCMAKE_C_FLAGS="$emflags" -DCMAKE_CXX_FLAGS="$emflags" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.log" 2>&1 &&
    cmake --build "$work/build-$name" -j "$jobs" >>"$work/$name.log" 2>&1 &&
    cmake --install "$work/build-$name" >>"$work/$name.log" 2>&1 || {
    echo "web_deps: $name failed:" >&2
    tail -40 "$work/$name.log" >&2
    return 1
  }
}

# SDL2's configure runs its hundreds of checks one by one: start it first and
# build the others meanwhile.
cmake_web sdl2 "$(dir_of libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_PTHREADS=OFF &
sdl_pid=$!

cmake_web freetype "$(dir_of freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DHAVE_UNISTD_H=1 -DHAVE_FCNTL_H=1
cmake_web harfbuzz "$(dir_of harfbuzz)" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF \
  -DHB_BUILD_UTILS=OFF -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF
cmake_web bullet "$(dir_of bullet)" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF \
  -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
  -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON -DUSE_GRAPHICAL_BENCHMARK=OFF
cmake_web pugixml "$(dir_of pugixml)" -DPUGIXML_BUILD_TESTS=OFF

# SQLite: the amalgamation is made natively (it needs tclsh), then compiled.
(
  cd "$(dir_of sqlite3)"
  mkdir -p "$work/build-sqlite" && cd "$work/build-sqlite"
  { "$(dir_of sqlite3)/configure" >/dev/null && make -j "$jobs" sqlite3.c >/dev/null; } \
    >"$work/sqlite.log" 2>&1 || { tail -40 "$work/sqlite.log" >&2; exit 1; }
  emcc $emflags -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -c sqlite3.c -o sqlite3.o
  emar rcs "$stage/lib/libsqlite3.a" sqlite3.o
  cp sqlite3.h sqlite3ext.h "$stage/include/"
)

# FriBidi: autotools; its config.sub does not know emscripten, so it is told
# a 32-bit Linux host (wasm32 has the same type sizes).
(
  cd "$(dir_of fribidi)"
  [ -x configure ] || autoreconf -fi >"$work/fribidi.log" 2>&1
  { emconfigure ./configure --host=i686-pc-linux-gnu --prefix="$stage" \
      --disable-shared --enable-static --disable-docs CFLAGS="$emflags" &&
    emmake make -j "$jobs" -C lib install &&
    emmake make install-pkgconfigDATA; } >>"$work/fribidi.log" 2>&1 ||
    { tail -40 "$work/fribidi.log" >&2; exit 1; }
)

wait "$sdl_pid"
cmake_web sdl2_ttf "$(dir_of libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON \
  -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_INSTALL=ON
cmake_web sdl2_mixer "$(dir_of libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_VORBIS=STB \
  -DSDL2MIXER_INSTALL=ON

# Header-only libraries the game uses, beside the others so the web build
# never reads the machine's own include folder.
cp -r /usr/include/nlohmann "$stage/include/"
mkdir -p "$stage/include/stb"
cp /usr/include/stb/stb_image_write.h "$stage/include/stb/"

printf '%s\n' "$key_text" >"$stage/.versions"
touch "$stage/.complete"
rm -rf "$prefix"
mv "$stage" "$prefix"
echo "web_deps: done" >&2
echo "$prefix"
