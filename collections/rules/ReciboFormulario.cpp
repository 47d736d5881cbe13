/*
 * Prints four tenant receipts onto form paper by splitting the work in two: a constructor places
 * named, mostly empty boxes in two bands, and Armar later fills them by name from the receipt's
 * data and contract. The names are the link between the halves, so a box renamed in one must be
 * renamed in the other. TFImpresionPagoInqFB and TFImpresionPagoInqFC write their own lines and
 * total, while TFImpresionPagoInqFD and TFImpresionPagoInqFE share CuerpoDeFormulario and then
 * hand the amounts to the inherited ArmarImportes. Text, sums and slot counts that build up while
 * lines are loaded start afresh with each Armar.
 */
#include "collections/rules/ReciboFormulario.h"
#include "contracts/rules/Alquiler.h"
#include "base/EnLetras.h"
#include "base/Funciones.h"
#include "db/FuncionesBD.h"

namespace {
constexpr int Izquierda = Qt::AlignLeft | Qt::AlignVCenter;
constexpr int Derecha = Qt::AlignRight | Qt::AlignVCenter;

// A right-aligned amount in the form's box. The box is printed on the
// paper and its neighbours too: an amount longer than the box prints in a
// smaller size inside it, whole, rather than over the form's captions.
TElemento &Importe(TBanda &b, const QString &nombre, double x, double y, double ancho, const QFont &f)
{
    // The box is 5 mm high whatever the font. A caller with a larger font raises the height
    // through the returned reference, as both QRLTotal boxes built here do.
    TElemento &e = b.Texto(nombre, QRectF(x, y, ancho, 5), QString(), f, Derecha);
    e.encoger = true;
    return e;
}

// What the form prints whole in a fixed box (the amount in words, a memo
// with amounts): wrapped in the box and, when its lines do not fit, in a
// smaller size, never over the form's next lines.
TElemento &Entero(TElemento &e)
{
    e.multilinea = true;
    e.encoger = true;
    return e;
}

// The amount the receipt acknowledges: what the tenant handed over (the
// on-account row's amount for an on-account receipt), never the amount due.
Currency Recibido(const TDatosRecibo &d) { return d.pagoACuenta ? d.pagoACuenta->aCuenta : d.aCuenta; }

// A form's two bands: the title band at the top and the values band whose
// bottom meets the sheet's bottom margin when the top margin is the usual
// 10 mm; both move together with the margins.
void Bandas(TReporte &r, double altoTitulo, double altoPie, double altoHoja)
{
    // The slack left on the sheet goes to the title band, which pushes the values band down to the
    // bottom margin. For the 200 mm sheet with a 10 mm bottom margin: 200 - 10 - 10 - 70.6 - 107.4
    // = 2, so the title band is 72.6 mm high. The top margin counts as a fixed 10 here, not as
    // r.margenes.top(), so that changing it moves the print instead of being absorbed by the
    // slack.
    const double hueco = altoHoja - 10 - r.margenes.bottom() - altoTitulo - altoPie;
    // With a large bottom margin the slack turns negative (15 mm on the same sheet gives -3). It
    // is then taken as 0, so the title band does not shrink below altoTitulo and the boxes placed
    // in it keep their room.
    r.AgregarBanda(TTipoBanda::Titulo, altoTitulo + std::max(0.0, hueco), QStringLiteral("QRBand1"));
    r.AgregarBanda(TTipoBanda::Titulo, altoPie, QStringLiteral("QRBand3"));
}
}

// ---- Layout 2 -----------------------------------------------------------------

TFImpresionPagoInqFB::TFImpresionPagoInqFB()
{
    // The order matters in this and the other constructors: the old bands go first, the margins
    // are set before Bandas because it reads the bottom one, and the two bands must exist before
    // Banda looks them up, since its result is dereferenced at once.
    QuitarBandas();
    tamano = QPageSize(QSizeF(169, 200), QPageSize::Millimeter, QStringLiteral("Recibo FB"), QPageSize::ExactMatch);
    margenes = QMarginsF(10, 10, 10, 10);
    AplicarMargenes();
    Bandas(*this, 70.6, 107.4, 200);
    const QFont f = FuenteFormulario(14, false, false, true);
    TBanda &t = *Banda(QStringLiteral("QRBand1"));
    t.Texto(QStringLiteral("QRLDia"), QRectF(98.2, 18.3, 12.7, 6), QString(), f);
    t.Texto(QStringLiteral("QRLMes"), QRectF(109.5, 18.3, 12.7, 6), QString(), f);
    t.Texto(QStringLiteral("QRLAnio"), QRectF(120.1, 18.3, 16, 6), QString(), f);
    // A long name may be elided at the end of its box. The amount in words and the detail must
    // stay whole, so they go through Entero instead.
    t.Texto(QStringLiteral("QRLSenior"), QRectF(14.8, 43.9, 131.5, 6), QString(), f).elidir = true;
    TBanda &p = *Banda(QStringLiteral("QRBand3"));
    Entero(p.Texto(QStringLiteral("QRLMontoEnLetras"), QRectF(36.0, 3.4, 113, 22), QString(), f, Qt::AlignLeft | Qt::AlignTop));
    Entero(p.Texto(QStringLiteral("QRMDetalle"), QRectF(1.9, 28.3, 136.0, 46.3), QString(), f, Qt::AlignLeft | Qt::AlignTop));
    p.Texto(QString(), QRectF(17.5, 78.6, 4, 6), QStringLiteral("$"), f);
    // Left-aligned after the "$": a long amount grows to the right, never cut.
    p.Texto(QStringLiteral("QRLTotal"), QRectF(21.2, 78.6, 110, 6), QString(), f, Izquierda);
}

