#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test twice: on SQLite, and
# on a throwaway PostgreSQL 15 server started here on 127.0.0.1 (as the
# postgres user, in a temporary folder). Run as root.
set -uo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
bash "$raiz/scripts/dependencias.sh" pruebas || exit 1
bash "$raiz/scripts/compilar.sh" || exit 1
export QT_QPA_PLATFORM=offscreen
cd "$raiz/build"
jobs="$(nproc)"
# Logs of this checkout only: two checkouts tested at once must not mix them.
log_sqlite="$raiz/build/ctest-sqlite.log"
log_pg="$raiz/build/ctest-pg.log"

contar() { # ctest log -> "passed failed"
  local total fallidas
  total=$(grep -Eo 'tests failed out of [0-9]+' "$1" | grep -Eo '[0-9]+$' || echo 0)
  fallidas=$(grep -Eo '[0-9]+ tests failed' "$1" | grep -Eo '^[0-9]+' || echo 0)
  echo "$((total - fallidas)) $fallidas"
}

echo "== Pruebas sobre SQLite =="
ctest --output-on-failure -j "$jobs" 2>&1 | tee "$log_sqlite"
estado_sqlite=${PIPESTATUS[0]}

echo "== Pruebas sobre PostgreSQL =="
pgdir=$(mktemp -d /tmp/halvorin-pg-XXXXXX)
chown postgres:postgres "$pgdir"
puerto=$(( 20000 + RANDOM % 20000 ))
bin=/usr/lib/postgresql/15/bin
runuser -u postgres -- "$bin/initdb" -D "$pgdir/datos" -U postgres -A trust -E UTF8 --locale=C.UTF-8 >/dev/null
# A server that keeps nothing after the run: it writes no more than it must.
runuser -u postgres -- "$bin/pg_ctl" -D "$pgdir/datos" -l "$pgdir/log" -w \
  -o "-p $puerto -k $pgdir -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=200 \
      -c synchronous_commit=off -c full_page_writes=off -c wal_level=minimal -c max_wal_senders=0" start >/dev/null
trap 'runuser -u postgres -- "$bin/pg_ctl" -D "$pgdir/datos" -m immediate -w stop >/dev/null 2>&1; rm -rf "$pgdir"' EXIT
export HALVORIN_PRUEBA_PG="host=127.0.0.1 port=$puerto user=postgres"
# The fallback, reconnection, isolation and standby tests start their own servers; they ran in the first pass.
ctest --output-on-failure -j "$jobs" -E '^(tst_fallback_pg|tst_reconexion_pg|tst_reconexion_pago|tst_aislamiento|tst_pagos_secundario|tst_consorcios_secundario|tst_pago_propietario_secundario)$' 2>&1 | tee "$log_pg"
estado_pg=${PIPESTATUS[0]}

read -r p1 f1 < <(contar "$log_sqlite")
read -r p2 f2 < <(contar "$log_pg")
echo "Total: $((p1 + p2)) passed, $((f1 + f2)) failed"
[ "$estado_sqlite" -eq 0 ] && [ "$estado_pg" -eq 0 ]
