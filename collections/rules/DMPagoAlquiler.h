#pragma once
// TFDMPagoAlquiler: the tenant payment engine. It holds one payment of one
// contract while a window (or a batch) works on it: the header, its lines
// and its vouchers, each kept in memory with its state until the save; and
// the rules that fill it: which month is paid, the rent of the instalment
// and its proportional parts, the property's fixed expenses, the contract
// expenses, scheduled concepts and advances due, late interest, the debt of
// the contract, and the save.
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
#include "collections/rules/CondicionesComision.h"
#include "collections/rules/DeudaAlquiler.h"
#include "collections/rules/FuncionesCobranzas.h"
#include "contracts/rules/Alquiler.h"
#include "base/TestigoDeVida.h"
#include "db/FilasEnCache.h"
#include <QDate>
#include <QSqlDatabase>
#include <memory>
#include <vector>

// The PagosAlquilerEnc row being entered or changed.
struct TEncabezadoPago : TCondicionesComision {
    enum class TEstado { Ninguno, Nuevo, Editando };
    TEstado estado = TEstado::Ninguno;
    int idPago = 0; // 0 until the insert returns it
    int idAlquiler = 0;
    QDate fecha, fechaProxVto;
    QString hora;
    int nroPago = 0, nroPagoHasta = 0; // nroPagoHasta 0: one instalment
    int nroMesPagado = 0, anioPagado = 0, nroMesPagadoHasta = 0, anioPagadoHasta = 0;
    Currency montoAlquiler, montoAlquilerConDesctos, montoAlquilerCobrado, montoMora, total, aCuenta, saldoUsadoCtaCte;
    int idMoneda = 0;
    QString obs;
    bool pagado = true;
    bool depositadoEnBanco = false;
    QString numRecibo; // null: no number
    TModoPagoAlquilerABM modoAuditoria = TModoPagoAlquilerABM::Alta;
};

// A row of the batch generator: one paid instalment of a contract.
struct TPagoGenerado : TCondicionesComision {
    int idAlquiler = 0;
    QDate fecha, fechaProxVto;
    int nroPago = 0, nroMesPagado = 0, anioPagado = 0;
    QString nombreMes, moneda, obs;
    Currency montoAlquiler, montoAjuste, totalGF, totalGastosContrato, total, montoAlquilerConDesctos;
    Currency descuentoDias, descuentoDiasAjuste, incrementoDiasAjuste;
    int idMoneda = 0;
    Currency aCuenta;
    int diasAntes = 0; // days before the start day, named by the lines and observations
};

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

// What the owner side needs of a guaranteed month (one value, no number taken).
struct TPagoGarantizado : TCondicionesComision {
    int idAlquiler = 0;
    QDate fecha, fechaProxVto;
    int nroPago = 0, nroMesPagado = 0, anioPagado = 0, nroPagoHasta = 0, nroMesPagadoHasta = 0, anioPagadoHasta = 0;
    Currency total, monto, montoMora, mora;
    QString numRecibo;
    Currency montoAlquiler;
    int idMoneda = 0;
    QString Locatario, inmueble;
    Currency totalGastosEntregadosPagos, TotalAFacturar, montoAlquilerConDesctos, saldoUsadoCtaCte;
    bool efectivizaRescision = false;
    TLineasPago lineas;
    TCuotasPago Cuotas() const
    {
        return {nroPago, nroPagoHasta, nroMesPagado, anioPagado, nroMesPagadoHasta, anioPagadoHasta};
    }
};

class TConsulta;

class TFDMPagoAlquiler {
public:
    TFDMPagoAlquiler();
    ~TFDMPagoAlquiler();
    TFDMPagoAlquiler(const TFDMPagoAlquiler &) = delete;
    TFDMPagoAlquiler &operator=(const TFDMPagoAlquiler &) = delete;

    // The contract: the engine's own (load it through GetAlquiler().Cargar)
    // or the caller's, which must outlive the engine.
    void SetAlquiler(TAlquiler *alquiler);
    TAlquiler &GetAlquiler() { return *m_alquiler; }
    const TAlquiler &GetAlquiler() const { return *m_alquiler; }
    void SetModo(TModoPagoAlquilerABM modo) { m_modo = modo; }
    TModoPagoAlquilerABM GetModo() const { return m_modo; }
    void SetCalcularMora(bool v) { m_calcularMora = v; }
    bool GetCalcularMora() const { return m_calcularMora; }
    // The connection every read and write uses (the program's by default).
    void SetConexion(const QSqlDatabase &db) { m_db = db; }

