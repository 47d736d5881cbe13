#pragma once
// The read-only grids of the windows that show rows the rules already
// computed (instalments, an account's movements, a settlement's lines):
// whole rows selected one at a time, nothing edited in place, one text per
// cell. What differs between windows is where the spare width goes, whether
// the row numbers show and whether a title may be cut (never, unless a
// window asks): TFormaGrilla.
#include "base/CapaVentanas.h"
#include <QColor>
#include <QStringList>

class QAbstractItemModel;
class QTableView;
class QTableWidget;
class QTableWidgetItem;
class QWidget;

struct TFormaGrilla {
    static constexpr int UltimaColumna = -1;
    static constexpr int Ninguna = -2;
    int columnaAncha = UltimaColumna; // the column that takes the spare width (Ninguna: none)
    bool numerosDeFila = true;        // the row numbers down the left side
    bool titulosEnteros = true;       // columns never narrower than their titles (TitulosEnteros)
    bool unaFila = true;              // one row selected at a time (else several, with Ctrl and Shift)
};

QTableWidget *NuevaGrillaDeLectura(QWidget *padre, const QStringList &titulos, const TFormaGrilla &forma = {});
// The same form on a view over a model the window keeps (a query, a list of
// records).
QTableView *NuevaVistaDeLectura(QWidget *padre, QAbstractItemModel *modelo, const TFormaGrilla &forma = {});
// The form alone, for a grid or a view built elsewhere.
void FormaDeLectura(QTableView *grilla, const TFormaGrilla &forma);
// The side records' grid (an account's movements, a contract's advances, an
// owner's rents): `columnaAncha` stretched, no title cut.
QTableWidget *CrearGrillaDeLectura(QWidget *padre, const QStringList &titulos, int columnaAncha = 1);
// A cell's text; amounts and numbers right-aligned.
QTableWidgetItem *CeldaDeGrilla(const QString &texto, bool numero = false);
// Puts a text in a cell, in a colour when one is given.
void PonerCelda(QTableWidget *grilla, int fila, int columna, const QString &texto, const QColor &color = {});
