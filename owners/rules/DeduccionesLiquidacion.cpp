/*
 * Keeps in memory the extra items of a settlement's invoices and writes them when the settlement
 * is saved. Items arrive from a saved settlement, from scheduled concepts or from the user, and
 * each is tied to an invoice by number. Adding or removing one does not touch the income lines:
 * AplicarDeduccionesAFactura must be called afterwards for the invoice concerned.
 * GuardarDeducciones stores one invoice's items and marks the concepts they came from.
 */
#include "owners/rules/DeduccionesLiquidacion.h"
#include "owners/rules/RegistrosLiquidacion.h"
#include "ledger/rules/GuardarFila.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "base/Redondeo.h"
#include "db/Consulta.h"
#include <algorithm>

// Only the reference is kept, so the vector must outlive this object.
TDeduccionesLiquidacion::TDeduccionesLiquidacion(std::vector<TIngresoLiquidacion> &ingresos) : m_lineas(ingresos) {}
// Defined here because the header only declares TDeduccionLiquidacion, and destroying the vector
// needs the full type.
TDeduccionesLiquidacion::~TDeduccionesLiquidacion() = default;

void TDeduccionesLiquidacion::VaciarDeducciones()
{
    m_deducciones.clear();
    m_proximaDeduccion = 1;
}

void TDeduccionesLiquidacion::AbrirDeducciones(int idLiquidacion, const QSqlDatabase &db)
{
    // Clearing comes before the id check, so a new settlement starts with no items and numbering
    // from 1.
    VaciarDeducciones();
    if (idLiquidacion <= 0) return;
    TConsulta d(db, QStringLiteral("SELECT D.descripcion, D.monto, E.idFactura FROM PagosAlquilerPropDet D "
                                   "JOIN PagosAlquilerPropEnc E ON E.idPago = D.idPagoAlquilerProp "
                                   "WHERE E.idLiquidacion = :id ORDER BY E.idFactura, D.idDetalle"));
    d.Bind(QStringLiteral("id"), idLiquidacion).Exec();
    // Reloaded items get fresh numbers and concept id 0, so saving them again marks no concept.
    while (d.Next())
        m_deducciones.push_back({ComoTexto(d.Valor(0)), Currency::FromVariant(d.Valor(1)), d.Valor(2).toInt(), m_proximaDeduccion++, 0});
}

void TDeduccionesLiquidacion::AgregarConceptosProgramados(const std::vector<TConceptoPendienteProp> &conceptos, int k,
                                                         const TPeriodoLiquidacion &periodo)
{
    // Only concepts no owner payment applied yet: one applied earlier is not charged twice.
    for (const TConceptoPendienteProp &c : conceptos) {
        if (!periodo.Contiene(c.mes, c.anio)) continue;
        // Looks through the items of all invoices, not just invoice `k`, so a concept offered
        // twice enters the settlement once.
        if (std::any_of(m_deducciones.begin(), m_deducciones.end(),
                        [&](const TDeduccionLiquidacion &d) { return d.idConceptoProgramado == c.idConcepto; }))
            continue;
        m_deducciones.push_back({c.descripcion.left(150), c.monto, k, m_proximaDeduccion++, c.idConcepto});
    }
}

int TDeduccionesLiquidacion::AgregarDeduccion(const QString &descripcion, int nroFactura, Currency monto)
{
    // Numbers are not reused after a removal, so an id held by the caller cannot come to mean
    // another item.
    const int id = m_proximaDeduccion++;
    m_deducciones.push_back({descripcion.left(150), Centavos(monto), nroFactura, id, 0});
    return id;
}

void TDeduccionesLiquidacion::EliminarDeduccion(int idDeduccion)
{
    m_deducciones.erase(std::remove_if(m_deducciones.begin(), m_deducciones.end(),
                                       [&](const TDeduccionLiquidacion &d) { return d.idDeduccion == idDeduccion; }),
                        m_deducciones.end());
}

std::vector<TDeduccionLiquidacion> TDeduccionesLiquidacion::CargarDeduccionesDeFactura(int nroFactura) const
{
    std::vector<TDeduccionLiquidacion> r;
    for (const TDeduccionLiquidacion &d : m_deducciones)
        if (d.idFactura == nroFactura) r.push_back(d);
    return r;
}

Currency TDeduccionesLiquidacion::GetTotalDeduccionesDeFactura(int nroFactura) const
{
    Currency s;
    for (const TDeduccionLiquidacion &d : m_deducciones)
        if (d.idFactura == nroFactura) s += d.monto;
    return s;
}

void TDeduccionesLiquidacion::AplicarDeduccionesAFactura(int nroFactura)
{
    // Worked out from totalGenerado and not from the current monto, so repeating the call changes
    // nothing: 1000 generated with items of -150 and 50 gives 900 each time.
    const Currency items = GetTotalDeduccionesDeFactura(nroFactura);
    for (TIngresoLiquidacion &i : m_lineas)
        if (i.idFactura == nroFactura) i.monto = i.totalGenerado + items;
}

void TDeduccionesLiquidacion::GuardarDeducciones(int nroFactura, int idPago, const QSqlDatabase &db) const
{
    for (const TDeduccionLiquidacion &d : m_deducciones) {
        if (d.idFactura != nroFactura) continue;
        GuardarFila(db, QStringLiteral("PagosAlquilerPropDet"), QStringLiteral("idDetalle"),
                    {{QStringLiteral("idPagoAlquilerProp"), idPago},
                     {QStringLiteral("descripcion"), d.descripcion.left(150)},
                     {QStringLiteral("monto"), d.monto.ToVariant()}});
        // Items without a concept, such as the typed ones, need no mark.
        if (d.idConceptoProgramado <= 0) continue;
        // The IS NULL condition tests and marks in one statement. If another user applied the
        // concept first, no row changes and the exception is raised; the rows inserted before it
        // are undone only if the caller rolls back its transaction.
        TConsulta c(db, QStringLiteral("UPDATE ConceptosProgramadosPropietarios SET idPagoAplicado = :p "
                                       "WHERE idConcepto = :c AND idPagoAplicado IS NULL"));
        c.Bind(QStringLiteral("p"), idPago).Bind(QStringLiteral("c"), d.idConceptoProgramado).Exec();
        if (c.FilasAfectadas() == 0)
            throw EZupel(QStringLiteral("Otro usuario ya aplicó el concepto \"%1\" a un pago al propietario.").arg(d.descripcion));
    }
}
