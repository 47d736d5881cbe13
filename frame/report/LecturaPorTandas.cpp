#include "report/LecturaPorTandas.h"
#include "base/Error.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/ErrorBD.h"
#include "db/Lectores.h"
#include "db/PlantillaSQL.h"
#include "db/Transaccion.h"
#include <QSqlError>

struct TLecturaAdelante::TEstado {
    QString origen, lector; // the program's connection and the reading one (empty: none)
    QString error;
    std::unique_ptr<TConsulta> q;
    bool fin = false;
};

TLecturaAdelante::TLecturaAdelante(const QString &sql, const QVariantMap &valores, const QString &error)
    : d(std::make_unique<TEstado>())
{
    d->error = error;
    QSqlDatabase db = TDM::Conexion();
    d->origen = db.connectionName();
    if (!TTransaccion::HayAbierta(db)) d->lector = Lectores::Tomar(db);
    try {
        d->q = std::make_unique<TConsulta>(d->lector.isEmpty() ? db : QSqlDatabase::database(d->lector, false), sql);
        QVariantMap v;
        for (auto it = valores.cbegin(); it != valores.cend(); ++it) v.insert(it.key().toLower(), it.value());
        for (const QString &n : TPlantillaSQL::NombresDeParametros(sql)) d->q->Bind(n, v.value(n.toLower()));
        d->q->Exec();
    } catch (const EZupel &e) {
        d->q.reset();
        if (!d->lector.isEmpty()) Lectores::Devolver(d->lector);
        throw EZupel(d->error + QStringLiteral(": ") + e.Mensaje());
    }
}

TLecturaAdelante::~TLecturaAdelante()
{
    // Handed back mid-way: the rest of the rows are not read.
    if (d->q && !d->fin && !d->lector.isEmpty()) Lectores::Cancelar(d->lector, QSqlDatabase::database(d->origen, false));
    d->q.reset();
    if (!d->lector.isEmpty()) Lectores::Devolver(d->lector);
}

bool TLecturaAdelante::Siguiente()
{
    if (d->fin) return false;
    if (d->q->Next()) return true;
    d->fin = true;
    const QSqlError e = d->q->Query().lastError();
    if (e.type() != QSqlError::NoError) throw EZupel(d->error + QStringLiteral(": ") + MensajeErrorBD(e));
    return false;
}

QVariant TLecturaAdelante::Valor(int columna) const { return d->q->Valor(columna); }

QVariantMap TLecturaAdelante::Fila() const
{
    const QSqlRecord r = d->q->Registro();
    QVariantMap f;
    for (int i = 0; i < r.count(); ++i) f.insert(r.fieldName(i).toLower(), r.value(i));
    return f;
}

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
