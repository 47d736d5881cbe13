/*
 * Builds the chain a sale needs: a property in a chosen state with its offer, then the reservation
 * or sale data for it, then a sale saved with its instalment plan. The property goes in by direct
 * SQL, while Venta saves through VentaABM::Guardar, so the sales rules run on it. DatosReserva and
 * DatosVenta do not save the record they return, which lets a test alter it first. The small
 * readers query the database afterwards to check the outcome.
 */
#pragma once
// Properties offered for sale, buyers and saved sales for the sales tests.
#include "../contracts/FixturaCicloContrato.h"
#include "base/Currency.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "sales_cash/rules/FormaDePagoVentaABM.h"
#include "sales_cash/rules/ReservaDeVentaABM.h"
#include "sales_cash/rules/VentaABM.h"
#include <QDate>
#include <QList>

namespace FixturaVentas {
using FixturaCiclo::Valor;

inline Currency M(const QString &texto) { return Currency::Parse(texto); }

inline int Estado(int idInmueble)
{
    return Valor(QStringLiteral("SELECT idEstado FROM Inmuebles WHERE idInmueble = :id"), idInmueble).toInt();
}
inline int Propietario(int idInmueble)
{
    return Valor(QStringLiteral("SELECT idPropietario FROM Inmuebles WHERE idInmueble = :id"), idInmueble).toInt();
}
// Both arguments are pasted into the SQL with nothing bound, so text values in `condicion` need
// their own quotes. The default condition counts the whole table, whatever the company.
inline int Contar(const QString &tabla, const QString &condicion = QStringLiteral("1 = 1"))
{
    return TConsulta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(tabla, condicion)).Escalar().toInt();
}

// An operation offered for a property: the price in pesos, 3 % commission.
inline void Operacion(int idInmueble, int operacion, const QString &precio = QStringLiteral("100000"))
{
    EjecutarSQL(QStringLiteral("INSERT INTO OperacionesDeInmueble (idInmueble, idOperacion, precio, idMoneda, porcComisionInmo, "
                               "ajuste, obs, idEmpresa) VALUES (:id, :op, :precio, 1, '3', '0', 'Escritura lista', 1)"),
                {{QStringLiteral("id"), idInmueble}, {QStringLiteral("op"), operacion}, {QStringLiteral("precio"), precio}});
}

// A property of a new owner in the given state, offered for sale at
// 100,000.00 pesos with 3 % commission (operation `operacion`, 2 unless told).
inline int Inmueble(int estado, int operacion = 2)
{
    // Numbers the property codes V1, V2 and onwards for the whole run, apart from the T codes of
    // the temporary rentals.
    static int n = 0;
    const int id = FixturaAlquiler::Inmueble(FixturaAlquiler::Persona(QStringLiteral("Dueño")), QStringLiteral("V%1").arg(++n),
                                             QStringLiteral("Mitre 300"));
    EjecutarSQL(QStringLiteral("UPDATE Inmuebles SET idEstado = :e WHERE idInmueble = :id"),
                {{QStringLiteral("e"), estado}, {QStringLiteral("id"), id}});
    // Passing 0 or less leaves the property without any offer.
    if (operacion > 0) Operacion(id, operacion);
    return id;
}

inline QString Codigo(int idInmueble)
{
    return Valor(QStringLiteral("SELECT codigo FROM Inmuebles WHERE idInmueble = :id"), idInmueble).toString();
}

inline ReservaDeVentaABM::TDatosReservaVenta DatosReserva(int idInmueble)
{
    ReservaDeVentaABM::TDatosReservaVenta d = ReservaDeVentaABM::DatosNuevos();
    d.idInmueble = idInmueble;
    d.codigoInmueble = Codigo(idInmueble);
    d.idComprador = FixturaAlquiler::Persona(QStringLiteral("Comprador"));
    d.idMartillero = FixturaAlquiler::Persona(QStringLiteral("Martillero"));
    // Equal to the default price that Operacion offers, so at 3 % the commission comes to 3000.
    d.montoTotalVenta = M(QStringLiteral("100000"));
    d.idMoneda = 1;
    d.porcComisionInmo = M(QStringLiteral("3"));
    return d;
}

// The property must already exist, since its code is read from the database. The commission is
// left as DatosNuevos gives it, unlike in DatosReserva.
inline VentaABM::TDatosVenta DatosVenta(int idInmueble)
{
    VentaABM::TDatosVenta d = VentaABM::DatosNuevos();
    d.idInmueble = idInmueble;
    d.codigoInmueble = Codigo(idInmueble);
    d.idComprador = FixturaAlquiler::Persona(QStringLiteral("Comprador"));
    d.idMartillero = FixturaAlquiler::Persona(QStringLiteral("Martillero"));
    d.montoTotalVenta = M(QStringLiteral("12000"));
    d.idMoneda = 1;
    return d;
}

// Without a due date the item carries a null QDate.
inline FormaDePagoVentaABM::TItemPlan Item(const QString &descripcion, const QString &monto, const QDate &vto = {})
{
    FormaDePagoVentaABM::TItemPlan i;
    i.descripcion = descripcion;
    i.monto = M(monto);
    i.idMoneda = 1;
    i.fechaVto = vto;
    return i;
}

// A saved sale of the property with one instalment per amount, due monthly
// from 10/01/2025; returns the sale's id.
inline int Venta(int idInmueble, const QStringList &montos, VentaABM::TDatosVenta *datos = nullptr)
{
    // The sale's total stays at 12000 whatever amounts are passed. Three amounts give Cuota 1, 2
    // and 3, due 10/01, 10/02 and 10/03/2025, each date counted from the first.
    VentaABM::TDatosVenta d = DatosVenta(idInmueble);
    auto cuotas = FormaDePagoVentaABM::NuevoPlan(FormaDePagoVentaABM::TPlan::Venta);
    for (int i = 0; i < montos.size(); ++i)
        cuotas->Agregar(FormaDePagoVentaABM::Fila(FormaDePagoVentaABM::TPlan::Venta,
                                                  Item(QStringLiteral("Cuota %1").arg(i + 1), montos.at(i), QDate(2025, 1, 10).addMonths(i)),
                                                  TModoFormaDePagoVentaABM::Alta));
    const int id = VentaABM::Guardar(TModoVentaABM::Alta, d, *cuotas);
    // Copied only after saving, so the caller sees the data as Guardar left it; if Guardar throws,
    // `datos` is untouched.
    if (datos) *datos = d;
    return id;
}

// The sale's instalment ids in plan order.
inline QList<int> Cuotas(int idVenta)
{
    // The id breaks ties between equal due dates. For a sale made by Venta the dates rise monthly,
    // so position i matches montos.at(i).
    TConsulta q(QStringLiteral("SELECT idFormaDePago FROM FormasDePagoVentas WHERE idVenta = :v ORDER BY fechaVto, idFormaDePago"));
    q.Bind(QStringLiteral("v"), idVenta).Exec();
    QList<int> l;
    while (q.Next()) l << q.Valor(0).toInt();
    return l;
}

// The error text of a call (empty when it went through).
template <class F> QString Error(F &&f)
{
    // Only EZupel is turned into text; any other exception goes on to the caller. An EZupel with
    // an empty message would look the same as success.
    try {
        f();
    } catch (const EZupel &e) {
        return e.Mensaje();
    }
    return {};
}
}
