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
// copy as the set grows), and lookups touch a small index only. The data is
// kept in blocks, each allocated once for the contracts it will hold: a
// report of thousands of contracts makes a few allocations, not one per
// contract, and one contract's load a small one.
class TDatosDeudas {
public:
    // A new contract's data, to be filled, then indexed with Indexar.
    TDatosDeuda &Nuevo();
    void Indexar(const TDatosDeuda &d);
    TDatosDeuda *Buscar(int idAlquiler);
    const TDatosDeuda *Buscar(int idAlquiler) const;
    qsizetype size() const { return m_cuantos; }

    // Every contract, in the order they were added.
    class Iterador {
    public:
        Iterador(const std::vector<std::vector<TDatosDeuda>> *bloques, size_t bloque) : m_bloques(bloques), m_bloque(bloque) {}
        const TDatosDeuda &operator*() const { return (*m_bloques)[m_bloque][m_lugar]; }
        Iterador &operator++()
        {
            if (++m_lugar == (*m_bloques)[m_bloque].size()) {
                ++m_bloque;
                m_lugar = 0;
            }
            return *this;
        }
        bool operator!=(const Iterador &o) const { return m_bloque != o.m_bloque || m_lugar != o.m_lugar; }

    private:
        const std::vector<std::vector<TDatosDeuda>> *m_bloques;
        size_t m_bloque = 0, m_lugar = 0;
    };
    Iterador begin() const { return {&m_bloques, 0}; }
    Iterador end() const { return {&m_bloques, m_bloques.size()}; }

private:
    // Each block is reserved at its size and never grows past it, so its
    // contracts stay where they are; no block is left empty.
    std::vector<std::vector<TDatosDeuda>> m_bloques;
    qsizetype m_cuantos = 0;
    void ArmarIndice() const;
    // idAlquiler -> its data: a table from m_desde to m_hasta (null: none)
    // while the ids are dense, else the hash; the contracts indexed since
    // the last lookup wait in m_porIndexar. Built by the first lookup, also
    // on a const set.
    mutable std::vector<std::pair<int, const TDatosDeuda *>> m_porIndexar;
    mutable int m_desde = 0, m_hasta = 0;
    mutable std::vector<const TDatosDeuda *> m_lugarDe;
    mutable QHash<int, const TDatosDeuda *> m_posicion;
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
// What a load reads of each contract: its whole row (Completo), or only
// what the debt rule reads (ParaLaRegla: a report of debt totals, with the
// contract's other fields left at their defaults).
enum class TContrato { Completo, ParaLaRegla };
// Every contract whose id the subquery `ids` (one column of idAlquiler,
// bound with `parametros`) lists, in a fixed number of queries.
TDatosDeudas CargarDatosDeuda(const QString &ids, const QVariantMap &parametros, const QSqlDatabase &db = {},
                              TContrato contrato = TContrato::Completo);
}
