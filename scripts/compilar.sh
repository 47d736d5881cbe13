#!/usr/bin/env bash
# Configures and builds into build/ (ccache keeps rebuilds of a fresh clone cheap).
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
export CCACHE_BASEDIR="$raiz"
export CCACHE_NOHASHDIR=1
cmake -S "$raiz" -B "$raiz/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$raiz/build" -j "$(nproc)"