    TEncabezadoPago &Encabezado() { return m_enc; }
    const TEncabezadoPago &Encabezado() const { return m_enc; }
    TFilasEnCache &Detalle() { return *m_det; }
    TFilasEnCache &Comprobantes() { return *m_comp; }
    // The payments on account of the payment opened by AbrirPagosACuenta.
    TFilasEnCache &PagosACuenta() { return *m_pac; }
    // The current lines as values (for the sums and the owner side).
    TLineasPago Lineas() const;

    // Reopens a stored payment with its lines and vouchers; raises EZupel
    // when it is not a payment of the engine's contract.
    void AbrirPago(int idPago);
    // Alta: a new empty header; Modificacion and AsentarGarantizado: the
    // loaded one becomes editable.
    void PrepararEncabezado(TModoPagoAlquilerABM modo);

    // ---- Which month ----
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
    // registered.
    static void ComprobarCuotasLibres(int idAlquiler, const TCuotasPago &cuotas, int idPagoPropio,
                                      const std::optional<TProximoPago> &siguiente, const QSqlDatabase &db);
    bool EsUltimoMesDelContrato(int mes, int anio) const;
    // The contract's due day in the month after `fecha`'s (the month's last
    // day when it lacks it).
    QDate CalcularProximoVencimiento(const QDate &fecha) const;

    // ---- Amounts ----
    Currency GetMontoAlquiler(TModoPagoAlquilerABM modo) const;
    QString GetMonedaPago(TModoPagoAlquilerABM modo) const;
    struct TImportes { Currency totalLineas, alquiler; };
    TImportes CalcularImportes(int nroPago, int nroPagoHasta, bool esRango) const;
    Currency CalcularAlquilerConDescuentos(int nroPago, int mes, const QDate &fecha, int anio) const;
    void SetMontoAlquilerConDesctos(Currency monto) { m_enc.montoAlquilerConDesctos = monto; }
    void AplicarAlquilerConDescuentos(int nroPago, int mes, const QDate &fecha, int anio);
    static int GetDiasProporcionales(bool incluirDia, const QDate &fecha);
    Currency CalcularDiferenciaAjuste(int nroPago, bool conGastos, Currency monto, const QDate &fecha) const;

    // ---- Lines ----
    void AgregarGastosFijosDelMes(int mes);
    void AgregarGastosFijosDelRango(int mesDesde, int mesHasta);
    void AgregarGastoFijo(const TGastoFijo &gasto);
    void AgregarGastosDeContrato(int nroPago);
    void AgregarConceptosProgramados(int mes, int anio);
    void AgregarAdelantos(int mes, int anio);
    void AgregarDiferenciaAjuste(int nroPago, int mes, int anio);
    void AgregarLinea(const QString &descripcion, int idGastoFijoGenerico, bool excluir, bool incluirEnComision,
                      bool trasladaMontoAFactura, bool entregaPagoAlProp, Currency monto);
    void AgregarLineaSimple(const QString &descripcion, bool excluir, Currency monto);
    void ModificarLinea(int fila, const QString &descripcion, bool entregaPagoAlProp, bool excluir, bool incluirEnComision,
                        bool trasladaMontoAFactura, Currency monto);
    void EliminarLinea(int fila, TModoPagoAlquilerABM modo);
    void EliminarLineas();
    bool TieneLineas() const { return m_det->Filas() > 0; }
    void SetObservacion(const QString &texto) { m_enc.obs = texto; }
    // Vouchers: the month's voucher-asking fixed expenses, then the ones not
    // delivered of the contract's latest payment, newest first.
    void AgregarComprobantes(int mes, int anio);
    void AgregarComprobante(int mes, Currency monto, const QString &descripcion, int anio);
    void SetComprobanteEntregado(int fila, bool entregado);
    void EliminarComprobante(int fila);

    // ---- Interest, debt, completeness ----
    Currency CalcularMoraDelPago(int nroPago, const QDate &fecha, Currency creditoUsado) const;
    Currency CalcularMoraDeSaldo(Currency saldo, const QDate &vencimiento, const QDate &fecha) const;
    // Months owed up to `x` and paid months with a balance, interest to `hoy`.
    const TDeuda &CalcularDeuda(const QDate &x, const QDate &hoy);
    const TDeuda &CalcularMesesConSaldo(const QDate &hoy);
    const TDeuda &Deuda() const { return m_deuda; }
    Currency GetSaldoDePago(int idPago, bool conMora, const QDate &hoy) const;
    Currency GetTotalCargos() const;
    Currency GetTotalDescuentosNoProporcionales() const;
    Currency GetTotalAdelantos() const;
    Currency GetTotalBonificaciones() const;
    Currency GetTotalGastosExcluidos(int idPago) const;
    bool EsPagoCompleto() const;
    Currency CalcularMontoAlquilerCobrado() const;

