/*
 * Numbers and writes new catalogue attributes inside a transaction, and returns as plain text the
 * SQL that lists them and their types.
 */
#include "clients/rules/NuevoAtributoDinamico.h"
#include "db/Consulta.h"
#include "db/Dialecto.h"
#include "db/Transaccion.h"
#include "session/Globales.h"
#include <QDate>

int NuevoAtributoDinamico::Insertar(const QString &descripcion, int idTipoAtributo, QSqlDatabase db)
{
    TTransaccion t(db);
    // The lock has to come before MAX is read: two connections that both read 41 would both try to
    // insert 42. An empty table gives 0 + 1 = 1.
    Dialecto::BloquearTabla(db, QStringLiteral("AtributosDinamicos"));
    const int id = TConsulta(db, QStringLiteral("SELECT COALESCE(MAX(idAtributoDinamico), 0) + 1 FROM AtributosDinamicos")).Escalar().toInt();
    TConsulta(db, QStringLiteral("INSERT INTO AtributosDinamicos (idAtributoDinamico, descAtributo, idTipoAtributo, fechaAlta, "
                                 "fechaMod, idUsuario, idEmpresa, estado) VALUES (:id, :desc, :tipo, :alta, NULL, :usuario, "
                                 ":empresa, 'A')"))
        .Bind(QStringLiteral("id"), id)
        .Bind(QStringLiteral("desc"), descripcion)
        .Bind(QStringLiteral("tipo"), idTipoAtributo)
        .Bind(QStringLiteral("alta"), QDate::currentDate())
        .Bind(QStringLiteral("usuario"), UsuarioActual.idUsuario)
        .Bind(QStringLiteral("empresa"), UsuarioActual.idEmpresa)
        .Exec();
    t.Confirmar();
    return id;
}

QString NuevoAtributoDinamico::SQLTipos()
{
    // The limit of 6 applies only to this query; SQLListado joins the types without it, so an
    // attribute of a higher type is still listed.
    return QStringLiteral("SELECT idTipoAtributo, descTipoAtributo FROM TiposDeAtributo WHERE idTipoAtributo <= 6 ORDER BY idTipoAtributo");
}

QString NuevoAtributoDinamico::SQLListado()
{
    // The search token stands where a condition belongs and is not a bound parameter, so a
    // condition has to replace it before the query runs.
    return QStringLiteral(
        "SELECT A.idAtributoDinamico, A.descAtributo, A.idTipoAtributo, T.descTipoAtributo, A.idEmpresa\n"
        "FROM AtributosDinamicos A INNER JOIN TiposDeAtributo T ON T.idTipoAtributo = A.idTipoAtributo\n"
        "WHERE ((1 = 1) OR (A.idEmpresa = :idEmpresa)) AND __FILTRO_DE_BUSQUEDA__ ORDER BY A.descAtributo");
}
