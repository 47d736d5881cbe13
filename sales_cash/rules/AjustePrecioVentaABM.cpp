/*
 * Computes and stores price adjustments over the instalments of a sale that still have a balance.
 * CuotasDeVenta reads the instalments and marks the pending ones, and Distribuir gives each
 * pending one its new amount; VistaPrevia and Confirmar both go through that pair, so what is
 * shown and what is written follow the same rules. A dialog would start from Nuevo, chain lines
 * with UltimoValorFinal and NuevaLinea, and pass the result to Confirmar, which reads the
 * instalments again under a lock. Historial, Cargar and Lineas read back what Confirmar stored.
 */
#include "sales_cash/rules/AjustePrecioVentaABM.h"
#include "sales_cash/rules/SaldosVentas.h"
#include "contracts/rules/FuncionesAlquiler.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "db/DineroSql.h"
#include "db/Transaccion.h"
#include "session/FuncionesSesion.h"
#include "session/Globales.h"

namespace {
using namespace AjustePrecioVentaABM;
int Empresa() { return Sesion::UsuarioActual.idEmpresa; }

// The sale's instalments with their scaled balance, in the follow-up's order.
QString SQLCuotas()
{
    // The LEFT JOIN keeps instalments without any payment. Both texts go into one arg() call, so
    // Qt does not look for place markers inside the inserted SQL. The parameter :v appears in the
    // outer query and in the grouped payments.
    return QStringLiteral("SELECT F.idFormaDePago, F.descripcion, F.fechaVto, F.fechapago, F.monto, %1 AS saldo "
                          "FROM FormasDePagoVentas F LEFT JOIN (%2) P ON P.idPagoVenta = F.idFormaDePago "
                          "WHERE F.idVenta = :v ORDER BY F.fechaVto NULLS FIRST, F.idFormaDePago")
        .arg(SaldosVentas::ExpresionSaldo(),
             SaldosVentas::SQLPagosAgrupados(QStringLiteral("idPagoVenta IN (SELECT idFormaDePago FROM FormasDePagoVentas WHERE idVenta = :v)")));
}

QList<TCuotaAjustada> CuotasDeVenta(int idVenta)
{
    TConsulta q(SQLCuotas());
    q.Bind(QStringLiteral("v"), idVenta).Exec();
    QList<TCuotaAjustada> l;
    while (q.Next()) {
        TCuotaAjustada c;
        c.idFormaDePago = q.Valor(0).toInt();
        c.descripcion = ComoTexto(q.Valor(1));
        c.fechaVto = ComoFecha(q.Valor(2));
        c.fechaPago = ComoFecha(q.Valor(3));
        c.monto = Currency::FromVariant(q.Valor(4));
        // Pending depends on the balance and not on fechaPago. An instalment of 1000 with a
        // balance of 400 is pending, and its whole 1000 counts in ValorOrigen and is replaced by
        // Distribuir.
        c.pendiente = DineroSql::Leer(q.Valor(5)) > Currency();
        l << c;
    }
    return l;
}

// Half to even at whole units, from the exact value.
Currency EnterosPar(int64_t numerador, int64_t denominador)
{
    // The denominator must be positive. Division truncates towards zero, so the remainder carries
    // the numerator's sign and the correction moves away from zero: 2.5 gives q = 2, even, and
    // stays 2; 3.5 gives q = 3, odd, and becomes 4; -3.5 becomes -4.
    int64_t q = numerador / denominador;
    const int64_t r = numerador % denominador;
    const int64_t dosR = 2 * (r < 0 ? -r : r);
    if (dosR > denominador || (dosR == denominador && (q % 2 != 0))) q += numerador < 0 ? -1 : 1;
    return Currency::FromInt(q);
}

// Counts the pending instalments first, because the count is the divisor, and hands it back in
// `pendientes`; with none pending the new amount is zero and goes to no instalment.
void Distribuir(QList<TCuotaAjustada> &cuotas, Currency valorFinal, int &pendientes)
{
    pendientes = 0;
    for (const TCuotaAjustada &c : cuotas) pendientes += c.pendiente ? 1 : 0;
    // Each pending instalment gets the same rounded amount, so their sum can differ from
    // valorFinal: 100 over 3 gives 33 each, 99 in all.
    const Currency nuevo = pendientes > 0 ? MontoPorCuota(valorFinal, pendientes) : Currency();
    // Instalments that owe nothing show their own amount rounded to whole units; Confirmar does
    // not write it.
    for (TCuotaAjustada &c : cuotas) c.nuevoMonto = c.pendiente ? nuevo : EnterosPar(c.monto.Raw(), Currency::Escala);
}
}

