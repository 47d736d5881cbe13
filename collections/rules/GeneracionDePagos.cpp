/*
 * Works out a run of past months in memory, then stores each one as a payment header with its
 * detail lines. GenerarPagos fills m_generados and GrabarPagosGenerados writes that list, so the
 * first must run before the second and for the same contract. The list keeps only expense totals;
 * the single expenses are read again when writing, with the same rounding to cents. The rent stays
 * in the header, and rent plus lines gives the total as long as those expenses have not changed in
 * between.
 */
#include "collections/rules/GeneracionDePagos.h"
#include "collections/rules/ComunPagoAlquiler.h"
#include "collections/rules/LineasDelPago.h"
#include "collections/rules/RegistrosPago.h"
#include "collections/rules/EncabezadoPago.h"
#include "contracts/rules/Alquiler.h"
#include "base/Funciones.h"
#include "base/Redondeo.h"
#include "db/Consulta.h"
#include "db/FuncionesBD.h"

using namespace FuncionesCobranzas;
using namespace ComunPagoAlquiler;

namespace {
// The contract expenses an instalment charges, each as the line it becomes: in cents.
Currency GastosDeContratoEnCentavos(int idAlquiler, int nroPago)
{
    TConsulta q(QStringLiteral("SELECT monto FROM GastosNuevoAlquiler WHERE idAlquiler = :id AND cobrarEnNroPago = :n"));
    q.Bind(QStringLiteral("id"), idAlquiler).Bind(QStringLiteral("n"), nroPago).Exec();
    // Each amount goes to cents before it is added, as the written lines do, so the sum cannot
    // differ from them by a cent. No rows give 0.
    Currency s;
    while (q.Next()) s += Centavos(Currency::FromVariant(q.Valor(0)));
    return s;
}
}

TGeneracionDePagos::TGeneracionDePagos() = default;
TGeneracionDePagos::~TGeneracionDePagos() = default;

