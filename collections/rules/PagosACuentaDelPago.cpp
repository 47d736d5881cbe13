/*
 * Keeps the payments on account of one tenant payment in a row cache and writes the pending change
 * in one transaction. AbrirPagosACuenta fixes the payment and loads its rows; adding and deleting
 * then touch the cache alone. GuardarPagosACuenta locks the contract, checks the change against
 * the database, takes the real receipt number and applies the rows. Until then a new row carries a
 * provisional number, which is put back if the save fails. After a commit the rows are read again.
 */
#include "collections/rules/PagosACuentaDelPago.h"
#include "collections/rules/ComunPagoAlquiler.h"
#include "collections/rules/CuotasDelAlquiler.h"
#include "collections/rules/Saldos.h"
#include "contracts/rules/Alquiler.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "base/Redondeo.h"
#include "db/Consulta.h"
#include "db/Transaccion.h"
#include "session/FuncionesSesion.h"
#include "session/SeriesRecibo.h"
#include <algorithm>

using ComunPagoAlquiler::SerieDe;

namespace {
// An invalid date is stored as null.
QVariant Fecha(const QDate &f) { return f.isValid() ? QVariant(f) : QVariant(); }

// The insert returns the idDetalle that the database gives, which the once-only record needs. The
// update reaches only the deposit flag and the audit columns, so the figures and the receipt
// number of a stored payment stay as they were issued.
const TFilasEnCache::TSentencias SentenciasPagosACuenta = {
    QStringLiteral("INSERT INTO PagosACuentaDePagoAlquiler (idPagoAlquiler, fecha, hora, saldoAlaFecha, moraAlaFecha, aCuenta, "
                   "saldoUnificado, nroRecibo, depositadoEnBanco, fechaAlta, fechaMod, idUsuario, idEmpresa, estado) "
                   "VALUES (:idPagoAlquiler, :fecha, :hora, :saldoAlaFecha, :moraAlaFecha, :aCuenta, :saldoUnificado, :nroRecibo, "
                   ":depositadoEnBanco, :fechaAlta, :fechaMod, :idUsuario, :idEmpresa, :estado) RETURNING idDetalle"),
    QStringLiteral("UPDATE PagosACuentaDePagoAlquiler SET depositadoEnBanco = :depositadoEnBanco, fechaMod = :fechaMod, "
                   "idUsuario = :idUsuario, estado = :estado WHERE idDetalle = :OLD_idDetalle"),
    QStringLiteral("DELETE FROM PagosACuentaDePagoAlquiler WHERE idDetalle = :OLD_idDetalle")};
}

TPagosACuentaDelPago::TPagosACuentaDelPago() : m_pac(std::make_unique<TFilasEnCache>())
{
    m_pac->SetSentencias(SentenciasPagosACuenta);
    m_pac->SetCampoClave(QStringLiteral("idDetalle"));
}

TPagosACuentaDelPago::~TPagosACuentaDelPago() = default;

void TPagosACuentaDelPago::AbrirPagosACuenta(int idPago)
{
    const QSqlDatabase db = Db();
    // The payment must belong to the loaded contract, since that contract's lock and receipt
    // series are the ones used at the save.
    TConsulta q(db, QStringLiteral("SELECT 1 FROM PagosAlquilerEnc WHERE idPago = :id AND idAlquiler = :a"));
    q.Bind(QStringLiteral("id"), idPago).Bind(QStringLiteral("a"), GetAlquiler().idAlquiler);
    if (!q.Escalar().isValid()) throw EZupel(QStringLiteral("No se encontró el pago %1 del alquiler.").arg(idPago));
    // The order by id puts the newest row last, which EliminarPagoACuenta relies on.
    m_pac->Cargar(db, QStringLiteral("SELECT * FROM PagosACuentaDePagoAlquiler WHERE idPagoAlquiler = :id ORDER BY idDetalle"),
                  {{QStringLiteral("id"), idPago}});
    // Set after the check, so a refused id leaves the payment opened before in place.
    m_idPagoACuenta = idPago;
    m_pacEliminados.clear();
}

