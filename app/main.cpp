#include "clients/windows/RegistroClientes.h"
#include "base/Idioma.h"
#include "db/DM.h"
#include "windows/Inicio.h"
#include "windows/ServiciosPrograma.h"
#include "windows/TFMenu.h"
#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Idioma::Preparar();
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
