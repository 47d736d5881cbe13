/*
 * Draws the four receipt layouts and fills them in. Each constructor places named elements, in
 * millimetres, on a single band that covers the printable page; Cargar later finds those elements
 * by name and gives them their values, so a name must be spelled alike in both. Layouts 2 and 5
 * print two copies on one page and tell their elements apart by a number at the end of the name.
 * CrearFormatoComprobante picks the layout, and its Cargar must run before the receipt has any
 * data to print.
 */
#include "report/FormatosComprobante.h"
#include "session/Globales.h"

namespace {
constexpr int Izq = Qt::AlignLeft | Qt::AlignVCenter;
constexpr int Der = Qt::AlignRight | Qt::AlignVCenter;
constexpr int Centro = Qt::AlignCenter;
constexpr int Arriba = Qt::AlignLeft | Qt::AlignTop;

QFont F(double puntos, bool negrita = false) { return FuenteReporte(puntos, negrita); }

// A field that wraps and keeps its line breaks inside a fixed box.
TElemento &Memo(TBanda &b, const QString &nombre, const QRectF &r, double puntos = 10)
{
    // The text starts at the top left, so a short one stays beside its caption instead of floating
    // in the middle of a tall box.
    TElemento &e = b.Texto(nombre, r, QString(), F(puntos), Arriba);
    e.multilinea = true;
    return e;
}

// The amount in words, the receipt's legal text: wrapped in its box and,
// where its lines would not fit, in a smaller size; never cut.
TElemento &Letras(TBanda &b, const QString &nombre, const QRectF &r)
{
    TElemento &e = Memo(b, nombre, r);
    e.encoger = true;
    return e;
}

// An amount right-aligned in its box; one too long for it prints smaller, whole.
TElemento &Importe(TBanda &b, const QString &nombre, const QRectF &r, const QFont &f)
{
    TElemento &e = b.Texto(nombre, r, QString(), f, Der);
    e.encoger = true;
    return e;
}

// Names the element of one copy: "qrlTotal" and 2 give "qrlTotal2".
QString N(const char *nombre, int n) { return QLatin1String(nombre) + QString::number(n); }

TBanda &BandaDePagina(TReporte &r)
{
    // Reads the page size and margins as they are now, so a layout that changes them must do so
    // before calling this. An A4 page, 297 mm high, with margins of 10 mm above and below gives a
    // band of 277.
    const double alto = r.TamanoPagina().height() - r.margenes.top() - r.margenes.bottom();
    return r.AgregarBanda(TTipoBanda::Titulo, alto, QStringLiteral("BandaComprobante"));
}
}

// ---- Layout 1 ------------------------------------------------------------------

