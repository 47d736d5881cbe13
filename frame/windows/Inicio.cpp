#include "windows/Inicio.h"
#include "db/DM.h"
#include "base/Error.h"
#include "widgets/Mensajes.h"
#include "widgets/TFMensajes.h"
#include "windows/Splash.h"
#include <QApplication>

TDM *Inicio::IniciarSistema()
{
    TFMensajes::Instalar();
    auto *splash = new TFSplash;
    splash->SetModulo(QStringLiteral("Varentis - Software para inmobiliarias"));
    splash->SetLeyenda(QStringLiteral("Iniciando sistema, aguarde por favor ..."));
    splash->Avanzar();
    splash->Avanzar();
    QApplication::setApplicationName(QStringLiteral("Varentis"));
    splash->Avanzar();
    splash->SetLeyenda(QStringLiteral("Inicializando interfaz gráfica, aguarde por favor ..."));
    splash->Avanzar();
    // Shown with its content set and painted once, before the connection:
    // the steps above take no time a user could see, and every paint delays
    // the login. Some platforms paint while showing; the others paint here.
    splash->show();
    if (!splash->Pintado()) splash->repaint();
    auto *dm = new TDM(qApp);
    for (;;) {
        try {
            if (dm->Conectar() == TDM::TResultado::SinConexion) Mensajes::Informacion(TDM::MensajeSinInternet);
            break;
        } catch (const EZupel &e) {
            splash->hide();
            const int eleccion = Mensajes::Elegir(e.Mensaje() + QStringLiteral("\n\n¿Desea reintentar la conexión o salir del sistema?"),
                                                  {QStringLiteral("Reintentar"), QStringLiteral("Salir")},
                                                  QStringLiteral("Error de conexión"));
            if (eleccion != 0) {
                delete dm;
                delete splash;
                return nullptr;
            }
            splash->show();
        }
    }
    splash->close();
    delete splash;
    return dm;
}
