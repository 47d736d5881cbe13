#pragma once
// Cash movements and collecting entities for the cash tests: an entity of
// a company, a fixed expense, a movement built field by field, the number of cash rows.
#include "base/Currency.h"
#include "ledger/rules/EntradaSalida.h"
#include "db/Consulta.h"
#include <QDate>

namespace FixturaCaja {
inline int Entidad(const QString &nombre, int empresa = 1)
{
    TConsulta q(QStringLiteral("INSERT INTO EntidadesRecaudadoras (nombre, porcentajeGanancias, idEmpresa) VALUES (:n, 0, :e) "
                               "RETURNING idRecaudadora"));
    q.Bind(QStringLiteral("n"), nombre).Bind(QStringLiteral("e"), empresa);
    return int(q.InsertarDevolviendo());
}

// A fixed expense of company 1, for the movements that pay one.
inline int GastoFijo(const QString &descripcion, const QString &monto, const QVariant &diaVto, int cancelado = 0, int periodicidad = 1)
{
    TConsulta q(QStringLiteral("INSERT INTO GastosFijosEmpresa (descripcion, monto, periodicidad, diaVto, cancelado, idEmpresa) "
                               "VALUES (:d, :m, :p, :v, :c, 1) RETURNING idGastoFijo"));
    q.Bind(QStringLiteral("d"), descripcion).Bind(QStringLiteral("m"), monto).Bind(QStringLiteral("p"), periodicidad);
    q.Bind(QStringLiteral("v"), diaVto).Bind(QStringLiteral("c"), cancelado);
    return int(q.InsertarDevolviendo());
}

inline EntradaSalida::TMovimientoCaja Movimiento(QChar tipo, const char *monto, const QString &concepto = QStringLiteral("Caja chica"),
                                                 int idRecaudadora = -1, QDate fecha = QDate(2025, 3, 10))
{
    EntradaSalida::TMovimientoCaja m;
    m.fecha = fecha;
    m.hora = QStringLiteral("10:30");
    m.movimiento = tipo;
    m.concepto = concepto;
    m.monto = Currency::Parse(QLatin1String(monto));
    m.idRecaudadora = idRecaudadora;
    return m;
}

inline int CantidadCaja() { return TConsulta(QStringLiteral("SELECT COUNT(*) FROM ENTRADA_SALIDA")).Escalar().toInt(); }
}