// Starts the detail memo over: m_detalle is emptied here and nowhere else, so this has to run
// before CargarLineas and AgregarPunitorios, which append to it. A call made after them would drop
// their lines.
void TFImpresionPagoInqFB::SetTextoDetalle(const QString &periodo, const QString &direccion, const QString &observaciones)
{
    m_detalle.clear();
    m_detalle << QString(22, u' ') + QStringLiteral("Pago de alquiler correspondientes al mes de ") + periodo +
                     QStringLiteral(". De propiedad ubicada en ") + direccion + QStringLiteral(". Por cuenta y orden de terceros.");
    // Empty remarks add no entry, so the join leaves no blank line between the opening sentence
    // and the payment lines.
    if (!observaciones.isEmpty()) m_detalle << observaciones;
    SetTexto(QStringLiteral("QRMDetalle"), m_detalle.join(u'\n'));
}

// Appends one memo line per payment line, the description, two spaces and the amount, then
// rewrites the whole box from m_detalle. Calling it twice without SetTextoDetalle in between
// prints the lines twice.
void TFImpresionPagoInqFB::CargarLineas(const TLineasPago &lineas)
{
    for (const TLineaPago &l : lineas) m_detalle << l.descripcion + QStringLiteral("  ") + FormatearImporte(l.monto, 2);
    SetTexto(QStringLiteral("QRMDetalle"), m_detalle.join(u'\n'));
}

void TFImpresionPagoInqFB::AgregarPunitorios(Currency montoMora)
{
    // No interest, no line. The test is for exactly zero, so any other amount is printed.
    if (montoMora == Currency()) return;
    m_detalle << QStringLiteral("Punitorios : ") + FormatearImporte(montoMora, 2);
    SetTexto(QStringLiteral("QRMDetalle"), m_detalle.join(u'\n'));
}

// Fills the form from top to bottom; the detail is built by three calls whose order is the order
// of the printed lines: sentence and remarks, payment lines, then interest.
void TFImpresionPagoInqFB::Armar(const TContextoRecibo &c)
{
    const TDatosRecibo &d = c.datos;
    const TEncabezadoImpresion &enc = d.encabezado;
    SetEncabezado(enc.Nombre, enc.Domicilio, d.nroRecibo, enc.CondicionIva, enc.Cuit, enc.Localidad, d.fecha);
    QString nroTexto, periodo;
    ReciboInquilino::GetTextoPeriodo(d, nroTexto, periodo);
    // The receipt's own currency wins when it is more than blanks; otherwise the context's is
    // used. A monedaTotal of "  " therefore counts as not given.
    const QString moneda = d.monedaTotal.trimmed().isEmpty() ? c.moneda : d.monedaTotal.trimmed();
    const Currency recibido = Recibido(d);
    SetTexto(QStringLiteral("QRLMontoEnLetras"), moneda + u' ' + ImporteEnLetras(recibido));
    SetTextoDetalle(periodo, c.contrato.Inmueble.GetDireccionConNumero(), d.observaciones);
    CargarLineas(ReciboInquilino::Lineas(d));
    AgregarPunitorios(d.montoMora);
    // The figure is the same variable as the amount in words above, so the two agree. It is not a
    // sum of the detail lines, which may add up to something else when the tenant paid only part.
    SetTotal(recibido);
}

// ---- Layout 3 -----------------------------------------------------------------

