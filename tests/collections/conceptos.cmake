halvorin_test(tst_conceptos_programados collections/tst_conceptos_programados.cpp collections/FixturaCobranzas.h
              contracts/FixturaAlquileres.h LIBS collections_rules)
halvorin_test(tst_conceptos_ventanas collections/tst_conceptos_ventanas.cpp collections/FixturaCobranzas.h
              contracts/FixturaAlquileres.h LIBS collections_windows)
