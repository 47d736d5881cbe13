#pragma once
// TFilasEnCache: the child rows an editor changes in memory (the follow-ups
// of a person, the guarantors of a contract...) and writes only when the
// editor saves. Each row keeps its state (unchanged, new, changed, deleted)
// and the values it was loaded with; cancelling the editor simply drops the
// object, so nothing reaches the database.
//
// Writing (Aplicar) runs inside the caller's transaction, on its connection:
// deletes, then updates, then inserts, each kind one prepared statement run
// row by row. Statements name ":campo" for a row's value and ":OLD_campo"
// for the value it was loaded with (the key). An insert that ends in
// "RETURNING <key>" gives the new row its id. Values passed to Aplicar
// (typically the parent's key, just returned by the parent's own insert)
// are written into every new and changed row before binding: that is how the
// children of a new parent get its id.
//
// The states survive Aplicar: only Confirmado(), run when the save's
// transaction commits (ConfirmarCon registers it), makes the written rows
// the new loaded state. A save that rolls back thus leaves every row
// pending, and retrying it writes everything again.
//
// As a table model it shows a loaded decimal column (NUMERIC: money) as an
// amount, the same from either engine, and keeps the names a grid gives its
// columns (setHeaderData) by field.
//
// Qt Core and Qt Sql only: the rules of a subsystem use it without widgets.
#include "base/TestigoDeVida.h"
#include <QAbstractTableModel>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariantMap>
#include <QVector>
#include <functional>

class TTransaccion;

class TFilasEnCache : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class TEstadoFila { SinCambios, Nueva, Modificada, Eliminada };

    struct TSentencias {
        QString insertar;
        QString modificar;
        QString eliminar;
    };
    struct TColumna {
        QString campo;
        QString titulo;
        // The shown text of a value (dates, states); the value as is when unset.
        std::function<QString(const QVariant &)> formato = {};
    };

    explicit TFilasEnCache(QObject *parent = nullptr);

    void SetSentencias(const TSentencias &sentencias) { m_sentencias = sentencias; }
    // The key column: filled from an insert's RETURNING.
    void SetCampoClave(const QString &campo) { m_clave = campo; }
    // The columns the model shows (all fields when none are set).
    void SetColumnas(const QList<TColumna> &columnas);
    // Fills the computed fields of every row a load reads (amounts worked out
    // from the row's own columns); the row stays unchanged. Rows added or
    // changed in memory carry the values their editor gives them.
    void SetCalculoAlCargar(std::function<void(QVariantMap &valores)> calculo) { m_calculo = std::move(calculo); }

    // Replaces every row with the result of a query (values by name, names
    // compared without regard to case). Raises EZupel on a query error.
    void Cargar(const QSqlDatabase &db, const QString &sql, const QVariantMap &parametros);
    // Drops every pending change: back to the rows as loaded.
    void Descartar();

    // Visible rows (deleted ones are gone from the view).
    int Filas() const { return int(m_filas.size()); }
    QVariant Valor(int fila, const QString &campo) const;
    QVariantMap Fila(int fila) const;
    TEstadoFila Estado(int fila) const { return m_filas.at(fila).estado; }

    // A new row; returns its index.
    int Agregar(const QVariantMap &valores);
    // Changes some fields of a row (a new row stays new).
    void Modificar(int fila, const QVariantMap &valores);
    // A new row just disappears; a loaded one waits to be deleted.
    void Eliminar(int fila);
    bool HayCambios() const;

    // Writes every pending change on `db`, which must be inside the caller's
    // transaction. Raises EZupel with the engine's text on the first failure.
    void Aplicar(const QSqlDatabase &db, const QVariantMap &fijos = {});
    // After the commit: what Aplicar wrote becomes the loaded state.
    void Confirmado();
    // Confirmado() when the unit `t` belongs to commits, whichever guard
    // began it; skipped when this object is gone by then.
    void ConfirmarCon(TTransaccion &t);
    // For other work on these rows left to the unit's end.
    const TTestigoDeVida &Vida() const { return m_vida; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // A grid names a column (or paints its header) by the column's field: the
    // name stays with the field through later loads.
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role = Qt::EditRole) override;

private:
    struct TFila {
        QVariantMap valores;   // keys lower-cased
        QVariantMap originales;
        TEstadoFila estado = TEstadoFila::SinCambios;
        QVariant claveNueva;   // the id an insert returned, until Confirmado
    };
    static QVariantMap Normalizar(const QVariantMap &valores);
    void Ejecutar(const QSqlDatabase &db, const QString &sql, const QVector<TFila *> &filas, const QVariantMap &fijos,
                  bool leerClave);
    QStringList Campos() const;

    TSentencias m_sentencias;
    QString m_clave;
    QList<TColumna> m_columnas;
    QStringList m_camposCargados;
    QSet<QString> m_decimales; // loaded fields the engine declares decimal: money, shown as amounts
    QHash<QString, QHash<int, QVariant>> m_titulos; // header roles a grid set, by field
    QVector<TFila> m_filas;
    QVector<TFila> m_eliminadas;
    QVector<TFila> m_cargadas; // the rows as loaded, for Descartar
    QVariantMap m_fijosAplicados;
    std::function<void(QVariantMap &)> m_calculo;
    TTestigoDeVida m_vida;
};
