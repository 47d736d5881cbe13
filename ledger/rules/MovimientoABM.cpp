/*
 * Validates, stores, reads back and deletes current-account movements. Guardar gathers the values,
 * the audit columns and the contract's currency in one map and lets GuardarFila choose the
 * statement; Cargar returns a movement in the form Guardar takes. Guardar does not consult
 * PuedeModificar, so code that edits from the account has to ask it first, whereas Eliminar
 * enforces its own rule. Cargar and Eliminar reach only rows of the current company.
 */
#include "ledger/rules/MovimientoABM.h"
#include "ledger/rules/GuardarFila.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "base/Redondeo.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Transaccion.h"
#include "session/FuncionesSesion.h"
#include "session/Globales.h"

namespace {
using namespace MovimientoABM;
// A default QSqlDatabase is not valid, so leaving out db means the program's connection.
QSqlDatabase Conexion(QSqlDatabase db) { return db.isValid() ? db : TDM::Conexion(); }
QVariant Nulo() { return QVariant(QMetaType::fromType<int>()); }
// Only a null becomes NULL: an id of 0 stays 0, and PuedeModificar and PuedeEliminar then count it
// as an owner.
QVariant IdONulo(const QVariant &v) { return v.isNull() || !v.isValid() ? Nulo() : QVariant(v.toInt()); }

const QString SQLInsertar = QStringLiteral(
    "INSERT INTO MovimientosCtaCte (tipo, idPersona, idAlquiler, idConsorcio, fecha, concepto, monto, idPagoAlquiler, idMoneda, "
    "idLiquidacionCO, fechaAlta, idUsuario, idEmpresa, estado) VALUES (:tipo, :idPersona, :idAlquiler, :idConsorcio, :fecha, "
    ":concepto, :monto, :idPagoAlquiler, :idMoneda, :idLiquidacionCO, :fechaAlta, :idUsuario, :idEmpresa, :estado) "
    "RETURNING idMovimiento");
// idEmpresa is only a condition here and fechaAlta is absent, so an update neither moves a row to
// another company nor changes its fechaAlta.
const QString SQLModificar = QStringLiteral(
    "UPDATE MovimientosCtaCte SET tipo = :tipo, idPersona = :idPersona, idAlquiler = :idAlquiler, idConsorcio = :idConsorcio, "
    "fecha = :fecha, concepto = :concepto, monto = :monto, idPagoAlquiler = :idPagoAlquiler, idMoneda = :idMoneda, "
    "idLiquidacionCO = :idLiquidacionCO, fechaMod = :fechaMod, idUsuario = :idUsuario, estado = :estado "
    "WHERE idMovimiento = :idMovimiento AND idEmpresa = :idEmpresa");
const QString NoEncontrado = QStringLiteral("No se pudieron encontrar los datos requeridos!");

// The audit columns store the letter of the mode a row was written in.
QChar LetraAuditoria(TModoMovimientoABM modo)
{
    switch (modo) {
    case TModoMovimientoABM::Alta: return u'A';
    case TModoMovimientoABM::Modificacion: return u'M';
    }
    return {};
}
}

QStringList MovimientoABM::Validar(const TDatosMovimiento &m)
{
    // Every check runs, so the user gets all the missing data at once.
    QStringList faltan;
    if (m.idPersona <= 0) faltan << QStringLiteral("- Debe indicar el inquilino.");
    if (m.tipo != Credito && m.tipo != Debito) faltan << QStringLiteral("- Debe indicar el tipo de movimiento.");
    if (m.concepto.trimmed().isEmpty()) faltan << QStringLiteral("- Debe indicar el concepto de movimiento.");
    if (!PositivoEnCentavos(m.monto)) faltan << QStringLiteral("- Debe indicar el monto del movimiento.");
    return faltan;
}

int MovimientoABM::MonedaDeAlquiler(int idAlquiler, QSqlDatabase db)
{
    if (idAlquiler <= 0) return 1;
    TConsulta q(Conexion(db), QStringLiteral("SELECT idMoneda FROM Alquileres WHERE idAlquiler = :id"));
    q.Bind(QStringLiteral("id"), idAlquiler);
    return NVL(q.Escalar(), 1).toInt();
}

