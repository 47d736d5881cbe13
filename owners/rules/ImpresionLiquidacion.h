#pragma once
// TFImpresionLiquidacion: the printed summary of an owner settlement, on the
// listings' base (A4 portrait, 10 mm margins): the heading "Liquidación",
// the owner's name as the title, the settled period, the group "Ingresos"
// with the settlement's income lines and the group "Egresos" with its
// expense lines, each group closed by its total, and the summary band with
// the three totals. The totals are the texts the settlement window shows,
// so the paper says exactly what the user saw.
#include "report/BaseImpInformes.h"
#include "base/Currency.h"
#include <QSqlDatabase>

class TFDMLiquidacionPropABM;
#include <vector>

struct TLineaResumenLiquidacion {
    QString descripcion;
    Currency monto;
};

struct TDatosResumenLiquidacion {
    QString propietario;
    int mes = 0, anio = 0, mesHasta = 0, anioHasta = 0; // mesHasta 0: one month
    std::vector<TLineaResumenLiquidacion> ingresos, egresos;
    QString totalIngresos, totalEgresos, totalACobrar; // as the window shows them
};

namespace ResumenLiquidacion {
// "Marzo de 2024"; "Enero ... Marzo de 2024"; across years the first
// year follows the last month's name directly: "Noviembre ... Febrero2023 ... 2024".
QString TextoPeriodo(int mes, int anio, int mesHasta, int anioHasta);
// The saved income lines of a settlement of the current company, in the
// order they were written.
std::vector<TLineaResumenLiquidacion> IngresosGuardados(int idLiquidacion, const QSqlDatabase &db = {});
// The summary of a saved settlement held by its engine: the owner, the
// period, the income lines as saved, the expense lines the engine holds and
// the three totals as the window shows them.
TDatosResumenLiquidacion Datos(const TFDMLiquidacionPropABM &liquidacion, const QString &totalIngresos, const QString &totalEgresos,
                               const QString &totalACobrar);
}

class TFImpresionLiquidacion : public TQBaseImpInformes {
public:
    explicit TFImpresionLiquidacion(TDatosResumenLiquidacion datos);
    const TDatosResumenLiquidacion &Datos() const { return m_datos; }

private:
    // The income lines, then the expense lines: one detail row each.
    const TLineaResumenLiquidacion &Linea(int fila) const;
    bool EsIngreso(int fila) const { return fila < int(m_datos.ingresos.size()); }
    TDatosResumenLiquidacion m_datos;
};
