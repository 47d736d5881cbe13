#pragma once
// TCuotasDelAlquiler: which instalment and month a contract pays next, and
// the one check against collecting or paying out a month twice. Most of it
// is static, so every writer of a tenant payment (a payment, a guaranteed
// month, the generator) runs the same check on any contract; the members
// answer for the contract of the payment engine that inherits this class.
//
// It sees that contract and the connection only through the two accessors
// below, which the engine implements (its own GetAlquiler and Db).
#include <QSqlDatabase>
#include <optional>

class TAlquiler;

// The contract's next instalment and the month it pays, derived together
// (from one reading of the contract's payments).
struct TProximoPago {
    int nroPago = 1, mes = 0, anio = 0;
    bool operator==(const TProximoPago &) const = default;
};

// The instalments and months one payment covers: a range, or one instalment
// and month when the "hasta" values are 0.
struct TCuotasPago {
    int nroPago = 0, nroPagoHasta = 0;
    int mes = 0, anio = 0, mesHasta = 0, anioHasta = 0;
    int UltimaCuota() const { return nroPagoHasta > 0 ? nroPagoHasta : nroPago; }
    // Months counted as year * 12 + month, so a range may cross a year end.
    int PrimerMes() const { return anio * 12 + mes; }
    int UltimoMes() const { return mesHasta > 0 ? anioHasta * 12 + mesHasta : PrimerMes(); }
    // Both share a month or an instalment.
    bool SeSuperponeCon(const TCuotasPago &o) const
    {
        return (PrimerMes() <= o.UltimoMes() && o.PrimerMes() <= UltimoMes()) ||
               (nroPago <= o.UltimaCuota() && o.nroPago <= UltimaCuota());
    }
};

class TCuotasDelAlquiler {
public:
    using TProximoPago = ::TProximoPago;
    TProximoPago GetProximoPago() const;
    // The same for any contract, in one statement: the number after the
    // highest instalment of every payment row, and the month after the last
    // month of the payment with the highest instalment (the start month when
    // there is none or the contract is inactive).
    static TProximoPago ProximoPago(int idAlquiler, const QSqlDatabase &db);
    // A stored payment of the contract covers the month (from its first to
    // its last month).
    bool EsMesGenerado(int mes, int anio) const;
    // The first month of `cuotas` that a stored payment of the contract
    // (other than idPagoPropio) covers, as year * 12 + month; 0 when none.
    static int MesCubierto(int idAlquiler, const TCuotasPago &cuotas, int idPagoPropio, const QSqlDatabase &db);
    // The one check against collecting or paying out a month twice, run by
    // every writer of a tenant payment (a payment, a guaranteed month, the
    // generator) inside its transaction: it locks the contract row, then no
    // other stored payment of the contract (idPagoPropio: the one being
    // rewritten) may cover a month or an instalment of `cuotas`, and a
    // payment opened on the contract's next instalment (`siguiente`) needs
    // that still to be the next one. Raises EZupel saying what another user
    // registered. Answers the contract's next instalment and month as read
    // under the lock (before this payment).
    static TProximoPago ComprobarCuotasLibres(int idAlquiler, const TCuotasPago &cuotas, int idPagoPropio,
                                      const std::optional<TProximoPago> &siguiente, const QSqlDatabase &db);
    // Locks the contract row for the rest of the caller's transaction.
    void BloquearAlquiler(const QSqlDatabase &db) const;
    static void BloquearAlquiler(int idAlquiler, const QSqlDatabase &db);

protected:
    TCuotasDelAlquiler() = default;
    ~TCuotasDelAlquiler() = default;
    virtual const TAlquiler &GetAlquiler() const = 0;
    virtual QSqlDatabase Db() const = 0;
};