int MovimientoABM::Guardar(const TDatosMovimiento &m, QSqlDatabase db)
{
    const QStringList faltan = Validar(m);
    if (!faltan.isEmpty()) throw EValidacion(faltan);
    // Measured after trimming because the trimmed text is what gets stored: 255 characters plus
    // outer spaces pass.
    if (m.concepto.trimmed().size() > LargoConcepto)
        throw EZupel(QStringLiteral("El concepto del movimiento no puede superar %1 caracteres.").arg(LargoConcepto));
    db = Conexion(db);
    const TModoMovimientoABM modo = m.idMovimiento <= 0 ? TModoMovimientoABM::Alta : TModoMovimientoABM::Modificacion;
    // Any id of 0 or less becomes -1, the single value stored for no contract.
    const int idAlquiler = m.idAlquiler > 0 ? m.idAlquiler : -1;
    // An invalid date becomes today before FechaParaBD sees it, so that check does not raise here.
    QVariantMap v{{QStringLiteral("tipo"), QString(m.tipo)},
                  {QStringLiteral("idPersona"), m.idPersona},
                  {QStringLiteral("idAlquiler"), idAlquiler},
                  {QStringLiteral("idConsorcio"), IdONulo(m.idConsorcio)},
                  {QStringLiteral("fecha"), FechaParaBD(m.fecha.isValid() ? m.fecha : QDate::currentDate())},
                  {QStringLiteral("concepto"), m.concepto.trimmed()},
                  {QStringLiteral("monto"), m.monto.ToVariant()},
                  {QStringLiteral("idPagoAlquiler"), IdONulo(m.idPagoAlquiler)},
                  {QStringLiteral("idLiquidacionCO"), IdONulo(m.idLiquidacionCO)}};
    // The statements also name idUsuario, idEmpresa, estado and fechaAlta or fechaMod, which the
    // map above lacks. They have to come from this call, or GuardarFila raises for the first name
    // without a value.
    SetCamposAuditoria(v, LetraAuditoria(modo));
    // The currency is looked up again on each save, so giving a movement another contract also
    // gives it that contract's currency.
    v.insert(QStringLiteral("idMoneda"), MonedaDeAlquiler(idAlquiler, db));
    return GuardarFila(db, SQLInsertar, SQLModificar, QStringLiteral("idMovimiento"), v, modo == TModoMovimientoABM::Alta ? 0 : m.idMovimiento);
}

TDatosMovimiento MovimientoABM::Cargar(int idMovimiento, QSqlDatabase db)
{
    TConsulta q(Conexion(db), QStringLiteral("SELECT tipo, idPersona, idAlquiler, idConsorcio, fecha, concepto, monto, idPagoAlquiler, "
                                             "idLiquidacionCO FROM MovimientosCtaCte WHERE idMovimiento = :id AND idEmpresa = :idEmpresa"));
    q.Bind(QStringLiteral("id"), idMovimiento).Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa);
    q.Exec();
    if (!q.Next()) throw EZupel(NoEncontrado);
    TDatosMovimiento m;
    m.idMovimiento = idMovimiento;
    // A padded or lower-case letter is normalised (" e" reads as 'E'); an empty type becomes a
    // null QChar, which Validar reports as not chosen.
    const QString tipo = ComoTexto(q.Valor(0)).trimmed().toUpper();
    m.tipo = tipo.isEmpty() ? QChar() : tipo.at(0);
    m.idPersona = q.Valor(1).toInt();
    m.idAlquiler = NVL(q.Valor(2), -1).toInt();
    m.idConsorcio = IdONulo(q.Valor(3));
    m.fecha = ComoFecha(q.Valor(4));
    m.concepto = ComoTexto(q.Valor(5));
    m.monto = Currency::FromVariant(q.Valor(6));
    m.idPagoAlquiler = IdONulo(q.Valor(7));
    m.idLiquidacionCO = IdONulo(q.Valor(8));
    return m;
}

// A movement with only idLiquidacionCO set may be modified but not deleted.
bool MovimientoABM::PuedeModificar(const TDatosMovimiento &m) { return m.idPagoAlquiler.isNull(); }
bool MovimientoABM::PuedeEliminar(const TDatosMovimiento &m) { return m.idPagoAlquiler.isNull() && m.idLiquidacionCO.isNull(); }

TDatosComprobante MovimientoABM::Comprobante(const QString &nombre, const QString &direccion, const TDatosMovimiento &m,
                                             const QString &encabezado)
{
    TDatosComprobante d;
    d.senior = nombre;
    d.domicilio = direccion;
    d.concepto = m.concepto.trimmed();
    d.fecha = m.fecha;
    d.monto = m.monto;
    d.usarEncabezadoAlternativo = !encabezado.trimmed().isEmpty();
    d.encabezadoAlternativo = encabezado;
    return d;
}

QString MovimientoABM::NombreArchivoComprobante(const QString &nombre)
{
    return QStringLiteral("ReciboCtaCte_") + NombreDeArchivoLimpio(nombre);
}

void MovimientoABM::Eliminar(int idMovimiento, QSqlDatabase db)
{
    // Resolved first so that Cargar below reads on the same connection, and inside the same
    // transaction, as the delete.
    db = Conexion(db);
    TTransaccion t(db);
    // The check and the delete are one statement: a movement a payment took
    // meanwhile is never deleted from the account.
    TConsulta q(db, QStringLiteral("DELETE FROM MovimientosCtaCte WHERE idMovimiento = :id AND idEmpresa = :idEmpresa "
                                   "AND idPagoAlquiler IS NULL AND idLiquidacionCO IS NULL"));
    q.Bind(QStringLiteral("id"), idMovimiento).Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa);
    q.Exec();
    // No row deleted can mean a missing movement, another company's or an owned one. Cargar raises
    // NoEncontrado for the first two and PuedeEliminar picks out the third; the last throw is left
    // for a row that had an owner at the delete and none at this second read.
    if (q.FilasAfectadas() == 0) {
        const TDatosMovimiento m = Cargar(idMovimiento, db);
        if (!PuedeEliminar(m)) throw EZupel(NoSePuedeEliminar);
        throw EZupel(NoEncontrado);
    }
    t.Confirmar();
}
