halvorin_test(tst_cerrojo_base frame/tst_cerrojo_base.cpp LIBS frame_session)
