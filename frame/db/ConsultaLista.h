#pragma once
// The query behind a grid: a TPlantillaSQL read page by page as the grid
// scrolls (fetchMore), so a list of a hundred thousand rows opens as fast as
// its first page and holds only the rows the user has seen. The first page
// is the template's text limited to the page, run on the list's connection,
// so the engine plans for the first rows (a search keystroke costs what its
// page costs). When the grid asks for more, the rest comes from one read of
// the whole text, unlimited, past the rows already shown, kept open between
// pages on a reading connection of its own (db/Lectores), so the program's
// connection stays free: reading a list to its end costs its first page plus
// one read, linear in the rows. A whole read is a stream (db/Flujo): its rows
// come as the engine finds them, so its first rows are there at once
// whatever the list's size, and a read left before its end is stopped.
//
// Where the first page would do much of the whole read's work anyway (its
// plan sorts every row, or the engine estimates it at a large share of the
// whole read: Dialecto::PaginaCasiComoTodo), that one read starts at the
// opening instead, in a thread of the list's own (db/HiloLector), and its
// first rows are the page shown: the engine does that work once, and a
// list read to its end costs the whole read, not the page plus it. The
// opening returns with that first page, so, as for any list, a row written
// after the opening waits for the next one. Such a list holds every row
// once read, scrolled or not.
//
// Reopening, sorting and searching start anew and stop the previous read.
//
// Opened while a transaction is under way on the list's connection, the list
// reads there, all at once, so it sees the transaction's own rows.
//
// A template without an order of its own pages in whatever order the engine
// returns; list windows give their SQL an ORDER BY (or let the grid set one).
#include "db/PlantillaSQL.h"
#include <QAbstractTableModel>
#include <QSqlRecord>
#include <QVector>
#include <atomic>
#include <memory>
#include <vector>

class TConsulta;
class TFlujo;
class THiloLector;
namespace Dialecto {
struct TPlan;
}

enum class TTipoColumna { Automatico, Texto, Entero, Numero, Importe, Fecha, FechaHora, Booleano, Memo };

// One grid column: the result column it shows, its title, width in pixels
// (0: automatic), how its values are shown and exported, and whether it shows.
// A null title shows the field's name; a column meant to show none (an
// icon's) says SinTitulo.
inline const QString SinTitulo = QStringLiteral("");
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
    ~TConsultaLista() override;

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
    // The same count worked out in the list's thread, so the first rows are
    // not kept waiting for it: Contadas comes with it later (with -1 when it
    // failed). A new count, opening or closing drops the one under way,
    // which then never comes. Inside a transaction, or where the thread
    // cannot read, it is counted here and comes at once.
    void ContarAparte();
    // The thread that reads the list whole beside its openings (none until
    // an opening first reads that way).
    THiloLector *Hilo() const { return m_hilo.get(); }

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
    void Contadas(int cantidad);

