/*
 * Builds the three printouts of a settlement: the summary by unit, the expenses with the statement
 * of account, and the owners' coupons. Leer gathers the data, and each report's constructor lays
 * out its bands from it. Row values are not fixed then: the fields hold functions that read m_d
 * when a row prints, with cantidadFilas as the number of rows. In the two tables Dimensionar must
 * measure the figures before Columnas and the totals are placed, since both use its widths and
 * font size. The totals are added up here from the settlement's lines and expenses.
 */
#include "condominiums/rules/ImpresionLiqConsorcio.h"
#include "base/Redondeo.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/DineroSql.h"
#include "session/Globales.h"

using namespace ImpresionLiqConsorcio;
namespace Reglas = LiquidacionConsorcioABM;

namespace {
// Money prints with 2 decimals; coefficients do not come through here, because their decimals
// depend on the settlement.
QString Imp(Currency c) { return FormatearImporte(c, 2); }

// The title band every printout opens with: the company, the layout's title
// and the settlement's period and first due date.
TBanda &Titulo(TReporte &r, const QString &titulo, const Reglas::TLiquidacion &l, double alto)
{
    r.titulo = titulo;
    r.nombreArchivo = titulo;
    // The width is read at once, so each constructor sets margenes before coming here.
    const double w = r.AnchoUtil();
    TBanda &t = r.AgregarBanda(TTipoBanda::Titulo, alto, QStringLiteral("BandaTitulo"));
    // With no current company the name prints blank; the pointer has to be tested on every use.
    t.Texto(QStringLiteral("qrlEmpresa"), QRectF(0, 0, w, 7), EmpresaActual() ? EmpresaActual()->Nombre : QString(), FuenteReporte(12, true));
    TElemento &e = t.Texto(QStringLiteral("qrlTitulo"), QRectF(0, 8, w, 7), titulo, FuenteReporte(13, true));
    e.bordes = BordeAbajo;
    t.Texto(QStringLiteral("qrlPeriodo"), QRectF(0, 17, w * 0.6, 6), Reglas::TextoPeriodo(l.p.mes, l.p.anio), FuenteReporte(10, true));
    t.Texto(QStringLiteral("qrlVencimiento"), QRectF(w * 0.6, 17, w * 0.4, 6), QStringLiteral("Vencimiento: ") + FechaCortaImp(l.p.primerVto),
            FuenteReporte(10), Qt::AlignRight | Qt::AlignVCenter);
    // The caller may add its own line under the period, which ends at 23 mm: the two tables ask
    // for a height of 31 and write at 24, the coupons ask for 25 and add nothing.
    return t;
}

// The company's name, phones and e-mail at the foot of every page.
void Pie(TReporte &r)
{
    TBanda &p = r.AgregarBanda(TTipoBanda::PiePagina, 6, QStringLiteral("BandaPie"));
    const TEmpresa *e = EmpresaActual();
    const QString texto = e ? e->Nombre + QStringLiteral(" | ") + e->telefonos + QStringLiteral(" | ") + e->email : QString();
    TElemento &t = p.Texto(QStringLiteral("qrlPie"), QRectF(0, 1, r.AnchoUtil(), 5), texto, FuenteReporte(7), Qt::AlignCenter);
    t.bordes = BordeArriba;
}

// One column of a table. The alignment also decides how it is sized: a right-aligned column is
// measured by its figures, any other takes a share of what is left.
struct TColumna {
    QString titulo;
    double ancho;      // as designed, mm
    int alineacion;    // right: an amount (or a coefficient), printed whole
    // A bit test, so it still holds if a vertical flag is combined with the alignment.
    bool Importe() const { return alineacion & Qt::AlignRight; }
};

// Where a column's text goes: its width less a gap on the side its text
// leans to, so two neighbours never run into each other.
constexpr double Separacion = 2.5;
QRectF Celda(double x, double ancho, double alto, int alineacion)
{
    // For a 20 mm column at x = 0, a figure gets 0 to 17.5 and a text 1.25 to 18.75. Both lose the
    // same 2.5 mm, which Dimensionar adds back when it measures.
    return (alineacion & Qt::AlignRight) ? QRectF(x, 0, ancho - Separacion, alto) : QRectF(x + Separacion / 2, 0, ancho - Separacion, alto);
}

// A table's font size and its columns' widths across `ancho`. An amount
// column is as wide as designed, or as its widest figure (its total, in
// bold, among them) needs; the text columns give way, keeping at least
// their minimum. When the figures leave the texts less than that, the whole
// table steps down half a point at a time, to 6 points; a figure that still
// does not fit prints smaller in its cell (encoger), never cut.
struct TTabla {
    // The size in points and the widths in mm, in the columns' order. While there is a text column
    // the widths add up to the width asked for, so the table ends at the right edge.
    double puntos = 8;
    QList<double> anchos;
};
TTabla Dimensionar(const QList<TColumna> &columnas, int filas, const std::function<QString(int fila, int columna)> &valor,
                   const std::function<QString(int columna)> &total, double ancho, double puntos)
{
    constexpr double MinimoTexto = 14, PuntosMinimos = 6;
    TTabla t;
    // The loop has no end condition of its own: at 6 points the step down is no longer allowed and
    // the pass returns. Starting at 8 it makes five passes at most (8, 7.5, 7, 6.5, 6).
    for (t.puntos = puntos;; t.puntos -= 0.5) {
        // Each pass measures from scratch, because a smaller font needs narrower columns.
        t.anchos.clear();
        double importes = 0, disenoTextos = 0, minimoTextos = 0;
        for (int c = 0; c < columnas.size(); ++c) {
            const TColumna &col = columnas[c];
            double a = col.ancho;
            if (col.Importe()) {
                // Every row is measured, not a sample, so the cost grows with the rows on each
                // pass. Separacion is added because Celda takes it off again; the 0.2 is slack
                // over the exact text width.
                for (int f = 0; f < filas; ++f) a = std::max(a, AnchoTexto(FuenteReporte(t.puntos), valor(f, c)) + Separacion + 0.2);
                // The total is measured in bold, as it is printed; it can be wider than any row.
                a = std::max(a, AnchoTexto(FuenteReporte(t.puntos, true), total(c)) + Separacion + 0.2);
                importes += a;
            } else {
                disenoTextos += col.ancho;
                // A text column designed narrower than 14 mm asks only for its own width.
                minimoTextos += std::min(col.ancho, MinimoTexto);
            }
            t.anchos << a;
        }
        const double paraTextos = ancho - importes;
        // With 200 mm, two text columns needing 28 and figures needing 180, the texts would get
        // 20, so a smaller size is tried while one is left.
        if (paraTextos < minimoTextos && t.puntos - 0.5 >= PuntosMinimos) continue;
        // The figures take what the texts can spare; beyond that they share it.
        const double escala = paraTextos < minimoTextos ? (ancho - minimoTextos) / importes : 1;
        // If those 180 mm are still needed at 6 points, the scale is 172 / 180 = 0.956: a 30 mm
        // figure column becomes 28.7 and the texts share 28 in proportion to their design widths.
        // When all fits, the scale is 1 and the texts share exactly the remainder.
        const double textos = std::max(paraTextos, minimoTextos);
        for (int c = 0; c < columnas.size(); ++c)
            t.anchos[c] = columnas[c].Importe() ? t.anchos[c] * escala : columnas[c].ancho / disenoTextos * textos;
        return t;
    }
}

// Headings and fields side by side from the left edge. A heading too long
// for its column wraps; a text wraps in its cell and the row grows; a
// figure prints whole.
void Columnas(TBanda &enc, TBanda &det, const QList<TColumna> &columnas, const TTabla &tabla,
              const std::function<QString(int fila, int columna)> &valor)
{
    const QFont fuente = FuenteReporte(tabla.puntos);
    double x = 0;
    for (int c = 0; c < columnas.size(); ++c) {
        const TColumna &col = columnas[c];
        const double ancho = tabla.anchos[c];
        // The column's index in the name keeps headings (cab0) and fields (col0) distinct within
        // the report.
        TElemento &cab = enc.Texto(QStringLiteral("cab%1").arg(c), Celda(x, ancho, enc.alto, col.alineacion), col.titulo,
                                   FuenteReporte(tabla.puntos, true), col.alineacion | Qt::AlignVCenter);
        cab.multilinea = true;
        cab.encoger = true;
        // The function is captured by value: it runs when the row prints, after the constructor
        // that made it has returned.
        TElemento &e = det.Campo(QStringLiteral("col%1").arg(c), Celda(x, ancho, det.alto, col.alineacion),
                                 [valor, c](const TFila &f) { return valor(f.fila, c); }, fuente, col.alineacion | Qt::AlignVCenter);
        if (col.Importe()) e.encoger = true;
        else e.ajustarAlto = true;
        // Advances by the full column width, not by the narrower cell, so the totals placed with
        // the same widths fall under their figures.
        x += ancho;
    }
}
}

