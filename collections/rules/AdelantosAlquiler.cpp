/*
 * Stores, reads and deletes advances and turns one into the data of a receipt. Guardar and Listar
 * go to the database at once, while TListaAdelantos works in two steps: Quitar moves a row's id
 * from m_filas to m_eliminados, and Aplicar later deletes those ids in one transaction. Aplicar
 * does not empty m_eliminados, so the caller must call Confirmado after its commit, or the
 * deletions still count as pending.
 */
#include "collections/rules/AdelantosAlquiler.h"
#include "contracts/rules/FuncionesAlquiler.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Transaccion.h"
#include "session/FuncionesSesion.h"
#include "session/Globales.h"

namespace {
using namespace AdelantosAlquiler;
// The default argument {} is an invalid connection, so callers that pass none get the one from
// TDM.
QSqlDatabase Conexion(QSqlDatabase db) { return db.isValid() ? db : TDM::Conexion(); }
}

QString AdelantosAlquiler::TAdelanto::Estado() const
{
    return Aplicado() ? QStringLiteral("Aplicado") : QString::fromUtf8("Aún no aplicado");
}

int AdelantosAlquiler::Guardar(const TAdelanto &a, QSqlDatabase db)
{
    // Tested before the transaction starts: 50 characters pass, 51 throw and nothing is inserted.
    if (a.descripcion.size() > LargoDescripcion)
        throw EZupel(QString::fromUtf8("El concepto del adelanto no puede superar %1 caracteres.").arg(LargoDescripcion));
    db = Conexion(db);
    QVariantMap v;
    SetCamposAuditoria(v, u'A');
    TTransaccion t(db);
    TConsulta q(db, QStringLiteral("INSERT INTO AdelantosAlquiler (fecha, idAlquiler, descripcion, monto, mes, anio, idMovimientoES, "
                                   "fechaAlta, fechaMod, idUsuario, idEmpresa, estado) VALUES (:fecha, :idAlquiler, :descripcion, "
                                   ":monto, :mes, :anio, NULL, :fechaAlta, NULL, :idUsuario, :idEmpresa, :estado) RETURNING idAdelanto"));
    q.Bind(QStringLiteral("fecha"), FechaParaBD(a.fecha))
        .Bind(QStringLiteral("idAlquiler"), a.idAlquiler)
        .Bind(QStringLiteral("descripcion"), a.descripcion)
        .Bind(QStringLiteral("monto"), a.monto.ToVariant())
        .Bind(QStringLiteral("mes"), a.mes)
        .Bind(QStringLiteral("anio"), a.anio);
    // The names serve both as keys of v and as placeholders in the INSERT, so the two must stay
    // the same.
    for (const char *c : {"fechaAlta", "idUsuario", "idEmpresa", "estado"}) q.Bind(QLatin1String(c), v.value(QLatin1String(c)));
    const int id = int(q.InsertarDevolviendo());
    t.Confirmar();
    return id;
}

QList<TAdelanto> AdelantosAlquiler::Listar(int idAlquiler, bool soloPendientes, QSqlDatabase db)
{
    TConsulta q(Conexion(db), QStringLiteral("SELECT idAdelanto, fecha, descripcion, monto, mes, anio, idPagoAplicado FROM AdelantosAlquiler "
                                             "WHERE idAlquiler = :idAlquiler AND idEmpresa = :idEmpresa "
                                             "AND (:todos = 1 OR idPagoAplicado IS NULL) ORDER BY fecha DESC, idAdelanto DESC"));
    q.Bind(QStringLiteral("idAlquiler"), idAlquiler)
        .Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa)
        .Bind(QStringLiteral("todos"), soloPendientes ? 0 : 1);
    q.Exec();
    QList<TAdelanto> r;
    while (q.Next()) {
        TAdelanto a;
        a.idAdelanto = q.Valor(0).toInt();
        a.idAlquiler = idAlquiler;
        a.fecha = ComoFecha(q.Valor(1));
        a.descripcion = ComoTexto(q.Valor(2));
        a.monto = Currency::FromVariant(q.Valor(3));
        // A null month is read as 1 and a null year as 0, the defaults of TAdelanto.
        a.mes = NVL(q.Valor(4), 1).toInt();
        a.anio = NVL(q.Valor(5), 0).toInt();
        // A database null becomes an empty QVariant, which is what Aplicado() tests for.
        a.idPagoAplicado = q.Valor(6).isNull() ? QVariant() : QVariant(q.Valor(6).toInt());
        r << a;
    }
    return r;
}

void AdelantosAlquiler::TListaAdelantos::Cargar(int idAlquiler, bool soloPendientes, QSqlDatabase db)
{
    m_filas = Listar(idAlquiler, soloPendientes, db);
    m_eliminados.clear();
}

void AdelantosAlquiler::TListaAdelantos::Quitar(int fila)
{
    // A row outside the list is ignored. An applied one throws before takeAt, so the list is left
    // whole.
    if (fila < 0 || fila >= m_filas.size()) return;
    if (m_filas.at(fila).Aplicado()) throw EZupel(YaAplicado);
    m_eliminados << m_filas.takeAt(fila).idAdelanto;
}

void AdelantosAlquiler::TListaAdelantos::Aplicar(QSqlDatabase db)
{
    db = Conexion(db);
    TTransaccion t(db);
    // The check and the delete are one statement: an advance a payment took
    // since the list was read is never deleted.
    TConsulta q(db, QStringLiteral("DELETE FROM AdelantosAlquiler WHERE idAdelanto = :id AND idEmpresa = :idEmpresa "
                                   "AND idPagoAplicado IS NULL"));
    TConsulta aplicado(db, QStringLiteral("SELECT COUNT(*) FROM AdelantosAlquiler WHERE idAdelanto = :id AND idPagoAplicado IS NOT NULL"));
    for (int id : std::as_const(m_eliminados)) {
        q.Bind(QStringLiteral("id"), id).Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa);
        q.Exec();
        if (q.FilasAfectadas() > 0) continue;
        // Not deleted: applied since, or already gone (nothing to do then).
        aplicado.Bind(QStringLiteral("id"), id);
        // Throwing here skips Confirmar for the whole batch, and m_eliminados keeps its ids, so
        // HayCambios() stays true.
        if (aplicado.Escalar().toInt() > 0) throw EZupel(YaAplicado);
    }
    t.Confirmar();
}

TDatosComprobante AdelantosAlquiler::Comprobante(const QString &inquilino, const QString &direccion, const TAdelanto &a, const QDate &fecha)
{
    TDatosComprobante d;
    d.senior = inquilino;
    d.domicilio = direccion;
    d.concepto = a.descripcion;
    d.fecha = fecha;
    // An advance of -500 is shown as 500; the stored amount is not touched.
    d.monto = a.monto.Raw() < 0 ? -a.monto : a.monto;
    return d;
}
