#!/usr/bin/env bash
# Installs what the build, the tests and the panel need on Debian (as root). Installs only what is missing.
set -euo pipefail
packages=(
  build-essential cmake
  qtbase5-dev qttools5-dev qttools5-dev-tools libqt5serialport5-dev
  fonts-tlwg-norasi fonts-wqy-microhei fonts-liberation
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages; run as root or install them: ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
