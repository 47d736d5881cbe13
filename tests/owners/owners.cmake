halvorin_test(tst_pago_propietario owners/tst_pago_propietario.cpp collections/FixturaCobranzas.h contracts/FixturaAlquileres.h
              LIBS owners_rules)
halvorin_test(tst_pago_propietario_secundario owners/tst_pago_propietario_secundario.cpp collections/FixturaCobranzas.h
              contracts/FixturaAlquileres.h LIBS owners_rules)
halvorin_test(tst_pago_propietario_ventana owners/tst_pago_propietario_ventana.cpp collections/FixturaCobranzas.h
              contracts/FixturaAlquileres.h frame/ApoyoInformes.h LIBS owners_windows)
halvorin_test(tst_recibos_propietario owners/tst_recibos_propietario.cpp contracts/FixturaAlquileres.h frame/ApoyoInformes.h
              LIBS owners_windows)
halvorin_test(tst_facturacion_propietarios owners/tst_facturacion_propietarios.cpp collections/FixturaCobranzas.h
              contracts/FixturaAlquileres.h LIBS owners_rules)
halvorin_test(tst_informes_propietarios owners/tst_informes_propietarios.cpp collections/FixturaCobranzas.h
              contracts/FixturaAlquileres.h LIBS owners_rules)
halvorin_test(tst_facturacion_propietarios_ventana owners/tst_facturacion_propietarios_ventana.cpp collections/FixturaCobranzas.h
              contracts/FixturaAlquileres.h LIBS owners_windows)
