#!/usr/bin/env bash
# Builds the game's libraries for the browser from Debian's own source packages: SDL2,
# FreeType, SDL2_ttf, SDL2_mixer and Box2D, installed into one prefix in the user's
# cache, so every clone of the project reuses them. emcc's own SDL ports fetch from the
# internet and are never used. Quick when the cache is complete.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
. "$root/tools/web/env.sh"
jobs="${CREW_WEB_JOBS:-4}"

# Bump when a recipe below changes: the libraries are then built again.
recipe=4
stamp="$crew_web_prefix/.crew-libs-$recipe"

# nlohmann-json is headers only: the desktop's Debian package serves the browser build too.
if [ ! -f "$crew_web_prefix/share/cmake/nlohmann_json/nlohmann_jsonConfig.cmake" ]; then
  mkdir -p "$crew_web_prefix/include" "$crew_web_prefix/share/cmake"
  cp -r /usr/include/nlohmann "$crew_web_prefix/include/"
  cp -r /usr/share/cmake/nlohmann_json "$crew_web_prefix/share/cmake/"
fi

if [ -f "$stamp" ]; then exit 0; fi

crew_web_setup_emcc
src="$crew_web_cache/src"
work="$crew_web_cache/build"
mkdir -p "$src" "$work" "$crew_web_prefix"

# Debian's source packages, unpacked under $src.
. "$root/tools/debian_source.sh"
fetch() { crew_fetch_source "$1" "$src"; }

# Configures, builds and installs one CMake project into the prefix.
build() {
  local name="$1" dir="$2"
  shift 2
  local b="$work/$name"
  echo "web libs: building $name ($(basename "$dir"))"
  rm -rf "$b"
  # Node 20 rejects emcmake's default test-run emulator, and emcc's output loads its wasm
  # through fetch unless that is turned off.
  emcmake cmake -S "$dir" -B "$b" "-DCMAKE_CROSSCOMPILING_EMULATOR=$crew_web_node;--no-experimental-fetch" \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_INSTALL_PREFIX="$crew_web_prefix" \
    -DCMAKE_PREFIX_PATH="$crew_web_prefix" -DCMAKE_FIND_ROOT_PATH="$crew_web_prefix" "$@" >"$b.log" 2>&1 ||
    { tail -n 30 "$b.log"; echo "web libs: configuring $name failed (log: $b.log)" >&2; exit 1; }
  cmake --build "$b" -j"$jobs" >>"$b.log" 2>&1 && cmake --install "$b" >>"$b.log" 2>&1 ||
    { tail -n 30 "$b.log"; echo "web libs: building $name failed (log: $b.log)" >&2; exit 1; }
}

build sdl2 "$(fetch libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build freetype "$(fetch freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
# No text shaper: the game's three languages need none (the pictures of every text are the
# same without one), and it would be a tenth of the code to download, compile and run.
build sdl2_ttf "$(fetch libsdl2-ttf)" -DBUILD_SHARED_LIBS=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_HARFBUZZ=OFF
build sdl2_mixer "$(fetch libsdl2-mixer)" -DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
build box2d "$(fetch box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF

rm -f "$crew_web_prefix"/.crew-libs-*
touch "$stamp"
echo "web libs: ready in $crew_web_prefix"
