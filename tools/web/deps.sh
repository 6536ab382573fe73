#!/usr/bin/env bash
# Installs what the browser build and its test need from Debian, only what is missing:
# emscripten, chromium (the browser test drives it), fontTools for Debian's Python (the fonts
# are cut down to the game's characters) and nodejs when there is no node at all (some
# machines have node from elsewhere, and Debian's nodejs then refuses to install).
set -euo pipefail
PKGS=(emscripten chromium dpkg-dev python3-fonttools)
command -v node >/dev/null 2>&1 || PKGS+=(nodejs npm)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
