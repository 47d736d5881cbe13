#include "db/ErrorBD.h"
#include <QSqlError>

namespace {
enum class TCaso { SoloLectura, NoEsBase, NoSeAbre, Ocupada, Otro };

TCaso Caso(const QString &texto, const QString &codigo)
{
    bool numerico = false;
    const int n = codigo.toInt(&numerico) & 0xff; // SQLite's extended codes keep the primary one in the low byte
    if (codigo == QLatin1String("25006") || (numerico && n == 8)) return TCaso::SoloLectura; // read-only transaction / SQLITE_READONLY
    if (numerico && n == 26) return TCaso::NoEsBase;
    if (numerico && n == 14) return TCaso::NoSeAbre;
    if (numerico && (n == 5 || n == 6)) return TCaso::Ocupada; // SQLITE_BUSY / SQLITE_LOCKED
    const QString t = texto.toLower();
    if (t.contains(QLatin1String("readonly")) || t.contains(QLatin1String("read-only"))) return TCaso::SoloLectura;
    if (t.contains(QLatin1String("not a database"))) return TCaso::NoEsBase;
    if (t.contains(QLatin1String("unable to open database"))) return TCaso::NoSeAbre;
    if (t.contains(QLatin1String("database is locked")) || t.contains(QLatin1String("database table is locked"))) return TCaso::Ocupada;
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
    case TCaso::Otro: break;
    }
    return QStringLiteral("Ocurrió un error en la base de datos.");
}
}

QString MensajeErrorBD(const QString &textoDelMotor, const QString &codigo)
{
    const QString detalle = textoDelMotor.trimmed();
    const QString que = Que(Caso(detalle, codigo));
    return detalle.isEmpty() ? que : que + QStringLiteral("\n\nDetalle técnico: ") + detalle;
}

QString MensajeErrorBD(const QSqlError &error) { return MensajeErrorBD(error.text(), error.nativeErrorCode()); }
