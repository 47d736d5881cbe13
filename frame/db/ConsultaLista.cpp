#include "db/ConsultaLista.h"
#include "base/FormatoGrilla.h"
#include "db/ErrorBD.h"
#include "db/DM.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include <QLocale>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>

TConsultaLista::TConsultaLista(QObject *parent) : QAbstractTableModel(parent) {}

const QVariant &TConsultaLista::TFilas::at(int fila, int columna) const
{
    const int p = int(std::upper_bound(inicios.begin(), inicios.end(), fila) - inicios.begin()) - 1;
    return paginas[p][qsizetype(fila - inicios[p]) * columnas + columna];
}

void TConsultaLista::TFilas::Agregar(QVector<QVariant> &&valores)
{
    if (columnas == 0 || valores.isEmpty()) return;
    valores.squeeze();
    inicios.append(filas);
    filas += int(valores.size() / columnas);
    paginas.append(std::move(valores));
}

QSqlDatabase TConsultaLista::Conexion() const
{
    return m_conexion.isEmpty() ? TDM::Conexion() : QSqlDatabase::database(m_conexion, false);
}

QStringList TConsultaLista::CamposResultado() const
{
    QStringList campos;
    for (int i = 0; i < m_registro.count(); ++i) campos << m_registro.fieldName(i);
    return campos;
}

QStringList TConsultaLista::ColumnasParaOrden() const
{
    if (m_plantilla.Orden().isEmpty() || !m_registro.isEmpty()) return CamposResultado();
    // The order was set before the first run: learn the columns without rows.
    QSqlQuery q(Conexion());
    q.setForwardOnly(true);
    m_plantilla.Preparar(q, QStringLiteral("SELECT * FROM (") + m_plantilla.TextoFiltrado() + QStringLiteral(") q WHERE 1=0"));
    if (!q.exec()) throw EZupel(MensajeErrorBD(q.lastError()));
    const QSqlRecord r = q.record();
    QStringList campos;
    for (int i = 0; i < r.count(); ++i) campos << r.fieldName(i);
    return campos;
}

void TConsultaLista::LeerPagina(int desde, int cantidad, TFilas &destino, QSqlRecord *registro) const
{
    QSqlDatabase db = Conexion();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    m_plantilla.Preparar(q, m_plantilla.TextoPagina(db, ColumnasParaOrden(), desde, cantidad));
    if (!q.exec()) throw EZupel(MensajeErrorBD(q.lastError()));
    const int columnas = q.record().count();
    if (registro) *registro = q.record();
    destino.columnas = columnas;
    QVector<QVariant> valores;
    valores.reserve(qsizetype(cantidad) * columnas);
    while (q.next())
        for (int c = 0; c < columnas; ++c) valores.append(q.value(c));
    destino.Agregar(std::move(valores));
}

void TConsultaLista::Abrir()
{
    QSqlRecord registro;
    TFilas filas;
    LeerPagina(0, PaginaInicial, filas, &registro);
    beginResetModel();
    m_registro = registro;
    m_filas = std::move(filas);
    m_hayMas = m_filas.size() == PaginaInicial;
    m_pagina = PaginaInicial;
    m_activa = true;
    RehacerMapa();
    endResetModel();
    emit Abierta();
}

void TConsultaLista::Cerrar()
{
    beginResetModel();
    m_filas.clear();
    m_hayMas = false;
    m_activa = false;
    endResetModel();
}

void TConsultaLista::LeerHasta(int fila)
{
    while (fila >= m_filas.size() && canFetchMore()) fetchMore();
}

int TConsultaLista::ContarFilas() const
{
    QSqlQuery q(Conexion());
    q.setForwardOnly(true);
    m_plantilla.Preparar(q, QStringLiteral("SELECT COUNT(*) FROM (") + m_plantilla.TextoFiltrado() + QStringLiteral(") q"));
    if (!q.exec() || !q.next()) throw EZupel(MensajeErrorBD(q.lastError()));
    return q.value(0).toInt();
}

