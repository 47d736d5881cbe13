#pragma once
// TPagoAlquilerABM: what the tenant payment window knows and decides, without
// the window. It works on a payment engine (TFDMPagoAlquiler) that its
// caller keeps alive, and holds the choices the window's controls show. It
// stands on four layers, each a base of the next: the instalment, month and
// range chosen (TCuotaPagoAlquiler), the figures shown
// (TImportesPagoAlquiler), the payment's lines (TLineasPagoAlquiler), and the
// checks and the save (TGrabacionPagoAlquiler). What is left here is the
// opening, the events of the month and date controls, and the receipt.
//
// Opening a payment (Inicializar, InicializarMes) gathers the month's lines
// in a fixed order and answers the notices the user must read (a price step,
// a rescission taking effect); each event (date, month, range) recomputes
// the interest and the total.
//
// Guaranteed months: the owner side asks what the tenant should pay for a
// month the agency guarantees. GenerarPagoGarantizado prepares that record
// for a month without any window (see AsentarPagoGarantizado).
#include "collections/rules/GrabacionPagoAlquiler.h"
#include "collections/rules/DatosRecibo.h"
#include <QDate>
#include <QStringList>

class TPagoAlquilerABM : public TGrabacionPagoAlquiler {
public:
    explicit TPagoAlquilerABM(TFDMPagoAlquiler &dm);
    // The company handles the vouchers a month asks for.
    static bool ComprobantesHabilitados();

    // Opens the payment: Alta a new one of the contract's next month (idPago
    // 0), Detalle and Modificacion a stored one, AsentarGarantizado a
    // guaranteed month the tenant now settles. The contract must be loaded in
    // the engine. Answers the notices to show, in order. In
    // AsentarGarantizado the credit offer follows: ask the user when
    // SaldoCtaCteDisponible() is above 0, then UsarSaldoCtaCte.
    QStringList Inicializar(TModoPagoAlquilerABM modo, int idPago, const QDate &hoy);
    // A new payment of the given month and instalment, without a receipt
    // number, vouchers, advances, alarms or late interest.
    QStringList InicializarMes(TModoPagoAlquilerABM modo, int idPago, int anio, int mes, int nroPago, const QDate &hoy);

    // ---- Events (each recomputes what follows from it) ----
    void CambiarFecha(const QDate &fecha);
    void CambiarRango(bool esRango);
    void CambiarMes(int mes);
    // The instalment typed in guaranteed mode: the month's lines are rebuilt
    // for it, as for a change of month.
    void CambiarNroPago(int nroPago);
    void CambiarAnio(int anio);
    void CambiarNroPagoHasta(int nroPagoHasta);

    // The guaranteed-month record of a month of a contract, with no window.
    static TPagoGarantizado GenerarPagoGarantizado(int idAlquiler, int anio, int mes, int nroPago, const QDate &hoy);

    // What the receipt of this payment is built from: the window's state and
    // the engine's header and lines (the receipt letter, the observations
    // check and the extra copies are the window's own choices).
    struct TOpcionesRecibo {
        QString letraRecibo = QStringLiteral("X");
        bool imprimirObservaciones = true;
        int copias = 0;
        int idPagoACuenta = 0; // a payment on account of this payment to print instead
    };
    TDatosRecibo DatosRecibo(const TOpcionesRecibo &opciones) const;

    // Texts the window shows.
    static QString TituloDeModo(TModoPagoAlquilerABM modo);
    static inline const QString PreguntaSaldo = QStringLiteral("El inquilino posee saldo a favor en su Cta. Cte, desea Utilizarlo?");
    static inline const QString PreguntaImprimir = QStringLiteral("Se generó correctamente el pago, desea imprimirlo?");
    static inline const QString PreguntaAdelanto =
        QStringLiteral("ATENCIÓN! El importe pagado no cubre los Gastos Extras, desea generar un adelanto de pago?");
    static inline const QString AvisoFinContrato =
        QStringLiteral("Ha finalizado el contrato! el inmueble quedará disponible para una nueva operación.");

private:
    void Comenzar(TModoPagoAlquilerABM modo, int idPago);
    void CargarPago();
    // What follows a change of the month or the instalment.
    void RehacerMes();
};