TFImpresionFormatoGenerico::TFImpresionFormatoGenerico()
{
    titulo = QStringLiteral("Comprobante");
    TBanda &b = BandaDePagina(*this);
    b.Recuadro(QRectF(0, 0, 190, 175), 0.4);
    b.Texto(QStringLiteral("QRLTitulo"), QRectF(0, 3, 190, 10), QStringLiteral("Comprobante"), F(18, true), Centro);
    // Shares its height with the centred title, whose box spans the full width; the number is
    // right-aligned from 130 mm on, which keeps it clear of the word in the middle.
    b.Texto(QStringLiteral("qrlNroRecibo"), QRectF(130, 5, 56, 7), QString(), F(11, true), Der);
    b.Imagen(QStringLiteral("imgLogo"), QRectF(4, 15, 45, 25));
    b.Texto(QStringLiteral("qrlEmpresaTitulo"), QRectF(52, 15, 134, 9), QString(), F(14, true));
    b.Texto(QStringLiteral("qrlEmpresa"), QRectF(52, 25, 134, 6), QString(), F(10));
    b.Texto(QStringLiteral("qrlTelefonos"), QRectF(52, 32, 134, 6), QString(), F(10));
    b.Linea(QPointF(0, 43), QPointF(190, 43), 0.3);
    b.Texto(QStringLiteral("lblFecha"), QRectF(120, 46, 20, 6), QStringLiteral("Fecha"), F(10, true));
    b.Texto(QStringLiteral("qrlFecha"), QRectF(140, 46, 46, 6), QString(), F(10));
    b.Texto(QStringLiteral("lblSenior"), QRectF(4, 54, 30, 6), QStringLiteral("Señor:"), F(10, true));
    b.Texto(QStringLiteral("qrlSenior"), QRectF(35, 54, 151, 6), QString(), F(10));
    b.Texto(QStringLiteral("lblDomicilio"), QRectF(4, 61, 30, 6), QStringLiteral("Domicilio:"), F(10, true));
    b.Texto(QStringLiteral("qrlDomicilio"), QRectF(35, 61, 151, 6), QString(), F(10));
    b.Texto(QStringLiteral("lblLocalidad"), QRectF(4, 68, 30, 6), QStringLiteral("Localidad:"), F(10, true));
    b.Texto(QStringLiteral("qrlLocalidad"), QRectF(35, 68, 151, 6), QString(), F(10));
    b.Texto(QStringLiteral("lblSuma"), QRectF(4, 77, 62, 6), QStringLiteral("Comprobante por la suma de :"), F(10, true));
    // The wrapped boxes fill the gaps between captions: this one ends at 90.1, just above the
    // caption at 91, and the concept's ends at 109.6, above the total at 111. Making either taller
    // means moving what lies below it.
    Letras(b, QStringLiteral("qrlMontoEnLetras"), QRectF(67, 77.6, 119, 12.5));
    b.Texto(QStringLiteral("lblConcepto"), QRectF(4, 91, 40, 6), QStringLiteral("En concepto de :"), F(10, true));
    Memo(b, QStringLiteral("qrlConcepto"), QRectF(45, 91.6, 141, 18));
    b.Texto(QStringLiteral("lblTotal"), QRectF(120, 111, 25, 7), QStringLiteral("TOTAL :"), F(11, true));
    Importe(b, QStringLiteral("qrlTotal"), QRectF(145, 111, 41, 7), F(11, true));
    // A small table drawn by hand: the frame runs from 121 to 151, the rule at 128 closes its
    // headings and the upright at 138 parts details from totals. The detail text ends at 150.5,
    // inside the frame.
    b.Recuadro(QRectF(4, 121, 182, 30), 0.3);
    b.Texto(QStringLiteral("lblDetalles"), QRectF(6, 122, 130, 6), QStringLiteral("DETALLES:"), F(9, true));
    b.Texto(QStringLiteral("lblTotales"), QRectF(140, 122, 44, 6), QStringLiteral("TOTALES:"), F(9, true), Der);
    b.Linea(QPointF(4, 128), QPointF(186, 128), 0.3);
    b.Linea(QPointF(138, 121), QPointF(138, 151), 0.3);
    Memo(b, QStringLiteral("qrlDetalle"), QRectF(6, 129.5, 130, 21), 9);
    Importe(b, QStringLiteral("qrlDetalleTotal"), QRectF(140, 129, 44, 6), F(9));
    b.Linea(QPointF(120, 165), QPointF(185, 165), 0.3);
    b.Texto(QStringLiteral("lblFirma"), QRectF(120, 166, 65, 5), QStringLiteral("Firma y aclaración"), F(8), Centro);
}

void TFImpresionFormatoGenerico::Cargar(const TDatosComprobante &d, const TLogo &logo)
{
    const TEmisor e = EmisorEmpresa();
    // The callback may go to the network, so it is called only when the issuer has a logo path;
    // otherwise the image is left unset.
    if (!e.rutaLogo.trimmed().isEmpty()) E(QStringLiteral("imgLogo")).imagen = logo(e);
    SetTexto(QStringLiteral("qrlEmpresaTitulo"), e.nombre);
    SetTexto(QStringLiteral("qrlEmpresa"), e.nombre);
    SetTexto(QStringLiteral("qrlTelefonos"), QStringLiteral("Tel: ") + e.telefonos);
    SetTexto(QStringLiteral("qrlFecha"), FechaCortaImp(d.fecha));
    // A receipt that took a number from a series prints it.
    SetTexto(QStringLiteral("qrlNroRecibo"), TextoNroRecibo(d));
    SetTexto(QStringLiteral("qrlSenior"), d.senior);
    SetTexto(QStringLiteral("qrlDomicilio"), d.domicilio);
    SetTexto(QStringLiteral("qrlLocalidad"), d.localidad);
    SetTexto(QStringLiteral("qrlMontoEnLetras"), TextoEnLetras(d));
    SetTexto(QStringLiteral("qrlConcepto"), d.concepto);
    SetTexto(QStringLiteral("qrlTotal"), TextoMonto(d));
    // The data holds a single concept and a single amount, so the detail table repeats both and
    // its total equals the one above.
    SetTexto(QStringLiteral("qrlDetalle"), d.concepto);
    SetTexto(QStringLiteral("qrlDetalleTotal"), TextoMonto(d));
}

