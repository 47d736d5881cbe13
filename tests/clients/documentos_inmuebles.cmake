halvorin_test(tst_fichas_inmuebles clients/tst_fichas_inmuebles.cpp clients/FixturaInmuebles.h clients/FixturaPersonas.h LIBS clients_windows)
halvorin_test(tst_xml_inmuebles clients/tst_xml_inmuebles.cpp clients/FixturaInmuebles.h LIBS clients_windows)
halvorin_test(tst_impresos_largos clients/tst_impresos_largos.cpp clients/FixturaPersonas.h frame/ImpresoLeido.h frame/ApoyoInformes.h
              LIBS clients_windows)
