halvorin_test(tst_gasto_de_alquiler collections/tst_gasto_de_alquiler.cpp LIBS collections_windows)
halvorin_test(tst_adelantos collections/tst_adelantos.cpp collections/FixturaCobranzas.h contracts/FixturaAlquileres.h
              LIBS collections_windows)
halvorin_test(tst_cuentas_ventanas collections/tst_cuentas_ventanas.cpp collections/FixturaCobranzas.h contracts/FixturaAlquileres.h
              LIBS ledger_rules collections_windows)