// ---- Layout 2 ------------------------------------------------------------------

TFImpresionGenericaFG::TFImpresionGenericaFG()
{
    titulo = QStringLiteral("Comprobante");
    TBanda &b = BandaDePagina(*this);
    for (int n = 1; n <= 2; ++n) {
        // Half of a 277 mm band: the first copy starts at 0 and the second at 138.5. The lowest
        // field, the total, then ends at 127 and at 265.5, so both copies fit.
        const double y = (n - 1) * 138.5;
        // This layout prints values only, without captions, rules or frames, so these positions
        // alone decide where each value falls on the paper.
        b.Texto(N("qrlSenior", n), QRectF(25, y + 30, 120, 6), QString(), F(10));
        b.Texto(N("qrlFecha", n), QRectF(150, y + 30, 36, 6), QString(), F(10));
        b.Texto(N("qrlDomicilio", n), QRectF(25, y + 37, 120, 6), QString(), F(10));
        b.Texto(N("qrlLocalidad", n), QRectF(25, y + 44, 120, 6), QString(), F(10));
        Memo(b, N("qrlConcepto", n), QRectF(10, y + 55, 135, 50));
        Importe(b, N("qrlMonto", n), QRectF(150, y + 55, 36, 6), F(10));
        Importe(b, N("qrlTotal", n), QRectF(150, y + 120, 36, 7), F(11, true));
    }
}

// The logo callback has no name here because the layout has no place for an image; no logo is
// fetched for it.
void TFImpresionGenericaFG::Cargar(const TDatosComprobante &d, const TLogo &)
{
    for (int n = 1; n <= 2; ++n) {
        SetTexto(N("qrlSenior", n), d.senior);
        SetTexto(N("qrlFecha", n), FechaCortaImp(d.fecha));
        SetTexto(N("qrlDomicilio", n), d.domicilio);
        SetTexto(N("qrlLocalidad", n), d.localidad);
        SetTexto(N("qrlConcepto", n), d.concepto);
        // There is one amount per receipt, so the line's amount and the total show the same
        // figure.
        SetTexto(N("qrlMonto", n), TextoMonto(d));
        SetTexto(N("qrlTotal", n), TextoMonto(d));
    }
}

// ---- Layout 4 ------------------------------------------------------------------

TFImpresionGenericaFD::TFImpresionGenericaFD()
{
    titulo = QStringLiteral("Comprobante");
    // A page of its own, 210 by 148 mm, half an A4 sheet. Size and margins are set before the band
    // is created, since the band takes its height from them.
    tamano = QPageSize(QSizeF(210, 148), QPageSize::Millimeter, QStringLiteral("Recibo"), QPageSize::ExactMatch);
    // The company's settings shift the whole print right and down, because every element is placed
    // from the band's corner. A top margin of 5 leaves a band 143 mm high, and the lowest box ends
    // at 102.5 within it.
    margenes = QMarginsF(ParametrosEmpresa.MargenleftImpInq, ParametrosEmpresa.MargenTopImpInq, 0, 0);
    TBanda &b = BandaDePagina(*this);
    b.Texto(QStringLiteral("qrlSenior"), QRectF(20, 20, 120, 6), QString(), F(10));
    b.Texto(QStringLiteral("qrlFecha"), QRectF(150, 20, 40, 6), QString(), F(10));
    b.Texto(QStringLiteral("qrlDomicilio"), QRectF(20, 27, 120, 6), QString(), F(10));
    b.Texto(QStringLiteral("qrlCuit"), QRectF(150, 27, 40, 6), QString(), F(10));
    b.Texto(QStringLiteral("qrlCondIva"), QRectF(20, 34, 120, 6), QString(), F(10));
    Memo(b, QStringLiteral("qrlConcepto"), QRectF(20, 45, 125, 40));
    Importe(b, QStringLiteral("qrlMonto"), QRectF(150, 45, 40, 6), F(10));
    Letras(b, QStringLiteral("qrlMontoEnLetras"), QRectF(20, 90, 170, 12.5));
}

