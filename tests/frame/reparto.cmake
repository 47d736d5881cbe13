halvorin_test(tst_reparto frame/tst_reparto.cpp LIBS frame_base)
