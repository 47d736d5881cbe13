/*
 * Turns a payment line's optional values into column values, and settles the due day and the
 * receipt series from the contract's data. Unset flags and missing ids become NULL, so a row can
 * tell "not set" from "no".
 */
#include "collections/rules/ComunPagoAlquiler.h"
#include "collections/rules/FuncionesCobranzas.h"
#include "contracts/rules/Alquiler.h"
#include "session/Globales.h"
#include <algorithm>

namespace ComunPagoAlquiler {
QVariant Bandera(const std::optional<bool> &b) { return b ? QVariant(*b ? 1 : 0) : QVariant(); }

std::optional<bool> Bandera(const QVariant &v)
{
    // NULL stays unset instead of turning into false.
    if (v.isNull() || !v.isValid()) return std::nullopt;
    return v.toInt() != 0;
}

QVariant Id(int id) { return id > 0 ? QVariant(id) : QVariant(); }

QVariantMap ColumnasDeLinea(const TLineaPago &l)
{
    return {{QStringLiteral("idGastoFijoGenerico"), Id(l.idGastoFijoGenerico)},
            {QStringLiteral("entregaPagoAlProp"), Bandera(l.entregaPagoAlProp)},
            {QStringLiteral("trasladaMontoAFactura"), Bandera(l.trasladaMontoAFactura)},
            {QStringLiteral("incluirEnComision"), Bandera(l.incluirEnComision)},
            {QStringLiteral("imprimible"), l.imprimible ? 1 : 0},
            {QStringLiteral("idGastoContrato"), Id(l.idGastoContrato)},
            {QStringLiteral("idConceptoProgramado"), Id(l.idConceptoProgramado)},
            {QStringLiteral("idAdelanto"), Id(l.idAdelanto)}};
}

// Day 31 in February 2024 gives min(31, 29), the 29th; day 10 stays the 10th.
QDate DiaEnMes(const QDate &f, int dia) { return QDate(f.year(), f.month(), std::min(dia, f.daysInMonth())); }

// Any idRecaudadora below 1 means no collecting entity.
SeriesRecibo::TSerie SerieDe(const TAlquiler &a)
{
    return a.idRecaudadora >= 1 ? SeriesRecibo::TSerie::RecaudadoraInquilinos(a.idRecaudadora, UsuarioActual.idEmpresa)
                                : SeriesRecibo::TSerie::Inquilinos(UsuarioActual.idEmpresa);
}

const QString VuelvaAAbrir = QStringLiteral(" Cierre la ventana y vuelva a abrirla para ver los pagos actuales.");
}
