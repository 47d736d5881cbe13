#!/usr/bin/env bash
# Installs what is missing, builds the program (only what it links: the tests
# and benchmarks are built by scripts/probar.sh) and starts Halvorin on the
# embedded database (created on first start in build/bin beside the program).
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
bash "$raiz/scripts/dependencias.sh"
bash "$raiz/scripts/compilar.sh" Halvorin
exec "$raiz/build/bin/Halvorin" "$@"
