#pragma once
// What a printout of a whole list holds while its pages are laid out: the
// chunk being printed, never the list.
//   TLecturaAdelante  one statement read forward on a reading connection of
//                     its own, so the program's connection stays free for
//                     what is read per chunk alongside it (inside a
//                     transaction, on the program's connection, to see its rows)
//   TModeloPorTandas  a listing's rows handed to the layout a chunk at a
//                     time as its pages reach them (TQBaseImp::ArmarListado),
//                     keeping the chunk being printed and the last row of the
//                     one before (and the first rows, until the layout reads
//                     one); prepared once
#include <QAbstractTableModel>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>

class TLecturaAdelante {
public:
    // Runs `sql` with the values of its parameters (names compared without
    // regard to case). A failure raises EZupel: `error`, then the engine's text.
    TLecturaAdelante(const QString &sql, const QVariantMap &valores, const QString &error);
    ~TLecturaAdelante();
    TLecturaAdelante(const TLecturaAdelante &) = delete;
    TLecturaAdelante &operator=(const TLecturaAdelante &) = delete;

    // Moves to the next row; false after the last one.
    bool Siguiente();
    QVariant Valor(int columna) const;
    // The row, its column names in lower case (one engine gives them as
    // written, the other in lower case).
    QVariantMap Fila() const;

private:
    struct TEstado;
    std::unique_ptr<TEstado> d;
};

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
