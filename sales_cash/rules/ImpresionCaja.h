#pragma once
// The cash book's printouts, built from what the window shows (its texts,
// its lists and totals), so the paper says what the screen says:
// - TFImpresionCajaGeneral: "Resumen de Caja General", the rental and sales
//   totals per currency and their grand totals, and the entries and exits;
// - TFImpresionBalanceCajaAlq: "Balance de caja", its entries and exits;
// - TFImpresionAllMovimientosCaja: "Movimientos de Caja", every movement;
// - TFImpresionDetalleBalance: "Detalle de " + a balance line, its rows;
// - TFImpresionCajaVentas: "Resumen de Caja Ventas", the sale collections
//   in the grid's order and "TOTAL RECAUDACIÓN".
#include "sales_cash/rules/Caja.h"
#include "sales_cash/rules/ImpresionVentas.h"

namespace ImpresionCaja {
// "Desde dd/mm/aaaa -- Hasta dd/mm/aaaa", or the whole history.
QString Periodo(bool consideraFechas, const QDate &desde, const QDate &hasta);
inline const QString DesdeElInicio = QStringLiteral("Desde el inicio de las actividades");
}

class TFImpresionCajaGeneral : public TQBaseImp {
public:
    struct TDatos {
        bool consideraFechas = true; // false: the whole history
        QDate desde, hasta;
        QString recaudadora;
        QList<Caja::TTotalMoneda> recaudacionAlquileres, honorariosAlquileres, recaudacionVentas, honorariosVentas,
            totalRecaudacion, totalHonorarios;
        QString entradas, salidas, total; // the window's texts
    };
    // The figures of a window's entity and dates (the whole history when the
    // dates are not considered), in the ordinary or the alternative view;
    // the texts of entries and exits are the window's.
    static TDatos Leer(int idRecaudadora, const QString &recaudadora, const QDate &desde, const QDate &hasta, bool vistaAlternativa,
                       bool consideraFechas = true);
    explicit TFImpresionCajaGeneral(const TDatos &d);
};

class TFImpresionBalanceCajaAlq : public TQBaseImp {
public:
    TFImpresionBalanceCajaAlq(const Caja::TBalance &b, const Caja::TFiltroBalance &f, const QString &totalEntradas,
                              const QString &totalSalidas, const QString &total);
};

class TFImpresionAllMovimientosCaja : public TImpresionListaVentas {
public:
    TFImpresionAllMovimientosCaja(TConsultaLista &movimientos, const QString &periodo, const QString &total);
};

class TFImpresionDetalleBalance : public TImpresionListaVentas {
public:
    // The period is printed only when given.
    TFImpresionDetalleBalance(TConsultaLista &detalle, const QString &concepto, const QString &total, const QString &periodo);
};

class TFImpresionCajaVentas : public TImpresionListaVentas {
public:
    TFImpresionCajaVentas(TConsultaLista &pagos, const QDate &desde, const QDate &hasta, const QString &recaudadora,
                          const QList<Caja::TTotalMoneda> &totales);
};
