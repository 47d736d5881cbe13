/*
 * Lays out the cash printouts from figures and texts handed to their constructors; only Leer
 * queries totals itself. The summary and the balance are drawn by hand: a running y goes through
 * the helpers, each moving it past what it printed, and the band's height is set from it at the
 * end. The three list printouts give Armar a data set and its column definitions instead, and the
 * sales one adds a closing band with totals. Title lines are placed at fixed heights, 20 for the
 * first and 26 for the second.
 */
#include "sales_cash/rules/ImpresionCaja.h"
#include "base/Funciones.h"

using namespace Caja;

namespace {

// A line under the title band's title (the period, the entity).
void LineaDeTitulo(TQBaseImp &r, const QString &nombre, const QString &texto, double y)
{
    TBanda &t = r.BandaTitulo();
    t.Texto(nombre, QRectF(0, y, r.AnchoUtil(), 5), texto, FuenteReporte(9));
    // The band only grows: a line at 20 needs 26 and a second at 26 needs 32, whatever the order
    // of the calls. Each line takes 5 and leaves 1 free below.
    t.alto = std::max(t.alto, y + 6);
}

// A caption and its amount on one line: a caption longer than its place
// ends in "…", the amount prints whole.
void Rotulo(TBanda &b, double &y, const QString &rotulo, const QString &valor, bool negrita = false)
{
    // The caption runs from 5 to 83 and the amount from 85 to 130, so the two never overlap; right
    // alignment keeps the amounts of successive rows in one column.
    b.Texto(QString(), QRectF(5, y, 78, 5), rotulo, FuenteReporte(10, negrita)).elidir = true;
    b.Texto(QString(), QRectF(85, y, 45, 5), valor, FuenteReporte(10, negrita), Qt::AlignRight | Qt::AlignVCenter).encoger = true;
    y += 5;
}

// A section of (currency, total) rows under its heading, from y on.
void Seccion(TBanda &b, double ancho, double &y, const QString &titulo, const QList<TTotalMoneda> &filas)
{
    // A section takes 7 for its heading, 5 for each row and 3 of space after them, so two
    // currencies move y by 20. An empty list still prints its heading and moves y by 10.
    b.Texto(QString(), QRectF(0, y, ancho, 6), titulo, FuenteReporte(11, true)).bordes = BordeAbajo;
    y += 7;
    for (const TTotalMoneda &t : filas) Rotulo(b, y, t.moneda, FormatearImporte(t.total, 2));
    y += 3;
}

}

QString ImpresionCaja::Periodo(bool consideraFechas, const QDate &desde, const QDate &hasta)
{
    // Both dates are ignored in this case, so they may be null.
    if (!consideraFechas) return DesdeElInicio;
    return QStringLiteral("Desde ") + FechaCortaImp(desde) + QStringLiteral(" -- Hasta ") + FechaCortaImp(hasta);
}

TFImpresionCajaGeneral::TDatos TFImpresionCajaGeneral::Leer(int idRecaudadora, const QString &recaudadora, const QDate &desde,
                                                            const QDate &hasta, bool alternativa, bool consideraFechas)
{
    // The printout's own figures, every currency, over the period the
    // window's tab covers.
    const TFiltroCaja f{idRecaudadora, -1, consideraFechas ? desde : PrimerDia(), consideraFechas ? hasta : UltimoDia()};
    // The entry and exit texts and their total are not filled in here: the caller has to set
    // entradas, salidas and total before building the printout, or those lines come out without an
    // amount.
    TDatos d;
    d.consideraFechas = consideraFechas;
    d.desde = desde;
    d.hasta = hasta;
    d.recaudadora = recaudadora;
    // The alternative view changes the rental figures alone, both collections and fees; the sales
    // figures below are read the same way in either view.
    d.recaudacionAlquileres = alternativa ? TotalesLiquidacion(f) : TotalesAlquileres(f);
    d.honorariosAlquileres = TotalHonorariosAlquileres(f, alternativa);
    d.recaudacionVentas = TotalesVentas(f);
    d.honorariosVentas = TotalHonorariosVenta(f);
    // The grand totals are the sums of the sections printed above them.
    d.totalRecaudacion = Sumar(d.recaudacionAlquileres, d.recaudacionVentas);
    d.totalHonorarios = Sumar(d.honorariosAlquileres, d.honorariosVentas);
    return d;
}

