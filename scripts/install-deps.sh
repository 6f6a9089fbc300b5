#!/usr/bin/env bash
# Installs every Debian package that the build, the tests and the run need.
# Idempotent: asks apt only when something is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  clang libclang-rt-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  qt6-base-dev qt6-multimedia-dev
  libsqlite3-dev sqlite3
  libdcmtk-dev dcmtk dicom3tools
  libpugixml-dev libssl-dev
  xorriso xvfb xauth x11vnc xdotool
  fonts-liberation qt6-translations-l10n locales
  zlib1g-dev libgif-dev pandoc poppler-utils libreoffice-writer-nogui
  pulseaudio sox
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The machine locales the export tests run under (a station's files must not follow them).
LOCALES=(ru_RU.UTF-8 de_DE.UTF-8 en_US.UTF-8)
have=$(locale -a 2>/dev/null | tr 'A-Z' 'a-z' | tr -d '-')
need=()
for l in "${LOCALES[@]}"; do
  n=$(echo "$l" | tr 'A-Z' 'a-z' | tr -d '-')
  grep -qx "$n" <<<"$have" || need+=("$l")
done
if ((${#need[@]})); then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  for l in "${need[@]}"; do
    $SUDO sed -i "s/^# *\($l UTF-8\)/\1/" /etc/locale.gen
    grep -q "^$l UTF-8" /etc/locale.gen || echo "$l UTF-8" | $SUDO tee -a /etc/locale.gen >/dev/null
  done
  $SUDO locale-gen
fi
