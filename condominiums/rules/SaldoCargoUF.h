#pragma once
// The one rule of a unit charge's interest and balance at a date, shared by
// the unit's account, the condominium's balance functions (which a new
// settlement carries into its lines) and the debts report, so the three
// always show the same debt.
//
// A charge is negative (the unit owes); its payments are positive. A partial
// payment leaves a base (the balance after it) on which later interest runs.
#include "base/Currency.h"
#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <optional>

class TConsulta;

namespace SaldoCargoUF {
struct TCargo {
    int idMovimiento = 0;
    int idUnidadFuncional = 0;
    Currency monto;
    std::optional<Currency> montoSinMora;
    QDate primerVto, segundoVto;
    Currency interes, interesVto2;
    bool aplicaVto2 = false;
    bool saldado = false;
    bool noCapitalizarIntereses = false;
    Currency pagado;            // Σ total of its payments
    Currency baseCalIntereses;  // the latest payment's base (0 without one)
    Currency pagadoHastaVto;    // Σ total of the payments dated on or before primerVto
    bool pagoPosteriorAlVto = false;
};

struct TSaldoCargo {
    Currency intereses, saldo;
    int meses = 0;
};

// Months owed at a date: 0 up to the due date, then 1 the day after and one
// more at each monthly anniversary of the date passed.
int MesesAdeudados(const QDate &primerVto, const QDate &fecha);
// The monthly rate at a date: the second due date's once it has passed.
Currency TasaVigente(const TCargo &cargo, const QDate &fecha);
// Interest, balance and months owed of a charge at a date; esUltimo: the
// unit's latest charge (older ones carry one month, the rest went into the
// next settlement).
TSaldoCargo CalcularSaldoCargo(const TCargo &cargo, const QDate &fecha, bool esUltimo, bool interesPagosParciales);

// The columns a charge query selects for CargoDeConsulta, the charge table
// aliased M.
QString ColumnasCargo();
TCargo CargoDeConsulta(const TConsulta &q);

// Balance S, interest I and debt without interest N of a unit at a date,
// from its latest charge dated on or before it (all its payments counted);
// S = I = N = 0 once that charge is settled.
struct TSaldoUnidad {
    Currency saldo, intereses, sinIntereses;
};
// The condominium's units that have a charge dated on or before fecha; a
// unit without one is absent (its balance is null). One query.
QHash<int, TSaldoUnidad> SaldosUnidades(int idConsorcio, const QDate &fecha, QSqlDatabase db = {});
}
