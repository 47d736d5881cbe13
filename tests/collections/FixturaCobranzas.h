#pragma once
// Tenant payments for the collection tests, on top of the contract builder:
// a payment row with the columns the balances read, its lines, its payments
// on account and the property's fixed expenses.
#include "../contracts/FixturaAlquileres.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "db/Migraciones.h"
#include <QDate>
#include <QVariantMap>

namespace FixturaCobranzas {
using FixturaAlquiler::Insertar;

inline QVariant Escalar(const QString &sql, const QVariantMap &valores = {})
{
    TConsulta q(sql);
    q.Bind(valores);
    return q.Escalar();
}

// The rows of a table, or of those meeting a condition the test writes.
inline int Contar(const QString &tabla, const QString &condicion = QStringLiteral("1 = 1"))
{
    return Escalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(tabla, condicion)).toInt();
}

// One schema step run again on the test's database, as the migration runs
// it: a repair step checked on rows written in the shape it mends.
inline void AplicarPaso(int version)
{
    QSqlDatabase db = TDM::Conexion();
    for (const Migraciones::TPaso &paso : Migraciones::Pasos()) {
        if (paso.version != version) continue;
        for (const QString &sql : Dialecto::SepararSentencias(Dialecto::TraducirDDL(Migraciones::Texto(paso), Dialecto::DriverDe(db))))
            EjecutarSQL(sql);
        return;
    }
    qFatal("no schema step %d", version);
}

// The owner of the contract's property.
inline int Propietario(int alquiler)
{
    return Escalar(QStringLiteral("SELECT I.idPropietario FROM Alquileres A JOIN Inmuebles I ON I.idInmueble = A.idInmueble "
                                  "WHERE A.idAlquiler = :a"), {{QStringLiteral("a"), alquiler}}).toInt();
}

// The company's owner receipt series: its counter, and both parts set.
inline QVariant ContadorProp() { return Escalar(QStringLiteral("SELECT recibo FROM SeriesRecibos WHERE idEmpresa = 1 AND tipo = 'P'")); }

inline void SerieProp(const QVariant &sucursal, const QVariant &recibo)
{
    TConsulta q(QStringLiteral("UPDATE SeriesRecibos SET sucursal = :s, recibo = :r WHERE idEmpresa = 1 AND tipo = 'P'"));
    q.Bind(QStringLiteral("s"), sucursal).Bind(QStringLiteral("r"), recibo).Exec();
}

// A paid payment (pagado 1 unless told) with the given columns.
inline int Pago(int alquiler, const QVariantMap &columnas)
{
    QVariantMap fila{{QStringLiteral("idAlquiler"), alquiler}, {QStringLiteral("pagado"), 1}, {QStringLiteral("idEmpresa"), 1}};
    for (auto it = columnas.begin(); it != columnas.end(); ++it) fila[it.key()] = it.value();
    QStringList c, p;
    for (auto it = fila.begin(); it != fila.end(); ++it) {
        c << it.key();
        p << u':' + it.key();
    }
    return Insertar(QStringLiteral("INSERT INTO PagosAlquilerEnc (%1) VALUES (%2) RETURNING idPago").arg(c.join(u','), p.join(u',')),
                    fila);
}

inline int IdGenerico(const QString &codigo)
{
    return Escalar(QStringLiteral("SELECT idGastoFijoGenerico FROM GastosFijosGenericos WHERE codigo = :c"),
                   {{QStringLiteral("c"), codigo}}).toInt();
}

// "monto:codigo:entrega:traslada:comision": an empty code is no generic
// expense, an empty flag is null.
inline void Linea(int pago, const QString &linea)
{
    const QStringList c = linea.split(u':');
    auto bandera = [&](int i) { return c.value(i).isEmpty() ? QVariant() : QVariant(c.value(i).toInt()); };
    Insertar(QStringLiteral("INSERT INTO PagosAlquilerDet (idPagoAlquiler, descripcion, monto, idGastoFijoGenerico, "
                            "entregaPagoAlProp, trasladaMontoAFactura, incluirEnComision, imprimible) "
                            "VALUES (:p, 'Línea', :m, :g, :e, :t, :c, 0) RETURNING idDetalle"),
             {{QStringLiteral("p"), pago}, {QStringLiteral("m"), c[0]},
              {QStringLiteral("g"), c.value(1).isEmpty() ? QVariant() : QVariant(IdGenerico(c.value(1)))},
              {QStringLiteral("e"), bandera(2)}, {QStringLiteral("t"), bandera(3)}, {QStringLiteral("c"), bandera(4)}});
}

inline void PagoACuenta(int pago, const QString &aCuenta, const QString &mora)
{
    Insertar(QStringLiteral("INSERT INTO PagosACuentaDePagoAlquiler (idPagoAlquiler, aCuenta, moraAlaFecha, idEmpresa) "
                            "VALUES (:p, :a, :m, 1) RETURNING idDetalle"),
             {{QStringLiteral("p"), pago}, {QStringLiteral("a"), aCuenta}, {QStringLiteral("m"), mora}});
}

// A fixed expense of the contract's property on the given months ("3,4,5"; empty: every month).
inline void GastoFijo(int alquiler, const QString &descripcion, const QString &monto, const QVariantMap &otros = {},
                      const QString &meses = {})
{
    static const char *const nombres[] = {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio",
                                          "Agosto", "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    QVariantMap fila{{QStringLiteral("descripcion"), descripcion}, {QStringLiteral("monto"), monto},
                     {QStringLiteral("idEmpresa"), 1},
                     {QStringLiteral("idInmueble"), Escalar(QStringLiteral("SELECT idInmueble FROM Alquileres WHERE idAlquiler = :a"),
                                                            {{QStringLiteral("a"), alquiler}})}};
    const QStringList lista = meses.split(u',', Qt::SkipEmptyParts);
    for (int m = 1; m <= 12; ++m)
        fila[QStringLiteral("aplica") + QLatin1String(nombres[m - 1])] = lista.isEmpty() || lista.contains(QString::number(m)) ? 1 : 0;
    for (auto it = otros.begin(); it != otros.end(); ++it) fila[it.key()] = it.value();
    QStringList c, p;
    for (auto it = fila.begin(); it != fila.end(); ++it) {
        c << it.key();
        p << u':' + it.key();
    }
    Insertar(QStringLiteral("INSERT INTO GastosFijosDeInmueble (%1) VALUES (%2) RETURNING idGastoFijo").arg(c.join(u','), p.join(u',')),
             fila);
}
}
