halvorin_test(tst_consultalista frame/tst_consultalista.cpp frame/VentanasDePrueba.h)
halvorin_test(tst_teclado frame/tst_teclado.cpp)
halvorin_test(tst_esquema frame/tst_esquema.cpp)
halvorin_test(tst_xls frame/tst_xls.cpp frame/VentanasDePrueba.h)
