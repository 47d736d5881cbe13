#pragma once
// TPagosACuentaDelPago: the payments on account of one saved payment, kept in
// memory with their state until their own save, which is apart from the
// payment's: each new one takes its receipt number from the contract's series
// inside that save, and only the last one may be deleted. The payment engine
// inherits it; the window works on it through the engine.
//
// It sees the engine only through the two accessors below, which the
// engine implements: its contract (GetAlquiler) and its connection (Db).
// The commit of the payments on account makes only them stored, then reads
// the list again; the payment's own pending rows wait for its save.
#include "base/Currency.h"
#include "base/TestigoDeVida.h"
#include "db/FilasEnCache.h"
#include "db/Transaccion.h"
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <memory>

class TAlquiler;

class TPagosACuentaDelPago {
public:
    // The payments on account of the payment opened by AbrirPagosACuenta.
    TFilasEnCache &PagosACuenta() { return *m_pac; }
    // Loads the payment's payments on account (the payment must belong to the
    // engine's contract); pending changes of an earlier payment are dropped.
    void AbrirPagosACuenta(int idPago);
    int GetIdPagoDePagosACuenta() const { return m_idPagoACuenta; }
    // Appends one in memory: the date's date part, `hora` ("HH:MM"; the
    // current time when empty), the four amounts, the deposited flag, the
    // provisional number and the audit fields of an insert. Returns its row.
    int AgregarPagoACuenta(bool depositadoEnBanco, const QDate &fecha, Currency saldoALaFecha, Currency moraALaFecha,
                           Currency aCuenta, Currency saldoUnificado, const QString &hora = {});
    // The number a new payment on account will probably carry (the series'
    // counter + 1, null when the series gives none), put on its row for
    // display; the stored one is taken at the save.
    QString AsignarNroReciboPagoACuenta(int fila);
    // Only the last payment on account of the payment may go (its receipt
    // number stays used); any other raises EZupel.
    void EliminarPagoACuenta(int fila);
    // The payment's balance without interest, rounded half up to cents: what
    // a new payment on account is figured on.
    Currency GetSaldoALaFecha(int idPago) const;
    // Back to the payments on account as loaded (nothing pending).
    void DescartarPagosACuenta();
    // The highest idDetalle of the payment's payments on account (0: none).
    int GetUltimoPagoACuenta(int idPago) const;
    // Writes the pending payments on account in the caller's transaction:
    // each new one takes its number from the contract's series first.
    void GrabarPagosACuenta(const QSqlDatabase &db);
    // The whole save of the payments on account in one transaction (the
    // caller's when one is open): the contract row locked, then the checks
    // another user could have made false: a deleted row must still be the
    // last one, and a new one must have been figured on the balance the
    // payment still has. On failure everything stays pending and no number
    // is spent; after the commit the list is reloaded.
    //
    // A new payment on account is money taken in with a receipt number: its
    // save is GrabacionPagosACuenta(), kept across attempts, so one whose
    // COMMIT got no answer is looked up (before the checks, which would
    // blame another user for it) and never stored twice.
    void GuardarPagosACuenta();
    TGrabacionUnica &GrabacionPagosACuenta() { return m_grabacionPac; }

protected:
    TPagosACuentaDelPago();
    ~TPagosACuentaDelPago();
    // The written payments on account become the stored state (part of the
    // engine's Confirmado).
    void ConfirmarPagosACuenta();

    virtual const TAlquiler &GetAlquiler() const = 0;
    virtual QSqlDatabase Db() const = 0;

private:
    // The unit that wrote the payments on account committed: the list is
    // read again as stored.
    void PagosACuentaGuardados();

    std::unique_ptr<TFilasEnCache> m_pac;
    TGrabacionUnica m_grabacionPac;
    int m_idPagoACuenta = 0;
    QList<int> m_pacEliminados; // stored payments on account waiting to be deleted
    TTestigoDeVida m_vida;
};
