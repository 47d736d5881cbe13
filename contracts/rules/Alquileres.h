#pragma once
// The rules of the contract list: its filter record, the query of the
// contracts and of the selected contract's payments, how a row reads (end
// date, duration, next due date, colour and state icon), which actions a row
// allows, the user's search column and column layout, and the three writes
// the list does itself (delete, archive, cancel).
//
// The contract query reads each contract's next due date and balance as
// subqueries of that contract (worked out for the rows returned alone), the
// rescission by its key and the end date from the stored fechaFinContrato;
// its order, newest start first and the contract's key between equal
// dates, is an index's (IX_Alquileres_EmpresaInicio), so the list's first
// page reads the contracts it shows, whatever the agency holds.
#include "base/Currency.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

class TPlantillaSQL;

namespace Alquileres {

// The contract list in the per-user layout tables.
constexpr int EntidadListado = 1;
// Collecting entity filter values besides an id.
constexpr int TodasLasRecaudadoras = -1;
constexpr int SinRecaudadora = -2; // the agency itself: contracts without an entity

struct TFiltrosAlquileres {
    int idPropietario = -1;
    int idInquilino = -1;
    int idRecaudadora = TodasLasRecaudadoras;
    int cantMesesAvisoVto = -1; // -1 off
    bool vigentes = false;
    bool facturacionesPendientes = false;
    bool garantizadosPendientes = false;
    bool vencidos = false;
    bool archivados = false;
    bool operator==(const TFiltrosAlquileres &) const = default;
};

// The record a list window starts with, from the main window's start filters.
TFiltrosAlquileres FiltroInicial(int mesesVencimiento, bool conDeuda);

// The contract query (with __FILTRO_DE_BUSQUEDA__) and its parameters.
// `conDeuda` false leaves out what needs every contract's payments (the
// next due date, null, and the balance, 0, with their joins) and the
// "in debt" criterion: for a reader that shows neither, with a filter that
// does not ask for contracts in debt, whose rows are then the same.
// Its balances and next due dates worked out per row (what a page of it
// reads) or grouped over every payment once (what a whole read of it
// reads); the rows and values are the same.
enum class TFormaSaldos { PorFila, Agrupados };
QString SQLInforme(bool conDeuda = true, TFormaSaldos forma = TFormaSaldos::PorFila);
void AplicarFiltro(TPlantillaSQL &plantilla, const TFiltrosAlquileres &filtro, int idEmpresa, const QDate &hoy);
// The list's template as the window opens it: the query, newest start
// first, the contract's key breaking ties (whatever order the user picks).
void PrepararLista(TPlantillaSQL &plantilla);
// The notice over the list, empty when the months filter is off.
QString TextoAviso(const TFiltrosAlquileres &filtro);

// The payments of one contract (:idAlquiler), newest first, and the same
// payments for every contract a filtered contract query lists, in one query.
QString SQLPagos();
// A payment row's balance (its "Saldo") with the late interest accrued to
// `hoy` (the contract's rate from its first interest day, no day before the
// contract's start counting), as the grid shows it. `columna` reads the row
// of SQLPagos by column name.
Currency SaldoConMora(const std::function<QVariant(const QString &)> &columna, const QDate &hoy);
void AplicarFiltroPagos(TPlantillaSQL &plantilla, const TFiltrosAlquileres &filtro, const QDate &hoy);
// The printed listing's rows, read a chunk of contracts at a time: the
// contract query as it stands (filter, search and order; `columnas` are the
// result's own, for the order) read once, forward, on a reading connection
// of its own, and with `conPagos` the payments of each chunk's contracts
// (with the payments filter, each contract's in the order of SQLPagos) in
// one statement on the program's connection. Rows are asked in order; it
// holds the chunk being printed and the last contract of the one before,
// never the whole list. Each chunk's payments statement reads the balance
// view for that chunk's contracts only; on the embedded engine it still
// scans the payments once per chunk, hence chunks of a couple of thousand.
class TLecturaListado {
public:
    TLecturaListado(const TPlantillaSQL &informe, const QStringList &columnas, const TFiltrosAlquileres &filtro, const QDate &hoy,
                    bool conPagos, int porTanda = 2000);
    ~TLecturaListado();
    TLecturaListado(const TLecturaListado &) = delete;
    TLecturaListado &operator=(const TLecturaListado &) = delete;

