/*
 * Wraps raw SQL in small functions that insert one row with fixed filler values and hand back its
 * key, so a test can chain them: a person's key goes into a unit, a condominium's into an expense,
 * an expense's into the settlement that takes it. Inserts go through Insertar and reads through
 * Valor or Cantidad, with named parameters bound. The rows go straight into the tables, past the
 * rules under test, and nothing here removes them again.
 */
#pragma once
// Rows the condominium tests start from: persons, condominiums, expenses,
// and the settlement an expense is marked settled by.
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include <QDate>
#include <QVariantMap>

namespace FixturaConsorcio {
inline int Insertar(const QString &sql, const QVariantMap &p = {})
{
    // The callers here end their statement in RETURNING with the key column; that value is what
    // comes back as an int.
    TConsulta q(sql);
    q.Bind(p);
    return int(q.InsertarDevolviendo());
}

inline QVariant Valor(const QString &sql, const QVariantMap &p = {})
{
    TConsulta q(sql);
    q.Bind(p);
    return q.Escalar();
}

inline int Cantidad(const QString &sql, const QVariantMap &p = {}) { return NVL(Valor(sql, p), 0).toInt(); }

// The Spanish text a refused call raised; empty when it went through.
template <class F> QString Error(F &&f)
{
    // An exception of another type passes through to the test instead of being turned into text.
    try {
        f();
    } catch (const EZupel &e) {
        return e.Mensaje();
    }
    return {};
}

inline int Persona(const QString &nombre, const QString &codExterno = QString())
{
    // An empty external code is bound as a typed null, so the column holds NULL and not an empty
    // string.
    return Insertar(QStringLiteral("INSERT INTO Personas (Nombre, idPais, idCondIva, idEmpresa, codExterno) VALUES (:n, 1, 'CF', 1, :c) "
                                   "RETURNING idPersona"),
                    {{QStringLiteral("n"), nombre},
                     {QStringLiteral("c"), codExterno.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(codExterno)}});
}

inline int Consorcio(const QString &nombre)
{
    return Insertar(QStringLiteral("INSERT INTO CO_Consorcios (nombre, direccion, idEmpresa) VALUES (:n, 'Mitre 100', 1) "
                                   "RETURNING idConsorcio"),
                    {{QStringLiteral("n"), nombre}});
}

inline int Unidad(int idConsorcio, int numero, int idPropietario)
{
    // The location is derived from the number, so unit 2 reads "UF 2", the text the owner lookup
    // test compares with.
    return Insertar(QStringLiteral("INSERT INTO CO_UnidadFuncional (idConsorcio, numero, ubicacion, idPropietario, coeficiente, idEmpresa) "
                                   "VALUES (:c, :n, :u, :p, '10', 1) RETURNING idUnidadFuncional"),
                    {{QStringLiteral("c"), idConsorcio},
                     {QStringLiteral("n"), numero},
                     {QStringLiteral("u"), QStringLiteral("UF %1").arg(numero)},
                     {QStringLiteral("p"), idPropietario}});
}

inline int Gasto(int idConsorcio, const QString &concepto, const QString &comunes = QStringLiteral("100"),
                 const QDate &fecha = QDate(2024, 5, 10))
{
    // idLiquidacion is not among the columns; Liquidar fills it in later.
    return Insertar(QStringLiteral("INSERT INTO CO_Egresos (idConsorcio, fecha, concepto, montoComunes, montoExtra, montoFondo, "
                                   "montoOtros, excluido, idEmpresa) VALUES (:c, :f, :t, :m, '0', '0', '0', 0, 1) RETURNING idEgreso"),
                    {{QStringLiteral("c"), idConsorcio},
                     {QStringLiteral("f"), fecha},
                     {QStringLiteral("t"), concepto},
                     {QStringLiteral("m"), comunes}});
}

// A settlement of the condominium, with the engine's key.
inline int Liquidacion(int idConsorcio, int mes = 1, int anio = 2024)
{
    return Insertar(QStringLiteral("INSERT INTO CO_Liquidaciones (idConsorcio, mes, anio, idEmpresa) VALUES (:c, :m, :a, 1) "
                                   "RETURNING idLiquidacion"),
                    {{QStringLiteral("c"), idConsorcio}, {QStringLiteral("m"), mes}, {QStringLiteral("a"), anio}});
}

// The expense marked as taken by a settlement of its own condominium (as
// another user's settlement does); the settlement's key.
inline int Liquidar(int idEgreso)
{
    // Taking the condominium from the expense keeps the settlement and the expense in agreement.
    const int consorcio = Valor(QStringLiteral("SELECT idConsorcio FROM CO_Egresos WHERE idEgreso = :e"),
                                {{QStringLiteral("e"), idEgreso}}).toInt();
    // Uses the default period, so two expenses of one condominium ask for two settlements of the
    // same month, 1/2024.
    const int liquidacion = Liquidacion(consorcio);
    TConsulta(QStringLiteral("UPDATE CO_Egresos SET idLiquidacion = :l WHERE idEgreso = :e"))
        .Bind(QStringLiteral("l"), liquidacion).Bind(QStringLiteral("e"), idEgreso).Exec();
    return liquidacion;
}
}
