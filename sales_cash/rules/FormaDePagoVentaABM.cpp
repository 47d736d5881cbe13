/*
 * Keeps the payment plan of a reservation or a sale as rows in a cache and holds the rules for
 * changing it. NuevoPlan gives the cache the statements of the plan's table and CargarPlan fills
 * it; Item turns a row into an editable item and Fila turns the item back into a row. The plan
 * kind must be the same in all calls on one cache, because it picks the table, the fields of a row
 * and whether paid instalments are locked. The checks return an empty text or list when the
 * operation may go on, and the removing functions don't run them.
 */
#include "sales_cash/rules/FormaDePagoVentaABM.h"
#include "base/Fallos.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "base/Redondeo.h"
#include "db/DM.h"
#include "session/FuncionesSesion.h"
#include "db/FuncionesBD.h"

namespace {
// An invalid date is bound as a null of date type, so an item without a due date leaves its column
// empty.
QVariant Fecha(const QDate &d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>()); }
QString Importe(const QVariant &v) { return FormatearImporte(Currency::FromVariant(v), 2); }
QString FechaTexto(const QVariant &v)
{
    const QDate d = ComoFecha(v);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}
}

// Gathers every failing condition instead of stopping at the first, so the user sees them all at
// once. A description of blanks counts as missing, though Fila stores the text untrimmed.
QStringList FormaDePagoVentaABM::Validar(const TItemPlan &item)
{
    QStringList l;
    if (item.descripcion.trimmed().isEmpty()) l << QStringLiteral("- Falta indicar la descripción de la forma de pago.");
    if (!PositivoEnCentavos(item.monto)) l << QStringLiteral("- Debe indicar un monto mayor a cero.");
    if (item.idMoneda <= 0) l << QStringLiteral("- Falta indicar la moneda del pago.");
    return l;
}

QString FormaDePagoVentaABM::Titulo(TModoFormaDePagoVentaABM modo)
{
    switch (modo) {
    case TModoFormaDePagoVentaABM::Alta: return QStringLiteral("Nueva forma de pago");
    case TModoFormaDePagoVentaABM::Modificacion: return QStringLiteral("Modificación de forma de pago");
    }
    return {};
}

// The caller owns the returned cache, which has no rows until CargarPlan or AgregarCuotas runs.
// The placeholders are matched by name with the keys Fila writes, so a column added to a statement
// needs its key there too. The parent id (idReserva or idVenta) is not among those keys and has to
// be supplied separately.
std::unique_ptr<TFilasEnCache> FormaDePagoVentaABM::NuevoPlan(TPlan plan)
{
    auto f = std::make_unique<TFilasEnCache>();
    // Reservation rows are inserted unpaid and their update never touches fechaPago. Sale rows
    // start with liquidado and depositadoEnbanco at 0, and their update leaves both alone,
    // together with idEmpresa and fechaAlta, so editing an instalment does not reset them.
    if (plan == TPlan::Reserva) {
        f->SetSentencias({QStringLiteral("INSERT INTO FormasDePagoReservasVenta (idReserva, descripcion, fechaVto, fechaPago, "
                                         "interesMoraDiario, monto, honorariosInmo, idMoneda) VALUES (:idReserva, :descripcion, "
                                         ":fechaVto, NULL, :interesMoraDiario, :monto, :honorariosInmo, :idMoneda) "
                                         "RETURNING idFormaDePago"),
                          QStringLiteral("UPDATE FormasDePagoReservasVenta SET descripcion = :descripcion, fechaVto = :fechaVto, "
                                         "interesMoraDiario = :interesMoraDiario, monto = :monto, honorariosInmo = :honorariosInmo, "
                                         "idMoneda = :idMoneda WHERE idFormaDePago = :OLD_idFormaDePago"),
                          QStringLiteral("DELETE FROM FormasDePagoReservasVenta WHERE idFormaDePago = :OLD_idFormaDePago")});
    } else {
        // A removed instalment takes its payments on account with it (the
        // dialog only lets unpaid ones go).
        f->SetSentencias({QStringLiteral("INSERT INTO FormasDePagoVentas (idVenta, descripcion, fechaVto, fechapago, "
                                         "interesMoraDiario, monto, pagado, honorariosInmo, idMoneda, liquidado, depositadoEnbanco, "
                                         "fechaAlta, idUsuario, idEmpresa, estado) VALUES (:idVenta, :descripcion, :fechaVto, "
                                         ":fechaPago, :interesMoraDiario, :monto, :pagado, :honorariosInmo, :idMoneda, 0, 0, "
                                         ":fechaAlta, :idUsuario, :idEmpresa, :estado) RETURNING idFormaDePago"),
                          QStringLiteral("UPDATE FormasDePagoVentas SET descripcion = :descripcion, fechaVto = :fechaVto, "
                                         "fechapago = :fechaPago, interesMoraDiario = :interesMoraDiario, monto = :monto, "
                                         "pagado = :pagado, honorariosInmo = :honorariosInmo, idMoneda = :idMoneda, "
                                         "fechaMod = :fechaMod, idUsuario = :idUsuario, estado = :estado "
                                         "WHERE idFormaDePago = :OLD_idFormaDePago"),
                          QStringLiteral("DELETE FROM FormasDePagoVentas WHERE idFormaDePago = :OLD_idFormaDePago")});
    }
    // Must name the same column that the inserts return and that the updates and deletes look for
    // as OLD_idFormaDePago.
    f->SetCampoClave(QStringLiteral("idFormaDePago"));
    // The grid shows the currency's name and not its id, which is why each row carries
    // nombreMoneda although no statement saves it.
    f->SetColumnas({{QStringLiteral("fechaVto"), QStringLiteral("Fecha Vto"), FechaTexto},
                    {QStringLiteral("descripcion"), QStringLiteral("Descripción")},
                    {QStringLiteral("monto"), QStringLiteral("Monto"), Importe},
                    {QStringLiteral("nombreMoneda"), QStringLiteral("Moneda")}});
    return f;
}

