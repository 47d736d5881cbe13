#pragma once
// TGrabacionPagoAlquiler: what the tenant payment window checks and writes.
// Validar answers the reasons a payment cannot be saved, one "- " line each,
// in the order the user reads them; DatosGrabacion is what the engine's save
// takes from the window's state. GrabarPago writes the payment in one
// transaction; nothing here asks or prints: the window asks before the save
// and prints after the commit.
//
// Guaranteed months: AsentarPagoGarantizado fills the record the owner side
// pays out from the window's state. It writes nothing and takes no receipt
// number: the tenant's receipt takes its number when the tenant settles the
// month.
#include "collections/rules/LineasPagoAlquiler.h"
#include <QStringList>

class TGrabacionPagoAlquiler : public TLineasPagoAlquiler {
public:
    QStringList Validar() const;
    bool EsPagoCompleto() const { return m_dm.EsPagoCompleto(); }
    TFDMPagoAlquiler::TDatosGrabacion DatosGrabacion() const;
    // What the save would write, to tell it from another: the contract, the
    // payment, its months, date and amounts (the fingerprint of its
    // once-only save, db/Transaccion.h).
    QString Huella() const;
    // One transaction, the engine's save: contract lock, months and
    // instalment re-checked, header, lines, vouchers, marks, the credit used
    // as a debit of the tenant's account, the rescission's end of the
    // contract, the receipt number. First the window's checks of what was
    // entered (EValidacion with their lines, nothing written); raises EZupel
    // on failure with nothing written; the payment stays as it was, ready
    // for a retry. Answers the payment's id.
    int GrabarPago(const QString &hora = {});
    // After a save of the contract's end month: in a transaction of its own
    // the contract ends and its property becomes available. False when the
    // month is not the end month (nothing done). Raises EZupel on failure.
    bool FinalizarContrato();
    // The guaranteed-month record from the current state (no write, no
    // number). Raises EValidacion with Validar's lines.
    const TPagoGarantizado &AsentarPagoGarantizado();
    const TPagoGarantizado &PagoGarantizado() const { return m_pagoGarantizado; }

protected:
    using TLineasPagoAlquiler::TLineasPagoAlquiler;

private:
    // The month already paid is a fact of the database, which the save
    // re-checks inside its transaction; the other lines check what was entered.
    QStringList Validar(bool mesGenerado) const;

    TPagoGarantizado m_pagoGarantizado;
};