QString AjustePrecioVentaABM::Titulo(TModoAjustePrecioVentaABM modo)
{
    switch (modo) {
    case TModoAjustePrecioVentaABM::Alta: return QStringLiteral("Nuevo ajuste de precios");
    case TModoAjustePrecioVentaABM::Detalle: return QStringLiteral("Detalle del ajuste de precios");
    }
    return {};
}

QString AjustePrecioVentaABM::TextoSinAjustes() { return QStringLiteral("No se registran ajustes de precios para la venta"); }

QList<TAjuste> AjustePrecioVentaABM::Historial(int idVenta)
{
    // The LEFT JOIN keeps adjustments whose user no longer matches. The idAjuste in the order
    // settles adjustments of the same date.
    TConsulta q(QStringLiteral("SELECT A.idAjuste, A.fecha, A.saldoAlaFecha, A.saldoGenerado, A.idMonedaRef, A.cotizacionRef, A.obs, "
                               "U.nombre FROM AjustesPrecioVenta A LEFT JOIN Usuarios U ON U.idUsuario = A.idUsuario "
                               "WHERE A.idVenta = :v ORDER BY A.fecha, A.idAjuste"));
    q.Bind(QStringLiteral("v"), idVenta).Exec();
    QList<TAjuste> l;
    while (q.Next()) {
        TAjuste a;
        a.idAjuste = q.Valor(0).toInt();
        a.idVenta = idVenta;
        a.fecha = ComoFecha(q.Valor(1));
        a.valorOrigen = Currency::FromVariant(q.Valor(2));
        a.valorFinal = Currency::FromVariant(q.Valor(3));
        // Confirmar stores a reference currency of 0 or less as null, and null comes back as 0
        // here.
        a.idMonedaRef = NVL(q.Valor(4), 0).toInt();
        a.cotizacionRef = Currency::FromVariant(q.Valor(5));
        a.obs = ComoTexto(q.Valor(6));
        a.usuario = ComoTexto(q.Valor(7));
        l << a;
    }
    return l;
}

TAjuste AjustePrecioVentaABM::Cargar(int idAjuste)
{
    // An unknown adjustment gives sale 0; no entry can then match idAjuste, and the search ends in
    // the EZupel below.
    const int idVenta = NVL(TConsulta(QStringLiteral("SELECT idVenta FROM AjustesPrecioVenta WHERE idAjuste = :a"))
                                .Bind(QStringLiteral("a"), idAjuste).Escalar(), 0).toInt();
    for (const TAjuste &a : Historial(idVenta))
        if (a.idAjuste == idAjuste) return a;
    throw EZupel(QStringLiteral("No se encontró el ajuste de precios %1.").arg(idAjuste));
}

QList<TLinea> AjustePrecioVentaABM::Lineas(int idAjuste)
{
    // Each line builds on the one before, so their order matters; Confirmar inserts them in list
    // order and idDetalle is what restores it.
    TConsulta q(QStringLiteral("SELECT descripcion, valorBase, ajuste, valorFinal FROM AjustesPrecioVentaDet WHERE idAjuste = :a "
                               "ORDER BY idDetalle"));
    q.Bind(QStringLiteral("a"), idAjuste).Exec();
    QList<TLinea> l;
    while (q.Next())
        l << TLinea{ComoTexto(q.Valor(0)), Currency::FromVariant(q.Valor(1)), Currency::FromVariant(q.Valor(2)),
                    Currency::FromVariant(q.Valor(3))};
    return l;
}