TFImpresionPagoInqFC::TFImpresionPagoInqFC()
{
    QuitarBandas();
    tamano = QPageSize(QSizeF(169.07, 221.19), QPageSize::Millimeter, QStringLiteral("Recibo FC"), QPageSize::ExactMatch);
    margenes = QMarginsF(10, 10, 10, 10);
    AplicarMargenes();
    // With a 10 mm bottom margin the slack is 221.19 - 10 - 10 - 88.9 - 111.7 = 0.59 mm, so the
    // title band comes out 89.49 mm high. The y positions below count from the top of their band,
    // not of the sheet.
    Bandas(*this, 88.9, 111.7, 221.19);
    const QFont f = FuenteFormulario(10), grande = FuenteFormulario(14);
    TBanda &t = *Banda(QStringLiteral("QRBand1"));
    t.Texto(QStringLiteral("QRLDia"), QRectF(111.4, 36.5, 10, 6), QString(), grande);
    t.Texto(QStringLiteral("QRLMes"), QRectF(121.4, 36.5, 8.5, 6), QString(), grande);
    t.Texto(QStringLiteral("QRLAnio"), QRectF(129.9, 36.5, 10, 6), QString(), grande);
    t.Texto(QStringLiteral("QRLSenior"), QRectF(14.8, 60.6, 130, 5), QString(), f).elidir = true;
    t.Texto(QStringLiteral("QRLDomicilio"), QRectF(19.6, 67.5, 125, 5), QString(), f).elidir = true;
    t.Texto(QStringLiteral("QRLCuit"), QRectF(103.2, 74.3, 45, 5), QString(), f);
    // Every mark already holds its "X" and starts hidden, so choosing one later is a matter of
    // visibility alone and MarcarCondicionIva writes no text.
    const auto marca = [&](const char *nombre, double x, double y) {
        t.Texto(QString::fromLatin1(nombre), QRectF(x, y, 5, 5), QStringLiteral("X"), f).visible = false;
    };
    marca("QLRespInsc", 46.6, 76.7);
    marca("QLExento", 65.1, 76.7);
    marca("QLRespMono", 32.5, 82.0);
    marca("QLNoResp", 46.6, 82.0);
    marca("QLConsFinal", 65.1, 82.0);
    TBanda &p = *Banda(QStringLiteral("QRBand3"));
    Entero(p.Texto(QStringLiteral("QRLMontoEnLetras"), QRectF(47.4, 2.4, 101.3, 11.4), QString(), f, Qt::AlignLeft | Qt::AlignTop));
    p.Texto(QStringLiteral("QRConcepto"), QRectF(31.0, 18.8, 110, 5), QString(), f);
    p.Texto(QStringLiteral("QRCalle"), QRectF(19.1, 26.2, 40, 5), QString(), f).elidir = true;
    p.Texto(QStringLiteral("QRnumero"), QRectF(60.9, 26.2, 30, 5), QString(), f);
    p.Texto(QStringLiteral("QRPiso"), QRectF(93.4, 26.2, 30, 5), QString(), f);
    p.Texto(QStringLiteral("QRDepto"), QRectF(126.5, 26.2, 22, 5), QString(), f);
    p.Texto(QStringLiteral("QRLocalidad"), QRectF(21.4, 34.4, 100, 5), QString(), f);
    p.Texto(QStringLiteral("QLVencimiento"), QRectF(87.3, 42.9, 60, 5), QString(), f);
    p.Texto(QStringLiteral("QRperiodo"), QRectF(6.3, 44.5, 75, 5), QString(), f);
    // The left column's amounts shrink to stay in their boxes: these end at 23.3 + 38 = 61.3 mm
    // and the QROtros box begins at 62.7, so a longer print would run into it.
    p.Texto(QStringLiteral("QRAlq"), QRectF(23.3, 50.3, 38, 5), QString(), f).encoger = true;
    Entero(p.Texto(QStringLiteral("QROtros"), QRectF(62.7, 52.6, 79.9, 11.6), QString(), f, Qt::AlignLeft | Qt::AlignTop));
    p.Texto(QStringLiteral("QRAgua"), QRectF(23.3, 56.1, 38, 5), QString(), f).encoger = true;
    p.Texto(QStringLiteral("QRMuni"), QRectF(23.3, 61.6, 38, 5), QString(), f).encoger = true;
    p.Texto(QStringLiteral("QRInmo"), QRectF(23.3, 68.0, 38, 5), QString(), f).encoger = true;
    TElemento &prop = p.Texto(QStringLiteral("QRNombreProp"), QRectF(85.2, 69.8, 56.9, 11.6), QString(), FuenteFormulario(8),
                              Qt::AlignLeft | Qt::AlignTop);
    // The owner's name may be followed by the CUIT in parentheses, which can take more than one
    // line, hence the wrapping.
    prop.multilinea = true;
    p.Texto(QStringLiteral("QRLTotal"), QRectF(20.9, 93.1, 110, 5), QString(), FuenteFormulario(10, true), Izquierda);
}

void TFImpresionPagoInqFC::MarcarCondicionIva(const QString &codigo)
{
    // Blanks and case are ignored: " ri " becomes "RI" and shows QLRespInsc. Visibility is set on
    // all five marks, not just the matching one, so a mark left from an earlier call is cleared.
    const QString c = codigo.trimmed().toUpper();
    SetVisible(QStringLiteral("QLRespInsc"), c == QStringLiteral("RI"));
    SetVisible(QStringLiteral("QLExento"), c == QStringLiteral("EX"));
    SetVisible(QStringLiteral("QLRespMono"), c == QStringLiteral("RM"));
    SetVisible(QStringLiteral("QLNoResp"), c == QStringLiteral("NR"));
    SetVisible(QStringLiteral("QLConsFinal"), c == QStringLiteral("CF"));
}

