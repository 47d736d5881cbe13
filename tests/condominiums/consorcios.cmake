halvorin_test(tst_consorcios condominiums/tst_consorcios.cpp condominiums/FixturaConsorcios.h LIBS condominiums_rules)
halvorin_test(tst_egresos_consorcio condominiums/tst_egresos_consorcio.cpp condominiums/FixturaConsorcios.h LIBS condominiums_rules)
halvorin_test(tst_consorcios_ventanas condominiums/tst_consorcios_ventanas.cpp condominiums/FixturaConsorcios.h
              LIBS condominiums_windows)
halvorin_test(tst_consorcios_secundario condominiums/tst_consorcios_secundario.cpp LIBS condominiums_rules)
