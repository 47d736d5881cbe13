#pragma once
// What a printout of a whole list holds while its pages are laid out: the
// chunk being printed, never the list. The rows come from a forward reading
// (db/LecturaAdelante.h); TModeloPorTandas hands a listing's rows to the
// layout a chunk at a time as its pages reach them (TQBaseImp::ArmarListado),
// keeping the chunk being printed and the last row of the one before (and
// the first rows, until the layout reads one).
#include <QAbstractTableModel>
#include <QStringList>
#include <functional>
#include <memory>

class TModeloPorTandas : public QAbstractTableModel {
public:
    // Appends the next chunk's rows (the printed text of each column) and
    // answers whether more may follow.
    using TLeerTanda = std::function<bool(QList<QStringList> &filas)>;
    TModeloPorTandas(const QStringList &encabezados, TLeerTanda leer);

    // The rows read so far.
    int rowCount(const QModelIndex &padre = {}) const override;
    int columnCount(const QModelIndex &padre = {}) const override;
    // The text of a row held.
    QVariant data(const QModelIndex &i, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &padre) const override;
    // Reads the next chunk; once rows have been read, it drops the rows
    // held before but the last.
    void fetchMore(const QModelIndex &padre) override;

private:
    QStringList m_encabezados;
    TLeerTanda m_leer;
    bool m_fin = false;
    int m_desde = 0;            // the first row held
    QList<QStringList> m_filas; // the rows held, from m_desde
    mutable bool m_leida = false; // a row has been read
};
