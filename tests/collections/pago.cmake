halvorin_test(tst_pago_alquiler collections/tst_pago_alquiler.cpp collections/FixturaCobranzas.h contracts/FixturaAlquileres.h
              LIBS ledger_rules collections_rules)
halvorin_test(tst_pago_ventanas collections/tst_pago_ventanas.cpp collections/FixturaCobranzas.h contracts/FixturaAlquileres.h
              LIBS collections_windows)
halvorin_test(tst_reconexion_pago collections/tst_reconexion_pago.cpp collections/FixturaCobranzas.h contracts/FixturaAlquileres.h
              LIBS collections_windows owners_windows sales_cash_windows condominiums_windows)
halvorin_test(tst_encabezado_pago collections/tst_encabezado_pago.cpp collections/FixturaCobranzas.h contracts/FixturaAlquileres.h
              LIBS collections_rules)
