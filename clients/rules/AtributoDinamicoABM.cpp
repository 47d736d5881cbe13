/*
 * Checks and converts what is typed in the attribute value dialog and picks its starting
 * attribute. The two readers trim the text, test its shape, then its limits, and throw the error
 * built by MalIngresado on failure. AtributoInicial reuses the pick list's SQL, so the fallback is
 * the first entry of that list.
 */
#include "clients/rules/AtributoDinamicoABM.h"
#include "base/Error.h"
#include "db/Consulta.h"
#include "clients/rules/TipoDeAtributo.h"
#include <QRegularExpression>

namespace {
EZupel MalIngresado(const QString &texto, const QString &campo, const QString &que)
{
    return EZupel(QStringLiteral("El valor «%1» de «%2» no es %3 válido.").arg(texto.trimmed(), campo, que));
}
}

bool AtributoDinamicoABM::ValoresCompletos(int idTipoAtributo, const QString &valorTexto)
{
    if (idTipoAtributo == int(TIdTipoAtributo::Texto)) return !valorTexto.trimmed().isEmpty();
    return idTipoAtributo >= int(TIdTipoAtributo::Entero) && idTipoAtributo <= int(TIdTipoAtributo::RangoImporte);
}

qint32 AtributoDinamicoABM::LeerEntero(const QString &texto, const QString &campo)
{
    // At most ten digits, so the 64-bit conversion cannot overflow; the limits then keep the
    // result within qint32.
    static const QRegularExpression entero(QStringLiteral("^-?[0-9]{1,10}$"));
    const QString t = texto.trimmed();
    if (!entero.match(t).hasMatch()) throw MalIngresado(texto, campo, QStringLiteral("un número entero"));
    const qint64 n = t.toLongLong();
    if (n < Minimo || n > Maximo) throw MalIngresado(texto, campo, QStringLiteral("un número entero"));
    return qint32(n);
}

Currency AtributoDinamicoABM::LeerImporte(const QString &texto, const QString &campo, const QLocale &locale)
{
    // The locale checks the shape (grouping included); the value is then
    // read from the digits themselves, so no binary fraction creeps in.
    bool ok = false;
    const QString t = texto.trimmed();
    locale.toDouble(t, &ok);
    Currency c;
    QString digitos = t;
    // Grouping goes first: "1.234,5" becomes "1234,5" and then "1234.5". In the reverse order the
    // new decimal point would be removed as grouping.
    digitos.remove(locale.groupSeparator()).replace(locale.decimalPoint(), QStringLiteral("."));
    if (!ok || !Currency::TryParse(digitos, c) || c < Currency::FromInt(Minimo) || c > Currency::FromInt(Maximo))
        throw MalIngresado(texto, campo, QStringLiteral("un importe"));
    return c;
}

int AtributoDinamicoABM::AtributoInicial()
{
    if (TConsulta(QStringLiteral("SELECT 1 FROM AtributosDinamicos WHERE idAtributoDinamico = 1")).Escalar().isValid()) return 1;
    // Needs SQLAtributos to end in its ORDER BY, with the id as first column.
    return TConsulta(SQLAtributos() + QStringLiteral(" LIMIT 1")).Escalar().toInt(); // 0 when empty
}

QString AtributoDinamicoABM::SQLAtributos()
{
    return QStringLiteral("SELECT idAtributoDinamico, descAtributo FROM AtributosDinamicos ORDER BY descAtributo, idAtributoDinamico");
}