void TFImpresionGenericaFD::Cargar(const TDatosComprobante &d, const TLogo &)
{
    SetTexto(QStringLiteral("qrlSenior"), d.senior);
    SetTexto(QStringLiteral("qrlFecha"), FechaCortaImp(d.fecha));
    SetTexto(QStringLiteral("qrlDomicilio"), d.domicilio);
    // The receipt's data has no tax number or VAT condition for the recipient, so both places are
    // left blank.
    SetTexto(QStringLiteral("qrlCuit"), QString());
    SetTexto(QStringLiteral("qrlCondIva"), QString());
    SetTexto(QStringLiteral("qrlConcepto"), d.concepto);
    SetTexto(QStringLiteral("qrlMonto"), TextoMonto(d));
    SetTexto(QStringLiteral("qrlMontoEnLetras"), TextoEnLetras(d));
}

// ---- Layout 5 ------------------------------------------------------------------

TFImpresionFormatoGenericoDoble::TFImpresionFormatoGenericoDoble()
{
    titulo = QStringLiteral("Recibo");
    TBanda &b = BandaDePagina(*this);
    // Both halves come from the same routine, so a change of position there reaches the original
    // and the duplicate alike. The second starts 2 mm below the cut line.
    ArmarMitad(b, 1, 0);
    // The cut line between the two copies.
    TElemento &corte = b.Linea(QPointF(-5, AltoMitad), QPointF(195, AltoMitad), 0.2);
    corte.color = Qt::gray;
    ArmarMitad(b, 2, AltoMitad + 2);
}

