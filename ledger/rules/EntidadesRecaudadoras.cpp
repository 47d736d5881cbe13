/*
 * Applies the rules for collecting entities and supplies the SQL of their panel. Referencias is
 * the single list of columns that point to an entity; TieneRelaciones walks it, and Eliminar
 * relies on that answer before it deletes. VerificarFlags touches no database and returns its
 * verdict as text, while Eliminar reports a refusal by throwing.
 */
#include "ledger/rules/EntidadesRecaudadoras.h"
#include "base/Error.h"
#include "base/Fabricante.h"
#include "db/Consulta.h"
#include "db/Transaccion.h"
#include "session/Globales.h"

const QList<EntidadesRecaudadoras::TReferencia> &EntidadesRecaudadoras::Referencias()
{
    // Built on the first call and kept for the whole run, so callers may hold the returned
    // reference.
    static const QList<TReferencia> r = {
        {"Alquileres", "idRecaudadora"},
        {"ReservasDeAlquiler", "idRecaudadora"},
        {"ReservasDeVenta", "idRecaudadora"},
        {"Ventas", "idRecaudadora"},
        {"ENTRADA_SALIDA", "idRecaudadora"},
        {"ConceptosProgramadosInquilinos", "idRecaudadora"},
        {"Presupuestos", "idRecaudadora"},
        {"GastosFijosEmpresa", "idRecaudadora"},
        {"PagosAlquilerPropEnc", "idRecaudadora"},
        {"LiquidacionesPropietarios", "idRecaudadora"},
        {"ConceptosProgramadosPropietarios", "idRecaudadora"},
    };
    return r;
}

QString EntidadesRecaudadoras::VerificarFlags(bool sumaComoEntrada, bool restaComoSalida)
{
    // Only both flags set together is refused; neither set is accepted, as is either one alone.
    if (!(sumaComoEntrada && restaComoSalida)) return {};
    const QString contacto = Fabricante::UrlContacto();
    const QString soporte = contacto.isEmpty()
                                ? Fabricante::NoConfigurado(QStringLiteral("la página de contacto del soporte técnico"),
                                                            QStringLiteral("UrlContacto"))
                                : QStringLiteral("Ante cualquier duda comuníquese con nuestro soporte técnico: %1").arg(contacto);
    return QStringLiteral("La entidad no puede restar y sumar a la vez en caja.\n") + soporte;
}

bool EntidadesRecaudadoras::TieneRelaciones(int idRecaudadora)
{
    // Each pair becomes one query, the first being "SELECT 1 FROM Alquileres WHERE idRecaudadora =
    // :id LIMIT 1". The search ends at the first table with a matching row. Identifiers can't be
    // bound as parameters, so they are put into the text and only the id is bound.
    for (const TReferencia &r : Referencias()) {
        // The names are the program's own constants, never input.
        TConsulta q(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = :id LIMIT 1")
                        .arg(QLatin1String(r.tabla), QLatin1String(r.columna)));
        if (q.Bind(QStringLiteral("id"), idRecaudadora).Escalar().isValid()) return true;
    }
    return false;
}

// The in-use check and the delete share one transaction, and each refusal throws before Confirmar.
// The check doesn't look at the company, so the id of another company's entity that is in use
// raises TextoEnUso, not the message below.
void EntidadesRecaudadoras::Eliminar(int idRecaudadora)
{
    TTransaccion t;
    if (TieneRelaciones(idRecaudadora)) throw EZupel(TextoEnUso);
    TConsulta q(QStringLiteral("DELETE FROM EntidadesRecaudadoras WHERE idRecaudadora = :id AND idEmpresa = :idEmpresa"));
    q.Bind(QStringLiteral("id"), idRecaudadora).Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa).Exec();
    // The delete is limited to the current company, so zero rows means either a missing entity or
    // a foreign one; the message names both.
    if (q.FilasAfectadas() == 0) throw EZupel(QStringLiteral("La Entidad Recaudadora ya no existe o pertenece a otra empresa."));
    t.Confirmar();
}

QString EntidadesRecaudadoras::SQLListado()
{
    // The marker __FILTRO_DE_BUSQUEDA__ must be replaced by a condition before the text can run.
    return QStringLiteral("SELECT idRecaudadora, nombre, sumaComoEntrada, restaComoSalida, divideGanancias, porcentajeGanancias\n"
                          "FROM EntidadesRecaudadoras WHERE idEmpresa = :idEmpresa AND __FILTRO_DE_BUSQUEDA__ ORDER BY nombre");
}

TSentenciasActualizacion EntidadesRecaudadoras::Sentencias()
{
    // The order is insert, update, delete. The key is matched through :OLD_idRecaudadora, and the
    // update uses idEmpresa only as a condition, so an edit can't move an entity to another
    // company. The insert writes fechaAlta and the update fechaMod, which keeps the creation date
    // intact.
    return {QStringLiteral("INSERT INTO EntidadesRecaudadoras (nombre, sumaComoEntrada, restaComoSalida, divideGanancias, "
                           "porcentajeGanancias, fechaAlta, idUsuario, idEmpresa, estado) VALUES (:nombre, :sumaComoEntrada, "
                           ":restaComoSalida, :divideGanancias, :porcentajeGanancias, :fechaAlta, :idUsuario, :idEmpresa, :estado)"),
            QStringLiteral("UPDATE EntidadesRecaudadoras SET nombre = :nombre, sumaComoEntrada = :sumaComoEntrada, "
                           "restaComoSalida = :restaComoSalida, divideGanancias = :divideGanancias, "
                           "porcentajeGanancias = :porcentajeGanancias, fechaMod = :fechaMod, idUsuario = :idUsuario, estado = :estado "
                           "WHERE idRecaudadora = :OLD_idRecaudadora AND idEmpresa = :idEmpresa"),
            QStringLiteral("DELETE FROM EntidadesRecaudadoras WHERE idRecaudadora = :OLD_idRecaudadora AND idEmpresa = :idEmpresa")};
}