// Fills the form as if no billing cap applied, then, once the lines are known, replaces rent,
// words and total when the contract has one. The cap block therefore has to stay after the loop,
// which gathers the discounts it needs.
void TFImpresionPagoInqFC::Armar(const TContextoRecibo &c)
{
    const TDatosRecibo &d = c.datos;
    const TEncabezadoImpresion &enc = d.encabezado;
    const TAlquiler &a = c.contrato;
    const TInmueble &i = a.Inmueble;
    SetEncabezado(enc.Nombre, enc.Domicilio + enc.Localidad, d.nroRecibo, enc.CondicionIva, enc.Cuit, enc.Localidad, d.fecha);
    // Two digits for the year, 2024 giving "24", and an empty box for an invalid date. It comes
    // after SetEncabezado, which also receives the date, so that this text is the one that stays.
    SetTexto(QStringLiteral("QRLAnio"), d.fecha.isValid() ? QString::number(d.fecha.year() - 2000) : QString());
    MarcarCondicionIva(a.Inquilino.idCondIVA);
    // The due day comes from the property's type here, whereas CuerpoDeFormulario takes it from
    // the contract's diaVto. A day of 10 and a month named "Marzo" print as "10 de marzo".
    SetTexto(QStringLiteral("QLVencimiento"), QString::number(GetDiaVtoTipoInmueble(i.idTipoInmueble, true)) + QStringLiteral(" de ") +
                                                  NombreDeMes(d.mes).toLower());
    QString nroTexto, periodo;
    ReciboInquilino::GetTextoPeriodo(d, nroTexto, periodo);
    const Currency recibido = Recibido(d);
    SetTexto(QStringLiteral("QRLMontoEnLetras"), ImporteEnLetras(recibido) + QStringLiteral(" . _____"));
    SetTexto(QStringLiteral("QRConcepto"), ReciboInquilino::GetConceptoRecibo(d));
    SetTexto(QStringLiteral("QRCalle"), i.GetCalle());
    SetTexto(QStringLiteral("QRnumero"), i.GetNumero());
    SetTexto(QStringLiteral("QRPiso"), i.GetPiso());
    SetTexto(QStringLiteral("QRDepto"), i.GetDpto());
    // An id of zero or less means no locality: the box is left empty and no name is looked up.
    SetTexto(QStringLiteral("QRLocalidad"), i.idLocalidad > 0 ? GetNombreLocalidad(i.idLocalidad) : QString());
    SetTexto(QStringLiteral("QRperiodo"), periodo);
    const TPersona &duenio = i.Propietario;
    // The flag is read from the tenant but the CUIT printed is the owner's: a tenant marked
    // enteFiscal gets "Name ( CUIT )", any other just the name.
    SetTexto(QStringLiteral("QRNombreProp"), a.Inquilino.enteFiscal ? duenio.Nombre + QStringLiteral(" ( ") + duenio.CUIT + QStringLiteral(" )")
                                                                    : duenio.Nombre);
    SetTotal(recibido);
    // The lines: codes A, C and D to their boxes, the rest after "Otros".
    SetTexto(QStringLiteral("QRAlq"), d.textoAlquiler);
    const bool tope = ReciboInquilino::AplicaTope(a);
    QString otros;
    // Reset for each receipt. It only grows in the cap branch below, so GetTotalNegativos returns
    // zero for a receipt without a cap.
    m_negativos = Currency();
    for (const TLineaPago &l : ReciboInquilino::LineasConTope(ReciboInquilino::Lineas(d), d, a)) {
        // A line with no code gets a null character, which matches none of the letters and so goes
        // the way of the other lines, without reading past an empty string.
        const QChar codigo = l.codigo.isEmpty() ? QChar() : l.codigo.at(0);
        const QString importe = FormatearImporte(l.monto, 2);
        if (codigo == u'A') SetTexto(QStringLiteral("QRAgua"), importe);
        else if (codigo == u'C') SetTexto(QStringLiteral("QRMuni"), importe);
        else if (codigo == u'D') SetTexto(QStringLiteral("QRInmo"), importe);
        else if (!tope) {
            // Without a cap every remaining line is listed whatever its sign; with one, the branch
            // below lists just those under zero and adds them up, because they are part of the
            // capped total.
            otros += l.descripcion + QStringLiteral(" ( ") + importe + QStringLiteral(")  / ");
        } else if (l.monto < Currency()) {
            otros += l.descripcion + QStringLiteral(" ( ") + importe + QStringLiteral(")  / ");
            m_negativos += l.monto;
        }
    }
    if (tope) {
        // The billable cap: the cap less the credit used, plus the discounts
        // printed (the uncovered part of the cap among them); no other line
        // and no interest.
        const Currency cap = a.GetTopeFacturableDelMes(d.nroPago);
        SetTexto(QStringLiteral("QRAlq"), FormatearImporte(cap, 2));
        // m_negativos is zero or below, so adding it lowers the total. A cap of 100000, 5000 of
        // credit used and discounts of -2000 give 100000 - 5000 - 2000 = 93000, which replaces the
        // amount received in both words and figures.
        const Currency total = cap - d.saldoUsadoCtaCte + m_negativos;
        SetTexto(QStringLiteral("QRLMontoEnLetras"), ImporteEnLetras(total) + QStringLiteral(" . _____"));
        SetTotal(total);
        // The loop wrote these boxes before the cap was dealt with, so they are hidden here; left
        // visible, they would show amounts that the capped total does not count.
        for (const char *n : {"QRAgua", "QRMuni", "QRInmo"}) SetVisible(QString::fromLatin1(n), false);
    } else if (d.montoMora > Currency()) {
        otros += QStringLiteral(" Mora ( ") + FormatearImporte(d.montoMora, 2) + QStringLiteral(")  / ");
    }
    SetTexto(QStringLiteral("QROtros"), otros);
}

