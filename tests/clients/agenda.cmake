halvorin_test(tst_agenda clients/tst_agenda.cpp clients/FixturaAgenda.h clients/FixturaInmuebles.h clients/FixturaPersonas.h LIBS clients_rules)
halvorin_test(tst_agenda_ventanas clients/tst_agenda_ventanas.cpp clients/FixturaAgenda.h clients/FixturaInmuebles.h clients/FixturaPersonas.h LIBS clients_windows)
