halvorin_test(tst_caja_ventanas sales_cash/tst_caja_ventanas.cpp contracts/FixturaCaja.h LIBS sales_cash_windows)
halvorin_test(tst_caja sales_cash/tst_caja.cpp sales_cash/FixturaCajaGeneral.h contracts/FixturaCaja.h LIBS sales_cash_rules)
halvorin_test(tst_presupuestos sales_cash/tst_presupuestos.cpp contracts/FixturaAlquileres.h LIBS sales_cash_rules)
halvorin_test(tst_gastos_fijos sales_cash/tst_gastos_fijos.cpp contracts/FixturaCaja.h LIBS sales_cash_rules)
