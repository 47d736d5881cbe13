#pragma once
// A small builder of contracts for the contract tests and benchmarks: a
// property with its owner, a tenant, and a contract row with every column the
// rules read, any of which a case can change or set to null; then its steps,
// payments, expenses and scheduled concepts.
#include "db/Consulta.h"
#include "base/Currency.h"
#include "contracts/rules/FuncionesAlquiler.h"
#include <QDate>
#include <QStringList>
#include <QVariantMap>

namespace FixturaAlquiler {
inline int Insertar(const QString &sql, const QVariantMap &valores)
{
    TConsulta q(sql);
    q.Bind(valores);
    return int(q.InsertarDevolviendo());
}

inline int Persona(const QString &nombre)
{
    return Insertar(QStringLiteral("INSERT INTO Personas (Nombre, idPais, idCondIva, idEmpresa) VALUES (:n, 1, 'CF', 1) "
                                   "RETURNING idPersona"), {{QStringLiteral("n"), nombre}});
}

inline int Inmueble(int propietario, const QString &codigo, const QString &direccion)
{
    return Insertar(QStringLiteral("INSERT INTO Inmuebles (idPropietario, idTipoInmueble, codigo, direccion, idEstado, idEmpresa) "
                                   "VALUES (:p, 1, :c, :d, 3, 1) RETURNING idInmueble"),
                    {{QStringLiteral("p"), propietario}, {QStringLiteral("c"), codigo}, {QStringLiteral("d"), direccion}});
}

// The contract row every case starts from: 15/01/2024, 24 months, due on the
// 10th from 10/01/2024, base rent 50,000.00 in pesos, 0.5 % a day.
inline QVariantMap ContratoBase()
{
    return {{QStringLiteral("fecha"), QDate(2024, 1, 15)},
            {QStringLiteral("duracionContrato"), 24},
            {QStringLiteral("cantMesesDeposito"), 1},
            {QStringLiteral("diaVto"), 10},
            {QStringLiteral("fechaPrimerVto"), QDate(2024, 1, 10)},
            {QStringLiteral("porcMoraDiario"), QStringLiteral("0.5")},
            {QStringLiteral("montoAlquiler"), QStringLiteral("50000")},
            {QStringLiteral("porcComisionInmo"), QStringLiteral("5")},
            {QStringLiteral("idMoneda"), 1},
            {QStringLiteral("numCarpeta"), 7},
            {QStringLiteral("activo"), 1}};
}

// A contract on a new property of a new owner for a new tenant: the base row
// with the given columns replaced (a null QVariant writes NULL). The end date
// is written as every contract save writes it, unless start or duration is null.
// The property code is unique in the company: without one, the next free "X<n>".
inline int Contrato(const QVariantMap &cambios = {}, QString codigo = {})
{
    static int siguiente = 0;
    if (codigo.isEmpty()) codigo = QStringLiteral("X%1").arg(++siguiente);
    QVariantMap fila = ContratoBase();
    for (auto it = cambios.begin(); it != cambios.end(); ++it) fila[it.key()] = it.value();
    fila[QStringLiteral("idInmueble")] = Inmueble(Persona(QStringLiteral("Dueño")), codigo, QStringLiteral("San Martín 100"));
    fila[QStringLiteral("idInquilino")] = Persona(QStringLiteral("Inquilino"));
    fila[QStringLiteral("idEmpresa")] = 1;
    QStringList columnas, parametros;
    for (auto it = fila.begin(); it != fila.end(); ++it) {
        columnas << it.key();
        parametros << u':' + it.key();
    }
    const int id = Insertar(QStringLiteral("INSERT INTO Alquileres (%1) VALUES (%2) RETURNING idAlquiler")
                                .arg(columnas.join(u','), parametros.join(u',')), fila);
    if (!fila.value(QStringLiteral("fecha")).isNull() && !fila.value(QStringLiteral("duracionContrato")).isNull())
        GuardarFechaFinContrato(id);
    return id;
}

// "desde-hasta:monto[:tope]"; an explicit id lets a case create steps out of id order.
inline void Ajuste(int alquiler, const QString &paso, int idAjuste = 0)
{
    const QStringList c = paso.split(u':');
    const QStringList meses = c[0].split(u'-');
    QVariantMap v{{QStringLiteral("a"), alquiler}, {QStringLiteral("d"), meses[0].toInt()}, {QStringLiteral("h"), meses[1].toInt()},
                  {QStringLiteral("m"), c[1]}, {QStringLiteral("t"), c.size() > 2 ? QVariant(c[2]) : QVariant()}};
    QString sql = QStringLiteral("INSERT INTO AjustesDeAlquiler (%1idAlquiler, nroMesDesde, nroMesHasta, monto, topeFacturable) "
                                 "VALUES (%2:a, :d, :h, :m, :t) RETURNING idAjuste");
    if (idAjuste) {
        v[QStringLiteral("i")] = idAjuste;
        sql = sql.arg(QStringLiteral("idAjuste, "), QStringLiteral(":i, "));
    } else {
        sql = sql.arg(QString(), QString());
    }
    Insertar(sql, v);
}

// "nro[-hasta]:pagado:mes/anio:proxVto(yyyy-MM-dd)"; mes/anio and proxVto may be empty.
inline int Pago(int alquiler, const QString &pago)
{
    const QStringList c = pago.split(u':');
    const QStringList nros = c[0].split(u'-');
    const QStringList mes = c[2].split(u'/');
    const QDate prox = QDate::fromString(c[3], Qt::ISODate);
    return Insertar(QStringLiteral("INSERT INTO PagosAlquilerEnc (idAlquiler, NroPago, NroPagoHasta, NroMesPagado, AnioPagado, "
                                   "pagado, fechaProxVto, idEmpresa) VALUES (:a, :d, :h, :m, :y, :p, :f, 1) RETURNING idPago"),
                    {{QStringLiteral("a"), alquiler}, {QStringLiteral("d"), nros[0].toInt()},
                     {QStringLiteral("h"), nros.size() > 1 ? QVariant(nros[1].toInt()) : QVariant()},
                     {QStringLiteral("m"), c[2].isEmpty() ? QVariant() : QVariant(mes[0].toInt())},
                     {QStringLiteral("y"), c[2].isEmpty() ? QVariant() : QVariant(mes[1].toInt())},
                     {QStringLiteral("p"), c[1].toInt()},
                     {QStringLiteral("f"), prox.isValid() ? QVariant(prox) : QVariant()}});
}

// A payment to the contract's owner (the row a collected month points to once paid out).
inline int PagoPropietario(int alquiler)
{
    return Insertar(QStringLiteral("INSERT INTO PagosAlquilerPropEnc (idAlquiler, idEmpresa) VALUES (:a, 1) RETURNING idPago"),
                    {{QStringLiteral("a"), alquiler}});
}

// "tipo:monto:montoPagado:cobrarEnNroPago"; an empty type or paid amount is null.
inline void Gasto(int alquiler, const QString &gasto)
{
    const QStringList c = gasto.split(u':');
    Insertar(QStringLiteral("INSERT INTO GastosNuevoAlquiler (idAlquiler, idTipoGastoContrato, descripcion, monto, montoPagado, "
                            "cobrarEnNroPago, idEmpresa) VALUES (:a, :t, 'Gasto', :m, :p, :n, 1) RETURNING idGasto"),
             {{QStringLiteral("a"), alquiler}, {QStringLiteral("t"), c[0].isEmpty() ? QVariant() : QVariant(c[0].toInt())},
              {QStringLiteral("m"), c[1]}, {QStringLiteral("p"), c[2].isEmpty() ? QVariant() : QVariant(c[2])},
              {QStringLiteral("n"), c[3].toInt()}});
}

// "mes/anio:monto[:aplicado]": an applied concept points at a payment of the contract.
inline void Concepto(int alquiler, const QString &concepto)
{
    const QStringList c = concepto.split(u':');
    const QStringList mes = c[0].split(u'/');
    const QVariant aplicado = c.size() > 2 ? QVariant(Pago(alquiler, QStringLiteral("99:0::"))) : QVariant();
    Insertar(QStringLiteral("INSERT INTO ConceptosProgramadosInquilinos (idAlquiler, mes, anio, monto, idPagoAplicado, idEmpresa) "
                            "VALUES (:a, :m, :y, :v, :p, 1) RETURNING idConcepto"),
             {{QStringLiteral("a"), alquiler}, {QStringLiteral("m"), mes[0].toInt()}, {QStringLiteral("y"), mes[1].toInt()},
              {QStringLiteral("v"), c[1]}, {QStringLiteral("p"), aplicado}});
}
}
