#include "base/EnLetras.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include <cmath>

namespace {
const char *const Unidades[] = {"", "uno ", "dos ", "tres ", "cuatro ", "cinco ", "seis ", "siete ", "ocho ", "nueve "};
const char *const DiezAQuince[] = {"diez ", "once ", "doce ", "trece ", "catorce ", "quince "};
const char *const Decenas[] = {"", "", "", "treinta ", "cuarenta ", "cincuenta ", "sesenta ", "setenta ", "ochenta ", "noventa "};
const char *const Centenas[] = {"", "ciento ", "doscientos ", "trescientos ", "cuatrocientos ", "quinientos ",
                                "seiscientos ", "setecientos ", "ochocientos ", "novecientos "};

// One is "uno" closing the number and "un" before a group word.
QString Unidad(int d, bool final)
{
    if (d == 1 && !final) return QStringLiteral("un ");
    return QLatin1String(Unidades[d]);
}

// A group of three digits (0 gives the empty text).
QString Grupo(int g, bool final)
{
    const int c = g / 100, d = (g / 10) % 10, u = g % 10;
    QString t;
    if (c == 1) t = (d == 0 && u == 0) ? QStringLiteral("cien ") : QStringLiteral("ciento ");
    else t = QLatin1String(Centenas[c]);
    switch (d) {
    case 0: t += Unidad(u, final); break;
    case 1: t += u <= 5 ? QString::fromLatin1(DiezAQuince[u]) : QString(QStringLiteral("dieci") + Unidad(u, final)); break;
    case 2: t += u == 0 ? QStringLiteral("veinte ") : QString(QStringLiteral("veinti") + Unidad(u, final)); break;
    default:
        t += QLatin1String(Decenas[d]);
        if (u != 0) t += QStringLiteral("y ") + Unidad(u, final);
    }
    return t;
}

// Below a million: "un mil " for the thousands group that is exactly one.
QString HastaMillon(qint64 n, bool final)
{
    const int miles = int(n / 1000), resto = int(n % 1000);
    QString t;
    if (miles > 0) t = Grupo(miles, false) + QStringLiteral("mil ");
    return t + Grupo(resto, final);
}

// A count of millions or billions followed by its word, singular for one.
QString ConEscala(qint64 n, const char *singular, const char *plural)
{
    if (n == 0) return {};
    return HastaMillon(n, false) + QLatin1String(n == 1 ? singular : plural);
}
}

QString EnteroEnLetras(qint64 n)
{
    if (n <= 0) return {};
    constexpr qint64 Millon = 1000000, Billon = Millon * Millon;
    if (n >= Billon * Millon) throw EZupel(QStringLiteral("El número %1 es demasiado grande para escribirlo en letras.").arg(n));
    return ConEscala(n / Billon, "billon ", "billones ") + ConEscala((n / Millon) % Millon, "millon ", "millones ")
        + HastaMillon(n % Millon, true);
}

QString NumeroEnLetras(double valor)
{
    if (std::isnan(valor) || valor < 1) return {};
    if (valor >= 1e18) throw EZupel(QStringLiteral("El número %1 es demasiado grande para escribirlo en letras.").arg(valor, 0, 'f', 0));
    return EnteroEnLetras(qint64(std::trunc(valor)));
}

QString ImporteEnLetras(Currency monto)
{
    if (monto.Raw() <= 0) return {};
    // Cents from the exact value, rounded half away from zero.
    constexpr qint64 PorCentavo = Currency::Escala / 100;
    const qint64 centavosTotales = monto.Raw() / PorCentavo + (monto.Raw() % PorCentavo >= PorCentavo / 2 ? 1 : 0);
    const qint64 entero = centavosTotales / 100;
    const int centavos = int(centavosTotales % 100);
    QString t = EnteroEnLetras(entero);
    if (centavos > 0) t += QStringLiteral(" con %1/100").arg(centavos, 2, 10, QLatin1Char('0'));
    return t;
}

QString NombreDeMes(int mes) { return mes == 6 ? MesEnLetras(mes).toLower() : MesEnLetras(mes); }

int AnioDeFecha(const QDate &fecha) { return fecha.year(); }

double RedondearDecimales(int decimales, double valor)
{
    // In extended precision, as the rule was written: the product keeps the
    // binary value's distance from the half (2.345 × 100 stays below 234.5).
    const long double p = std::pow(10.0L, decimales);
    const long double x = (long double)valor * p;
    const long double entero = std::trunc(x);
    return double((entero + std::trunc(2 * (x - entero))) / p);
}

QString RepetirCaracter(QChar caracter, int cantidad) { return cantidad > 0 ? QString(cantidad, caracter) : QString(); }
