/*
 * Keeps a query's rows in memory, lets a table model show and edit them, and writes the
 * differences back through three SQL texts. Loading fills both the working rows and a copy used
 * for discarding; edits touch only the working rows, their states, and a separate list of deleted
 * rows. Aplicar runs the statements but leaves the states alone, so Confirmado has to follow it,
 * once the transaction has committed, to settle them. Field names are lower-cased on the way in
 * and on lookup, which makes access by name independent of case.
 */
#include "db/FilasEnCache.h"
#include "db/Consulta.h"
#include "db/GrabacionSentencias.h"
#include "base/FormatoGrilla.h"
#include "base/Currency.h"
#include "base/Error.h"
#include "db/ErrorBD.h"
#include "db/ValorEnlazable.h"
#include "db/PlantillaSQL.h"
#include "db/Transaccion.h"
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
QString Minuscula(const QString &s) { return s.toLower(); }
}

TFilasEnCache::TFilasEnCache(QObject *parent) : QAbstractTableModel(parent) {}

void TFilasEnCache::SetColumnas(const QList<TColumna> &columnas)
{
    beginResetModel();
    m_columnas = columnas;
    endResetModel();
}

// Keys that differ only in case fall together, and the last in the map's order wins: with "Monto"
// and "monto", the value of "monto" stays, because capitals sort first.
QVariantMap TFilasEnCache::Normalizar(const QVariantMap &valores)
{
    QVariantMap r;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) r.insert(Minuscula(it.key()), it.value());
    return r;
}

// The members change only after the query has run, so a failed prepare or exec throws with the
// previous rows still in place.
void TFilasEnCache::Cargar(const QSqlDatabase &db, const QString &sql, const QVariantMap &parametros)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) throw EZupel(MensajeErrorBD(q.lastError()));
    // The binding uses the SQL's own spelling: a key "ID" fills ":Id". Entries the SQL does not
    // name are skipped.
    for (const QString &nombre : TPlantillaSQL::NombresDeParametros(sql))
        for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
            if (it.key().compare(nombre, Qt::CaseInsensitive) == 0) q.bindValue(QLatin1Char(':') + nombre, ValorEnlazable(it.value()));
    if (!q.exec()) throw EZupel(MensajeErrorBD(q.lastError()));
    QVector<TFila> filas;
    const QSqlRecord r = q.record();
    m_camposCargados.clear();
    m_decimales.clear();
    for (int i = 0; i < r.count(); ++i) {
        m_camposCargados << Minuscula(r.fieldName(i));
        // Both engines declare a NUMERIC column decimal, whatever each row
        // holds (the embedded one keeps a whole amount as an integer).
        const int tipo = r.field(i).metaType().id();
        if (tipo == QMetaType::Double || tipo == QMetaType::Float) m_decimales.insert(m_camposCargados.last());
    }
    while (q.next()) {
        TFila f;
        for (int i = 0; i < r.count(); ++i) f.valores.insert(m_camposCargados.at(i), q.value(i));
        // Runs before the copy to originales, so a computed field counts as loaded and can be
        // bound as ":OLD_campo" too. Computed fields are not added to m_camposCargados; they show
        // only when SetColumnas lists them.
        if (m_calculo) m_calculo(f.valores);
        f.originales = f.valores;
        filas.append(f);
    }
    beginResetModel();
    m_filas = filas;
    m_cargadas = filas;
    m_eliminadas.clear();
    endResetModel();
}

void TFilasEnCache::Descartar()
{
    beginResetModel();
    m_filas = m_cargadas;
    m_eliminadas.clear();
    endResetModel();
}

QVariant TFilasEnCache::Valor(int fila, const QString &campo) const
{
    if (fila < 0 || fila >= m_filas.size()) return {};
    return m_filas.at(fila).valores.value(Minuscula(campo));
}

QVariantMap TFilasEnCache::Fila(int fila) const
{
    return fila < 0 || fila >= m_filas.size() ? QVariantMap() : m_filas.at(fila).valores;
}