TFImpresionCajaGeneral::TFImpresionCajaGeneral(const TDatos &d)
{
    // Both branches are wrapped in QString because the conditional needs one common type, and with
    // Qt's string builder enabled each concatenation has a type of its own.
    const QString periodo = d.consideraFechas
                                ? QString(QStringLiteral(" desde el ") + FechaCortaImp(d.desde) + QStringLiteral(" hasta el ")
                                          + FechaCortaImp(d.hasta))
                                : QString(QStringLiteral(" - ") + ImpresionCaja::DesdeElInicio);
    SetTitulo(QStringLiteral("Resumen de Caja General") + periodo);
    LineaDeTitulo(*this, QStringLiteral("QRLRecaudadora"), QStringLiteral("Recaudadora: ") + d.recaudadora, 20);
    // The height of 10 is provisional; the real one depends on how many currencies each section
    // holds and is set after the last row.
    TBanda &b = AgregarBanda(TTipoBanda::Resumen, 10, QStringLiteral("BandaTotales"));
    const double w = AnchoUtil();
    double y = 2;
    Seccion(b, w, y, QStringLiteral("Total Recaudación Alquileres"), d.recaudacionAlquileres);
    Seccion(b, w, y, QStringLiteral("Total Honorarios Alquileres"), d.honorariosAlquileres);
    Seccion(b, w, y, QStringLiteral("Total Recaudación Ventas"), d.recaudacionVentas);
    Seccion(b, w, y, QStringLiteral("Total Honorarios Ventas"), d.honorariosVentas);
    Seccion(b, w, y, QStringLiteral("TOTAL RECAUDACIÓN"), d.totalRecaudacion);
    Seccion(b, w, y, QStringLiteral("TOTAL HONORARIOS"), d.totalHonorarios);
    // Drawn apart from Seccion because these three rows are ready texts from the window, not
    // amounts by currency to be formatted.
    b.Texto(QString(), QRectF(0, y, w, 6), QStringLiteral("Total Entradas y Salidas"), FuenteReporte(11, true)).bordes = BordeAbajo;
    y += 7;
    Rotulo(b, y, QStringLiteral("Entradas:"), d.entradas);
    Rotulo(b, y, QStringLiteral("Salidas:"), d.salidas);
    Rotulo(b, y, QStringLiteral("TOTAL:"), d.total, true);
    // With one currency in each of the six sections, y goes from 2 to 92, the heading takes it to
    // 99 and the three rows to 114, so the band ends up 116 high.
    b.alto = y + 2;
    AgregarNumeroDePagina();
}

// The three totals arrive as texts and are printed as given, not added up from the lines above
// them. The listed exits may therefore sum to something other than "Total Salidas(*)", which is
// what the footnote explains.
TFImpresionBalanceCajaAlq::TFImpresionBalanceCajaAlq(const TBalance &bal, const TFiltroBalance &f, const QString &totalEntradas,
                                                     const QString &totalSalidas, const QString &total)
{
    SetTitulo(QStringLiteral("Balance de caja"));
    LineaDeTitulo(*this, QStringLiteral("QRLPeriodo"),
                  QStringLiteral("Periodo: ") + ImpresionCaja::Periodo(f.consideraFechas, f.desde, f.hasta), 20);
    // Without deposits this line is left out and the title band stays at the height the period
    // line needs.
    if (f.depositadoEnBanco) LineaDeTitulo(*this, QStringLiteral("QRLDepositos"), QStringLiteral("Incluye depósitos en banco"), 26);
    TBanda &b = AgregarBanda(TTipoBanda::Resumen, 10, QStringLiteral("BandaBalance"));
    const double w = AnchoUtil();
    double y = 2;
    // Follows the spacing of Seccion, but its rows carry a concept instead of a currency. It
    // captures y by reference, so the exits start where the entries ended.
    const auto lineas = [&](const QString &titulo, const QList<TLineaBalance> &l) {
        b.Texto(QString(), QRectF(0, y, w, 6), titulo, FuenteReporte(11, true)).bordes = BordeAbajo;
        y += 7;
        for (const TLineaBalance &x : l) Rotulo(b, y, x.concepto, FormatearImporte(x.total, 2));
        y += 3;
    };
    lineas(QStringLiteral("Entradas"), bal.entradas);
    lineas(QStringLiteral("Salidas"), bal.salidas);
    Rotulo(b, y, QStringLiteral("Total Entradas"), totalEntradas, true);
    Rotulo(b, y, QStringLiteral("Total Salidas(*)"), totalSalidas, true);
    Rotulo(b, y, QStringLiteral("Total"), total, true);
    y += 3;
    b.Texto(QStringLiteral("QRLNota"), QRectF(0, y, w, 5),
            QStringLiteral("(*): Solo se consideran las Entidades Configuradas como \"Resta en caja como Salida\"."), FuenteReporte(8));
    // The note is 5 high and y was not moved past it, so the 6 covers it and leaves 1 free.
    b.alto = y + 6;
    AgregarNumeroDePagina();
}

