#pragma once
// The one way the condominium windows run an action: any failure (a refused
// write, a record gone, an unexpected error) is shown as "No se pudo
// realizar la operación." with its text, and the program and the window stay
// open. Validation lines go to the validation list instead. Also the plain
// read-only grids the settlement and account windows fill row by row.
#include "base/CapaVentanas.h"
#include "base/Currency.h"
#include <QColor>
#include <QDate>
#include <QStringList>
#include <functional>

class QTableWidget;
class QWidget;

namespace AccionesConsorcios {
// True when the action ran to its end.
bool Intentar(const std::function<void()> &accion);

// A read-only grid of whole rows with these column captions.
QTableWidget *NuevaGrilla(QWidget *padre, const QStringList &columnas);
// Puts a text in a cell, in a colour when one is given.
void Poner(QTableWidget *t, int fila, int columna, const QString &texto, const QColor &color = {});
// Money with two decimals and dates as dd/MM/yyyy (empty when null).
QString Texto(Currency c);
QString Fecha(const QDate &d);
}
