halvorin_test(tst_alquileres contracts/tst_alquileres.cpp contracts/FixturaAlquileres.h LIBS contracts_rules)
halvorin_test(tst_ciclo_contrato contracts/tst_ciclo_contrato.cpp contracts/FixturaAlquileres.h contracts/FixturaCicloContrato.h
              LIBS contracts_rules)
halvorin_test(tst_ciclo_contrato_ventanas contracts/tst_ciclo_contrato_ventanas.cpp contracts/FixturaAlquileres.h
              contracts/FixturaCicloContrato.h LIBS contracts_windows)
halvorin_test(tst_contrato_abm contracts/tst_contrato_abm.cpp contracts/FixturaAlquileres.h LIBS contracts_rules)
halvorin_test(tst_contrato_ventanas contracts/tst_contrato_ventanas.cpp contracts/FixturaAlquileres.h LIBS contracts_windows)
halvorin_test(tst_listado_alquileres contracts/tst_listado_alquileres.cpp contracts/FixturaAlquileres.h LIBS contracts_rules)
halvorin_test(tst_listado_alquileres_ventanas contracts/tst_listado_alquileres_ventanas.cpp contracts/FixturaAlquileres.h frame/ImpresoLeido.h
              frame/ApoyoInformes.h LIBS contracts_windows)
halvorin_test(tst_reservas_alquiler contracts/tst_reservas_alquiler.cpp contracts/FixturaAlquileres.h contracts/FixturaCicloContrato.h
              LIBS contracts_rules)
halvorin_test(tst_alquileres_temporales contracts/tst_alquileres_temporales.cpp contracts/FixturaAlquileres.h
              contracts/FixturaCicloContrato.h LIBS contracts_rules)
halvorin_test(tst_reservas_temporales_ventanas contracts/tst_reservas_temporales_ventanas.cpp contracts/FixturaAlquileres.h
              LIBS contracts_windows)