TFImpresionAllMovimientosCaja::TFImpresionAllMovimientosCaja(TConsultaLista &m, const QString &periodo, const QString &total)
    : TImpresionListaVentas(QStringLiteral("Movimientos de Caja"))
{
    // Set ahead of LineaDeTitulo, which asks AnchoUtil() for the width of its line.
    orientacion = QPageLayout::Portrait;
    LineaDeTitulo(*this, QStringLiteral("QRLPeriodo"), periodo, 20);
    // Each entry pairs a heading with the name of the field it reads, so the data set must supply
    // these names. The total is the caller's text, attached to the amount column; it is not summed
    // from the rows.
    Armar(m, {{QStringLiteral("Fecha"), QStringLiteral("Fecha"), 11, TColumna::Fecha},
              {QStringLiteral("Hora"), QStringLiteral("Hora"), 7},
              {QStringLiteral("Movimiento"), QStringLiteral("Movimiento"), 20},
              {QStringLiteral("Detalle"), QStringLiteral("Detalle"), 45},
              {QStringLiteral("Total"), QStringLiteral("Total"), 14, TColumna::Importe, QStringLiteral("Total: ") + total}});
}

TFImpresionDetalleBalance::TFImpresionDetalleBalance(TConsultaLista &d, const QString &concepto, const QString &total,
                                                     const QString &periodo)
    : TImpresionListaVentas(QStringLiteral("Detalle de ") + concepto)
{
    orientacion = QPageLayout::Portrait;
    // An empty period leaves no blank line, and the title band is not enlarged for it.
    if (!periodo.isEmpty()) LineaDeTitulo(*this, QStringLiteral("QRLPeriodo"), periodo, 20);
    // The "Detalle" column reads the field concepto here, unlike the movements list, whose field
    // has the heading's own name.
    Armar(d, {{QStringLiteral("Fecha"), QStringLiteral("fecha"), 12, TColumna::Fecha},
              {QStringLiteral("Detalle"), QStringLiteral("concepto"), 60},
              {QStringLiteral("Total"), QStringLiteral("total"), 16, TColumna::Importe, QStringLiteral("Total: ") + total}});
}

TFImpresionCajaVentas::TFImpresionCajaVentas(TConsultaLista &pagos, const QDate &desde, const QDate &hasta, const QString &recaudadora,
                                             const QList<TTotalMoneda> &totales)
    : TImpresionListaVentas(QStringLiteral("Resumen de Caja Ventas"))
{
    // This printout has no whole-history form: the dates are always printed, so both must be
    // given.
    LineaDeTitulo(*this, QStringLiteral("QRLPeriodo"), ImpresionCaja::Periodo(true, desde, hasta), 20);
    LineaDeTitulo(*this, QStringLiteral("QRLRecaudadora"), QStringLiteral("Recaudadora: ") + recaudadora, 26);
    // The amount columns carry no total text: each row names its own currency, and the totals are
    // printed by currency in the band below.
    Armar(pagos, {{QStringLiteral("Fecha"), QStringLiteral("FechaPago"), 11, TColumna::Fecha},
                  {QStringLiteral("Descripción Pago"), QStringLiteral("descripcion"), 30},
                  {QStringLiteral("Descripción Inmueble"), QStringLiteral("descripcionInternaInmueble"), 30},
                  {QStringLiteral("Monto"), QStringLiteral("monto"), 14, TColumna::Importe},
                  {QStringLiteral("Moneda"), QStringLiteral("Moneda"), 12},
                  {QStringLiteral("Honorarios"), QStringLiteral("Honorarios"), 14, TColumna::Importe}});
    TBanda &b = AgregarBanda(TTipoBanda::Resumen, 10, QStringLiteral("BandaTotalRecaudacion"));
    double y = 2;
    Seccion(b, AnchoUtil(), y, QStringLiteral("TOTAL RECAUDACIÓN"), totales);
    // No margin is added because Seccion already leaves 3 after its last row; with one currency
    // the band is 2 + 7 + 5 + 3 = 17 high.
    b.alto = y;
}
