/*
 * Reads, checks, saves and deletes quotes, and maps a company setting to a printed layout.
 * Loading, updating and deleting match the company as well as the id, so a quote of another
 * company behaves like a missing one and raises EZupel. Guardar validates before it opens a
 * transaction and confirms only after the row is written. Absent values are 0 or -1 in the struct
 * and may be null in the table, so loading and saving translate between the two.
 */
#include "sales_cash/rules/PresupuestoABM.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/Transaccion.h"
#include "session/FuncionesSesion.h"
#include "session/Globales.h"

namespace {
int Empresa() { return Sesion::UsuarioActual.idEmpresa; }
// A null that still carries its type, so a missing date is bound as a null date and not as an
// untyped value.
QVariant Nulo(QMetaType::Type t) { return QVariant(QMetaType(t)); }
// The audit columns store the letter of the mode a row was written in.
QChar LetraAuditoria(TModoPresupuestoABM modo)
{
    switch (modo) {
    case TModoPresupuestoABM::Alta: return u'A';
    case TModoPresupuestoABM::Modificacion: return u'M';
    case TModoPresupuestoABM::Detalle: return u'D';
    }
    return {};
}
}

QString PresupuestoABM::Titulo(TModoPresupuestoABM modo)
{
    switch (modo) {
    case TModoPresupuestoABM::Alta: return QStringLiteral("Nuevo Presupuesto");
    case TModoPresupuestoABM::Modificacion: return QStringLiteral("Modificación del Presupuesto");
    case TModoPresupuestoABM::Detalle: return QStringLiteral("Detalle del Presupuesto");
    }
    return {};
}

PresupuestoABM::TPresupuesto PresupuestoABM::Nuevo()
{
    // The other fields keep the struct's defaults, so a new quote fails Validar until a client and
    // a total above 0 are given.
    TPresupuesto p;
    p.fecha = QDate::currentDate();
    return p;
}

PresupuestoABM::TPresupuesto PresupuestoABM::Cargar(int idPresupuesto)
{
    // The values are read by position below, so the order of these columns and the indexes 0 to 7
    // must change together.
    TConsulta q(QStringLiteral("SELECT idPresupuesto, fecha, idPersona, detalle, detalleImportes, total, incluirEnCaja, idRecaudadora "
                               "FROM Presupuestos WHERE idPresupuesto = :id AND idEmpresa = :e"));
    q.Bind(QStringLiteral("id"), idPresupuesto).Bind(QStringLiteral("e"), Empresa()).Exec();
    if (!q.Next()) throw EZupel(QStringLiteral("No se encontró el presupuesto %1.").arg(idPresupuesto));
    TPresupuesto p;
    p.idPresupuesto = q.Valor(0).toInt();
    p.fecha = ComoFecha(q.Valor(1));
    // A null client becomes 0, which Validar rejects if the quote is saved again.
    p.idPersona = NVL(q.Valor(2), 0).toInt();
    p.detalle = q.Valor(3).toString();
    p.detalleImportes = q.Valor(4).toString();
    p.total = Currency::FromVariant(q.Valor(5));
    p.incluirEnCaja = ComoBool(NVL(q.Valor(6), false));
    // Null means no entity and becomes -1; Guardar writes any id not above 0 as null again, so
    // loading and saving keep it unchanged.
    p.idRecaudadora = NVL(q.Valor(7), -1).toInt();
    return p;
}

// Gathers all the failures instead of stopping at the first: a quote with no client and a total of
// 0 gives two lines. The final trim removes the last line break, so a valid quote gives an empty
// text.
QString PresupuestoABM::Validar(const TPresupuesto &p)
{
    QString m;
    if (p.idPersona <= 0) m += QStringLiteral("- Debe indicar el Cliente.\n");
    if (!(p.total > Currency())) m += QStringLiteral("- Falta indicar el Total.\n");
    return m.trimmed();
}

