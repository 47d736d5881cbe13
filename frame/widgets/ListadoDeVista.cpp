/*
 * Reads a table view's header to build the column list of a listing, then hands it with the view's
 * model to the report's factory. Both factories share that list and mark in it the columns to add
 * up.
 */
#include "widgets/ListadoDeVista.h"
#include <QHeaderView>
#include <QTableView>

QList<TColumnaImp> ColumnasDeVista(const QTableView *vista)
{
    QList<TColumnaImp> r;
    const QAbstractItemModel *m = vista->model();
    if (!m) return r;
    const QHeaderView *h = vista->horizontalHeader();
    for (int visual = 0; visual < h->count(); ++visual) {
        // After the user drags model column 2 to the front, visual 0 gives c = 2; `columna` keeps
        // the model's number.
        const int c = h->logicalIndex(visual);
        if (h->isSectionHidden(c)) continue;
        const QString titulo = m->headerData(c, Qt::Horizontal).toString();
        if (titulo.trimmed().isEmpty()) continue;
        TColumnaImp col;
        col.columna = c;
        col.titulo = titulo;
        col.ancho = h->sectionSize(c);
        r << col;
    }
    return r;
}

std::unique_ptr<TQBaseImp> ListadoDeVista(const QTableView *vista, const QString &titulo, const QList<int> &columnasASumar)
{
    QList<TColumnaImp> columnas = ColumnasDeVista(vista);
    // The columns to add up are given by model number, so moving them on screen changes nothing;
    // one that is hidden or untitled is not in the list and is ignored.
    for (TColumnaImp &c : columnas) c.sumar = columnasASumar.contains(c.columna);
    return TQBaseImp::DesdeModelo(vista->model(), titulo, columnas);
}

std::unique_ptr<TQBaseImpInformes> InformeDeVista(const QTableView *vista, const QString &titulo, const QDate &desde,
                                                                 const QDate &hasta, const QList<int> &columnasASumar)
{
    QList<TColumnaImp> columnas = ColumnasDeVista(vista);
    for (TColumnaImp &c : columnas) c.sumar = columnasASumar.contains(c.columna);
    return TQBaseImpInformes::DesdeModelo(vista->model(), titulo, desde, hasta, columnas);
}
