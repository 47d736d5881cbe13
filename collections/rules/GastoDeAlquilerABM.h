#pragma once
// The extra charge or credit line dialog's rules, without its window: the
// accept check and how its check boxes move one another. The dialog writes
// nothing; its caller reads the line it answers.
#include "contracts/rules/DialogoGastoDeAlquiler.h"
#include <QString>

// The line dialog: a new line or the given one changed.
enum class TModoGastoDeAlquilerABM { Alta, Modificacion };

namespace GastoDeAlquilerABM {
// The mode of the registry's start values, whose letter is 'A' for a new
// line and any other for a change.
inline TModoGastoDeAlquilerABM Modo(const TInicioGastoDeAlquilerABM &inicio)
{
    return inicio.modo == u'A' ? TModoGastoDeAlquilerABM::Alta : TModoGastoDeAlquilerABM::Modificacion;
}
inline constexpr int LargoDescripcion = 50;
// The amount box's range.
inline constexpr double MontoMinimo = -99999999;
inline constexpr double MontoMaximo = 999999999;
inline const QString FaltanCampos = QStringLiteral("Debe Completar ambos Campos.");

// Empty when the line can be accepted: a description that is not blank
// and an amount other than 0 (a negative one is a credit).
QString Validar(const QString &descripcion, const Currency &monto);

// The check boxes and what each shows. "Trasladar el gasto a la liquidación
// del propietario." (trasladar) opens the group with the three ways the line
// travels: delivered paid (pagado), the amount carried to the settlement
// (trasladarMonto) and counted for the commission (incluirEnComision).
struct TTraslado {
    bool trasladarVisible = true;
    bool trasladar = false;
    bool grupoVisible = false;
    bool pagadoVisible = true;
    bool pagado = false;
    bool trasladarMontoVisible = true;
    bool trasladarMonto = false;
    bool incluirEnComision = false;

    // A click on the transfer check: the group follows it, and the amount
    // is carried unless the line is delivered paid (a line handed over paid
    // is never also carried as an amount).
    void ClickTrasladar(bool marcado);
    // "Se entrega pagado al propietario" changed: while set the amount is
    // neither carried nor offered; cleared, it is offered and carried.
    void CambioPagado(bool marcado);
    // The transfer check shown and set (with the amount) to the value.
    void SetTrasladar(bool valor);
    // Shows or hides the transfer check; its group shows only while it is set.
    void MostrarTraslado(bool visible);
    // A stored line: transferred when any of its three flags is set.
    void CargarDesdeDetalle(const TLineaGastoDeAlquiler &linea);
};
}
