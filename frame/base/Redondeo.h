#pragma once
// Rounding money the way a person reads it. A formula keeps computing at
// four decimals (the Currency rule: ties to the even neighbour); its result
// becomes a line of a payment, receipt, settlement, fee or charge rounded to
// cents, halves away from zero, as the amount is shown ("#,##0.00"), and a
// total is the sum of such lines. So what is shown, printed and stored
// agree, and nobody owes or is paid a fraction of a cent.
#include "base/Currency.h"

// `valor` rounded to `decimales` places (0 to 4), halves away from zero:
// 12.345 -> 12.35, -12.345 -> -12.35.
Currency Redondear(Currency valor, int decimales);
// The amount as a line: cents, halves away from zero.
inline Currency Centavos(Currency valor) { return Redondear(valor, 2); }
// An amount that rounds to 0 cents is 0 (0,004 is read, shown, printed and
// paid as 0,00): every save of money that refuses 0 refuses it too, and one
// that asks for an amount above 0 asks for one above 0 in cents.
inline bool EsCeroEnCentavos(Currency valor) { return Centavos(valor).EsCero(); }
inline bool PositivoEnCentavos(Currency valor) { return Centavos(valor) > Currency(); }
