halvorin_test(tst_launcher launcher/tst_launcher.cpp launcher/EscenarioLauncher.h LIBS launcher_reglas)
halvorin_test(tst_launcher_ventanas launcher/tst_launcher_ventanas.cpp launcher/EscenarioLauncher.h LIBS launcherlib)
# The program itself is started by the window tests.
halvorin_test_requiere(tst_launcher_ventanas Launcher)
