#pragma once
// Fixed-point money with four decimals, the way the business rules were
// written: sums are exact, and a computed value becomes money by rounding to
// 1/10000 with ties to the even neighbour.
#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>

class Currency {
public:
    static constexpr int64_t Escala = 10000;

    constexpr Currency() = default;
    static constexpr Currency FromRaw(int64_t raw) { Currency c; c.m_raw = raw; return c; }
    static constexpr Currency FromInt(int64_t unidades) { return FromRaw(unidades * Escala); }
    // Exact decimal text ("1234.5", "-0.0001"); more than four decimals are
    // rounded half to even. Returns false on anything that is not a number.
    static bool TryParse(const QString &texto, Currency &out);
    // Throws EZupel with a Spanish message when the text is not a number.
    static Currency Parse(const QString &texto);
    // Rounds a binary floating value to four decimals, ties to even.
    static Currency FromDouble(double v);
    // Reads a database value without trusting a binary fraction: text and
    // integers are exact; a double (SQLite REAL) is rounded to four decimals.
    // Null gives the default.
    static Currency FromVariant(const QVariant &v, Currency porDefecto);
    static Currency FromVariant(const QVariant &v) { return FromVariant(v, Currency()); }

    constexpr int64_t Raw() const { return m_raw; }
    double ToDouble() const { return double(m_raw) / Escala; }
    // "1234.5600": what is bound to the database.
    QString ToString() const;
    QVariant ToVariant() const { return ToString(); }
    int64_t ParteEntera() const { return m_raw / Escala; }
    // Absolute fraction in ten-thousandths.
    int64_t Fraccion() const { return (m_raw < 0 ? -m_raw : m_raw) % Escala; }
    bool EsCero() const { return m_raw == 0; }

    constexpr auto operator<=>(const Currency &) const = default;
    Currency operator+(Currency o) const { return FromRaw(m_raw + o.m_raw); }
    Currency operator-(Currency o) const { return FromRaw(m_raw - o.m_raw); }
    Currency operator-() const { return FromRaw(-m_raw); }
    Currency &operator+=(Currency o) { m_raw += o.m_raw; return *this; }
    Currency &operator-=(Currency o) { m_raw -= o.m_raw; return *this; }
    Currency operator*(int64_t n) const { return FromRaw(m_raw * n); }
    // Money times money (a rate, a factor): exact product, rounded once.
    Currency operator*(Currency o) const { return MulDiv(*this, o, 1, 1); }
    // a * b * mult / div, computed wide and rounded once, ties to even.
    static Currency MulDiv(Currency a, Currency b, int64_t mult, int64_t div);
    // a * mult / div, rounded once, ties to even.
    static Currency Escalar(Currency a, int64_t mult, int64_t div);
    // base * porcentaje / 100.
    static Currency Porcentaje(Currency base, Currency porcentaje) { return MulDiv(base, porcentaje, 1, 100); }
    // base * porcentaje / 100 + mas, rounded once, ties to even: the sum is
    // rounded, not the percentage before it (on a tie, an odd last digit of
    // `mas` changes which neighbour is even).
    static Currency PorcentajeMas(Currency base, Currency porcentaje, Currency mas);

private:
    int64_t m_raw = 0;
};

Q_DECLARE_METATYPE(Currency)
