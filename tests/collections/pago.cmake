halvorin_test(tst_pago_alquiler collections/tst_pago_alquiler.cpp collections/FixturaCobranzas.h contracts/FixturaAlquileres.h
              LIBS collections_rules)
halvorin_test(tst_pago_ventanas collections/tst_pago_ventanas.cpp collections/FixturaCobranzas.h contracts/FixturaAlquileres.h
              LIBS collections_windows)
