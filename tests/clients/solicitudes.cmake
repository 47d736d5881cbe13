halvorin_test(tst_solicitudes clients/tst_solicitudes.cpp clients/FixturaSolicitudes.h LIBS clients_rules)
