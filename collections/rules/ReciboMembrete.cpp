/*
 * Prints the letterhead receipt in several formats from one class, with the format number choosing
 * sizes, labels and signs. The constructor places the labels by name on a band as tall as the
 * page, many of them hidden, and Armar fills and reveals them. Armar's order matters: the
 * receipt's total must be known before the split between cash and deposit, and the duplicate is
 * copied only when the upper half is complete. Format 11 takes its own branches throughout, and
 * format 12 gets no duplicate.
 */
#include "collections/rules/ReciboMembrete.h"
#include "collections/rules/MensajesDeRecibos.h"
#include "contracts/rules/Alquiler.h"
#include "base/EnLetras.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/FuncionesBD.h"
#include "report/ComprobanteGenerico.h"
#include "session/Globales.h"

namespace {
constexpr int Derecha = Qt::AlignRight | Qt::AlignVCenter;
constexpr int Centro = Qt::AlignCenter;

// An amount right-aligned in its box, whole: smaller when it is too long for it.
TElemento &Importe(TBanda &b, const QString &nombre, const QRectF &r, const QFont &f)
{
    TElemento &e = b.Texto(nombre, r, QString(), f, Derecha);
    e.encoger = true;
    return e;
}
}

TReciboMembrete::TReciboMembrete(int formato) : m_formato(formato)
{
    QuitarBandas();
    tamano = QPageSize(QPageSize::A4);
    margenes = QMarginsF(10, 10, 10, 10);
    AplicarMargenes();
    const bool fa = formato == 11;
    const double ancho = 190;
    // Format 11 uses 10 point type in rows of 4.5, the others 8 point in rows of 3.8; h carries
    // that row height to the labels below.
    const double cuerpo = fa ? 10 : 8;
    const auto F = [](double pt, bool negrita = false) { return FuenteFormulario(pt, negrita); };
    const QFont texto = F(cuerpo), negrita = F(cuerpo, true);
    const double h = fa ? 4.5 : 3.8;

    // A4 is 297 mm high, less two margins of 10 leaves 277, so this one band takes the whole page
    // and has room for the duplicate under the original.
    TBanda &b = AgregarBanda(TTipoBanda::Titulo, 276.8, QStringLiteral("QRBand1"));
    b.Imagen(QStringLiteral("QRILogo"), QRectF(2.6, 0.3, 75.7, 27.5));
    // Lies over the logo's area and starts hidden; CargarEmisor shows it when there is no picture
    // to print.
    if (!fa) b.Texto(QStringLiteral("QRLNombreEmpresa"), QRectF(2.6, 6.3, 84.4, 14), QString(), F(14, true), Centro | Qt::TextWordWrap).visible = false;
    b.Linea(QPointF(87.8, 2.4), QPointF(87.8, 36));
    b.Texto(QString(), QRectF(140.8, 4.0, 45, 8), QStringLiteral("RECIBO"), F(18, true));
    b.Recuadro(QRectF(90.8, 10.6, 14, 14));
    b.Texto(QStringLiteral("QRLetraRecibo"), QRectF(90.8, 10.6, 14, 14), QStringLiteral("X"), F(25, true), Centro);
    b.Texto(QStringLiteral("QRLNroRecibo"), QRectF(139.4, 12.7, 50, 6), QString(), F(12));
    b.Texto(QStringLiteral("QRLFecha"), QRectF(143.7, 19.3, 45, 5), QString(), F(10));
    b.Texto(QStringLiteral("QRLCuitEmpresa"), QRectF(108, 24.6, 80, h), QString(), F(8), Centro);
    b.Texto(QStringLiteral("QRLeyendaRecibo"), QRectF(88.4, 24.9, 18.3, 8), QStringLiteral("DOCUMENTO NO VALIDO COMO FACTURA"), F(6),
            Centro | Qt::TextWordWrap);
    b.Texto(QStringLiteral("QRLDatosEmpresaA"), QRectF(2.4, 28.1, 84, 3), QString(), F(fa ? 8 : 6), Centro).elidir = true;
    if (!fa) b.Texto(QStringLiteral("QRLIngBrutos"), QRectF(108, 28.8, 80, h), QString(), F(8), Centro);
    b.Texto(QStringLiteral("QRLDatosEmpresaB"), QRectF(2.4, 31.0, 84, 3), QString(), F(fa ? 7 : 6), Centro).elidir = true;
    b.Texto(QStringLiteral("QRLIvaEmpresa"), QRectF(2.4, 33.6, 84, 3.5), QString(), F(8, true), Centro);
    // Starts hidden because the activity start is optional; CargarEmisor decides whether it shows.
    b.Texto(QStringLiteral("QRLInicioActividades"), QRectF(108, 33.6, 80, 3), QString(), F(6), Centro).visible = false;
    b.Linea(QPointF(0.3, 37.6), QPointF(ancho, 37.6));
    b.Texto(QString(), QRectF(0.3, 38.6, ancho - 0.3, 3.5),
            QStringLiteral("COBRO POR CUENTA Y ORDEN DE TERCEROS, IMPORTE PARA SER ENTREGADO AL PROPIETARIO O A QUIEN CORRESPONDA"),
            F(8, true), Centro);
    // Values use the plain font and captions the bold one. Armar hides the owner's caption under
    // the value's name plus "Rotulo", so that naming has to hold.
    const auto par = [&](const QString &nombre, const QString &rotulo, double xr, double xv, double y, double w) {
        ReciboInquilino::RotuloYValor(b, nombre, rotulo, xr, xv, y, w, h, negrita, texto);
    };
    par(QStringLiteral("QRLSenior"), QStringLiteral("Cliente:"), 1.6, 16.4, 42.6, 125);
    par(QStringLiteral("QRLCuit"), QStringLiteral("C.U.I.T:"), 145.8, 156.4, 42.6, 33.6);
    par(QStringLiteral("QRLDomicilio"), QStringLiteral("Dirección:"), 1.6, 16.4, 47.1, 120);
    par(QStringLiteral("QRLLocalidad"), QStringLiteral("Localidad:"), 141.3, 156.4, 47.4, 33.6);
    par(QStringLiteral("QRLIVA"), QStringLiteral("I.V.A:"), 1.6, 16.4, 51.3, 120);
    b.Linea(QPointF(0.3, 56.4), QPointF(ancho, 56.4));
    b.Texto(QString(), QRectF(1.6, 58.2, 30, h), QStringLiteral("Contrato"), negrita);
    par(QStringLiteral("QRLIniContrato"), QStringLiteral("Inicio:"), 47.1, 57.1, 58.2, 30);
    par(QStringLiteral("QRLFinContrato"), QStringLiteral("Fin:"), 95.5, 102.1, 58.2, 30);
    // In format 11 the value must end at 93, because the account number's caption starts at 95.5
    // on the same row. The other formats have no account number and use the full width.
    par(QStringLiteral("QRConcepto"), QStringLiteral("En concepto de :"), 1.6, 31.0, 62.2, fa ? 62 : 155);
    if (fa) par(QStringLiteral("QRLNroCta"), QStringLiteral("Nro Cta:"), 95.5, 110.3, 62.2, 40);
    par(QStringLiteral("QRLDireccion"), QStringLiteral("Propiedades calle:"), 1.6, 31.0, 66.2, 155);
    par(QStringLiteral("QRLPropietario"), QStringLiteral("Propietario:"), 1.6, 31.0, 70.1, 155);
    par(QStringLiteral("QRperiodo"), QStringLiteral("Correspondiente al mes de :"), 1.6, 44.5, 74.1, 80);
    b.Texto(QStringLiteral("QRAlqRotulo"), QRectF(128.8, 74.1, 19.6, h), QStringLiteral("Alquiler :"), negrita);
    // The amount ends at 170.9, the same right edge as the amounts of the other concepts below, so
    // the figures line up.
    Importe(b, QStringLiteral("QRAlq"), QRectF(130, 74.1, 40.9, h), texto);
    b.Texto(QStringLiteral("QROtrosConceptos"), QRectF(40.5, 79.4, 40, h), QStringLiteral("Otros conceptos:"), negrita).visible = false;
    TElemento &linea = b.Linea(QPointF(40.5, 83.1), QPointF(170.9, 83.1));
    // Linea takes no name, so one is set afterwards; without it the rule could not be found and
    // shown along with its heading.
    linea.nombre = QStringLiteral("QROtrosConceptosLinea");
    linea.visible = false;
    TElemento &desc = b.Texto(QStringLiteral("QROtrosConceptosDesc"), QRectF(42.9, 83.9, 96.3, 31.5), QString(), F(8),
                              Qt::AlignLeft | Qt::AlignTop);
    desc.multilinea = true;
    // Descriptions and amounts are two separate multi-line labels with the same top, height and
    // font size, which is what keeps a concept level with its figure. Changing one of these in
    // only one label would break that.
    TElemento &montos = b.Texto(QStringLiteral("QROtrosConceptosMonto"), QRectF(119.7, 83.9, 51.2, 31.5), QString(), F(8),
                                Qt::AlignRight | Qt::AlignTop);
    montos.multilinea = true;
    montos.encoger = true;
    // The payment-form block, shown only by SetFormaDePago.
    b.Texto(QStringLiteral("QRLFormaDePago"), QRectF(2.4, 97.6, 35, h), QStringLiteral("Forma de pago"), negrita).visible = false;
    // The box ends at 40.4 and the concepts start at 42.9, so both can use the same rows. It gets
    // its name after creation so that it can be hidden and shown with its five labels.
    b.Recuadro(QRectF(2.4, 101.5, 38, 12)).nombre = QStringLiteral("QRLFormaDePagoRecuadro");
    Mostrar(QStringLiteral("QRLFormaDePagoRecuadro"), false);
    b.Texto(QStringLiteral("QRLEfectivoFPRotulo"), QRectF(3.4, 102.5, 16, h), QStringLiteral("Efectivo:"), texto).visible = false;
    Importe(b, QStringLiteral("QRLTotalEfectivoFP"), QRectF(14, 102.5, 26, h), negrita).visible = false;
    b.Texto(QStringLiteral("QRLDepositoFPRotulo"), QRectF(3.4, 107.3, 16, h), QStringLiteral("Depósito:"), texto).visible = false;
    Importe(b, QStringLiteral("QRLTotalDepositoFP"), QRectF(14, 107.3, 26, h), negrita).visible = false;
    b.Linea(QPointF(0.3, 115.6), QPointF(ancho, 115.6));
    // The foot of the receipt in three columns: the signature at the left,
    // the amount in words in the middle (its caption, then as many lines as
    // the words take), the figures at the right.
    if (!fa) ReciboInquilino::OrientacionConsumidor(b, QRectF(1.1, 116.4, 50, 6));
    // Captions of the figures run from 125 to 151 and amounts from 151 to 190. The balance row
    // splits at 161 instead, because its caption also carries a date.
    constexpr double xCifras = 125, xImportes = 151;
    // Hidden by default; the rent balance is a figure of payments on account, which
    // CargarPagoACuenta fills in.
    b.Texto(QStringLiteral("QRLSaldoAlquilerRotulo"), QRectF(xCifras, 117.5, xImportes - xCifras, 4.2), QStringLiteral("Saldo Alquiler:"), F(10))
        .visible = false;
    Importe(b, QStringLiteral("QRLSaldoAlquiler"), QRectF(xImportes, 117.5, ancho - xImportes, 4.2), F(10)).visible = false;
    b.Texto(QStringLiteral("QRLtotalReciboRotulo"), QRectF(xCifras, 121.7, xImportes - xCifras, 4.5), QStringLiteral("Total Recibo:"), F(10, true));
    Importe(b, QStringLiteral("QRLtotalRecibo"), QRectF(xImportes, 121.7, ancho - xImportes, 4.5), F(10, true));
    b.Texto(QString(), QRectF(1.9, 123.0, 50, 3.5), RepetirCaracter(u'.', 45), F(8));
    b.Texto(QString(), QRectF(12.2, 126.7, 40, 3.5), QStringLiteral("Firma y aclaración"), F(8));
    b.Texto(QStringLiteral("QRLTextSaldo"), QRectF(xCifras, 126.5, 36, 4.2), QString(), F(10)).visible = false;
    Importe(b, QStringLiteral("QRLSaldo"), QRectF(xCifras + 36, 126.5, ancho - xCifras - 36, 4.2), F(10)).visible = false;
    // The words take the space from 53 to 123, ending 2 before the figures. Below the caption they
    // have 17 less one row, that is 12.5 in format 11 and 13.2 in the others, and the box stops at
    // 133.4, just above the cut line at 133.6.
    constexpr double xLetras = 53, yLetras = 116.4, finLetras = 133.4;
    b.Texto(QStringLiteral("QRLMontoEnLetrasRotulo"), QRectF(xLetras, yLetras, xCifras - 2 - xLetras, h), QStringLiteral("Recibi(mos) la suma de :"),
            negrita);
    TElemento &letras = b.Texto(QStringLiteral("QRLMontoEnLetras"), QRectF(xLetras, yLetras + h, xCifras - 2 - xLetras, finLetras - yLetras - h),
                                QString(), texto, Qt::AlignLeft | Qt::AlignTop);
    letras.multilinea = true;
    letras.encoger = true;
    b.Texto(QStringLiteral("QRLCorte"), QRectF(0, 133.6, ancho, 4.5), RepetirCaracter(u'-', 90), F(11, true), Centro);
    // The base total never prints on these layouts; its label stays for the operations.
    b.Texto(QStringLiteral("QRLTotal"), QRectF(0, 0, 1, 1), QString(), texto).visible = false;
    // Present by name but never printed: the date goes whole into QRLFecha.
    for (const char *n : {"QRLDia", "QRLMes", "QRLAnio", "QRLVencimiento"})
        b.Texto(QString::fromLatin1(n), QRectF(0, 0, 1, 1), QString(), texto).visible = false;
    // Format 12 prints a single copy, so it carries no mark. In the others CopiarDuplicado looks
    // for this name to make the duplicate's mark.
    if (formato != 12) b.Texto(QStringLiteral("QRLOriginal"), QRectF(0.5, 130.7, 40, 3.5), QStringLiteral("** ORIGINAL **"), F(8, true));
}

