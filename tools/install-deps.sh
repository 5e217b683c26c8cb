#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test, if any
# are missing. Uses sudo when not run as root.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libharfbuzz-dev libfreetype-dev libepoxy-dev libglm-dev libstb-dev
  libbullet-dev libopenal-dev libcurl4-openssl-dev nlohmann-json3-dev
  libcpp-httplib-dev libsqlite3-dev libfmt-dev
  libgl1-mesa-dri libegl1 libegl-mesa0 libgl1
  fonts-ebgaramond fonts-junicode scowl wordnet-base
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang libclang-rt-14-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
