#pragma once
// The totals strip of the owner reports: "Total:" the sum of a money
// column over the rows the report lists (its filter and search), "Cantidad:"
// the number of rows and "Promedio:" the sum divided by that number,
// rounded to the currency (0 without rows).
#include "base/Currency.h"
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

class TPlantillaSQL;

namespace TotalesInforme {
struct TTotales {
    Currency total;
    qint64 cantidad = 0;
    Currency promedio;
};
TTotales Calcular(Currency total, qint64 cantidad);
// Over the template as it stands, summing `columna` of its result exactly.
TTotales Sobre(const TPlantillaSQL &plantilla, const QString &columna, QSqlDatabase db = {});
// From the totals a report carries on each of its rows (invalid values,
// when it listed no row: zero).
TTotales EnLasFilas(const QVariant &total, const QVariant &cantidad);

// As the strip shows them: "1.234,50", "1.234", "1.234,50".
struct TTextos {
    QString total, cantidad, promedio;
};
TTextos Textos(const TTotales &t);
}
