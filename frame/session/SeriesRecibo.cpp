#include "session/SeriesRecibo.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Transaccion.h"

namespace SeriesRecibo {
namespace {
// Where a series lives. Every name here is fixed by the program: nothing
// from outside ever reaches the statement's text.
struct TLugar {
    QString tabla, clave, sucursal, recibo;
    bool porId = false; // the key names the entity or the condominium besides the company
    bool propia = false; // a row of the series alone (SeriesRecibos), made when first set
};

TLugar Lugar(TTipo tipo)
{
    switch (tipo) {
    case TTipo::EmpresaInquilinos:
        return {QStringLiteral("SeriesRecibos"), QStringLiteral("idEmpresa = :idEmpresa AND tipo = 'I'"), QStringLiteral("sucursal"),
                QStringLiteral("recibo"), false, true};
    case TTipo::EmpresaPropietarios:
        return {QStringLiteral("SeriesRecibos"), QStringLiteral("idEmpresa = :idEmpresa AND tipo = 'P'"), QStringLiteral("sucursal"),
                QStringLiteral("recibo"), false, true};
    case TTipo::RecaudadoraInquilinos:
        return {QStringLiteral("EntidadesRecaudadoras"), QStringLiteral("idRecaudadora = :id AND idEmpresa = :idEmpresa"),
                QStringLiteral("numSucursalInq"), QStringLiteral("numReciboInq"), true};
    case TTipo::RecaudadoraPropietarios:
        return {QStringLiteral("EntidadesRecaudadoras"), QStringLiteral("idRecaudadora = :id AND idEmpresa = :idEmpresa"),
                QStringLiteral("numSucursalProp"), QStringLiteral("numReciboProp"), true};
    case TTipo::Consorcio:
        return {QStringLiteral("CO_Consorcios"), QStringLiteral("idConsorcio = :id AND idEmpresa = :idEmpresa"),
                QStringLiteral("NroSucursal"), QStringLiteral("NroRecibo"), true};
    }
    return {};
}

QSqlDatabase Conexion(QSqlDatabase db) { return db.isValid() ? db : TDM::Conexion(); }

void Clave(TConsulta &q, const TSerie &serie, const TLugar &lugar)
{
    q.Bind(QStringLiteral(":idEmpresa"), serie.idEmpresa);
    if (lugar.porId) q.Bind(QStringLiteral(":id"), serie.id);
}

bool EsNumero(const QVariant &v) { return !v.isNull() && v.isValid() && v.toLongLong() >= 0; }
}

QString Formar(const QVariant &sucursal, const QVariant &recibo)
{
    if (!EsNumero(sucursal) || !EsNumero(recibo)) return {};
    return CompletarConCeros(QString::number(sucursal.toLongLong()), 4) + u'-' +
           CompletarConCeros(QString::number(recibo.toLongLong()), 8);
}

QString Tomar(const TSerie &serie, QSqlDatabase db)
{
    db = Conexion(db);
    if (!TTransaccion::HayAbierta(db))
        throw EZupel(QStringLiteral("Un número de recibo solo se toma dentro de la transacción que guarda el recibo."));
    const TLugar l = Lugar(serie.tipo);
    const QString sql = serie.tipo == TTipo::Consorcio
        ? QStringLiteral("UPDATE %1 SET %4 = COALESCE(%4, 0) + 1, %3 = COALESCE(%3, 1) WHERE %2 RETURNING %3, %4")
        : QStringLiteral("UPDATE %1 SET %4 = %4 + 1 WHERE %2 AND %4 >= 0 RETURNING %3, %4");
    TConsulta q(db, sql.arg(l.tabla, l.clave, l.sucursal, l.recibo));
    Clave(q, serie, l);
    q.Exec();
    if (!q.Next()) return {};
    const QVariant sucursal = q.Valor(0), recibo = q.Valor(1);
    while (q.Next()) {
    }
    // The stored number has room for eight digits: past them the save stops
    // here (and its transaction gives the number back) instead of failing on
    // the column or printing a number no other receipt can follow.
    if (recibo.toLongLong() > UltimoRecibo)
        throw EZupel(QStringLiteral("La numeración de recibos llegó a su último número (99999999). "
                                    "Corrija la sucursal o el número en Números de Recibos."));
    return Formar(sucursal, recibo);
}

TValores Leer(const TSerie &serie, QSqlDatabase db)
{
    const TLugar l = Lugar(serie.tipo);
    TConsulta q(Conexion(db), QStringLiteral("SELECT %3, %4 FROM %1 WHERE %2").arg(l.tabla, l.clave, l.sucursal, l.recibo));
    Clave(q, serie, l);
    q.Exec();
    if (!q.Next()) return {};
    return {q.Valor(0), q.Valor(1)};
}

QString Provisional(const TSerie &serie, QSqlDatabase db)
{
    TValores v = Leer(serie, db);
    if (serie.tipo == TTipo::Consorcio) {
        if (v.sucursal.isNull()) v.sucursal = 1;
        if (v.recibo.isNull()) v.recibo = 0;
    }
    if (!EsNumero(v.recibo)) return {};
    return Formar(v.sucursal, v.recibo.toLongLong() + 1);
}

bool Fijar(const TSerie &serie, TColumna columna, const QVariant &leido, const QVariant &nuevo, QSqlDatabase db)
{
    const TLugar l = Lugar(serie.tipo);
    const QString &col = columna == TColumna::Sucursal ? l.sucursal : l.recibo;
    // A series without its row yet reads as null: the row is made, null,
    // for the compare and set below (two users making it at once make one).
    if (l.propia) {
        TConsulta alta(Conexion(db), QStringLiteral("INSERT INTO SeriesRecibos (idEmpresa, tipo) VALUES (:idEmpresa, :tipo) "
                                                    "ON CONFLICT DO NOTHING"));
        alta.Bind(QStringLiteral(":idEmpresa"), serie.idEmpresa)
            .Bind(QStringLiteral(":tipo"), serie.tipo == TTipo::EmpresaInquilinos ? QStringLiteral("I") : QStringLiteral("P"))
            .Exec();
    }
    TConsulta q(Conexion(db), QStringLiteral("UPDATE %1 SET %3 = :nuevo WHERE %2 AND %3 IS NOT DISTINCT FROM :leido")
                                  .arg(l.tabla, l.clave, col));
    Clave(q, serie, l);
    q.Bind(QStringLiteral(":nuevo"), nuevo.isNull() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(nuevo.toInt()));
    q.Bind(QStringLiteral(":leido"), leido.isNull() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(leido.toInt()));
    q.Exec();
    return q.FilasAfectadas() == 1;
}
}
