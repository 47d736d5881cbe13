#include "base/Reparto.h"
#include "base/Redondeo.h"
#include <algorithm>
#include <numeric>

namespace {
using Ancho = __int128;

// a / b rounded half to even; b > 0.
Ancho DividirRedondeando(Ancho a, Ancho b)
{
    Ancho q = a / b;
    Ancho r = a % b;
    if (r < 0) { // floor division
        q -= 1;
        r += b;
    }
    const Ancho doble = r * 2;
    if (doble > b || (doble == b && (q % 2 != 0))) q += 1;
    return q;
}
}

QList<Currency> RepartirExacto(Currency total, const QList<qint64> &pesos, qint64 base, int decimales)
{
    const int n = int(pesos.size());
    QList<Currency> partes(n);
    if (base <= 0 || n == 0) return partes;
    Ancho unidad = 1; // the step of the split, in ten-thousandths
    for (int i = std::clamp(decimales, 0, 4); i < 4; ++i) unidad *= 10;
    const Ancho divisor = Ancho(base) * unidad;
    QList<Ancho> exactos(n); // total * peso, over divisor steps
    QList<Ancho> redondeados(n); // in steps
    Ancho suma = 0, sumaPesos = 0;
    for (int i = 0; i < n; ++i) {
        const Ancho peso = std::max<qint64>(pesos[i], 0);
        sumaPesos += peso;
        exactos[i] = Ancho(total.Raw()) * peso;
        redondeados[i] = DividirRedondeando(exactos[i], divisor);
        suma += redondeados[i];
    }
    // What the shares add up to: the sum at four decimals, as a line (cents,
    // halves away from zero) when the shares are in cents.
    const Currency suma4 = Currency::FromRaw(qint64(DividirRedondeando(Ancho(total.Raw()) * sumaPesos, base)));
    const Ancho objetivo = Ancho(Redondear(suma4, std::clamp(decimales, 0, 4)).Raw()) / unidad;
    Ancho diferencia = objetivo - suma;
    if (diferencia != 0) {
        // What the rounding lost on each share, over divisor: exact - rounded.
        QList<int> orden(n);
        std::iota(orden.begin(), orden.end(), 0);
        const bool sumar = diferencia > 0;
        const auto perdido = [&](int i) { return exactos[i] - redondeados[i] * divisor; };
        std::stable_sort(orden.begin(), orden.end(), [&](int a, int b) {
            return sumar ? perdido(a) > perdido(b) : perdido(a) < perdido(b);
        });
        for (int k = 0; diferencia != 0 && k < n; ++k) {
            redondeados[orden[k]] += sumar ? 1 : -1;
            diferencia += sumar ? -1 : 1;
        }
    }
    for (int i = 0; i < n; ++i) partes[i] = Currency::FromRaw(qint64(redondeados[i] * unidad));
    return partes;
}
