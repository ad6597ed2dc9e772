#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, only those that are missing.
set -euo pipefail
pkgs=(
  build-essential cmake ninja-build pkg-config
  nlohmann-json3-dev libboost1.81-dev libglm-dev libbullet-dev
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libfreetype-dev
  fonts-dejavu-core fonts-wqy-microhei libstb-dev
  libcurl4-openssl-dev libssl-dev libcpp-httplib-dev libmpg123-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri python3
)
missing=()
for p in "${pkgs[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing missing packages: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
