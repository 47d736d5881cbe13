/*
 * Collects the charges that go with a rent payment and adds them as payment lines: fixed expenses,
 * contract expenses, scheduled concepts, advances and the difference after a price adjustment. The
 * methods build a TLineaPago and pass it to AgregarFilaLinea, with Si when one of its three flags
 * is set and No otherwise. Fixed expenses take shape in LineaDeGasto, whether for one month or
 * merged over a range. Concepts and advances share PendientesDelMes and leave out what a payment
 * has already applied.
 */
#include "collections/rules/CargosDelMes.h"
#include "collections/rules/ComunPagoAlquiler.h"
#include "collections/rules/RegistrosPago.h"
#include "contracts/rules/Alquiler.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/FuncionesBD.h"
#include <QHash>

using namespace FuncionesCobranzas;
using namespace ComunPagoAlquiler;

namespace {
// A fixed expense as a payment line: the expense's generic kind only when an
// owner flag is set.
TLineaPago LineaDeGasto(const TGastoFijo &g, Currency alquiler, const QSqlDatabase &db)
{
    // Works on a copy with solicitarComprobante off, so that flag has no influence on the amount
    // CargoDelMes answers; the caller's expense is unchanged.
    TGastoFijo cobrado = g;
    cobrado.solicitarComprobante = false;
    TLineaPago l;
    l.descripcion = g.descripcion;
    l.monto = CargoDelMes(cobrado, alquiler).monto;
    l.entregaPagoAlProp = g.entregaPagoAlProp;
    l.trasladaMontoAFactura = g.trasladaMontoAFactura;
    l.incluirEnComision = g.incluirEnComision;
    // Without a flag, or without a generic expense, the line keeps no generic id. The range method
    // then groups it by description.
    if ((g.entregaPagoAlProp || g.trasladaMontoAFactura || g.incluirEnComision) && g.idGastoFijoGenerico > 0) {
        l.idGastoFijoGenerico = g.idGastoFijoGenerico;
        l.codigo = GetCodigoGastoGenerico(g.idGastoFijoGenerico, db);
    }
    return l;
}

bool ConBanderas(const TLineaPago &l)
{
    // A flag that was never given a value counts as not set.
    return l.entregaPagoAlProp.value_or(false) || l.trasladaMontoAFactura.value_or(false) || l.incluirEnComision.value_or(false);
}
}

void TCargosDelMes::AgregarGastoFijo(const TGastoFijo &gasto)
{
    const TLineaPago l = LineaDeGasto(gasto, GetMontoAlquiler(GetModo()), Db());
    AgregarFilaLinea(l, ConBanderas(l) ? Si : No);
}

void TCargosDelMes::AgregarGastosFijosDelMes(int mes)
{
    // Expenses with solicitarComprobante are skipped here and in the range method, but
    // AgregarGastoFijo itself adds whatever it is given.
    for (const TGastoFijo &g : GetAlquiler().Inmueble.GetGastosFijosDelMes(MesEnLetras(mes)))
        if (!g.solicitarComprobante) AgregarGastoFijo(g);
}

void TCargosDelMes::AgregarGastosFijosDelRango(int mesDesde, int anioDesde, int mesHasta, int anioHasta)
{
    // The months' lines merged by generic expense, or, for a line without
    // one, by its exact description: each group keeps its first line's
    // description and flags, in the order groups first appear. Every month
    // of the range is charged, across a year end too (December to January
    // is two months, not none).
    std::vector<TLineaPago> grupos;
    QHash<QString, size_t> indice;
    // Read once, so the same rent is the base for the expenses of each month in the range.
    const Currency alquiler = GetMontoAlquiler(GetModo());
    // Counts months with both ends included: December 2023 to January 2024 is 24289 - 24288 + 1 =
    // 2. A range that ends before it starts gives 0 or less, and the loop does not run.
    const int meses = (anioHasta * 12 + mesHasta) - (anioDesde * 12 + mesDesde) + 1;
    for (int i = 0; i < meses; ++i) {
        // Wraps past December: from month 12, i = 0 gives 11 % 12 + 1 = 12 and i = 1 gives 12 % 12
        // + 1 = 1.
        const int mes = (mesDesde - 1 + i) % 12 + 1;
        for (const TGastoFijo &g : GetAlquiler().Inmueble.GetGastosFijosDelMes(MesEnLetras(mes))) {
            if (g.solicitarComprobante) continue;
            const TLineaPago l = LineaDeGasto(g, alquiler, Db());
            // The prefixes keep the two kinds of key apart: generic expense 5 is "g5", while a
            // line described as "5" is "d5".
            const QString clave = l.idGastoFijoGenerico > 0 ? QStringLiteral("g%1").arg(l.idGastoFijoGenerico)
                                                            : QStringLiteral("d") + l.descripcion;
            // The index holds positions and not pointers, because grupos may move its elements as
            // it grows.
            if (auto it = indice.constFind(clave); it != indice.constEnd()) {
                grupos[*it].monto += l.monto;
            } else {
                indice.insert(clave, grupos.size());
                grupos.push_back(l);
            }
        }
    }
    for (const TLineaPago &l : grupos) AgregarFilaLinea(l, ConBanderas(l) ? Si : No);
}

