/*
 * Builds the lists of options by handing a fixed SELECT to Leer, which binds the parameters, runs
 * it and turns each row into an id and a text. Lists that belong to a company add the pair from
 * Empresa(), taken from the session's current user. Nothing is kept between calls, so each one
 * reads the tables again, and no matching rows means an empty list.
 */
#include "session/Catalogos.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "session/Globales.h"

namespace {
// Whole numbers are given as int whatever width the engine reads them with,
// so a combo finds them by an int id.
QVariant Clave(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
        return v.toInt();
    // Text codes, and ids that are int already, pass through unchanged.
    default:
        return v;
    }
}

// Runs a statement whose first two columns are the id and the text, on the
// session's connection unless another is given.
TOpciones Leer(const QString &sql, const QList<QPair<QString, QVariant>> &parametros = {}, const QSqlDatabase &db = {})
{
    // A default QSqlDatabase is not valid, so leaving out `db` selects the session's connection.
    TConsulta q(db.isValid() ? db : TDM::Conexion(), sql);
    for (const auto &p : parametros) q.Bind(p.first, p.second);
    q.Exec();
    TOpciones r;
    while (q.Next()) r.append({Clave(q.Valor(0)), ComoTexto(q.Valor(1))});
    return r;
}

// Read at the time of each call, so a list follows the company of the current user. Statements
// using it must name the parameter :idEmpresa.
QPair<QString, QVariant> Empresa() { return {QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa}; }
}

TOpciones Catalogos::Paises() { return Leer(QStringLiteral("SELECT idPais, Nombre FROM Paises ORDER BY Nombre")); }

TOpciones Catalogos::Provincias(int idPais)
{
    return Leer(QStringLiteral("SELECT idProvincia, Nombre FROM Provincias WHERE idPais = :idPais ORDER BY Nombre"),
                {{QStringLiteral("idPais"), idPais}});
}

TOpciones Catalogos::Localidades(int idProvincia)
{
    return Leer(QStringLiteral("SELECT idLocalidad, Nombre FROM Localidades WHERE idProvincia = :idProvincia ORDER BY Nombre"),
                {{QStringLiteral("idProvincia"), idProvincia}});
}

TOpciones Catalogos::Barrios(int idLocalidad)
{
    // Both filters are needed: the locality alone would also bring other companies'
    // neighbourhoods.
    return Leer(QStringLiteral("SELECT idBarrio, nombre FROM Barrios WHERE idLocalidad = :idLocalidad AND idEmpresa = :idEmpresa "
                               "ORDER BY nombre"),
                {{QStringLiteral("idLocalidad"), idLocalidad}, Empresa()});
}

TOpciones Catalogos::Monedas(TOrden orden)
{
    // The order is chosen between two whole statements because a column name in ORDER BY cannot be
    // a bound value.
    return Leer(orden == TOrden::PorId ? QStringLiteral("SELECT idMoneda, Nombre FROM Monedas ORDER BY idMoneda")
                                       : QStringLiteral("SELECT idMoneda, Nombre FROM Monedas ORDER BY Nombre"));
}

TOpciones Catalogos::Operaciones(TOrden orden)
{
    return Leer(orden == TOrden::PorId ? QStringLiteral("SELECT idOperacion, operacion FROM Operaciones ORDER BY idOperacion")
                                       : QStringLiteral("SELECT idOperacion, operacion FROM Operaciones ORDER BY operacion"));
}

TOpciones Catalogos::EstadosInmueble()
{
    return Leer(QStringLiteral("SELECT idEstado, descripcion FROM Estados ORDER BY descripcion"));
}

TOpciones Catalogos::TiposDeInmuebles()
{
    return Leer(QStringLiteral("SELECT idTipo, Nombre FROM TiposDeInmuebles WHERE idEmpresa = :idEmpresa ORDER BY Nombre"), {Empresa()});
}

TOpciones Catalogos::Usuarios()
{
    return Leer(QStringLiteral("SELECT idUsuario, Nombre FROM Usuarios WHERE idEmpresa = :idEmpresa ORDER BY Nombre"), {Empresa()});
}

TOpciones Catalogos::EstadosSeguimiento()
{
    // Ordered by id, not by text, unlike most lists here.
    return Leer(QStringLiteral("SELECT idEstadoSeguimiento, Descripcion FROM SL_EstadosSeguimiento ORDER BY idEstadoSeguimiento"));
}

TOpciones Catalogos::CondicionesIva()
{
    return Leer(QStringLiteral("SELECT idCondIva, Descripcion FROM CondicionesIva ORDER BY Descripcion"));
}

TOpciones Catalogos::Profesiones()
{
    return Leer(QStringLiteral("SELECT idProfesion, descripcion FROM Profesiones WHERE idEmpresa = :idEmpresa ORDER BY descripcion"),
                {Empresa()});
}

TOpciones Catalogos::GastosFijosGenericos()
{
    // UPPER makes the exclusion cover lower case, so "mo" is left out like "MO". A row whose
    // codigo is NULL is left out as well, since NOT IN is not true for NULL.
    return Leer(QStringLiteral("SELECT idGastoFijoGenerico, descripcion FROM GastosFijosGenericos "
                               "WHERE UPPER(codigo) NOT IN ('F', 'H', 'MO') ORDER BY descripcion"));
}

TOpciones Catalogos::TiposDeGastoContrato()
{
    return Leer(QStringLiteral("SELECT idTipoGasto, descripcion FROM TiposDeGastoContrato ORDER BY descripcion"));
}

TOpciones Catalogos::Recaudadoras(TRecaudadoras cuales, bool sinMayusculas, const QSqlDatabase &db)
{
    // In the order of TRecaudadoras.
    static const QString filtros[] = {QString(), QStringLiteral(" AND enteFiscal = 1"), QStringLiteral(" AND COALESCE(sumaComoEntrada, 0) = 1")};
    // Goes into the statement as a column name, either bare or wrapped by the dialect's
    // expression; it is never a bound value.
    const QString nombre = QStringLiteral("nombre");
    // The filter is picked by the numeric value of `cuales`, so a new TRecaudadoras value needs
    // its entry at the same position of `filtros`. Fiscales is 1 and adds " AND enteFiscal = 1";
    // Todas is 0 and adds nothing. Each fragment brings its own leading space.
    return Leer(QStringLiteral("SELECT idRecaudadora, nombre FROM EntidadesRecaudadoras WHERE idEmpresa = :idEmpresa") + filtros[int(cuales)]
                    + QStringLiteral(" ORDER BY ") + (sinMayusculas ? Dialecto::SinMayusculas(nombre) : nombre),
                {Empresa()}, db);
}

TOpciones Catalogos::Recaudadoras(bool soloFiscales)
{
    // Both calls reach the overload above: a scoped enum does not convert to bool, so this one
    // cannot call itself.
    return soloFiscales ? Recaudadoras(TRecaudadoras::Fiscales, true) : Recaudadoras(TRecaudadoras::Todas);
}

TOpciones Catalogos::PropietariosConInmuebles()
{
    // The join gives one row per property, and DISTINCT reduces them: an owner of three properties
    // appears once. The company is checked on the property, not on the person.
    return Leer(QStringLiteral("SELECT DISTINCT P.idPersona, P.Nombre FROM Personas P INNER JOIN Inmuebles I ON I.idPropietario = P.idPersona "
                               "WHERE I.idEmpresa = :idEmpresa ORDER BY P.Nombre"),
                {Empresa()});
}
