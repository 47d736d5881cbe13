// The dialect corner's streamed reads (Dialecto::Flujo): how each engine
// sends a statement whose rows are taken as they come.
#include "db/Dialecto.h"
#include "base/Error.h"
#include "db/ErrorBD.h"
#include "db/Libpq.h"
#include "db/PlantillaSQL.h"
#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QTime>
#include <QLocale>
#include <QVarLengthArray>
#include <QtNumeric>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {
// The embedded engine hands each row over as it steps: a forward-only query.
class TFlujoEmbebido : public Dialecto::TFlujoMotor {
public:
    TFlujoEmbebido(QSqlDatabase &db, const QString &texto, const QStringList &nombres, const QVariantList &valores)
        : m_db(db), m_q(db)
    {
        m_q.setForwardOnly(true);
        if (!m_q.prepare(texto)) throw EZupel(MensajeErrorBD(m_q.lastError(), db));
        for (qsizetype i = 0; i < nombres.size(); ++i) m_q.bindValue(u':' + nombres[i], valores.value(i));
        if (!m_q.exec()) throw EZupel(MensajeErrorBD(m_q.lastError(), db));
        m_columnas = m_q.record().count();
    }
    bool Siguiente() override
    {
        if (m_q.next()) return true;
        if (m_q.lastError().type() != QSqlError::NoError) throw EZupel(MensajeErrorBD(m_q.lastError(), m_db));
        return false;
    }
    QVariant Valor(int columna) const override { return m_q.value(columna); }
    int Columnas() const override { return m_columnas; }
    QSqlRecord Registro() const override { return m_q.record(); }
    void Detener() override { m_q.finish(); }

private:
    QSqlDatabase m_db;
    QSqlQuery m_q;
    int m_columnas = 0;
};

// The server's type numbers the driver tells apart, and the value type it
// gives each (anything else comes as text).
enum : Oid {
    OidBool = 16, OidBytea = 17, OidInt8 = 20, OidInt2 = 21, OidInt4 = 23, OidRegproc = 24, OidXid = 28, OidCid = 29,
    OidFloat4 = 700, OidFloat8 = 701, OidAbstime = 702, OidReltime = 703, OidFecha = 1082, OidHora = 1083,
    OidMarca = 1114, OidMarcaZona = 1184, OidHoraZona = 1266, OidNumeric = 1700, OidVoid = 2278
};

QMetaType::Type TipoDe(Oid oid)
{
    switch (oid) {
    case OidBool: return QMetaType::Bool;
    case OidInt8: return QMetaType::LongLong;
    case OidInt2: case OidInt4: case OidVoid: case OidRegproc: case OidXid: case OidCid: return QMetaType::Int;
    case OidNumeric: case OidFloat4: case OidFloat8: return QMetaType::Double;
    case OidAbstime: case OidReltime: case OidFecha: return QMetaType::QDate;
    case OidHora: case OidHoraZona: return QMetaType::QTime;
    case OidMarca: case OidMarcaZona: return QMetaType::QDateTime;
    case OidBytea: return QMetaType::QByteArray;
    default: return QMetaType::QString;
    }
}

// A value sent as a parameter, in the server's text form (its type is the
// one the statement gives the parameter); a null is sent as no text at all.
QByteArray TextoDeParametro(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? QByteArrayLiteral("1") : QByteArrayLiteral("0"); // a boolean or a number
    case QMetaType::Double: case QMetaType::Float: {
        const double d = v.toDouble();
        if (std::isnan(d)) return QByteArrayLiteral("NaN");
        if (std::isinf(d)) return d > 0 ? QByteArrayLiteral("Infinity") : QByteArrayLiteral("-Infinity");
        return QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QMetaType::QDate: {
        const QDate f = v.toDate();
        return f.isValid() ? f.toString(Qt::ISODate).toLatin1() : QByteArray();
    }
    case QMetaType::QTime: {
        const QTime h = v.toTime();
        return h.isValid() ? h.toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1() : QByteArray();
    }
    case QMetaType::QDateTime: {
        // The wall time with its offset: a stamp without zone keeps the
        // wall time, one with zone the instant.
        const QDateTime m = v.toDateTime();
        return m.isValid() ? m.toOffsetFromUtc(m.offsetFromUtc()).toString(Qt::ISODateWithMs).toLatin1() : QByteArray();
    }
    case QMetaType::QByteArray: return QByteArrayLiteral("\\x") + v.toByteArray().toHex();
    default: return v.toString().toUtf8();
    }
}

