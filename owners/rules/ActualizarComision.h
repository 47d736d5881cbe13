#pragma once
// The commission update of a contract: the agency's commission percentage
// and the billable one, typed as percentages or worked out from a commission
// amount over the next rent, and written to the contract and to its
// property's rent operation only (the sale operation keeps its own
// commission), both in one transaction.
#include "base/Currency.h"
#include <QString>

class TAlquiler;

namespace ActualizarComision {
inline const QString FaltaPrecio = QStringLiteral("Por favor indique un precio");
inline const QString PorcentajeFueraDeRango = QStringLiteral("- El porcentaje debe estar entre 0 y 100.");
// The property operation that is a rent.
inline constexpr int OperacionAlquiler = 1;

struct TComision {
    Currency montoAlquiler;  // the next rent ("Monto próximo pago Alquiler:")
    Currency porcComision;   // porcComisionInmo
    Currency porcFacturable; // porcComisionFacturable
};

// What the window opens with: the contract's next rent and its two
// percentages (a null billable one as 0).
TComision Cargar(const TAlquiler &alquiler);

// rent x percentage / 100, rounded once to four decimals (ties to even).
Currency Monto(Currency montoAlquiler, Currency porcentaje);
// The percentage a commission amount is of the rent: amount x 100 / rent,
// rounded once to `decimales` decimals (0 to 4; the company's
// decimalesComision), ties to even. A rent of 0 raises EZupel(FaltaPrecio).
Currency PorcentajeDeMonto(Currency montoAlquiler, Currency monto, int decimales);

// The billable percentage saved: the one typed when the company bills a
// commission of its own (comisionFacturable), else the commission itself.
Currency FacturableAGuardar(Currency porcComision, Currency porcFacturable, bool comisionFacturable);

// Writes both percentages to the contract of the current company and to its
// property's rent operation, in one transaction (or inside the caller's).
// Raises EZupel: a percentage outside 0-100 (PorcentajeFueraDeRango), a
// missing contract; nothing is written then.
void Guardar(int idAlquiler, Currency porcComision, Currency porcFacturable, bool comisionFacturable);
}
