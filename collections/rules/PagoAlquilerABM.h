#pragma once
// TPagoAlquilerABM: what the tenant payment window knows and decides, without
// the window. It works on a payment engine (TFDMPagoAlquiler) that its
// caller keeps alive, and holds the choices the window's controls show: the
// instalment, the month and year paid, a range of months, the payment date,
// the late interest, the tenant's credit used, the amount paid, and the
// total to pay that follows from them.
//
// Opening a payment (Inicializar, InicializarMes) gathers the month's lines
// in a fixed order and answers the notices the user must read (a price step,
// a rescission taking effect); each event (date, month, range, interest,
// lines) recomputes the interest and the total. Validar answers the reasons
// a payment cannot be saved, one "- " line each, in the order the user reads
// them. GrabarPago writes the payment in one transaction (the engine's save,
// and the tenant's credit used as a current-account debit); nothing here asks
// or prints: the window asks before the save and prints after the commit.
//
// Guaranteed months: the owner side asks what the tenant should pay for a
// month the agency guarantees. AsentarPagoGarantizado fills that record from
// the window's state and GenerarPagoGarantizado prepares it for a month
// without any window. Neither writes anything nor takes a receipt number:
// the tenant's receipt takes its number when the tenant settles the month.
#include "collections/rules/DMPagoAlquiler.h"
#include "collections/rules/DatosRecibo.h"
#include <QDate>
#include <QStringList>
#include <QVariantMap>
#include <optional>

class TPagoAlquilerABM {
public:
    explicit TPagoAlquilerABM(TFDMPagoAlquiler &dm);
    TFDMPagoAlquiler &Dm() { return m_dm; }
    const TFDMPagoAlquiler &Dm() const { return m_dm; }
    TAlquiler &Alquiler() { return m_dm.GetAlquiler(); }
    const TAlquiler &Alquiler() const { return m_dm.GetAlquiler(); }

    // Guaranteed-rent mode, before Inicializar: no late interest, no credit
    // offer, and the notices only when asked for.
    void SetModoGarantizado(bool mostrarAvisos);
    bool ModoGarantizado() const { return m_garantizado; }
    bool MostrarAvisos() const { return m_mostrarAvisos; }
    bool PermiteUsarSaldo() const { return m_permiteUsarSaldo; }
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

    TModoPagoAlquilerABM Modo() const { return m_modo; }
    int IdPago() const { return m_idPago; }

    // ---- What the controls show ----
    QDate Fecha() const { return m_fecha; }
    QDate FechaProxVto() const { return m_fechaProxVto; }
    int NroPago() const { return m_nroPago; } // the instalment box as set
    int Mes() const { return m_mes; }         // 1 to 12
    int Anio() const { return m_anio; }
    int MesHasta() const { return m_mesHasta; }
    int AnioHasta() const { return m_anioHasta; }
    bool EsRango() const { return m_esRango; }
    Currency TotalAPagar() const { return m_total; }
    Currency SaldoUsadoCtaCte() const { return m_saldoUsado; }
    Currency Mora() const { return m_dm.Encabezado().montoMora; }
    // The amount paid; nothing when the box was emptied.
    std::optional<Currency> Pagado() const;
    bool EfectivizaRescision() const { return m_efectivizaRescision; }
    bool TienePagosACuenta() const { return m_tienePagosACuenta; }
    // The billable cap of the instalment when the property's type applies one.
    std::optional<Currency> TopeAplicado() const;

    // The instalment paid: the contract's duration in its end month, else the box's.
    int GetNroPago() const;
    int GetNroPagoHasta() const { return m_nroPagoHasta; }
    void SetNroPago(int n) { m_nroPago = n; }
    bool EsUltimoMes() const;
    // The contract's end date falls before the last day of its month.
    bool TerminaAntesDeFinDeMes() const;