// The new row has no originales, so an ":OLD_campo" in the insert text would bind an empty value.
int TFilasEnCache::Agregar(const QVariantMap &valores)
{
    TFila f;
    f.valores = Normalizar(valores);
    f.estado = TEstadoFila::Nueva;
    const int n = int(m_filas.size());
    beginInsertRows({}, n, n);
    m_filas.append(f);
    endInsertRows();
    return n;
}

// Fields not named in valores keep their value, and the row counts as changed even when the values
// are equal. originales stays untouched, so an update can still find the row by its old key. fila
// must be an existing index.
void TFilasEnCache::Modificar(int fila, const QVariantMap &valores)
{
    TFila &f = m_filas[fila];
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) f.valores.insert(Minuscula(it.key()), it.value());
    if (f.estado == TEstadoFila::SinCambios) f.estado = TEstadoFila::Modificada;
    emit dataChanged(index(fila, 0), index(fila, std::max(0, columnCount() - 1)));
}

void TFilasEnCache::Eliminar(int fila)
{
    beginRemoveRows({}, fila, fila);
    TFila f = m_filas.takeAt(fila);
    // A new row has nothing in the database to delete, so adding and then removing one leaves no
    // pending change.
    if (f.estado != TEstadoFila::Nueva) {
        f.estado = TEstadoFila::Eliminada;
        m_eliminadas.append(f);
    }
    endRemoveRows();
}

bool TFilasEnCache::HayCambios() const
{
    if (!m_eliminadas.isEmpty()) return true;
    for (const TFila &f : m_filas)
        if (f.estado != TEstadoFila::SinCambios) return true;
    return false;
}

void TFilasEnCache::Ejecutar(const QSqlDatabase &db, const QString &sql, const QVector<TFila *> &filas,
                             const QVariantMap &fijos, bool leerClave)
{
    // Checked before the SQL text: an editor that never deletes rows can leave that statement
    // empty.
    if (filas.isEmpty()) return;
    if (sql.isEmpty()) throw EZupel(QStringLiteral("No hay sentencia para guardar las filas."));
    // The connection's kept statement for the text: a save runs it once per
    // row without preparing and releasing it on the server every time.
    TConsulta q(db, sql);
    const QStringList nombres = TPlantillaSQL::NombresDeParametros(sql);
    for (TFila *f : filas) {
        // Works on a copy, so a save that rolls back leaves the row without the fixed values.
        // These override a field of the same name.
        QVariantMap valores = f->valores;
        for (auto it = fijos.cbegin(); it != fijos.cend(); ++it) valores.insert(Minuscula(it.key()), it.value());
        for (const QString &nombre : nombres) {
            const QString n = Minuscula(nombre);
            // ":OLD_Id" becomes "old_id", and mid(4) leaves "id", looked up in originales. The
            // fixed values never reach these parameters.
            q.Bind(nombre, n.startsWith(QLatin1String("old_")) ? f->originales.value(n.mid(4)) : valores.value(n));
        }
        q.Exec();
        if (leerClave && q.Query().isSelect() && q.Next()) {
            f->claveNueva = q.Valor(0);
            if (TGrabacionSentencias::Activa()) TGrabacionSentencias::AnotarDevuelto(f->claveNueva);
        }
        // Closes the result before the same statement is bound again; a RETURNING result is read
        // for one row only and would otherwise stay open.
        q.Query().finish();
    }
}

// The lists hold pointers into m_filas and m_eliminadas, so neither may grow or shrink until the
// last Ejecutar returns.
void TFilasEnCache::Aplicar(const QSqlDatabase &db, const QVariantMap &fijos)
{
    QVector<TFila *> eliminadas, modificadas, nuevas;
    for (TFila &f : m_eliminadas) eliminadas.append(&f);
    for (TFila &f : m_filas) {
        if (f.estado == TEstadoFila::Modificada) modificadas.append(&f);
        if (f.estado == TEstadoFila::Nueva) {
            // Drops the id left by an earlier attempt that rolled back.
            f.claveNueva = QVariant();
            nuevas.append(&f);
        }
    }
    // Deleting first frees unique values that a changed or new row may take over.
    Ejecutar(db, m_sentencias.eliminar, eliminadas, fijos, false);
    Ejecutar(db, m_sentencias.modificar, modificadas, fijos, false);
    Ejecutar(db, m_sentencias.insertar, nuevas, fijos, true);
    m_fijosAplicados = Normalizar(fijos);
}