int TPagosACuentaDelPago::AgregarPagoACuenta(bool depositadoEnBanco, const QDate &fecha, Currency saldoALaFecha, Currency moraALaFecha,
                                         Currency aCuenta, Currency saldoUnificado, const QString &hora)
{
    if (m_idPagoACuenta <= 0) throw EZupel(QStringLiteral("No se abrió el pago al que se imputa el pago a cuenta."));
    // One change at a time: each new row is checked at the save against the
    // balance the payment has then.
    if (m_pac->HayCambios())
        throw EZupel(QStringLiteral("Grabe o descarte el cambio pendiente de los pagos a cuenta antes de agregar otro."));
    QVariantMap f{{QStringLiteral("idDetalle"), QVariant()},
                  {QStringLiteral("idPagoAlquiler"), m_idPagoACuenta},
                  {QStringLiteral("fecha"), Fecha(fecha)},
                  {QStringLiteral("hora"), hora.isEmpty() ? HoraActual() : hora},
                  {QStringLiteral("saldoAlaFecha"), saldoALaFecha.ToVariant()},
                  {QStringLiteral("moraAlaFecha"), moraALaFecha.ToVariant()},
                  {QStringLiteral("aCuenta"), aCuenta.ToVariant()},
                  {QStringLiteral("saldoUnificado"), saldoUnificado.ToVariant()},
                  {QStringLiteral("nroRecibo"), QVariant()},
                  {QStringLiteral("depositadoEnBanco"), depositadoEnBanco ? 1 : 0}};
    SetCamposAuditoria(f, u'A');
    const int fila = m_pac->Agregar(f);
    // The row must already be in the cache, because the number is written into it. If reading the
    // number raises, the row is left pending and the caller has to discard it, as
    // PagosACuenta::Guardar does.
    AsignarNroReciboPagoACuenta(fila);
    return fila;
}

QString TPagosACuentaDelPago::AsignarNroReciboPagoACuenta(int fila)
{
    // A stored row answers the number it was issued with and is not changed.
    if (m_pac->Estado(fila) != TFilasEnCache::TEstadoFila::Nueva) return ComoTexto(m_pac->Valor(fila, QStringLiteral("nroRecibo")));
    const QString n = SeriesRecibo::Provisional(SerieDe(GetAlquiler()), Db());
    m_pac->Modificar(fila, {{QStringLiteral("nroRecibo"), n.isEmpty() ? QVariant() : QVariant(n)}});
    return n;
}

void TPagosACuentaDelPago::EliminarPagoACuenta(int fila)
{
    if (fila < 0 || fila >= m_pac->Filas()) return;
    if (m_pac->Estado(fila) == TFilasEnCache::TEstadoFila::Nueva) {
        // A new row was never written, so there is no id to check again at the save.
        m_pac->Eliminar(fila);
        return;
    }
    const int id = m_pac->Valor(fila, QStringLiteral("idDetalle")).toInt();
    // The second test sees what other users added after the list was loaded: with 11 and 12 shown
    // and 13 added elsewhere, deleting 12 is refused because the maximum is 13. It also keeps
    // deletions to one per save, as a pending 12 is still the maximum when 11 is tried.
    if (fila != m_pac->Filas() - 1 || id != GetUltimoPagoACuenta(m_idPagoACuenta))
        throw EZupel(QStringLiteral("Solo puede eliminar el último pago registrado."));
    m_pacEliminados << id;
    m_pac->Eliminar(fila);
}

void TPagosACuentaDelPago::DescartarPagosACuenta()
{
    m_pac->Descartar();
    // Cleared together with the cache: an id left here would make the next save check a deletion
    // that is no longer pending.
    m_pacEliminados.clear();
}

int TPagosACuentaDelPago::GetUltimoPagoACuenta(int idPago) const
{
    TConsulta q(Db(), QStringLiteral("SELECT MAX(idDetalle) FROM PagosACuentaDePagoAlquiler WHERE idPagoAlquiler = :id"));
    q.Bind(QStringLiteral("id"), idPago);
    // With no rows MAX is null, which comes out as 0.
    return q.Escalar().toInt();
}

Currency TPagosACuentaDelPago::GetSaldoALaFecha(int idPago) const
{
    // Interest is left out, so no date is needed. Rounding to cents lets the save compare this
    // with the balance kept in the new row.
    return Centavos(Saldos::SaldoDePago(idPago, false, QDate(), Db()));
}

void TPagosACuentaDelPago::GrabarPagosACuenta(const QSqlDatabase &db)
{
    for (int i = 0; i < m_pac->Filas(); ++i) {
        if (m_pac->Estado(i) != TFilasEnCache::TEstadoFila::Nueva) continue;
        // Taken inside the transaction and under the contract's lock, so the number may differ
        // from the provisional one shown. An empty number is stored as null.
        const QString n = SeriesRecibo::Tomar(SerieDe(GetAlquiler()), db);
        m_pac->Modificar(i, {{QStringLiteral("nroRecibo"), n.isEmpty() ? QVariant() : QVariant(n)}});
    }
    m_pac->Aplicar(db, {{QStringLiteral("idPagoAlquiler"), m_idPagoACuenta}});
}

