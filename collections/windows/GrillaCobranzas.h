#pragma once
// The read-only grid of the side records' windows (an account's movements,
// a contract's advances): whole rows selected one at a time, never edited
// in place, one column taking the spare width; and its cells, amounts and
// numbers right-aligned.
#include "base/CapaVentanas.h"
#include <QStringList>

class QTableWidget;
class QTableWidgetItem;
class QWidget;

QTableWidget *CrearGrillaDeLectura(QWidget *padre, const QStringList &titulos, int columnaAncha = 1);
QTableWidgetItem *CeldaDeGrilla(const QString &texto, bool numero = false);
