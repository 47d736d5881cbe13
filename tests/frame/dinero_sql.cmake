halvorin_test(tst_dinero_sql frame/tst_dinero_sql.cpp LIBS frame_db)