const std::vector<TPagoGenerado> &TGeneracionDePagos::GenerarPagos(int nroDesde, int nroHasta, int anio, int mes)
{
    // The returned reference is to this member, so another call replaces what an earlier caller
    // still holds.
    m_generados.clear();
    const TAlquiler &a = GetAlquiler();
    const QDate inicio = a.GetFechaInicio();
    QDate fecha, base;
    for (int i = nroDesde; i <= nroHasta; ++i) {
        // The first pass takes the contract's start date, later ones the due day of the following
        // month. Stepping from the 1st and reapplying diaVto keeps a short month from shifting the
        // later dates: a start on 15 March with diaVto 10 gives 15 March, 10 April, 10 May.
        fecha = fecha.isValid() ? DiaEnMes(QDate(fecha.year(), fecha.month(), 1).addMonths(1), a.diaVto) : inicio;
        // A second series, counted from the first due date, since that need not fall in the start
        // month; fechaProxVto is one month past it.
        base = base.isValid() ? DiaEnMes(QDate(base.year(), base.month(), 1).addMonths(1), a.diaVto) : a.fechaPrimerVto;
        TPagoGenerado g;
        g.idAlquiler = a.idAlquiler;
        g.fecha = fecha;
        g.fechaProxVto = DiaEnMes(QDate(base.year(), base.month(), 1).addMonths(1), a.diaVto);
        g.nroPago = i;
        g.nroMesPagado = mes;
        g.anioPagado = anio;
        g.nombreMes = MesEnLetras(mes);
        g.montoAlquiler = a.GetMontoAlquilerDelMes(i);
        g.montoAjuste = a.GetAjusteDelMes(i);
        // The month's lines as they are written, each in cents: the total is their sum.
        for (const TGastoFijo &gf : a.Inmueble.GetGastosFijosDelMes(MesEnLetras(mes))) g.totalGF += Centavos(gf.monto);
        g.totalGastosContrato = GastosDeContratoEnCentavos(a.idAlquiler, i);
        g.total = g.montoAlquiler + g.totalGF + g.totalGastosContrato;
        g.montoAlquilerConDesctos = g.montoAlquiler;
        g.obs = QStringLiteral("Generado automáticamente");
        g.diasAntes = inicio.day() - 1;
        if (i == 1) {
            // The share is taken on the whole total, expenses included. A start on the 11th of a
            // 30-day month with a total of 30,000 takes off 30,000 x 10 / 30 = 10,000; a start on
            // the 1st takes off nothing and leaves the plain note.
            g.descuentoDias = Centavos(CalcularProporcionalDias(false, g.total, inicio));
            g.total -= g.descuentoDias;
            if (g.descuentoDias > Currency())
                g.obs = QStringLiteral("Generado automáticamente. Se descontó por proporcional de %1 días : $ %2")
                            .arg(g.diasAntes).arg(FormatearImporte(g.descuentoDias, 2));
            g.montoAlquilerConDesctos = CalcularAlquilerConDescuentos(1, mes, inicio, anio);
        }
        if (a.EmpiezaCambioDePrecioEnMes(i)) {
            // The new price begins on the contract's start day, so the payment date moves there
            // and sets the days of both shares. Only the row's date changes; the running date
            // keeps the due day.
            g.fecha = DiaEnMes(g.fecha, inicio.day());
            g.descuentoDiasAjuste = Centavos(CalcularProporcionalDias(false, g.total, g.fecha));
            g.incrementoDiasAjuste = Centavos(CalcularProporcionalDias(false, a.GetMontoAlquilerDelMes(i - 1)
                                                                                  + a.Inmueble.GetTotalGastosFijosDelMes(MesEnLetras(g.fecha.month())),
                                                                       g.fecha));
            // Both shares are figured before the total is touched. With 31,000 at the new price,
            // 27,900 at the old and the 11th of a 31-day month, 10,000 comes off and 9,000 goes
            // on, leaving 30,000.
            g.total = g.total - g.descuentoDiasAjuste + g.incrementoDiasAjuste;
            if (g.descuentoDiasAjuste > Currency())
                g.obs = QStringLiteral("Generado automáticamente. Se descontó por proporcional de %1 días : $ %2. "
                                       "Se cobró por %1 días fuera de ajuste actual $%3")
                            .arg(g.diasAntes).arg(FormatearImporte(g.descuentoDiasAjuste, 2), FormatearImporte(g.incrementoDiasAjuste, 2));
            g.montoAlquilerConDesctos = CalcularAlquilerConDescuentos(i, mes, g.fecha, anio);
        }
        g.idMoneda = a.GetIdMoneda();
        g.moneda = a.GetMoneda();
        g.Comision() = CondicionesComisionDelContrato(a, i);
        // Set after the last deduction, so that the amount paid equals the final total.
        g.aCuenta = g.total;
        m_generados.push_back(g);
        // The paid month advances only after the row is stored: 12/2023 is followed by 1/2024.
        if (++mes > 12) {
            mes = 1;
            ++anio;
        }
    }
    return m_generados;
}

namespace {
// A month paid before the contract was kept here: paid in full, collected at
// the rent after discounts, without time, number or credit used.
TFilaEncabezadoPago FilaGenerada(const TAlquiler &a, const TPagoGenerado &g)
{
    TFilaEncabezadoPago f;
    f.idAlquiler = a.idAlquiler;
    f.fecha = g.fecha;
    f.fechaProxVto = g.fechaProxVto;
    f.nroPago = g.nroPago;
    f.nroMesPagado = g.nroMesPagado;
    f.anioPagado = g.anioPagado;
    f.total = g.total;
    f.aCuenta = g.aCuenta;
    f.obs = g.obs;
    f.montoAlquiler = g.montoAlquiler;
    f.idMoneda = g.idMoneda;
    // Takes only the commission terms out of g.
    f.Comision() = g;
    f.montoAlquilerConDesctos = g.montoAlquilerConDesctos;
    f.montoAlquilerCobrado = g.montoAlquilerConDesctos;
    return f;
}
}

