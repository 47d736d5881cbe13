#include "base/Reparto.h"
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

QList<Currency> RepartirExacto(Currency total, const QList<qint64> &pesos, qint64 base)
{
    const int n = int(pesos.size());
    QList<Currency> partes(n);
    if (base <= 0 || n == 0) return partes;
    QList<Ancho> exactos(n); // total * peso, over base
    QList<Ancho> redondeados(n);
    Ancho suma = 0, sumaPesos = 0;
    for (int i = 0; i < n; ++i) {
        const Ancho peso = std::max<qint64>(pesos[i], 0);
        sumaPesos += peso;
        exactos[i] = Ancho(total.Raw()) * peso;
        redondeados[i] = DividirRedondeando(exactos[i], base);
        suma += redondeados[i];
    }
    const Ancho objetivo = DividirRedondeando(Ancho(total.Raw()) * sumaPesos, base);
    Ancho diferencia = objetivo - suma;
    if (diferencia != 0) {
        // What the rounding lost on each share, over base: exact - rounded.
        QList<int> orden(n);
        std::iota(orden.begin(), orden.end(), 0);
        const bool sumar = diferencia > 0;
        const auto perdido = [&](int i) { return exactos[i] - redondeados[i] * base; };
        std::stable_sort(orden.begin(), orden.end(), [&](int a, int b) {
            return sumar ? perdido(a) > perdido(b) : perdido(a) < perdido(b);
        });
        for (int k = 0; diferencia != 0 && k < n; ++k) {
            redondeados[orden[k]] += sumar ? 1 : -1;
            diferencia += sumar ? -1 : 1;
        }
    }
    for (int i = 0; i < n; ++i) partes[i] = Currency::FromRaw(qint64(redondeados[i]));
    return partes;
}
