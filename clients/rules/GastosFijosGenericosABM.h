#pragma once
// The catalogue of kinds of fixed expense, shared by every company. Kinds
// are only added: the payment and settlement engines find some of them by
// code, so existing rows never change, and a new kind may not take one of
// those reference codes. A kind's code is the first five characters of its
// description, trimmed.
#include <QSqlDatabase>
#include <QStringList>

// The reference kinds the payment and settlement engines look up by code
// (never by id): F proportional-days and price-step lines, H extra lines
// carried to the owner's settlement, MO late interest carried to it, B lines
// the owner payment sums apart, and A, C, D, E the columns of pre-printed
// receipt forms. Their rows are part of the database set-up.
enum class TCodigoGastoGenerico { F, H, MO, B, A, C, D, E };

namespace GastosFijosGenericosABM {
// The list of every kind, by description.
QString SQLListado();
// The `codigo` of a reference kind as the catalogue stores it ("MO" for MO).
QString Codigo(TCodigoGastoGenerico c);
// Every reference code, in the order of TCodigoGastoGenerico.
const QStringList &CodigosDeReferencia();
QString CodigoDeDescripcion(const QString &descripcion);
// Raises EZupel with the message for the user when the description cannot
// make a new kind (blank code, or a reference code whatever its case).
void Verificar(const QString &descripcion);
// The kinds the payments write on their own lines (F proportional and price
// adjustment, H extra lines to the owner's settlement, MO late interest to
// it): a property's fixed expense may not take them, or its line would be
// read as one of those. Raises EZupel for such a kind.
const QStringList &CodigosDeLosPagos();
void VerificarGastoFijo(int idGastoFijoGenerico, const QSqlDatabase &db = {});
// Adds the kind with the next id (highest + 1) and gives the id back. Two
// users adding at once both succeed: the one that loses the race for an id
// takes the following one.
int Insertar(const QString &descripcion, const QSqlDatabase &db = {});
}