void TFImpresionFormatoGenericoDoble::ArmarMitad(TBanda &b, int n, double y)
{
    // The frame goes from 1 to 133 mm below the copy's start; the lowest text, under the
    // signature, ends at 130.
    b.Recuadro(QRectF(0, y + 1, 190, 132), 0.4);
    // Issuer.
    b.Imagen(N("imgLogo", n), QRectF(3, y + 3, 70, 21));
    // The name lies over the logo's box, so the two must not show together; Encabezado makes one
    // of them visible.
    b.Texto(N("qrlNombreEmpresa", n), QRectF(3, y + 4, 82, 9), QString(), F(13, true));
    b.Texto(N("qrlDireccionEmpresa", n), QRectF(3, y + 25, 82, 4), QString(), F(7));
    Memo(b, N("qrlLocalidadEmpresa", n), QRectF(3, y + 29, 82, 7), 7);
    b.Texto(N("qrlCondIva", n), QRectF(3, y + 36, 82, 4), QString(), F(7, true));
    // Kind of document.
    TElemento &x = b.Texto(N("qrlX", n), QRectF(88, y + 3, 14, 13), QStringLiteral("X"), F(24, true), Centro);
    x.bordes = TodosLosBordes;
    x.grosor = 0.4;
    // The vertical rule of the letter box, above and below it.
    b.Linea(QPointF(95, y + 1), QPointF(95, y + 3), 0.3);
    // The letter box spans 88 to 102, so its middle is 95. The rule stops at its top edge and
    // resumes at 26, below the legend that ends at 25, down to the line that closes the heading at
    // 41.
    b.Linea(QPointF(95, y + 26), QPointF(95, y + 41), 0.3);
    TElemento &noValido = Memo(b, N("qrlNoValido", n), QRectF(82, y + 17, 26, 8), 5);
    noValido.texto = QStringLiteral("DOCUMENTO NO VALIDO COMO FACTURA");
    // Replaces the left alignment that Memo sets, so the wrapped legend is centred under the
    // letter.
    noValido.alineacion = Qt::AlignHCenter | Qt::AlignTop;
    b.Texto(N("qrlRecibo", n), QRectF(110, y + 3, 77, 9), QStringLiteral("RECIBO"), F(16, true));
    b.Texto(N("qrlNroRecibo", n), QRectF(110, y + 12, 77, 6), QString(), F(11, true));
    b.Texto(N("lblFecha", n), QRectF(110, y + 18, 14, 6), QStringLiteral("Fecha:"), F(10, true));
    b.Texto(N("qrlFecha", n), QRectF(125, y + 18, 62, 6), QString(), F(10));
    b.Texto(N("qrlCuit", n), QRectF(110, y + 25, 77, 4), QString(), F(7));
    b.Texto(N("qrlIngBrutos", n), QRectF(110, y + 29, 77, 4), QString(), F(7));
    b.Texto(N("qrlInicioActividades", n), QRectF(110, y + 33, 77, 4), QString(), F(7));
    b.Linea(QPointF(0, y + 41), QPointF(190, y + 41), 0.3);
    // Recipient and amount.
    b.Texto(N("lblSenior", n), QRectF(3, y + 43, 22, 6), QStringLiteral("Señor/a:"), F(10, true));
    b.Texto(N("qrlSenior", n), QRectF(26, y + 43, 161, 6), QString(), F(10));
    b.Texto(N("lblDomicilio", n), QRectF(3, y + 50, 22, 6), QStringLiteral("Domicilio:"), F(10, true));
    b.Texto(N("qrlDomicilio", n), QRectF(26, y + 50, 161, 6), QString(), F(10));
    b.Texto(N("lblLocalidad", n), QRectF(3, y + 57, 22, 6), QStringLiteral("Localidad:"), F(10, true));
    b.Texto(N("qrlLocalidad", n), QRectF(26, y + 57, 161, 6), QString(), F(10));
    b.Texto(N("lblSuma", n), QRectF(3, y + 65, 60, 6), QStringLiteral("Comprobante por la suma de:"), F(10, true));
    // Ends at 77.1, before the next caption at 78. It is lower than layout 1's box, 11.5 mm
    // against 12.5, so long wording shrinks sooner here.
    Letras(b, N("qrlMontoEnLetras", n), QRectF(64, y + 65.6, 123, 11.5));
    b.Texto(N("lblConcepto", n), QRectF(3, y + 78, 35, 6), QStringLiteral("En concepto de:"), F(10, true));
    Memo(b, N("qrlConcepto", n), QRectF(39, y + 78.6, 148, 28));
    b.Texto(N("lblTotal", n), QRectF(110, y + 109, 18, 7), QStringLiteral("Total:"), F(11, true));
    // A currency's name longer than its place ends in "…" before the total.
    b.Texto(N("qrlMoneda", n), QRectF(128, y + 109, 23, 7), QString(), F(11, true)).elidir = true;
    // Caption, currency and amount share one line: 110 to 128, 128 to 151 and 152 to 187. The
    // currency may be cut short, but the amount shrinks instead so that no digit is lost.
    Importe(b, N("qrlTotal", n), QRectF(152, y + 109, 35, 7), F(11, true));
    // The copy number decides the mark: 1 is the original, 2 the duplicate.
    b.Texto(N("qrlCopia", n), QRectF(3, y + 124, 70, 6), n == 1 ? QStringLiteral("** ORIGINAL **") : QStringLiteral("** DUPLICADO **"),
            F(9, true));
    b.Linea(QPointF(120, y + 124), QPointF(185, y + 124), 0.3);
    b.Texto(N("lblFirma", n), QRectF(120, y + 125, 65, 5), QStringLiteral("Firma y aclaración"), F(8), Centro);
}

