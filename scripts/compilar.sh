#!/usr/bin/env bash
# Configures and builds into build/ (ccache keeps rebuilds of a fresh clone cheap).
# Without arguments it builds everything (programs, tests, benchmarks); with
# target names it builds those and what they link, nothing else.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
export CCACHE_BASEDIR="$raiz"
export CCACHE_NOHASHDIR=1
# Every unit includes the precompiled Qt header; ccache caches such units
# only when told to ignore the header's time stamps and macros.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
cmake -S "$raiz" -B "$raiz/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
objetivos=()
for t in "$@"; do objetivos+=(--target "$t"); done
cmake --build "$raiz/build" -j "$(nproc)" "${objetivos[@]}"
