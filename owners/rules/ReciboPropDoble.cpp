/*
 * Builds the owner's receipt page as bands of named elements, then fills those elements by name
 * from one settlement. The constructor lays out the empty page for its variant, and Armar then
 * loads rows, totals, owner data, words and letterhead, in an order that matters because later
 * steps read or overwrite what earlier ones left. Rows gather in m_filas: the several-rents
 * layouts read them through the detail band's fields, while the one-rent layouts write them as
 * text lines into three memos that must stay level with each other. Whether the page shows one
 * total or three is decided in SetTotales and remembered in m_lineaUnica for the amount in words.
 * On two-copy pages the lower half is cloned from the upper one as the last step, so anything set
 * afterwards reaches the upper half only.
 */
#include "owners/rules/ReciboPropDoble.h"
#include "collections/rules/MensajesDeRecibos.h"
#include "collections/rules/ReciboInquilino.h"
#include "contracts/rules/Alquiler.h"
#include "base/EnLetras.h"
#include "base/Funciones.h"
#include "db/FuncionesBD.h"
#include "report/ComprobanteGenerico.h"
#include "session/Globales.h"
#include <QFontMetricsF>
#include <QImage>
#include <array>
#include <tuple>

using namespace DisenoProp;

namespace {
constexpr int Derecha = Qt::AlignRight | Qt::AlignVCenter;
constexpr int Centro = Qt::AlignCenter;

// Measures on the 1200 dpi reference the report layer lays texts out at.
const QImage &Referencia()
{
    // Built once, on first use. One pixel is enough because font metrics take only the resolution
    // from it: 1200 / 0.0254 rounds to 47244 dots per metre.
    static const QImage r = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(qRound(1200 / 0.0254));
        i.setDotsPerMeterY(qRound(1200 / 0.0254));
        return i;
    }();
    return r;
}
// About 47.24 reference pixels per millimetre; it turns the millimetre boxes into the unit the
// font metrics answer in.
constexpr double PxPorMm = 1200 / 25.4;

// The three-line totals block ("Total Liquidación:", "Honorarios:",
// "Total Pagado:") and the single total line, at these heights; amounts
// right-aligned to 185.2 mm.
void Totales(TBanda &b, const std::array<double, 4> &y, const QString &valorUnico)
{
    // The fourth entry is the alternative to the first three: the four are placed here, and
    // SetTotales later shows either the block or the single line. The caller names the single
    // value, since the several-rents footer and the one-rent body use different elements for it.
    const std::tuple<const char *, const char *, QString> lineas[] = {
        {"Total Liquidación:", "QRLabelTotalLiq", QStringLiteral("QLTotalLiquidacion1")},
        {"Honorarios:", "QRLabelHonorarios", QStringLiteral("QLHonorarios")},
        {"Total Pagado:", "QRLabelPagado", QStringLiteral("QLPagadoAlProp")},
        {"Total Liquidación:", "QRLabel9", valorUnico}};
    for (size_t i = 0; i < 4; ++i) {
        const auto &[rotulo, nombre, valor] = lineas[i];
        b.Texto(QString::fromLatin1(nombre), QRectF(120.4, y[i], 45, Alto(12)), QString::fromUtf8(rotulo), F(12, true));
        b.Texto(valor, ADerecha(185.2, y[i], 28, 12), QString(), F(12, true), Derecha);
    }
}

// "Recibi(mos) la suma de :" at x `xr`, and beside it, from `xl` to the
// right edge, the amount in words in the lines from `y` to `fin`: wrapped,
// and in a smaller size when they need more lines than that; never cut.
void Letras(TBanda &b, double pt, double xr, double xl, double y, double fin)
{
    b.Texto(QStringLiteral("QRLRecibimos"), QRectF(xr, y, xl - xr, Alto(pt)), QStringLiteral("Recibi(mos) la suma de :"), F(pt, true));
    // The box runs to 189.7 mm, just inside the 190 mm page width, and its height is whatever the
    // caller leaves between `y` and `fin`; a larger font or a longer start `xl` therefore means
    // less room before the text shrinks.
    TElemento &e = b.Texto(QStringLiteral("QRLMontoEnLetras"), QRectF(xl, y, 189.7 - xl, fin - y), QString(), F(pt), Qt::AlignLeft | Qt::AlignTop);
    e.multilinea = true;
    e.encoger = true;
}

// VolcarMemos pairs these by index with its lists of concepts, details and amounts, so the order
// here must match the order there.
const QStringList NombresMemos{QStringLiteral("QRM_Concepto"), QStringLiteral("QRM_Periodo"), QStringLiteral("QRM_Importe")};
constexpr double AltoMemo = 31.5;

// A text in lines no wider than `ancho` (reference pixels), broken between
// words; a word wider than a line is cut to it.
QStringList EnRenglones(const QString &texto, const QFontMetricsF &fm, double ancho)
{
    // Fills each line greedily. An empty text still yields one empty line, which VolcarMemos
    // relies on: a row with no concept must occupy a line for its details and amount.
    QStringList lineas;
    QString linea;
    for (const QString &palabra : texto.split(u' ', Qt::SkipEmptyParts)) {
        const QString candidata = linea.isEmpty() ? palabra : linea + u' ' + palabra;
        // The first word of a line is taken whatever its width, otherwise a word wider than the
        // line would never be placed; the eliding pass at the end shortens it.
        if (linea.isEmpty() || fm.horizontalAdvance(candidata) <= ancho) linea = candidata;
        else {
            lineas << linea;
            linea = palabra;
        }
    }
    lineas << linea;
    for (QString &l : lineas) l = fm.elidedText(l, Qt::ElideRight, ancho);
    return lineas;
}
}

