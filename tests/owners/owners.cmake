halvorin_test(tst_pago_propietario owners/tst_pago_propietario.cpp collections/FixturaCobranzas.h contracts/FixturaAlquileres.h
              LIBS owners_rules)
halvorin_test(tst_pago_propietario_secundario owners/tst_pago_propietario_secundario.cpp collections/FixturaCobranzas.h
              contracts/FixturaAlquileres.h LIBS owners_rules)
halvorin_test(tst_pago_propietario_ventana owners/tst_pago_propietario_ventana.cpp collections/FixturaCobranzas.h
              contracts/FixturaAlquileres.h frame/ApoyoInformes.h LIBS owners_windows)
halvorin_test(tst_recibos_propietario owners/tst_recibos_propietario.cpp contracts/FixturaAlquileres.h frame/ApoyoInformes.h
              LIBS owners_windows)
halvorin_test(tst_alarmas_liquidacion owners/tst_alarmas_liquidacion.cpp collections/FixturaCobranzas.h contracts/FixturaAlquileres.h
              LIBS owners_rules)
halvorin_test(tst_alarmas_liquidacion_ventana owners/tst_alarmas_liquidacion_ventana.cpp collections/FixturaCobranzas.h
              contracts/FixturaAlquileres.h owners/ApoyoVentanasPropietarios.h LIBS owners_windows)
halvorin_test(tst_conceptos_propietario owners/tst_conceptos_propietario.cpp collections/FixturaCobranzas.h contracts/FixturaAlquileres.h
              LIBS owners_rules)
halvorin_test(tst_conceptos_propietario_ventana owners/tst_conceptos_propietario_ventana.cpp collections/FixturaCobranzas.h
              contracts/FixturaAlquileres.h owners/ApoyoVentanasPropietarios.h LIBS owners_windows)
halvorin_test(tst_actualizar_comision owners/tst_actualizar_comision.cpp collections/FixturaCobranzas.h contracts/FixturaAlquileres.h
              LIBS owners_rules)
halvorin_test(tst_actualizar_comision_ventana owners/tst_actualizar_comision_ventana.cpp collections/FixturaCobranzas.h
              contracts/FixturaAlquileres.h owners/ApoyoVentanasPropietarios.h LIBS owners_windows)
