#pragma once
// TDMPagoAPropietario: the owner payment engine. One instance per owner
// payment window. It holds the payment being put together: the tenant
// payments being paid out (collected ones, and guaranteed months the tenant
// has not paid, kept in memory until the save under negative provisional
// keys), the extra items and the payment currency; it works out each row's
// amount for the owner and billable commission (ImportePropietario), and it
// saves.
//
// The save is one transaction (the caller's when one is open): the contract
// rows of the payment locked in ascending order, the header, the guaranteed
// months (PagoGarantizado, refused when a month is in another payment), the
// marks on the tenant payments (refused when another user paid one out
// meanwhile), the items, and last the number from the company's owner
// series. A guaranteed month already in the list is refused when added. On
// failure nothing is written, no number is
// spent and the engine keeps everything pending for a retry; it takes the
// new ids only once the transaction commits (the caller's, when the save
// joined one), so a caller's rollback leaves it retryable too. Nothing here
// shows anything: errors are raised (EZupel) for the window to tell.
#include "base/Currency.h"
#include "base/TestigoDeVida.h"
#include "collections/rules/DMPagoAlquiler.h"
#include "db/Transaccion.h"
#include "owners/rules/ImportePropietario.h"
#include "owners/rules/PagoLeido.h"
#include "session/SeriesRecibo.h"
#include <QDate>
#include <QSqlDatabase>
#include <QStringList>
#include <map>
#include <vector>

class TFuenteLiquidacion;

struct TItemPagoProp {
    QString descripcion;
    Currency monto; // added to what the owner receives; a deduction is negative
};

// The PagosAlquilerPropEnc row.
struct TEncabezadoPagoProp {
    int idPago = 0; // 0: a new payment
    QDate fecha;
    int idPropietario = 0;
    int mesPagado = 0, anioPagado = 0, mesPagadoHasta = 0, anioPagadoHasta = 0; // Hasta 0: one month
    Currency honorariosInmo, total, porcIva;
    int idMoneda = -1;
    QString obs, numRecibo, idCondIVA;
    int idRecaudadora = -1;
    int idLiquidacion = 0;
    bool detalleLibre = false;
};

class TDMPagoAPropietario {
public:
    TDMPagoAPropietario() = default;
    void SetConexion(const QSqlDatabase &db) { m_db = db; }

    // Opens a stored payment (idPago > 0) or starts a new one (0).
    void AbrirPago(int idPago);
    // The stored rows of the payment, figured for display from what was
    // saved (the cap of each instalment, the billable commission rounded to
    // cents half away from zero).
    void AbrirAlquileres(int idPago);
    // The stored rows figured again for the detail of a stored payment
    // (ImportePropietario::RecalcularFila): display only, the payment's
    // stored totals stay what it shows and prints.
    void RecalcularAlquileres();
    void AbrirDeducciones(int idPago);
    const TEncabezadoPagoProp &Encabezado() const { return m_enc; }
    bool EsNuevo() const { return m_enc.idPago == 0; }

    // ---- Rows ----
    // A collected tenant payment; one already among the rows is not added again.
    void AgregarPagoAlquiler(int idPagoAlquiler);
    // Each picked tenant payment not yet among the rows (the same rule as one
    // by one), the payments, their lines and contracts read once for all.
    void AgregarAlquileresSeleccionados(const QList<int> &idsPagoAlquiler);
    // A guaranteed month prepared by the tenant side: kept to be written at the save.
    void AgregarAlquilerGarantizado(const TPagoGarantizado &g);
    void EliminarAlquiler(int fila); // the last row gone, the currency is unset
    bool HayAlquileres() const { return !m_filas.empty(); }
    bool EsUnSoloAlquiler() const { return m_filas.size() == 1; }
    const std::vector<TFilaPagoProp> &Alquileres() const { return m_filas; }
    // The guaranteed months waiting to be written.
    const std::vector<std::pair<int, TPagoGarantizado>> &Garantizados() const { return m_garantizados; }

    // ---- Items ----
    void AgregarDeduccion(const QString &descripcion, Currency monto);
    void EliminarDeduccion(int fila);
    const std::vector<TItemPagoProp> &Deducciones() const { return m_items; }

    // ---- Header ----
    // Only while the payment is new; false otherwise (nothing changes).
    bool SetMoneda(int idMoneda);
    int GetMoneda() const { return m_enc.idMoneda; }
    bool SetRecaudadora(int idRecaudadora);
    // The company's collecting entities the header may name, by name.
    struct TRecaudadora {
        int id = 0;
        QString nombre;
    };
    std::vector<TRecaudadora> Recaudadoras() const;
    // The number the next owner receipt will carry, for display (null: none).
    QString AsignarNroRecibo();

