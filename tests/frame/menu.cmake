halvorin_test(tst_visibilidad frame/tst_visibilidad.cpp LIBS frame_windows)
halvorin_test(tst_menu frame/tst_menu.cpp LIBS frame_windows)
