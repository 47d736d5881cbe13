halvorin_test(tst_pago_propietario owners/tst_pago_propietario.cpp collections/FixturaCobranzas.h contracts/FixturaAlquileres.h
              LIBS owners_rules)
