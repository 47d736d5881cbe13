#pragma once
// TDeduccionesLiquidacion: the extra items of the invoices of an owner
// settlement, the part of the settlement engine (TFDMLiquidacionPropABM) that
// adds to an invoice, as typed, what the rents do not bring (a reduction is
// negative): the user's items and the scheduled owner concepts of the settled
// period. An invoice's income line shows what it generated plus its items, so
// the items reach the income lines given at construction (the engine's).
//
// The records are the engine's (MDLiquidacionPropABM.h); this unit is used
// through the engine.
#include "base/Currency.h"
#include "owners/rules/FuenteLiquidacion.h"
#include <QSqlDatabase>
#include <QString>
#include <vector>

struct TDeduccionLiquidacion;
struct TIngresoLiquidacion;
struct TPeriodoLiquidacion;

class TDeduccionesLiquidacion {
public:
    explicit TDeduccionesLiquidacion(std::vector<TIngresoLiquidacion> &ingresos);
    ~TDeduccionesLiquidacion();
    TDeduccionesLiquidacion(const TDeduccionesLiquidacion &) = delete;
    TDeduccionesLiquidacion &operator=(const TDeduccionesLiquidacion &) = delete;

    int AgregarDeduccion(const QString &descripcion, int nroFactura, Currency monto); // answers its number
    void EliminarDeduccion(int idDeduccion);
    std::vector<TDeduccionLiquidacion> CargarDeduccionesDeFactura(int nroFactura) const;
    // The invoice's income line takes what it generated plus its items.
    void AplicarDeduccionesAFactura(int nroFactura);
    Currency GetTotalDeduccionesDeFactura(int nroFactura) const;
    const std::vector<TDeduccionLiquidacion> &Deducciones() const { return m_deducciones; }

protected:
    void VaciarDeducciones();
    // The items of a saved settlement's invoices (none for id 0).
    void AbrirDeducciones(int idLiquidacion, const QSqlDatabase &db);
    // The pending concepts of a contract that fall in the period, each once,
    // on invoice `nroFactura`.
    void AgregarConceptosProgramados(const std::vector<TConceptoPendienteProp> &conceptos, int nroFactura,
                                     const TPeriodoLiquidacion &periodo);
    // Writes the invoice's items on its owner payment and marks their
    // scheduled concepts applied (refused when another user applied one).
    void GuardarDeducciones(int nroFactura, int idPago, const QSqlDatabase &db) const;

    std::vector<TDeduccionLiquidacion> m_deducciones;

private:
    std::vector<TIngresoLiquidacion> &m_lineas; // the income lines (the engine's)
    int m_proximaDeduccion = 1;
};
