#pragma once
// Amounts in Spanish words for receipts ("la suma de pesos ..."), and the
// small routines printed beside them. Words are lower case without accents,
// each followed by one blank: callers put the currency text in front.
#include "base/Currency.h"
#include <QChar>
#include <QDate>
#include <QString>

// The words of the integer part of a non-negative number (the fraction is
// cut off), ending in a blank: 1 "uno ", 21000 "veintiun mil ",
// 1000000 "un millon ". Empty for 0 and negative values. Numbers of a
// hundred million and more are written too ("un mil millones ", "un billon ");
// beyond 10^18 raises EZupel.
QString NumeroEnLetras(double valor);
QString EnteroEnLetras(qint64 valor);

// The integer words and, when the amount has cents, " con " and the cents as
// two digits and "/100" (12.50: "doce  con 50/100"). The amount is first
// rounded to cents, halves away from zero, on the fixed-point value, so the
// words say what the two-decimal figure beside them says (12.999 is "trece ").
// Zero and negative amounts give the empty text; 0.50 gives " con 50/100".
QString ImporteEnLetras(Currency monto);

// The month's name as the receipts' words print it: MesEnLetras (base/Funciones),
// but 6 is "junio", lower case; empty otherwise.
QString NombreDeMes(int mes);
int AnioDeFecha(const QDate &fecha);
// Rounds to that many decimals, halves away from zero, on the binary value
// as given (2.675 is stored just below the half and rounds down to 2.67).
double RedondearDecimales(int decimales, double valor);
// The character repeated; empty for 0 or less.
QString RepetirCaracter(QChar caracter, int cantidad);
