#pragma once
// TLineasLiquidacion: the income and expense lines of an owner settlement and
// its manual detail, the part of the settlement engine (TFDMLiquidacionPropABM)
// that the user edits by hand once the invoices are generated. The owner
// receives the income less the expenses. An invoice's income line ("Factura
// n") comes from generating and cannot be deleted; with manual detail the
// typed fees and total become the invoice's.
//
// The line records are the engine's (MDLiquidacionPropABM.h); this unit is
// used through the engine, which fills the generated lines itself.
#include "base/Currency.h"
#include <QSqlDatabase>
#include <QString>
#include <vector>

struct TIngresoLiquidacion;
struct TEgresoLiquidacion;

class TLineasLiquidacion {
public:
    TLineasLiquidacion();
    ~TLineasLiquidacion();
    TLineasLiquidacion(const TLineasLiquidacion &) = delete;
    TLineasLiquidacion &operator=(const TLineasLiquidacion &) = delete;

    // ---- Income and expense lines ----
    const std::vector<TIngresoLiquidacion> &Ingresos() const { return m_ingresos; }
    const std::vector<TEgresoLiquidacion> &Egresos() const { return m_egresos; }
    void AgregarIngreso(const QString &descripcion, Currency monto);
    void AgregarEgreso(const QString &descripcion, Currency monto);
    // An invoice's line cannot be deleted: EZupel "No puede eliminar una factura.".
    void EliminarIngreso(int fila);
    void EliminarEgreso(int fila);
    bool EsFactura(int filaIngreso) const; // the line of an invoice
    Currency GetIngresos() const;
    Currency GetEgresos() const;
    Currency GetTotalACobrar() const { return GetIngresos() - GetEgresos(); }
    // The fees the settlement charges (the "Honorarios " line as generated).
    Currency GetHonorarios() const { return m_honorarios; }

    // ---- Manual detail ----
    // Manual detail: one invoice for every rent, its text, total and fees typed.
    void SetDetalleManual(bool manual) { m_detalleManual = manual; }
    bool GetDetalleManual() const { return m_detalleManual; }
    void SetTextoDetalleLibre(const QString &texto); // cut at 255 characters
    QString GetTextoDetalleLibre() const { return m_textoLibre; }
    // The typed fees and total become the invoice's; the income line and the
    // expense line given (rows, -1: none) take them.
    void SetTotalesDetalleLibre(Currency honorarios, Currency total, int filaIngreso, int filaEgreso);
    // The last invoice's total and fees (the typed ones once set).
    Currency GetHonorariosFactura() const { return m_honorariosFactura; }
    Currency GetTotalFactura() const { return m_totalFactura; }

protected:
    // The lines of a saved settlement (none for id 0).
    void AbrirIngresos(int idLiquidacion, const QSqlDatabase &db);
    void AbrirEgresos(int idLiquidacion, const QSqlDatabase &db);
    // The generated invoice's income line, and its passed-on expenses as an
    // income line (positive) or an expense line (negative).
    void AgregarLineasDeFactura(int nroFactura, Currency total, Currency trasladados);
    void GuardarIngresos(int idLiquidacion, const QSqlDatabase &db) const;
    void GuardarEgresos(int idLiquidacion, const QSqlDatabase &db) const;

    std::vector<TIngresoLiquidacion> m_ingresos;
    std::vector<TEgresoLiquidacion> m_egresos;
    bool m_detalleManual = false;
    Currency m_honorarios, m_totalFactura, m_honorariosFactura;
    QString m_textoLibre;
};
