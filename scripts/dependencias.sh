#!/usr/bin/env bash
# Installs, from Debian's packages, everything Halvorin needs to build, run
# and be tested. Does nothing when all of it is already there.
set -euo pipefail
PAQUETES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql libgl-dev
  qt6-translations-l10n
  libcurl4-openssl-dev libsodium-dev libsqlite3-dev zlib1g-dev
  postgresql-15 postgresql-client-15
  python3 python3-aiosmtpd python3-pyftpdlib python3-openssl
  poppler-utils libxml2-utils xvfb xauth xdg-utils openssl
  libreoffice-calc-nogui
  fonts-dejavu-core fonts-liberation2
)
faltan=()
for p in "${PAQUETES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltan+=("$p")
done
if [ ${#faltan[@]} -gt 0 ]; then
  echo "Instalando: ${faltan[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  # Another installation running at the same time is waited for, not failed on.
  $SUDO apt-get -o DPkg::Lock::Timeout=600 update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${faltan[@]}" >/dev/null
fi
