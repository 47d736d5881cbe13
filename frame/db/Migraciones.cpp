#include "db/Migraciones.h"
#include "db/Dialecto.h"
#include "base/Error.h"
#include "db/Transaccion.h"
#include <QDirIterator>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSet>
#include <algorithm>
#include <optional>

namespace {
void Ejecutar(QSqlDatabase &db, const QString &sql, const QString &paso)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw EZupel(QStringLiteral("No se pudo actualizar la estructura de la base de datos (paso %1): %2\n\n%3")
                         .arg(paso, q.lastError().text(), sql.left(300)));
}

EZupel Desconocida(int version, int programa)
{
    return EZupel(QStringLiteral("La base de datos fue actualizada por una versión más nueva del programa "
                                 "(tiene el paso de estructura %1, que este programa no conoce; conoce hasta el %2). "
                                 "Actualice el programa.")
                      .arg(version).arg(programa));
}

// The first recorded step the program does not know, if any.
std::optional<int> PasoDesconocido(const QList<int> &registradas, const QList<Migraciones::TPaso> &pasos)
{
    QSet<int> conocidas;
    for (const auto &p : pasos) conocidas.insert(p.version);
    for (int v : registradas)
        if (!conocidas.contains(v)) return v;
    return std::nullopt;
}

// Identity columns keep numbering after rows inserted with explicit ids. A
// counter never goes back (a key once handed out is not given again, even
// when its row is gone) and stands on the last key handed out, which the
// keys' policies compare with.
void AjustarSecuencias(QSqlDatabase &db)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT table_name, column_name FROM information_schema.columns "
                          "WHERE table_schema = current_schema() AND is_identity = 'YES'"));
    QList<QPair<QString, QString>> columnas;
    while (q.next()) columnas.append({q.value(0).toString(), q.value(1).toString()});
    for (const auto &[tabla, columna] : columnas)
        Ejecutar(db, QStringLiteral("SELECT CASE WHEN u >= 1 THEN setval(c, u, true) ELSE setval(c, 1, false) END "
                                    "FROM (SELECT c, GREATEST(COALESCE((SELECT MAX(%2) FROM %1), 0), "
                                    "COALESCE(pg_sequence_last_value(c), 0)) AS u "
                                    "FROM (SELECT pg_get_serial_sequence('%1', '%2')::regclass AS c) s) x")
                         .arg(tabla, columna), QStringLiteral("secuencias"));
}

// A step's file is NNN_name.sql, the name of letters, digits and '_'; the
// number is -1 for any other file.
std::pair<int, QString> NumeroYNombre(const QString &archivo)
{
    static const QLatin1String extension(".sql");
    const qsizetype largo = archivo.size() - 4 - extension.size();
    if (largo < 1 || !archivo.endsWith(extension) || archivo.at(3) != u'_') return {-1, {}};
    const auto ascii = [](QChar c, bool letras) {
        return (c >= u'0' && c <= u'9') || (letras && ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'));
    };
    for (int i = 0; i < 3; ++i)
        if (!ascii(archivo.at(i), false)) return {-1, {}};
    const QString nombre = archivo.mid(4, largo);
    for (const QChar c : nombre)
        if (!ascii(c, true)) return {-1, {}};
    return {archivo.left(3).toInt(), nombre};
}
}

// The steps' numbers and names come from the file names alone: a start that
// finds its database up to date reads no step's text.
QList<Migraciones::TPaso> Migraciones::Pasos()
{
    static const QList<TPaso> pasos = [] {
        QList<TPaso> lista;
        QDirIterator it(QStringLiteral(":/schema"));
        while (it.hasNext()) {
            it.next();
            const auto [version, nombre] = NumeroYNombre(it.fileName());
            if (version >= 0) lista.append({version, nombre, QString(), it.filePath()});
        }
        std::sort(lista.begin(), lista.end(), [](const TPaso &a, const TPaso &b) { return a.version < b.version; });
        return lista;
    }();
    return pasos;
}

// A program's step is read from its file only when it is applied.
QString Migraciones::Texto(const TPaso &paso)
{
    if (paso.ruta.isEmpty()) return paso.sql;
    QFile f(paso.ruta);
    if (!f.open(QIODevice::ReadOnly)) throw EZupel(QStringLiteral("No se pudo leer el paso de estructura %1.").arg(paso.version));
    return QString::fromUtf8(f.readAll());
}

int Migraciones::VersionPrograma()
{
    const auto pasos = Pasos();
    return pasos.isEmpty() ? 0 : pasos.last().version;
}