// May run twice on one receipt, first for the company and then for the collecting entity, so each
// call must overwrite what the former one left, texts as well as visibility. conLegajo is true
// only for the company, whose municipal number it adds.
void TReciboMembrete::CargarEmisor(const TEmisor &e, const TCargaLogo &logo, bool conLegajo)
{
    // Without a loader or a path the image is null, and assigning it also clears a logo left by an
    // earlier call.
    const QImage imagen = logo && !e.rutaLogo.trimmed().isEmpty() ? logo(e.rutaLogo, e.urlLogo) : QImage();
    E(QStringLiteral("QRILogo")).imagen = imagen;
    Poner(QStringLiteral("QRLNombreEmpresa"), e.nombre);
    // The name prints exactly when there is no picture, which includes a loader that returned a
    // null image.
    Mostrar(QStringLiteral("QRLNombreEmpresa"), imagen.isNull());
    Poner(QStringLiteral("QRLDatosEmpresaA"), e.lineaDireccion);
    Poner(QStringLiteral("QRLDatosEmpresaB"), e.lineaLocalidad);
    Poner(QStringLiteral("QRLIvaEmpresa"), e.condicionIva);
    // This format puts both tax numbers in one line and has no QRLIngBrutos label, so it returns
    // before the code that handles them apart.
    if (m_formato == 11) {
        Poner(QStringLiteral("QRLCuitEmpresa"), QStringLiteral("C.U.I.T I Ing. Brutos:") + e.cuit);
        // The activity start is part of the letterhead only where the company asks for it.
        const bool inicio = ParametrosEmpresa.reciboInicioActividad && !e.inicioActividad.trimmed().isEmpty();
        Poner(QStringLiteral("QRLInicioActividades"), QStringLiteral("Inicio de activ.: ") + e.inicioActividad);
        Mostrar(QStringLiteral("QRLInicioActividades"), inicio);
        return;
    }
    Poner(QStringLiteral("QRLCuitEmpresa"), QStringLiteral("C.U.I.T : ") + e.cuit);
    // The label is hidden as a whole, since its text already holds the caption and would otherwise
    // print it with nothing after it.
    Mostrar(QStringLiteral("QRLCuitEmpresa"), !e.cuit.trimmed().isEmpty());
    Poner(QStringLiteral("QRLIngBrutos"), QStringLiteral("Ing. Brutos : ") + e.ingBrutos);
    Mostrar(QStringLiteral("QRLIngBrutos"), !e.ingBrutos.trimmed().isEmpty());
    QString inicio = QStringLiteral("Inicio de actividades : ") + e.inicioActividad;
    const TEmpresa *emp = EmpresaActual();
    // The municipal number shares the label of the activity start, so it prints only together with
    // one.
    if (conLegajo && emp && !emp->legajoMunicipal.trimmed().isEmpty()) inicio += QStringLiteral("  -  Leg. Munic. ") + emp->legajoMunicipal;
    Poner(QStringLiteral("QRLInicioActividades"), inicio);
    Mostrar(QStringLiteral("QRLInicioActividades"), !e.inicioActividad.trimmed().isEmpty());
}

