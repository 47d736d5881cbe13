#include "db/ErrorBD.h"
#include <QSqlDatabase>
#include <QSqlError>

namespace {
enum class TCaso { SoloLectura, NoEsBase, NoSeAbre, Ocupada, Cambiada, SinEspacio, SinConexion, TiempoAgotado, Otro };

// The server's session ended under the statement: the server stopped or
// restarted, the network dropped, or the session was ended for idling
// inside a transaction. The codes are the server's (class 08, the shutdown
// and idle-transaction ends); libpq itself reports a dropped socket without
// one, in the words below.
bool ConexionPerdida(const QString &t, const QString &codigo)
{
    if (codigo.startsWith(QLatin1String("08"))) return true;
    for (const char *c : {"57P01", "57P02", "57P03", "25P03"})
        if (codigo == QLatin1String(c)) return true;
    for (const char *p : {"server closed the connection", "no connection to the server", "ssl syscall error",
                          "eof detected", "unexpected eof", "could not receive data from server",
                          "could not send data to server", "terminating connection"})
        if (t.contains(QLatin1String(p))) return true;
    return false;
}

// A statement the server gave up on: the lock it waited for was held past
// the session's lock time-out, or it ran past the statement time-out (a
// cancel asked by the program itself carries the same code, not the word).
bool TiempoAgotado(const QString &t, const QString &codigo)
{
    return codigo == QLatin1String("55P03") || (codigo == QLatin1String("57014") && t.contains(QLatin1String("timeout")));
}

TCaso Caso(const QString &texto, const QString &codigo)
{
    bool numerico = false;
    const int n = codigo.toInt(&numerico) & 0xff; // SQLite's extended codes keep the primary one in the low byte
    if (codigo == QLatin1String("25006") || (numerico && n == 8)) return TCaso::SoloLectura; // read-only transaction / SQLITE_READONLY
    if (numerico && n == 26) return TCaso::NoEsBase;
    if (numerico && n == 14) return TCaso::NoSeAbre;
    // SQLITE_BUSY_SNAPSHOT: a read still open here is older than another
    // user's save; refused at once, nothing waited for.
    if (numerico && codigo.toInt() == 517) return TCaso::Cambiada;
    if (numerico && (n == 5 || n == 6)) return TCaso::Ocupada; // SQLITE_BUSY / SQLITE_LOCKED
    if ((numerico && n == 13) || codigo == QLatin1String("53100")) return TCaso::SinEspacio; // SQLITE_FULL / disk_full
    const QString t = texto.toLower();
    if (ConexionPerdida(t, codigo)) return TCaso::SinConexion;
    if (TiempoAgotado(t, codigo)) return TCaso::TiempoAgotado;
    if (t.contains(QLatin1String("readonly")) || t.contains(QLatin1String("read-only"))) return TCaso::SoloLectura;
    if (t.contains(QLatin1String("not a database"))) return TCaso::NoEsBase;
    if (t.contains(QLatin1String("unable to open database"))) return TCaso::NoSeAbre;
    if (t.contains(QLatin1String("database is locked")) || t.contains(QLatin1String("database table is locked"))) return TCaso::Ocupada;
    if (t.contains(QLatin1String("database or disk is full")) || t.contains(QLatin1String("no space left on device")))
        return TCaso::SinEspacio;
    return TCaso::Otro;
}

QString Que(TCaso caso)
{
    switch (caso) {
    case TCaso::SoloLectura:
        return QStringLiteral("La base de datos está abierta solo para lectura (servidor secundario o archivo protegido): "
                              "no se pueden guardar cambios.");
    case TCaso::NoEsBase:
        return QStringLiteral("El archivo de la base de datos está dañado o no es una base de datos.");
    case TCaso::NoSeAbre:
        return QStringLiteral("No se pudo abrir el archivo de la base de datos: la carpeta no existe o no tiene permiso "
                              "de escritura.");
    case TCaso::Ocupada:
        return QStringLiteral("La base de datos está ocupada: otros usuarios están guardando y no terminaron a tiempo. "
                              "Intente nuevamente en unos segundos.");
    case TCaso::Cambiada:
        return QStringLiteral("La base de datos cambió mientras esta operación la leía: otro usuario guardó al mismo tiempo. "
                              "Nada de esta operación quedó guardado: intente nuevamente.");
    case TCaso::SinEspacio:
        return QStringLiteral("No queda espacio en el disco donde está la base de datos: nada de esta operación quedó "
                              "guardado. Libere espacio en ese disco y vuelva a intentarla.");
    case TCaso::SinConexion:
        return QStringLiteral("Se perdió la conexión con el servidor de la base de datos. Nada de esta operación quedó "
                              "guardado: puede intentarla de nuevo (el programa vuelve a conectarse solo).");
    case TCaso::TiempoAgotado:
        return QStringLiteral("El servidor de la base de datos no respondió a tiempo: otro usuario puede estar usando los "
                              "mismos datos. Nada de esta operación quedó guardado: puede intentarla de nuevo en unos "
                              "momentos.");
    case TCaso::Otro: break;
    }
    return QStringLiteral("Ocurrió un error en la base de datos.");
}

QString ConDetalle(const QString &que, const QString &textoDelMotor)
{
    const QString detalle = textoDelMotor.trimmed();
    return detalle.isEmpty() ? que : que + QStringLiteral("\n\nDetalle técnico: ") + detalle;
}

QString Mensaje(const QString &textoDelMotor, const QString &codigo, bool alConectar)
{
    TCaso caso = Caso(textoDelMotor.trimmed(), codigo);
    // A connection that could not be made was never lost: what the server
    // said (it is starting or stopping) is the whole story.
    if (alConectar && caso == TCaso::SinConexion) caso = TCaso::Otro;
    return ConDetalle(Que(caso), textoDelMotor);
}
}

QString MensajeErrorBD(const QString &textoDelMotor, const QString &codigo) { return Mensaje(textoDelMotor, codigo, false); }

QString MensajeSinConexion() { return Que(TCaso::SinConexion); }

bool EsConexionPerdida(const QSqlError &error)
{
    return Caso(error.text().trimmed(), error.nativeErrorCode()) == TCaso::SinConexion;
}

QString MensajeErrorBD(const QSqlError &error)
{
    return Mensaje(error.text(), error.nativeErrorCode(), error.type() == QSqlError::ConnectionError);
}

QString MensajeErrorBD(const QSqlError &error, const QSqlDatabase &db)
{
    // Whatever the driver kept as its last words (a reconnection that
    // failed, or nothing at all), a statement on a connection no longer open
    // met the lost connection.
    if (db.isValid() && !db.isOpen()) return ConDetalle(MensajeSinConexion(), error.text());
    return MensajeErrorBD(error);
}
