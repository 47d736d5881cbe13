/*
 * Keeps a window's query as pieces and assembles from them the text to run and the values to bind.
 * The text passes through Filtrado, which puts the search condition in the marker's place, then
 * Ordenado, which wraps it in an outer SELECT, and TextoPagina adds the page limits last. One
 * scanner, RecorrerParametros, finds the parameters for binding, numbering and writing values in,
 * so all of them agree on names and positions. The search parameter is in the text only while a
 * search is set, so values must be taken from the text actually sent.
 */
#include "db/PlantillaSQL.h"
#include "db/ErrorBD.h"
#include "db/Dialecto.h"
#include "db/ValorEnlazable.h"
#include "db/GrabacionSentencias.h"
#include "base/Error.h"
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>

namespace {
QString SinPuntoYComa(const QString &sql)
{
    // A final semicolon would break the text once it is put in parentheses as a subquery. "SELECT
    // 1 ; ;" loses one per turn and ends as "SELECT 1".
    QString s = sql.trimmed();
    while (s.endsWith(u';')) s = s.chopped(1).trimmed();
    return s;
}
}

void TPlantillaSQL::SetSQL(const QString &sql)
{
    m_sql = SinPuntoYComa(sql);
    // A form left from the previous text would make TextoFinal run another query, so SetSQL has to
    // come before SetSQLEntera.
    m_sqlEntera.clear();
}

void TPlantillaSQL::SetSQLEntera(const QString &sql) { m_sqlEntera = SinPuntoYComa(sql); }

void TPlantillaSQL::SetParametro(const QString &nombre, const QVariant &valor)
{
    QString n = nombre.startsWith(u':') ? nombre.mid(1) : nombre;
    // Lower-casing here matches the look-ups in Parametro and ValorDe: ":Desde" and "desde" share
    // one entry.
    m_parametros.insert(n.toLower(), valor);
}

QVariant TPlantillaSQL::Parametro(const QString &nombre) const
{
    return m_parametros.value((nombre.startsWith(u':') ? nombre.mid(1) : nombre).toLower());
}

void TPlantillaSQL::SetBusqueda(const QString &expresion, const QString &patron)
{
    const QString p = patron.trimmed();
    // Both are cleared together because HayBusqueda looks at the expression alone.
    if (expresion.trimmed().isEmpty() || p.isEmpty()) {
        m_expresion.clear();
        m_patron.clear();
        return;
    }
    m_expresion = expresion.trimmed();
    m_patron = p;
}

QString TPlantillaSQL::Condicion() const
{
    if (!HayBusqueda()) return SinFiltro;
    // Null rows compare as empty text; any column type compares as text.
    const QString columna = QStringLiteral("COALESCE(CAST(%1 AS VARCHAR), '')").arg(m_expresion);
    // The parentheses keep the condition whole next to an AND or NOT of the window's text. Only
    // the parameter's name is written; ValorDe supplies the pattern.
    return u'(' + Dialecto::ContieneSinMayusculas(columna, u':' + ParametroBusqueda) + u')';
}

void TPlantillaSQL::SetOrden(const QStringList &columnas, bool descendente)
{
    m_orden = columnas;
    m_descendente = descendente;
}

QString TPlantillaSQL::Filtrado(const QString &sql) const
{
    QString s = sql;
    // Done inside the window's text, before any wrapping, so the search expression can name the
    // tables of that query.
    s.replace(Marcador, Condicion(), Qt::CaseInsensitive);
    return s;
}

QString TPlantillaSQL::TextoFiltrado() const { return Filtrado(m_sql); }

QString TPlantillaSQL::TextoFinal(const QSqlDatabase &db, const QStringList &columnas) const
{
    return Ordenado(Filtrado(m_sqlEntera.isEmpty() ? m_sql : m_sqlEntera), db, columnas);
}

QString TPlantillaSQL::Ordenado(const QString &filtrado, const QSqlDatabase &db, const QStringList &columnas) const
{
    // Without a chosen order the key is not added either, and the text keeps whatever order it
    // has.
    if (m_orden.isEmpty()) return filtrado;
    QStringList orden = m_orden;
    for (const QString &clave : m_clave)
        if (!orden.contains(clave, Qt::CaseInsensitive)) orden << clave;
    QStringList partes;
    for (qsizetype i = 0; i < orden.size(); ++i) {
        // The name is written as the result spells it, not as the caller did, because a quoted
        // name is compared with its case.
        const auto it = std::find_if(columnas.begin(), columnas.end(),
                                     [&](const QString &c) { return c.compare(orden[i], Qt::CaseInsensitive) == 0; });
        if (it == columnas.end())
            throw EZupel(QStringLiteral("La columna «%1» no está en el resultado de la consulta.").arg(orden[i]));
        // Nulls first in ascending order and last in descending order, on
        // both engines. The direction is the last chosen column's, and the
        // key's after it.
        const bool desc = i >= m_orden.size() - 1 && m_descendente;
        // Order (a, b) descending with key id gives a ascending, then b and id descending: the
        // flag starts at index 1, the last chosen column.
        partes << Dialecto::Identificador(db, *it) + (desc ? QStringLiteral(" DESC NULLS LAST") : QStringLiteral(" ASC NULLS FIRST"));
    }
    return QStringLiteral("SELECT * FROM (") + filtrado + QStringLiteral(") q ORDER BY ") + partes.join(QStringLiteral(", "));
}

