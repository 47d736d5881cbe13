#pragma once
// The one writer of a guaranteed month: the owner is paid a month the tenant
// has not paid, and the month is written as a tenant payment still owed
// (pagado 0) that points at the owner payment or settlement that paid it.
// Every engine that pays a guaranteed month out writes it here, so later
// sums by kind, the commission and the settlement see the same rows.
//
// It first runs the check every tenant payment runs, under the contract's
// lock (TFDMPagoAlquiler::ComprobarCuotasLibres): a month or instalment
// another payment of the contract covers, the tenant's or another guaranteed
// month's, is refused, so a month is paid out once whoever saves it.
// It writes the header with every column the tenant side reads back (the
// commission terms, the cap, the rent after discounts, the credit used), no
// receipt number (the tenant's receipt takes one when the month is settled)
// and no tenant counter advanced; the lines with their generic expense, the
// owner flags, the print flag and their links; it marks the contract
// expenses, scheduled concepts and advances those lines collect (each only
// while no other payment holds it), posts the
// tenant's credit used as a current-account debit, and ends the contract
// when the month ends or rescinds it. It joins the caller's transaction.
#include "collections/rules/DMPagoAlquiler.h"
#include <QSqlDatabase>
#include <QVariantMap>

namespace PagoGarantizado {
// Answers the new tenant payment's id. idPagoAPropietario 0 leaves the
// month unlinked (the caller links it).
int Guardar(const TPagoGarantizado &g, int idPagoAPropietario, const QSqlDatabase &db);
}
