#pragma once
// TFDMLiquidacionPropABM: the owner settlement engine, without widgets. One
// instance per settlement being prepared or looked at (the settlement window,
// the payments window's settlement saved without a window, the owner debt
// that values a month as a settlement never saved).
//
// A settlement pays an owner, in one operation, the rents tenants paid for a
// month or a range of months, and charges the agency's fees. The rents are
// grouped into invoices of at most N rents; each invoice becomes one owner
// payment (PagosAlquilerPropEnc) with its own receipt number. The settlement
// itself is a header with income and expense lines; their difference is what
// the owner receives. A month the tenant has not paid but the contract
// guarantees is settled too: the save then writes that month as a tenant
// payment still owed (kept in memory until then under a negative key).
//
// Each collected tenant payment gives the owner what ImportePropietario says
// (the one rule for every owner writer). Above a positive billable cap of a
// property type that applies one, the rent goes to a "Complemento" income
// line instead of the invoice; a cap of 0 is no cap.
//
// Nothing is written before AsentarLiquidacion: one transaction (the
// caller's when one is open) that locks the contract rows of its rents in
// ascending order and writes the header, the income lines, the invoices with
// their items, the guaranteed months (refused when a month is in another
// payment), the marks on the tenant payments (refused when another user paid
// one out meanwhile) and the expense lines, and last numbers the invoices, in
// their order, from the owner series (the collecting entity's when there is
// one, else the company's), whose counter row every settlement and owner
// payment of the series waits on. A guaranteed month already in the list is
// refused when added. On failure nothing is
// written, no number is spent and everything stays in memory for a retry.
// The engine takes the new ids only once the transaction commits (the
// caller's, when the save joined one), so a caller's rollback leaves it
// retryable too. Errors are raised (EZupel) for the caller to tell.
#include "db/Transaccion.h"
#include "base/Currency.h"
#include "base/TestigoDeVida.h"
#include "clients/rules/Persona.h"
#include "collections/rules/DMPagoAlquiler.h"
#include "collections/rules/DialogosCobranzas.h"
#include "owners/rules/AlquileresLiquidacion.h"
#include "owners/rules/DeduccionesLiquidacion.h"
#include "owners/rules/DialogosPropietarios.h"
#include "owners/rules/FuenteLiquidacion.h"
#include "owners/rules/LineasLiquidacion.h"
#include "owners/rules/RegistrosLiquidacion.h"
#include <QChar>
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <vector>

class TFDMLiquidacionPropABM : public TAlquileresLiquidacion, public TLineasLiquidacion, public TDeduccionesLiquidacion {
public:
    // `hoy`: the date a new settlement takes (a valuation of many months
    // asks for it once); none: the day each new settlement is opened.
    explicit TFDMLiquidacionPropABM(const QDate &hoy = {});
    TFDMLiquidacionPropABM(const TFDMLiquidacionPropABM &) = delete;
    TFDMLiquidacionPropABM &operator=(const TFDMLiquidacionPropABM &) = delete;

    // ---- Opening ----
    // Alta a new settlement (id 0): today, this month, the VAT rate by the
    // rule below. Detalle a saved one: its header, lines and invoices.
    void Inicializar(TModoLiquidacionPropABM modo, int idLiquidacion);
    TModoLiquidacionPropABM GetModo() const { return m_modo; }
    const TEncabezadoLiquidacion &Encabezado() const { return m_enc; }
    int GetIdLiquidacion() const { return m_enc.idLiquidacion; }

