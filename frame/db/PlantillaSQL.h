#pragma once
// The SQL of a list, lookup or report window, kept as a template: the text
// written by the window (with the placeholder __FILTRO_DE_BUSQUEDA__ in its
// WHERE clause), its named parameters, the search and the order.
//
// Nothing typed by the user reaches the SQL text:
// - the search column is an expression written in the program (the window's
//   own list of search fields); the typed text is bound as a parameter;
// - the order names columns of the query's own result, checked against them
//   and quoted, and is applied by wrapping the query, so the window's text is
//   never cut or edited.
// Parameters set once (the company, a date range) survive every change of
// search or order.
#include <QSqlDatabase>
#include <QStringList>
#include <QVariantMap>

class QSqlQuery;
class QSqlDriver;

class TPlantillaSQL {
public:
    static inline const QString Marcador = QStringLiteral("__FILTRO_DE_BUSQUEDA__");
    static inline const QString ParametroBusqueda = QStringLiteral("patronBusqueda");
    static inline const QString SinFiltro = QStringLiteral("(0=0)");

    // Setting the text drops a whole read's form (SetSQLEntera).
    void SetSQL(const QString &sql);
    const QString &SQL() const { return m_sql; }
    // The same rows, columns and values in another form, sent when the text
    // is read whole (TextoFinal) while a page still reads SetSQL's: a value
    // worked out per row costs a page only its own rows, but a whole read
    // every row's lookups, where a grouping over every row is done once.
    void SetSQLEntera(const QString &sql);

    // A named parameter (without the colon); kept until changed.
    void SetParametro(const QString &nombre, const QVariant &valor);
    QVariant Parametro(const QString &nombre) const;

    // Search: rows whose expression contains the text, without regard to
    // case. A blank text or an empty expression removes the search.
    void SetBusqueda(const QString &expresion, const QString &patron);
    void QuitarBusqueda() { SetBusqueda({}, {}); }
    bool HayBusqueda() const { return !m_expresion.isEmpty(); }
    QString Patron() const { return m_patron; }
    // "(0=0)", or the condition with the bound parameter.
    QString Condicion() const;

    // Order by result columns (names as the result gives them); the
    // direction applies to the last one, the way ORDER BY reads.
    void SetOrden(const QStringList &columnas, bool descendente);
    void QuitarOrden() { m_orden.clear(); }
    const QStringList &Orden() const { return m_orden; }
    bool Descendente() const { return m_descendente; }
    // A result column no two rows share (the row's key): any order that
    // does not name it ends with it, in the direction of the last column,
    // so rows equal in the chosen columns keep one order on every page and
    // read. An order the rows can tie on is no order for a list read a page
    // at a time: its first page and the read of the rest could each break
    // the ties their own way, and a row be shown twice or never.
    void SetClave(const QString &columna) { m_clave = QStringList{columna}; }
    // The same for a key of several columns (a row per property and
    // operation): each one the order does not name is added, in this order.
    void SetClave(const QStringList &columnas) { m_clave = columnas; }

    // The text with the condition in place of the placeholder (every
    // occurrence, in any case), without the order.
    QString TextoFiltrado() const;
    // The text to run: filtered and, with an order, wrapped as
    // SELECT * FROM (<text>) q ORDER BY "<col>" ... Raises EZupel when an
    // order column is not one of `columnas` (the result's own columns).
    QString TextoFinal(const QSqlDatabase &db, const QStringList &columnas) const;
    // The same, one page of it (from SetSQL's text, never the whole form).
    QString TextoPagina(const QSqlDatabase &db, const QStringList &columnas, int desde, int cantidad) const;

    // Prepares `texto` on the query and binds every parameter it names: the
    // search text, the values set with SetParametro (names compared without
    // regard to case), Null for the rest. Raises EZupel on a bad text.
    void Preparar(QSqlQuery &q, const QString &texto) const;
    // Binds those values on a query already prepared with `texto`.
    void Enlazar(QSqlQuery &q, const QString &texto) const;
    // The values Enlazar binds for the parameters of `texto`, in the order
    // NombresDeParametros gives them.
    QVariantList Valores(const QString &texto) const;
    // The named parameters of a text, in order of first use (quoted texts,
    // comments and "::" casts are skipped).
    static QStringList NombresDeParametros(const QString &texto);
    // The text with each named parameter written as the server's numbered
    // one: the n-th name of NombresDeParametros becomes $n wherever it is
    // used.
    static QString Numerado(const QString &texto);
    // `texto` with each parameter written in as the value Enlazar binds,
    // the way `driver` writes a value into a statement: for a text the
    // engine cannot prepare (the server's plan of a statement). The server's
    // driver sends a prepared statement's values written so as well.
    QString TextoConValores(const QString &texto, const QSqlDriver *driver) const;
    // The same for any text, with `valores[i]` the value of its i-th
    // parameter (NombresDeParametros).
    static QString TextoConValores(const QString &texto, const QVariantList &valores, const QSqlDriver *driver);

private:
    // The value bound for a parameter.
    QVariant ValorDe(const QString &nombre) const;
    QString Filtrado(const QString &sql) const;
    QString Ordenado(const QString &filtrado, const QSqlDatabase &db, const QStringList &columnas) const;

    QString m_sql;
    QString m_sqlEntera;
    QVariantMap m_parametros; // keys lower-cased
    QString m_expresion;
    QString m_patron;
    QStringList m_orden;
    bool m_descendente = false;
    QStringList m_clave;
};