Currency AjustePrecioVentaABM::ValorOrigen(int idVenta)
{
    Currency total;
    for (const TCuotaAjustada &c : CuotasDeVenta(idVenta))
        if (c.pendiente) total += c.monto;
    return total;
}

TAjuste AjustePrecioVentaABM::Nuevo(int idVenta)
{
    TAjuste a;
    a.idVenta = idVenta;
    a.fecha = QDate::currentDate();
    // Both values start equal, so the adjustment changes nothing in the total until lines move
    // valorFinal.
    a.valorOrigen = a.valorFinal = ValorOrigen(idVenta);
    return a;
}

TLinea AjustePrecioVentaABM::NuevaLinea(const QString &descripcion, Currency base, Currency porcentaje)
{
    // Lines compound: 1000 at 10 percent gives 1100, and a next line of 5 percent over that 1100
    // gives 1155, not 1150. A negative percentage lowers the value.
    return {descripcion, base, porcentaje, base + Currency::Porcentaje(base, porcentaje)};
}

QStringList AjustePrecioVentaABM::ValidarLinea(const TLinea &l)
{
    // An empty list means the line is valid. Blanks alone do not count as a concept, and the
    // percentage is not checked.
    if (l.descripcion.trimmed().isEmpty()) return {QStringLiteral("- Falta indicar el concepto.")};
    return {};
}

QString AjustePrecioVentaABM::PreguntaEliminarLinea() { return QStringLiteral("¿ Confirma ELIMINAR el ajuste ?"); }

Currency AjustePrecioVentaABM::UltimoValorFinal(const QList<TLinea> &lineas, Currency origen)
{
    return lineas.isEmpty() ? origen : lineas.last().valorFinal;
}

Currency AjustePrecioVentaABM::MontoPorCuota(Currency valorFinal, int cuotas)
{
    // Keeps a zero count from becoming a zero divisor in EnterosPar. With 250 over 4 the exact
    // 62.5 goes to the even 62; with 254 over 4, 63.5 goes to 64.
    if (cuotas <= 0) return {};
    return EnterosPar(valorFinal.Raw(), Currency::Escala * cuotas);
}

TVistaPrevia AjustePrecioVentaABM::VistaPrevia(int idVenta, Currency valorFinal)
{
    TVistaPrevia v;
    v.cuotas = CuotasDeVenta(idVenta);
    Distribuir(v.cuotas, valorFinal, v.cuotasPendientes);
    // This is the unrounded quotient for display, 33.3333 for 100 over 3, while nuevoMonto of each
    // pending instalment holds the whole 33.
    if (v.cuotasPendientes > 0) v.importePorCuota = Currency::Escalar(valorFinal, 1, v.cuotasPendientes);
    return v;
}

QString AjustePrecioVentaABM::PreguntaConfirmar()
{
    return QStringLiteral("¿Confirma AJUSTAR los precios de las cuotas pendientes?\rEsta operación no se puede deshacer.");
}