// ---- Layouts 4 and 5: the generic receipt's values on a form -----------------

namespace {
// Labels the shared operations fill and these forms do not print.
void Ocultos(TBanda &b, std::initializer_list<const char *> nombres)
{
    // Each label is a 1 mm box in the band's corner, there to be found by name and not to be
    // printed. The shared code can then write the same labels on both forms without asking which
    // one it is filling.
    for (const char *n : nombres) b.Texto(QString::fromLatin1(n), QRectF(0, 0, 1, 1), QString()).visible = false;
}

// Fills what the two generic forms have in common: header, due date, concept, period and owner.
// The words come ready from the caller, because TFImpresionPagoInqFD puts the currency before them
// and TFImpresionPagoInqFE does not. The amounts are left to ArmarImportes, which both callers run
// afterwards.
void CuerpoDeFormulario(TReciboConConceptos &r, const TContextoRecibo &c, const QString &letras)
{
    const TDatosRecibo &d = c.datos;
    const TEncabezadoImpresion &enc = d.encabezado;
    r.SetEncabezado(enc.Nombre, enc.Domicilio, d.nroRecibo, enc.CondicionIva, enc.Cuit, enc.Localidad, d.fecha);
    r.SetTexto(QStringLiteral("QRLAnio"), d.fecha.isValid() ? QString::number(d.fecha.year() - 2000) : QString());
    r.SetTexto(QStringLiteral("QRLIVA"), GetDescripcionCondicionIva(c.contrato.Inquilino.idCondIVA));
    r.SetTexto(QStringLiteral("QRLFecha"), FechaCortaImp(d.fecha));
    // The due day is the contract's own diaVto, not the one for the property's type that
    // TFImpresionPagoInqFC prints.
    r.SetVencimiento(QString::number(c.contrato.diaVto) + QStringLiteral(" de ") + NombreDeMes(d.mes).toLower());
    QString nroTexto, periodo;
    ReciboInquilino::GetTextoPeriodo(d, nroTexto, periodo);
    r.SetTexto(QStringLiteral("QRLMontoEnLetras"), letras);
    r.SetTexto(QStringLiteral("QRConcepto"), ReciboInquilino::GetConceptoRecibo(d));
    r.SetTexto(QStringLiteral("QRperiodo"), periodo);
    r.SetTexto(QStringLiteral("QRLPropietario"), c.contrato.Inmueble.Propietario.Nombre);
}
}

