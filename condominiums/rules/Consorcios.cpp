/*
 * Supplies the condominium list query and deletes a condominium. Eliminar does everything in one
 * transaction: it updates the row to hold it, asks TieneRelaciones about expenses and settlements,
 * then removes the units and the row. A refusal raises EZupel before anything is deleted.
 */
#include "condominiums/rules/Consorcios.h"
#include "base/Error.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/PlantillaSQL.h"
#include "db/Transaccion.h"
#include "session/Globales.h"
#include <QSqlDriver>


QString Consorcios::SQLListado()
{
    // The left join keeps condominiums without a locality. The text ends in AND, so whatever
    // replaces the marker must be a complete condition.
    return QStringLiteral("SELECT C.idConsorcio, C.nombre AS Nombre, L.Nombre AS Localidad, C.direccion AS Direccion "
                          "FROM CO_Consorcios C LEFT JOIN Localidades L ON L.idLocalidad = C.idLocalidad "
                          "WHERE C.idEmpresa = :idEmpresa AND ") +
           TPlantillaSQL::Marcador;
}

QString Consorcios::TextoConfirmarEliminacion(const QString &nombre)
{
    return QStringLiteral("¿ Realmente desea ELIMINAR el Consorcio : ") + nombre + QStringLiteral(" ?");
}

QString Consorcios::MensajeConRelaciones()
{
    return QStringLiteral("No se puede eliminar el consorcio ya que tiene gastos o liquidaciones relacionadas.");
}

bool Consorcios::TieneRelaciones(int idConsorcio)
{
    const QSqlDatabase db = TDM::Conexion();
    TConsulta gastos(db, QStringLiteral("SELECT 1 FROM CO_Egresos WHERE idConsorcio = :id"));
    gastos.Bind(QStringLiteral("id"), idConsorcio).Exec();
    // One row is enough; settlements are looked up only when there are no expenses.
    if (gastos.Next()) return true;
    TConsulta liq(db, QStringLiteral("SELECT 1 FROM CO_Liquidaciones WHERE idConsorcio = :id"));
    liq.Bind(QStringLiteral("id"), idConsorcio).Exec();
    return liq.Next();
}

void Consorcios::Eliminar(int idConsorcio)
{
    TTransaccion t;
    // The condominium row is touched first, so a concurrent expense (which
    // references it) waits for this transaction or is refused by the key.
    TConsulta existe(QStringLiteral("UPDATE CO_Consorcios SET nombre = nombre WHERE idConsorcio = :id AND idEmpresa = :e"));
    existe.Bind(QStringLiteral("id"), idConsorcio).Bind(QStringLiteral("e"), Sesion::UsuarioActual.idEmpresa).Exec();
    // This also proves the condominium is the company's, which is why the deletes below filter by
    // id alone.
    if (existe.FilasAfectadas() == 0) throw EZupel(QStringLiteral("No se encontró el consorcio %1.").arg(idConsorcio));
    if (TieneRelaciones(idConsorcio)) throw EZupel(MensajeConRelaciones());
    const QList<QPair<QString, QVariant>> id{{QStringLiteral("id"), idConsorcio}};
    // Units refer to the condominium, so they go first.
    EjecutarSQL(QStringLiteral("DELETE FROM CO_UnidadFuncional WHERE idConsorcio = :id"), id);
    EjecutarSQL(QStringLiteral("DELETE FROM CO_Consorcios WHERE idConsorcio = :id"), id);
    t.Confirmar();
}
