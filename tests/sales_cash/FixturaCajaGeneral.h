/*
 * Writes rows straight into the test database so that the cash book's queries have known sums to
 * read. Several builders fill a column map and hand it to InsertarFila, which adds the company and
 * returns the new key; the others use their own SQL, the contract fixture or the cash writer. Keys
 * chain the rows, so a contract must exist before its payments and expenses, and a payment before
 * the payments on account that point to it.
 */
#pragma once
// The money rows the cash book reads, one builder each: a tenant contract
// with its rent operation, tenant payments and payments on account, quotes,
// temporary-rental lines, contract expenses, current-account movements,
// cash rows through the one cash writer, and collecting entities with their
// cash flags.
#include "../contracts/FixturaAlquileres.h"
#include "../contracts/FixturaCaja.h"
#include "ledger/rules/EntradaSalida.h"
#include "db/Consulta.h"
#include <QDate>
#include <QVariantMap>

namespace FixturaCajaGeneral {
using FixturaAlquiler::Insertar;

// Each map key serves as both column and placeholder name, so {fecha, total} becomes
// (fecha,idEmpresa,total) VALUES (:fecha,:idEmpresa,:total). The table, the returned key and the
// map keys enter the SQL as plain text and must be real identifiers; only the values are bound.
// The map is taken by value, so the caller's copy stays unchanged.
inline int InsertarFila(const QString &tabla, const QString &clave, QVariantMap fila)
{
    // Company 1 is only a default: a caller that sets idEmpresa keeps its own, as Presupuesto
    // does.
    if (!fila.contains(QStringLiteral("idEmpresa"))) fila[QStringLiteral("idEmpresa")] = 1;
    QStringList c, p;
    for (auto it = fila.begin(); it != fila.end(); ++it) {
        c << it.key();
        p << u':' + it.key();
    }
    return Insertar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4").arg(tabla, c.join(u','), p.join(u','), clave), fila);
}

// A contract whose property rents in pesos (its rent operation exists), of
// the given entity (-1 none).
inline int Contrato(int idRecaudadora = -1)
{
    QVariantMap cambios;
    if (idRecaudadora > 0) cambios[QStringLiteral("idRecaudadora")] = idRecaudadora;
    const int a = FixturaAlquiler::Contrato(cambios);
    // The property is read from the contract just inserted, so this must come second; without that
    // row the SELECT yields nothing and no operation is added.
    TConsulta q(QStringLiteral("INSERT INTO OperacionesDeInmueble (idInmueble, idOperacion, precio, idMoneda) "
                               "SELECT idInmueble, 1, 50000, 1 FROM Alquileres WHERE idAlquiler = :a"));
    q.Bind(QStringLiteral("a"), a).Exec();
    return a;
}

// A tenant payment: received `aCuenta` on `fecha`, rent collected and its
// commission percent, late charge, deposited or not, paid or not.
inline int Pago(int alquiler, const QDate &fecha, const QString &aCuenta, const QString &cobrado = QStringLiteral("0"),
                const QString &porc = QStringLiteral("0"), const QString &mora = QStringLiteral("0"), int depositado = 0, int pagado = 1)
{
    return InsertarFila(QStringLiteral("PagosAlquilerEnc"), QStringLiteral("idPago"),
                        {{QStringLiteral("idAlquiler"), alquiler}, {QStringLiteral("fecha"), fecha},
                         {QStringLiteral("aCuenta"), aCuenta}, {QStringLiteral("montoAlquilerCobrado"), cobrado},
                         {QStringLiteral("porcComisionInmo"), porc}, {QStringLiteral("montoMora"), mora},
                         {QStringLiteral("depositadoEnBanco"), depositado}, {QStringLiteral("pagado"), pagado},
                         {QStringLiteral("hora"), QStringLiteral("10:00")}});
}

// The commission percent stays on the parent payment, and the late charge is part of `aCuenta`,
// not on top of it: for 1100 with 100 of `mora` under a payment at 10 %, the tests expect a
// commission of 100, not 110.
inline int PagoACuenta(int pago, const QDate &fecha, const QString &aCuenta, const QString &mora = QStringLiteral("0"), int depositado = 0)
{
    return InsertarFila(QStringLiteral("PagosACuentaDePagoAlquiler"), QStringLiteral("idDetalle"),
                        {{QStringLiteral("idPagoAlquiler"), pago}, {QStringLiteral("fecha"), fecha},
                         {QStringLiteral("aCuenta"), aCuenta}, {QStringLiteral("moraAlaFecha"), mora},
                         {QStringLiteral("depositadoEnBanco"), depositado}, {QStringLiteral("hora"), QStringLiteral("11:00")}});
}

// The three flags are independent and stored as 0 or 1. An entity with both `resta` and `divide`
// gets two exit lines, so its rows show twice in the exits' detail.
inline int Entidad(const QString &nombre, bool suma, bool resta, bool divide, int empresa = 1)
{
    return Insertar(QStringLiteral("INSERT INTO EntidadesRecaudadoras (nombre, sumaComoEntrada, restaComoSalida, divideGanancias, "
                                   "porcentajeGanancias, idEmpresa) VALUES (:n, :s, :r, :d, 0, :e) RETURNING idRecaudadora"),
                    {{QStringLiteral("n"), nombre}, {QStringLiteral("s"), suma ? 1 : 0}, {QStringLiteral("r"), resta ? 1 : 0},
                     {QStringLiteral("d"), divide ? 1 : 0}, {QStringLiteral("e"), empresa}});
}

// A cash row written through the one cash writer.
inline int Caja(QChar tipo, const char *monto, int idRecaudadora, const QDate &fecha)
{
    // The amount is given unsigned; `tipo` decides the sign, so an 'E' of 500 and an 'S' of 200
    // net to 300.
    return EntradaSalida::Insertar(FixturaCaja::Movimiento(tipo, monto, QStringLiteral("Movimiento"), idRecaudadora, fecha));
}

inline int Presupuesto(const QDate &fecha, const QString &total, bool enCaja, int idRecaudadora = -1, int empresa = 1)
{
    QVariantMap f{{QStringLiteral("fecha"), fecha}, {QStringLiteral("idPersona"), FixturaAlquiler::Persona(QStringLiteral("Cliente"))},
                  {QStringLiteral("detalle"), QStringLiteral("Tasación")}, {QStringLiteral("total"), total},
                  {QStringLiteral("incluirEnCaja"), enCaja ? 1 : 0}, {QStringLiteral("idEmpresa"), empresa}};
    // Without an entity the column is left out of the insert, so -1 is never stored as an id.
    if (idRecaudadora > 0) f[QStringLiteral("idRecaudadora")] = idRecaudadora;
    return InsertarFila(QStringLiteral("Presupuestos"), QStringLiteral("idPresupuesto"), f);
}

// `cobrarEnNroPago` decides whether the expense survives the soloGastosFueraDeMes filter: in the
// movements test the 40 with 0 stays and the 60 with 3 drops out, taking the total from 1360 to
// 1300.
inline int GastoContrato(int alquiler, const QDate &fechaPago, const QString &monto, int tipo, int cobrarEnNroPago)
{
    return InsertarFila(QStringLiteral("GastosNuevoAlquiler"), QStringLiteral("idGasto"),
                        {{QStringLiteral("idAlquiler"), alquiler}, {QStringLiteral("fechaPago"), fechaPago},
                         {QStringLiteral("montoPagado"), monto}, {QStringLiteral("idTipoGastoContrato"), tipo},
                         {QStringLiteral("cobrarEnNroPago"), cobrarEnNroPago}, {QStringLiteral("descripcion"), QStringLiteral("Sellado")}});
}

// As with cash rows, the amount is unsigned and an 'S' is read back as negative: 20 counts as -20.
inline int MovimientoCtaCte(QChar tipo, const QDate &fecha, const QString &monto)
{
    return InsertarFila(QStringLiteral("MovimientosCtaCte"), QStringLiteral("idMovimiento"),
                        {{QStringLiteral("tipo"), QString(tipo)}, {QStringLiteral("idPersona"), FixturaAlquiler::Persona(QStringLiteral("Cta"))},
                         {QStringLiteral("fecha"), fecha}, {QStringLiteral("monto"), monto}, {QStringLiteral("idMoneda"), 1},
                         {QStringLiteral("concepto"), QStringLiteral("Mov")}});
}

inline int Siguiente()
{
    // One counter serves the whole program and is not reset when a test rebuilds its database, so
    // codes run T1, T2 and onwards across tests; no test should rely on a given number.
    static int n = 0;
    return ++n;
}

inline int LineaTemporal(const QDate &fecha, const QString &monto, const QString &comision)
{
    const int enc = InsertarFila(QStringLiteral("AlquilerTemporalEnc"), QStringLiteral("idAlquiler"),
                                 {{QStringLiteral("idInmueble"), FixturaAlquiler::Inmueble(FixturaAlquiler::Persona(QStringLiteral("D")),
                                                                                           QStringLiteral("T%1").arg(Siguiente()), QStringLiteral("Playa 1"))},
                                  {QStringLiteral("idInquilino"), FixturaAlquiler::Persona(QStringLiteral("Turista"))},
                                  {QStringLiteral("idMoneda"), 1}});
    // The detail row needs the header's id, so it comes second. Its INSERT is assembled here
    // because InsertarFila would add an idEmpresa column. `comision` is a percentage: 1050 at 1
    // gives 10.5. The id returned is the detail's, not the header's.
    QVariantMap d{{QStringLiteral("idAlquilerTmp"), enc}, {QStringLiteral("fecha"), fecha}, {QStringLiteral("monto"), monto},
                  {QStringLiteral("comision"), comision}, {QStringLiteral("descripcion"), QStringLiteral("Estadía")}};
    QStringList c, p;
    for (auto it = d.begin(); it != d.end(); ++it) {
        c << it.key();
        p << u':' + it.key();
    }
    return Insertar(QStringLiteral("INSERT INTO AlquilerTemporalDet (%1) VALUES (%2) RETURNING idDetalle").arg(c.join(u','), p.join(u',')), d);
}
}
