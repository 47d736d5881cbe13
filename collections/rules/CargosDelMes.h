#pragma once
// TCargosDelMes: the lines the contract's rules propose for a month of the
// payment being entered: the property's fixed expenses (of one month, or of
// a range merged by kind), the contract expenses due in the instalment, the
// scheduled concepts and advances of the month not yet applied, and the
// price adjustment's difference. Each becomes a line of TLineasDelPago.
//
// It sees the contract and the payment's mode only through the accessors
// below, which the payment engine implements (its own GetAlquiler and
// GetModo).
#include "collections/rules/LineasDelPago.h"
#include "clients/rules/Inmueble.h"

class TAlquiler;
class TConsulta;

class TCargosDelMes : public TLineasDelPago {
public:
    void AgregarGastosFijosDelMes(int mes);
    void AgregarGastosFijosDelRango(int mesDesde, int anioDesde, int mesHasta, int anioHasta);
    void AgregarGastoFijo(const TGastoFijo &gasto);
    void AgregarGastosDeContrato(int nroPago);
    void AgregarConceptosProgramados(int mes, int anio);
    void AgregarAdelantos(int mes, int anio);
    void AgregarDiferenciaAjuste(int nroPago, int mes, int anio);

protected:
    TCargosDelMes() = default;
    ~TCargosDelMes() = default;
    virtual const TAlquiler &GetAlquiler() const = 0;
    virtual TModoPagoAlquilerABM GetModo() const = 0;

private:
    // Runs a query of the contract's rows of a month not yet applied to a
    // payment (its text names :id, :y and :m).
    void PendientesDelMes(TConsulta &q, int mes, int anio) const;
};
