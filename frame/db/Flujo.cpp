#include "db/Flujo.h"
#include "db/Dialecto.h"
#include "db/GrabacionSentencias.h"
#include "db/PlantillaSQL.h"
#include "db/ValorEnlazable.h"

TFlujo::TFlujo(const QSqlDatabase &db, const QString &sql)
    : m_db(db), m_sql(sql), m_nombres(TPlantillaSQL::NombresDeParametros(sql))
{
    for (qsizetype i = 0; i < m_nombres.size(); ++i) m_valores << QVariant();
}

TFlujo::~TFlujo() { Detener(); }

TFlujo &TFlujo::Bind(const QString &nombre, const QVariant &valor)
{
    const QString n = nombre.startsWith(u':') ? nombre.mid(1) : nombre;
    for (qsizetype i = 0; i < m_nombres.size(); ++i)
        if (m_nombres[i].compare(n, Qt::CaseInsensitive) == 0) m_valores[i] = ValorEnlazable(valor);
    return *this;
}

TFlujo &TFlujo::Enlazar(const TPlantillaSQL &plantilla)
{
    m_valores = plantilla.Valores(m_sql);
    return *this;
}

TFlujo &TFlujo::AnotarComo(const QString &conexion)
{
    m_anotarComo = conexion;
    return *this;
}

void TFlujo::Exec()
{
    Detener();
    m_motor.reset();
    m_leidas = 0;
    m_fin = false;
    if (TGrabacionSentencias::Activa())
        TGrabacionSentencias::AnotarFlujo(m_anotarComo.isEmpty() ? m_db.connectionName() : m_anotarComo, m_sql, m_nombres,
                                          m_valores);
    m_motor = Dialecto::Flujo(m_db, m_sql, m_nombres, m_valores);
}

bool TFlujo::Next()
{
    if (!m_motor || m_fin) return false;
    try {
        if (m_motor->Siguiente()) {
            ++m_leidas;
            return true;
        }
    } catch (...) {
        m_fin = true;
        throw;
    }
    m_fin = true;
    return false;
}

QVariant TFlujo::Valor(int columna) const { return m_motor ? m_motor->Valor(columna) : QVariant(); }

int TFlujo::Columnas() const { return m_motor ? m_motor->Columnas() : 0; }

QSqlRecord TFlujo::Registro() const
{
    if (!m_motor) return {};
    QSqlRecord r = m_motor->Registro();
    if (m_leidas > 0 && !m_fin)
        for (int i = 0; i < r.count(); ++i) r.setValue(i, m_motor->Valor(i));
    return r;
}

void TFlujo::Detener()
{
    if (!m_motor || m_fin) return;
    m_motor->Detener();
    m_fin = true;
    // The replay reads as far as this read went.
    if (TGrabacionSentencias::Activa()) TGrabacionSentencias::AnotarFilas(m_sql, m_leidas);
}
