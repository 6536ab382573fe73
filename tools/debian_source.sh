# Sourced by the scripts that build libraries from Debian's own source packages (the
# desktop's static libraries, the browser's libraries). Needs dpkg-dev (apt-get source).
crew_sudo=""
if [ "$(id -u)" -ne 0 ]; then crew_sudo="sudo"; fi

# apt-get source needs deb-src entries: add them beside the machine's own deb entries.
crew_ensure_sources() {
  if apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package:'; then return; fi
  local list=/etc/apt/sources.list.d/crew-arcade-src.sources
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $crew_sudo tee "$list" >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    list=/etc/apt/sources.list.d/crew-arcade-src.list
    sed -n 's/^deb \(.*\)$/deb-src \1/p' /etc/apt/sources.list | $crew_sudo tee "$list" >/dev/null
  fi
  echo "libraries: added Debian source entries ($list)" >&2
  $crew_sudo apt-get update -qq >&2
}

# Unpacks Debian's source package PKG under the folder SRC (patches applied); prints its folder.
crew_fetch_source() {
  local pkg="$1" src="$2" dir
  mkdir -p "$src"
  dir="$(find "$src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | sort | tail -n 1)"
  if [ -z "$dir" ]; then
    crew_ensure_sources
    (cd "$src" && apt-get source -qq "$pkg" >&2)
    dir="$(find "$src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | sort | tail -n 1)"
  fi
  [ -n "$dir" ] || { echo "libraries: no source folder for $pkg" >&2; return 1; }
  echo "$dir"
}
