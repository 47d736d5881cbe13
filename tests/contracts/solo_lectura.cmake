halvorin_test(tst_solo_lectura_ventanas contracts/tst_solo_lectura_ventanas.cpp contracts/FixturaAlquileres.h contracts/VentanasRegistradas.h
              contracts/FixturaCicloContrato.h collections/FixturaCobranzas.h condominiums/FixturaConsorcios.h
              sales_cash/FixturaVentas.h
              LIBS ledger_rules contracts_windows collections_windows owners_windows sales_cash_windows condominiums_windows)
halvorin_test(tst_columnas_ventanas contracts/tst_columnas_ventanas.cpp contracts/FixturaAlquileres.h contracts/VentanasRegistradas.h
              contracts/FixturaCicloContrato.h collections/FixturaCobranzas.h condominiums/FixturaConsorcios.h
              sales_cash/FixturaVentas.h
              LIBS ledger_rules contracts_windows collections_windows owners_windows sales_cash_windows condominiums_windows)
