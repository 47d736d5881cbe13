halvorin_test(tst_funciones_cobranzas collections/tst_funciones_cobranzas.cpp collections/FixturaCobranzas.h
              contracts/FixturaAlquileres.h LIBS collections_rules)
halvorin_test(tst_saldos collections/tst_saldos.cpp collections/FixturaCobranzas.h contracts/FixturaAlquileres.h
              LIBS collections_rules)
halvorin_test(tst_motor_pagos collections/tst_motor_pagos.cpp collections/FixturaCobranzas.h contracts/FixturaAlquileres.h
              LIBS collections_rules)
halvorin_test(tst_pagos_secundario collections/tst_pagos_secundario.cpp collections/FixturaCobranzas.h contracts/FixturaAlquileres.h
              LIBS ledger_rules collections_rules)
halvorin_test(tst_recibos_inquilino collections/tst_recibos_inquilino.cpp collections/FixturaCobranzas.h contracts/FixturaAlquileres.h
              frame/ApoyoInformes.h LIBS collections_windows)
halvorin_test(tst_informes_deuda collections/tst_informes_deuda.cpp collections/FixturaCobranzas.h contracts/FixturaAlquileres.h
              LIBS collections_rules)
halvorin_test(tst_informes_deuda_ventanas collections/tst_informes_deuda_ventanas.cpp collections/FixturaCobranzas.h
              contracts/FixturaAlquileres.h LIBS collections_windows)
halvorin_test(tst_detalle_deuda collections/tst_detalle_deuda.cpp collections/FixturaCobranzas.h contracts/FixturaAlquileres.h
              LIBS collections_windows)
