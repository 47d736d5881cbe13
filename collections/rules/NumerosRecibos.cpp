/*
 * Reads and writes two pairs of receipt numbers, one for the tenant series and one for the owner
 * series. A read hands back the stored values untouched, and the caller passes them in again at
 * the save, so that each column is compared and replaced on its own. All four new values are
 * checked for range before the transaction opens, so a bad number touches no row.
 */
#include "collections/rules/NumerosRecibos.h"
#include "base/Error.h"
#include "db/DM.h"
#include "db/Transaccion.h"
#include "session/Globales.h"
#include "session/SeriesRecibo.h"

namespace {
using namespace NumerosRecibos;
using SeriesRecibo::TColumna;
using SeriesRecibo::TSerie;

// What the editor shows for a stored value.
int Mostrado(const QVariant &v) { return v.isNull() || !v.isValid() ? -1 : v.toInt(); }

void Verificar(const QVariant &v, int maximo, const QString &que)
{
    const int n = Mostrado(v);
    if (n < -1 || n > maximo) throw EZupel(QStringLiteral("%1 debe estar entre -1 y %2.").arg(que).arg(maximo));
}

// The value read travels with the new one, and a false answer from Fijar is taken as the stored
// value having moved. Read 120 and typed 120 writes nothing; typed 90 asks Fijar to put 90 where
// 120 is expected.
void FijarSiCambio(const TSerie &serie, TColumna col, const QVariant &leido, const QVariant &nuevo, QSqlDatabase db)
{
    if (Mostrado(leido) == Mostrado(nuevo)) return;
    if (!SeriesRecibo::Fijar(serie, col, leido, Mostrado(nuevo), db)) throw EZupel(TextoCambiado);
}
}

TNumeros NumerosRecibos::Leer(int idRecaudadora, QSqlDatabase db)
{
    const int empresa = UsuarioActual.idEmpresa;
    const TSerie inq = idRecaudadora > 0 ? TSerie::RecaudadoraInquilinos(idRecaudadora, empresa) : TSerie::Inquilinos(empresa);
    const TSerie prop = idRecaudadora > 0 ? TSerie::RecaudadoraPropietarios(idRecaudadora, empresa) : TSerie::Propietarios(empresa);
    const SeriesRecibo::TValores a = SeriesRecibo::Leer(inq, db), b = SeriesRecibo::Leer(prop, db);
    return {a.sucursal, a.recibo, b.sucursal, b.recibo};
}

void NumerosRecibos::Guardar(int idRecaudadora, const TNumeros &leidos, const TNumeros &nuevos, QSqlDatabase db)
{
    Verificar(nuevos.sucursalInq, SucursalMaxima, QStringLiteral("El número de sucursal de inquilinos"));
    Verificar(nuevos.reciboInq, ReciboMaximo, QStringLiteral("El número de recibo de inquilinos"));
    Verificar(nuevos.sucursalProp, SucursalMaxima, QStringLiteral("El número de sucursal de propietarios"));
    Verificar(nuevos.reciboProp, ReciboMaximo, QStringLiteral("El número de recibo de propietarios"));
    // Resolved here because the transaction and the four writes must share one connection.
    if (!db.isValid()) db = TDM::Conexion();
    const int empresa = UsuarioActual.idEmpresa;
    const TSerie inq = idRecaudadora > 0 ? TSerie::RecaudadoraInquilinos(idRecaudadora, empresa) : TSerie::Inquilinos(empresa);
    const TSerie prop = idRecaudadora > 0 ? TSerie::RecaudadoraPropietarios(idRecaudadora, empresa) : TSerie::Propietarios(empresa);
    // A refusal at the third write also undoes the first two, since Confirmar is never reached.
    TTransaccion t(db);
    FijarSiCambio(inq, TColumna::Sucursal, leidos.sucursalInq, nuevos.sucursalInq, db);
    FijarSiCambio(inq, TColumna::Recibo, leidos.reciboInq, nuevos.reciboInq, db);
    FijarSiCambio(prop, TColumna::Sucursal, leidos.sucursalProp, nuevos.sucursalProp, db);
    FijarSiCambio(prop, TColumna::Recibo, leidos.reciboProp, nuevos.reciboProp, db);
    t.Confirmar();
}
