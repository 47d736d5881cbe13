#pragma once
// The printouts of the owner settlements, from the rows of their window as
// they stand:
// - TFImpresionHistorialLiquidaciones: "Historial de liquidaciones" of one
//   owner ("Propietario:", the date, period and total of each settlement,
//   "Total:"), with the company's logo when its file exists;
// - TFImpresionAgendaLiquidaciones: "Liquidaciones por Propietario", one row
//   per owner (last date, owner, last settlement, state, active contracts).
#include "report/BaseImpInformes.h"

class QAbstractItemModel;

class TFImpresionHistorialLiquidaciones : public TQBaseImpInformes {
public:
    // The model's columns: date, period text and total.
    TFImpresionHistorialLiquidaciones(const QAbstractItemModel *modelo, int colFecha, int colPeriodo, int colTotal);
    // The owner, the total text and the company's logo (the file of the
    // company's logo path, when it is set and exists).
    void SetEncabezado(const QString &propietario, const QString &total);
};

class TFImpresionAgendaLiquidaciones : public TQBaseImpInformes {
public:
    // The model's columns in print order: date, owner, last settlement,
    // state text, active contracts.
    TFImpresionAgendaLiquidaciones(const QAbstractItemModel *modelo, const QList<int> &columnas);
};
