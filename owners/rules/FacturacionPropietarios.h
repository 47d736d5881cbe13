#pragma once
// Fee invoices to owners: the agency bills an owner, for one property and
// one currency, the fees it kept in owner payments not billed yet.
//
// - The owner payments offered are those of the owner and currency up to a
//   date, not billed, that paid out at least one tenant payment of a
//   contract on the property that is not cancelled; each one once.
// - The number proposed is the company's highest + 1. The save takes the
//   table for itself, so when the user kept the proposed number it takes
//   the highest + 1 again inside the transaction: two users saving at once
//   get consecutive numbers. A number typed by the user that is already
//   used is refused before anything is written.
// - The save is one transaction: the invoice, its lines and the mark on each
//   owner payment; an owner payment billed meanwhile by someone else undoes
//   it whole. Deleting goes through PagosAlquiler::EliminarFacturacion.
#include "base/Currency.h"
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class TPlantillaSQL;

namespace FacturacionPropietarios {
inline const QString NumeroRepetido = QStringLiteral("- Ya existe una facturación con ese número de comprobante.");
inline const QString FaltaPropietario = QStringLiteral("- Debe indicar el propietario.");
inline const QString FaltaInmueble = QStringLiteral("- Debe seleccionar el alquiler que le desea Facturar al propietario.");
inline const QString SinRecibos = QStringLiteral("- No existen recibos a Facturar.");

// The owner's properties of the company, each with its latest contract.
struct TInmuebleAlquilado {
    int idInmueble = 0, idAlquiler = 0;
    QDate fechaInicio;
    QString inmueble, inquilino;
};
QList<TInmuebleAlquilado> InmueblesAlquilados(int idPropietario, const QSqlDatabase &db = {});

// One owner payment of an invoice (offered or billed).
struct TReciboFacturable {
    int idPago = 0;
    QDate fecha;
    QString numRecibo, mesPagado, moneda;
    Currency total, honorarios;
};
// Offered to a new invoice, oldest first.
QList<TReciboFacturable> RecibosAFacturar(int idPropietario, int idInmueble, int idMoneda, const QDate &hasta,
                                          const QSqlDatabase &db = {});
// Billed by a stored invoice, oldest first.
QList<TReciboFacturable> RecibosFacturados(int idFactura, const QSqlDatabase &db = {});
// The fees of the listed owner payments.
Currency TotalAFacturar(const QList<TReciboFacturable> &recibos);

// The company's highest invoice number + 1 (1 when it has none).
int NumeroPropuesto(const QSqlDatabase &db = {});
bool NumeroUsado(int nroSucursal, int nroComprobante, const QSqlDatabase &db = {});

struct TNuevaFactura {
    QDate fecha;
    int idPropietario = 0, idInmueble = 0, idMoneda = 0;
    int nroSucursal = 1, nroComprobante = 0;
    int numeroPropuesto = 0; // the number the window proposed: kept, it is taken again on saving
    QList<int> pagos;        // the owner payments listed
};
// The reasons it cannot be saved, one "- " line each (empty: it can).
QStringList Validar(const TNuevaFactura &f, const QSqlDatabase &db = {});
// Saves it in one transaction (or inside the caller's); answers its id.
// Raises EZupel when the number is used or an owner payment is no longer
// billable, with nothing written.
int Guardar(const TNuevaFactura &f, const QSqlDatabase &db = {});

// A stored invoice as its detail shows it.
struct TFacturaGuardada {
    int idFactura = 0, idPropietario = 0, idInmueble = 0, idMoneda = 0, nroSucursal = 0, nroComprobante = 0;
    QDate fecha;
    QString propietario, direccionPropietario, moneda, inmueble, inquilino, comprobante;
    QDate fechaInicio;
    Currency total;
};
// Raises EZupel when the invoice is not the company's.
TFacturaGuardada Leer(int idFactura, const QSqlDatabase &db = {});

// The list of a date range, with __FILTRO_DE_BUSQUEDA__ and the
// parameters of ParametrosLista; newest number first, then newest date.
QString SQLLista();
QVariantMap ParametrosLista(const QDate &desde, const QDate &hasta);
QStringList CamposBusqueda();
QStringList DescripcionesBusqueda();

// The address of the tax authority's invoicing site (setting "UrlAfip" of
// section "Halvorin"); empty when unset.
QString UrlAfip();
// True when the address can be opened: an https address with a host.
bool UrlAfipValida(const QString &url);
}

namespace FacturacionPropietarios {
// A person who owns a property of the company (the owner lookup).
bool EsPropietario(int idPersona, const QSqlDatabase &db = {});
}