    // ---- Events (each recomputes what follows from it) ----
    void CambiarFecha(const QDate &fecha);
    void CambiarMora(Currency mora);
    void CambiarRango(bool esRango);
    void CambiarMes(int mes);
    // The instalment typed in guaranteed mode: the month's lines are rebuilt
    // for it, as for a change of month.
    void CambiarNroPago(int nroPago);
    void CambiarAnio(int anio);
    void CambiarNroPagoHasta(int nroPagoHasta);
    void SetPagado(std::optional<Currency> pagado);
    // A line the user adds or edits ("Trasladar" checked: a line with generic
    // expense "H" and the four flags; otherwise a plain line).
    struct TLineaUsuario {
        QString descripcion;
        Currency monto;
        bool trasladar = false;
        bool entregaPagoAlProp = false, trasladaMontoAFactura = false, incluirEnComision = false;
        bool excluirDeImpresion = false;
    };
    void AgregarLinea(const TLineaUsuario &l);
    void ModificarLinea(int fila, const TLineaUsuario &l);
    void EliminarLinea(int fila);
    // The late interest carried to the owner's settlement as an "MO" line.
    void TrasladarMora(const TLineaUsuario &l);
    void BorrarMora();

    // ---- Credit ----
    // The tenant's credit for this contract (0 outside AsentarGarantizado or when the
    // mode does not allow it).
    Currency SaldoCtaCteDisponible() const;
    // The credit used: the balance, at most the total; 0 when not used.
    void UsarSaldoCtaCte(Currency saldo, bool usar);

    // ---- Saving ----
    QStringList Validar() const;
    bool EsPagoCompleto() const { return m_dm.EsPagoCompleto(); }
    TFDMPagoAlquiler::TDatosGrabacion DatosGrabacion() const;
    // One transaction, the engine's save: contract lock, months and
    // instalment re-checked, header, lines, vouchers, marks, the credit used
    // as a debit of the tenant's account, the rescission's end of the
    // contract, the receipt number. Raises EZupel on failure with nothing
    // written; the payment stays as it was, ready for a retry. Answers the
    // payment's id.
    int GrabarPago(const QString &hora = {});
    // After a save of the contract's end month: in a transaction of its own
    // the contract ends and its property becomes available. False when the
    // month is not the end month (nothing done). Raises EZupel on failure.
    bool FinalizarContrato();
    // The guaranteed-month record from the current state (no write, no
    // number). Raises EValidacion with Validar's lines.
    const TPagoGarantizado &AsentarPagoGarantizado();
    const TPagoGarantizado &PagoGarantizado() const { return m_pagoGarantizado; }
    // The same for a month of a contract, with no window.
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
    static inline const QString AvisoRescision = QStringLiteral("Atención! este mes se efectiviza la rescisión del contrato");

    // ---- Steps of the opening (public for their tests) ----
    QString AgregarLineaAjuste();
    void AgregarLineaPrimerMes();
    void AgregarLineaFinContrato();
    QString AgregarLineaRescision();
    void CalcularMora();
    void CalcularTotal();

private:
    void Comenzar(TModoPagoAlquilerABM modo, int idPago);
    void CargarPago();
    void MostrarProximoVencimiento();
    void ActualizarHasta();
    void RecargarGastosFijos();
    // What follows a change of the month or the instalment.
    void RehacerMes();
    Currency AlquilerMasGastos() const;
    void AgregarLineaF(const QString &descripcion, Currency monto);

    TFDMPagoAlquiler &m_dm;
    TModoPagoAlquilerABM m_modo = TModoPagoAlquilerABM::Alta;
    int m_idPago = 0;
    bool m_garantizado = false, m_mostrarAvisos = true, m_permiteUsarSaldo = true;
    QDate m_fecha, m_fechaProxVto;
    int m_nroPago = 1, m_nroPagoHasta = 1, m_mes = 1, m_anio = 2000, m_mesHasta = 1, m_anioHasta = 2000;
    bool m_esRango = false;
    Currency m_total, m_saldoUsado;
    bool m_pagadoVacio = false;
    bool m_efectivizaRescision = false;
    bool m_tienePagosACuenta = false;
    TPagoGarantizado m_pagoGarantizado;
    // The contract's next instalment a new payment was opened on (none in
    // guaranteed mode, whose instalment the user may type).
    std::optional<TProximoPago> m_siguiente;
};
