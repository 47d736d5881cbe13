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
halvorin_test(tst_deuda_propietario owners/tst_deuda_propietario.cpp collections/FixturaCobranzas.h contracts/FixturaAlquileres.h
              LIBS owners_rules)
halvorin_test(tst_deuda_propietario_ventana owners/tst_deuda_propietario_ventana.cpp collections/FixturaCobranzas.h collections/ModalDePrueba.h
              contracts/FixturaAlquileres.h LIBS owners_windows)
halvorin_test(tst_liquidacion_propietario owners/tst_liquidacion_propietario.cpp collections/FixturaCobranzas.h
              contracts/FixturaAlquileres.h frame/VentanasDePrueba.h LIBS owners_windows)
halvorin_test(tst_liquidaciones_previas owners/tst_liquidaciones_previas.cpp collections/FixturaCobranzas.h collections/ModalDePrueba.h
              contracts/FixturaAlquileres.h LIBS owners_windows)
halvorin_test(tst_liquidacion_ventana owners/tst_liquidacion_ventana.cpp collections/FixturaCobranzas.h contracts/FixturaAlquileres.h
              owners/ApoyoVentanasPropietarios.h
              LIBS owners_windows)
halvorin_test(tst_liquidaciones_propietarios owners/tst_liquidaciones_propietarios.cpp collections/FixturaCobranzas.h collections/FallaInyectada.h
              contracts/FixturaAlquileres.h LIBS owners_rules)
halvorin_test(tst_liquidaciones_propietarios_ventana owners/tst_liquidaciones_propietarios_ventana.cpp collections/FixturaCobranzas.h
              contracts/FixturaAlquileres.h LIBS owners_windows)
halvorin_test(tst_facturacion_propietarios owners/tst_facturacion_propietarios.cpp collections/FixturaCobranzas.h
              contracts/FixturaAlquileres.h LIBS owners_rules)
halvorin_test(tst_informes_propietarios owners/tst_informes_propietarios.cpp collections/FixturaCobranzas.h
              contracts/FixturaAlquileres.h LIBS owners_rules)
halvorin_test(tst_facturacion_propietarios_ventana owners/tst_facturacion_propietarios_ventana.cpp collections/FixturaCobranzas.h
              contracts/FixturaAlquileres.h LIBS owners_windows)
halvorin_test(tst_cobro_unico owners/tst_cobro_unico.cpp collections/FixturaCobranzas.h contracts/FixturaAlquileres.h
              LIBS owners_rules)
halvorin_test(tst_primer_mes owners/tst_primer_mes.cpp collections/FixturaCobranzas.h contracts/FixturaAlquileres.h
              frame/ApoyoInformes.h LIBS owners_windows)
