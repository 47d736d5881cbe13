/*
 * Holds a settlement's lines in two lists, income and expenses, that are loaded from the database
 * or added one by one, edited by row position and then written under a settlement id. The totals
 * are summed from the lists on each call, so an edit shows in them at once. An income line with an
 * idFactura above 0 belongs to an invoice, and this alone protects it from deletion. Row positions
 * are plain indexes: deleting a line shifts the later ones down, so a position kept from before is
 * stale.
 */
#include "owners/rules/LineasLiquidacion.h"
#include "owners/rules/RegistrosLiquidacion.h"
#include "ledger/rules/GuardarFila.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "base/Redondeo.h"
#include "db/Consulta.h"

TLineasLiquidacion::TLineasLiquidacion() = default;
TLineasLiquidacion::~TLineasLiquidacion() = default;

void TLineasLiquidacion::AbrirIngresos(int idLiquidacion, const QSqlDatabase &db)
{
    // Cleared before the id is tested, so opening id 0 leaves an empty list and not the previous
    // settlement's lines.
    m_ingresos.clear();
    if (idLiquidacion <= 0) return;
    TConsulta q(db, QStringLiteral("SELECT idIngresoLiquidacion, descripcion, monto, idFactura FROM IngresosLiquidacion "
                                   "WHERE idLiquidacion = :id ORDER BY idIngresoLiquidacion"));
    q.Bind(QStringLiteral("id"), idLiquidacion).Exec();
    while (q.Next()) {
        // Both amount fields of the line start with the same value; SetTotalesDetalleLibre later
        // replaces only monto. A null idFactura reads as 0, a line without an invoice.
        const Currency monto = Currency::FromVariant(q.Valor(2));
        m_ingresos.push_back({q.Valor(0).toInt(), ComoTexto(q.Valor(1)), monto, monto, q.Valor(3).toInt()});
    }
}

void TLineasLiquidacion::AbrirEgresos(int idLiquidacion, const QSqlDatabase &db)
{
    m_egresos.clear();
    if (idLiquidacion <= 0) return;
    TConsulta q(db, QStringLiteral("SELECT idEgresoLiquidacion, descripcion, monto FROM EgresosLiquidacion "
                                   "WHERE idLiquidacion = :id ORDER BY idEgresoLiquidacion"));
    q.Bind(QStringLiteral("id"), idLiquidacion).Exec();
    while (q.Next()) m_egresos.push_back({q.Valor(0).toInt(), ComoTexto(q.Valor(1)), Currency::FromVariant(q.Valor(2))});
}

void TLineasLiquidacion::AgregarLineasDeFactura(int nroFactura, Currency total, Currency trasladados)
{
    m_ingresos.push_back({0, QStringLiteral("Factura %1").arg(nroFactura), total, total, nroFactura});
    const QString trasladadosTexto = QStringLiteral("Total Gastos trasladados de Factura %1").arg(nroFactura);
    // The sign picks the list, so amounts are kept positive: -50 becomes an expense of 50, which
    // lowers the total to collect just as an income of -50 would. Zero adds no line. The passed-on
    // income line carries idFactura 0, so unlike the invoice's own line it can be deleted.
    if (trasladados > Currency()) m_ingresos.push_back({0, trasladadosTexto, trasladados, trasladados, 0});
    else if (trasladados < Currency()) m_egresos.push_back({0, trasladadosTexto, -trasladados});
}

// ---- Lines ----

void TLineasLiquidacion::AgregarIngreso(const QString &descripcion, Currency monto)
{
    m_ingresos.push_back({0, descripcion.left(150), Centavos(monto), Centavos(monto), 0});
}

void TLineasLiquidacion::AgregarEgreso(const QString &descripcion, Currency monto)
{
    m_egresos.push_back({0, descripcion.left(150), Centavos(monto)});
}

bool TLineasLiquidacion::EsFactura(int fila) const
{
    // The range is tested before the element is read, so -1 (no row selected) or a stale row gives
    // false.
    return fila >= 0 && fila < int(m_ingresos.size()) && m_ingresos[size_t(fila)].idFactura > 0;
}

void TLineasLiquidacion::EliminarIngreso(int fila)
{
    if (fila < 0 || fila >= int(m_ingresos.size())) return;
    // Thrown before the erase, so a refused deletion leaves the list as it was. A row out of range
    // has already returned without an error.
    if (EsFactura(fila)) throw EZupel(QStringLiteral("No puede eliminar una factura."));
    m_ingresos.erase(m_ingresos.begin() + fila);
}

void TLineasLiquidacion::EliminarEgreso(int fila)
{
    if (fila >= 0 && fila < int(m_egresos.size())) m_egresos.erase(m_egresos.begin() + fila);
}

Currency TLineasLiquidacion::GetIngresos() const
{
    // Starts at zero, which is also the result for an empty list.
    Currency s;
    for (const TIngresoLiquidacion &i : m_ingresos) s += i.monto;
    return s;
}

Currency TLineasLiquidacion::GetEgresos() const
{
    Currency s;
    for (const TEgresoLiquidacion &e : m_egresos) s += e.monto;
    return s;
}

// ---- Manual detail ----

void TLineasLiquidacion::SetTextoDetalleLibre(const QString &texto) { m_textoLibre = texto.left(255); }

void TLineasLiquidacion::SetTotalesDetalleLibre(Currency honorarios, Currency total, int filaIngreso, int filaEgreso)
{
    // Only the invoice's figures change here: m_honorarios keeps its value, so GetHonorarios and
    // GetHonorariosFactura can differ afterwards.
    m_honorariosFactura = honorarios;
    m_totalFactura = total;
    // The total goes to the income line and the fees to the expense line, so with 1000 and 100
    // these two lines leave the owner 900. Each row is checked on its own, and one out of range is
    // skipped while the other is still updated.
    if (filaIngreso >= 0 && filaIngreso < int(m_ingresos.size())) m_ingresos[size_t(filaIngreso)].monto = total;
    if (filaEgreso >= 0 && filaEgreso < int(m_egresos.size())) m_egresos[size_t(filaEgreso)].monto = honorarios;
}

// ---- Saving ----

void TLineasLiquidacion::GuardarIngresos(int idLiquidacion, const QSqlDatabase &db) const
{
    // Descriptions are cut again because generated and loaded lines enter the list without the cut
    // that AgregarIngreso makes. An idFactura of 0 is written as null, which AbrirIngresos reads
    // back as 0.
    for (const TIngresoLiquidacion &i : m_ingresos)
        GuardarFila(db, QStringLiteral("IngresosLiquidacion"), QStringLiteral("idIngresoLiquidacion"),
                    {{QStringLiteral("idLiquidacion"), idLiquidacion},
                     {QStringLiteral("descripcion"), i.descripcion.left(150)},
                     {QStringLiteral("monto"), i.monto.ToVariant()},
                     {QStringLiteral("idFactura"), i.idFactura > 0 ? QVariant(i.idFactura) : QVariant()}});
}

void TLineasLiquidacion::GuardarEgresos(int idLiquidacion, const QSqlDatabase &db) const
{
    for (const TEgresoLiquidacion &e : m_egresos)
        GuardarFila(db, QStringLiteral("EgresosLiquidacion"), QStringLiteral("idEgresoLiquidacion"),
                    {{QStringLiteral("idLiquidacion"), idLiquidacion},
                     {QStringLiteral("descripcion"), e.descripcion.left(150)},
                     {QStringLiteral("monto"), e.monto.ToVariant()}});
}
