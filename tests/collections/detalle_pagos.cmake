halvorin_test(tst_detalle_pagos collections/tst_detalle_pagos.cpp collections/FixturaCobranzas.h collections/ModalDePrueba.h contracts/FixturaAlquileres.h
              LIBS collections_windows)