void TReciboMembrete::SetTotalRecibo(Currency monto)
{
    // The amount is kept as a number as well, because SetImportesFormaDePago later subtracts the
    // cash part from it.
    m_totalRecibo = monto;
    Poner(QStringLiteral("QRLtotalRecibo"), FormatearImporte(monto, 2));
}

void TReciboMembrete::SetLetraRecibo(const QString &letra)
{
    Poner(QStringLiteral("QRLetraRecibo"), letra);
    // The legend goes with the letter X alone. The comparison is exact, so the letter has to
    // arrive without spaces around it; Armar trims it.
    Mostrar(QStringLiteral("QRLeyendaRecibo"), letra == QStringLiteral("X"));
}

// An observation is a concept line with an empty amount.
void TReciboMembrete::AgregarObservacion(const QString &texto) { AgregarLinea(texto, QString()); }

void TReciboMembrete::AgregarMensajes(int idInquilino, int idTipoInmueble)
{
    // Adds one line without an amount for each message found for the tenant and the property type;
    // none found, none added.
    for (const QString &m : MensajesDeRecibos::ParaInquilino(idInquilino, idTipoInmueble)) AgregarLinea(m, QString());
}

void TReciboMembrete::AgregarComprobantes(int idPago)
{
    // Takes only the vouchers marked as delivered, in idDetalle order. The columns are read by
    // position below, 0 for the description and 1 for the month, so the order of the SELECT
    // matters.
    TConsulta q(QStringLiteral("SELECT descripcion, mes FROM ComprobantesPagoAlquiler WHERE idPagoAlquiler = :p AND entregado = 1 "
                               "ORDER BY idDetalle"));
    q.Bind(QStringLiteral("p"), idPago);
    q.Exec();
    while (q.Next())
        AgregarLinea(QStringLiteral("Se entregó comp. pago de : ") + q.Valor(0).toString() + QStringLiteral(" (") +
                         MesEnLetras(q.Valor(1).toInt()) + u')',
                     QString());
}

