#include "db/LecturaAdelante.h"
#include "base/Error.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/ErrorBD.h"
#include "db/Lectores.h"
#include "db/PlantillaSQL.h"
#include "db/Transaccion.h"
#include <QSqlError>
#include <functional>

struct TLecturaAdelante::TEstado {
    QString origen, lector; // the program's connection and the reading one (empty: none)
    QString error;
    std::unique_ptr<TConsulta> q;
    bool fin = false;

    // Takes the connection, makes the statement on it with `abrir` and runs
    // it; on failure hands the connection back and raises `error` with the reason.
    void Abrir(const std::function<std::unique_ptr<TConsulta>(const QSqlDatabase &)> &abrir)
    {
        QSqlDatabase db = TDM::Conexion();
        origen = db.connectionName();
        if (!TTransaccion::HayAbierta(db)) lector = Lectores::Tomar(db);
        try {
            q = abrir(lector.isEmpty() ? db : QSqlDatabase::database(lector, false));
            q->Exec();
        } catch (const EZupel &e) {
            q.reset();
            if (!lector.isEmpty()) Lectores::Devolver(lector);
            throw EZupel(error + QStringLiteral(": ") + e.Mensaje());
        }
    }
};

TLecturaAdelante::TLecturaAdelante(const QString &sql, const QVariantMap &valores, const QString &error)
    : d(std::make_unique<TEstado>())
{
    d->error = error;
    d->Abrir([&](const QSqlDatabase &db) {
        auto q = std::make_unique<TConsulta>(db, sql);
        QVariantMap v;
        for (auto it = valores.cbegin(); it != valores.cend(); ++it) v.insert(it.key().toLower(), it.value());
        for (const QString &n : TPlantillaSQL::NombresDeParametros(sql)) q->Bind(n, v.value(n.toLower()));
        return q;
    });
}

TLecturaAdelante::TLecturaAdelante(const TPlantillaSQL &plantilla, const QStringList &columnas, const QString &error)
    : d(std::make_unique<TEstado>())
{
    d->error = error;
    d->Abrir([&](const QSqlDatabase &db) {
        const QString texto = plantilla.TextoFinal(db, columnas);
        auto q = std::make_unique<TConsulta>(db, texto);
        plantilla.Enlazar(q->Query(), texto);
        return q;
    });
}

TLecturaAdelante::~TLecturaAdelante()
{
    // Handed back mid-way: the rest of the rows are not read.
    if (d->q && !d->fin && !d->lector.isEmpty()) Lectores::Cancelar(d->lector, QSqlDatabase::database(d->origen, false));
    d->q.reset();
    if (!d->lector.isEmpty()) Lectores::Devolver(d->lector);
}

bool TLecturaAdelante::Siguiente()
{
    if (d->fin) return false;
    if (d->q->Next()) return true;
    d->fin = true;
    const QSqlError e = d->q->Query().lastError();
    if (e.type() != QSqlError::NoError) throw EZupel(d->error + QStringLiteral(": ") + MensajeErrorBD(e));
    return false;
}

QVariant TLecturaAdelante::Valor(int columna) const { return d->q->Valor(columna); }

QSqlRecord TLecturaAdelante::Registro() const { return d->q->Registro(); }

QVariantMap TLecturaAdelante::Fila() const
{
    const QSqlRecord r = d->q->Registro();
    QVariantMap f;
    for (int i = 0; i < r.count(); ++i) f.insert(r.fieldName(i).toLower(), r.value(i));
    return f;
}