TDatos ImpresionLiqConsorcio::Leer(int idLiquidacion)
{
    TDatos d;
    d.liq = Reglas::Cargar(idLiquidacion);
    TConsulta q(QStringLiteral("SELECT decimalesCoef FROM CO_Consorcios WHERE idConsorcio = :c"));
    q.Bind(QStringLiteral("c"), d.liq.p.idConsorcio).Exec();
    // Without a row, or with NULL, d.decimales keeps its starting value; a stored 7 becomes 4 and
    // a negative one 0.
    if (q.Next() && !q.Valor(0).isNull()) d.decimales = std::clamp(q.Valor(0).toInt(), 0, 4);
    // Income is read from the payments at this moment, not taken from the settlement, so printing
    // again after a payment dated in the period is entered shows a different figure.
    d.ingresos = Ingresos(d.liq.p.idConsorcio, d.liq.p.desde, d.liq.p.hasta);
    return d;
}

// Adds two sources for the period, both dates included: the payments on the movements of the
// condominium's units, and its current account entries of type 'E' in the session's company.
Currency ImpresionLiqConsorcio::Ingresos(int idConsorcio, const QDate &desde, const QDate &hasta)
{
    using namespace DineroSql;
    TConsulta q(QStringLiteral("SELECT (SELECT SUM(%1) FROM CO_PagosMovimiento P JOIN CO_Movimientos M ON M.idMovimiento = P.idMovimiento "
                               "JOIN CO_UnidadFuncional U ON U.idUnidadFuncional = M.idUnidadFuncional "
                               "WHERE U.idConsorcio = :c AND P.fecha >= :d AND P.fecha <= :h), "
                               "(SELECT SUM(%2) FROM MovimientosCtaCte C WHERE C.idConsorcio = :c2 AND C.idEmpresa = :e AND C.tipo = 'E' "
                               "AND C.fecha >= :d2 AND C.fecha <= :h2)")
                    .arg(EscaladoONulo(QStringLiteral("P.total")), EscaladoONulo(QStringLiteral("C.monto"))));
    // The second half has its own parameter names, so the same condominium and dates are bound
    // twice; a change to one half's filter must be matched in the other.
    q.Bind(QStringLiteral("c"), idConsorcio).Bind(QStringLiteral("d"), desde).Bind(QStringLiteral("h"), hasta);
    q.Bind(QStringLiteral("c2"), idConsorcio).Bind(QStringLiteral("e"), Sesion::UsuarioActual.idEmpresa);
    q.Bind(QStringLiteral("d2"), desde).Bind(QStringLiteral("h2"), hasta).Exec();
    if (!q.Next()) return {};
    // SUM over no rows is NULL, and adding the halves in SQL would lose one whenever the other was
    // empty, so they are added after reading. Leer is qualified because a plain Leer would find
    // this namespace's own, which takes a settlement id.
    return DineroSql::Leer(q.Valor(0)) + DineroSql::Leer(q.Valor(1));
}

