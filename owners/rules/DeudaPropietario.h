#pragma once
// What the agency still owes the owner of a contract: the instalment months
// not paid out, each with the amount an owner settlement of that month would
// pay, and their total. No widgets.
//
// The month table runs from the contract's start month over its duration
// (one month more when it starts after the 1st), or, for an open-ended
// contract, up to the highest instalment the tenant paid. A payment counts
// as one unit over every month it covers: all of them are paid out when it
// is, and a collected payment is owed once, on its first month. A month the
// tenant has not paid is owed only in a guaranteed contract, once the
// owner's due day of that month has passed (a day the month lacks is its
// last day).
//
// A month is valued by a one-rent settlement that is generated and never
// saved: a month covered by a tenant payment through that payment, any
// other through the guaranteed month the tenant side prepares without a
// window (it takes no receipt number).
#include "base/Currency.h"
#include "contracts/rules/Alquiler.h"
#include "owners/rules/FuenteLiquidacion.h"
#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <vector>

// One row of the month table.
struct TMesDeudaProp {
    int nroPago = 0;  // instalment, from 1
    int nroMes = 0;   // 1-12
    QString mes;      // the month's name
    int anio = 0;
    QString estado;   // "Pendiente" or "Pagado" (paid out to the owner)
    Currency total;   // what the owner is owed for it
    bool mostrar = false; // owed, so shown
    int idPagoAlquiler = 0; // owed through this tenant payment; 0: a guaranteed month
};

struct TDeudaPropietario {
    QDate inicio, fin;        // start; end less one day (invalid for an open-ended contract)
    int diaVto = 0;           // the owner's due day
    bool garantizado = false;
    std::vector<TMesDeudaProp> meses; // the whole table
    Currency total;                   // of the owed months
    // The owed months, by instalment.
    std::vector<TMesDeudaProp> Mostrados() const;
};

// One contract of an owner, as the debt window lists it.
struct TAlquilerDeudaProp {
    int idAlquiler = 0;
    QString inmueble; // "( code) type En address"
};

namespace DeudaPropietario {
inline const QString SinDeuda = QStringLiteral("No se registra dueda al propietario para el alquiler seleccionado");

// The owner's due day of a contract: its own, else the tenant's.
int DiaVtoPropietario(const TAlquiler &alquiler);
// The month table with its marks and the owed rule at `hoy`, without values.
std::vector<TMesDeudaProp> ArmarMeses(const TAlquiler &alquiler, const std::vector<TPagoDeudaProp> &pagos, const QDate &hoy);

// The contract's payments, as read for its debt.
std::vector<TPagoDeudaProp> CargarPagos(int idAlquiler, const QSqlDatabase &db = {});
// What a settlement of one owed month would pay the owner ("Total a
// Cobrar"), generated and never saved; the settlement reads the rent from
// `fuente` when given (a set read beforehand), else from the connection.
Currency ValorDelMes(const TAlquiler &alquiler, const TMesDeudaProp &mes, const QDate &hoy, const QSqlDatabase &db = {},
                     const TFuenteLiquidacion *fuente = nullptr);
// The whole computation of one contract of the company, valued.
TDeudaPropietario Calcular(int idAlquiler, const QDate &hoy = QDate::currentDate(), const QSqlDatabase &db = {});
Currency DeudaTotal(int idAlquiler, const QDate &hoy = QDate::currentDate(), const QSqlDatabase &db = {});
// DeudaTotal of every contract of the company among the ids, computed by the
// same rules over the set read beforehand (TFuenteLote): a fixed number of
// statements for the whole set, plus the tenant side's preparation of each
// owed guaranteed month the tenant has not paid. Ids of no contract of the
// company are left out.
QHash<int, Currency> DeudasTotales(const QList<int> &idsAlquiler, const QDate &hoy = QDate::currentDate(),
                                   const QSqlDatabase &db = {});
// The same for the contracts among `idsAlquiler`, the set read by a
// condition on the contract id (`%1` in `condicion`, bound with
// `parametros`; TFuenteLote), which must select every one of them (what
// else it selects is read, not valued).
QHash<int, Currency> DeudasTotales(const QString &condicion, const QVariantMap &parametros, const QList<int> &idsAlquiler,
                                   const QDate &hoy = QDate::currentDate(), const QSqlDatabase &db = {});

// The owner's contracts of the company (inactive ones too).
QList<TAlquilerDeudaProp> AlquileresDePropietario(int idPropietario, const QSqlDatabase &db = {});
}
