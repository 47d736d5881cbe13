// The data the owner benchmarks run on: 40,000 persons; 20,000 houses, ten
// per owner (owner k = person k owns properties 10k-9 .. 10k); one contract
// per property (contract i on property i, tenant person 20000 + i, from
// 01/01/2024, rent 100,000, 5 % commission, guaranteed); 100,000 collected
// tenant payments (payment i on contract 1 + (i - 1) % 20000, instalment and
// month 1 + (i - 1) / 20000 of 2024, total 107,500); five lines on each of
// payments 1 .. 2,000 (one passed to the ticket, one handed over, one "B",
// one "H" carried to the invoice, one without a generic expense); the
// company's owner series at branch 1, counter 0.
#pragma once
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <initializer_list>
#include <utility>

namespace Bench {
void LlenarPagosDePropietarios();

QVariantList Variantes(const QList<int> &ids);
// ":x0, :x1, ..." (x the prefix) with the values bound under those names.
QString ListaDe(const char *prefijo, const QVariantList &valores, QVariantMap &parametros);
// Runs a read with every row and column taken.
void LeerTodo(const QString &sql, const QVariantMap &parametros);
void Escribir(const QString &sql, const QVariantMap &parametros);
// The set-based reads of what paying out these tenant payments needs: the
// payments with their contracts, properties and tenants; the contracts with
// their property, owner and tenant; their price steps; the payments' lines;
// the property types' cap flag. One statement each.
void CargaPorConjunto(const QList<int> &idsPago);

// A bench's main on this data set: connects, fills it, and runs the mode the
// command line names (every mode when it names none). 1 when a mode raised.
using TModoBench = std::pair<const char *, void (*)()>;
int CorrerModos(int argc, char **argv, std::initializer_list<TModoBench> modos);
}