// Adds the lines as they stand, so the foot of each column agrees with the rows above it. The
// total is the sum of the lines' totals, not worked out again from the other sums; the text
// members stay unset.
Reglas::TLinea ImpresionLiqConsorcio::Totales(const Reglas::TLiquidacion &l)
{
    Reglas::TLinea t;
    for (const Reglas::TLinea &x : l.lineas) {
        t.coeficiente += x.coeficiente;
        t.comunes += x.comunes;
        t.extra += x.extra;
        t.fondo += x.fondo;
        t.otros += x.otros;
        t.deuda += x.deuda;
        t.mora += x.mora;
        t.total += x.total;
    }
    return t;
}

// The counterpart of Totales for the expenses; the heading, the sub totals and the statement of
// account all take their figures from here.
TTotalesEgresos ImpresionLiqConsorcio::TotalesEgresos(const Reglas::TLiquidacion &l)
{
    TTotalesEgresos t;
    for (const Reglas::TEgresoLiquidado &e : l.egresos) {
        t.comunes += e.comunes;
        t.extra += e.extra;
        t.fondo += e.fondo;
        t.otros += e.otros;
    }
    return t;
}

Currency ImpresionLiqConsorcio::ResultadoEstado(const TDatos &d)
{
    // Income 1000, expenses 700 and a previous balance of 50 leave 350; a negative previous
    // balance lowers the result.
    return d.ingresos - TotalesEgresos(d.liq).Egresos() + d.liq.saldoAnterior;
}