// Call it after the total of the receipt is set. With a base of 1000, a commission of 10 percent
// and a total of 1200, cash is 100 and the deposit 1100: the percentage is taken on the rent or
// its cap alone, while the deposit is the rest of the whole receipt.
void TReciboMembrete::SetImportesFormaDePago(const TAlquiler &contrato, int nroPago, bool conTope)
{
    const Currency base = conTope ? contrato.GetTopeFacturableDelMes(nroPago) : contrato.GetMontoAlquilerDelMes(nroPago);
    const Currency efectivo = Currency::Porcentaje(base, contrato.GetPorcComisionInmo());
    Poner(QStringLiteral("QRLTotalEfectivoFP"), FormatearImporte(efectivo, 2));
    Poner(QStringLiteral("QRLTotalDepositoFP"), FormatearImporte(m_totalRecibo - efectivo, 2));
}

void TReciboMembrete::SetFormaDePago(bool depositadoEnBanco)
{
    // Needs both the company's setting and a payment deposited in the bank. The six elements
    // change together, so the box never shows without its contents.
    const bool ver = ParametrosEmpresa.reciboFormaDePago && depositadoEnBanco;
    for (const char *n : {"QRLFormaDePago", "QRLFormaDePagoRecuadro", "QRLEfectivoFPRotulo", "QRLTotalEfectivoFP", "QRLDepositoFPRotulo",
                          "QRLTotalDepositoFP"})
        Mostrar(QString::fromLatin1(n), ver);
}