// Lays out the empty page for the variant; no settlement data is read yet. A4 less 10 mm on each
// side leaves 190 mm of width, which the coordinates below count on. One-rent variants put
// everything in a single title band, while the others spread it over title, detail and footer
// bands.
TReciboPropDoble::TReciboPropDoble(TVariante v) : m_v(v)
{
    QuitarBandas();
    tamano = QPageSize(QPageSize::A4);
    margenes = QMarginsF(10, 10, 10, 10);
    AplicarMargenes();
    titulo = QStringLiteral("Recibo de propietario");
    const double altoUtil = TamanoPagina().height() - margenes.top() - margenes.bottom();
    if (m_v != TVariante::Generico2) {
        // The frame around the page area, on every page.
        TBanda &marco = AgregarBanda(TTipoBanda::EncabezadoPagina, 0, QStringLiteral("QRMarco"));
        // The frame hangs from a page header of zero height, so it can enclose the whole area
        // without pushing the other bands down.
        marco.Recuadro(QRectF(0, 0, AnchoUtil(), altoUtil)).nombre = QStringLiteral("QRMarcoPagina");
    }
    if (Unificado()) {
        TBanda &b = AgregarBanda(TTipoBanda::Titulo, 277.6, QStringLiteral("QRBand1"));
        ArmarTitulo(b, true);
        ImportesEnteros();
        return;
    }
    TBanda &t = AgregarBanda(TTipoBanda::Titulo, 61.6, QStringLiteral("QRBand1"));
    t.bordes = BordeAbajo;
    ArmarTitulo(t, false);

    const bool fa = EsFA();
    const double pt = fa ? 8 : 7;
    TBanda &d = AgregarBanda(TTipoBanda::Detalle, fa ? 13.5 : 9.3, QStringLiteral("QRBandDetalle"));
    if (fa) d.bordes = BordeAbajo;
    // Adds a detail field that looks up its row when the page is prepared, not now, as m_filas is
    // still empty here. `valor` is captured by copy because the field outlives this lambda's
    // parameters. The lookup uses at(), so cantidadFilas has to equal m_filas.size() whenever rows
    // change.
    const auto Campo = [&](const char *nombre, const QRectF &r, auto valor, int alineacion, bool crece) {
        TElemento &e = d.Campo(QString::fromLatin1(nombre), r, [this, valor](const TFila &f) { return valor(m_filas.at(size_t(f.fila))); }, F(pt),
                               alineacion);
        // Property and period texts may need more than one line; the mark and the amount are short
        // and keep a fixed height.
        if (crece) e.ajustarAlto = true;
        return &e;
    };
    Campo("QRDBInmueble", QRectF(1.1, 0.5, 62.2, Alto(pt)), [](const TFilaReciboProp &f) { return f.inmueble; }, Qt::AlignLeft | Qt::AlignTop, true);
    Campo("QRDBPeriodo", QRectF(63.8, 0.5, 98.4, Alto(pt)), [](const TFilaReciboProp &f) { return f.periodo; }, Qt::AlignLeft | Qt::AlignTop, true);
    Campo("QRDBABSAPago", ADerecha(167.2, 0.5, 8, pt), [](const TFilaReciboProp &f) { return f.absaPago; }, Derecha, false);
    Campo("QRDBImporte", ADerecha(185.2, 0.5, 22, pt), [](const TFilaReciboProp &f) { return FormatearImporte(f.importe, 2); }, Derecha, false);

    TBanda &p = AgregarBanda(TTipoBanda::PiePagina, 38.9, QStringLiteral("QRBandPie"));
    p.bordes = BordeArriba;
    // Starts hidden; CargarAlquileres shows it when at least one row carries the "(*)" mark it
    // explains.
    p.Texto(QStringLiteral("QRLNotaABSA"), QRectF(2.1, 3.7, 60, Alto(8)), QStringLiteral("(*) Se entrega ABSA Pago"), F(8)).visible = false;
    Totales(p, {3.4, 9.0, 14.0, 20.1}, QStringLiteral("QRLTotal"));
    p.Texto(QString(), QRectF(7.9, 14.0, 55, Alto(8)), RepetirCaracter(u'.', 50), F(8));
    p.Texto(QString(), QRectF(21.2, 20.4, 40, Alto(10)), QStringLiteral("Firma y aclaración"), F(10));
    // Hidden by default, so that a plain Imprimir carries no copy label; ConRotulo reveals it for
    // the length of one printing.
    p.Texto(QStringLiteral("QRLOriginalOCopia"), QRectF(2.1, 32.0, 40, Alto(8)), QStringLiteral("** ORIGINAL **"), F(8, true)).visible = false;
    // The words at the foot, in the two lines it leaves them.
    Letras(p, fa ? 10 : 8, fa ? 41.8 : 64.0, fa ? 84.4 : 101.6, 31.8, 38.7);
    ImportesEnteros();
}

