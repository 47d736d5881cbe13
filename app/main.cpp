#include "clients/windows/RegistroClientes.h"
#include "base/Error.h"
#include "contracts/windows/RegistroContratos.h"
#include "collections/windows/RegistroCobranzas.h"
#include "owners/windows/RegistroPropietarios.h"
#include "sales_cash/windows/RegistroVentasCaja.h"
#include "condominiums/windows/RegistroConsorcios.h"
#include "base/Idioma.h"
#include "db/DM.h"
#include "db/Migraciones.h"
#include "session/Cuentas.h"
#include "windows/Aplicacion.h"
#include "windows/Inicio.h"
#include "windows/ServiciosPrograma.h"
#include "windows/TFMenu.h"
#include "windows/LoginUsuario.h"
#include <QEvent>
#include <QTextStream>
#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace {
const QString ComandoClaveBase = QStringLiteral("--clave-base");

// A password typed without echo.
QString LeerClave(const char *pregunta)
{
    std::fputs(pregunta, stderr);
    termios antes{};
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &antes) == 0;
    if (terminal) {
        termios sinEco = antes;
        sinEco.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &sinEco);
    }
    const QString clave = QTextStream(stdin).readLine();
    if (terminal) tcsetattr(STDIN_FILENO, TCSANOW, &antes);
    std::fputs("\n", stderr);
    return clave;
}

// The owner's password: HALVORIN_CLAVE_DUENIO, or typed without echo.
QString ClaveDuenio()
{
    if (qEnvironmentVariableIsSet("HALVORIN_CLAVE_DUENIO")) return qEnvironmentVariable("HALVORIN_CLAVE_DUENIO");
    return LeerClave("Contraseña del usuario dueño de la base: ");
}

// "Halvorin --clave-base [login]": another computer of an agency keeps the
// agency's database password, typed without echo, encrypted for this
// installation (and the agency's login in its alias, when given); then it
// tries the connection and says how it went.
int GuardarClaveBase(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        Cuentas::GuardarLoginBD(args.size() > 2 ? args.at(2) : QString(),
                                LeerClave("Contraseña de la base de datos de la inmobiliaria: "));
    } catch (const EZupel &e) {
        std::fprintf(stderr, "No se guardó la contraseña: %s\n", qPrintable(e.Mensaje()));
        return 1;
    }
    std::printf("La contraseña quedó guardada, cifrada para esta instalación.\n");
    try {
        TDM dm;
        if (dm.Conectar() != TDM::TResultado::Primario)
            throw EZupel(QStringLiteral("el servidor principal no respondió con esa contraseña."));
        std::printf("La conexión con la base de datos funciona.\n");
    } catch (const EZupel &e) {
        std::fprintf(stderr, "Pero no se pudo conectar con la base de datos: %s\n", qPrintable(e.Mensaje()));
        return 1;
    }
    return 0;
}

// "Halvorin --actualizar-base [usuario]": the schema update of the primary
// alias under the owner's login (default: the alias's own login name).
int ActualizarBase(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString usuario = args.size() > 2 ? args.at(2) : QString();
    try {
        TDM::ActualizarEsquema(usuario, usuario.isEmpty() ? QString() : ClaveDuenio());
    } catch (const EZupel &e) {
        std::fprintf(stderr, "No se pudo actualizar la base de datos: %s\n", qPrintable(e.Mensaje()));
        return 1;
    }
    std::printf("La base de datos quedó actualizada (estructura %d).\n", Migraciones::VersionPrograma());
    return 0;
}

// HALVORIN_MEDIR_LOGIN set: the process ends as soon as the login first
// paints (the start-up benchmark times the process from outside).
void MedirPrimerPintado()
{
    if (!qEnvironmentVariableIsSet("HALVORIN_MEDIR_LOGIN")) return;
    struct TFiltro : QObject {
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (e->type() == QEvent::Paint && qobject_cast<TFLoginUsuario *>(o)) {
                std::_Exit(0);
            }
            return false;
        }
    };
    qApp->installEventFilter(new TFiltro);
}
}

int main(int argc, char *argv[])
{
    if (argc > 1 && QString::fromLocal8Bit(argv[1]) == Migraciones::ComandoActualizar) return ActualizarBase(argc, argv);
    if (argc > 1 && QString::fromLocal8Bit(argv[1]) == ComandoClaveBase) return GuardarClaveBase(argc, argv);
    TAplicacion app(argc, argv);
    Idioma::Preparar();
    TDM *dm = Inicio::IniciarSistema();
    if (!dm) return 1;
    ServiciosPrograma::Instalar();
    // The login shows as soon as the database answers: the main window, its
    // menus and the subsystems' windows are built once the user is in.
    MedirPrimerPintado();
    if (!TFModuleMain::Servicios().Login(nullptr)) return 0;
    RegistroClientes::Registrar();
    RegistroContratos::Registrar();
    RegistroCobranzas::Registrar();
    RegistroPropietarios::Registrar();
    RegistroVentasCaja::Registrar();
    RegistroConsorcios::Registrar();
    TFMenu menu;
    menu.TomarSesionIniciada();
    if (!menu.Iniciar()) return 0;
    menu.show();
    const int r = app.exec();
    delete dm;
    return r;
}
