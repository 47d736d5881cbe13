/*
 * Proposes, stores and removes the early end of a rental contract. A rescission is a header row
 * with charge rows tied to it by the header's id, so the header is inserted first and deleted
 * last. Saving checks the text lengths before it opens the transaction and looks for an existing
 * rescission inside it. The other functions work out day counts, totals, order and user texts from
 * the values they are given.
 */
#include "contracts/rules/RescisionesABM.h"
#include "contracts/rules/Alquiler.h"
#include "contracts/rules/FuncionesAlquiler.h"
#include "db/Consulta.h"
#include "db/Transaccion.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include <algorithm>
#include <cstdlib>

namespace R = RescisionesABM;

int R::ProponerNroPago(const QDate &inicio, const QDate &fechaRescision)
{
    // 30.4375 = 487/16: whole integers, so no binary fraction tips a boundary.
    const qint64 dias = std::abs(QDate(inicio.year(), inicio.month(), 1).daysTo(fechaRescision));
    // The division drops the part month: 99 days give 1584 / 487 = 3, so payment 4 is proposed. A
    // date within the first 30 days proposes payment 1.
    return int(dias * 16 / 487) + 1;
}

// Five days before the end and five days after it both give 5. An invalid date gives 0, as daysTo
// does.
int R::DiasDeDiferencia(const QDate &fechaRescision, const QDate &fin) { return int(std::abs(fechaRescision.daysTo(fin))); }

// A duration of 0 counts as no limit even when the flag is off.
bool R::SinLimite(const TAlquiler &alquiler) { return alquiler.sinLimite || alquiler.duracionContrato == 0; }

QString R::TextoFechaFin(const TAlquiler &alquiler)
{
    if (SinLimite(alquiler)) return QStringLiteral("Sin límite");
    return alquiler.GetFechaFinContrato(true).toString(QStringLiteral("dd/MM/yyyy"));
}

QString R::TextoDiasDeDiferencia(int dias) { return QStringLiteral("%1 días de diferencia.").arg(dias); }

R::TRescision R::Cargar(int idAlquiler)
{
    TRescision r;
    TConsulta q(QStringLiteral("SELECT idRescision, fecha, motivo, nroPago FROM RescisionesAlquilerEnc WHERE idAlquiler = :id"));
    q.Bind(QStringLiteral("id"), idAlquiler).Exec();
    // Without a header the defaults go back: idRescision -1 and payment number 1.
    if (!q.Next()) return r;
    r.idRescision = q.Valor(0).toInt();
    r.fecha = ComoFecha(q.Valor(1));
    r.motivo = ComoTexto(q.Valor(2));
    // A null payment number becomes 0, not the default of 1.
    r.nroPago = q.Valor(3).isNull() ? 0 : q.Valor(3).toInt();
    // The detail id gives charges with the same description a fixed order.
    TConsulta d(QStringLiteral("SELECT descripcion, monto FROM RescisionesAlquilerDet WHERE idRescision = :id "
                               "ORDER BY descripcion, idDetalle"));
    d.Bind(QStringLiteral("id"), r.idRescision).Exec();
    while (d.Next()) r.cargos << TCargo{ComoTexto(d.Valor(0)), Currency::FromVariant(d.Valor(1))};
    return r;
}

Currency R::Total(const QList<TCargo> &cargos)
{
    Currency total;
    for (const TCargo &c : cargos) total += c.monto;
    return total;
}

void R::Ordenar(QList<TCargo> &cargos)
{
    // The stable sort leaves charges with equal descriptions in their current order. The
    // comparison follows the user's locale, so accented letters may sort differently than in the
    // database.
    std::stable_sort(cargos.begin(), cargos.end(), [](const TCargo &a, const TCargo &b) {
        return QString::localeAwareCompare(a.descripcion, b.descripcion) < 0;
    });
}

QString R::AdvertenciaNroPago(const TAlquiler &alquiler, int nroPago)
{
    // Ranges count: after a payment 3-5 the last instalment paid is 5.
    const int ultimo = alquiler.GetProximoNroPago(true) - 1;
    // With 5 as the last payment recorded, 5 brings the warning and 6 does not.
    if (nroPago > ultimo) return {};
    return QStringLiteral("ATENCIÓN! El pago Nro %1 ya está registrado (el último pago registrado es el Nro %2): "
                          "el contrato no finalizará con esta rescisión.\r\r¿Desea guardarla de todas formas?")
        .arg(nroPago)
        .arg(ultimo);
}

int R::Guardar(const TAlquiler &alquiler, const TRescision &r)
{
    // size() counts UTF-16 units, so a character outside the basic plane, such as an emoji, counts
    // as two.
    if (r.motivo.size() > LargoMaximoMotivo)
        throw EZupel(QStringLiteral("El motivo de la rescisión admite hasta %1 caracteres.").arg(LargoMaximoMotivo));
    for (const TCargo &c : r.cargos)
        if (c.descripcion.size() > LargoMaximoDescripcion)
            throw EZupel(QStringLiteral("La descripción «%1» admite hasta %2 caracteres.").arg(c.descripcion).arg(LargoMaximoDescripcion));
    TTransaccion t;
    if (alquiler.GetIdRescision() != -1)
        throw EZupel(QStringLiteral("El contrato ya tiene una rescisión registrada."));
    TConsulta q(QStringLiteral("INSERT INTO RescisionesAlquilerEnc (idAlquiler, fecha, motivo, nroPago) "
                               "VALUES (:id, :fecha, :motivo, :nro) RETURNING idRescision"));
    q.Bind(QStringLiteral("id"), alquiler.idAlquiler)
        .Bind(QStringLiteral("fecha"), FechaParaBD(r.fecha))
        .Bind(QStringLiteral("motivo"), r.motivo)
        .Bind(QStringLiteral("nro"), r.nroPago);
    // The charge rows need this id, so the header has to be inserted before them.
    const int id = int(q.InsertarDevolviendo());
    for (const TCargo &c : r.cargos)
        EjecutarSQL(QStringLiteral("INSERT INTO RescisionesAlquilerDet (idRescision, descripcion, monto) VALUES (:id, :d, :m)"),
                    {{QStringLiteral("id"), id}, {QStringLiteral("d"), c.descripcion}, {QStringLiteral("m"), c.monto.ToVariant()}});
    t.Confirmar();
    return id;
}

void R::Eliminar(int idAlquiler)
{
    TTransaccion t;
    const QList<QPair<QString, QVariant>> p{{QStringLiteral("a"), idAlquiler}};
    // The charges are found through the header; were the header deleted first, the subquery would
    // match nothing and the charges would stay behind.
    EjecutarSQL(QStringLiteral("DELETE FROM RescisionesAlquilerDet WHERE idRescision IN "
                               "(SELECT idRescision FROM RescisionesAlquilerEnc WHERE idAlquiler = :a)"), p);
    EjecutarSQL(QStringLiteral("DELETE FROM RescisionesAlquilerEnc WHERE idAlquiler = :a"), p);
    t.Confirmar();
}
