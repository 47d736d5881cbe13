halvorin_test(tst_solo_lectura_ventanas contracts/tst_solo_lectura_ventanas.cpp contracts/FixturaAlquileres.h
              contracts/FixturaCicloContrato.h LIBS contracts_windows sales_cash_windows)
