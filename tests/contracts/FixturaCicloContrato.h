#pragma once
// What the tests of a contract's later life add to the contract builder: the
// property's rent operation, alarm types, single column reads, a statement
// that fails on purpose, and the read-only connection of the standby server.
#include "BaseDePrueba.h"
#include "FixturaAlquileres.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace FixturaCiclo {
inline QVariant Valor(const QString &sql, int id) { return TConsulta(sql).Bind(QStringLiteral("id"), id).Escalar(); }

inline int InmuebleDe(int idAlquiler)
{
    return Valor(QStringLiteral("SELECT idInmueble FROM Alquileres WHERE idAlquiler = :id"), idAlquiler).toInt();
}

// The rent operation of the contract's property with the terms the contract
// was drawn up with (50,000.00, 5 %, 50 % billable, cap 40,000.00, 100 adj.).
inline void OperacionAlquiler(int idAlquiler)
{
    EjecutarSQL(QStringLiteral("INSERT INTO OperacionesDeInmueble (idInmueble, idOperacion, precio, idMoneda, porcComisionInmo, "
                               "porcComisionFacturable, topeFacturable, ajuste, obs, idEmpresa) "
                               "VALUES (:i, 1, '50000', 1, '5', '50', '40000', '100', 'Original', 1)"),
                {{QStringLiteral("i"), InmuebleDe(idAlquiler)}});
}

inline void TipoConTope(bool aplica)
{
    EjecutarSQL(QStringLiteral("UPDATE TiposDeInmuebles SET aplicaTopeFacturableAlq = :a WHERE idTipo = 1"),
                {{QStringLiteral("a"), aplica ? 1 : 0}});
}

inline int TipoAlarma(const QString &descripcion, int idEmpresa = 1)
{
    // The key is the engine's, as the alarm types' window leaves it.
    TConsulta q(QStringLiteral("INSERT INTO Alarmas (descripcion, idEmpresa) VALUES (:d, :e) RETURNING idAlarma"));
    q.Bind(QStringLiteral("d"), descripcion).Bind(QStringLiteral("e"), idEmpresa);
    return int(q.InsertarDevolviendo());
}

inline int Alarma(int idAlquiler, int tipo, const QString &detalle, bool activa)
{
    TConsulta q(QStringLiteral("INSERT INTO AlarmasDeAlquiler (idAlquiler, activa, descripcion, idAlarmaGenerica) "
                               "VALUES (:a, :v, :d, :t) RETURNING idAlarma"));
    q.Bind(QStringLiteral("a"), idAlquiler).Bind(QStringLiteral("v"), activa ? 1 : 0).Bind(QStringLiteral("d"), detalle)
        .Bind(QStringLiteral("t"), tipo);
    return int(q.InsertarDevolviendo());
}

inline void Directo(const QString &sql)
{
    QSqlQuery q(TDM::Conexion());
    if (!q.exec(sql)) QFAIL(qPrintable(q.lastError().text()));
}

// Every UPDATE of the table fails while the object lives.
class TFallaAlModificar {
public:
    explicit TFallaAlModificar(const QString &tabla) : m_tabla(tabla)
    {
        if (TBaseDePrueba::EsPostgres()) {
            Directo(QStringLiteral("CREATE OR REPLACE FUNCTION falla_provocada() RETURNS trigger LANGUAGE plpgsql AS "
                                   "$$ BEGIN RAISE EXCEPTION 'falla provocada'; END $$"));
            Directo(QStringLiteral("CREATE TRIGGER falla_provocada BEFORE UPDATE ON %1 FOR EACH ROW "
                                   "EXECUTE FUNCTION falla_provocada()").arg(tabla));
        } else {
            Directo(QStringLiteral("CREATE TRIGGER falla_provocada BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, 'falla provocada'); END")
                        .arg(tabla));
        }
    }
    ~TFallaAlModificar()
    {
        Directo(TBaseDePrueba::EsPostgres() ? QStringLiteral("DROP TRIGGER falla_provocada ON %1").arg(m_tabla)
                                            : QStringLiteral("DROP TRIGGER falla_provocada"));
    }

private:
    QString m_tabla;
};

// The program's connection refuses writes, as on the standby server.
class TSoloLectura {
public:
    TSoloLectura()
    {
        Directo(TBaseDePrueba::EsPostgres() ? QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY")
                                            : QStringLiteral("PRAGMA query_only = 1"));
    }
    ~TSoloLectura()
    {
        Directo(TBaseDePrueba::EsPostgres() ? QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ WRITE")
                                            : QStringLiteral("PRAGMA query_only = 0"));
    }
};
}
