#pragma once
// The rescission of a contract: the date it ends early, the reason, the
// payment number whose recording ends it, and the charges it brings. Saving
// only records it; the tenant payment with that number deactivates the
// contract. A contract has at most one rescission.
#include "base/Currency.h"
#include <QDate>
#include <QList>
#include <QString>

class TAlquiler;

namespace RescisionesABM {
constexpr int LargoMaximoMotivo = 100;
constexpr int LargoMaximoDescripcion = 50;
constexpr int NroPagoMaximo = 100;

// The payment number proposed for a rescission date: the whole average
// months (30.4375 days) between the first day of the start month and the
// date, taken without sign, plus one. Only a proposal: the user may change it.
int ProponerNroPago(const QDate &inicio, const QDate &fechaRescision);
// A contract without limit has no end: no day difference, no proposal.
bool SinLimite(const TAlquiler &alquiler);
// Whole days between the rescission and the contract's end, without sign.
int DiasDeDiferencia(const QDate &fechaRescision, const QDate &fin);
// "Sin límite", or the last day of the contract as dd/MM/yyyy.
QString TextoFechaFin(const TAlquiler &alquiler);
QString TextoDiasDeDiferencia(int dias);

struct TCargo {
    QString descripcion;
    Currency monto;
};
struct TRescision {
    int idRescision = -1; // -1: the contract has none
    QDate fecha;
    QString motivo;
    int nroPago = 1;
    QList<TCargo> cargos; // by description
};
// The stored rescission of the contract (idRescision -1 when none).
TRescision Cargar(int idAlquiler);
Currency Total(const QList<TCargo> &cargos);
// Puts the charges in the order they are listed (by description).
void Ordenar(QList<TCargo> &cargos);

// When the number is one already paid the rescission would never end the
// contract: the warning to confirm; empty when the number is still to come.
QString AdvertenciaNroPago(const TAlquiler &alquiler, int nroPago);
// Writes the header and its charges in one transaction; returns the new id.
// Raises EZupel (nothing written) when the contract already has one or a
// text is longer than its column.
int Guardar(const TAlquiler &alquiler, const TRescision &rescision);
// Removes the contract's rescission, its charges first, in one transaction
// (joining one already open); nothing when it has none.
void Eliminar(int idAlquiler);
}
