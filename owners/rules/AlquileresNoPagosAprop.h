#pragma once
// The rents an owner can be paid: the owner's tenant payments collected and
// not yet paid out, the texts the picker shows for each, the check of what
// the user marked, and the copy of the marked rows handed to the owner
// payment or the settlement.
#include "collections/rules/CondicionesComision.h"
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QStringList>
#include <vector>

// One listed tenant payment. The list does not read the cap (topeFacturable
// stays 0): Copiar takes each instalment's from its contract.
struct TPagoNoPagadoAProp : TCondicionesComision {
    int idPagoAlquiler = 0, idAlquiler = 0;
    QDate fecha, fechaProxVto;
    QString Inmueble, Inquilino, moneda, obs, numRecibo;
    bool alquilerGarantizado = false;
    int nroPago = 0, nroPagoHasta = 0, nroMesPagado = 0, anioPagado = 0, nroMesPagadoHasta = 0, anioPagadoHasta = 0; // Hasta 0: none
    int idMoneda = 0;
    Currency total, montoMora, saldoUsadoCtaCte, montoAlquiler, montoAlquilerConDesctos;
    Currency TotalUnificado; // what the tenant settled: total + credit used
    Currency ApagarAProp;    // total - late interest
    QString nrosPago, mesesPago, aniosPago; // the range texts of the grid
};

// One row of the selection handed to the caller.
struct TSeleccionPagoProp : TCondicionesComision {
    int idPagoAlquiler = 0, idAlquiler = 0;
    QString Locatario, Inmueble, moneda, obs, numRecibo;
    Currency monto, mora;
    int nroPago = 0, nroPagoHasta = 0, nroMesPagado = 0, anioPagado = 0, nroMesPagadoHasta = 0, anioPagadoHasta = 0;
    QDate fecha, fechaProxVto;
    Currency montoAlquiler;
    Currency totalGastosEntregadosPagos, total, montoAlquilerConDesctos, saldoUsadoCtaCte;
    int idMoneda = 0;
    bool efectivizaRescision = false;
};

namespace AlquileresNoPagosAprop {
inline const QString TextoVacio = QStringLiteral("NO SE REGISTRARON PAGOS PENDIENTES");
inline const QString TextoSeleccionar = QStringLiteral("SELECCIONES LOS ALQUILERES QUE DESEE ABONAR (TECLA CTRL)");

// The owner's collected payments not paid out, of the company, in the
// currency (-1: any), newest first.
std::vector<TPagoNoPagadoAProp> Listar(int idPropietario, int idMoneda, const QSqlDatabase &db = {});
// Fills the three range texts of a row.
void TextosDeRango(TPagoNoPagadoAProp &p);

// The reasons the marked rows (positions in the list) cannot be taken, one
// "- " line each; with `todos` every listed row is taken. On success
// `moneda` is the rows' common currency (-1 when the list is empty).
QStringList Validar(const std::vector<TPagoNoPagadoAProp> &lista, const QList<int> &marcadas, bool todos, int &moneda);
// The selection of the given rows, in the list's order: the cap of each
// instalment (one contract load per contract) and the lines handed over
// paid (one query for all the rows).
std::vector<TSeleccionPagoProp> Copiar(const std::vector<TPagoNoPagadoAProp> &lista, QList<int> filas, const QSqlDatabase &db = {});
// The listed payment with that id alone (empty when it is not listed).
std::vector<TSeleccionPagoProp> SeleccionarPago(const std::vector<TPagoNoPagadoAProp> &lista, int idPagoAlquiler,
                                                const QSqlDatabase &db = {});
QList<int> Ids(const std::vector<TSeleccionPagoProp> &seleccion);
}

// An owner's active contracts, to pay a guaranteed month the tenant did not pay.
struct TAlquilerDePropietario {
    int idAlquiler = 0;
    QDate fecha;
    QString Inmueble, Inquilino;
};

namespace AlquileresDePropietario {
inline const QString TextoVacio = QStringLiteral("No se seleccionó ningún alquiler.");
// Active contracts on the owner's properties of the company; garantizado -1
// any, else the contract's guaranteed flag (null as 0); idMoneda -1 any,
// else the property's rent operation currency (the contract's when the
// property has no rent operation).
std::vector<TAlquilerDePropietario> Listar(int idPropietario, int idMoneda, int garantizado, const QSqlDatabase &db = {});
}