    // ---- What is settled ----
    // The owner (of the current company); another owner empties the rents.
    void SetPropietario(int idPropietario);
    void SetPropietarioPersona(const TPersona &persona);
    void SetPeriodo(const TPeriodoLiquidacion &periodo);
    TPeriodoLiquidacion GetPeriodo() const { return m_enc.periodo; }
    // Whether the caller lets the user change the period (kept for the window).
    void SetPeriodoEditable(bool editable) { m_periodoEditable = editable; }
    bool GetPeriodoEditable() const { return m_periodoEditable; }
    // The settlement date; generated invoices take it too.
    void SetFecha(const QDate &fecha);
    void SetFechaFacturas(const QDate &fecha) { SetFecha(fecha); }
    QDate GetFecha() const { return m_enc.fecha; }
    // The collecting entity (-1 none); the VAT rate follows the rule again.
    void SetRecaudadora(int idRecaudadora);
    int GetRecaudadora() const { return m_enc.idRecaudadora; }
    // The VAT rate of the fees: 0 through a collecting entity, else the
    // company's rate when it invoices VAT, else 0.
    Currency PorcIvaSegunRegla() const;
    void SetPorcIva(Currency porcIva) { m_enc.porcIva = porcIva; }
    Currency GetPorcIva() const { return m_enc.porcIva; }
    void SetDepositadoEnBanco(bool depositado) { m_enc.depositadoEnBanco = depositado; }
    // Rents per invoice (1 to 100, default 10).
    void SetAlquileresPorFactura(int n);
    int GetAlquileresPorFactura() const { return m_porFactura; }
    // The company's collecting entities the settlement may go through:
    // "Sin definir " (-1) first, then the fiscal ones by name.
    struct TRecaudadora {
        int id = -1;
        QString nombre;
    };
    std::vector<TRecaudadora> Recaudadoras() const;
    // The number the next invoice would carry, for display (null: none).
    QString GetProximoNroRecibo() const;

    // ---- Generating ----
    // The invoices and the lines from what was set: N = 9999 with manual
    // detail, else the rents per invoice. No rents: EZupel.
    void GenerarLiquidacion();
    void GenerarFacturas(int maxAlquileres, const TPersona &propietario, Currency porcIva, const TPeriodoLiquidacion &periodo,
                         const QDate &fecha);
    const std::vector<TFacturaLiquidacion> &Facturas() const { return m_facturas; }
    const std::vector<TComplementoLiquidacion> &Complementos() const { return m_complementos; }

    // ---- Saved settlements ----
    // PagosAlquilerPropEnc.idPago of that settlement's invoice (0: none).
    int GetIdPagoPropDeFactura(int idLiquidacion, int nroFactura) const;

    // ---- Saving ----
    // The reasons the settlement cannot be saved, one "- " line each.
    QStringList Validar() const;
    // Generates when not yet generated, saves (see above) and answers the
    // new settlement's id.
    int AsentarLiquidacion();
    // The save this settlement is: every attempt of it is the same save,
    // stored at most once (db/Transaccion.h).
    TGrabacionUnica &Grabacion() { return m_grabacion; }

private:
    QDate Hoy() const { return m_hoy.isValid() ? m_hoy : QDate::currentDate(); }
    void AbrirLiquidacion(int idLiquidacion);
    void AbrirFacturas(int idLiquidacion); // the invoices written for it, with their items
    void ArmarFactura(int k, const TPeriodoLiquidacion &periodo);
    int GuardarEncabezado(const QSqlDatabase &db);
    // Answers the invoices' owner payments, in the invoices' order.
    std::vector<int> GuardarFacturas(int idLiquidacion, const QSqlDatabase &db, std::vector<std::pair<int, int>> &nuevos);
    // Answers the receipt numbers taken (a series that gives none: none).
    QStringList NumerarFacturas(const std::vector<int> &pagos, const QSqlDatabase &db);
    // The unit that wrote the settlement committed: the new ids become the
    // engine's own.
    void Asentada(int idLiquidacion, const std::vector<std::pair<int, int>> &nuevos);

    QDate m_hoy;
    TModoLiquidacionPropABM m_modo = TModoLiquidacionPropABM::Alta;
    TEncabezadoLiquidacion m_enc;
    bool m_periodoEditable = true;
    int m_porFactura = 10;
    std::vector<TFacturaLiquidacion> m_facturas;
    std::vector<TComplementoLiquidacion> m_complementos;
    TGrabacionUnica m_grabacion;
    TTestigoDeVida m_vida;
};

namespace LiquidacionPrevia {
// The settlement of one collected tenant payment, prepared from the ids the
// caller already has: the owner, the period (not editable), the date (today
// when none), the collecting entity when > 0, the payment; generated, not
// saved. The one preparation the settlement window shows and Asentar saves.
void Preparar(TFDMLiquidacionPropABM &m, const TInicioLiquidacionPrevia &inicio);
// The same settlement prepared and saved without a window and without
// questions. Joins the caller's open transaction; raises
// EZupel on failure, with nothing written. Answers the new settlement's id.
int Asentar(const TInicioLiquidacionPrevia &inicio, const QSqlDatabase &db = {});
}
