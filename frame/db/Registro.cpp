/*
 * Holds the row as parallel lists of names, types, current values and original values, where one
 * index means the same field in each. Insertar and Editar load them through Cargar; later edits to
 * a loaded field touch only its current value, so Enlazar can bind both the new and the old one to
 * a statement. Signals tell listeners of changes in values and state.
 */
#include "db/Registro.h"
#include "db/Consulta.h"
#include "db/PlantillaSQL.h"
#include <QSqlField>

TRegistro::TRegistro(QObject *parent) : QObject(parent) {}

void TRegistro::Cargar(const QSqlRecord &campos, const QVariantMap &valores, TEstado estado)
{
    m_nombres.clear();
    m_tipos.clear();
    m_valores.clear();
    for (int i = 0; i < campos.count(); ++i) {
        m_nombres << campos.fieldName(i);
        m_tipos << campos.field(i).metaType();
        QVariant v;
        // Map keys are case-sensitive, hence the scan. A field with no matching key stays Null.
        for (auto it = valores.begin(); it != valores.end(); ++it)
            if (it.key().compare(campos.fieldName(i), Qt::CaseInsensitive) == 0) v = it.value();
        m_valores << v;
    }
    m_originales = m_valores;
    m_estado = estado;
    // Emitted last, so a handler that reads the record finds the new row and state complete.
    emit Cambiado(QString());
    emit EstadoCambiado();
}

void TRegistro::Insertar(const QSqlRecord &campos) { Cargar(campos, {}, TEstado::Insertando); }

void TRegistro::Editar(const QSqlRecord &campos, const QVariantMap &valores) { Cargar(campos, valores, TEstado::Editando); }

void TRegistro::Cancelar()
{
    if (m_estado == TEstado::Inactivo) return;
    // Only the state changes: the values can still be read until the next load.
    m_estado = TEstado::Inactivo;
    emit EstadoCambiado();
}

int TRegistro::Indice(const QString &campo) const
{
    for (int i = 0; i < m_nombres.size(); ++i)
        if (m_nombres[i].compare(campo, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant TRegistro::Valor(const QString &campo) const
{
    const int i = Indice(campo);
    return i < 0 ? QVariant() : m_valores[i];
}

QVariant TRegistro::ValorOriginal(const QString &campo) const
{
    const int i = Indice(campo);
    return i < 0 ? QVariant() : m_originales[i];
}

void TRegistro::SetValor(const QString &campo, const QVariant &valor)
{
    int i = Indice(campo);
    if (i < 0) { // a field the query does not bring (an audit column, for one)
        // Every list must grow together to keep the shared index. With no known type, text for
        // this field is never turned into a number.
        m_nombres << campo;
        m_tipos << QMetaType();
        m_valores << QVariant();
        m_originales << QVariant();
        i = int(m_nombres.size() - 1);
    }
    QVariant v = valor;
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString();
        const bool entero = m_tipos[i].id() == QMetaType::Int || m_tipos[i].id() == QMetaType::LongLong;
        // In an integer field " 12 " becomes 12, blanks become Null and "12a" stays as text.
        if (t.isEmpty() || (entero && t.trimmed().isEmpty())) v = QVariant();
        else if (entero) {
            bool ok = false;
            const qlonglong n = t.trimmed().toLongLong(&ok);
            if (ok) v = n;
        }
    }
    // Stopping here when nothing changed keeps a listener that writes back the value it was just
    // told of from looping.
    if (m_valores[i] == v && m_valores[i].isNull() == v.isNull()) return;
    m_valores[i] = v;
    emit Cambiado(m_nombres[i]);
}

void TRegistro::AsignarValores(const QVariantMap &valores)
{
    for (auto it = valores.begin(); it != valores.end(); ++it) SetValor(it.key(), it.value());
}

QVariantMap TRegistro::Valores() const
{
    QVariantMap m;
    for (int i = 0; i < m_nombres.size(); ++i) m.insert(m_nombres[i], m_valores[i]);
    return m;
}

void TRegistro::Enlazar(TConsulta &consulta, const QString &sql) const
{
    static const QString Viejo = QStringLiteral("OLD_");
    for (const QString &nombre : TPlantillaSQL::NombresDeParametros(sql)) {
        // If codigo went from 7 to 9, ":codigo" binds 9 and ":OLD_codigo" binds 7. A name that is
        // no field binds an empty QVariant.
        const bool viejo = nombre.startsWith(Viejo, Qt::CaseInsensitive);
        consulta.Bind(nombre, viejo ? ValorOriginal(nombre.mid(Viejo.size())) : Valor(nombre));
    }
}
