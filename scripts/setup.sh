#!/usr/bin/env bash
# Installs the build and run dependencies with apt-get when any is missing.
set -euo pipefail
pkgs=(cmake ninja-build g++ qt6-base-dev libgl-dev libgtest-dev libgmock-dev googletest
      libbenchmark-dev fonts-liberation fonts-dejavu-core qpdf poppler-utils pkg-config libsodium-dev
      libsecret-1-dev libpoppler-qt6-dev)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# desktop-file-validate checks the installed desktop entry.
dpkg-query -W -f='${Status}' desktop-file-utils 2>/dev/null | grep -q "install ok installed" || missing+=(desktop-file-utils)
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
# The partner programs: LibreOffice Calc and Writer, which show their windows on a desktop (and run
# headless without one), the uno module of the system's Python that the partner bridge speaks to
# them with, and a virtual display on which the tests see a partner's windows.
partner_pkgs=(libreoffice-calc libreoffice-writer python3-uno xvfb x11-utils)
partner_missing=()
for p in "${partner_pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || partner_missing+=("$p")
done
if [ ${#partner_missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  echo "Installing: ${partner_missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${partner_missing[@]}"
fi
