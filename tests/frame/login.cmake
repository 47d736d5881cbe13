halvorin_test(tst_claves frame/tst_claves.cpp LIBS frame_base)
halvorin_test(tst_login frame/tst_login.cpp LIBS frame_windows)
halvorin_test(tst_cuentas frame/tst_cuentas.cpp LIBS frame_windows)
halvorin_test(tst_correo frame/tst_correo.cpp LIBS frame_windows)