void TFImpresionFormatoGenericoDoble::Encabezado(int n, const TEmisor &e, const QImage &logo)
{
    // Sets a line that is worth printing only with a value: a blank tax number hides the whole
    // line, prefix included. Visibility is set either way, so filling the same layout again with a
    // value brings the line back.
    auto opcional = [&](const char *nombre, const QString &prefijo, const QString &valor) {
        TElemento &el = E(N(nombre, n));
        el.texto = prefijo + valor;
        el.visible = !valor.trimmed().isEmpty();
    };
    E(N("imgLogo", n)).imagen = logo;
    // The logo stands for the name; without one the name prints.
    SetTexto(N("qrlNombreEmpresa", n), e.nombre);
    // Decided by the image itself and not by the path, so a logo that could not be loaded also
    // leaves the name in print.
    SetVisible(N("qrlNombreEmpresa", n), logo.isNull());
    SetTexto(N("qrlDireccionEmpresa", n), e.lineaDireccion);
    SetTexto(N("qrlLocalidadEmpresa", n), e.lineaLocalidad);
    SetTexto(N("qrlCondIva", n), e.condicionIva);
    opcional("qrlCuit", QStringLiteral("C.U.I.T : "), e.cuit);
    opcional("qrlIngBrutos", QStringLiteral("Ing. Brutos : "), e.ingBrutos);
    opcional("qrlInicioActividades", QStringLiteral("Inicio de actividades : "), e.inicioActividad);
}

void TFImpresionFormatoGenericoDoble::Cargar(const TDatosComprobante &d, const TLogo &logo)
{
    TEmisor emisor = EmisorEmpresa();
    // The entity replaces the company's heading as a whole. Ids 0 and -2, or an id that is not
    // found for this company, give none and the company's stays.
    if (const auto entidad = EmisorRecaudadora(d.idRecaudadora)) emisor = *entidad;
    const bool alternativo = d.usarEncabezadoAlternativo;
    // Obtained once for both copies, and not at all under an alternative heading, where the image
    // is hidden and a download would be wasted.
    const QImage imagen = (!alternativo && !emisor.rutaLogo.trimmed().isEmpty()) ? logo(emisor) : QImage();
    // Taken from the company even when a collecting entity issues the receipt.
    const QString localidadAgencia = alternativo ? EmisorEmpresa().localidad : QString();
    for (int n = 1; n <= 2; ++n) {
        Encabezado(n, emisor, imagen);
        // A blank form empties what is written by hand: date, recipient, address, locality and
        // both forms of the amount. Concept, currency and number are set in either case and print
        // if the data has them.
        SetTexto(N("qrlFecha", n), d.enBlanco ? QString() : FechaCortaImp(d.fecha));
        SetTexto(N("qrlSenior", n), d.enBlanco ? QString() : d.senior);
        SetTexto(N("qrlDomicilio", n), d.enBlanco ? QString() : d.domicilio);
        SetTexto(N("qrlLocalidad", n), d.enBlanco ? QString() : d.localidad);
        SetTexto(N("qrlMontoEnLetras", n), d.enBlanco ? QString() : TextoEnLetras(d));
        SetTexto(N("qrlTotal", n), d.enBlanco ? QString() : TextoMonto(d));
        SetTexto(N("qrlConcepto", n), d.concepto);
        SetTexto(N("qrlMoneda", n), d.moneda);
        SetTexto(N("qrlNroRecibo", n), TextoNroRecibo(d));
        // Must follow Encabezado, which sets the name and the visibility of these same elements
        // and would undo the changes. The address and locality lines are not in the hidden list,
        // so they still print from the issuer.
        if (alternativo) {
            SetTexto(N("qrlNombreEmpresa", n), d.encabezadoAlternativo);
            SetVisible(N("qrlNombreEmpresa", n), true);
            for (const char *oculto : {"imgLogo", "qrlCondIva", "qrlCuit", "qrlIngBrutos", "qrlInicioActividades"})
                SetVisible(N(oculto, n), false);
            // Overrides the recipient's locality set above, but only when it is blank and the
            // receipt is not a form to fill in.
            if (!d.enBlanco && d.localidad.trimmed().isEmpty()) SetTexto(N("qrlLocalidad", n), localidadAgencia);
        }
    }
}

// The layouts by idFormatoImpGenerica; any other value gives the first.
std::unique_ptr<TFormatoComprobante> CrearFormatoComprobante(int idFormato)
{
    // Number 1 has no case of its own and is served by the default, as are 3 and an unset 0, so
    // the result is never null.
    switch (idFormato) {
    case 2: return std::make_unique<TFImpresionGenericaFG>();
    case 4: return std::make_unique<TFImpresionGenericaFD>();
    case 5: return std::make_unique<TFImpresionFormatoGenericoDoble>();
    default: return std::make_unique<TFImpresionFormatoGenerico>();
    }
}
