#pragma once
// The items of a payment plan ("formas de pago"): one amount in a currency
// with an optional due date, a daily late-interest rate, the agency fees it
// includes and, in a sale, the date and amount of its payment. A reservation
// and a sale keep their plan in cached rows written by their own save; this
// unit holds the item, its checks, the rows of either table and the plan
// actions both dialogs share (the sale refusing what touches paid items).
#include "base/Currency.h"
#include "db/FilasEnCache.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// The item dialog: a new item of the plan or its current one changed.
enum class TModoFormaDePagoVentaABM { Alta, Modificacion };

namespace FormaDePagoVentaABM {
enum class TPlan { Reserva, Venta };

struct TItemPlan {
    QString descripcion;
    Currency monto;
    int idMoneda = 0;
    Currency honorariosInmo;
    QDate fechaVto;             // null: no due date
    Currency interesMoraDiario; // percent a day
    QDate fechaPago;            // null: not paid (sales only)
    Currency pagado;            // sales only
};

// The missing items, in the order the dialog shows them; the paid amount is
// not checked.
QStringList Validar(const TItemPlan &item);
QString Titulo(TModoFormaDePagoVentaABM modo);

// The plan of a reservation or a sale, columns "Fecha Vto", "Descripción",
// "Monto", "Moneda"; its rows are written by Aplicar with the owner's id
// (idReserva / idVenta).
std::unique_ptr<TFilasEnCache> NuevoPlan(TPlan plan);
void CargarPlan(TFilasEnCache &filas, TPlan plan, int idPadre);
// The row of an item, new or changed (a sale's rows carry the audit).
QVariantMap Fila(TPlan plan, const TItemPlan &item, TModoFormaDePagoVentaABM modo);
TItemPlan Item(const QVariantMap &fila);

// The plan actions: an empty text allows it, otherwise the refusal shown.
// A sale's item with a pay date can be neither changed nor removed (its
// payments are cleared from the payment follow-up first), nor can the whole
// plan be emptied while any item is paid.
QString NoModificable(const TFilasEnCache &filas, int fila, TPlan plan);
QString NoEliminable(const TFilasEnCache &filas, int fila, TPlan plan);
QString NoEliminablesTodas(const TFilasEnCache &filas, TPlan plan);
QString PreguntaEliminar(TPlan plan);
QString PreguntaEliminarTodas();
void EliminarTodas(TFilasEnCache &filas);

// Appends generated instalments. A failure is reported through `alFallar`
// ("No se pudo realizar la operación.\r" + text); a reservation goes on with
// the next one, a sale stops and keeps what was appended. Returns how many
// were appended. `agregar` appends one row (the plan's own by default).
using TAgregar = std::function<void(TFilasEnCache &, const QVariantMap &)>;
int AgregarCuotas(TFilasEnCache &filas, TPlan plan, const QList<TItemPlan> &cuotas,
                  const std::function<void(const QString &)> &alFallar, const TAgregar &agregar = {});
}
