# Texts longer than their columns: refused by the saves, not taken by the boxes.
halvorin_test(tst_textos_largos clients/tst_textos_largos.cpp clients/FixturaInmuebles.h clients/FixturaSolicitudes.h
              clients/FixturaPersonas.h LIBS clients_rules)
halvorin_test(tst_textos_ventanas clients/tst_textos_ventanas.cpp clients/FixturaInmuebles.h clients/FixturaPersonas.h
              LIBS clients_windows)