void TCargosDelMes::AgregarGastosDeContrato(int nroPago)
{
    TConsulta q(Db(), QStringLiteral("SELECT idGasto, descripcion, monto FROM GastosNuevoAlquiler "
                                     "WHERE idAlquiler = :id AND cobrarEnNroPago = :n ORDER BY idGasto"));
    q.Bind(QStringLiteral("id"), GetAlquiler().idAlquiler).Bind(QStringLiteral("n"), nroPago).Exec();
    while (q.Next()) {
        // The three flags are left without a value, and the line is added with No. idGastoContrato
        // links it to the contract expense it came from.
        TLineaPago l;
        l.idGastoContrato = q.Valor(0).toInt();
        l.descripcion = ComoTexto(q.Valor(1));
        l.monto = Currency::FromVariant(q.Valor(2));
        AgregarFilaLinea(l, No);
    }
}

void TCargosDelMes::PendientesDelMes(TConsulta &q, int mes, int anio) const
{
    // The caller's SQL must use the placeholders :id, :y and :m. The query is already executed on
    // return, so the caller goes straight to Next.
    q.Bind(QStringLiteral("id"), GetAlquiler().idAlquiler).Bind(QStringLiteral("y"), anio).Bind(QStringLiteral("m"), mes).Exec();
}

void TCargosDelMes::AgregarConceptosProgramados(int mes, int anio)
{
    TConsulta q(Db(), QStringLiteral("SELECT idConcepto, descripcion, monto, entregaPagoAlProp, trasladaMontoAFactura, "
                                     "incluirEnComision FROM ConceptosProgramadosInquilinos WHERE idAlquiler = :id "
                                     "AND anio = :y AND mes = :m AND idPagoAplicado IS NULL ORDER BY idConcepto"));
    PendientesDelMes(q, mes, anio);
    while (q.Next()) {
        TLineaPago l;
        l.idConceptoProgramado = q.Valor(0).toInt();
        l.descripcion = ComoTexto(q.Valor(1));
        l.monto = Currency::FromVariant(q.Valor(2));
        l.entregaPagoAlProp = Bandera(q.Valor(3));
        l.trasladaMontoAFactura = Bandera(q.Valor(4));
        l.incluirEnComision = Bandera(q.Valor(5));
        AgregarFilaLinea(l, ConBanderas(l) ? Si : No);
    }
}

void TCargosDelMes::AgregarAdelantos(int mes, int anio)
{
    TConsulta q(Db(), QStringLiteral("SELECT idAdelanto, descripcion, monto FROM AdelantosAlquiler WHERE idAlquiler = :id "
                                     "AND anio = :y AND mes = :m AND idPagoAplicado IS NULL ORDER BY idAdelanto"));
    PendientesDelMes(q, mes, anio);
    while (q.Next()) {
        TLineaPago l;
        l.idAdelanto = q.Valor(0).toInt();
        l.descripcion = ComoTexto(q.Valor(1));
        // The sign is turned because this money was already handed over: an advance of 500 becomes
        // a line of -500 and lowers the total, and a negative advance raises it.
        l.monto = -Currency::FromVariant(q.Valor(2));
        l.entregaPagoAlProp = l.trasladaMontoAFactura = l.incluirEnComision = false;
        AgregarFilaLinea(l, No);
    }
}

// Corrects a month in which the price changes on the contract's start day: the new amount's share
// for the earlier days is taken out and the old amount's share put in. It compares with payment
// nroPago - 1, so it needs a payment before this one.
void TCargosDelMes::AgregarDiferenciaAjuste(int nroPago, int mes, int anio)
{
    const TAlquiler &a = GetAlquiler();
    const QDate inicio = a.GetFechaInicio();
    const QDate c = DiaEnMes(QDate(anio, mes, 1), inicio.day());
    const int d = inicio.day() - 1;
    // A contract that starts on day 1 has no earlier days, so no line is added and obs stays as it
    // was. A start on day 11 gives d = 10.
    if (d <= 0) return;
    const Currency gastos = a.Inmueble.GetTotalGastosFijosDelMes(MesEnLetras(mes));
    // The month's fixed expenses go into both amounts, so the figures written in obs include them.
    const Currency nuevo = a.GetMontoAlquilerDelMes(nroPago) + gastos;
    const Currency anterior = a.GetMontoAlquilerDelMes(nroPago - 1) + gastos;
    const Currency h = CalcularProporcionalDias(false, nuevo, c);
    const Currency o = CalcularProporcionalDias(false, anterior, c);
    TLineaPago l;
    l.descripcion = QStringLiteral("Diferencia por Ajuste de Precios (%1) días.").arg(d);
    l.idGastoFijoGenerico = GetIdGastoGenerico(TCodigoGastoGenerico::F, Db());
    l.codigo = GastosFijosGenericosABM::Codigo(TCodigoGastoGenerico::F);
    l.entregaPagoAlProp = l.trasladaMontoAFactura = l.incluirEnComision = false;
    // If the share of the new amount is 1000 and that of the old one 800, the line is -200: a new
    // amount of 3000 ends as 2800, which is 800 plus the remaining 2000.
    l.monto = o - h;
    AgregarFilaLinea(l, No);
    // Replaces any earlier text of obs. The second pair of values covers the rest of the month:
    // with d = 10 in a month of 30 days, 20 days at nuevo - h.
    Encabezado().obs = QStringLiteral("Se cobran %1 dias a %2. Se cobran %3 dias a %4")
                    .arg(d)
                    .arg(FormatearImporte(o, 2))
                    .arg(c.daysInMonth() - d)
                    .arg(FormatearImporte(nuevo - h, 2));
}
