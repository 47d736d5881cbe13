#include "report/LecturaPorTandas.h"

TModeloPorTandas::TModeloPorTandas(const QStringList &encabezados, TLeerTanda leer)
    : m_encabezados(encabezados), m_leer(std::move(leer))
{
}

int TModeloPorTandas::rowCount(const QModelIndex &padre) const { return padre.isValid() ? 0 : m_desde + int(m_filas.size()); }

int TModeloPorTandas::columnCount(const QModelIndex &padre) const { return padre.isValid() ? 0 : int(m_encabezados.size()); }

QVariant TModeloPorTandas::data(const QModelIndex &i, int rol) const
{
    if (!i.isValid() || (rol != Qt::DisplayRole && rol != Qt::EditRole)) return {};
    // A row of a chunk already dropped is never asked for by a layout that
    // goes forward; a second pass over the same model would find it gone.
    const int n = i.row() - m_desde;
    Q_ASSERT(n >= 0);
    if (n < 0 || n >= m_filas.size()) return {};
    m_leida = true;
    const QStringList &fila = m_filas.at(n);
    return i.column() < fila.size() ? QVariant(fila.at(i.column())) : QVariant();
}

QVariant TModeloPorTandas::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    if (orientacion != Qt::Horizontal || rol != Qt::DisplayRole || seccion < 0 || seccion >= m_encabezados.size()) return {};
    return m_encabezados.at(seccion);
}

bool TModeloPorTandas::canFetchMore(const QModelIndex &padre) const { return !padre.isValid() && !m_fin; }

void TModeloPorTandas::fetchMore(const QModelIndex &padre)
{
    if (padre.isValid() || m_fin) return;
    QList<QStringList> tanda;
    while (tanda.isEmpty() && !m_fin) m_fin = !m_leer(tanda);
    if (tanda.isEmpty()) return;
    const int desde = rowCount();
    beginInsertRows({}, desde, desde + int(tanda.size()) - 1);
    // Once the layout reads rows, it asks for more only past the last one
    // held: all but that last row are printed. Before (a listing looking at
    // its first rows for the columns' alignment) every row stays.
    if (m_leida && m_filas.size() > 1) {
        m_desde += int(m_filas.size()) - 1;
        m_filas.remove(0, m_filas.size() - 1);
    }
    m_filas.append(std::move(tanda));
    endInsertRows();
}
