halvorin_test(tst_pagos_a_cuenta collections/tst_pagos_a_cuenta.cpp collections/FixturaCobranzas.h contracts/FixturaAlquileres.h
              LIBS collections_rules)
halvorin_test(tst_pagos_alquiler collections/tst_pagos_alquiler.cpp collections/FixturaCobranzas.h collections/FallaInyectada.h contracts/FixturaAlquileres.h
              LIBS collections_rules)