// Builds the letterhead, the owner block and the column headings shared by the variants, and with
// `conCuerpo` also the one-rent body underneath. Some elements exist only in the FA layouts or
// only outside them, so code that fills them by name has to test EsFA() in the same way.
void TReciboPropDoble::ArmarTitulo(TBanda &b, bool conCuerpo)
{
    const bool fa = EsFA();
    const double ancho = 190;
    b.Imagen(QStringLiteral("QRILogo"), QRectF(2.6, 0.3, 75.7, 27.5));
    // Shares its place with the logo, so only one of the two should show: CargarLogo reveals the
    // name when there is no image.
    if (!fa) b.Texto(QStringLiteral("QRLNombreEmpresa"), QRectF(2.6, 6.3, 84.4, 14), QString(), F(14, true), Centro | Qt::TextWordWrap).visible = false;
    b.Texto(QStringLiteral("QRLDatosEmpresaA"), QRectF(2.4, fa ? 26.2 : 28.1, 75.1, Alto(fa ? 8 : 6)), QString(), F(fa ? 8 : 6), Centro).elidir = true;
    b.Texto(QStringLiteral("QRLDatosEmpresaB"), QRectF(2.4, fa ? 29.4 : 31.0, 75.1, Alto(fa ? 7 : 6)), QString(), F(fa ? 7 : 6), Centro).elidir = true;
    b.Texto(QStringLiteral("QRLIvaEmpresa"), QRectF(2.4, fa ? 33.1 : 33.6, 75.1, Alto(fa ? 10 : 8)), QString(), F(fa ? 10 : 8, true), Centro);
    b.Linea(QPointF(87.8, 2.4), QPointF(87.8, 2.4 + 35.5));
    b.Recuadro(QRectF(90.8, 10.6, 11.9, 11.9)).nombre = QStringLiteral("QRLetraRecuadro");
    b.Texto(QStringLiteral("QRLetraRecibo"), QRectF(93.7, 11.4, 7, 10), QStringLiteral("X"), F(25, true));
    b.Texto(QStringLiteral("QRLeyendaRecibo"), QRectF(88.4, 24.9, 18.3, 8), QStringLiteral("DOCUMENTO NO VALIDO COMO FACTURA"), F(6),
            Centro | Qt::TextWordWrap);
    b.Texto(QStringLiteral("QRLTitulo"), QRectF(133.1, 4.0, 55, Alto(18)), QStringLiteral("LIQUIDACIÓN"), F(18, true));
    b.Texto(QStringLiteral("QRLNroRecibo"), QRectF(139.4, 12.7, 50, Alto(12)), QString(), F(12));
    b.Texto(QStringLiteral("QRLFecha"), QRectF(143.7, 19.3, 45, Alto(fa ? 12 : 10)), QString(), F(fa ? 12 : 10));
    b.Texto(QStringLiteral("QRLCuitEmpresa"), QRectF(122.8, 24.6, 62.2, Alto(8)), QString(), F(8), Centro);
    if (!fa) b.Texto(QStringLiteral("QRLIngBrutos"), QRectF(122.8, 28.8, 62.2, Alto(8)), QString(), F(8), Centro).visible = false;
    b.Texto(QStringLiteral("QRLInicioActividades"), QRectF(125.2, 33.6, 60, Alto(6)), QString(), F(6)).visible = false;
    b.Linea(QPointF(0, 37.6), QPointF(ancho, 37.6));
    b.Linea(QPointF(0, 52.1), QPointF(ancho, 52.1));
    const double pt = fa ? 10 : 8;
    const double xv = fa ? 18.8 : 16.4;
    // Places a bold label and its value side by side, the label's width being the gap between both
    // x positions. Values are elided so the left column stays clear of the right one: from 16.4 mm
    // a 120 mm value ends at 136.4, before "Localidad:" at 140.5.
    const auto Par = [&](const char *nombre, const char *rotulo, double xr, double yr, double xval, double yv, double w) {
        b.Texto(QString::fromLatin1(nombre) + QStringLiteral("Rotulo"), QRectF(xr, yr, xval - xr, Alto(pt)), QString::fromUtf8(rotulo), F(pt, true));
        b.Texto(QString::fromLatin1(nombre), QRectF(xval, yv, w, Alto(pt)), QString(), F(pt)).elidir = true;
    };
    Par("QRLSenior", "Cliente:", 1.6, 38.9, xv, 38.9, 120);
    Par("QRLDomicilio", "Dirección:", 1.6, 43.7, xv, 43.7, 120);
    Par("QRLIVA", "I.V.A:", 1.6, 47.9, xv, 47.9, 120);
    Par("QRLCuit", "C.U.I.T:", 145.5, 39.4, 156.4, 39.2, 33.6);
    Par("QRLLocalidad", "Localidad:", 140.5, 43.7, 156.4, 43.7, 33.6);
    // Only the several-rents FA layout heads its columns "Concepto" and "Período"; its one-rent
    // sibling shares the generic "Detalles".
    const bool titulosFA = fa && !Unificado();
    b.Texto(QStringLiteral("QRLColInmueble"), QRectF(0.8, 55.0, 40, Alto(11)),
            titulosFA ? QStringLiteral("Concepto") : (Unificado() ? QStringLiteral("Inmueble") : QStringLiteral("Inmuebles")), F(11, true));
    b.Texto(QStringLiteral("QRLColPeriodo"), QRectF(64.0, 55.0, 40, Alto(11)), titulosFA ? QStringLiteral("Período") : QStringLiteral("Detalles"), F(11, true));
    b.Texto(QStringLiteral("QRLColImporte"), QRectF(170.9, 55.0, 19, Alto(11)), QStringLiteral("Importe"), F(11, true));
    b.Linea(QPointF(0, 59.3), QPointF(ancho, 59.3));
    // Filled by the base, not printed on these layouts.
    for (const char *n : {"QRLDia", "QRLMes", "QRLAnio"}) b.Texto(QString::fromLatin1(n), QRectF(0, 0, 1, 1), QString(), F(8)).visible = false;
    if (!conCuerpo) return;

    // The one-rent body: three memos, totals, signature, notice, words, cut line.
    const auto Memo = [&](const QString &nombre, const QRectF &r, int alineacion) {
        // The three memos have the same top, height and font, which is what keeps line k of one
        // beside line k of the others.
        TElemento &e = b.Texto(nombre, r, QString(), F(8), alineacion | Qt::AlignTop);
        e.multilinea = true;
    };
    Memo(NombresMemos[0], QRectF(1.1, 62.7, 58.5, AltoMemo), Qt::AlignLeft);
    Memo(NombresMemos[1], QRectF(64.6, 62.7, 90.2, AltoMemo), Qt::AlignLeft);
    Memo(NombresMemos[2], QRectF(158.4, 62.7, 185.2 - 158.4, AltoMemo), Qt::AlignRight);
    if (fa) {
        // The one-rent page has room for a single mark, beside the first line, instead of one per
        // row.
        b.Texto(QStringLiteral("QRLABSAPago"), ADerecha(156.6, 62.2, 8, 7), QString(), F(7), Derecha);
        b.Texto(QStringLiteral("QRLNotaABSA"), QRectF(2.1, 101.3, 60, Alto(8)), QStringLiteral("(*) Se entrega ABSA Pago"), F(8)).visible = false;
    }
    b.Linea(QPointF(64.0, 100.3), QPointF(64.0 + 121.4, 100.3));
    Totales(b, {102.9, 108.5, 113.5, 120.4}, QStringLiteral("QRLTotalLiquidacion"));
    b.Texto(QString(), QRectF(7.9, 111.7, 55, Alto(8)), RepetirCaracter(u'.', 50), F(8));
    b.Texto(QString(), QRectF(21.2, 118.0, 40, Alto(10)), QStringLiteral("Firma y aclaración"), F(10));
    if (!fa) ReciboInquilino::OrientacionConsumidor(b, QRectF(1.1, 123.6, 60, 5.6));
    // Visible from the start, unlike the footer's label: both copies share one page, and
    // CopiarADuplicado rewrites the text in the lower one.
    if (DosCopias()) b.Texto(QStringLiteral("QRLOriginalOCopia"), QRectF(2.1, 129.4, 40, Alto(8)), QStringLiteral("** ORIGINAL **"), F(8, true));
    // The words below the totals, in two lines before the cut.
    Letras(b, fa ? 10 : 8, fa ? 40.0 : 64.0, fa ? 82.6 : 101.6, 126.0, 133.4);
    // Sits between the words, which end at 133.4 mm, and the lower half, which starts at 137.3. It
    // is cloned like the rest, so a two-copy page has a second line of dashes at 133.6 + 137.3 =
    // 270.9 mm.
    b.Texto(QStringLiteral("QRLCorte"), QRectF(0, 133.6, ancho, Alto(11)), RepetirCaracter(u'-', 90), F(11, true), Centro);
    // The footer's total of the several-rents layouts: never printed here.
    b.Texto(QStringLiteral("QRLTotal"), QRectF(0, 0, 1, 1), QString(), F(8)).visible = false;
}