TFImpresionPagoInqFD::TFImpresionPagoInqFD()
{
    QuitarBandas();
    tamano = QPageSize(QSizeF(207.96, 161.13), QPageSize::Millimeter, QStringLiteral("Recibo FD"), QPageSize::ExactMatch);
    margenes = QMarginsF(10, 10, 10, 10);
    AplicarMargenes();
    // With a 10 mm bottom margin the slack is 161.13 - 10 - 10 - 59.8 - 76.2 = 5.13 mm, all of it
    // added to the title band.
    Bandas(*this, 59.8, 76.2, 161.13);
    const QFont f = FuenteFormulario(10), negrita = FuenteFormulario(10, true), chica = FuenteFormulario(7);
    TBanda &t = *Banda(QStringLiteral("QRBand1"));
    t.Texto(QStringLiteral("QRLFecha"), QRectF(161.4, 4.8, 30, 6), QString(), FuenteFormulario(12));
    t.Texto(QStringLiteral("QRLSenior"), QRectF(17.2, 37.8, 130, 5), QString(), f).elidir = true;
    t.Texto(QStringLiteral("QRLDomicilio"), QRectF(17.2, 42.3, 130, 5), QString(), f).elidir = true;
    t.Texto(QStringLiteral("QRLCuit"), QRectF(17.2, 46.8, 60, 5), QString(), f);
    t.Texto(QStringLiteral("QRLIVA"), QRectF(153.2, 46.8, 34, 5), QString(), f).elidir = true;
    Ocultos(t, {"QRLDia", "QRLMes", "QRLAnio", "QRLLocalidad", "QRLVencimiento"});
    TBanda &p = *Banda(QStringLiteral("QRBand3"));
    const auto par = [&](const QString &nombre, const QString &rotulo, double xr, double xv, double y, double w) -> TElemento & {
        return ReciboInquilino::RotuloYValor(p, nombre, rotulo, xr, xv, y, w, 4.5, negrita, f);
    };
    // The words' box is one line of the form: a long amount's words print
    // on it in a smaller size, whole.
    TElemento &letras = par(QStringLiteral("QRLMontoEnLetras"), QStringLiteral("Recibi(mos) la suma de :"), 4.2, 46.6, 1.1, 141);
    letras.elidir = false;
    letras.encoger = true;
    par(QStringLiteral("QRConcepto"), QStringLiteral("En concepto de :"), 4.2, 33.6, 5.6, 150);
    par(QStringLiteral("QRLDireccion"), QStringLiteral("Del inmueble ubicado en :"), 4.2, 50.3, 10.1, 137);
    par(QStringLiteral("QRperiodo"), QStringLiteral("Correspondiente al mes de :"), 4.2, 52.6, 14.6, 34);
    par(QStringLiteral("QRLPropietario"), QStringLiteral("Por cuenta y orden de:"), 87.6, 127.5, 14.6, 60);
    p.Texto(QString(), QRectF(4.5, 19.1, 17, 4.5), QStringLiteral("Alquiler :"), negrita);
    Importe(p, QStringLiteral("QRAlq"), 21.4, 19.1, 22.8, f);
    p.Texto(QStringLiteral("QROtrosConceptos"), QRectF(4.2, 23.8, 40, 4), QStringLiteral("Otros conceptos:"), FuenteFormulario(8)).visible = false;
    TElemento &linea = p.Linea(QPointF(4.2, 28.1), QPointF(125.4, 28.1));
    // The line needs a name because it is hidden and switched by name together with its caption;
    // the overrides below turn both off.
    linea.nombre = QStringLiteral("QROtrosConceptosLinea");
    linea.visible = false;
    // Descriptions and amounts are two memos with the same top, height and font, so their rows
    // stay level as long as neither one wraps or shrinks. The boxes overlap between 70 and 88.1
    // mm, one text running from the left and the other from the right.
    p.Texto(QStringLiteral("QROtrosConceptosDesc"), QRectF(4.2, 28.8, 83.9, 27.8), QString(), chica, Qt::AlignLeft | Qt::AlignTop).multilinea = true;
    Entero(p.Texto(QStringLiteral("QROtrosConceptosMonto"), QRectF(70, 28.8, 51.2, 27.8), QString(), chica, Qt::AlignRight | Qt::AlignTop));
    p.Texto(QStringLiteral("QRLSaldoAlquilerRotulo"), QRectF(128.1, 48.7, 34, 4.5), QStringLiteral("Saldo Alquiler:"), negrita).visible = false;
    Importe(p, QStringLiteral("QRLSaldoAlquiler"), 163.0, 48.7, 24, f).visible = false;
    // Fourteen points are about 4.9 mm, which would all but fill the 5 mm that Importe gives, so
    // the box is made higher.
    Importe(p, QStringLiteral("QRLTotal"), 153.0, 54.0, 34.9, FuenteFormulario(14, true)).rect.setHeight(6.5);
    p.Texto(QStringLiteral("QRLSaldo"), QRectF(4.2, 57.7, 60, 4.5), QString(), f).visible = false;
    Ocultos(p, {"QRLTextSaldo"});
}

void TFImpresionPagoInqFD::Armar(const TContextoRecibo &c)
{
    // The body goes first because it writes QRConcepto, and SetSaldo may have to replace that
    // text; in the opposite order "PAGO A CUENTA" would be lost.
    CuerpoDeFormulario(*this, c, c.moneda + u' ' + ImporteEnLetras(c.datos.aCuenta) + QStringLiteral(" . _____"));
    SetTexto(QStringLiteral("QRLDireccion"), c.contrato.Inmueble.GetDireccionConNumero());
    ArmarImportes(c);
}

void TFImpresionPagoInqFD::SetSaldo(Currency saldo, const QDate &)
{
    // A zero or negative balance changes nothing: the label is not shown and the concept stays as
    // CuerpoDeFormulario wrote it.
    if (saldo <= Currency()) return;
    SetTexto(QStringLiteral("QRLSaldo"), QStringLiteral("CLIENTE CON DEUDA"));
    SetVisible(QStringLiteral("QRLSaldo"), true);
    SetTexto(QStringLiteral("QRConcepto"), QStringLiteral("PAGO A CUENTA"));
}

void TFImpresionPagoInqFD::CargarPagoACuenta(const TPagoACuentaRecibo &fila, const TContextoRecibo &c)
{
    // The inherited version runs first so that the text and visibility set below have the last
    // word.
    TReciboConConceptos::CargarPagoACuenta(fila, c);
    // The debt is the balance of the row's own payment, interest included, as of c.hoy. A balance
    // of exactly zero counts as no debt.
    const bool debe = ReciboInquilino::SaldoConMora(fila.idPagoAlquiler, c.hoy) > Currency();
    SetTexto(QStringLiteral("QRLSaldo"), debe ? QStringLiteral("CLIENTE CON DEUDA") : QStringLiteral("CLIENTE SIN DEUDA"));
    SetVisible(QStringLiteral("QRLTextSaldo"), false);
    SetVisible(QStringLiteral("QROtrosConceptos"), false);
    SetVisible(QStringLiteral("QROtrosConceptosLinea"), false);
}

void TFImpresionPagoInqFD::SetTotalPagoACuenta(const TPagoACuentaRecibo &fila, Currency debido, const QString &moneda)
{
    // The base call comes first here as well: what it does to the memos and the caption is then
    // overruled by the four calls below.
    TReciboConConceptos::SetTotalPagoACuenta(fila, debido, moneda);
    // The memos stay on this form; only the caption and its line go.
    SetVisible(QStringLiteral("QROtrosConceptosDesc"), true);
    SetVisible(QStringLiteral("QROtrosConceptosMonto"), true);
    SetVisible(QStringLiteral("QROtrosConceptos"), false);
    SetVisible(QStringLiteral("QROtrosConceptosLinea"), false);
}