private:
    // The rows read, page after page. A page keeps its cells flat, sixteen
    // bytes each: whole numbers, reals, dates and booleans in the cell, texts
    // in one block of characters per page, anything else (and the odd empty
    // text) beside them as it came. A long list costs its values and nothing
    // per row or per text; the value handed out is the one the engine gave.
    struct TCelda {
        union {
            qint64 entero;
            double real;
            struct {
                quint32 desde, largo;
            } texto;
        };
        int tipo;     // the value's type, as the engine gave it
        quint8 forma; // how the cell holds it (TConsultaLista.cpp)
    };
    struct TPagina {
        std::vector<TCelda> celdas;
        QString textos;
        QVector<QVariant> otros;
        void Agregar(const QVariant &v);
        QVariant Valor(qsizetype celda) const;
    };
    // The rows a list holds. Rows read anew replace them by assignment: what
    // the old rows held is then kept by the process for the new ones (up to
    // the most these rows ever held), so reading a long list again reuses
    // its memory instead of faulting in fresh pages; clearing or destroying
    // them gives that back (base/Memoria).
    struct TFilas {
        QVector<TPagina> paginas;
        QVector<int> inicios; // first row of each page
        int columnas = 0;
        int filas = 0;
        long long bytes = 0;    // what the pages hold
        long long retenido = 0; // freed memory kept for these rows' next reading
        TFilas() = default;
        TFilas(TFilas &&o) noexcept;
        TFilas &operator=(TFilas &&o) noexcept;
        ~TFilas();
        int size() const { return filas; }
        bool isEmpty() const { return filas == 0; }
        QVariant at(int fila, int columna) const;
        void Agregar(TPagina &&pagina);
        void clear();
    };
    // Reads up to `cantidad` rows of the open read (fewer when `parar`
    // turns true); raises EZupel.
    static int Leer(TFlujo &f, int cantidad, TFilas &destino, const std::atomic<bool> *parar = nullptr);
    static int Leer(TConsulta &q, int cantidad, TFilas &destino);
    template <typename F> static int LeerFilas(F &fuente, int columnas, int cantidad, TFilas &destino,
                                               const std::atomic<bool> *parar);
    // Starts the read of the rest (fetchMore's first time); raises EZupel.
    void EmpezarLectura();
    // The rows shown become `primeras` unless they are the same rows.
    void Acoplar(TFilas &&primeras);
    // Rows read past the ones shown, added at the end.
    void Anexar(TFilas &&nuevas);
    void Mostrar(const QSqlRecord &registro, TFilas &&filas, bool hayMas);
    // The whole read in the list's thread, begun at the opening
    // (ConsultaLista.cpp).
    struct TParalela;
    std::shared_ptr<TParalela> EmpezarParalela(QSqlDatabase &db, const QStringList &columnas);
    static void LeerEnElHilo(TParalela &p, const TPlantillaSQL &plantilla, const QString &texto, QSqlDatabase &db,
                             const QString &por, QString error, const std::atomic<bool> &parar);
    // Shows the first page of that read, once there (raises EZupel when its
    // statement failed before it; false when the read could not begin).
    bool AbrirDesdeElHilo(std::shared_ptr<TParalela> p);
    // The next rows of that read (false when it was stopped: the rest is
    // read as for any list).
    bool TomarDeParalela();
    void DetenerParalela();
    void DetenerCuenta();
    QString TextoCuenta() const;
    // Whether the first page does so much of the whole read's work that the
    // whole read starts beside it (Dialecto::PaginaCasiComoTodo).
    bool PrimeraPaginaCasiComoTodo(QSqlDatabase &db, const QStringList &columnas) const;
    // The engine's plan for a text of the template, its values bound.
    Dialecto::TPlan Plan(QSqlDatabase &db, const QString &texto) const;
    // Ends the open read (stopping it on the server when rows are pending).
    void Soltar();
    QStringList ColumnasParaOrden() const;
    int IndiceResultado(int columna) const;
    void RehacerMapa();

    TPlantillaSQL m_plantilla;
    QString m_conexion;
    QSqlRecord m_registro;
    TFilas m_filas;
    QList<TColumnaGrilla> m_columnas;
    QVector<int> m_mapa; // grid column -> result column (-1: missing)
    // Per grid column, what every cell of it needs to be shown: worked out
    // once per opening, not once per cell painted.
    struct TVista {
        TTipoColumna tipo = TTipoColumna::Texto;
        int decimales = 2;
        int alineacion = 0;
        bool reglaDeGrilla = false; // shown by the grids' one display rule
    };
    QVector<TVista> m_vistas;
    QHash<int, QHash<int, QVariant>> m_titulos; // header roles set by the grid
    std::unique_ptr<TFlujo> m_lectura;     // the open read, while rows remain
    QString m_lector;                      // its reading connection (empty: the list's own)
    std::unique_ptr<THiloLector> m_hilo;   // made for the first read begun at an opening
    std::shared_ptr<TParalela> m_paralela; // that read, while rows remain
    quint64 m_tareaCuenta = 0;             // the count under way in the thread (0: none)
    quint64 m_cuentas = 0;                 // counts asked for; only the last one's comes
    bool m_activa = false;
    bool m_hayMas = false;
    int m_pagina = PaginaInicial;
};
