halvorin_test(tst_filasencache frame/tst_filasencache.cpp LIBS frame_db)
halvorin_test(tst_largos_columnas frame/tst_largos_columnas.cpp LIBS frame_db)