    // Whether contract `fila` exists, reading the next chunk when it is past
    // the one held. Row `fila` - 1 stays readable.
    bool Hay(int fila);
    const QVariantMap &Contrato(int fila) const;
    const QList<QVariantMap> &Pagos(int fila) const;
    // The contracts read so far (all of them once Hay answered false).
    int Leidas() const;

private:
    struct TTanda;
    struct TEstado;
    const TTanda &TandaDe(int fila) const;
    void LeerTanda();
    std::unique_ptr<TEstado> d;
};

// A column of a row read into a map, its name compared without regard to case
// (one engine gives result names as written, the other in lower case).
QVariant Campo(const QVariantMap &fila, const QString &nombre);

// How a contract row reads and is painted.
enum class TEstadoFila { AlDia, ConDeuda, Finalizado };
enum class TColorFila { Verde, Rojo, Azul };
struct TVistaFila {
    QString proxVto;   // "Prox. Vto.": the date, or "Terminado"
    QString fechaFin;  // "Fecha Fin"
    QString duracion;  // "Duración Contrato"
    TEstadoFila estado = TEstadoFila::AlDia;
    TColorFila color = TColorFila::Verde;
};
// `fila` holds the query's columns (activo, ProxVto, Saldo, sinLimite,
// VencimientoContrato, duracionContrato, idRescision, fechaRescicion,
// nroPagoRescicion).
TVistaFila VistaDeFila(const QVariantMap &fila, const QDate &hoy);
// A payment row's "Pagado al Propietario".
QString TextoPagadoAlPropietario(const QVariant &fechaPagoPropietario);
// How a column of a payment row (of SQLPagos, read by `columna`) reads, on
// the screen and on paper alike: the month by name, the owner's payment,
// and the balance with its late interest to `hoy` (SaldoConMora). Nothing
// for a column shown as it comes.
std::optional<QString> TextoDePago(const QString &campo, const std::function<QVariant(const QString &)> &columna, const QDate &hoy);

// Which actions a state allows. `activo` is the selected row's (unused
// when the list is empty).
struct THabilitacion {
    bool agregar = true, modificar = true, eliminar = true, archivar = true, cancelar = true, renovar = true;
};
THabilitacion Habilitacion(bool modoLectura, bool hayFilas, bool activo);

// Search: the six expressions the list searches on, their captions, and the
// user's default (only one of the six; anything else gives the tenant).
const QStringList &CamposBusqueda();
const QStringList &DescripcionesBusqueda();
QString CampoPorDefecto();
QString CampoBusquedaDelUsuario(int idUsuario, bool configurar);

// Column moves (from, to) of the user's layout, in the order stored; rows
// whose positions fall outside 0..cantidadColumnas-1 are skipped.
QList<QPair<int, int>> MovimientosDeColumnas(int idUsuario, bool configurar, int cantidadColumnas);

// Any tenant payment row, paid or not.
bool TieneAlgunPago(int idAlquiler);

// Deletes a contract without payments and all its children in one
// transaction; the property goes back to available only when this contract
// was its active one. Raises EZupel (Spanish text) when refused or on failure.
void EliminarAlquiler(int idAlquiler);
// Archives a finished contract; an active one is refused.
void ArchivarAlquiler(int idAlquiler);
// Ends a contract early: cancelled and inactive, the property description
// and owner name frozen as they are today, the property available.
void CancelarAlquiler(int idAlquiler, const QDate &fecha, const QString &motivo);

// The tenant's active contracts (:idInquilino, :idEmpresa).
QString SQLAlquileresDeInquilino();

// Messages.
inline const QString MsgConPagos =
    QStringLiteral("No puede eliminar el alquiler porque posee pagos. Antes debe eliminar todos sus pagos.");
inline const QString MsgArchivarActivo = QStringLiteral("No se puede archivar un contrato activo.");
}