// GenericoDoble and GenericoDobleUnificado both answer 10 through the default branch, so a new
// variant would also get 10 unless it is given a case.
int TReciboPropDoble::Formato() const
{
    switch (m_v) {
    case TVariante::DobleFA:
    case TVariante::DobleFAUnificado: return 11;
    case TVariante::Generico2: return 12;
    default: return 10;
    }
}

// Messages count only in the one-rent layouts, the ones that print them. Comparing this with
// RenglonesImpresos tells whether the memos left something out.
int TReciboPropDoble::RenglonesTotales() const { return Unificado() ? int(m_filas.size() + size_t(m_mensajes.size())) : int(m_filas.size()); }

// ---- Rows ------------------------------------------------------------------------

void TReciboPropDoble::CargarAlquileres(const TContextoReciboProp &c)
{
    // Both are rebuilt from scratch, so loading again does not add to the previous rows. Armar
    // reads m_totalExcluido right after this call.
    m_totalExcluido = Currency();
    m_filas.clear();
    bool marca = false;
    const bool generico = !EsFA();
    for (const TAlquilerPagadoProp &p : c.datos.alquileres) {
        const TAlquiler &a = c.Contrato(p.idAlquiler);
        TFilaReciboProp fila;
        // The concept differs by layout: one-rent FA adds the account number, the generic ones
        // follow the company's configured description format, and the remaining FA layout prints
        // the internal description alone.
        if (m_v == TVariante::DobleFAUnificado)
            fila.inmueble = a.Inmueble.GetDescripcionInterna() + QStringLiteral(" Nro Cta: ") + QString::number(a.numCarpeta);
        else if (generico) fila.inmueble = FuncionesCobranzas::GetDescripcionInmuebleAlquiler(a, ParametrosEmpresa.formatoDescInmueble);
        else fila.inmueble = a.Inmueble.GetDescripcionInterna();
        fila.periodo = ReciboPropietario::TextoDiasParciales(a, p.nroPago, p.anio, p.mes) +
                       ReciboPropietario::TextoPeriodo(p.mes, p.mesHasta, p.anio, p.anioHasta) +
                       ReciboPropietario::TextoNroPago(p.nroPago, a.duracionContrato);
        // Only the layouts with the mark's column carry it.
        if (!Unificado() || m_v == TVariante::DobleFAUnificado)
            fila.absaPago = ReciboPropietario::SeEntregaPagoABSA(p) ? QStringLiteral("(*)") : QString();
        if (!fila.absaPago.isEmpty()) marca = true;
        fila.importe = ReciboPropietario::ImporteTopeado(p, a);
        m_totalExcluido += ReciboPropietario::TotalGastosExcluidos(p);
        // These lines are walked twice: positive ones are handled first, negative ones after the
        // rent's own row. A line of exactly zero leaves no trace in either pass.
        const TLineasPago lineas = ReciboPropietario::LineasTrasladadas(p, false);
        std::vector<TFilaReciboProp> propias;
        QString texto;
        Currency suma;
        for (const TLineaPago &l : lineas) {
            if (l.monto <= Currency()) continue;
            const Currency parte = ReciboPropietario::ParteDeLinea(l.monto, p, a);
            if (Unificado()) {
                // One rent: each line is a row of its own, the rent keeps its amount.
                propias.push_back({QString(), l.descripcion, parte, QString()});
                continue;
            }
            // With several rents, positive lines are folded into the rent's row. The text quotes
            // the line's whole amount, while the sum takes only `parte`: a rent of 1000 with parts
            // of 200 and 50 prints one row of 1250.
            texto += QStringLiteral(" + ") + l.descripcion + QStringLiteral(" ( ") + FormatearImporte(l.monto, 2) + QStringLiteral(" ) ");
            suma += parte;
        }
        // Text and amount are added together or not at all, so the row never lists lines that its
        // amount does not include.
        if (suma > Currency()) {
            fila.periodo += texto;
            fila.importe += suma;
        }
        // The rent's row goes before its own lines; the one-rent FA mark is later read from the
        // first row and depends on this order. `propias` is empty in the several-rents layouts.
        m_filas.push_back(fila);
        m_filas.insert(m_filas.end(), propias.begin(), propias.end());
        // Negative lines get their own row in every layout, with their full amount rather than a
        // share of it.
        for (const TLineaPago &l : lineas)
            if (l.monto < Currency()) m_filas.push_back({QString(), l.descripcion, l.monto, QString()});
        // Informative rows for the generic one-rent layouts: the sum is quoted in the text and the
        // amount column is zero, so these rows do not alter what the column adds up to.
        if (Unificado() && m_v != TVariante::DobleFAUnificado)
            for (const TLineaPago &l : ReciboPropietario::LineasEntregadasPagas(p))
                m_filas.push_back({QString(),
                                   QStringLiteral("Se entrega comprobante pago de ") + l.descripcion + QStringLiteral(" ( ") +
                                       FormatearImporte(l.monto, 2) + QStringLiteral(" )"),
                                   Currency(), QString()});
    }
    for (const TItemReciboProp &i : c.datos.items) m_filas.push_back({QString(), i.descripcion, i.monto, QString()});
    // The detail band prints this many rows and each field indexes m_filas with them, so it is set
    // after the last push_back.
    cantidadFilas = int(m_filas.size());
    Mostrar(QStringLiteral("QRLNotaABSA"), marca);
    // The front row is the first rent's, or an item's with an empty mark when the settlement has
    // no rents.
    if (m_v == TVariante::DobleFAUnificado) Poner(QStringLiteral("QRLABSAPago"), m_filas.empty() ? QString() : m_filas.front().absaPago);
    if (Unificado()) VolcarMemos();
}

