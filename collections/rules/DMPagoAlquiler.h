#pragma once
// TFDMPagoAlquiler: the tenant payment engine. It holds one payment of one
// contract while a window (or a batch) works on it: the header, its lines
// and its vouchers, each kept in memory with its state until the save; and
// the rules that fill it: which month is paid, the rent of the instalment
// and its proportional parts, the property's fixed expenses, the contract
// expenses, scheduled concepts and advances due, late interest, the debt of
// the contract, and the save.
//
// Each concern is a class of its own that the engine inherits publicly, so
// callers keep calling the engine: the month a payment pays and the check
// against paying a month twice (TCuotasDelAlquiler), the contract's amount
// rules (TImportesDelAlquiler, under the batch generator TGeneracionDePagos),
// the lines and the charges the contract proposes (TLineasDelPago,
// TCargosDelMes), the vouchers (TComprobantesDelPago), the payments on
// account of a saved payment (TPagosACuentaDelPago), the contract's debt
// (TDeudaDelContrato) and what a payment writes on its contract
// (TContratoDelPago). A concern reaches the engine only through the few
// accessors it declares pure virtual (the contract, the connection, the
// header, the mode), which the engine implements once for all of them. The
// engine itself keeps the payment's header, its amounts and its save.
//
// Nothing here shows anything or reads the clock on its own: "today" and the
// payment's date are parameters. The save (Guardar) runs in the caller's
// transaction or its own: it locks the contract row first, repeats inside
// the transaction the checks another user could have made false (the month
// already paid), takes the receipt number from the contract's series (the
// collecting entity's when it has one, else the company's tenant series),
// and writes header, lines, vouchers and marks. On a rollback every pending
// row stays pending and a new header goes back to id 0, so a retry writes the
// whole payment again, with the number the failed save had taken.
#include "collections/rules/ComprobantesDelPago.h"
#include "collections/rules/ContratoDelPago.h"
#include "collections/rules/CargosDelMes.h"
#include "collections/rules/CuotasDelAlquiler.h"
#include "collections/rules/DeudaDelContrato.h"
#include "collections/rules/FuncionesCobranzas.h"
#include "collections/rules/GeneracionDePagos.h"
#include "collections/rules/PagosACuentaDelPago.h"
#include "collections/rules/RegistrosPago.h"
#include "contracts/rules/Alquiler.h"
#include "base/TestigoDeVida.h"
#include "db/Transaccion.h"
#include <QDate>
#include <QSqlDatabase>
#include <memory>
#include <optional>
#include <vector>

