halvorin_test(tst_busqueda_inmuebles clients/tst_busqueda_inmuebles.cpp clients/FixturaBusquedaInmuebles.h clients/FixturaPersonas.h
              LIBS clients_rules)
halvorin_test(tst_busqueda_inmuebles_ventanas clients/tst_busqueda_inmuebles_ventanas.cpp clients/FixturaBusquedaInmuebles.h
              LIBS clients_windows)