// Replaces the rent rows with the settlement's free text, placed in the concept column with blank
// details. The one-rent layouts pass it through the memos; the others rearrange the detail band
// for it.
void TReciboPropDoble::CargarDetalleLibre(const QString &texto, Currency importe)
{
    m_filas.clear();
    for (const QString &pieza : ReciboPropietario::PiezasTextoLibre(texto, false)) m_filas.push_back({pieza, QString(), importe, QString()});
    cantidadFilas = int(m_filas.size());
    if (Unificado()) {
        VolcarMemos();
        return;
    }
    Mostrar(QStringLiteral("QRDBPeriodo"), false);
    Mostrar(QStringLiteral("QRDBABSAPago"), false);
    Mostrar(QStringLiteral("QRLNotaABSA"), false);
    // With the period field hidden, the text may run over its column: from 1.1 to 96.35 mm instead
    // of stopping at 63.3.
    E(QStringLiteral("QRDBInmueble")).rect.setWidth(95.25);
}

// Messages share the memos' space with the rows, so the memos are composed again from the
// beginning and the font may come out smaller. The rows must already be loaded.
void TReciboPropDoble::CargarMensajes(int idPropietario, int idTipoInmueble)
{
    m_mensajes = MensajesDeRecibos::ParaPropietario(idPropietario, idTipoInmueble);
    VolcarMemos();
}