void TFilasEnCache::Confirmado()
{
    beginResetModel();
    for (TFila &f : m_filas) {
        if (f.estado == TEstadoFila::SinCambios) continue;
        for (auto it = m_fijosAplicados.cbegin(); it != m_fijosAplicados.cend(); ++it) f.valores.insert(it.key(), it.value());
        // Comes after the fixed values, so the key the database returned wins over one of the same
        // name.
        if (f.estado == TEstadoFila::Nueva && !m_clave.isEmpty() && f.claveNueva.isValid())
            f.valores.insert(Minuscula(m_clave), f.claveNueva);
        f.claveNueva = QVariant();
        // From here on ":OLD_campo" means the saved value, which the next update or delete needs
        // to find the row.
        f.originales = f.valores;
        f.estado = TEstadoFila::SinCambios;
    }
    m_eliminadas.clear();
    m_cargadas = m_filas;
    m_fijosAplicados.clear();
    endResetModel();
}

void TFilasEnCache::ConfirmarCon(TTransaccion &t)
{
    t.AlConfirmar(m_vida.Mientras([this] { Confirmado(); }));
}

// The position in this list is the model's column number, so data and headers both go through it.
QStringList TFilasEnCache::Campos() const
{
    QStringList r;
    if (!m_columnas.isEmpty()) {
        for (const TColumna &c : m_columnas) r << Minuscula(c.campo);
    } else {
        r = m_camposCargados;
    }
    return r;
}

int TFilasEnCache::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_filas.size()); }
int TFilasEnCache::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(Campos().size()); }

QVariant TFilasEnCache::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_filas.size()) return {};
    const QString campo = Campos().value(index.column());
    const QVariant v = m_filas.at(index.row()).valores.value(campo);
    // Editors get the stored value; the formatting below serves display only. A column's own
    // formato comes before the decimal rule.
    if (role == Qt::EditRole) return v;
    if (role != Qt::DisplayRole) return {};
    if (index.column() < m_columnas.size() && m_columnas.at(index.column()).formato)
        return m_columnas.at(index.column()).formato(v);
    // A decimal column shows an amount, on both engines alike.
    if (m_decimales.contains(campo)) return v.isNull() ? QVariant() : QVariant(TextoDeGrilla(Currency::FromVariant(v).ToVariant()));
    // Unformatted columns follow the grids' one display rule for decimals,
    // dates and text; whole numbers and flags stay values (lists and combo
    // boxes fill themselves from them).
    switch (v.metaType().id()) {
    case QMetaType::Double: case QMetaType::Float: case QMetaType::QDate: case QMetaType::QDateTime: case QMetaType::QString:
        return TextoDeGrilla(v);
    default: return v;
    }
}

QVariant TFilasEnCache::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal) return {};
    const QHash<int, QVariant> puestos = m_titulos.value(Campos().value(section));
    if (puestos.contains(role)) return puestos.value(role);
    // setHeaderData stores under EditRole by default, so a name set that way also answers for
    // display. It takes precedence over the column's titulo.
    if (role == Qt::DisplayRole && puestos.contains(Qt::EditRole)) return puestos.value(Qt::EditRole);
    if (role != Qt::DisplayRole) return {};
    if (!m_columnas.isEmpty()) return section < m_columnas.size() ? QVariant(m_columnas.at(section).titulo) : QVariant();
    return m_camposCargados.value(section);
}

// Refuses sections that do not exist yet: with no columns set and nothing loaded, every call
// returns false.
bool TFilasEnCache::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return false;
    m_titulos[Campos().value(section)][role] = value;
    emit headerDataChanged(orientation, section, section);
    return true;
}
