halvorin_test(tst_consultalista frame/tst_consultalista.cpp frame/VentanasDePrueba.h LIBS frame_widgets)
halvorin_test(tst_teclado frame/tst_teclado.cpp LIBS frame_widgets)
halvorin_test(tst_esquema_colores frame/tst_esquema_colores.cpp LIBS frame_widgets)
halvorin_test(tst_xls frame/tst_xls.cpp frame/VentanasDePrueba.h LIBS frame_widgets)
halvorin_test(tst_listas frame/tst_listas.cpp frame/VentanasDePrueba.h LIBS frame_widgets)
halvorin_test(tst_tablas frame/tst_tablas.cpp frame/VentanasDePrueba.h LIBS frame_windows)
halvorin_test(tst_ventanas frame/tst_ventanas.cpp frame/VentanasDePrueba.h LIBS frame_widgets)
halvorin_test(tst_dialogos frame/tst_dialogos.cpp contracts/FixturaAlquileres.h condominiums/FixturaConsorcios.h
              LIBS contracts_windows collections_windows owners_windows condominiums_windows frame_windows)
