#!/usr/bin/env bash
# Installs, from Debian's packages, what Halvorin needs to build and run;
# with the argument "pruebas", also what its tests and benchmarks start or
# read (a PostgreSQL server, the mail and FTP servers, LibreOffice Calc, the
# PDF and XML readers, a virtual display). Does nothing when all of it is
# already there.
set -euo pipefail
PAQUETES=(
  build-essential cmake ninja-build ccache pkg-config python3
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql libgl-dev
  qt6-translations-l10n
  libcurl4-openssl-dev libsodium-dev libsqlite3-dev libpq-dev zlib1g-dev
  postgresql-client-15 xdg-utils
  fonts-dejavu-core fonts-liberation2
)
PAQUETES_PRUEBAS=(
  postgresql-15
  python3-aiosmtpd python3-pyftpdlib python3-openssl openssl
  poppler-utils libxml2-utils xvfb xauth iproute2
  libreoffice-calc-nogui
)
if [ "${1:-}" = "pruebas" ]; then
  PAQUETES+=("${PAQUETES_PRUEBAS[@]}")
elif [ $# -gt 0 ]; then
  echo "Uso: $0 [pruebas]" >&2
  exit 2
fi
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
