/*
 * Replaces each unpaired surrogate in a string with U+FFFD and hands back any other value
 * untouched.
 */
#include "db/ValorEnlazable.h"
#include <QString>

QVariant ValorEnlazable(const QVariant &valor)
{
    if (valor.typeId() != QMetaType::QString) return valor;
    const QString texto = valor.toString();
    const auto suelto = [&](qsizetype i) {
        const QChar c = texto.at(i);
        if (c.isHighSurrogate()) return i + 1 >= texto.size() || !texto.at(i + 1).isLowSurrogate();
        if (c.isLowSurrogate()) return i == 0 || !texto.at(i - 1).isHighSurrogate();
        return false;
    };
    qsizetype i = 0;
    while (i < texto.size() && !suelto(i)) ++i;
    if (i == texto.size()) return valor;
    QString limpio = texto;
    // The test reads the original text, so a replacement cannot alter its neighbour's verdict:
    // high, high, low gives U+FFFD and a pair.
    for (; i < limpio.size(); ++i)
        if (suelto(i)) limpio[i] = QChar::ReplacementCharacter;
    return limpio;
}