QString TPlantillaSQL::TextoPagina(const QSqlDatabase &db, const QStringList &columnas, int desde, int cantidad) const
{
    const QString final = Ordenado(TextoFiltrado(), db, columnas);
    // An unordered text may end in clauses of its own, so it is wrapped before the limit is added;
    // an ordered one is wrapped already. With desde 100 and cantidad 50 the page holds rows 101 to
    // 150.
    const QString base = m_orden.isEmpty() ? QStringLiteral("SELECT * FROM (") + final + QStringLiteral(") q") : final;
    return base + QStringLiteral(" LIMIT %1 OFFSET %2").arg(cantidad).arg(desde);
}

namespace {
// Calls `f(inicio, largo, nombre)` for every named parameter of a text, in
// order (quoted texts, comments and "::" casts are skipped).
template <typename F> void RecorrerParametros(const QString &t, F f)
{
    const qsizetype n = t.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = t[i];
        if (c == u'\'' || c == u'"') { // quoted text or name
            // A doubled quote, as in 'it''s', closes one quoted text and opens the next, so the
            // whole is still skipped.
            for (++i; i < n && t[i] != c; ++i) {}
            continue;
        }
        if (c == u'-' && i + 1 < n && t[i + 1] == u'-') { // comment to the end of the line
            while (i < n && t[i] != u'\n') ++i;
            continue;
        }
        if (c != u':') continue;
        // Both colons are passed over; otherwise the second one in "x::date" would report a
        // parameter named date.
        if (i + 1 < n && t[i + 1] == u':') { ++i; continue; } // a cast
        qsizetype j = i + 1;
        if (j >= n || !(t[j].isLetter() || t[j] == u'_')) continue;
        while (j < n && (t[j].isLetterOrNumber() || t[j] == u'_')) ++j;
        // The span includes the colon, the name does not: "a=:id" gives start 2, length 3 and
        // "id".
        f(i, j - i, t.mid(i + 1, j - i - 1));
        i = j - 1;
    }
}
}

QStringList TPlantillaSQL::NombresDeParametros(const QString &t)
{
    QStringList nombres;
    RecorrerParametros(t, [&](qsizetype, qsizetype, const QString &nombre) {
        // Names differing only in case count as two positions here, though ValorDe gives both the
        // same value.
        if (!nombres.contains(nombre)) nombres << nombre;
    });
    return nombres;
}

QVariant TPlantillaSQL::ValorDe(const QString &nombre) const
{
    // Tested before the stored values, so a SetParametro under this name has no effect on the
    // search.
    if (nombre.compare(ParametroBusqueda, Qt::CaseInsensitive) == 0) return ValorEnlazable(Dialecto::PatronContiene(m_patron));
    return ValorEnlazable(m_parametros.value(nombre.toLower()));
}

QVariantList TPlantillaSQL::Valores(const QString &texto) const
{
    QVariantList v;
    // One value per distinct name, at the same index that Reescrito passes to its writer.
    for (const QString &nombre : NombresDeParametros(texto)) v << ValorDe(nombre);
    return v;
}

namespace {
// `texto` with each parameter replaced by what `escribir` writes for the
// position of its name among the text's names.
template <typename F> QString Reescrito(const QString &texto, F escribir)
{
    QString s;
    QStringList nombres;
    qsizetype desde = 0;
    RecorrerParametros(texto, [&](qsizetype inicio, qsizetype largo, const QString &nombre) {
        // A repeated name keeps its first position: "a=:x AND b=:y OR c=:x" is numbered $1, $2,
        // $1.
        qsizetype n = nombres.indexOf(nombre);
        if (n < 0) {
            n = nombres.size();
            nombres << nombre;
        }
        s += QStringView(texto).mid(desde, inicio - desde) + escribir(n);
        desde = inicio + largo;
    });
    return s + QStringView(texto).mid(desde);
}
}

QString TPlantillaSQL::Numerado(const QString &texto)
{
    return Reescrito(texto, [](qsizetype n) -> QString { return u'$' + QString::number(n + 1); });
}

QString TPlantillaSQL::TextoConValores(const QString &texto, const QSqlDriver *driver) const
{
    return TextoConValores(texto, Valores(texto), driver);
}

QString TPlantillaSQL::TextoConValores(const QString &texto, const QVariantList &valores, const QSqlDriver *driver)
{
    return Reescrito(texto, [&](qsizetype n) -> QString {
        const QVariant valor = valores.value(n);
        // The field carries the value's own type, which the driver needs to choose how to quote
        // it. A position beyond the list gives a null.
        QSqlField campo(QString(), valor.metaType());
        if (valor.isNull()) campo.clear();
        else campo.setValue(valor);
        return driver->formatValue(campo);
    });
}

void TPlantillaSQL::Preparar(QSqlQuery &q, const QString &texto) const
{
    if (!q.prepare(texto)) throw EZupel(MensajeErrorBD(q.lastError()));
    Enlazar(q, texto);
    // What a template prepares runs next: a list's count, a report's rows.
    if (TGrabacionSentencias::Activa()) TGrabacionSentencias::Anotar(q, NombresDeParametros(q.lastQuery()));
}

void TPlantillaSQL::Enlazar(QSqlQuery &q, const QString &texto) const
{
    for (const QString &nombre : NombresDeParametros(texto)) q.bindValue(u':' + nombre, ValorDe(nombre));
}
