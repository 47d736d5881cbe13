#pragma once
// The read-only grids of the sales dialogs that show rows the rules already
// computed (instalments, payments on account, adjustments): whole rows
// selected, nothing edited in place, one coloured text per cell.
#include "base/CapaVentanas.h"
#include <QColor>
#include <QHeaderView>
#include <QStringList>
#include <QTableWidget>

namespace Grillas {
inline QTableWidget *Nueva(QWidget *padre, const QStringList &titulos)
{
    auto *g = new QTableWidget(0, int(titulos.size()), padre);
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setVisible(false);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

inline void Celda(QTableWidget *g, int fila, int columna, const QString &texto, const QColor &color = Qt::black)
{
    auto *i = new QTableWidgetItem(texto);
    i->setForeground(color);
    g->setItem(fila, columna, i);
}
}
