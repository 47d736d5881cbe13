halvorin_test(tst_dashboard frame/tst_dashboard.cpp LIBS frame_windows)
