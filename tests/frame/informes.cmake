halvorin_test(tst_enletras frame/tst_enletras.cpp)
halvorin_test(tst_reporte frame/tst_reporte.cpp)
halvorin_test(tst_comprobante frame/tst_comprobante.cpp)
halvorin_test(tst_listados frame/tst_listados.cpp frame/VentanasDePrueba.h)
