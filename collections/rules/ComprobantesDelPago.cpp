/*
 * Keeps a payment's vouchers as cached rows and gives the statements that will store them. Rows
 * come from the contract's fixed expenses of a month and from vouchers still owed on its latest
 * stored payment, and both go through the same add method. Adding, marking as delivered and
 * removing touch only the cache; no method here runs the INSERT, UPDATE or DELETE.
 */
#include "collections/rules/ComprobantesDelPago.h"
#include "collections/rules/FuncionesCobranzas.h"
#include "contracts/rules/Alquiler.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/FuncionesBD.h"
#include "session/FuncionesSesion.h"

using namespace FuncionesCobranzas;

namespace {
// The UPDATE writes only the delivered flag and the audit fields, so a change made in memory to
// the text, amount or month of a stored voucher would not reach the table.
const TFilasEnCache::TSentencias SentenciasComprobantes = {
    QStringLiteral("INSERT INTO ComprobantesPagoAlquiler (idPagoAlquiler, descripcion, monto, mes, anio, entregado, fechaAlta, "
                   "fechaMod, idUsuario, idEmpresa, estado) VALUES (:idPagoAlquiler, :descripcion, :monto, :mes, :anio, "
                   ":entregado, :fechaAlta, :fechaMod, :idUsuario, :idEmpresa, :estado) RETURNING idDetalle"),
    QStringLiteral("UPDATE ComprobantesPagoAlquiler SET entregado = :entregado, fechaMod = :fechaMod, idUsuario = :idUsuario, "
                   "estado = :estado WHERE idDetalle = :OLD_idDetalle"),
    QStringLiteral("DELETE FROM ComprobantesPagoAlquiler WHERE idDetalle = :OLD_idDetalle")};
}

TComprobantesDelPago::TComprobantesDelPago() : m_comp(std::make_unique<TFilasEnCache>())
{
    m_comp->SetSentencias(SentenciasComprobantes);
    m_comp->SetCampoClave(QStringLiteral("idDetalle"));
    // These two display fields are in no statement. They are worked out for rows read from the
    // table; rows added or changed in memory must set them by hand, as the methods below do.
    m_comp->SetCalculoAlCargar([](QVariantMap &f) {
        f.insert(QStringLiteral("NombreMes"), MesEnLetras(f.value(QStringLiteral("mes")).toInt()));
        f.insert(QStringLiteral("DescEntregado"), f.value(QStringLiteral("entregado")).toInt() == 1 ? QStringLiteral(" Sí ")
                                                                                                      : QStringLiteral(" No "));
    });
}

TComprobantesDelPago::~TComprobantesDelPago() = default;

void TComprobantesDelPago::AgregarComprobantes(int mes, int anio)
{
    // Fixed expenses are looked up by the month's name, not its number.
    for (const TGastoFijo &g : GetAlquiler().Inmueble.GetGastosFijosDelMes(MesEnLetras(mes)))
        if (g.solicitarComprobante) AgregarComprobante(mes, g.monto, g.descripcion, anio);
    // An unset delivered flag counts as not delivered. A contract with no payments gives a NULL
    // MAX, which matches no row, so nothing is carried over.
    TConsulta q(Db(), QStringLiteral("SELECT descripcion, monto, mes, anio FROM ComprobantesPagoAlquiler "
                                     "WHERE idPagoAlquiler = (SELECT MAX(idPago) FROM PagosAlquilerEnc WHERE idAlquiler = :id) "
                                     "AND COALESCE(entregado, 0) = 0 ORDER BY anio DESC, mes DESC, idDetalle"));
    q.Bind(QStringLiteral("id"), GetAlquiler().idAlquiler).Exec();
    // A carried voucher keeps its own month and year, not those asked for: one owed from 3/2024 is
    // still listed as March when April is being entered.
    while (q.Next())
        AgregarComprobante(q.Valor(2).toInt(), Currency::FromVariant(q.Valor(1)), ComoTexto(q.Valor(0)), q.Valor(3).toInt());
}

void TComprobantesDelPago::AgregarComprobante(int mes, Currency monto, const QString &descripcion, int anio)
{
    // The key starts as NULL because the INSERT leaves it to the database and returns it.
    QVariantMap f{{QStringLiteral("idDetalle"), QVariant()},
                  {QStringLiteral("descripcion"), descripcion},
                  {QStringLiteral("monto"), monto.ToVariant()},
                  {QStringLiteral("mes"), mes},
                  {QStringLiteral("anio"), anio},
                  {QStringLiteral("entregado"), 0},
                  {QStringLiteral("NombreMes"), MesEnLetras(mes)},
                  {QStringLiteral("DescEntregado"), QStringLiteral(" No ")}};
    SetCamposAuditoria(f, u'A');
    m_comp->Agregar(f);
}

void TComprobantesDelPago::SetComprobanteEntregado(int fila, bool entregado)
{
    // The flag and its text change together, or the list would go on showing the old answer.
    QVariantMap f{{QStringLiteral("entregado"), entregado ? 1 : 0},
                  {QStringLiteral("DescEntregado"), entregado ? QStringLiteral(" Sí ") : QStringLiteral(" No ")}};
    SetCamposAuditoria(f, u'M');
    // A change leaves the row's company as it was when added; the UPDATE does not name it either.
    f.remove(QStringLiteral("idEmpresa"));
    m_comp->Modificar(fila, f);
}

void TComprobantesDelPago::EliminarComprobante(int fila) { m_comp->Eliminar(fila); }
