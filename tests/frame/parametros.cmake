halvorin_test(tst_ftp frame/tst_ftp.cpp frame/ApoyoFtp.h LIBS frame_session)
halvorin_test(tst_parametros frame/tst_parametros.cpp frame/ApoyoFtp.h LIBS frame_windows)
halvorin_test(tst_backup frame/tst_backup.cpp frame/ApoyoFtp.h LIBS frame_windows)