void TPagosACuentaDelPago::GuardarPagosACuenta()
{
    if (m_idPagoACuenta <= 0 || !m_pac->HayCambios()) return;
    const QSqlDatabase db = Db();
    // The numbers shown before the save, put back when it fails.
    QList<QPair<int, QVariant>> provisionales;
    for (int i = 0; i < m_pac->Filas(); ++i)
        if (m_pac->Estado(i) == TFilasEnCache::TEstadoFila::Nueva) provisionales << qMakePair(i, m_pac->Valor(i, QStringLiteral("nroRecibo")));
    // Only rows still waiting to be written: once stored they carry their
    // real number, whatever failed after the commit.
    const auto provisionalesDeVuelta = [this, provisionales] {
        for (const auto &[fila, numero] : provisionales)
            if (fila < m_pac->Filas() && m_pac->Estado(fila) == TFilasEnCache::TEstadoFila::Nueva)
                m_pac->Modificar(fila, {{QStringLiteral("nroRecibo"), numero}});
    };
    try {
        TTransaccion t(db);
        if (!provisionales.isEmpty()) {
            // AgregarPagoACuenta refuses to add over a pending change, so the first new row is the
            // one this save is about.
            const int fila = provisionales.constFirst().first;
            // Passed as a function because the row has neither its id nor its real number yet;
            // both arrive when GrabarPagosACuenta runs.
            t.UnaSolaVez(m_grabacionPac, [this, fila] {
                return TConstancia{m_pac->Valor(fila, QStringLiteral("idDetalle")).toLongLong(),
                                   ComoTexto(m_pac->Valor(fila, QStringLiteral("nroRecibo")))};
            });
        }
        // Comes before the checks below, so that another save taking the same lock cannot change
        // the rows or the balance between a check and the write.
        TCuotasDelAlquiler::BloquearAlquiler(GetAlquiler().idAlquiler, db);
        if (!m_pacEliminados.isEmpty()) {
            // The rows to delete must still be the payment's last ones.
            TConsulta q(db, QStringLiteral("SELECT idDetalle FROM PagosACuentaDePagoAlquiler WHERE idPagoAlquiler = :id "
                                           "AND idDetalle >= :desde"));
            // Reads all the payment's rows from the lowest deleted id upwards. Deleting 12 expects
            // exactly 12: if 13 was added meanwhile the answer is 12 and 13, and if 12 is already
            // gone it is empty, and both are refused.
            q.Bind(QStringLiteral("id"), m_idPagoACuenta)
                .Bind(QStringLiteral("desde"), *std::min_element(m_pacEliminados.cbegin(), m_pacEliminados.cend()))
                .Exec();
            QList<int> ultimos;
            while (q.Next()) ultimos << q.Valor(0).toInt();
            // The query gives no order, so both lists are sorted before they are compared.
            std::sort(ultimos.begin(), ultimos.end());
            QList<int> eliminados = m_pacEliminados;
            std::sort(eliminados.begin(), eliminados.end());
            if (ultimos != eliminados) throw EZupel(QStringLiteral("Solo puede eliminar el último pago registrado."));
        }
        if (!provisionales.isEmpty()) {
            // A new one was figured on the payment's balance; another user's
            // payment on account meanwhile would make it pay twice.
            const Currency saldo = GetSaldoALaFecha(m_idPagoACuenta);
            // A row figured on 1000.00 is refused if another payment on account of 400.00 has
            // since brought the balance down to 600.00.
            for (const auto &p : provisionales)
                if (Currency::FromVariant(m_pac->Valor(p.first, QStringLiteral("saldoAlaFecha"))) != saldo)
                    throw EZupel(QStringLiteral("Otro usuario registró un pago de este mes mientras esta ventana estaba abierta. "
                                                "Cierre la ventana y vuelva a abrirla para ver el saldo actual."));
        }
        GrabarPagosACuenta(db);
        // The numbers taken go back with a caller's rollback too.
        t.AlConfirmar(m_vida.Mientras([this] { PagosACuentaGuardados(); }));
        // When a caller holds an outer transaction, these functions may run after this method has
        // returned, so m_vida ties them to the life of the object they capture.
        t.AlDeshacer(m_vida.Mientras(provisionalesDeVuelta));
        t.Confirmar();
    } catch (...) {
        // Also covers a failure before the undo function was registered, such as a refused check.
        // Running it twice does no harm, as it writes the same numbers again.
        provisionalesDeVuelta();
        throw;
    }
}

void TPagosACuentaDelPago::ConfirmarPagosACuenta()
{
    m_pac->Confirmado();
    m_pacEliminados.clear();
}

void TPagosACuentaDelPago::PagosACuentaGuardados()
{
    // Only what this save wrote becomes stored: the payment's own lines,
    // vouchers and header, when the engine holds pending ones, wait for the
    // payment's save.
    ConfirmarPagosACuenta();
    // Comes after the rows are marked as stored. If this read fails, the commit has already
    // happened, and provisionalesDeVuelta then finds no new row to give a provisional number back
    // to.
    AbrirPagosACuenta(m_idPagoACuenta);
}