int Migraciones::VersionActual(QSqlDatabase &db)
{
    if (!Dialecto::ExisteTabla(db, QStringLiteral("VersionEsquema"))) return 0;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT COALESCE(MAX(version), 0) FROM VersionEsquema")) || !q.next()) return 0;
    return q.value(0).toInt();
}

QList<int> Migraciones::VersionesRegistradas(QSqlDatabase &db)
{
    QList<int> versiones;
    if (!Dialecto::ExisteTabla(db, QStringLiteral("VersionEsquema"))) return versiones;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT version FROM VersionEsquema ORDER BY version"))) return versiones;
    while (q.next()) versiones.append(q.value(0).toInt());
    return versiones;
}

void Migraciones::Aplicar(QSqlDatabase &db, int hasta) { Aplicar(db, Pasos(), hasta); }

// Each subsystem numbers its steps in a range of its own and they land out of
// numeric order, so a database may hold a higher step than one it still
// lacks: every known step not yet recorded is applied, lowest first.
void Migraciones::Aplicar(QSqlDatabase &db, const QList<TPaso> &pasos, int hasta)
{
    const TDriverBD driver = Dialecto::DriverDe(db);
    if (!Dialecto::ExisteTabla(db, QStringLiteral("VersionEsquema")))
        Ejecutar(db, QStringLiteral("CREATE TABLE VersionEsquema (version INTEGER PRIMARY KEY, nombre VARCHAR(100), "
                                    "aplicada TIMESTAMP)"), QStringLiteral("0"));
    const QList<int> registradas = VersionesRegistradas(db);
    if (const auto v = PasoDesconocido(registradas, pasos))
        throw Desconocida(*v, pasos.isEmpty() ? 0 : pasos.last().version);
    const QSet<int> hechas(registradas.begin(), registradas.end());
    bool primero = true;
    for (const TPaso &paso : pasos) {
        if (hechas.contains(paso.version)) continue;
        if (paso.version > hasta) break;
        TTransaccion t(db);
        if (primero)
            for (const QString &f : Dialecto::FuncionesDelServidor(driver)) Ejecutar(db, f, QStringLiteral("funciones"));
        primero = false;
        const QString etiqueta = QStringLiteral("%1 %2").arg(paso.version, 3, 10, QLatin1Char('0')).arg(paso.nombre);
        for (const QString &s : Dialecto::SepararSentencias(Dialecto::TraducirDDL(Texto(paso), driver)))
            Ejecutar(db, s, etiqueta);
        if (driver == TDriverBD::Postgres) AjustarSecuencias(db);
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO VersionEsquema (version, nombre, aplicada) VALUES (:v, :n, CURRENT_TIMESTAMP)"));
        q.bindValue(QStringLiteral(":v"), paso.version);
        q.bindValue(QStringLiteral(":n"), paso.nombre);
        if (!q.exec()) throw EZupel(QStringLiteral("No se pudo registrar el paso %1: %2").arg(etiqueta, q.lastError().text()));
        t.Confirmar();
    }
    if (driver != TDriverBD::Postgres) {
        if (!primero) Dialecto::AsentarDiario(db);
        return;
    }
    TTransaccion t(db);
    for (const QString &f : Dialecto::FuncionesDelServidor(driver)) Ejecutar(db, f, QStringLiteral("funciones"));
    for (const QString &d : Dialecto::DerechosDelServidor(driver)) Ejecutar(db, d, QStringLiteral("derechos"));
    t.Confirmar();
}

void Migraciones::PrepararCliente(QSqlDatabase &db)
{
    // The embedded file is brought up to date, unless the program may not
    // write it: then, as on the server, it is only compared.
    if (!Dialecto::EsPostgres(db) && !Dialecto::ArchivoSoloLectura(db)) {
        Aplicar(db);
        return;
    }
    const auto pasos = Pasos();
    const QList<int> registradas = VersionesRegistradas(db);
    const QSet<int> hechas(registradas.begin(), registradas.end());
    for (const TPaso &paso : pasos)
        if (!hechas.contains(paso.version))
            throw EZupel(QStringLiteral("La base de datos del servidor tiene una estructura anterior a esta versión del programa "
                                        "(le falta el paso %1, el programa llega hasta el %2). No se puede trabajar con ella "
                                        "hasta que el administrador la actualice con «Halvorin %3».")
                             .arg(paso.version).arg(VersionPrograma()).arg(ComandoActualizar));
    if (const auto v = PasoDesconocido(registradas, pasos))
        throw Desconocida(*v, VersionPrograma());
}
