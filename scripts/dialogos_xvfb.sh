#!/usr/bin/env bash
# Runs the dialog placement test on a real X server of 1366x768 (Xvfb),
# without a window manager and, when openbox is installed, under it: the
# window manager frames the dialogs after they are placed, which the
# headless run cannot show. Needs a build (scripts/compilar.sh).
set -uo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
programa="$raiz/build/bin/pruebas_frame_ventanas"
[ -x "$programa" ] || { echo "Falta $programa: compile primero (scripts/compilar.sh)"; exit 1; }
pantalla="-screen 0 1366x768x24"
estado=0

echo "== Sin administrador de ventanas =="
QT_QPA_PLATFORM=xcb xvfb-run -a -s "$pantalla" "$programa" tst_dialogos || estado=1

if command -v openbox >/dev/null; then
  echo "== Con administrador de ventanas (openbox) =="
  QT_QPA_PLATFORM=xcb xvfb-run -a -s "$pantalla" bash -c '
    openbox >/dev/null 2>&1 & wm=$!
    sleep 1
    "$0" tst_dialogos; r=$?
    kill $wm
    exit $r' "$programa" || estado=1
else
  echo "openbox no está instalado: se omite la prueba con administrador de ventanas (apt-get install openbox)."
fi
exit $estado
