halvorin_test(tst_claves frame/tst_claves.cpp)
halvorin_test(tst_login frame/tst_login.cpp)
halvorin_test(tst_cuentas frame/tst_cuentas.cpp)
halvorin_test(tst_correo frame/tst_correo.cpp)
