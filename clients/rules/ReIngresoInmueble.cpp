/*
 * Finds a property by code and puts it back among the available ones. ReIngresar first proves that
 * the property belongs to the current company, then changes its state, records the re-entry and
 * optionally deletes its operations, and commits last.
 */
#include "clients/rules/ReIngresoInmueble.h"
#include "base/Error.h"
#include "clients/rules/BuscarInmueble.h"
#include "clients/rules/Inmueble.h"
#include "db/Consulta.h"
#include "db/Dialecto.h"
#include "db/Transaccion.h"
#include "session/Globales.h"

int ReIngresoInmueble::BuscarPorCodigo(const QString &codigo)
{
    // Any state: a sold or archived property is what gets re-entered.
    return BuscarInmueble::BuscarPorCodigo(codigo, -1, u'X', -1).idInmueble;
}

void ReIngresoInmueble::ReIngresar(int idInmueble, const QDate &fecha, const QString &obs, bool eliminarOperaciones)
{
    TTransaccion t;
    // The statements below select by idInmueble alone, so this test is what keeps them within the
    // company. It has to come before the first write.
    TConsulta existe(QStringLiteral("SELECT 1 FROM Inmuebles WHERE idInmueble = :id AND idEmpresa = :idEmpresa"));
    existe.Bind(QStringLiteral("id"), idInmueble).Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa);
    if (!existe.Escalar().isValid()) throw EZupel(QStringLiteral("No se encontró el inmueble a re ingresar."));
    GuardarEstadoInmueble(idInmueble, Sesion::EstadosInmueble.Disponible);
    // An empty note is stored as NULL, not as an empty text.
    TConsulta(QStringLiteral("INSERT INTO ReingresosDeInmuebles (idInmueble, fecha, obs) VALUES (:id, :fecha, :obs)"))
        .Bind(QStringLiteral("id"), idInmueble).Bind(QStringLiteral("fecha"), fecha)
        .Bind(QStringLiteral("obs"), obs.isEmpty() ? QVariant() : QVariant(obs)).Exec();
    if (eliminarOperaciones)
        TConsulta(QStringLiteral("DELETE FROM OperacionesDeInmueble WHERE idInmueble = :id")).Bind(QStringLiteral("id"), idInmueble).Exec();
    // Reached only when each step above succeeded; an exception leaves the function before the
    // commit.
    t.Confirmar();
}
