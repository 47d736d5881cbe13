# The committed map of tables and schema steps (schema/MAPA.md) matches the
# steps: a step added or changed without rerunning scripts/mapa_tablas.py fails.
add_test(NAME tst_mapa_tablas COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/scripts/mapa_tablas.py
         ${PROJECT_SOURCE_DIR} --comprobar)
