halvorin_test(tst_enletras frame/tst_enletras.cpp LIBS frame_base)
halvorin_test(tst_reporte frame/tst_reporte.cpp frame/ImpresoLeido.h LIBS frame_widgets)
halvorin_test(tst_comprobante frame/tst_comprobante.cpp LIBS frame_windows)
halvorin_test(tst_listados frame/tst_listados.cpp frame/VentanasDePrueba.h LIBS frame_widgets)
