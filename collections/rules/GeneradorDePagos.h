#pragma once
// The months a tenant already paid before the contract was kept here,
// written at once: the range of instalments, its months, and the save of
// every generated payment in one transaction, all or nothing.
#include <QDate>
#include <QStringList>

class TAlquiler;
class TFDMPagoAlquiler;

namespace GeneradorDePagos {
// The range a new generator proposes: instalment 1 to 1, the month of the
// contract's first due date.
struct TRango {
    int nroDesde = 1, nroHasta = 1;
    int mesDesde = 1, anioDesde = 2000;
};
TRango RangoInicial(const TAlquiler &alquiler);
// The "Hasta" month: the 5th of the "Desde" month plus the instalments
// between them.
QDate MesHasta(const TRango &rango);
// The refusals of a range, one line each ("- ..."); empty when valid.
QStringList ValidarRango(const TAlquiler &alquiler, int nroDesde, int nroHasta);
// Writes every payment the engine generated in one transaction, the
// contract row locked and each month checked free again; nothing is
// written when one fails. Nothing to write is not an error.
void Grabar(TFDMPagoAlquiler &motor);
}
