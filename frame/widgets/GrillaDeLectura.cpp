/*
 * Gives table views one read-only form, applied by FormaDeLectura to grids built here or
 * elsewhere, and makes the cells that fill them.
 */
#include "widgets/GrillaDeLectura.h"
#include "widgets/DBSortGrid.h"
#include <QHeaderView>
#include <QTableWidget>

void FormaDeLectura(QTableView *g, const TFormaGrilla &forma)
{
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    if (forma.unaFila) g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setVisible(forma.numerosDeFila);
    // The sentinels sort the cases: -1 stretches the last column, 1 stretches column 1, and -2
    // fails both tests, so no column stretches.
    if (forma.columnaAncha == TFormaGrilla::UltimaColumna) g->horizontalHeader()->setStretchLastSection(true);
    else if (forma.columnaAncha >= 0) g->horizontalHeader()->setSectionResizeMode(forma.columnaAncha, QHeaderView::Stretch);
    if (forma.titulosEnteros) TitulosEnteros(g);
}

QTableWidget *NuevaGrillaDeLectura(QWidget *padre, const QStringList &titulos, const TFormaGrilla &forma)
{
    auto *g = new QTableWidget(0, int(titulos.size()), padre);
    g->setHorizontalHeaderLabels(titulos);
    FormaDeLectura(g, forma);
    return g;
}

QTableView *NuevaVistaDeLectura(QWidget *padre, QAbstractItemModel *modelo, const TFormaGrilla &forma)
{
    auto *g = new QTableView(padre);
    // The model goes in first, because a stretch mode can only be set on a column that exists.
    g->setModel(modelo);
    FormaDeLectura(g, forma);
    return g;
}

QTableWidget *CrearGrillaDeLectura(QWidget *padre, const QStringList &titulos, int columnaAncha)
{
    return NuevaGrillaDeLectura(padre, titulos, {.columnaAncha = columnaAncha, .titulosEnteros = true});
}

QTableWidgetItem *CeldaDeGrilla(const QString &texto, bool numero)
{
    auto *c = new QTableWidgetItem(texto);
    if (numero) c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return c;
}

void PonerCelda(QTableWidget *grilla, int fila, int columna, const QString &texto, const QColor &color)
{
    auto *c = new QTableWidgetItem(texto);
    // A default QColor is invalid, so the cell keeps the grid's own text colour.
    if (color.isValid()) c->setForeground(color);
    // The table takes ownership and deletes the item previously in that cell.
    grilla->setItem(fila, columna, c);
}
