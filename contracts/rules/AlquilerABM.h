#pragma once
// The rules of the contract editor: the contract row as the editor holds it,
// its three child lists (expenses, guarantors, rent steps) kept in memory
// until the save, the checks of the save and the save itself, which writes
// the row, the lists, the property's state and, for a contract drawn up
// from a reservation, the reservation's link in one transaction.
//
// Which saves touch what:
//   - A new contract, or an active one modified ('M'), takes the property's
//     current rent terms again; the steps ('Y') and expenses ('X') windows
//     never do, so editing an expense cannot change the rent.
//   - A contract that is no longer in force (ended or cancelled) keeps its
//     recorded terms and leaves the property alone: the property may be
//     available again or rented to someone else.
#include "base/Currency.h"
#include "db/FilasEnCache.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

class TInmueble;

namespace AlquilerABM {
// Contract expense types whose ids carry meaning.
enum TIdTipoGastoContrato { GastoComun = 1, CreditoReserva = 6, Deposito = 7 };

// The contract row as the editor shows and edits it. An empty optional is a
// blank box (a required value not typed yet).
struct TDatosContrato {
    int idAlquiler = 0;
    int idInmueble = 0;
    QString codigoInmueble;
    int idInquilino = 0;
    QDate fecha;
    std::optional<int> duracionContrato; // 0 with sinLimite
    bool sinLimite = false;
    std::optional<int> cantMesesDeposito;
    std::optional<Currency> porcMoraDiario;
    int diaVto = 10;
    int diaVtoPropietario = 10;
    int diaInicialCalculoMora = 1;
    int numCarpeta = 0;
    int idRecaudadora = -1; // -1: the agency itself collects
    bool alquilerGarantizado = false;
    bool facturacionElectronica = false;
    QString obsAlquiler;
    bool activo = true;     // as loaded; a new contract is active
    int idReserva = 0;      // the reservation a new contract comes from; 0 none
};

// The expenses, guarantors and steps of the contract being edited.
struct TListasContrato {
    TFilasEnCache gastos;
    TFilasEnCache garantias;
    TFilasEnCache ajustes;
    TListasContrato();
    // Loads the stored rows of a contract (none for 0).
    void Cargar(int idAlquiler);
    bool HayCambios() const { return gastos.HayCambios() || garantias.HayCambios() || ajustes.HayCambios(); }
};

// A new contract: today, the company's daily late rate and guarantee
// setting, no deposit months yet typed as 0.
TDatosContrato DatosNuevos();
// The stored contract of the current company. Raises EZupel when there is none.
TDatosContrato CargarDatos(int idAlquiler);

// The last day of the month a contract may fall due on.
constexpr int DiaVtoMaximo = 30;

// The missing items, one line each, in the order the user reads them.
QStringList Validar(const TDatosContrato &d, const TListasContrato &listas);

// The whole save in one transaction; the new contract's id for 'A', else
// its own. A new contract takes its property inside the transaction (an
// available one, or one reserved for rent): when another user took it
// meanwhile, EZupel names the state it is in now. A property reserved for
// rent goes only to the contract drawn up from its active reservation
// (idReserva), which the save closes and links; any other contract is
// refused with MensajeReservadoParaOtro. Raises EValidacion with
// Validar's lines, or EZupel on a database error (nothing written, the lists
// still pending). The lists are confirmed once this save's transaction
// commits (by the caller's, when it runs inside one).
int Guardar(QChar modo, const TDatosContrato &d, TListasContrato &listas);

// Why a new contract not drawn up from the property's active reservation
// is refused (the reservation's date and tenant when known).
QString MensajeReservadoParaOtro(const QString &codigo, const QDate &fecha, const QString &nombre);

// The first due date of a start with a due day (raises EZupel when the
// start month lacks the day).
QDate PrimerVencimiento(const QDate &inicio, int diaVto);

// The property of a new contract must be available or reserved for rent;
// the message when it is not, empty when it may be chosen.
QString ControlarDisponible(QChar modo, const TInmueble &inmueble);

// Expense totals of the list, deposits left out.
struct TTotalesGastos {
    Currency aPagar;
    Currency pagado;
    Currency Deuda() const { return aPagar - pagado; }
};
TTotalesGastos Totales(const TFilasEnCache &gastos);

// An expense row as the expense dialog gives it, with the audit fields of
// the mode ('A' new, 'M' modified, 'P' a payment).
struct TGasto {
    int idTipoGastoContrato = GastoComun;
    QString descripcion;
    Currency monto;
    std::optional<QDate> fechaVto;
    std::optional<QDate> fechaPago; // with montoPagado
    Currency montoPagado;
    int cobrarEnNroPago = 0;
    bool retieneInmobiliaria = true;
};
QVariantMap FilaGasto(QChar modo, const TGasto &g);
TGasto GastoDeFila(const QVariantMap &fila);
// Appends one expense per reservation expense row (same column names),
// as new rows of the contract.
void CopiarGastosDeReserva(TFilasEnCache &gastos, const QList<QVariantMap> &filas);
// The message when a listed expense cannot get a receipt (not paid).
QString ControlarImprimible(const QVariantMap &fila);

// Guarantors: the message when the person is already a guarantor of the
// contract, empty otherwise.
QString ControlarGaranteRepetido(const TFilasEnCache &garantias, int idGarante);
QVariantMap FilaGarantia(int idGarante, const QString &nombre, const QString &telefonos, const QString &direccion,
                         const QString &obs);

// A step row, its total the rent price plus the step's amount.
QVariantMap FilaAjuste(int desde, int hasta, Currency monto, Currency tope, Currency precioAlquiler);
// A step needs a duration first (unless the contract has no limit).
QString ControlarDuracionParaAjuste(const TDatosContrato &d);

// Which list buttons the editor shows in a mode, given which lists have rows.
struct TBotonesListas {
    bool gastosModificar, gastosEliminar, gastosPago, gastosImprimir;
    bool garantiasEliminar;
    bool ajustesEliminar;
};
TBotonesListas Botones(QChar modo, bool hayGastos, bool hayGarantias, bool hayAjustes);

// Accepting a step: the month limits (only for a contract with an end), a
// step of at least two months, an amount (a negative one lowers the rent).
QStringList ValidarAjuste(int desde, int hasta, Currency monto, int duracion, bool sinLimite);
// Accepting an expense: a description, an amount, and a paid amount when the
// payment date is ticked.
QStringList ValidarGasto(const QString &descripcion, Currency monto, bool conFechaPago, Currency montoPagado);
// The expense a reservation leaves: its amount already paid, as a credit.
TGasto GastoDeReserva(Currency montoReserva);

// Window title of a mode.
QString Titulo(QChar modo, int idAlquiler);
// The end date the editor shows: "Sin límite" for 0, "../../.." when blank.
QString TextoFechaFin(const QDate &inicio, std::optional<int> duracion);
}
