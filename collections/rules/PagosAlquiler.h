#pragma once
// The owner-side deletes the payments of a contract need: a settlement made
// to an owner, and a fee invoice billed to one. They are the only copies:
// the contract's payments, the owner settlement lists and the fee-invoice
// window call them. Each joins the transaction open on the connection (or
// runs in one of its own) and is written whole or not at all. Refusing an
// invoiced settlement is each caller's own check, made before.
#include <QSqlDatabase>

namespace PagosAlquiler {
// Deletes a settlement: its income and expense lines; the owner concepts
// its owner payments applied are released; the tenant payments they paid
// out become payable to the owner again; the guaranteed months it created
// and the tenant has not paid go, with their lines, movements, vouchers and
// payments on account, after releasing what they applied (advances,
// scheduled concepts, contract expenses, which are due again); then its
// owner payments and their lines, and the settlement last (they refer to it).
void EliminarLiquidacion(int idLiquidacion, const QSqlDatabase &db = {});
// Deletes a fee invoice: its lines, the invoice mark on the owner payments
// it billed, then the invoice.
void EliminarFacturacion(int idFactura, const QSqlDatabase &db = {});
}
