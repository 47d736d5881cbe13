#include "base/FormatoGrilla.h"
#include "base/Currency.h"
#include "base/Funciones.h"
#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

namespace {
// Two decimals at least, up to the four money keeps when the value has them
// (a percentage of 7,1234 keeps its digits; 1500,5000 reads 1.500,50).
QString Numero(Currency c)
{
    int decimales = 4;
    int64_t raw = c.Raw() < 0 ? -c.Raw() : c.Raw();
    while (decimales > 2 && raw % 10 == 0) {
        raw /= 10;
        --decimales;
    }
    return FormatearImporte(c, decimales);
}

QString Fecha(const QDateTime &f)
{
    if (!f.isValid()) return {};
    if (f.time() == QTime(0, 0)) return FechaCorta(f.date());
    return f.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}
}

QString TextoDeGrilla(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull()) return {};
    switch (valor.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float: return Numero(Currency::FromDouble(valor.toDouble()));
    case QMetaType::QDate: return FechaCorta(valor.toDate());
    case QMetaType::QDateTime: return Fecha(valor.toDateTime());
    case QMetaType::Bool: return BoolASiNo(valor);
    case QMetaType::QString: break;
    default: return valor.toString();
    }
    const QString t = valor.toString();
    // Both shapes below start with a digit (a decimal may start with its
    // sign): any other text is shown as it is without trying them.
    if (t.isEmpty() || !((t[0] >= u'0' && t[0] <= u'9') || t[0] == u'-')) return t;
    static const QRegularExpression decimal(QStringLiteral("^-?\\d{1,14}\\.\\d{1,4}$"));
    static const QRegularExpression fecha(QStringLiteral("^(\\d{4}-\\d{2}-\\d{2})(?:[ T](\\d{2}:\\d{2})(?::\\d{2}(?:\\.\\d+)?)?)?$"));
    if (decimal.match(t).hasMatch()) {
        Currency c;
        if (Currency::TryParse(t, c)) return Numero(c);
    }
    if (const QRegularExpressionMatch m = fecha.match(t); m.hasMatch()) {
        const QDate d = QDate::fromString(m.captured(1), Qt::ISODate);
        if (d.isValid()) {
            const QTime h = m.captured(2).isEmpty() ? QTime(0, 0) : QTime::fromString(m.captured(2), QStringLiteral("HH:mm"));
            if (h.isValid()) return Fecha(QDateTime(d, h));
        }
    }
    return t;
}