    // ---- Totals ----
    Currency TotalAlquileres() const;
    Currency TotalDeducciones() const;
    Currency TotalComisionFacturable() const;
    // What the owner is paid for the fees given (rounded to cents): the rows
    // and deductions less the fees, so fees and payment add up to the cent.
    Currency APagar(Currency honorarios) const;
    // The commission by the company's setting ("A": on each row's amount;
    // otherwise on the rent, times the months), each row rounded.
    Currency GetTotalComision(const QString &calculoComisionAlq) const;

    // ---- Saving ----
    struct TDatosPago {
        int idPropietario = 0;
        QDate fecha;
        int mes = 0, anio = 0, mesHasta = 0, anioHasta = 0; // mesHasta 0: one month
        Currency honorarios, total;
        QString obs;
    };
    // The reasons the payment cannot be saved, one "- " line each.
    QStringList Validar(const TDatosPago &d) const;
    // Saves (see above) and answers the new payment's id. Money paid out with
    // a receipt number: the save is Grabacion(), kept across attempts, so
    // one whose COMMIT got no answer is looked up (before the checks, which
    // would say another user paid those rents) and never stored twice.
    int Guardar(const TDatosPago &d);
    TGrabacionUnica &Grabacion() { return m_grabacion; }
    // What the payment would write, to tell it from another: the owner, the
    // period, the amounts and the rents it pays.
    QString Huella(const TDatosPago &d) const;
    // The payment was found stored by an earlier attempt: it is the engine's
    // own (its id and receipt number) from now on.
    void YaGuardado(const TConstancia &c);

private:
    QSqlDatabase Db() const;
    bool Contiene(int idPago) const;
    void Agregar(int idPagoAlquiler, const TFuenteLiquidacion &fuente);
    // The rows' contracts, loaded once each for the stored rows.
    const TAlquiler &Contrato(int idAlquiler);
    // The unit that wrote the payment committed: the new ids and the
    // receipt's number become the engine's own.
    void Pagado(int idPago, std::map<int, int> nuevos, const QString &numero, const TDatosPago &d);

    QSqlDatabase m_db;
    TEncabezadoPagoProp m_enc;
    std::vector<TFilaPagoProp> m_filas;
    std::vector<TItemPagoProp> m_items;
    std::vector<std::pair<int, TPagoGarantizado>> m_garantizados; // provisional key, month
    int m_proximaClave = -1;
    std::map<int, TAlquiler> m_contratos;
    TGrabacionUnica m_grabacion;
    TTestigoDeVida m_vida;
};

// What every owner writer (the owner payment and the settlement) shares, so
// that a tenant payment is read, locked and marked one way.
namespace PagoAPropietario {
// What the amount rule needs of a row (the credit used and the total given).
ImportePropietario::TPagoCobrado Cobrado(const TFilaPagoProp &f, Currency total, Currency saldoUsado);
// Locks the contract rows, in ascending order (the order every writer
// takes), in one statement.
void BloquearContratos(QList<int> idsAlquiler, const QSqlDatabase &db);
// Marks the tenant payment as paid out by that owner payment; when another
// user paid it out first, raises "Otro usuario ya le pagó al propietario el
// alquiler del mes <month> de <year>." and marks nothing; when another user
// deleted it meanwhile, says that ("Otro usuario eliminó el pago del
// inquilino del mes ...").
void MarcarPagoAlquiler(int idPagoAlquiler, int idPagoProp, int mes, int anio, const QSqlDatabase &db);
// The same for several tenant payments in one statement: when another user
// paid one out first, the message names the first such one in the given
// order (the caller's transaction undoes the marks already set).
struct TMarca {
    int idPago = 0, mes = 0, anio = 0;
};
void MarcarPagosAlquiler(const std::vector<TMarca> &marcas, int idPagoProp, const QSqlDatabase &db);
// Takes the next number of the series and writes it on the owner payment
// already written; answers it (null: the series gives none). Saves take it
// last: every owner payment of the series waits on the counter's row.
QString Numerar(int idPagoProp, const SeriesRecibo::TSerie &serie, const QSqlDatabase &db);
// A guaranteed month already in a window's list (a month or instalment of
// the same contract) is refused with EZupel: paid out once, not twice.
void ExigirNoRepetido(const std::vector<std::pair<int, TPagoGarantizado>> &garantizados, const TPagoGarantizado &g);
}