// Alta inserts and returns the id the database assigns; any other mode updates the row of
// p.idPresupuesto and returns that same id.
int PresupuestoABM::Guardar(const TPresupuesto &p, TModoPresupuestoABM modo)
{
    const QString errores = Validar(p);
    if (!errores.isEmpty()) throw EZupel(errores);
    QVariantMap v{{QStringLiteral("fecha"), p.fecha.isValid() ? QVariant(p.fecha) : Nulo(QMetaType::QDate)},
                  {QStringLiteral("idPersona"), p.idPersona},
                  {QStringLiteral("detalle"), p.detalle},
                  {QStringLiteral("detalleImportes"), p.detalleImportes},
                  {QStringLiteral("total"), p.total.ToVariant()},
                  {QStringLiteral("incluirEnCaja"), p.incluirEnCaja ? 1 : 0},
                  {QStringLiteral("idRecaudadora"), p.idRecaudadora > 0 ? QVariant(p.idRecaudadora) : Nulo(QMetaType::Int)}};
    // Must run before the binds below, which read fechaAlta or fechaMod, idUsuario, idEmpresa and
    // estado from the map although the list above does not set them.
    SetCamposAuditoria(v, LetraAuditoria(modo));
    TTransaccion t;
    int id = p.idPresupuesto;
    if (modo == TModoPresupuestoABM::Alta) {
        TConsulta q(QStringLiteral("INSERT INTO Presupuestos (fecha, idPersona, detalle, detalleImportes, total, incluirEnCaja, "
                                   "idRecaudadora, fechaAlta, idUsuario, idEmpresa, estado) VALUES (:fecha, :idPersona, :detalle, "
                                   ":detalleImportes, :total, :incluirEnCaja, :idRecaudadora, :fechaAlta, :idUsuario, :idEmpresa, :estado) "
                                   "RETURNING idPresupuesto"));
        // These names must equal both the placeholders and the map's keys. A key that is not in
        // the map yields an empty value and no error, so a misspelt one would go unnoticed here.
        for (const QString &c : {QStringLiteral("fecha"), QStringLiteral("idPersona"), QStringLiteral("detalle"),
                                 QStringLiteral("detalleImportes"), QStringLiteral("total"), QStringLiteral("incluirEnCaja"),
                                 QStringLiteral("idRecaudadora"), QStringLiteral("fechaAlta"), QStringLiteral("idUsuario"),
                                 QStringLiteral("idEmpresa"), QStringLiteral("estado")})
            q.Bind(c, v.value(c));
        id = int(q.InsertarDevolviendo());
    } else {
        TConsulta q(QStringLiteral("UPDATE Presupuestos SET fecha = :fecha, idPersona = :idPersona, detalle = :detalle, "
                                   "detalleImportes = :detalleImportes, total = :total, incluirEnCaja = :incluirEnCaja, "
                                   "idRecaudadora = :idRecaudadora, fechaMod = :fechaMod, idUsuario = :idUsuario, estado = :estado "
                                   "WHERE idPresupuesto = :id AND idEmpresa = :idEmpresa"));
        // Binds fechaMod where the insert binds fechaAlta, so the creation date stays as first
        // written.
        for (const QString &c : {QStringLiteral("fecha"), QStringLiteral("idPersona"), QStringLiteral("detalle"),
                                 QStringLiteral("detalleImportes"), QStringLiteral("total"), QStringLiteral("incluirEnCaja"),
                                 QStringLiteral("idRecaudadora"), QStringLiteral("fechaMod"), QStringLiteral("idUsuario"),
                                 QStringLiteral("idEmpresa"), QStringLiteral("estado")})
            q.Bind(c, v.value(c));
        q.Bind(QStringLiteral("id"), p.idPresupuesto).Exec();
        // An update that matches no row is not an SQL error, so the count has to be checked;
        // throwing here leaves before Confirmar.
        if (q.FilasAfectadas() == 0) throw EZupel(QStringLiteral("No se encontró el presupuesto %1.").arg(p.idPresupuesto));
    }
    t.Confirmar();
    return id;
}

// The inner join leaves out a quote whose client row does not exist. The marker after the last AND
// is not SQL and must be replaced by a condition before the query runs.
QString PresupuestoABM::SQLListado()
{
    // The detail is a memo; the grid shows its start as one line.
    return QStringLiteral("SELECT PR.idPresupuesto, PR.fecha, PR.idPersona, PR.detalle, PR.detalleImportes, PR.total, PR.incluirEnCaja, "
                          "PR.idRecaudadora, P.Nombre, P.Telefonos, SUBSTR(PR.detalle, 1, 300) AS ResumenDetalle "
                          "FROM Presupuestos PR JOIN Personas P ON P.idPersona = PR.idPersona "
                          "WHERE PR.idEmpresa = :idEmpresa AND __FILTRO_DE_BUSQUEDA__");
}

void PresupuestoABM::Eliminar(int idPresupuesto)
{
    TTransaccion t;
    TConsulta q(QStringLiteral("DELETE FROM Presupuestos WHERE idPresupuesto = :id AND idEmpresa = :e"));
    q.Bind(QStringLiteral("id"), idPresupuesto).Bind(QStringLiteral("e"), Empresa()).Exec();
    // Tells a quote that was already gone, or belongs to another company, from a real deletion.
    if (q.FilasAfectadas() == 0) throw EZupel(QStringLiteral("No se encontró el presupuesto %1.").arg(idPresupuesto));
    t.Confirmar();
}

QString PresupuestoABM::PreguntaEliminar(const QString &cliente)
{
    return QStringLiteral("¿Confirma que desea eliminar el presupuesto del Cliente ") + cliente + QStringLiteral(" ?");
}

TOpciones PresupuestoABM::Recaudadoras() { return Catalogos::Recaudadoras(Catalogos::TRecaudadoras::QueSumanEntradas); }

// Only 4 is pre-printed; 0, 6 and anything above 7 are generic. The rest, namely 1, 2, 3, 5, 7 and
// negative numbers, have no layout: 8 prints the generic form while 7 prints nothing.
PresupuestoABM::TFormato PresupuestoABM::FormatoDe(int f)
{
    if (f == 4) return TFormato::Preimpreso;
    if (f == 6 || f == 0 || f > 7) return TFormato::Generico;
    return TFormato::NoDisponible;
}
