#include "DM.h"
#include "Inicio.h"
#include "ServiciosPrograma.h"
#include "TFMenu.h"
#include "windows/RegistroClientes.h"
#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TDM *dm = Inicio::IniciarSistema();
    if (!dm) return 1;
    ServiciosPrograma::Instalar();
    RegistroClientes::Registrar();
    TFMenu menu;
    if (!menu.Iniciar()) return 0;
    menu.show();
    const int r = app.exec();
    delete dm;
    return r;
}