TFImpresionPagoInqFE::TFImpresionPagoInqFE()
{
    QuitarBandas();
    tamano = QPageSize(QSizeF(207.96, 171.45), QPageSize::Millimeter, QStringLiteral("Recibo FE"), QPageSize::ExactMatch);
    margenes = QMarginsF(5, 10, 5, 10);
    AplicarMargenes();
    Bandas(*this, 55.0, 93.9, 171.45);
    const QFont f = FuenteFormulario(9), diez = FuenteFormulario(10);
    TBanda &t = *Banda(QStringLiteral("QRBand1"));
    t.Texto(QStringLiteral("QRLDia"), QRectF(154.0, 27.8, 7.5, 5.5), QString(), FuenteFormulario(12));
    t.Texto(QStringLiteral("QRLMes"), QRectF(161.9, 27.8, 8.5, 5.5), QString(), FuenteFormulario(12));
    t.Texto(QStringLiteral("QRLAnio"), QRectF(170.7, 27.8, 10, 5.5), QString(), FuenteFormulario(12));
    t.Texto(QStringLiteral("QRLCuit"), QRectF(140.2, 40.0, 55, 5), QString(), diez);
    t.Texto(QStringLiteral("QRLSenior"), QRectF(21.2, 42.3, 110, 5), QString(), diez).elidir = true;
    t.Texto(QStringLiteral("QRLDomicilio"), QRectF(21.2, 49.7, 110, 5), QString(), diez).elidir = true;
    // QRConcepto and QRLDireccion, printed on the other generic form, have no place on this one,
    // so they join the hidden labels.
    Ocultos(t, {"QRLLocalidad", "QRLIVA", "QRLFecha", "QRLVencimiento", "QRConcepto", "QRLDireccion"});
    TBanda &p = *Banda(QStringLiteral("QRBand3"));
    p.Texto(QStringLiteral("QRperiodo"), QRectF(14.0, 11.9, 36, 4.5), QString(), f).elidir = true;
    Importe(p, QStringLiteral("QRAlq"), 50.0, 12.2, 22.8, f);
    Entero(p.Texto(QStringLiteral("QRLMontoEnLetras"), QRectF(83.1, 15.1, 113.0, 8), QString(), f, Qt::AlignLeft | Qt::AlignTop));
    p.Texto(QStringLiteral("QRCalle"), QRectF(12.4, 18.5, 25, 4.5), QString(), f).elidir = true;
    p.Texto(QStringLiteral("QRnumero"), QRectF(38.1, 18.5, 30, 4.5), QString(), f);
    p.Texto(QStringLiteral("QRPiso"), QRectF(13.0, 25.1, 25, 4.5), QString(), f);
    p.Texto(QStringLiteral("QRDepto"), QRectF(39.7, 25.1, 30, 4.5), QString(), f);
    p.Texto(QStringLiteral("QRLPropietario"), QRectF(132.8, 27.0, 64, 5), QString(), diez).elidir = true;
    p.Texto(QStringLiteral("QRLocalidad"), QRectF(17.2, 31.0, 60, 4.5), QString(), f);
    p.Texto(QStringLiteral("QRLOtrosRotulo"), QRectF(84.1, 36.5, 15, 4), QStringLiteral("Otros:"), f).visible = false;
    Importe(p, QStringLiteral("QRAgua"), 49.7, 38.6, 22.8, f).visible = false;
    Entero(p.Texto(QStringLiteral("QROtros"), QRectF(83.9, 40.5, 111.9, 8.5), QString(), f, Qt::AlignLeft | Qt::AlignTop));
    Importe(p, QStringLiteral("QRLExp"), 49.7, 44.7, 22.8, f).visible = false;
    // One height per slot: raising Casilleros without adding a height here would leave the new
    // entries at 0 and put their rows at the top of the band. The labels are numbered from 1,
    // which lets m_casilleros, once incremented, serve directly as the number in the name.
    const double filas[Casilleros] = {50.3, 56.9, 63.2, 69.6};
    for (int i = 0; i < Casilleros; ++i) {
        p.Texto(QStringLiteral("QRLCaptionOtros%1").arg(i + 1), QRectF(3.7, filas[i], 40, 4.5), QString(), f).visible = false;
        Importe(p, QStringLiteral("QRLOtros%1").arg(i + 1), 49.7, filas[i], 22.8, f).visible = false;
    }
    p.Texto(QStringLiteral("QRLSaldoAlquilerRotulo"), QRectF(82.8, 65.3, 34, 4.5), QStringLiteral("Saldo Alquiler:"), diez).visible = false;
    Importe(p, QStringLiteral("QRLSaldoAlquiler"), 117.7, 65.3, 25, diez).visible = false;
    p.Texto(QStringLiteral("QRLTextSaldo"), QRectF(83.1, 70.4, 33, 4.5), QString(), diez).visible = false;
    Importe(p, QStringLiteral("QRLSaldo"), 116.7, 70.4, 25, diez).visible = false;
    Importe(p, QStringLiteral("QRLTotal"), 47.6, 74.6, 25.1, FuenteFormulario(12, true)).rect.setHeight(5.5);
    Ocultos(p, {"QROtrosConceptos", "QROtrosConceptosDesc", "QROtrosConceptosMonto"});
}

