#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Pictavo need, when they are missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-image-formats-plugins libgl-dev
  libmagick++-6.q16-dev libgtest-dev imagemagick libjpeg62-turbo-dev
  xvfb xauth libxtst-dev fonts-dejavu-core fonts-liberation
  clang libclang-rt-14-dev
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
# Chromium serves only the browser test, which skips where Chromium cannot be installed.
if ! dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q "install ok installed"; then
  maybe_sudo=""
  [ "$(id -u)" -eq 0 ] || maybe_sudo="sudo"
  { $maybe_sudo apt-get update -qq &&
    DEBIAN_FRONTEND=noninteractive $maybe_sudo apt-get install -y -qq --no-install-recommends chromium; } ||
    echo "Chromium could not be installed: the browser test will be skipped." >&2
fi

[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
