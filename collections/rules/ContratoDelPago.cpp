/*
 * Turns a payment's consequences into writes on its contract. Ending the contract marks its row
 * inactive, then sets the property's state, then stores the history texts, all on the connection
 * passed in. DebitarSaldoUsado is static and works from its arguments alone, while the other
 * methods reach the contract through GetAlquiler.
 */
#include "collections/rules/ContratoDelPago.h"
#include "ledger/rules/MovimientoABM.h"
#include "contracts/rules/Alquiler.h"
#include "clients/rules/Inmueble.h"
#include "db/Consulta.h"

void TContratoDelPago::DebitarSaldoUsado(const TAlquiler &a, int idPago, const QDate &fecha, Currency monto, const QSqlDatabase &db)
{
    // A zero or negative amount writes no movement, so a payment that used no credit leaves the
    // account untouched.
    if (monto <= Currency()) return;
    MovimientoABM::TDatosMovimiento mv;
    mv.tipo = MovimientoABM::Debito;
    mv.idPersona = a.Inquilino.idPersona;
    mv.idAlquiler = a.idAlquiler;
    mv.fecha = fecha;
    mv.concepto = QStringLiteral("Pago del alquiler: ") + a.Inmueble.GetDescripcionInterna();
    mv.monto = monto;
    mv.idPagoAlquiler = idPago;
    MovimientoABM::Guardar(mv, db);
}

void TContratoDelPago::DesactivarContrato(const QSqlDatabase &db)
{
    const TAlquiler &a = GetAlquiler();
    TConsulta q(db, QStringLiteral("UPDATE Alquileres SET activo = 0 WHERE idAlquiler = :id"));
    q.Bind(QStringLiteral("id"), a.idAlquiler).Exec();
    GuardarEstadoInmueble(a.Inmueble.GetIdInmueble(), 1, db);
    GuardarDatosHistoricos(db);
}

void TContratoDelPago::GuardarDatosHistoricos(const QSqlDatabase &db)
{
    const TAlquiler &a = GetAlquiler();
    TConsulta q(db, QStringLiteral("UPDATE Alquileres SET descInternaInmueble = :d, NombrePropietario = :n WHERE idAlquiler = :id"));
    q.Bind(QStringLiteral("d"), a.Inmueble.GetDescripcionInterna())
        .Bind(QStringLiteral("n"), a.Inmueble.GetPropietario().Nombre)
        .Bind(QStringLiteral("id"), a.idAlquiler)
        .Exec();
}

// The leading :: is needed: inside the class the member's name hides the two-argument free
// function.
void TContratoDelPago::GuardarDiaVto(int dia) { ::GuardarDiaVto(GetAlquiler(), dia); }

void TContratoDelPago::GuardarDiaInicialCalculoMora(int dia) { ::GuardarDiaInicialCalculoMora(GetAlquiler(), dia); }
