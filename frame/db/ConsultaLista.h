#pragma once
// The query behind a grid: a TPlantillaSQL run on the program's connection,
// read page by page as the grid scrolls (fetchMore), so a list of a hundred
// thousand rows opens as fast as its first page and holds only the rows the
// user has seen. Each page is the template's text with LIMIT/OFFSET, so no
// statement stays open on the connection between pages.
//
// A template without an order of its own pages in whatever order the engine
// returns; list windows give their SQL an ORDER BY (or let the grid set one).
#include "db/PlantillaSQL.h"
#include <QAbstractTableModel>
#include <QSqlRecord>
#include <QVector>

enum class TTipoColumna { Automatico, Texto, Entero, Numero, Importe, Fecha, FechaHora, Booleano, Memo };

// One grid column: the result column it shows, its title, width in pixels
// (0: automatic), how its values are shown and exported, and whether it shows.
struct TColumnaGrilla {
    QString campo;
    QString titulo;
    int ancho = 0;
    TTipoColumna tipo = TTipoColumna::Automatico;
    bool visible = true;
    int decimales = 2;
};

class TConsultaLista : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TConsultaLista(QObject *parent = nullptr);

    TPlantillaSQL &Plantilla() { return m_plantilla; }
    const TPlantillaSQL &Plantilla() const { return m_plantilla; }
    // The connection (the program's DBZupel unless set).
    void SetConexion(const QString &nombreConexion) { m_conexion = nombreConexion; }
    QSqlDatabase Conexion() const;

    // Runs the template and reads the first page. On an error raises EZupel
    // and keeps the rows it had.
    void Abrir();
    void Cerrar();
    bool Activa() const { return m_activa; }
    bool EstaVacia() const { return m_filas.isEmpty(); }
    // All rows read so far (more may follow: canFetchMore).
    int FilasLeidas() const { return int(m_filas.size()); }
    // Reads pages until `fila` is read or the rows end.
    void LeerHasta(int fila);
    // Runs SELECT COUNT(*) over the template as it stands.
    int ContarFilas() const;

    // The result's columns (known after the first Abrir).
    const QSqlRecord &Registro() const { return m_registro; }
    QStringList CamposResultado() const;
    int ColumnaResultado(const QString &campo) const; // -1 when missing (case ignored)
    QVariant Valor(int fila, const QString &campo) const;
    QVariantMap Fila(int fila) const;

    // The grid's columns. Without them, one column per result column.
    void SetColumnas(const QList<TColumnaGrilla> &columnas);
    const QList<TColumnaGrilla> &Columnas() const { return m_columnas; }
    TColumnaGrilla Columna(int columna) const;
    QString CampoDeColumna(int columna) const { return Columna(columna).campo; }
    int ColumnaDeCampo(const QString &campo) const;
    // The kind of a column, from its declaration or the result's field type.
    TTipoColumna TipoEfectivo(int columna) const;
    static QString TextoDeValor(const QVariant &v, TTipoColumna tipo, int decimales);

    static constexpr int PaginaInicial = 256;
    static constexpr int PaginaMaxima = 4096;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex &parent = {}) const override;
    void fetchMore(const QModelIndex &parent = {}) override;

signals:
    void Abierta();
    // A page that could not be read while scrolling (shown by the window).
    void ErrorAlLeer(const QString &mensaje);

private:
    // The rows read, page after page, each page one flat block of values:
    // a long list costs its values and nothing per row.
    struct TFilas {
        QVector<QVector<QVariant>> paginas;
        QVector<int> inicios; // first row of each page
        int columnas = 0;
        int filas = 0;
        int size() const { return filas; }
        bool isEmpty() const { return filas == 0; }
        const QVariant &at(int fila, int columna) const;
        void Agregar(QVector<QVariant> &&valores);
        void clear() { *this = TFilas(); }
    };
    // Runs one page; raises EZupel.
    void LeerPagina(int desde, int cantidad, TFilas &destino, QSqlRecord *registro) const;
    QStringList ColumnasParaOrden() const;
    int IndiceResultado(int columna) const;
    void RehacerMapa();

    TPlantillaSQL m_plantilla;
    QString m_conexion;
    QSqlRecord m_registro;
    TFilas m_filas;
    QList<TColumnaGrilla> m_columnas;
    QVector<int> m_mapa; // grid column -> result column (-1: missing)
    QHash<int, QHash<int, QVariant>> m_titulos; // header roles set by the grid
    bool m_activa = false;
    bool m_hayMas = false;
    int m_pagina = PaginaInicial;
};