// Which lines come out depends only on the settlement, never on the total passed; the coupons rely
// on that to lay out the lines once for all units. Each surcharge is taken on the same total, not
// one on top of the other: on 1000, 2% and 5% give 1020 and 1050.
QList<TLineaVencimiento> ImpresionLiqConsorcio::LineasVencimiento(const Reglas::TLiquidacion &l, Currency total)
{
    QList<TLineaVencimiento> r;
    if (l.interesVto > Currency())
        r.append({QStringLiteral("Luego del ") + FechaCortaImp(l.p.primerVto), total + Centavos(Currency::Porcentaje(total, l.interesVto))});
    // With no interest on the first due date, this line is the list's first, so a position does
    // not tell which due date it is.
    if (l.aplicaVto2 && l.interesVto2 > Currency())
        r.append({QStringLiteral("Luego del ") + FechaCortaImp(l.p.segundoVto), total + Centavos(Currency::Porcentaje(total, l.interesVto2))});
    return r;
}

// ---- Summary by unit

TFImpresionLiqConsorcioStandard::TFImpresionLiqConsorcioStandard(const TDatos &d) : m_d(d)
{
    margenes = QMarginsF(5, 10, 5, 10);
    const Reglas::TLiquidacion &l = m_d.liq;
    TBanda &t = Titulo(*this, QStringLiteral("Liquidación de Expensas ") + l.nombreConsorcio, l, 31);
    // This TOTAL comes from the expenses, while the foot of the last column comes from the units'
    // lines; they are separate sums and need not agree.
    t.Texto(QStringLiteral("qrlTotal"), QRectF(AnchoUtil() * 0.6, 24, AnchoUtil() * 0.4, 6),
            QStringLiteral("TOTAL: ") + Imp(TotalesEgresos(l).Total()), FuenteReporte(10, true), Qt::AlignRight | Qt::AlignVCenter);
    TBanda &enc = AgregarBanda(TTipoBanda::EncabezadoColumnas, 7, QStringLiteral("BandaEncabezado"));
    enc.bordes = BordeArriba | BordeAbajo;
    TBanda &det = AgregarBanda(TTipoBanda::Detalle, 5, QStringLiteral("BandaDetalle"));
    const int der = Qt::AlignRight, izq = Qt::AlignLeft;
    // The order here must match the cases of valor and the entries of textos, which go by
    // position. The design widths add up to 200 mm, 157 of them for figures.
    const QList<TColumna> columnas{{QStringLiteral("DEPTO"), 15, izq},    {QStringLiteral("Propietario"), 28, izq},
                                   {QStringLiteral("COEF."), 21, der},    {QStringLiteral("Comunes"), 19, der},
                                   {QStringLiteral("Extra."), 18, der},   {QStringLiteral("Fondo"), 18, der},
                                   {QStringLiteral("Otros"), 18, der},    {QStringLiteral("Deudas"), 19, der},
                                   {QStringLiteral("Mora"), 19, der},     {QStringLiteral("TOTAL"), 25, der}};
    // The coefficients with the decimals they are stored with, one format
    // for the column and its total.
    const int dec = Reglas::DecimalesCoeficientes(l, m_d.decimales);
    // Called now for measuring and again for printing, so it reaches the lines through this and
    // copies dec instead of holding references to the constructor's locals.
    auto valor = [this, dec](int fila, int c) -> QString {
        const Reglas::TLinea &x = m_d.liq.lineas.at(fila);
        switch (c) {
        case 0: return x.ubicacion;
        case 1: return x.propietario;
        case 2: return FormatearImporte(x.coeficiente, dec) + u'%';
        case 3: return Imp(x.comunes);
        case 4: return Imp(x.extra);
        case 5: return Imp(x.fondo);
        case 6: return Imp(x.otros);
        case 7: return Imp(x.deuda);
        case 8: return Imp(x.mora);
        default: return Imp(x.total);
        }
    };
    const Reglas::TLinea tot = Totales(l);
    // The two empty texts are the columns without a total; the loop below places no element for
    // them.
    const QStringList textos{QString(), QString(), FormatearImporte(tot.coeficiente, dec) + QStringLiteral(" %"), Imp(tot.comunes),
                             Imp(tot.extra), Imp(tot.fondo), Imp(tot.otros), Imp(tot.deuda), Imp(tot.mora), Imp(tot.total)};
    // Capturing textos by reference is enough, since Dimensionar calls the function only before it
    // returns.
    const TTabla tabla = Dimensionar(columnas, int(l.lineas.size()), valor, [&](int c) { return textos[c]; }, AnchoUtil(), 8);
    Columnas(enc, det, columnas, tabla, valor);
    cantidadFilas = int(l.lineas.size());

    TBanda &res = AgregarBanda(TTipoBanda::Resumen, 6, QStringLiteral("BandaTotales"));
    res.bordes = BordeArriba;
    double x = 0;
    for (int c = 0; c < columnas.size(); ++c) {
        if (!textos[c].isEmpty())
            res.Texto(QStringLiteral("tot%1").arg(c), Celda(x, tabla.anchos[c], 6, Qt::AlignRight), textos[c], FuenteReporte(tabla.puntos, true),
                      Qt::AlignRight | Qt::AlignVCenter)
                .encoger = true;
        // Moves on for the columns without a total too, or the first total would land under DEPTO.
        x += tabla.anchos[c];
    }
    TBanda &nota = AgregarBanda(TTipoBanda::Resumen, 8, QStringLiteral("BandaNotas"));
    // Notes made only of spaces count as none, and the band is hidden along with its label.
    nota.visible = !l.notas.trimmed().isEmpty();
    nota.Texto(QStringLiteral("qrlNota"), QRectF(0, 2, 14, 5), QStringLiteral("NOTA:"), FuenteReporte(9, true));
    TElemento &n = nota.Texto(QStringLiteral("qrmNotas"), QRectF(15, 2, AnchoUtil() - 15, 5), l.notas, FuenteReporte(9));
    n.ajustarAlto = true;
    Pie(*this);
    ImportesEnteros();
}

