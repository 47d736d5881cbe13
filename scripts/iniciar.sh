#!/usr/bin/env bash
# Installs what is missing, builds, and starts Halvorin on the embedded
# database (created on first start in build/bin beside the program).
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
bash "$raiz/scripts/dependencias.sh"
bash "$raiz/scripts/compilar.sh"
exec "$raiz/build/bin/Halvorin" "$@"