void FormaDePagoVentaABM::CargarPlan(TFilasEnCache &filas, TPlan plan, int idPadre)
{
    // Undated items come first and equal dates fall back to the id, so the order is stable between
    // loads. The left join keeps items that have no currency. The sale query repeats fechapago as
    // fechaPago, the spelling that Pagada and the update's parameter use.
    const QString sql = plan == TPlan::Reserva
        ? QStringLiteral("SELECT F.*, M.Nombre AS nombreMoneda FROM FormasDePagoReservasVenta F "
                         "LEFT JOIN Monedas M ON M.idMoneda = F.idMoneda WHERE F.idReserva = :id "
                         "ORDER BY F.fechaVto NULLS FIRST, F.idFormaDePago")
        : QStringLiteral("SELECT F.*, F.fechapago AS fechaPago, M.Nombre AS nombreMoneda FROM FormasDePagoVentas F "
                         "LEFT JOIN Monedas M ON M.idMoneda = F.idMoneda WHERE F.idVenta = :id "
                         "ORDER BY F.fechaVto NULLS FIRST, F.idFormaDePago");
    filas.Cargar(TDM::Conexion(), sql, {{QStringLiteral("id"), idPadre}});
}

namespace {
// The audit columns store the letter of the mode a row was written in.
QChar LetraAuditoria(TModoFormaDePagoVentaABM modo)
{
    switch (modo) {
    case TModoFormaDePagoVentaABM::Alta: return u'A';
    case TModoFormaDePagoVentaABM::Modificacion: return u'M';
    }
    return {};
}
}

// The currency's name is looked up here because a row added or edited in the cache has not been
// through the join in CargarPlan.
QVariantMap FormaDePagoVentaABM::Fila(TPlan plan, const TItemPlan &item, TModoFormaDePagoVentaABM modo)
{
    QVariantMap v{{QStringLiteral("descripcion"), item.descripcion.left(100)},
                  {QStringLiteral("monto"), item.monto.ToVariant()},
                  {QStringLiteral("idMoneda"), item.idMoneda > 0 ? QVariant(item.idMoneda) : QVariant(QMetaType::fromType<int>())},
                  {QStringLiteral("nombreMoneda"), item.idMoneda > 0 ? GetNombreMoneda(item.idMoneda) : QString()},
                  {QStringLiteral("honorariosInmo"), item.honorariosInmo.ToVariant()},
                  {QStringLiteral("fechaVto"), Fecha(item.fechaVto)},
                  {QStringLiteral("interesMoraDiario"), item.interesMoraDiario.ToVariant()}};
    // Only the sale statements have placeholders for the payment and audit values, so a
    // reservation row goes without them.
    if (plan == TPlan::Venta) {
        v[QStringLiteral("fechaPago")] = Fecha(item.fechaPago);
        v[QStringLiteral("pagado")] = item.pagado.ToVariant();
        SetCamposAuditoria(v, LetraAuditoria(modo));
    }
    return v;
}

