halvorin_test(tst_visibilidad frame/tst_visibilidad.cpp)
halvorin_test(tst_menu frame/tst_menu.cpp)