int AjustePrecioVentaABM::Confirmar(const TAjuste &a, const QList<TLinea> &lineas)
{
    TTransaccion t;
    const QSqlDatabase db = TDM::Conexion();
    // The sale's instalments are held: a payment made meanwhile waits, and
    // the set of instalments still owing is the one read here.
    TConsulta bloqueo(db, QStringLiteral("SELECT idFormaDePago FROM FormasDePagoVentas WHERE idVenta = :v AND idEmpresa = :e") +
                              Dialecto::ParaActualizar(db));
    bloqueo.Bind(QStringLiteral("v"), a.idVenta).Bind(QStringLiteral("e"), Empresa()).Exec();
    // Read after the lock, not taken from the preview. If the preview showed four pending
    // instalments and one was paid since, a final value of 900 is spread over three as 300 each,
    // not as 225.
    QList<TCuotaAjustada> cuotas = CuotasDeVenta(a.idVenta);
    int pendientes = 0;
    Distribuir(cuotas, a.valorFinal, pendientes);
    // Raised before the first INSERT, so a sale without pending instalments gets no adjustment
    // row.
    if (pendientes == 0) throw EZupel(QStringLiteral("La venta no tiene cuotas pendientes para ajustar."));

    QVariantMap v{{QStringLiteral("idVenta"), a.idVenta},
                  {QStringLiteral("fecha"), a.fecha.isValid() ? a.fecha : QDate::currentDate()},
                  {QStringLiteral("saldoAlaFecha"), a.valorOrigen.ToVariant()},
                  {QStringLiteral("saldoGenerado"), a.valorFinal.ToVariant()},
                  {QStringLiteral("idMonedaRef"), a.idMonedaRef > 0 ? QVariant(a.idMonedaRef) : QVariant(QMetaType::fromType<int>())},
                  {QStringLiteral("cotizacionRef"), a.cotizacionRef.ToVariant()},
                  {QStringLiteral("obs"), a.obs}};
    // Adds the audit values the INSERT names but the map above lacks, so it has to run before
    // Enlazar.
    SetCamposAuditoria(v, u'A');
    const QString sqlq = QStringLiteral("INSERT INTO AjustesPrecioVenta (idVenta, fecha, saldoAlaFecha, saldoGenerado, idMonedaRef, "
                               "cotizacionRef, obs, fechaAlta, idUsuario, idEmpresa, estado) VALUES (:idVenta, :fecha, :saldoAlaFecha, "
                               ":saldoGenerado, :idMonedaRef, :cotizacionRef, :obs, :fechaAlta, :idUsuario, :idEmpresa, :estado) "
                               "RETURNING idAjuste");
    TConsulta q(sqlq);
    Enlazar(q, sqlq, v);
    const int id = int(q.InsertarDevolviendo());

    for (const TLinea &l : lineas) {
        // The id returned by the header's INSERT ties each line to it. The description is cut to
        // 200 characters.
        QVariantMap d{{QStringLiteral("idAjuste"), id},
                      {QStringLiteral("descripcion"), l.descripcion.left(200)},
                      {QStringLiteral("valorBase"), l.valorBase.ToVariant()},
                      {QStringLiteral("ajuste"), l.ajuste.ToVariant()},
                      {QStringLiteral("valorFinal"), l.valorFinal.ToVariant()}};
        SetCamposAuditoria(d, u'A');
        // The INSERT for the lines has no idEmpresa parameter, so the audit value for it is taken
        // out again.
        d.remove(QStringLiteral("idEmpresa"));
        const QString sqlql = QStringLiteral("INSERT INTO AjustesPrecioVentaDet (idAjuste, descripcion, valorBase, ajuste, valorFinal, fechaAlta, "
                                    "idUsuario, estado) VALUES (:idAjuste, :descripcion, :valorBase, :ajuste, :valorFinal, :fechaAlta, "
                                    ":idUsuario, :estado) RETURNING idDetalle");
        TConsulta ql(sqlql);
        Enlazar(ql, sqlql, d);
        ql.InsertarDevolviendo();
    }

    for (const TCuotaAjustada &c : cuotas) {
        // Settled instalments keep their stored amount; the rounded figure Distribuir gave them is
        // for display.
        if (!c.pendiente) continue;
        QVariantMap m{{QStringLiteral("id"), c.idFormaDePago}, {QStringLiteral("monto"), c.nuevoMonto.ToVariant()}};
        SetCamposAuditoria(m, u'M');
        const QString sqlqm = QStringLiteral("UPDATE FormasDePagoVentas SET monto = :monto, fechaMod = :fechaMod, idUsuario = :idUsuario, "
                                    "estado = :estado WHERE idFormaDePago = :id AND idEmpresa = :idEmpresa");
        TConsulta qm(sqlqm);
        Enlazar(qm, sqlqm, m);
        qm.Exec();
    }
    // The last step, after the header, its lines and the instalments are written; an exception
    // earlier skips it.
    t.Confirmar();
    return id;
}