class TFDMPagoAlquiler : public TCuotasDelAlquiler,
                         public TGeneracionDePagos,
                         public TCargosDelMes,
                         public TComprobantesDelPago,
                         public TPagosACuentaDelPago,
                         public TDeudaDelContrato,
                         public TContratoDelPago {
public:
    TFDMPagoAlquiler();
    ~TFDMPagoAlquiler();
    TFDMPagoAlquiler(const TFDMPagoAlquiler &) = delete;
    TFDMPagoAlquiler &operator=(const TFDMPagoAlquiler &) = delete;

    // The contract: the engine's own (load it through GetAlquiler().Cargar)
    // or the caller's, which must outlive the engine.
    void SetAlquiler(TAlquiler *alquiler);
    TAlquiler &GetAlquiler() { return *m_alquiler; }
    const TAlquiler &GetAlquiler() const override { return *m_alquiler; }
    void SetModo(TModoPagoAlquilerABM modo) { m_modo = modo; }
    TModoPagoAlquilerABM GetModo() const override { return m_modo; }
    void SetCalcularMora(bool v) { m_calcularMora = v; }
    bool GetCalcularMora() const { return m_calcularMora; }
    // The connection every read and write uses (the program's by default).
    void SetConexion(const QSqlDatabase &db) { m_db = db; }

    TEncabezadoPago &Encabezado() override { return m_enc; }
    const TEncabezadoPago &Encabezado() const override { return m_enc; }

    // Reopens a stored payment with its lines and vouchers; raises EZupel
    // when it is not a payment of the engine's contract.
    void AbrirPago(int idPago);
    // Alta: a new empty header; Modificacion and AsentarGarantizado: the
    // loaded one becomes editable.
    void PrepararEncabezado(TModoPagoAlquilerABM modo);

    // ---- Amounts ----
    Currency GetMontoAlquiler(TModoPagoAlquilerABM modo) const override;
    QString GetMonedaPago(TModoPagoAlquilerABM modo) const;
    struct TImportes { Currency totalLineas, alquiler; };
    TImportes CalcularImportes(int nroPago, int nroPagoHasta, bool esRango) const;
    void SetMontoAlquilerConDesctos(Currency monto) { m_enc.montoAlquilerConDesctos = monto; }
    void AplicarAlquilerConDescuentos(int nroPago, int mes, const QDate &fecha, int anio);
    void SetObservacion(const QString &texto) { m_enc.obs = texto; }

    // ---- Writing ----
    // The number the window shows before saving: the series' counter + 1
    // (null when the series gives none). The stored one is taken at the save.
    QString AsignarNroRecibo();
    // Inside the save: advances the series and sets numRecibo (null: no
    // number).
    void TomarNroRecibo(const QSqlDatabase &db);
    struct TDatosGrabacion {
        QDate fecha, fechaProxVto;
        int nroPago = 0, nroPagoHasta = 0, mes = 0, mesHasta = 0, anio = 0, anioHasta = 0;
        bool esRango = false;
        // The contract's next instalment as the payment was opened on it:
        // the save refuses the payment when another user's payment (or
        // deletion) made another one the next. None: the caller chose the
        // instalment itself.
        std::optional<TProximoPago> siguiente;
        Currency total, creditoUsado;
        QString hora; // "HH:MM"; the current time when empty
        // The payment ends the contract (its last month, or the rescission's
        // instalment): the contract becomes inactive and the property available.
        bool desactivarContrato = false;
        TCuotasPago Cuotas() const
        {
            return esRango ? TCuotasPago{nroPago, nroPagoHasta, mes, anio, mesHasta, anioHasta} : TCuotasPago{nroPago, 0, mes, anio, 0, 0};
        }
    };
    // `proximoNroPago`: the contract's next instalment as read under the
    // save's lock (the rent a new payment keeps is that month's).
    void GrabarEncabezado(const TDatosGrabacion &datos, int proximoNroPago, const QSqlDatabase &db);
    void GrabarDetalle(const QSqlDatabase &db);
    void GrabarComprobantes(const QSqlDatabase &db);
    // The whole save of a payment in one transaction (the caller's when one
    // is open): contract row locked, its months and instalments re-checked
    // (ComprobarCuotasLibres; a guaranteed month being settled must still be
    // unsettled), header, lines, vouchers, marks, the tenant's credit used
    // (a new payment or a settled guaranteed month), the contract's end when
    // the payment ends or rescinds it, and last the receipt number, so the
    // series' counter row is held only for the end of the transaction.
    // Pending rows become stored only after the commit; on failure
    // everything stays pending for a retry. Returns the payment's id.
    int Guardar(const TDatosGrabacion &datos);
    // The written rows become the stored state. Guardar leaves it to the
    // unit's commit (the caller's when it joined one); a second call
    // changes nothing.
    void Confirmado();
    // The save this payment is: every attempt of it is the same save, stored
    // at most once (db/Transaccion.h).
    TGrabacionUnica &Grabacion() { return m_grabacion; }

    // What the owner side needs of the guaranteed month this payment settles.
    TPagoGarantizado CargarPagoGarantizado(const TDatosGrabacion &datos, bool efectivizaRescision, const QString &numRecibo) const;

private:
    QSqlDatabase Db() const override;
    // A guaranteed month being settled by the tenant must still be there and
    // unsettled: another user may have settled it or deleted its settlement.
    void ExigirGarantizadoSinAsentar(const TDatosGrabacion &d, const QSqlDatabase &db) const;
    // Takes the receipt number and writes it on the header already written.
    void NumerarEncabezado(const QSqlDatabase &db);
    // A new payment keeps the contract's terms of the day it is saved.
    void TomarCondicionesDelContrato(int nroPago, int proximoNroPago);

    std::unique_ptr<TAlquiler> m_propio;
    TAlquiler *m_alquiler = nullptr;
    TModoPagoAlquilerABM m_modo = TModoPagoAlquilerABM::Alta;
    bool m_calcularMora = false;
    QSqlDatabase m_db;
    TEncabezadoPago m_enc;
    TGrabacionUnica m_grabacion;
    TTestigoDeVida m_vida;
};