void TFImpresionPagoInqFE::Armar(const TContextoRecibo &c)
{
    // The slot count and the text of the others carry over from call to call, so they are cleared
    // before any line is loaded; otherwise a second Armar would go on from the slots and text of
    // the first.
    m_casilleros = 0;
    m_otros.clear();
    CuerpoDeFormulario(*this, c, ImporteEnLetras(c.datos.aCuenta) + QStringLiteral(" . _____"));
    const TInmueble &i = c.contrato.Inmueble;
    SetTexto(QStringLiteral("QRCalle"), i.GetCalle());
    SetTexto(QStringLiteral("QRnumero"), i.GetNumero());
    SetTexto(QStringLiteral("QRPiso"), i.GetPiso());
    SetTexto(QStringLiteral("QRDepto"), i.GetDpto());
    SetTexto(QStringLiteral("QRLocalidad"), i.idLocalidad > 0 ? GetNombreLocalidad(i.idLocalidad) : QString());
    ArmarImportes(c);
}

// Adds to the text already there and rewrites the box, so lines and interest can arrive in
// separate calls. The "Otros:" caption starts hidden and appears with the first text.
void TFImpresionPagoInqFE::AgregarOtro(const QString &texto)
{
    m_otros += texto;
    SetTexto(QStringLiteral("QROtros"), m_otros);
    SetVisible(QStringLiteral("QRLOtrosRotulo"), true);
}

// Shares the lines out among the fixed boxes, the four slots and the others' text. Codes A, B, F,
// B go to QRAgua, slot 1, QROtros and slot 2, which leaves slot 3 for interest. It does not reset
// m_casilleros, so it relies on Armar having done so.
void TFImpresionPagoInqFE::CargarDetalle(const TLineasPago &lineas, const TContextoRecibo &c)
{
    m_negativos = m_positivos = Currency();
    SetTexto(QStringLiteral("QRAlq"), c.datos.textoAlquiler);
    for (const TLineaPago &l : ReciboInquilino::LineasConTope(lineas, c.datos, c.contrato)) {
        // Both sums take in every line wherever it ends up printed, and a zero amount goes with
        // the positives.
        if (l.monto >= Currency()) m_positivos += l.monto;
        else m_negativos += l.monto;
        const QChar codigo = l.codigo.isEmpty() ? QChar() : l.codigo.at(0);
        const QString importe = FormatearImporte(l.monto, 2);
        if (codigo == u'A') {
            SetTexto(QStringLiteral("QRAgua"), importe);
            SetVisible(QStringLiteral("QRAgua"), true);
        } else if (codigo == u'E') {
            SetTexto(QStringLiteral("QRLExp"), importe);
            SetVisible(QStringLiteral("QRLExp"), true);
        } else if (codigo != u'F' && m_casilleros < Casilleros) { // the proportional lines go with the others
            ++m_casilleros;
            SetTexto(QStringLiteral("QRLCaptionOtros%1").arg(m_casilleros), l.descripcion);
            SetTexto(QStringLiteral("QRLOtros%1").arg(m_casilleros), importe);
            SetVisible(QStringLiteral("QRLCaptionOtros%1").arg(m_casilleros), true);
            SetVisible(QStringLiteral("QRLOtros%1").arg(m_casilleros), true);
        } else {
            AgregarOtro(l.descripcion + QStringLiteral(" ( ") + importe + QStringLiteral(" )   "));
        }
    }
}

// Goes on from the slot count that CargarDetalle left, so it has to come after it: called earlier,
// interest would take slot 1 and push the lines down. The amount arrives as text and is not added
// to m_positivos.
void TFImpresionPagoInqFE::AgregarMora(const QString &texto)
{
    if (m_casilleros >= Casilleros) {
        AgregarOtro(QStringLiteral(" Mora ( ") + texto + QStringLiteral(" )  "));
        return;
    }
    ++m_casilleros;
    SetTexto(QStringLiteral("QRLCaptionOtros%1").arg(m_casilleros), QStringLiteral("Mora"));
    SetTexto(QStringLiteral("QRLOtros%1").arg(m_casilleros), texto);
    SetVisible(QStringLiteral("QRLCaptionOtros%1").arg(m_casilleros), true);
    SetVisible(QStringLiteral("QRLOtros%1").arg(m_casilleros), true);
}

void TFImpresionPagoInqFE::CargarPagoACuenta(const TPagoACuentaRecibo &fila, const TContextoRecibo &c)
{
    // The box is hidden after the inherited call, so nothing that call does to it can bring it
    // back; its text is kept but not printed.
    TReciboConConceptos::CargarPagoACuenta(fila, c);
    SetVisible(QStringLiteral("QROtros"), false);
}
