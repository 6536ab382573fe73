#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those missing.
set -euo pipefail
PKGS=(cmake g++ make pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
      libbox2d-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core
      xvfb xauth dpkg-dev xdotool)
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