// Turns the receipt into one for a single payment on account, replacing the concept, words, totals
// and number that Armar wrote before. It must therefore run after those and before the split of
// the payment form, which reads the total set here.
void TReciboMembrete::CargarPagoACuenta(const TPagoACuentaRecibo &fila, const TContextoRecibo &c)
{
    const bool fa = m_formato == 11;
    SetTotal(fila.aCuenta);
    SetTotalRecibo(fila.aCuenta);
    Poner(QStringLiteral("QRConcepto"), QStringLiteral("PAGO A CUENTA"));
    Poner(QStringLiteral("QRLMontoEnLetras"), c.moneda + u' ' + ImporteEnLetras(fila.aCuenta));
    // The letterhead receipts of one and two halves print what the tenant
    // still owes as a negative figure.
    const auto Signo = [fa](Currency v) { return fa ? v : -v; };
    // The rent balance is the one stored with the payment, interest included: 900 plus 100 gives
    // 1000, before the sign is applied.
    MostrarSaldoAlquiler(Signo(fila.saldoAlaFecha + fila.moraAlaFecha));
    Mostrar(QStringLiteral("QRLTextSaldo"), true);
    Mostrar(QStringLiteral("QRLSaldo"), true);
    Poner(QStringLiteral("QRLTextSaldo"), fa ? ReciboInquilino::TextoSaldoAl(c.hoy)
                                             : QStringLiteral("Saldo al ") + FechaCortaImp(c.hoy) + u':');
    // This balance is worked out as of c.hoy, the date its caption shows, and not as of the day of
    // the payment.
    Poner(QStringLiteral("QRLSaldo"), FormatearImporte(Signo(ReciboInquilino::SaldoConMora(fila.idPagoAlquiler, c.hoy)), 2));
    Poner(QStringLiteral("QRLNroRecibo"), fila.nroRecibo);
}

