halvorin_test(tst_personas clients/tst_personas.cpp clients/FixturaPersonas.h LIBS clients_rules)
halvorin_test(tst_personas_ventanas clients/tst_personas_ventanas.cpp clients/FixturaPersonas.h LIBS clients_windows)
