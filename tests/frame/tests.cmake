halvorin_test(tst_valores frame/tst_valores.cpp)
halvorin_test(tst_basedatos frame/tst_basedatos.cpp)
halvorin_test(tst_red frame/tst_red.cpp)
halvorin_test(tst_fallback_pg frame/tst_fallback_pg.cpp)
