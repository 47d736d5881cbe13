halvorin_test(tst_recibos_propietario owners/tst_recibos_propietario.cpp contracts/FixturaAlquileres.h frame/ApoyoInformes.h
              LIBS owners_windows)