// ---- Expenses and statement of account

TFImpresionLiqConsDetallesStandard::TFImpresionLiqConsDetallesStandard(const TDatos &d) : m_d(d)
{
    margenes = QMarginsF(5, 10, 5, 10);
    const Reglas::TLiquidacion &l = m_d.liq;
    const double w = AnchoUtil();
    // One text for both headings: expenses and income are shown for the same dates.
    const QString periodoGastos = QStringLiteral("Desde: ") + FechaCortaImp(l.p.desde) + QStringLiteral(" - Hasta: ") + FechaCortaImp(l.p.hasta);
    TBanda &t = Titulo(*this, QStringLiteral("Detalles de liquidación ") + l.nombreConsorcio, l, 31);
    t.Texto(QStringLiteral("qrlEgresos"), QRectF(0, 24, w, 6), QStringLiteral("Egresos: ") + periodoGastos, FuenteReporte(10));
    // Room for a heading in two lines ("Monto" over "Comunes") when its column is narrow.
    TBanda &enc = AgregarBanda(TTipoBanda::EncabezadoColumnas, 8, QStringLiteral("BandaEncabezado"));
    enc.bordes = BordeArriba | BordeAbajo;
    TBanda &det = AgregarBanda(TTipoBanda::Detalle, 5, QStringLiteral("BandaDetalle"));
    const int der = Qt::AlignRight;
    // The design widths add up to 200 mm, 100 of them for the four amounts; the position in the
    // list is the column number used by valor and sub.
    const QList<TColumna> columnas{{QStringLiteral("Fecha"), 20, Qt::AlignLeft},       {QStringLiteral("Concepto"), 80, Qt::AlignLeft},
                                   {QStringLiteral("Monto Comunes"), 25, der},         {QStringLiteral("Monto Extra."), 25, der},
                                   {QStringLiteral("Monto Fondo"), 25, der},           {QStringLiteral("Monto Otros"), 25, der}};
    auto valor = [this](int fila, int c) -> QString {
        const Reglas::TEgresoLiquidado &e = m_d.liq.egresos.at(fila);
        switch (c) {
        case 0: return FechaCortaImp(e.fecha);
        case 1: return e.concepto;
        case 2: return Imp(e.comunes);
        case 3: return Imp(e.extra);
        case 4: return Imp(e.fondo);
        default: return Imp(e.otros);
        }
    };
    const TTotalesEgresos tot = TotalesEgresos(l);
    // Indexed by column, so the first two are blank fillers that keep the amounts at 2 to 5.
    const QString sub[6] = {QString(), QString(), Imp(tot.comunes), Imp(tot.extra), Imp(tot.fondo), Imp(tot.otros)};
    const TTabla tabla = Dimensionar(columnas, int(l.egresos.size()), valor, [&](int c) { return sub[c]; }, w, 8);
    Columnas(enc, det, columnas, tabla, valor);
    cantidadFilas = int(l.egresos.size());

    TBanda &pie = AgregarBanda(TTipoBanda::Resumen, 20, QStringLiteral("BandaTotales"));
    pie.bordes = BordeArriba;
    // The sub totals under their columns.
    double xSub = tabla.anchos[0] + tabla.anchos[1];
    pie.Texto(QStringLiteral("qrlSubTotales"), QRectF(0, 1, xSub - Separacion, 5), QStringLiteral("Sub Totales:"), FuenteReporte(9, true));
    for (int c = 2; c < 6; ++c) {
        // The shift of 1 mm keeps the figures off the band's top border and level with the label.
        pie.Texto(QStringLiteral("qrlSub%1").arg(c - 2), Celda(xSub, tabla.anchos[c], 5, Qt::AlignRight).translated(0, 1), sub[c],
                  FuenteReporte(tabla.puntos, true), Qt::AlignRight | Qt::AlignVCenter)
            .encoger = true;
        xSub += tabla.anchos[c];
    }
    pie.Texto(QStringLiteral("qrlTotal"), QRectF(w - 90, 7, 90, 5), QStringLiteral("TOTAL: ") + Imp(tot.Total()), FuenteReporte(9, true),
              Qt::AlignRight | Qt::AlignVCenter);
    pie.Texto(QStringLiteral("qrlEgresosTotal"), QRectF(w - 90, 13, 90, 5), QStringLiteral("EGRESOS: ") + Imp(tot.Egresos()),
              FuenteReporte(9, true), Qt::AlignRight | Qt::AlignVCenter);

    // The height must hold the box, which ends at 43 mm; its four rows start at 21, 26, 31 and 36,
    // so the last one ends at 41.
    TBanda &estado = AgregarBanda(TTipoBanda::Resumen, 44, QStringLiteral("BandaEstado"));
    estado.Texto(QStringLiteral("qrlIngresos"), QRectF(0, 2, w, 5), QStringLiteral("Ingresos: ") + periodoGastos, FuenteReporte(9));
    estado.Texto(QStringLiteral("qrlTotalIngresos"), QRectF(0, 8, w, 5), QStringLiteral("TOTAL INGRESOS: ") + Imp(m_d.ingresos),
                 FuenteReporte(9, true));
    const double x = w - 100;
    estado.Recuadro(QRectF(x, 14, 100, 29));
    estado.Texto(QStringLiteral("qrlEstado"), QRectF(x, 15, 100, 5), QStringLiteral("ESTADO DE CUENTAS"), FuenteReporte(10, true),
                 Qt::AlignCenter);
    const QStringList rotulos{QStringLiteral("Total de Ingresos:"), QStringLiteral("Total de Egresos:"), QStringLiteral("Saldo mes anterior:"),
                              QStringLiteral("Saldo:")};
    // The expenses are negated so that the first three figures add up to the fourth: 1000, -700
    // and 50 give 350. ResultadoEstado has to keep the same terms.
    const Currency montos[4] = {m_d.ingresos, -tot.Egresos(), l.saldoAnterior, ResultadoEstado(m_d)};
    for (int i = 0; i < 4; ++i) {
        // The last row, the resulting balance, is the only one in bold.
        estado.Texto(QStringLiteral("qrlEstadoRotulo%1").arg(i), QRectF(x + 2, 21 + 5 * i, 55, 5), rotulos[i], FuenteReporte(9, i == 3));
        estado.Texto(QStringLiteral("qrlEstadoMonto%1").arg(i), QRectF(x + 57, 21 + 5 * i, 41, 5), Imp(montos[i]), FuenteReporte(9, i == 3),
                     Qt::AlignRight | Qt::AlignVCenter);
    }
    Pie(*this);
    ImportesEnteros();
}

