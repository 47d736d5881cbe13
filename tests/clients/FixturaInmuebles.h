/*
 * Inserts a property and the rows that hang from it, and reads single values back. Inmueble comes
 * first, since GastoFijo, Operacion and Alquiler take the id it returns. Those three write company
 * 1, while TDatos can put the property in another.
 */
#pragma once
// Rows for the property tests: a property with its type, state and address,
// its fixed expenses, operations and contracts.
#include "db/Consulta.h"
#include <QVariant>

namespace FixturaInmuebles {
// The defaults are enough for an insert, so a test sets just the fields it is about. A QVariant
// left unset is stored as NULL, which is how a property goes without owner or floor.
struct TDatos {
    QString codigo = QStringLiteral("CA1");
    int idTipo = 1; // "Casa" of company 1
    QVariant idEstado = 1;
    QVariant direccion = QStringLiteral("San Martín 123");
    QVariant numero, piso, dpto;
    QVariant idPropietario, idDerivador;
    int archivado = 0;
    int empresa = 1;
};

inline int Inmueble(const TDatos &d)
{
    TConsulta q(QStringLiteral(
        "INSERT INTO Inmuebles (codigo, idTipoInmueble, idEstado, archivado, direccion, numero, piso, dpto, idPropietario, "
        "idDerivador, idPais, fechaIngreso, idEmpresa) VALUES (:c, :t, :s, :a, :d, :n, :p, :dp, :pr, :de, 1, :f, :e) RETURNING idInmueble"));
    // The country is fixed at 1 and the entry date at 1 March 2024, so results do not depend on
    // the day of the run.
    q.Bind(QStringLiteral("c"), d.codigo).Bind(QStringLiteral("t"), d.idTipo).Bind(QStringLiteral("s"), d.idEstado)
        .Bind(QStringLiteral("a"), d.archivado).Bind(QStringLiteral("d"), d.direccion).Bind(QStringLiteral("n"), d.numero)
        .Bind(QStringLiteral("p"), d.piso).Bind(QStringLiteral("dp"), d.dpto).Bind(QStringLiteral("pr"), d.idPropietario)
        .Bind(QStringLiteral("de"), d.idDerivador).Bind(QStringLiteral("f"), QDate(2024, 3, 1)).Bind(QStringLiteral("e"), d.empresa);
    return int(q.InsertarDevolviendo());
}

// A fixed expense flagged for the given months (1-12).
inline void GastoFijo(int inmueble, const QString &descripcion, const QString &monto, const QList<int> &meses,
                      bool comprobante = false, bool porcentaje = false, const QVariant &porc = QVariant())
{
    // Indexed by month minus one: month 1 takes "aplicaEnero" and month 12 "aplicaDiciembre". A
    // number outside 1 to 12 would read beyond the array.
    static const char *const m[] = {"aplicaEnero", "aplicaFebrero", "aplicaMarzo", "aplicaAbril", "aplicaMayo", "aplicaJunio",
                                    "aplicaJulio", "aplicaAgosto", "aplicaSeptiembre", "aplicaOctubre", "aplicaNoviembre",
                                    "aplicaDiciembre"};
    QString columnas, valores;
    // Both texts grow together to keep columns and values matched. For {1, 12} they become ",
    // aplicaEnero, aplicaDiciembre" and ", 1, 1"; an empty list adds nothing, and a repeated month
    // would name its column twice.
    for (int i : meses) {
        columnas += QStringLiteral(", ") + QLatin1String(m[i - 1]);
        valores += QStringLiteral(", 1");
    }
    TConsulta q(QStringLiteral("INSERT INTO GastosFijosDeInmueble (idInmueble, descripcion, monto, solicitarComprobante, "
                               "calculaPorcentaje, porcentaje, idEmpresa%1) VALUES (:i, :d, :m, :c, :p, :porc, 1%2)")
                    .arg(columnas, valores));
    q.Bind(QStringLiteral("i"), inmueble).Bind(QStringLiteral("d"), descripcion).Bind(QStringLiteral("m"), monto)
        .Bind(QStringLiteral("c"), comprobante ? 1 : 0).Bind(QStringLiteral("p"), porcentaje ? 1 : 0).Bind(QStringLiteral("porc"), porc);
    q.Exec();
}

// The currency is fixed at 1. The price is a QVariant, so a test can pass text or a null.
inline void Operacion(int inmueble, int operacion, const QVariant &precio)
{
    EjecutarSQL(QStringLiteral("INSERT INTO OperacionesDeInmueble (idInmueble, idOperacion, precio, idMoneda, idEmpresa) "
                               "VALUES (:i, :o, :p, 1, 1)"),
                {{QStringLiteral("i"), inmueble}, {QStringLiteral("o"), operacion}, {QStringLiteral("p"), precio}});
}

inline int Alquiler(int inmueble, int activo)
{
    TConsulta q(QStringLiteral("INSERT INTO Alquileres (idInmueble, activo, idEmpresa) VALUES (:i, :a, 1) RETURNING idAlquiler"));
    q.Bind(QStringLiteral("i"), inmueble).Bind(QStringLiteral("a"), activo);
    return int(q.InsertarDevolviendo());
}

// The statement must use :id as its placeholder.
inline QVariant Columna(const QString &sql, int id)
{
    return TConsulta(sql).Bind(QStringLiteral("id"), id).Escalar();
}
}