FormaDePagoVentaABM::TItemPlan FormaDePagoVentaABM::Item(const QVariantMap &fila)
{
    auto valor = [&](const char *campo) {
        // Map keys are case sensitive but a server may fold column names, hence the scan instead
        // of a direct lookup. Keys are visited in sorted order, capitals first: if a row holds
        // both fechaPago and fechapago, the first one wins, and that is the key Fila writes.
        for (auto it = fila.begin(); it != fila.end(); ++it)
            if (it.key().compare(QLatin1String(campo), Qt::CaseInsensitive) == 0) return it.value();
        return QVariant();
    };
    TItemPlan i;
    i.descripcion = ComoTexto(valor("descripcion"));
    i.monto = Currency::FromVariant(valor("monto"));
    i.idMoneda = NVL(valor("idMoneda"), 0).toInt();
    i.honorariosInmo = Currency::FromVariant(valor("honorariosInmo"));
    i.fechaVto = ComoFecha(valor("fechaVto"));
    i.interesMoraDiario = Currency::FromVariant(valor("interesMoraDiario"));
    i.fechaPago = ComoFecha(valor("fechaPago"));
    i.pagado = Currency::FromVariant(valor("pagado"));
    return i;
}

namespace {
// The date alone decides: an instalment with a payment date counts as paid even if its pagado is
// 0.
bool Pagada(const TFilasEnCache &filas, int fila) { return ComoFecha(filas.Valor(fila, QStringLiteral("fechaPago"))).isValid(); }
}

// The range is tested first because Pagada reads the row. Reservation items are refused only for a
// bad index, never for a payment.
QString FormaDePagoVentaABM::NoModificable(const TFilasEnCache &filas, int fila, TPlan plan)
{
    if (fila < 0 || fila >= filas.Filas()) return QStringLiteral("No se seleccionó ningún item.");
    if (plan == TPlan::Venta && Pagada(filas, fila)) return QStringLiteral("No es posible modificar una cuota con pagos imputados");
    return {};
}

QString FormaDePagoVentaABM::NoEliminable(const TFilasEnCache &filas, int fila, TPlan plan)
{
    if (fila < 0 || fila >= filas.Filas()) return QStringLiteral("No se seleccionó ningún item.");
    if (plan == TPlan::Venta && Pagada(filas, fila)) return QStringLiteral("No es posible eliminar una cuota con pagos imputados");
    return {};
}

// One paid instalment refuses the whole removal, so a plan is never half emptied. An empty plan
// passes.
QString FormaDePagoVentaABM::NoEliminablesTodas(const TFilasEnCache &filas, TPlan plan)
{
    if (plan == TPlan::Venta)
        for (int i = 0; i < filas.Filas(); ++i)
            if (Pagada(filas, i)) return QStringLiteral("No es posible eliminar una cuota con pagos imputados");
    return {};
}

QString FormaDePagoVentaABM::PreguntaEliminar(TPlan plan)
{
    return plan == TPlan::Reserva ? QStringLiteral("¿ Realmente desea ELIMINAR el item seleccionado ?")
                                  : QStringLiteral("¿ Realmente desea ELIMINAR el item seleccionado ( Se eliminarán los pagos relacionado ) ?");
}

QString FormaDePagoVentaABM::PreguntaEliminarTodas() { return QStringLiteral("¿ Realmente desea ELIMINAR todas las cuotas seleccionadas ?"); }

void FormaDePagoVentaABM::EliminarTodas(TFilasEnCache &filas)
{
    // Goes from last to first so that a removal does not shift the rows still to visit. Counting
    // upwards over three rows that close up would remove the first and the third and leave the
    // second.
    for (int i = filas.Filas() - 1; i >= 0; --i) filas.Eliminar(i);
}

// Returns how many items were added, not whether all were. With five items and a failure in the
// third, a reservation goes on and returns 4, while a sale stops there and returns 2, keeping the
// two already added.
int FormaDePagoVentaABM::AgregarCuotas(TFilasEnCache &filas, TPlan plan, const QList<TItemPlan> &cuotas,
                                       const std::function<void(const QString &)> &alFallar, const TAgregar &agregar)
{
    int n = 0;
    for (const TItemPlan &c : cuotas) {
        try {
            // Built inside the try, so an EZupel raised while preparing the row counts as that
            // item's failure. Exceptions of other types leave the function.
            const QVariantMap fila = Fila(plan, c, TModoFormaDePagoVentaABM::Alta);
            // A given agregar replaces the plain add entirely, so it must put the row into the
            // cache itself.
            if (agregar) agregar(filas, fila);
            else filas.Agregar(fila);
            ++n;
        } catch (const EZupel &e) {
            // Reports before the break, so the item that stops a sale's plan is also told to the
            // caller; without alFallar only the returned count shows it.
            if (alFallar) alFallar(FalloDeOperacion(e));
            if (plan == TPlan::Venta) break;
        }
    }
    return n;
}
