#pragma once
// The debt of a rental contract: the months it owes up to a date, with their
// late interest, and its paid months that still have a balance.
//
// One pure function computes it from a snapshot of plain data, so the same
// rule serves one contract (the payment engine, the hub, the debt detail)
// and every contract of a report; the snapshot comes from a one-contract
// loader or from a loader that reads every contract of a list with a fixed
// number of set-based queries, never one query per contract. "Today" is a
// parameter everywhere.
#include "base/Currency.h"
#include "contracts/rules/Alquiler.h"
#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <array>
#include <deque>
#include <vector>

// A paid payment with a balance, as the months-with-balance rule reads it.
struct TPagoDeuda {
    int idPago = 0;
    QDate fecha, fechaProxVto;
    int nroPago = 0, nroMesPagado = 0;
    Currency total, saldoUsadoCtaCte;
    Currency saldo; // V_SaldosPagosAlquiler, without interest
};

struct TDatosDeuda {
    TAlquiler alquiler;          // the row's fields and its steps; none of its database rules is called
    int proximoNroPagoPagados = 1; // next instalment counting paid payments only
    QDate fechaVtoSiguiente;       // due date after the highest paid instalment
    QDate proximoVencimiento;      // latest paid fechaProxVto, else the first due date
    int ultimoMesPagado = 0, ultimoAnioPagado = 0; // of the paid payment with the highest NroPago; 0: none
    std::array<Currency, 12> gastosFijosDelMes{};  // stored amounts of the property's fixed expenses, by month
    QHash<int, Currency> conceptosPendientes;      // anio * 12 + mes -> scheduled concepts not applied yet
    std::vector<TPagoDeuda> pagos;                 // paid payments with a balance, ascending NroPago
    int proximoNroPago = 1;  // next instalment counting every payment, paid or not
    Currency gastosContrato; // contract expenses still owed, deposits apart
};

struct TMesAdeudado {
    QDate fechaVto;
    int nroPago = 0, mes = 0, anio = 0;
    QString nombreMes, moneda;
    Currency alquilerSinGastos, alquilerConGastos, montoAlquiler, saldoCtaCte, saldoAlquiler;
    int diasMora = 0;
    Currency montoMora, conceptosProgramados, total;
};

struct TMesConSaldo {
    QDate fecha;
    int nroPago = 0;
    QString nombreMes;
    Currency cobrado, mora, saldo, saldoSinMora;
};

struct TDeuda {
    std::vector<TMesAdeudado> meses;
    std::vector<TMesConSaldo> mesesConSaldo;
    Currency gastosContrato; // contract expenses still owed
    Currency TotalMeses() const;
    Currency TotalSaldos() const;
    Currency Total() const { return TotalMeses() + TotalSaldos(); }
    // What the tenant owes in all: the months owed, the months with a
    // balance and the contract expenses still owed.
    Currency DeudaTotal() const { return Total() + gastosContrato; }
};

// The debt data of several contracts, found by contract id. A contract's
// data is large: each one is read in place and never moves afterwards (no
// copy as the set grows), and lookups touch a small index only.
class TDatosDeudas {
public:
    // A new contract's data, to be filled, then indexed with Indexar.
    TDatosDeuda &Nuevo() { return m_datos.emplace_back(); }
    void Indexar(const TDatosDeuda &d);
    TDatosDeuda *Buscar(int idAlquiler);
    const TDatosDeuda *Buscar(int idAlquiler) const;
    qsizetype size() const { return qsizetype(m_datos.size()); }
    auto begin() const { return m_datos.cbegin(); }
    auto end() const { return m_datos.cend(); }

private:
    std::deque<TDatosDeuda> m_datos;
    void ArmarIndice() const;
    // idAlquiler -> its place in m_datos: a table from m_desde to m_hasta
    // (-1: none) while the ids are dense, else the hash; the contracts
    // indexed since the last lookup wait in m_porIndexar. Built by the first
    // lookup, also on a const set.
    mutable std::vector<std::pair<int, qsizetype>> m_porIndexar;
    mutable int m_desde = 0, m_hasta = 0;
    mutable std::vector<qsizetype> m_lugarDe;
    mutable QHash<int, qsizetype> m_posicion;
};

namespace DeudaAlquiler {
// The months owed up to `x` (the contract's month of x and the one after,
// from the next unpaid instalment; plus the next one when the contract is
// active, overdue at `hoy` and its following due date is before what is
// left of x) and the paid months with a balance at `hoy`. Interest runs to
// `hoy` in both.
TDeuda Calcular(const TDatosDeuda &datos, const QDate &x, const QDate &hoy);
// The day a contract's debt is computed at: its cancellation date when it
// was cancelled, else `hoy`.
QDate FechaDeDeuda(const TAlquiler &alquiler, const QDate &hoy);
// The whole debt of a contract at its day (FechaDeDeuda), interest to `hoy`.
Currency DeudaTotal(const TDatosDeuda &datos, const QDate &hoy);

// One contract (raises EZupel when it is not one of the company's).
TDatosDeuda CargarDatosDeuda(int idAlquiler, const QSqlDatabase &db = {});
// Every contract whose id the subquery `ids` (one column of idAlquiler,
// bound with `parametros`) lists, in a fixed number of queries.
TDatosDeudas CargarDatosDeuda(const QString &ids, const QVariantMap &parametros, const QSqlDatabase &db = {});
}
