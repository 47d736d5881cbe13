/*
 * Rounds money in integer arithmetic on its ten-thousandths.
 */
#include "base/Redondeo.h"

Currency Redondear(Currency valor, int decimales)
{
    int64_t paso = 1;
    for (int i = decimales; i < 4; ++i) paso *= 10;
    if (paso == 1) return valor;
    const int64_t raw = valor.Raw(), mitad = paso / 2;
    // Division truncates, so negatives round by magnitude: -123450 becomes -123500.
    return Currency::FromRaw(raw >= 0 ? (raw + mitad) / paso * paso : -((-raw + mitad) / paso * paso));
}
