#!/usr/bin/env bash
# Builds the desktop game's own static SDL2_mixer and Box2D from Debian's source packages
# into a prefix in the user's cache (shared by every clone), and prints the prefix.
#
# Debian's libSDL2_mixer is built with every codec (MIDI synthesizer, trackers, MP3, Opus,
# FLAC, Vorbis) and loads all of them, and their own libraries, into every process that links
# it: megabytes of resident memory for a game that plays only its own samples. Our mixer has
# no codecs beyond WAV. A static Box2D leaves the game no C++ library to share, so the game's
# binary carries the parts of the C++ runtime it uses instead of loading all of it.
# Quick when the prefix is complete; exit code 1 (with a message) when it cannot be built.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export HOME="${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}"
cache="${CREW_NATIVE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/crew-arcade/native}"
# Bump when a recipe below changes: the libraries are then built again.
recipe=1
prefix="$cache/prefix-$recipe"
if [ -f "$prefix/.complete" ]; then echo "$prefix"; exit 0; fi

mkdir -p "$cache"
# One build at a time (two clones or build types may start together).
exec 9>"$cache/.lock"
flock 9
if [ -f "$prefix/.complete" ]; then echo "$prefix"; exit 0; fi

. "$root/tools/debian_source.sh"
src="$cache/src"
work="$cache/build"
staging="$prefix.tmp"
rm -rf "$work" "$staging"
mkdir -p "$work"

build() {
  local name="$1" dir="$2"
  shift 2
  [ -n "$dir" ] || { echo "libraries: no source for $name" >&2; exit 1; }
  echo "libraries: building $name ($(basename "$dir"))" >&2
  cmake -S "$dir" -B "$work/$name" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$staging" \
    -DCMAKE_POSITION_INDEPENDENT_CODE=ON -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.log" 2>&1 &&
    cmake --build "$work/$name" -j"$(nproc)" >>"$work/$name.log" 2>&1 &&
    cmake --install "$work/$name" >>"$work/$name.log" 2>&1 ||
    { tail -n 20 "$work/$name.log" >&2; echo "libraries: building $name failed (log: $work/$name.log)" >&2; exit 1; }
}

build sdl2_mixer "$(crew_fetch_source libsdl2-mixer "$src")" -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
build box2d "$(crew_fetch_source box2d "$src")" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
  -DBOX2D_BUILD_DOCS=OFF

touch "$staging/.complete"
rm -rf "$prefix" "$work"
mv "$staging" "$prefix"
echo "libraries: ready in $prefix" >&2
echo "$prefix"