int TConsultaLista::ColumnaResultado(const QString &campo) const
{
    for (int i = 0; i < m_registro.count(); ++i)
        if (m_registro.fieldName(i).compare(campo, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant TConsultaLista::Valor(int fila, const QString &campo) const
{
    const int c = ColumnaResultado(campo);
    if (fila < 0 || fila >= m_filas.size() || c < 0) return {};
    return m_filas.at(fila, c);
}

QVariantMap TConsultaLista::Fila(int fila) const
{
    QVariantMap m;
    if (fila < 0 || fila >= m_filas.size()) return m;
    for (int c = 0; c < m_registro.count(); ++c) m.insert(m_registro.fieldName(c), m_filas.at(fila, c));
    return m;
}

void TConsultaLista::SetColumnas(const QList<TColumnaGrilla> &columnas)
{
    beginResetModel();
    m_columnas = columnas;
    RehacerMapa();
    endResetModel();
}

void TConsultaLista::RehacerMapa()
{
    m_mapa.clear();
    if (m_columnas.isEmpty())
        for (int i = 0; i < m_registro.count(); ++i) m_mapa << i;
    else
        for (const TColumnaGrilla &c : m_columnas) m_mapa << ColumnaResultado(c.campo);
}

TColumnaGrilla TConsultaLista::Columna(int columna) const
{
    if (!m_columnas.isEmpty()) return m_columnas.value(columna);
    TColumnaGrilla c;
    if (columna >= 0 && columna < m_registro.count()) c.campo = c.titulo = m_registro.fieldName(columna);
    return c;
}

int TConsultaLista::ColumnaDeCampo(const QString &campo) const
{
    for (int i = 0; i < columnCount(); ++i)
        if (CampoDeColumna(i).compare(campo, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int TConsultaLista::IndiceResultado(int columna) const { return m_mapa.value(columna, -1); }

TTipoColumna TConsultaLista::TipoEfectivo(int columna) const
{
    const TColumnaGrilla c = Columna(columna);
    if (c.tipo != TTipoColumna::Automatico) return c.tipo;
    const int i = IndiceResultado(columna);
    if (i < 0) return TTipoColumna::Texto;
    switch (m_registro.field(i).metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: return TTipoColumna::Entero;
    case QMetaType::Double: case QMetaType::Float: return TTipoColumna::Numero;
    case QMetaType::Bool: return TTipoColumna::Booleano;
    case QMetaType::QDate: return TTipoColumna::Fecha;
    case QMetaType::QDateTime: return TTipoColumna::FechaHora;
    case QMetaType::QByteArray: return TTipoColumna::Memo;
    default: return TTipoColumna::Texto;
    }
}

QString TConsultaLista::TextoDeValor(const QVariant &v, TTipoColumna tipo, int decimales)
{
    if (v.isNull()) return {};
    switch (tipo) {
    case TTipoColumna::Entero: return QString::number(v.toLongLong());
    case TTipoColumna::Numero: return QLocale().toString(v.toDouble(), 'f', decimales);
    case TTipoColumna::Importe: return FormatearImporte(Currency::FromVariant(v), decimales);
    case TTipoColumna::Fecha: return ComoFecha(v).toString(QStringLiteral("dd/MM/yyyy"));
    case TTipoColumna::FechaHora: return ComoFechaHora(v).toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    case TTipoColumna::Booleano: return BoolASiNo(v);
    default: return ComoTexto(v);
    }
}

int TConsultaLista::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_filas.size()); }

int TConsultaLista::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_mapa.size()); }

QVariant TConsultaLista::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_filas.size()) return {};
    const int i = IndiceResultado(index.column());
    if (i < 0) return {};
    const QVariant &v = m_filas.at(index.row(), i);
    switch (role) {
    case Qt::DisplayRole: {
        // A column that declares its kind is shown by it; any other by the
        // grids' one rule, whatever clothes the engine gave the value.
        const TColumnaGrilla c = Columna(index.column());
        if (c.tipo == TTipoColumna::Automatico) {
            const TTipoColumna t = TipoEfectivo(index.column());
            if (t == TTipoColumna::Texto || t == TTipoColumna::Numero || t == TTipoColumna::Fecha || t == TTipoColumna::FechaHora)
                return TextoDeGrilla(v);
        }
        return TextoDeValor(v, TipoEfectivo(index.column()), c.decimales);
    }
    case Qt::EditRole: case Qt::UserRole: return v;
    case Qt::TextAlignmentRole: {
        const TTipoColumna t = TipoEfectivo(index.column());
        const bool numero = t == TTipoColumna::Entero || t == TTipoColumna::Numero || t == TTipoColumna::Importe;
        return int((numero ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    default: return {};
    }
}

QVariant TConsultaLista::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal) return {};
    if (role == Qt::DisplayRole) {
        const TColumnaGrilla c = Columna(section);
        return c.titulo.isNull() ? c.campo : c.titulo;
    }
    return m_titulos.value(section).value(role);
}

bool TConsultaLista::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return false;
    m_titulos[section][role] = value;
    emit headerDataChanged(orientation, section, section);
    return true;
}

bool TConsultaLista::canFetchMore(const QModelIndex &parent) const { return !parent.isValid() && m_activa && m_hayMas; }

void TConsultaLista::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent)) return;
    m_pagina = std::min(m_pagina * 2, PaginaMaxima);
    TFilas nuevas;
    try {
        LeerPagina(m_filas.size(), m_pagina, nuevas, nullptr);
    } catch (const EZupel &e) {
        m_hayMas = false;
        emit ErrorAlLeer(e.Mensaje());
        return;
    }
    m_hayMas = nuevas.size() == m_pagina;
    if (nuevas.isEmpty()) return;
    beginInsertRows({}, m_filas.size(), m_filas.size() + nuevas.size() - 1);
    for (auto &p : nuevas.paginas) m_filas.Agregar(std::move(p));
    endInsertRows();
}
