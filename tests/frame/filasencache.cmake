halvorin_test(tst_filasencache frame/tst_filasencache.cpp LIBS frame_db)