    // ---- Writing ----
    // The number the window shows before saving: the series' counter + 1
    // (null when the series gives none). The stored one is taken at the save.
    QString AsignarNroRecibo();
    // Inside the save: advances the series and sets numRecibo (null: no
    // number). The company's settings held in memory are the caller's to
    // reload after the commit.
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
    void GrabarEncabezado(const TDatosGrabacion &datos, const QSqlDatabase &db);
    void GrabarDetalle(const QSqlDatabase &db);
    void GrabarComprobantes(const QSqlDatabase &db);
    // The marks that tie the lines' contract expenses, scheduled concepts and
    // advances to the payment. Each is set only on a row no other payment
    // marked (a row this payment marked already is marked again): a row
    // another user's payment took meanwhile fails the save with EZupel.
    void MarcarGastosContratoPagados(const QDate &fecha, const QSqlDatabase &db);
    void MarcarConceptosAplicados(const QSqlDatabase &db);
    void MarcarAdelantosAplicados(const QSqlDatabase &db);
    // The same three marks for any payment's lines (the guaranteed months').
    static void MarcarAplicados(const TLineasPago &lineas, int idPago, const QDate &fecha, const QSqlDatabase &db);
    // The tenant's credit used by payment idPago, as a debit of the tenant's
    // current account for the contract, in the caller's transaction.
    static void DebitarSaldoUsado(const TAlquiler &alquiler, int idPago, const QDate &fecha, Currency monto, const QSqlDatabase &db);
    void DesactivarContrato(const QSqlDatabase &db);
    void GuardarDatosHistoricos(const QSqlDatabase &db);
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

    // ---- Payments on account of a saved payment ----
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
    void GuardarPagosACuenta();

    // ---- Batch generation and guaranteed months ----
    const std::vector<TPagoGenerado> &GenerarPagos(int nroDesde, int nroHasta, int anio, int mes);
    void GrabarPagosGenerados(const QSqlDatabase &db);
    const std::vector<TPagoGenerado> &Generados() const { return m_generados; }
    // Locks the contract row for the rest of the caller's transaction.
    void BloquearAlquiler(const QSqlDatabase &db) const { BloquearAlquiler(m_alquiler->idAlquiler, db); }
    static void BloquearAlquiler(int idAlquiler, const QSqlDatabase &db);
    TPagoGarantizado CargarPagoGarantizado(const TDatosGrabacion &datos, bool efectivizaRescision, const QString &numRecibo) const;

    // The contract's due day and first interest day (the contract's rules, in
    // the caller's transaction).
    void GuardarDiaVto(int dia);
    void GuardarDiaInicialCalculoMora(int dia);

private:
    QSqlDatabase Db() const;
    int AgregarFilaLinea(const TLineaPago &linea, const QString &trasladable);
    // Runs a query of the contract's rows of a month not yet applied to a
    // payment (its text names :id, :y and :m).
    void PendientesDelMes(TConsulta &q, int mes, int anio) const;
    TDatosDeuda DatosDeuda() const;
    // A guaranteed month being settled by the tenant must still be there and
    // unsettled: another user may have settled it or deleted its settlement.
    void ExigirGarantizadoSinAsentar(const TDatosGrabacion &d, const QSqlDatabase &db) const;
    // Takes the receipt number and writes it on the header already written.
    void NumerarEncabezado(const QSqlDatabase &db);
    // The unit that wrote the payments on account committed: the list is
    // read again as stored.
    void PagosACuentaGuardados();
    // A new payment keeps the contract's terms of the day it is saved.
    void TomarCondicionesDelContrato(int nroPago);

    std::unique_ptr<TAlquiler> m_propio;
    TAlquiler *m_alquiler = nullptr;
    TModoPagoAlquilerABM m_modo = TModoPagoAlquilerABM::Alta;
    bool m_calcularMora = false;
    QSqlDatabase m_db;
    TEncabezadoPago m_enc;
    std::unique_ptr<TFilasEnCache> m_det, m_comp, m_pac;
    int m_idPagoACuenta = 0;
    QList<int> m_pacEliminados; // stored payments on account waiting to be deleted
    TDeuda m_deuda;
    std::vector<TPagoGenerado> m_generados;
    TTestigoDeVida m_vida;
};