void TGeneracionDePagos::GrabarPagosGenerados(const QSqlDatabase &db)
{
    const TAlquiler &a = GetAlquiler();
    int idF = 0;
    for (const TPagoGenerado &g : m_generados) {
        // The header goes first because its id ties the lines and the expense marks to the
        // payment.
        const int idPago = EncabezadoPago::Insertar(FilaGenerada(a, g), db);
        auto linea = [&](const QString &descripcion, Currency monto, const QVariant &generico, const QVariant &entrega,
                         const QVariant &traslada, const QVariant &comision, const QVariant &gasto) {
            TConsulta l(db, QStringLiteral("INSERT INTO PagosAlquilerDet (idPagoAlquiler, descripcion, monto, idGastoFijoGenerico, "
                                           "entregaPagoAlProp, trasladaMontoAFactura, incluirEnComision, imprimible, "
                                           "idGastoContrato) VALUES (:p, :d, :m, :g, :e, :t, :c, 0, :gc) RETURNING idDetalle"));
            l.Bind(QStringLiteral("p"), idPago).Bind(QStringLiteral("d"), descripcion).Bind(QStringLiteral("m"), monto.ToVariant())
                .Bind(QStringLiteral("g"), generico).Bind(QStringLiteral("e"), entrega).Bind(QStringLiteral("t"), traslada)
                .Bind(QStringLiteral("c"), comision).Bind(QStringLiteral("gc"), gasto);
            l.InsertarDevolviendo();
        };
        for (const TGastoFijo &gf : a.Inmueble.GetGastosFijosDelMes(MesEnLetras(g.nroMesPagado))) {
            // The generic expense is stored only when some flag is set, otherwise as null. The
            // flags themselves are written as 0, not null, because the database forms of the "H"
            // and not-handed-over sums skip a null flag.
            const bool banderas = gf.entregaPagoAlProp || gf.trasladaMontoAFactura || gf.incluirEnComision;
            linea(gf.descripcion, Centavos(gf.monto), banderas ? Id(gf.idGastoFijoGenerico) : QVariant(), gf.entregaPagoAlProp ? 1 : 0,
                  gf.trasladaMontoAFactura ? 1 : 0, gf.incluirEnComision ? 1 : 0, QVariant());
        }
        TConsulta gastos(db, QStringLiteral("SELECT idGasto, descripcion, monto FROM GastosNuevoAlquiler "
                                            "WHERE idAlquiler = :id AND cobrarEnNroPago = :n ORDER BY idGasto"));
        gastos.Bind(QStringLiteral("id"), a.idAlquiler).Bind(QStringLiteral("n"), g.nroPago).Exec();
        // Gathered while inserting and marked once after the loop; the amount is not copied into
        // these entries.
        TLineasPago cobrados;
        while (gastos.Next()) {
            TLineaPago l;
            l.idGastoContrato = gastos.Valor(0).toInt();
            l.descripcion = ComoTexto(gastos.Valor(1));
            cobrados.push_back(l);
            linea(l.descripcion, Centavos(Currency::FromVariant(gastos.Valor(2))), QVariant(), QVariant(), QVariant(), QVariant(),
                  gastos.Valor(0));
        }
        // These lines carry only a contract expense: that is the one mark set.
        TLineasDelPago::MarcarAplicados(cobrados, idPago, g.fecha, db);
        // Looked up at most once for the batch, and only when a proportional line is due, since a
        // catalogue without that code raises an error and stops the writing.
        if ((g.descuentoDias > Currency() || g.descuentoDiasAjuste > Currency()) && idF == 0)
            idF = GetIdGastoGenerico(TCodigoGastoGenerico::F, db);
        if (g.descuentoDias > Currency())
            linea(QStringLiteral("Descuento por proporcional en %1 días").arg(g.diasAntes), -g.descuentoDias, idF, 0, 0, QVariant(),
                  QVariant());
        // One line carries the net of both shares: 9,000 - 10,000 = -1,000, or a positive amount
        // when the old price was higher. With a start on the 1st both shares are 0 and no line is
        // written.
        if (g.descuentoDiasAjuste > Currency())
            linea(QStringLiteral("Diferencia por Ajuste de Precios (%1) días.").arg(g.diasAntes),
                  g.incrementoDiasAjuste - g.descuentoDiasAjuste, idF, 0, 0, QVariant(), QVariant());
    }
}
