#include "base/Currency.h"
#include "base/Error.h"
#include <charconv>
#include <cmath>

namespace {
using i128 = __int128;

// Divides rounding half to even.
int64_t DividirParAlPar(i128 num, i128 den)
{
    if (den < 0) { num = -num; den = -den; }
    i128 q = num / den;
    i128 r = num % den;
    if (r != 0) {
        i128 dos = (r < 0 ? -r : r) * 2;
        bool negativo = num < 0;
        if (dos > den || (dos == den && (q % 2 != 0)))
            q += negativo ? -1 : 1;
    }
    return int64_t(q);
}
}

bool Currency::TryParse(const QString &textoIn, Currency &out)
{
    const QString texto = textoIn.trimmed();
    if (texto.isEmpty()) return false;
    int i = 0;
    bool negativo = false;
    if (texto[0] == u'-' || texto[0] == u'+') { negativo = texto[0] == u'-'; i = 1; }
    i128 entero = 0, frac = 0, escalaFrac = 1;
    int digitos = 0, decimales = 0;
    bool enFraccion = false;
    for (; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c == u'.' && !enFraccion) { enFraccion = true; continue; }
        if (!c.isDigit() || c.unicode() > '9') return false;
        const int d = c.unicode() - '0';
        ++digitos;
        if (!enFraccion) {
            entero = entero * 10 + d;
            if (entero > i128(INT64_MAX / Escala)) return false;
        } else if (decimales < 18) {
            frac = frac * 10 + d; escalaFrac *= 10; ++decimales;
        }
    }
    if (digitos == 0) return false;
    i128 raw = entero * Escala + DividirParAlPar(frac * Escala, escalaFrac);
    out.m_raw = int64_t(negativo ? -raw : raw);
    return true;
}

Currency Currency::Parse(const QString &texto)
{
    Currency c;
    if (!TryParse(texto, c))
        throw EZupel(QStringLiteral("El importe «%1» no es un número válido.").arg(texto));
    return c;
}

Currency Currency::FromDouble(double v)
{
    // Eight decimals in text is the double's decimal meaning for any amount a
    // business holds; TryParse then rounds that text half to even.
    // A value with at most four decimals (a whole amount, a half percent)
    // is its own ten-thousandths exactly: the product below is exact when
    // its rounding error is zero, and then the text would say the same.
    const double diezMilesimos = v * double(Escala);
    if (std::isfinite(diezMilesimos) && std::abs(diezMilesimos) < 9e15 && diezMilesimos == std::trunc(diezMilesimos)
        && std::fma(v, double(Escala), -diezMilesimos) == 0)
        return FromRaw(int64_t(diezMilesimos));
    Currency c;
    if (!std::isfinite(v) || !TryParse(QString::number(v, 'f', 8), c))
        throw EZupel(QStringLiteral("El importe %1 está fuera de rango.").arg(v));
    return c;
}

Currency Currency::FromVariant(const QVariant &v, Currency porDefecto)
{
    if (!v.isValid() || v.isNull()) return porDefecto;
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return FromDouble(v.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return FromInt(v.toLongLong());
    case QMetaType::QString: {
        // The server hands NUMERIC columns over as text: parsed as it is,
        // without asking the type system for a conversion first.
        const QString &texto = *static_cast<const QString *>(v.constData());
        if (texto.trimmed().isEmpty()) return porDefecto;
        return Parse(texto);
    }
    default:
        if (v.userType() == qMetaTypeId<Currency>()) return v.value<Currency>();
        if (v.toString().trimmed().isEmpty()) return porDefecto;
        return Parse(v.toString());
    }
}

QString Currency::ToString() const
{
    // Digit by digit: lists and batches write thousands of amounts at once.
    const uint64_t a = m_raw < 0 ? 0 - uint64_t(m_raw) : uint64_t(m_raw);
    char texto[32];
    char *p = texto;
    if (m_raw < 0) *p++ = '-';
    p = std::to_chars(p, texto + sizeof texto, a / uint64_t(Escala)).ptr;
    *p++ = '.';
    const uint64_t fraccion = a % uint64_t(Escala);
    for (uint64_t d = uint64_t(Escala) / 10; d > 0; d /= 10) *p++ = char('0' + fraccion / d % 10);
    return QString::fromLatin1(texto, p - texto);
}

Currency Currency::MulDiv(Currency a, Currency b, int64_t mult, int64_t div)
{
    const i128 num = i128(a.m_raw) * i128(b.m_raw) * i128(mult);
    return FromRaw(DividirParAlPar(num, i128(div) * Escala));
}

Currency Currency::PorcentajeMas(Currency base, Currency porcentaje, Currency mas)
{
    const i128 den = i128(100) * Escala;
    return FromRaw(DividirParAlPar(i128(base.m_raw) * porcentaje.m_raw + i128(mas.m_raw) * den, den));
}

Currency Currency::Escalar(Currency a, int64_t mult, int64_t div)
{
    return FromRaw(DividirParAlPar(i128(a.m_raw) * mult, div));
}