// Wraps concepts, chooses the font size and writes the three memos from m_filas and m_mensajes. It
// overwrites whatever the memos held, so it can be repeated after either list changes.
void TReciboPropDoble::VolcarMemos()
{
    // Every row starts one line of each memo, so a row's concept, details and
    // amount stay side by side; a concept longer than its box (a property's
    // address whole) goes on in the lines below it, beside blank details and
    // amount. The font steps down from 8 to 6 points until the lines fit the
    // boxes, and the rows that still do not fit are counted.
    const TElemento &concepto = E(NombresMemos[0]);
    const TElemento &detalle = E(NombresMemos[1]);
    const int total = int(m_filas.size()) + int(m_mensajes.size());
    const auto Conceptos = [&](const QFontMetricsF &fm) {
        std::vector<QStringList> r;
        // The 3% taken off the width leaves slack between this measurement and the box: 58.5 mm
        // gives about 2681 reference pixels instead of 2764.
        for (const TFilaReciboProp &f : m_filas) r.push_back(EnRenglones(f.inmueble, fm, concepto.rect.width() * PxPorMm * 0.97));
        return r;
    };
    double pt = 8;
    int capacidad = 0;
    std::vector<QStringList> conceptos;
    for (pt = 8; pt >= 6; pt -= 1) {
        const QFontMetricsF fm(F(pt), &Referencia());
        // Whole lines that fit the box. The tiny addend keeps an exact fit from being truncated by
        // rounding: a spacing of 3.5 mm gives 31.5 / 3.5 = 9 lines, not 8.
        capacidad = int((AltoMemo + 1e-6) / (fm.lineSpacing() / PxPorMm));
        conceptos = Conceptos(fm);
        // Each message takes exactly one line, because it is elided and not wrapped; only concepts
        // can take more.
        int lineas = int(m_mensajes.size());
        for (const QStringList &c : conceptos) lineas += int(c.size());
        if (lineas <= capacidad) break;
    }
    // When no size fits, the loop leaves pt at 5. Going back to 6 matches `conceptos` and
    // `capacidad`, which still hold the values of the last pass, made at 6 points.
    pt = std::max(pt, 6.0);
    m_puntosMemo = pt;
    const QFont fuente = F(pt);
    const QFontMetricsF fm(fuente, &Referencia());
    // Details and messages are cut to one line, since a wrapped one would push the following lines
    // out of step with the concepts and amounts.
    const auto Cortar = [&](const QString &t, const TElemento &e) { return fm.elidedText(t, Qt::ElideRight, e.rect.width() * PxPorMm * 0.97); };
    QStringList c, d, m;
    int impresos = 0;
    for (int i = 0; i < total; ++i) {
        if (i < int(m_filas.size())) {
            const QStringList &lineas = conceptos[size_t(i)];
            // A row goes in whole or not at all, and the first that does not fit ends the loop.
            // With room for 9 lines and 8 used, a two-line concept stops there, even if a shorter
            // row follows.
            if (int(c.size() + lineas.size()) > capacidad) break;
            const TFilaReciboProp &f = m_filas[size_t(i)];
            for (int k = 0; k < lineas.size(); ++k) {
                c << lineas[k];
                // Continuation lines of a concept get blanks in the other two lists, so the next
                // row starts at the same height in the three memos.
                d << (k == 0 ? Cortar(f.periodo, detalle) : QString());
                m << (k == 0 ? FormatearImporte(f.importe, 2) : QString());
            }
        } else {
            // Messages come after the rows and go only to the details memo. Up to that point `d`
            // has grown in step with `c`, so its size is the number of lines used.
            if (int(d.size()) >= capacidad) break;
            d << Cortar(m_mensajes[i - int(m_filas.size())], detalle);
        }
        ++impresos;
    }
    // Counts rows and messages, not text lines, to be comparable with RenglonesTotales.
    m_renglonesImpresos = impresos;
    // The amounts' memo ends with the last amount.
    while (!m.isEmpty() && m.last().isEmpty()) m.removeLast();
    const QStringList *listas[] = {&c, &d, &m};
    for (int k = 0; k < 3; ++k) {
        TElemento &e = E(NombresMemos[k]);
        // The same font goes to the three memos; different sizes would give different line spacing
        // and break the alignment.
        e.fuente = fuente;
        e.texto = listas[k]->join(u'\n');
    }
}

QStringList TReciboPropDoble::LineasMemo(const QString &memo) const
{
    // The cast is needed because E() is called on a non-const object; the text is only read. The
    // empty case is separate because splitting an empty string would give a list with one blank
    // line.
    const QString t = const_cast<TReciboPropDoble *>(this)->E(memo).texto;
    return t.isEmpty() ? QStringList() : t.split(u'\n');
}

// ---- Totals, owner block, words ---------------------------------------------------------

void TReciboPropDoble::SetTotales(const QString &totalLiquidacion, const QString &honorarios, const QString &condicionIva, const QString &pagado)
{
    Poner(QStringLiteral("QLTotalLiquidacion1"), totalLiquidacion);
    SetTotalTexto(totalLiquidacion);
    Poner(QStringLiteral("QRLTotalLiquidacion"), totalLiquidacion);
    Poner(QStringLiteral("QLHonorarios"), honorarios);
    Poner(QStringLiteral("QLPagadoAlProp"), pagado);
    // The owner's tax condition chooses between the three-line block and the single total. Both
    // are filled beforehand, so only visibility changes here.
    const bool tres = ReciboPropietario::ImprimeHonorarios(condicionIva);
    for (const char *n : {"QRLabelTotalLiq", "QLTotalLiquidacion1", "QRLabelHonorarios", "QLHonorarios", "QRLabelPagado", "QLPagadoAlProp"})
        Mostrar(QString::fromLatin1(n), tres);
    for (const char *n : {"QRLabel9", "QRLTotalLiquidacion"}) Mostrar(QString::fromLatin1(n), !tres);
    // In the one-rent layouts this element is a 1 by 1 mm placeholder that has to stay hidden,
    // hence the test.
    if (!Unificado()) Mostrar(QStringLiteral("QRLTotal"), !tres);
    // SetMontoEnLetras reads this, so the totals must be set before the words.
    m_lineaUnica = !tres;
}

