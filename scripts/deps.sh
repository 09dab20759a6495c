#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, when any is missing.
set -euo pipefail
pkgs=(cmake g++ make qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6opengl6-dev libxcb-keysyms1-dev
      libxcb-xinput-dev libfontconfig-dev
      x11proto-dev pkg-config libbenchmark-dev clang libclang-rt-14-dev xvfb xauth dbus-bin xdotool trayer
      fonts-dejavu-core desktop-file-utils appstream dpkg-dev chromium poppler-utils
      adwaita-icon-theme libqt6svg6 qt6-wayland weston dbus at-spi2-core python3-pyatspi
      qt6-translations-l10n openbox imagemagick x11-utils libical-dev dunst radicale todoman vdirsyncer
      qtkeychain-qt6-dev gnome-keyring)
missing=()
for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