// Adds a copy of each element to the same band, further down. The copies are snapshots, so a text
// or visibility changed afterwards on the original would not reach the duplicate.
void TReciboMembrete::CopiarDuplicado()
{
    TBanda &b = *Banda(QStringLiteral("QRBand1"));
    // The count is taken before the loop because the loop itself makes the list grow; testing
    // against the live size would copy the copies and never end.
    const size_t n = b.elementos.size();
    for (size_t i = 0; i < n; ++i) {
        // A copy by value, not a reference: push_back may move the vector's storage and leave a
        // reference dangling.
        TElemento copia = b.elementos[i];
        if (copia.nombre == QStringLiteral("QRLOriginal")) {
            copia.texto = QStringLiteral("** DUPLICADO **");
            copia.nombre = QStringLiteral("QRLDuplicado");
            // The mark gets a fixed height on the page instead of the common shift; moveTop keeps
            // its left edge and its size.
            copia.rect.moveTop(269.6);
            b.elementos.push_back(copia);
            continue;
        }
        // In format 11 the logo has its own shift of 137, while the rest of the elements move by
        // Desplazamiento.
        const double dy = m_formato == 11 && copia.tipo == TElemento::TTipo::Imagen ? 137.0 : Desplazamiento;
        copia.rect.translate(0, dy);
        b.elementos.push_back(copia);
    }
}