void TReciboPropDoble::SetDatosPropietario(const QString &nombre, const QString &direccion, const QString &nroRecibo, const QString &condicionIva,
                                           const QString &cuit, const QString &localidad, const QDate &fecha, const TContextoReciboProp &c)
{
    // The base fills the common heading first; the assignments that follow put this layout's own
    // formats over it.
    CargarEncabezado(nombre, direccion, nroRecibo, condicionIva, cuit, localidad, fecha);
    // Two-digit year, 2024 giving "24"; an invalid date leaves it blank.
    Poner(QStringLiteral("QRLAnio"), fecha.isValid() ? QString::number(fecha.year() - 2000) : QString());
    Poner(QStringLiteral("QRLIVA"), GetDescripcionCondicionIva(condicionIva));
    Poner(QStringLiteral("QRLFecha"), FechaCortaImp(fecha));
    Poner(QStringLiteral("QRLNroRecibo"), nroRecibo);
    // There may be no current company: the name is then blank and the logo is left as it was.
    const TEmpresa *e = EmpresaActual();
    if (!EsFA()) Poner(QStringLiteral("QRLNombreEmpresa"), e ? e->Nombre : QString());
    if (e) CargarLogo(e->rutalogo, e->UrlLogo(), c);
}

void TReciboPropDoble::SetMontoEnLetras(const QString &letrasTotal, const QString &letrasPagado)
{
    // The words follow the figure that closes the page: the total when it stands alone, the amount
    // paid when the three lines are shown.
    Poner(QStringLiteral("QRLMontoEnLetras"), m_lineaUnica ? letrasTotal : letrasPagado);
}

void TReciboPropDoble::SetLetraRecibo(const QString &letra)
{
    Poner(QStringLiteral("QRLetraRecibo"), letra);
    // The "not valid as an invoice" legend belongs to the letter X alone and disappears with any
    // other letter.
    Mostrar(QStringLiteral("QRLeyendaRecibo"), letra == QStringLiteral("X"));
}

// ---- Letterhead and logo ---------------------------------------------------------

void TReciboPropDoble::CargarEmisor(const TEmisor &e)
{
    Poner(QStringLiteral("QRLDatosEmpresaA"), e.lineaDireccion);
    Poner(QStringLiteral("QRLDatosEmpresaB"), e.lineaLocalidad);
    Poner(QStringLiteral("QRLIvaEmpresa"), e.condicionIva);
    // The FA letterhead joins both tax numbers under one label and has no QRLIngBrutos element, so
    // it must return before the lines that fill it.
    if (EsFA()) {
        Poner(QStringLiteral("QRLCuitEmpresa"), QStringLiteral("C.U.I.T I Ing. Brutos:") + e.cuit);
        Mostrar(QStringLiteral("QRLInicioActividades"), false);
        return;
    }
    Poner(QStringLiteral("QRLCuitEmpresa"), QStringLiteral("C.U.I.T : ") + e.cuit);
    // A label without its value is hidden rather than printed alone; the next two fields follow
    // the same rule, and blanks count as no value.
    Mostrar(QStringLiteral("QRLCuitEmpresa"), !e.cuit.trimmed().isEmpty());
    Poner(QStringLiteral("QRLIngBrutos"), QStringLiteral("Ing. Brutos : ") + e.ingBrutos);
    Mostrar(QStringLiteral("QRLIngBrutos"), !e.ingBrutos.trimmed().isEmpty());
    Poner(QStringLiteral("QRLInicioActividades"), QStringLiteral("Inicio de actividades : ") + e.inicioActividad);
    Mostrar(QStringLiteral("QRLInicioActividades"), !e.inicioActividad.trimmed().isEmpty());
}

void TReciboPropDoble::CargarDatosEmpresa() { CargarEmisor(EmisorEmpresa()); }

void TReciboPropDoble::CargarLogo(const QString &ruta, const QString &url, const TContextoReciboProp &c)
{
    const QImage imagen = c.Logo(ruta, url);
    E(QStringLiteral("QRILogo")).imagen = imagen;
    // The company's name takes the logo's place when the image is null. The FA layouts have no
    // such element.
    if (!EsFA()) Mostrar(QStringLiteral("QRLNombreEmpresa"), imagen.isNull());
}

// Puts the collecting entity's letterhead over the company's, so it must run after
// CargarDatosEmpresa and SetDatosPropietario, which would otherwise overwrite it. For FA layouts,
// or when the entity is not found, the page keeps the company's.
void TReciboPropDoble::CargarEntidadRecaudadora(int idRecaudadora, const TContextoReciboProp &c)
{
    if (EsFA()) return;
    const std::optional<TEmisor> e = EmisorRecaudadora(idRecaudadora);
    if (!e) return;
    Poner(QStringLiteral("QRLNombreEmpresa"), e->nombre);
    CargarLogo(e->rutaLogo, e->urlLogo, c);
    CargarEmisor(*e);
    // An entity with no answer about fees is treated as one that does not print them.
    const bool honorarios = ReciboPropietario::ImprimeHonorariosRecaudadora(idRecaudadora).value_or(false);
    for (const char *n : {"QRLabelHonorarios", "QLHonorarios", "QRLabelPagado", "QLPagadoAlProp", "QRLabel9", "QRLTotalLiquidacion",
                          "QRLRecibimos", "QRLMontoEnLetras"})
        Mostrar(QString::fromLatin1(n), honorarios);
    if (!Unificado()) Mostrar(QStringLiteral("QRLTotal"), honorarios);
}

