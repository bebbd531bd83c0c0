#!/usr/bin/env bash
# Installs the Debian packages the project builds and tests with. Idempotent: packages that are
# already present are skipped, and apt-get runs only when something is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config python3
  libgtest-dev libgmock-dev libbenchmark-dev
  libglm-dev nlohmann-json3-dev libspdlog-dev libcli11-dev
  libsqlite3-dev libcurl4-openssl-dev libtomlplusplus-dev libstb-dev libcpp-httplib-dev
  libbullet-dev libunwind-dev
  libtweeny-dev libsdl2-dev
  libepoxy-dev libimgui-dev fonts-dejavu-core libgl1-mesa-dri xvfb xauth
  clang libclang-rt-14-dev
  libnotify-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#packages[@]} packages present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