// Goes from general to particular: header and issuer first, then the body, then the special cases
// that write over it, and at the end the duplicate, which needs everything above it finished.
void TReciboMembrete::Armar(const TContextoRecibo &c)
{
    const TDatosRecibo &d = c.datos;
    const TEncabezadoImpresion &enc = d.encabezado;
    const TAlquiler &a = c.contrato;
    const bool fa = m_formato == 11;
    // Header and letterhead.
    SetEncabezado(enc.Nombre, enc.Domicilio, d.nroRecibo, QString(), enc.Cuit, enc.Localidad, d.fecha);
    // SetEncabezado was given an empty tax condition; the text comes from the contract's tenant
    // here.
    Poner(QStringLiteral("QRLIVA"), GetDescripcionCondicionIva(a.Inquilino.idCondIVA));
    Poner(QStringLiteral("QRLFecha"), FechaCortaImp(d.fecha));
    Poner(QStringLiteral("QRLNroRecibo"), d.nroRecibo);
    CargarEmisor(EmisorEmpresa(), c.logo, true);
    if (!fa) {
        const TEmpresa *e = EmpresaActual();
        // With no current company the orientation notice is hidden too.
        Mostrar(QStringLiteral("QRLOrientacionConsumidor"), e && e->verOrientacionConsumidor);
    }
    // Body.
    QString nroTexto, periodo;
    ReciboInquilino::GetTextoPeriodo(d, nroTexto, periodo);
    const TLineasPago todas = ReciboInquilino::Lineas(d);
    TLineasPago lineas;
    Currency excluidas;
    for (const TLineaPago &l : todas) {
        // A line with imprimible set is left out of the receipt, and its amount is added up so
        // that it can be taken off the total as well.
        if (l.imprimible) excluidas += l.monto;
        else lineas.push_back(l);
    }
    // With 1200 paid and 200 in lines left out, the receipt is for 1000, in words and in figures,
    // so it agrees with the lines it lists.
    const Currency neto = d.aCuenta - excluidas;
    Poner(QStringLiteral("QRLMontoEnLetras"), c.moneda + u' ' + ImporteEnLetras(neto) + QStringLiteral(" . _____"));
    Poner(QStringLiteral("QRConcepto"), ReciboInquilino::GetConceptoRecibo(d));
    Poner(QStringLiteral("QRperiodo"), periodo);
    Poner(QStringLiteral("QRLPropietario"), a.Inmueble.Propietario.Nombre);
    // Format 11 always names the owner; in the others the company's setting decides, for value and
    // caption alike.
    const bool verPropietario = fa || ParametrosEmpresa.verPropImpInquilino;
    Mostrar(QStringLiteral("QRLPropietario"), verPropietario);
    Mostrar(QStringLiteral("QRLPropietarioRotulo"), verPropietario);
    // A payment on account brings its own total and balance and replaces the words already
    // written; otherwise the net amount is the total and the balance is asked for as of c.hoy.
    if (d.pagoACuenta) {
        CargarPagoACuenta(*d.pagoACuenta, c);
    } else {
        SetTotalRecibo(neto);
        SetSaldo(ReciboInquilino::SaldoConMora(d.idPago, c.hoy), c.hoy);
    }
    const QString mora = FormatearImporte(d.montoMora, 2);
    // The order of the calls sets where the interest goes: ahead of the concepts here, after them
    // in format 11, which adds it once CargarDetalle has run.
    if (!fa && d.montoMora > Currency()) AgregarMora(mora);
    // Contract and property.
    Poner(QStringLiteral("QRLIniContrato"), FechaCortaImp(a.GetFechaInicio()));
    Poner(QStringLiteral("QRLFinContrato"), FechaCortaImp(a.GetFechaFinContrato(true)));
    if (fa) Poner(QStringLiteral("QRLNroCta"), QString::number(a.numCarpeta));
    const TInmueble &i = a.Inmueble;
    QString direccion = i.GetDireccionConNumero();
    // When the property has a floor, the address is spelled out with number, floor and apartment.
    // A floor that is blank or only spaces keeps the short form.
    if (!fa && !i.GetPiso().trimmed().isEmpty())
        direccion = i.GetDireccion() + QStringLiteral(" - Nro:") + i.GetNumero() + QStringLiteral(" Piso:") + i.GetPiso() +
                    QStringLiteral(" Dto:") + i.GetDpto();
    // The qualified name calls this class's own version directly, without virtual dispatch. It
    // gets the filtered lines, not the full list.
    TReciboConConceptos::CargarDetalle(lineas, c);
    Poner(QStringLiteral("QRLDireccion"), direccion);
    if (fa && d.montoMora > Currency()) AgregarMora(mora);
    if (!fa) {
        AgregarMensajes(a.Inquilino.idPersona, i.idTipoInmueble);
        // When the contract has a collecting entity and its data is found, its letterhead replaces
        // the company's, without the municipal number. If it is not found, the company's stays.
        if (a.idRecaudadora > 0)
            if (const auto ent = EmisorRecaudadora(a.idRecaudadora)) CargarEmisor(*ent, c.logo, false);
        // Vouchers are looked up by payment id, so a receipt whose payment has no id yet skips the
        // query.
        if (ParametrosEmpresa.permiteGastoFijoPorcetaje && d.idPago > 0) AgregarComprobantes(d.idPago);
    }
    const bool tope = ReciboInquilino::AplicaTope(a);
    if (tope) AplicarTope(c, fa, fa);
    // The split uses the total this receipt prints.
    SetImportesFormaDePago(a, d.nroPago, tope);
    SetFormaDePago(d.depositadoEnBanco);
    if (!fa) {
        if (d.imprimirObservaciones && !d.obs.isNull()) AgregarObservacion(d.obs);
        // The letter changes only if the company allows it and the receipt brings one that is not
        // blank; otherwise it is X, and the legend stays with it.
        SetLetraRecibo(ParametrosEmpresa.cambiarLetraRecibo && !d.letraRecibo.trimmed().isEmpty() ? d.letraRecibo.trimmed()
                                                                                                 : QStringLiteral("X"));
    }
    // Has to remain the last step, because what is set after it would appear in the upper half
    // only.
    if (m_formato != 12) CopiarDuplicado();
}