// ---- The builder -------------------------------------------------------------------

void TReciboPropDoble::Armar(const TContextoReciboProp &c)
{
    const TDatosReciboProp &d = c.datos;
    CargarDatosEmpresa();
    if (!EsFA() && Unificado()) {
        const TEmpresa *e = EmpresaActual();
        Mostrar(QStringLiteral("QRLOrientacionConsumidor"), e && e->verOrientacionConsumidor);
    }
    const QString honorarios = FormatearImporte(d.honorarios, 2);
    const QString condicion = d.propietario.CondicionIva;
    // The settlement's total and what the owner is paid, both less the lines
    // printed apart; the words say the very amounts the page prints.
    Currency total = d.total, pagado = d.pagarAProp;
    if (d.detalleLibre) {
        CargarDetalleLibre(d.obs, d.total);
    } else {
        CargarAlquileres(c);
        // Valid only after CargarAlquileres has added up the exclusions. With rents of 1000, items
        // of 50 and 100 excluded, the total becomes 950, and 900 to pay becomes 800.
        if (m_totalExcluido > Currency()) {
            total = d.totalAlquileresProp + d.TotalItems() - m_totalExcluido;
            pagado = d.pagarAProp - m_totalExcluido;
        }
    }
    SetTotales(FormatearImporte(total, 2), honorarios, condicion, FormatearImporte(pagado, 2));
    const TDatosPropietarioImp &p = d.propietario;
    SetDatosPropietario(p.Nombre, p.Direccion, d.nroRecibo, condicion, p.CUIT, p.Localidad, d.fecha, c);
    SetMontoEnLetras(ReciboPropietario::EnLetras(d.moneda, total), ReciboPropietario::EnLetras(d.moneda, pagado));
    if (!EsFA()) {
        // The emptiness test guards front(): a settlement of items alone has no rent to take the
        // property type from, and prints no messages.
        if (Unificado() && !d.alquileres.empty()) CargarMensajes(d.idPropietario, d.alquileres.front().idTipoInmueble);
        if (d.idRecaudadora > 0) CargarEntidadRecaudadora(d.idRecaudadora, c);
        // A blank letter falls back to X, which also brings back the legend.
        if (ParametrosEmpresa.cambiarLetraRecibo) SetLetraRecibo(d.letraRecibo.trimmed().isEmpty() ? QStringLiteral("X") : d.letraRecibo.trimmed());
    }
    // Has to remain last: the lower half is a snapshot of the texts, fonts and visibility reached
    // so far.
    if (DosCopias()) CopiarADuplicado();
}

void TReciboPropDoble::CopiarADuplicado()
{
    TBanda &b = *Banda(QStringLiteral("QRBand1"));
    // A second call changes nothing, so the lower half keeps the contents of the first one even if
    // the upper half has changed since.
    if (m_duplicado) return; // the lower half exists once
    // The count is fixed before the loop because the copies are appended to the same list; testing
    // the live size would clone the clones without end.
    const size_t n = b.elementos.size();
    for (size_t i = 0; i < n; ++i) {
        // A copy by value, so that moving, renaming and relabelling it leaves the upper half
        // untouched.
        TElemento copia = b.elementos[i];
        if (copia.nombre == QStringLiteral("QRLTotal")) continue;
        if (copia.nombre == QStringLiteral("QRLOriginalOCopia")) {
            copia.texto = QStringLiteral("** DUPLICADO **");
            copia.visible = true;
        }
        // Moves the clone down by the fixed offset: the memos at 62.7 mm reappear at 200.0.
        copia.rect.translate(0, Desplazamiento);
        // The suffix keeps names distinct, so a lookup such as "QRLFecha" still means the upper
        // half and "QRLFecha2" the lower. Unnamed elements stay unnamed.
        if (!copia.nombre.isEmpty()) copia.nombre += u'2';
        b.elementos.push_back(copia);
    }
    m_duplicado = true;
}

// ---- Printing ---------------------------------------------------------------------

TDocumentoImp TReciboPropDoble::ConRotulo(const QString &rotulo)
{
    // One-rent pages have their copy labels, if any, set by the layout itself, so original and
    // duplicate come out as the same page here.
    if (Unificado()) return Preparar();
    TElemento &e = E(QStringLiteral("QRLOriginalOCopia"));
    e.texto = rotulo;
    e.visible = true;
    TDocumentoImp doc = Preparar();
    // Hidden again once the document is prepared, so a later Imprimir on the same object prints
    // without a label.
    e.visible = false;
    return doc;
}

TDocumentoImp TReciboPropDoble::Imprimir() { return Preparar(); }
TDocumentoImp TReciboPropDoble::ImprimirOriginal() { return ConRotulo(QStringLiteral("** ORIGINAL **")); }
TDocumentoImp TReciboPropDoble::ImprimirDuplicado() { return ConRotulo(QStringLiteral("** DUPLICADO **")); }
