/*
 * Creates the read-only table and the cells that fill it.
 */
#include "collections/windows/GrillaCobranzas.h"
#include "widgets/DBSortGrid.h"
#include <QHeaderView>
#include <QTableWidget>

QTableWidget *CrearGrillaDeLectura(QWidget *padre, const QStringList &titulos, int columnaAncha)
{
    auto *g = new QTableWidget(0, int(titulos.size()), padre);
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // columnaAncha counts from 0 and must be an existing column, so the default of 1 needs at
    // least two titles.
    g->horizontalHeader()->setSectionResizeMode(columnaAncha, QHeaderView::Stretch);
    TitulosEnteros(g);
    return g;
}

QTableWidgetItem *CeldaDeGrilla(const QString &texto, bool numero)
{
    auto *c = new QTableWidgetItem(texto);
    // Numbers align right so their digits line up; other cells keep the default alignment.
    if (numero) c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return c;
}
