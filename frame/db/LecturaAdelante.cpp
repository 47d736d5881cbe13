/*
 * Reads one statement's rows forward, on a borrowed reading connection where possible. Both
 * constructors pass TEstado::Abrir a function that builds the TFlujo; Abrir picks the connection,
 * then builds and runs the statement on it. Siguiente then moves through the rows, and Valor,
 * Registro and Fila read from that same TFlujo. The destructor ends the loan.
 */
#include "db/LecturaAdelante.h"
#include "base/Error.h"
#include "db/Flujo.h"
#include "db/DM.h"
#include "db/ErrorBD.h"
#include "db/Lectores.h"
#include "db/PlantillaSQL.h"
#include "db/Transaccion.h"
#include <QSqlError>
#include <functional>

struct TLecturaAdelante::TEstado {
    QString lector; // the reading connection (empty: none)
    QString error;
    std::unique_ptr<TFlujo> q;

    // Takes the connection, makes the statement on it with `abrir` and runs
    // it; on failure hands the connection back and raises `error` with the reason.
    void Abrir(const std::function<std::unique_ptr<TFlujo>(const QSqlDatabase &)> &abrir)
    {
        QSqlDatabase db = TDM::Conexion();
        // Inside a transaction `lector` stays empty, which later tells the cleanup that there is
        // no reader to hand back.
        if (!TTransaccion::HayAbierta(db)) lector = Lectores::Tomar(db);
        try {
            q = abrir(lector.isEmpty() ? db : QSqlDatabase::database(lector, false));
            q->Exec();
        } catch (const EZupel &e) {
            // The statement goes before its connection, which Devolver may close and remove. A
            // constructor that throws runs no destructor, so without this the reader would stay
            // marked as busy.
            q.reset();
            if (!lector.isEmpty()) Lectores::Devolver(lector);
            throw EZupel(error + QStringLiteral(": ") + e.Mensaje());
        }
    }
};

TLecturaAdelante::TLecturaAdelante(const QString &sql, const QVariantMap &valores, const QString &error)
    : d(std::make_unique<TEstado>())
{
    // Set before Abrir, which already puts it in front of a failure's text.
    d->error = error;
    d->Abrir([&](const QSqlDatabase &db) {
        auto q = std::make_unique<TFlujo>(db, sql);
        for (auto it = valores.cbegin(); it != valores.cend(); ++it) q->Bind(it.key(), it.value());
        return q;
    });
}

TLecturaAdelante::TLecturaAdelante(const TPlantillaSQL &plantilla, const QStringList &columnas, const QString &error)
    : d(std::make_unique<TEstado>())
{
    d->error = error;
    d->Abrir([&](const QSqlDatabase &db) {
        auto q = std::make_unique<TFlujo>(db, plantilla.TextoFinal(db, columnas));
        q->Enlazar(plantilla);
        return q;
    });
}

TLecturaAdelante::~TLecturaAdelante()
{
    d->q.reset(); // handed back mid-way: the rest of the rows are not read
    if (!d->lector.isEmpty()) Lectores::Devolver(d->lector);
}

bool TLecturaAdelante::Siguiente()
{
    try {
        return d->q->Next();
    } catch (const EZupel &e) {
        throw EZupel(d->error + QStringLiteral(": ") + e.Mensaje());
    }
}

QVariant TLecturaAdelante::Valor(int columna) const { return d->q->Valor(columna); }

QSqlRecord TLecturaAdelante::Registro() const { return d->q->Registro(); }

QVariantMap TLecturaAdelante::Fila() const
{
    const QSqlRecord r = d->q->Registro();
    QVariantMap f;
    // Names differing only in case share one key: with ID and id, the later column's value stays.
    for (int i = 0; i < r.count(); ++i) f.insert(r.fieldName(i).toLower(), r.value(i));
    return f;
}