// ---- Owners' coupons

TFImpresionRecibosPropConsorcioStd::TFImpresionRecibosPropConsorcioStd(const TDatos &d, const TOpcionesCupon &o) : m_d(d)
{
    margenes = QMarginsF(10, 10, 10, 10);
    const Reglas::TLiquidacion &l = m_d.liq;
    Titulo(*this, QStringLiteral("Recibos para propietarios"), l, 25);
    // Each copy is 4 mm narrower than half the page and the right one starts 4 mm past the middle,
    // which leaves 8 mm between them: with 190 mm, 0 to 91 and 99 to 190.
    const double mitad = AnchoUtil() / 2;
    const double ancho = mitad - 4;
    const QString periodo = MesEnLetras(l.p.mes) + QStringLiteral(" de ") + QString::number(l.p.anio);
    const QString consorcio = QStringLiteral("Consorcio de ") + l.nombreConsorcio;
    const int dec = Reglas::DecimalesCoeficientes(l, m_d.decimales);
    // Made with a zero total because only the texts and the number of lines are used from it; each
    // unit's amounts are worked out when its coupon prints.
    const QList<TLineaVencimiento> vtoEjemplo = LineasVencimiento(l, Currency());

    // One detail row is one unit's coupon, original and duplicate side by side. The height of 10
    // is provisional: it is set once the lines have been placed.
    TBanda &b = AgregarBanda(TTipoBanda::Detalle, 10, QStringLiteral("BandaCupon"));
    b.bordes = BordeAbajo;
    double altoNecesario = 0;
    // Both passes place the same lines; the suffix O or D keeps the names of the two copies'
    // elements distinct.
    for (int h = 0; h < 2; ++h) {
        const double x0 = h * mitad + (h ? 4 : 0);
        const QString sufijo = h ? QStringLiteral("D") : QStringLiteral("O");
        auto linea = [&](double y) { return QRectF(x0, y, ancho, 4.5); };
        // y is the running position within the copy: whatever places a line must advance it, as
        // the height of the coupon comes from its final value.
        double y = 2;
        b.Texto(QStringLiteral("qrlCopia") + sufijo, QRectF(x0, y, ancho, 5), h ? QStringLiteral("DUPLICADO") : QStringLiteral("ORIGINAL"),
                FuenteReporte(9, true), Qt::AlignRight | Qt::AlignVCenter);
        // Shares the row with the copy's label, so it stops 25 mm short of the right edge, and a
        // long name is shortened there instead of running under it.
        b.Texto(QStringLiteral("qrlConsorcio") + sufijo, QRectF(x0, y, ancho - 25, 5), consorcio, FuenteReporte(10, true)).elidir = true;
        y += 6;
        // Places a field that differs by unit and moves down one line. The layout variables are
        // captured by reference since they are used at once, but the inner function copies texto
        // because it runs at printing time.
        auto campo = [&](const QString &nombre, const QString &rotulo, std::function<QString(const Reglas::TLinea &)> texto) {
            TElemento &e = b.Campo(nombre + sufijo, linea(y), [this, texto](const TFila &f) { return texto(m_d.liq.lineas.at(f.fila)); },
                                   FuenteReporte(9));
            // The label goes in the field's own element, unlike the amounts below, which have a
            // separate element for theirs.
            e.texto = rotulo;
            e.elidir = true;
            y += 4.5;
        };
        campo(QStringLiteral("qrlPropietario"), QStringLiteral("Propietario: "), [](const Reglas::TLinea &x) -> QString { return x.propietario; });
        b.Texto(QStringLiteral("qrlPeriodo") + sufijo, linea(y), QStringLiteral("Periodo: ") + periodo, FuenteReporte(9));
        y += 4.5;
        campo(QStringLiteral("qrlUnidad"), QStringLiteral("Unidad: "), [](const Reglas::TLinea &x) -> QString { return x.ubicacion; });
        campo(QStringLiteral("qrlPorcentual"), QStringLiteral("Porcentual: "),
              [dec](const Reglas::TLinea &x) -> QString { return FormatearImporte(x.coeficiente, dec) + u'%'; });
        TElemento &texto = b.Texto(QStringLiteral("qrlTexto") + sufijo, QRectF(x0, y, ancho, 8),
                                   QStringLiteral("Recibimos por cuenta y orden del Consorcio de referencia, la cantidad indicada en la "
                                                  "sigueinte liquidación: "),
                                   FuenteReporte(7));
        texto.multilinea = true;
        // The text takes 8 mm, and 1 more separates it from the amounts.
        y += 9;
        // The pointer to member picks the amount, so one function serves every column of the line.
        // An amount switched off returns before y moves, and the lines after it close up without a
        // gap.
        auto importe = [&](bool mostrar, const QString &nombre, const QString &rotulo, Currency Reglas::TLinea::*miembro, bool negrita = false) {
            if (!mostrar) return;
            b.Texto(nombre + QStringLiteral("Rot") + sufijo, QRectF(x0, y, ancho * 0.6, 4.5), rotulo, FuenteReporte(9, negrita));
            b.Campo(nombre + sufijo, QRectF(x0 + ancho * 0.6, y, ancho * 0.4, 4.5),
                    [this, miembro](const TFila &f) { return Imp(m_d.liq.lineas.at(f.fila).*miembro); }, FuenteReporte(9, negrita),
                    Qt::AlignRight | Qt::AlignVCenter);
            y += 4.5;
        };
        importe(o.comunes, QStringLiteral("qrlComunes"), QStringLiteral("Exp. Comunes:"), &Reglas::TLinea::comunes);
        importe(o.extras, QStringLiteral("qrlExtra"), QStringLiteral("Exp. Extraordinarias:"), &Reglas::TLinea::extra);
        importe(o.fondo, QStringLiteral("qrlFondo"), QStringLiteral("Fondo de reserva:"), &Reglas::TLinea::fondo);
        importe(o.otros, QStringLiteral("qrlOtros"), QStringLiteral("Otros:"), &Reglas::TLinea::otros);
        importe(o.deudas, QStringLiteral("qrlDeudas"), QStringLiteral("Deudas:"), &Reglas::TLinea::deuda);
        importe(o.mora, QStringLiteral("qrlMora"), QStringLiteral("Intereses:"), &Reglas::TLinea::mora);
        if (o.total) {
            // The rule is drawn in the middle of a 0.6 mm strip added above the total, so it
            // touches neither neighbour.
            b.Linea(QPointF(x0, y + 0.3), QPointF(x0 + ancho, y + 0.3), 0.3);
            y += 0.6;
            importe(true, QStringLiteral("qrlTotal"), QStringLiteral("TOTAL"), &Reglas::TLinea::total, true);
        }
        if (o.vencimientos)
            for (int v = 0; v < vtoEjemplo.size(); ++v) {
                b.Texto(QStringLiteral("qrlVto%1Rot").arg(v + 1) + sufijo, QRectF(x0, y, ancho * 0.6, 4.5), vtoEjemplo[v].texto, FuenteReporte(9));
                // Works out the surcharge again from the total of the unit being printed. value(v)
                // gives a default line if the index were past the end, where at() would require it
                // to be valid.
                b.Campo(QStringLiteral("qrlVto%1").arg(v + 1) + sufijo, QRectF(x0 + ancho * 0.6, y, ancho * 0.4, 4.5),
                        [this, v](const TFila &f) { return Imp(LineasVencimiento(m_d.liq, m_d.liq.lineas.at(f.fila).total).value(v).importe); },
                        FuenteReporte(9), Qt::AlignRight | Qt::AlignVCenter);
                y += 4.5;
            }
        // Leaves 7 mm clear above the line for the signature or stamp.
        y += 7;
        b.Linea(QPointF(x0 + ancho * 0.4, y), QPointF(x0 + ancho, y), 0.2);
        b.Texto(QStringLiteral("qrlFirma") + sufijo, QRectF(x0 + ancho * 0.4, y, ancho * 0.6, 4.5), QStringLiteral("Firma o Sello"),
                FuenteReporte(8), Qt::AlignCenter);
        y += 6;
        // With every amount and two due dates y ends at 89.1 mm. A length of 12 cm then gives a
        // coupon of 120 mm, one of 8 cm gives 89.1, and zero or less takes the height needed.
        altoNecesario = std::max(altoNecesario, y);
    }
    // A custom coupon is as long as asked; never so short that a line is cut.
    b.alto = o.largoCm > 0 ? std::max(o.largoCm * 10.0, altoNecesario) : altoNecesario;
    // One coupon per unit line; the functions above use the row's number as the index into the
    // lines, so this must not exceed their count.
    cantidadFilas = int(l.lineas.size());
    Pie(*this);
    ImportesEnteros();
}
