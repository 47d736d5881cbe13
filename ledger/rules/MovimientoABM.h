#pragma once
// A current-account movement of a person: a credit ('E', shown "Haber") or a
// debit ('S', shown "Debe") of a positive amount. The movement dialog saves
// through here, and so do the windows that post a movement without showing
// it (a payment that uses the tenant's credit, a guaranteed month paid with
// it, a condominium settlement): Guardar joins the transaction open on the
// connection, so the movement is written or rolled back with the record
// that produced it.
//
// A movement keeps the contract it was given and that contract's currency;
// without a contract it is stored with idAlquiler -1 and currency 1. The
// account lists and balances take -1 as "every contract", so a person's
// whole account still shows every movement.
#include "base/Currency.h"
#include "report/ComprobanteGenerico.h"
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

// The movement dialog: a new movement or the stored one modified.
enum class TModoMovimientoABM { Alta, Modificacion };

namespace MovimientoABM {
inline constexpr QChar Credito = u'E';
inline constexpr QChar Debito = u'S';
inline constexpr int LargoConcepto = 255;

struct TDatosMovimiento {
    int idMovimiento = 0;    // 0: a new movement
    QChar tipo = Credito;    // 'E' or 'S'; a null QChar is "not chosen"
    int idPersona = -1;
    int idAlquiler = -1;     // -1: no contract
    QVariant idConsorcio;    // null: not a condominium movement
    QDate fecha;
    QString concepto;
    Currency monto;
    QVariant idPagoAlquiler; // the tenant payment that used the credit
    QVariant idLiquidacionCO; // the condominium settlement that produced it
};

// The missing data, one "- " line each, in the order the user reads them;
// empty when the movement can be saved.
QStringList Validar(const TDatosMovimiento &m);
// Writes the movement (insert when idMovimiento is 0, else update) and
// answers its id. Raises EValidacion when Validar finds anything, EZupel on
// a database error. Joins the transaction open on db; alone it is its own.
int Guardar(const TDatosMovimiento &m, QSqlDatabase db = {});
// The stored movement of the current company; EZupel when there is none.
TDatosMovimiento Cargar(int idMovimiento, QSqlDatabase db = {});
// The currency a movement of the contract carries (1 without a contract).
int MonedaDeAlquiler(int idAlquiler, QSqlDatabase db = {});

// A movement owned by a tenant payment is not modified from the account; one
// owned by a payment or a condominium settlement is not deleted from it.
bool PuedeModificar(const TDatosMovimiento &m);
bool PuedeEliminar(const TDatosMovimiento &m);
inline const QString NoSePuedeModificar = QStringLiteral("El movimiento no se puede modificar, posee dependencias.");
inline const QString NoSePuedeEliminar = QStringLiteral("El movimiento no se puede eliminar, posee dependencias.");
// The voucher of a movement: the person's name and address, the concept,
// the date and the amount, under the given heading instead of the company's
// when there is one.
TDatosComprobante Comprobante(const QString &nombre, const QString &direccion, const TDatosMovimiento &m, const QString &encabezado);
// The voucher's default file name: "ReciboCtaCte_" and the person's name
// made safe for a file name.
QString NombreArchivoComprobante(const QString &nombre);
// Deletes a movement the account may delete; EZupel with the refusal otherwise.
void Eliminar(int idMovimiento, QSqlDatabase db = {});
}