// A statement sent unnamed with its values bound, its rows taken one by one
// as the server sends them.
class TFlujoServidor : public Dialecto::TFlujoMotor {
public:
    TFlujoServidor(QSqlDatabase &db, const QString &texto, const QVariantList &valores)
        : m_db(db), m_precision(db.numericalPrecisionPolicy())
    {
        // The driver names the client library's connection by its struct.
        const QVariant h = db.driver()->handle();
        if (h.isValid() && (qstrcmp(h.typeName(), "pg_conn*") == 0 || qstrcmp(h.typeName(), "PGconn*") == 0))
            m_con = *static_cast<PGconn *const *>(h.constData());
        if (!m_con || pq.PQstatus(m_con) != CONNECTION_OK) throw EZupel(MensajeErrorBD(db.lastError(), db));
        // A statement of the driver still sending rows here loses them, as
        // it would to any statement run after it.
        Vaciar();
        const QByteArray sql = TPlantillaSQL::Numerado(texto).toUtf8();
        std::vector<QByteArray> textos;
        textos.reserve(size_t(valores.size()));
        QVarLengthArray<const char *, 16> punteros;
        for (const QVariant &v : valores) {
            const bool nulo = !v.isValid() || v.isNull();
            textos.push_back(nulo ? QByteArray() : TextoDeParametro(v));
            punteros.append(nulo ? nullptr : textos.back().constData());
        }
        if (!pq.PQsendQueryParams(m_con, sql.constData(), int(punteros.size()), nullptr, punteros.constData(), nullptr, nullptr, 0))
            throw EZupel(ErrorDeConexion());
        m_enCurso = true;
        pq.PQsetSingleRowMode(m_con);
        // The first row (or the end) tells the columns.
        Tomar();
        if (m_fila) {
            m_primera = true;
            LeerColumnas(m_fila);
        }
    }
    ~TFlujoServidor() override
    {
        Detener();
        pq.PQclear(m_fila);
    }
    bool Siguiente() override
    {
        if (m_primera) {
            m_primera = false;
            return true;
        }
        pq.PQclear(m_fila);
        m_fila = nullptr;
        if (!m_enCurso) return false;
        Tomar();
        return m_fila;
    }
    QVariant Valor(int columna) const override
    {
        if (!m_fila || columna < 0 || columna >= m_tipos.size()) return {};
        const QMetaType::Type tipo = m_tipos[columna];
        if (pq.PQgetisnull(m_fila, 0, columna)) return QVariant(QMetaType(tipo));
        const char *v = pq.PQgetvalue(m_fila, 0, columna);
        const int largo = pq.PQgetlength(m_fila, 0, columna);
        switch (tipo) {
        case QMetaType::Bool: return v[0] == 't';
        case QMetaType::Int: return atoi(v);
        case QMetaType::LongLong: {
            // As the driver: a positive value comes unsigned.
            const QByteArray t = QByteArray::fromRawData(v, largo);
            return v[0] == '-' ? QVariant(t.toLongLong()) : QVariant(t.toULongLong());
        }
        case QMetaType::Double: {
            // Decimals as the connection asks for them (the program reads
            // money exactly, from their text).
            const bool decimal = m_oids[columna] == OidNumeric;
            if (decimal && m_precision == QSql::HighPrecision) return QString::fromLatin1(v, largo);
            bool ok = false;
            double d = QByteArray::fromRawData(v, largo).toDouble(&ok);
            if (!ok) {
                if (qstricmp(v, "NaN") == 0) d = qQNaN();
                else if (qstricmp(v, "Infinity") == 0) d = qInf();
                else if (qstricmp(v, "-Infinity") == 0) d = -qInf();
                else return {};
            }
            if (decimal && m_precision == QSql::LowPrecisionInt64) return qlonglong(d);
            if (decimal && m_precision == QSql::LowPrecisionInt32) return int(d);
            return d;
        }
        case QMetaType::QDate: return QDate::fromString(QString::fromLatin1(v, largo), Qt::ISODate);
        case QMetaType::QTime: return QTime::fromString(QString::fromLatin1(v, largo), Qt::ISODate);
        case QMetaType::QDateTime: return Marca(QString::fromLatin1(v, largo));
        case QMetaType::QByteArray: {
            size_t n = 0;
            unsigned char *b = pq.PQunescapeBytea(reinterpret_cast<const unsigned char *>(v), &n);
            const QByteArray r(reinterpret_cast<const char *>(b), qsizetype(n));
            pq.PQfreemem(b);
            return r;
        }
        default: return QString::fromUtf8(v, largo);
        }
    }
    int Columnas() const override { return int(m_tipos.size()); }
    QSqlRecord Registro() const override { return m_registro; }
    void Detener() override
    {
        if (!m_enCurso) return;
        if (PGcancel *c = pq.PQgetCancel(m_con)) {
            char error[256];
            pq.PQcancel(c, error, int(sizeof error));
            pq.PQfreeCancel(c);
        }
        Vaciar();
        m_enCurso = false;
    }

private:
    // A stamp as the driver reads it: with a zone, the instant in local time.
    static QVariant Marca(QString t)
    {
        if (t.size() < 10) return QDateTime();
        const QChar signo = t[t.size() - 3];
        const bool zona = signo == u'+' || signo == u'-';
        if (zona) t += QStringLiteral(":00");
        const QDateTime m = QDateTime::fromString(t, Qt::ISODate);
        return zona ? m.toLocalTime() : m;
    }
    // The next row into m_fila (none at the end); raises EZupel on the
    // statement's error, once the connection is free again.
    void Tomar()
    {
        PGresult *r = pq.PQgetResult(m_con);
        const ExecStatusType estado = r ? pq.PQresultStatus(r) : PGRES_FATAL_ERROR;
        if (estado == PGRES_SINGLE_TUPLE) {
            m_fila = r;
            return;
        }
        if (estado == PGRES_TUPLES_OK || estado == PGRES_COMMAND_OK) {
            if (m_tipos.isEmpty()) LeerColumnas(r);
            pq.PQclear(r);
            Vaciar();
            m_enCurso = false;
            return;
        }
        const QString mensaje = r ? QString::fromUtf8(pq.PQresultErrorMessage(r)) : QString();
        const QString codigo = r ? QString::fromLatin1(pq.PQresultErrorField(r, PG_DIAG_SQLSTATE)) : QString();
        pq.PQclear(r);
        Vaciar();
        m_enCurso = false;
        if (!r || pq.PQstatus(m_con) != CONNECTION_OK) throw EZupel(ErrorDeConexion());
        throw EZupel(MensajeErrorBD(mensaje, codigo));
    }
    void LeerColumnas(const PGresult *r)
    {
        const int n = pq.PQnfields(r);
        m_tipos.resize(n);
        m_oids.resize(n);
        for (int i = 0; i < n; ++i) {
            m_oids[i] = pq.PQftype(r, i);
            m_tipos[i] = TipoDe(m_oids[i]);
            m_registro.append(QSqlField(QString::fromUtf8(pq.PQfname(r, i)), QMetaType(m_tipos[i])));
        }
    }
    // Drops whatever the server still sends for the statement.
    void Vaciar()
    {
        while (PGresult *r = pq.PQgetResult(m_con)) pq.PQclear(r);
    }
    // The connection's own words; a lost connection is reported as such.
    QString ErrorDeConexion() const
    {
        const QString texto = QString::fromUtf8(pq.PQerrorMessage(m_con));
        if (pq.PQstatus(m_con) != CONNECTION_OK) return MensajeErrorBD(QSqlError(texto, {}, QSqlError::StatementError), m_db);
        return MensajeErrorBD(texto);
    }

    const Libpq::TFunciones &pq = Libpq::Funciones();
    QSqlDatabase m_db;
    QSql::NumericalPrecisionPolicy m_precision;
    PGconn *m_con = nullptr;
    PGresult *m_fila = nullptr;
    bool m_primera = false; // m_fila is the first row, not yet handed out
    bool m_enCurso = false; // results still to come from the server
    QVector<QMetaType::Type> m_tipos;
    QVector<Oid> m_oids;
    QSqlRecord m_registro;
};
}

std::unique_ptr<Dialecto::TFlujoMotor> Dialecto::Flujo(QSqlDatabase &db, const QString &texto, const QStringList &nombres,
                                                        const QVariantList &valores)
{
    if (EsPostgres(db)) return std::make_unique<TFlujoServidor>(db, texto, valores);
    return std::make_unique<TFlujoEmbebido>(db, texto, nombres, valores);
}
