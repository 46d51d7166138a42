#!/usr/bin/env bash
# Installs the Debian packages the game builds and runs with, only those
# missing; does nothing when all are present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libepoxy-dev
  libbullet-dev libsqlite3-dev libcurl4-openssl-dev libcpp-httplib-dev libstb-dev
  nlohmann-json3-dev libspdlog-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  libsystemd-dev dbus-daemon
  xvfb xauth libgl1-mesa-dri mesa-utils
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
