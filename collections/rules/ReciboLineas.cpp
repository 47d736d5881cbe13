/*
 * Builds two tenant receipts from a list of concept and amount lines. The first lays out its
 * labels by name in the constructor; Armar then writes into them, and the detail band's callbacks
 * read the stored rows when the receipt prints. The second starts with an empty band: Armar
 * gathers texts, concepts and visibility flags in members, and Dibujar turns them into elements as
 * the last step. In both, the rent line goes in first, payment lines and interest follow, and the
 * branches for a payment on account, an open balance or a billing cap then add to or rewrite what
 * is there.
 */
#include "collections/rules/ReciboLineas.h"
#include "contracts/rules/Alquiler.h"
#include "base/EnLetras.h"
#include "base/Funciones.h"
#include "db/FuncionesBD.h"
#include "report/ComprobanteGenerico.h"
#include "session/Globales.h"
#include <algorithm>

namespace {
constexpr int Derecha = Qt::AlignRight | Qt::AlignVCenter;
constexpr int Centro = Qt::AlignCenter;

// An amount right-aligned in its box, whole: smaller when it is too long for it.
TElemento &Importe(TBanda &b, const QString &nombre, const QRectF &r, const QString &texto, const QFont &f)
{
    TElemento &e = b.Texto(nombre, r, texto, f, Derecha);
    e.encoger = true;
    return e;
}

// The amount in words wraps in its box and, should its lines not fit, prints
// in a smaller size: never cut.
void Letras(TElemento &e)
{
    e.multilinea = true;
    e.encoger = true;
}

// The place caption of a letterhead: the company's locality and a comma.
QString Lugar()
{
    // With no current company, or a locality id of 0 or less, the caption is empty, so no lone
    // comma prints and no name is looked up.
    const TEmpresa *e = EmpresaActual();
    return e && e->idLocalidad > 0 ? GetNombreLocalidad(e->idLocalidad) + u',' : QString();
}
}

// ---- Layout 7 -----------------------------------------------------------------

TFImpresionPagoInqFF::TFImpresionPagoInqFF()
{
    QuitarBandas();
    tamano = QPageSize(QPageSize::A4);
    margenes = QMarginsF(10, 10, 10, 10);
    AplicarMargenes();
    const QFont f = FuenteFormulario(10), negrita = FuenteFormulario(10, true), ocho = FuenteFormulario(8);
    // A4 is 210 mm wide, and the 10 mm margin on each side leaves 190. The amount column must end
    // there too: 155 + 35 = 190.
    const double ancho = 190;
    TBanda &t = AgregarBanda(TTipoBanda::Titulo, 142.3, QStringLiteral("QRBand1"));
    t.Imagen(QStringLiteral("QRILogo"), QRectF(2.6, 0.3, 75.7, 27.5));
    t.Recuadro(QRectF(104.0, 2.9, 14, 17));
    t.Texto(QString(), QRectF(104.0, 2.9, 14, 17), QStringLiteral("X"), FuenteFormulario(40, true), Centro);
    t.Texto(QString(), QRectF(120.1, 1.9, 40, 8), QStringLiteral("Recibo"), FuenteFormulario(18, true));
    t.Texto(QString(), QRectF(120.1, 10.3, 9, 8), QStringLiteral("N°"), FuenteFormulario(18, true));
    // A label with a name and no text is filled by Armar through that same name, so renaming one
    // here means renaming it there.
    t.Texto(QStringLiteral("QRLNroRecibo"), QRectF(130.0, 12.2, 55, 6), QString(), FuenteFormulario(12));
    t.Texto(QString(), QRectF(98.0, 21.7, 26, 3), QStringLiteral("DOCUMENTO NO VALIDO COMO FACTURA"), FuenteFormulario(6), Centro);
    t.Texto(QStringLiteral("QRLLugar"), QRectF(120.1, 27.2, 28, 7), QString(), FuenteFormulario(15, true)).elidir = true;
    t.Texto(QStringLiteral("QRLFecha"), QRectF(148.7, 28.1, 40, 6), QString(), FuenteFormulario(12));
    // The letterhead: the company's own data, centred under the logo.
    const char *membrete[] = {"QRLEmpresaNombre", "QRLEmpresaDireccion", "QRLEmpresaLocalidad", "QRLEmpresaTelefonos", "QRLEmpresaIva"};
    // The rows fall at 28.8, 34.9, 41.0, 47.1 and 53.2, so the last one ends at 57.2, clear of the
    // rule at 64.5. Only the company's name, at index 0, is bold.
    for (int i = 0; i < 5; ++i)
        t.Texto(QString::fromLatin1(membrete[i]), QRectF(2.4, 28.8 + i * 6.1, 75.1, 4), QString(), i == 0 ? FuenteFormulario(9, true) : ocho, Centro)
            .elidir = true;
    t.Texto(QStringLiteral("QRLEmpresaCuit"), QRectF(120.1, 42.6, 70, 4), QString(), ocho);
    t.Texto(QStringLiteral("QRLEmpresaIngBrutos"), QRectF(120.1, 48.7, 70, 4), QString(), ocho);
    t.Texto(QStringLiteral("QRLEmpresaInicio"), QRectF(120.1, 56.9, 70, 4), QString(), ocho);
    t.Linea(QPointF(0, 64.5), QPointF(ancho, 64.5));
    // Caption and value share the row's y and a height of 5. xr and xv are their left edges and w
    // is the width of the value alone.
    const auto par = [&](const QString &nombre, const QString &rotulo, double xr, double xv, double y, double w) {
        ReciboInquilino::RotuloYValor(t, nombre, rotulo, xr, xv, y, w, 5, f, f);
    };
    par(QStringLiteral("QRLSenior"), QStringLiteral("Señor/es"), 0.3, 17.2, 66.9, 170);
    par(QStringLiteral("QRLDomicilio"), QStringLiteral("Domicilio:"), 0.3, 17.2, 73.5, 170);
    par(QStringLiteral("QRLLocalidad"), QStringLiteral("Localidad:"), 0.3, 17.2, 81.0, 110);
    par(QStringLiteral("QRLProvincia"), QStringLiteral("Provincia:"), 134.4, 150.8, 81.0, 39);
    par(QStringLiteral("QRLIVA"), QStringLiteral("I.V.A:"), 0.3, 17.5, 87.3, 110);
    par(QStringLiteral("QRLCuit"), QStringLiteral("CUIT:"), 134.4, 150.8, 87.8, 39);
    t.Texto(QString(), QRectF(0.3, 94.2, 40, 5), QStringLiteral("Condiciones de Venta:"), f);
    // The two boxes and the rules beside the payment terms and the remito have no name, so Armar
    // puts nothing in them.
    t.Recuadro(QRectF(42, 95, 3.5, 3.5));
    t.Texto(QString(), QRectF(47, 94.2, 20, 5), QStringLiteral("Contado"), f);
    t.Recuadro(QRectF(70, 95, 3.5, 3.5));
    t.Texto(QString(), QRectF(75, 94.2, 35, 5), QStringLiteral("Cuenta Corriente"), f);
    t.Texto(QString(), QRectF(0.3, 101.1, 40, 5), QStringLiteral("Condiciones de pago:"), f);
    t.Linea(QPointF(38, 105.5), QPointF(128, 105.5));
    t.Texto(QString(), QRectF(131.2, 101.1, 16, 5), QStringLiteral("Remito:"), f);
    t.Linea(QPointF(146, 105.5), QPointF(ancho, 105.5));
    // The caption has a name because Armar replaces "pesos" with the currency of the receipt.
    t.Texto(QStringLiteral("QRLRecibiRotulo"), QRectF(0.3, 113.5, 47.6, 5), QStringLiteral("Recibí la cantidad de pesos"), negrita);
    // The box ends at 130.5, just above the rule at 132.6. Longer wording therefore has to shrink,
    // since the headings of the list start right below.
    Letras(t.Texto(QStringLiteral("QRLMontoEnLetras"), QRectF(47.9, 113.5, 140.8, 17), QString(), f, Qt::AlignLeft | Qt::AlignTop));
    t.Linea(QPointF(0, 132.6), QPointF(ancho, 132.6), 0.6);
    t.Texto(QString(), QRectF(69.8, 133.6, 30, 5), QStringLiteral("Detalle"), negrita);
    t.Texto(QString(), QRectF(160.1, 133.6, 29, 5), QStringLiteral("IMPORTE"), negrita, Derecha);
    t.Linea(QPointF(0, 139.6), QPointF(ancho, 139.6), 0.6);

    // The date prints whole in QRLFecha, so day, month and year exist by name only, hidden in
    // one-by-one boxes at the origin.
    for (const char *n : {"QRLDia", "QRLMes", "QRLAnio"}) t.Texto(QString::fromLatin1(n), QRectF(0, 0, 1, 1), QString()).visible = false;
    // The callbacks capture this and read m_filas when a row is asked for, so lines added after
    // construction still print. The object has to outlive the printing and stay at the same
    // address. The parameter is the global TFila, not the nested struct of the same name.
    TBanda &d = AgregarBanda(TTipoBanda::Detalle, 5.6, QStringLiteral("QRBand2"));
    // The line's text gives way to its amount: it ends in "…" before the amount's column.
    d.Campo(QStringLiteral("detalle"), QRectF(1.1, 0, 150.6, 5.6), [this](const ::TFila &r) {
        // The row number counts from 0, and one outside the list gives an empty text instead of
        // reading past the vector.
        return r.fila >= 0 && r.fila < int(m_filas.size()) ? m_filas[size_t(r.fila)].detalle : QString();
    }).elidir = true;
    // The column starts at 155 and the description ends at 151.7, so the two never touch. An
    // amount is shrunk, not cut, because a shortened figure would read as a different one.
    d.Campo(QStringLiteral("importe"), QRectF(155, 0, 35, 5.6), [this](const ::TFila &r) {
        return r.fila >= 0 && r.fila < int(m_filas.size()) ? FormatearImporte(m_filas[size_t(r.fila)].importe, 2) : QString();
    }, f, Derecha).encoger = true;
    TBanda &p = AgregarBanda(TTipoBanda::PiePagina, 33.3, QStringLiteral("QRBand3"));
    p.Texto(QStringLiteral("QRLSonRotulo"), QRectF(1.3, 12.4, 22, 5), QStringLiteral("Son pesos:"), negrita);
    // This box gets the same words as QRLMontoEnLetras; the local Letras in Armar writes both
    // together.
    Letras(p.Texto(QStringLiteral("QRLSonPesos"), QRectF(23.5, 12.4, 111.1, 17), QString(), f, Qt::AlignLeft | Qt::AlignTop));
    p.Texto(QString(), QRectF(135.5, 11.9, 18, 6.5), QStringLiteral("TOTAL :"), FuenteFormulario(14, true));
    Importe(p, QStringLiteral("QRLTotal"), QRectF(153.5, 11.9, 36.5, 6.5), QString(), FuenteFormulario(14, true));
}

void TFImpresionPagoInqFF::AgregarLinea(const QString &detalle, int codigo, Currency importe, bool esLineaDePago)
{
    // The braces follow the field order of the struct, not the parameter order: code, payment
    // flag, description, amount.
    m_filas.push_back({codigo, esLineaDePago, detalle, importe});
    // The row count is kept equal to the size of the list after each change, because it is a
    // separate value from the vector the callbacks read.
    cantidadFilas = int(m_filas.size());
}

// Removes the receipt's own lines with this code, however many there are. Payment lines stay even
// when their id is the same number: deleting code 0 leaves a payment line whose idDetalle is 0.
// With no match the list is unchanged.
void TFImpresionPagoInqFF::BorrarLineas(int codigo)
{
    std::erase_if(m_filas, [codigo](const TFila &f) { return !f.esLineaDePago && f.codigo == codigo; });
    cantidadFilas = int(m_filas.size());
}

void TFImpresionPagoInqFF::Ordenar()
{
    // The receipt's own lines by code, then the payment's lines by their id.
    std::stable_sort(m_filas.begin(), m_filas.end(), [](const TFila &a, const TFila &b) {
        // When the flags differ, the line that is not from the payment goes first. Own codes 80,
        // 0, 1 and payment ids 12, 5 end as 0, 1, 80, 5, 12, and lines with equal keys keep the
        // order they were added in.
        if (a.esLineaDePago != b.esLineaDePago) return !a.esLineaDePago;
        return a.codigo < b.codigo;
    });
}

// Writes the header and letterhead, then the lines, then the cap. The cap comes last because it
// replaces the rent line and the words already set. Without a cap the lines print in the order
// they were added, as Ordenar runs only in that branch.
void TFImpresionPagoInqFF::Armar(const TContextoRecibo &c)
{
    const TDatosRecibo &d = c.datos;
    const TEncabezadoImpresion &enc = d.encabezado;
    const TAlquiler &a = c.contrato;
    SetEncabezado(enc.Nombre, enc.Domicilio, d.nroRecibo, enc.CondicionIva, enc.Cuit, enc.Localidad, d.fecha);
    SetTexto(QStringLiteral("QRLFecha"), FechaCortaImp(d.fecha));
    SetTexto(QStringLiteral("QRLNroRecibo"), d.nroRecibo);
    SetTexto(QStringLiteral("QRLProvincia"), enc.Provincia);
    // This runs after SetEncabezado, so the tax condition that stays on the receipt is the one of
    // the contract's tenant.
    SetTexto(QStringLiteral("QRLIVA"), GetDescripcionCondicionIva(a.Inquilino.idCondIVA));
    SetTexto(QStringLiteral("QRLLugar"), Lugar());
    // The letterhead from the company's data.
    const TEmisor e = EmisorEmpresa();
    // There may be no current company; address and locality are then left blank rather than read
    // through a null pointer.
    const TEmpresa *emp = EmpresaActual();
    SetTexto(QStringLiteral("QRLEmpresaNombre"), e.nombre);
    SetTexto(QStringLiteral("QRLEmpresaDireccion"), emp ? emp->direccion : QString());
    // Postal code 1900 and locality La Plata print as "(1900) La Plata".
    SetTexto(QStringLiteral("QRLEmpresaLocalidad"), emp ? QStringLiteral("(") + emp->codPostal + QStringLiteral(") ") + e.localidad : QString());
    SetTexto(QStringLiteral("QRLEmpresaTelefonos"), e.telefonos.isEmpty() ? QString() : QStringLiteral("Tel: ") + e.telefonos);
    SetTexto(QStringLiteral("QRLEmpresaIva"), e.condicionIva);
    // The caption is part of the text, so a value that is empty or only spaces empties the whole
    // label and no caption prints alone. The same holds for the two labels below.
    SetTexto(QStringLiteral("QRLEmpresaCuit"), e.cuit.trimmed().isEmpty() ? QString() : QStringLiteral("C.U.I.T: ") + e.cuit);
    SetTexto(QStringLiteral("QRLEmpresaIngBrutos"), e.ingBrutos.trimmed().isEmpty() ? QString() : QStringLiteral("Ing. Brutos: ") + e.ingBrutos);
    SetTexto(QStringLiteral("QRLEmpresaInicio"),
             e.inicioActividad.trimmed().isEmpty() ? QString() : QStringLiteral("Inicio de actividades: ") + e.inicioActividad);
    // Needs both a logo path and a loader in the context; without either, the picture element is
    // left as it was.
    if (e.rutaLogo.trimmed().size() && c.logo) E(QStringLiteral("QRILogo")).imagen = c.logo(e.rutaLogo, e.urlLogo);
    // The currency the receipt is in, where the form names one.
    const QString moneda = c.moneda.toLower();
    SetTexto(QStringLiteral("QRLRecibiRotulo"), QStringLiteral("Recibí la cantidad de ") + moneda);
    SetTexto(QStringLiteral("QRLSonRotulo"), QStringLiteral("Son ") + moneda + u':');
    // Hides the file's function of the same name. The head and the foot state the same amount in
    // words, so the two labels are written together, and a later call replaces both.
    const auto Letras = [&](const QString &texto) {
        SetTexto(QStringLiteral("QRLMontoEnLetras"), texto);
        SetTexto(QStringLiteral("QRLSonPesos"), texto);
    };
    // The default wording, for the amount paid. The branches for a payment on account and for the
    // cap may write over it.
    Letras(ImporteEnLetras(d.aCuenta) + QStringLiteral(" . _____"));
    // The lines.
    QString nroTexto, periodo;
    ReciboInquilino::GetTextoPeriodo(d, nroTexto, periodo);
    // The full rent of the month is kept in a variable because the cap branch needs it again to
    // work out the excess.
    const Currency alquiler = a.GetMontoAlquilerDelMes(d.nroPago);
    const QString textoAlquiler = QStringLiteral("Alquiler mes de ") + periodo + u' ' + a.Inmueble.GetDescripcionInterna();
    // Emptying the list first lets Armar run again without repeating lines. The row count is put
    // right by the AgregarLinea that follows at once.
    m_filas.clear();
    AgregarLinea(textoAlquiler, 0, alquiler);
    // Here the code is the payment line's own id. The true flag keeps such an id from being taken
    // for one of the fixed codes.
    for (const TLineaPago &l : ReciboInquilino::Lineas(d)) AgregarLinea(l.descripcion, l.idDetalle, l.monto, true);
    // Added after the payment lines and printed there when there is no cap; with a cap, Ordenar
    // moves it ahead of them.
    if (d.montoMora > Currency()) AgregarLinea(QStringLiteral("Mora"), 70, d.montoMora);
    const QString saldoAl = ReciboInquilino::TextoSaldoAl(c.hoy);
    // The receipt is for one payment on account, so total and words change to that amount. With a
    // balance of 1000, interest of 50 and 400 paid, the lines read 1050 and -400, followed by what
    // is owed as of c.hoy, which is listed even at zero.
    if (d.pagoACuenta) {
        const TPagoACuentaRecibo &f = *d.pagoACuenta;
        SetTotal(f.aCuenta);
        Letras(c.moneda + u' ' + ImporteEnLetras(f.aCuenta));
        AgregarLinea(QStringLiteral("Saldo alquiler"), 30, f.saldoAlaFecha + f.moraAlaFecha);
        AgregarLinea(QStringLiteral("PAGO A CUENTA"), 40, -f.aCuenta);
        AgregarLinea(saldoAl, 50, ReciboInquilino::SaldoConMora(f.idPagoAlquiler, c.hoy));
    } else {
        SetTotal(d.aCuenta);
        const Currency saldo = ReciboInquilino::SaldoConMora(d.idPago, c.hoy);
        // The two lines are added only while something is still owed. A balance of zero or less
        // leaves the receipt without them.
        if (saldo > Currency()) {
            AgregarLinea(QStringLiteral("PAGO A CUENTA"), 80, -d.aCuenta);
            AgregarLinea(saldoAl, 90, saldo);
        }
    }
    if (ReciboInquilino::AplicaTope(a)) {
        // The cap as rent and what is above it as other concepts; the total
        // stays the amount paid.
        const Currency tope = a.GetTopeFacturableDelMes(d.nroPago);
        // The rent line is replaced, not edited. With a rent of 1000 and a cap of 800, the single
        // line of 1000 becomes one of 800 and one of 200, so the sum of the list does not change.
        BorrarLineas(0);
        AgregarLinea(textoAlquiler, 0, tope);
        AgregarLinea(QStringLiteral("Otros Conceptos"), 1, alquiler - tope);
        // The total was already set to this amount above, so only the words are written again,
        // this time without the currency's name in front.
        if (d.pagoACuenta) Letras(ImporteEnLetras(d.pagoACuenta->aCuenta));
        else {
            SetTotal(d.aCuenta);
            Letras(ImporteEnLetras(d.aCuenta) + QStringLiteral(" . _____"));
        }
        // The new lines with codes 0 and 1 were appended at the end; sorting brings them back to
        // the top.
        Ordenar();
    }
}

// ---- Layout 8 -----------------------------------------------------------------

TFImpresionPagoInqFG::TFImpresionPagoInqFG()
{
    QuitarBandas();
    tamano = QPageSize(QPageSize::A4);
    margenes = QMarginsF(10, 10, 10, 10);
    AplicarMargenes();
    // The band stays empty here because which elements exist depends on the data. Dibujar adds
    // them without removing earlier ones, so an object is meant to go through Armar once.
    AgregarBanda(TTipoBanda::Titulo, 94.5, QStringLiteral("QRBand1"));
}

// Adds up the concepts as they stand, negative ones included, so the result depends on when it is
// called: after a "PAGO A CUENTA" line and its balance have been added, it is no longer the sum of
// what was charged. An empty list gives zero.
Currency TFImpresionPagoInqFG::GetTotalLineas() const
{
    Currency t;
    for (const TConcepto &c : m_conceptos) t += c.importe;
    return t;
}

// Draws the same content twice, shifted by Talon, from members that Armar must have filled. The
// element names repeat in both stubs, so in this band a name does not identify a single element.
void TFImpresionPagoInqFG::Dibujar()
{
    TBanda &b = *Banda(QStringLiteral("QRBand1"));
    const QFont f = FuenteFormulario(8), negrita = FuenteFormulario(8, true), siete = FuenteFormulario(7);
    const Currency total = GetTotalLineas();
    for (int talon = 0; talon < 2; ++talon) {
        const double x = talon * Talon;
        // The first frame runs from 1 to 96 and the second starts at 100, which leaves a gap of 4
        // between the stubs.
        b.Recuadro(QRectF(x + 1, 0.5, 95, 90));
        b.Texto(QStringLiteral("QRLEmpresa"), QRectF(x + 2.1, 1.6, 92, 5.5), m_empresa, FuenteFormulario(12, true)).elidir = true;
        b.Texto(QStringLiteral("QRLLineaEmpresa"), QRectF(x + 2.1, 6.9, 92, 3.5), m_lineaEmpresa, FuenteFormulario(7, true)).elidir = true;
        // The date and time of issue go on the office stub only, as does the line that adds up
        // rent and pagaré.
        if (talon == 0) b.Dato(QStringLiteral("QRLEmision"), QRectF(2.1, 11.6, 80, 3.5), TDatoSistema::FechaHora, QStringLiteral("Fecha de Emisión: "), siete);
        b.Texto(QString(), QRectF(x + 2.1, 16.7, 14.8, 4), QStringLiteral("Recibí de "), f);
        b.Texto(QStringLiteral("QRLInquilino"), QRectF(x + 16.9, 16.7, 50, 4), m_inquilino, negrita).elidir = true;
        if (m_verTotalHeader) Importe(b, QStringLiteral("QRLTotalHeader"), QRectF(x + 55, 16.7, 39, 4), m_totalHeader, f);
        b.Texto(QString(), QRectF(x + 2.1, 20.9, 31.2, 4), QStringLiteral("por cuenta y orden de "), f);
        b.Texto(QStringLiteral("QRLPropietario"), QRectF(x + 33.3, 20.9, 60, 4), m_propietario, negrita).elidir = true;
        b.Texto(QString(), QRectF(x + 2.1, 25.4, 60, 4), QStringLiteral("según el siguiente detalle:"), f);
        b.Texto(QString(), QRectF(x + 3.4, 31.5, 40, 4), QStringLiteral("Conceptos "), negrita);
        b.Texto(QString(), QRectF(x + 60, 31.5, 34, 4), QStringLiteral("IMPORTE"), negrita, Derecha);
        const double filas[FilasPorTalon] = {37.6, 41.3, 45.2, 49.0, 52.6, 56.4};
        // Stops at the six rows or at the last concept, whichever comes first: three concepts use
        // the rows at 37.6, 41.3 and 45.2.
        for (int i = 0; i < FilasPorTalon && i < int(m_conceptos.size()); ++i) {
            b.Texto(QStringLiteral("QRLConcepto%1").arg(i + 1), QRectF(x + 3.4, filas[i], 66.7, 3.6), m_conceptos[size_t(i)].concepto, siete)
                .elidir = true;
            Importe(b, QStringLiteral("QRLImporte%1").arg(i + 1), QRectF(x + 55, filas[i], 39, 3.6), FormatearImporte(m_conceptos[size_t(i)].importe, 2),
                    f);
        }
        if (!m_pagare.isEmpty()) b.Texto(QStringLiteral("QRLPagare"), QRectF(x + 2.1, 65.3, 45, 3.5), m_pagare, siete).encoger = true;
        // Armar turns this off when the lines include a payment on account and its balance,
        // because their sum would not be a meaningful total.
        if (m_verTotales) {
            b.Texto(QString(), QRectF(x + 48.4, 66.2, 15, 4.5), QStringLiteral("TOTAL"), negrita);
            Importe(b, QStringLiteral("QRLTotalFooter"), QRectF(x + 55, 66.2, 39, 4.5), FormatearImporte(total, 2), FuenteFormulario(10));
        }
        if (talon == 0 && !m_totalAlquiler.isEmpty())
            b.Texto(QStringLiteral("QRLTotalAlquiler"), QRectF(2.1, 68.5, 92, 3), m_totalAlquiler, FuenteFormulario(6)).encoger = true;
        b.Texto(QString(), QRectF(x + 2.1, 72.0, 17, 4), QStringLiteral("Nro Carpeta:"), f);
        b.Texto(QStringLiteral("QRLNroCarpeta"), QRectF(x + 19.1, 72.0, 30, 4), m_nroCarpeta, f);
        b.Texto(QStringLiteral("QRLLugar"), QRectF(x + 2.1, 75.9, 12, 4), Lugar(), f).elidir = true;
        b.Texto(QStringLiteral("QRLMesActual"), QRectF(x + 14.0, 75.9, 60, 4), m_mesActual, f);
        b.Texto(QString(), QRectF(x + 2.1, 80.2, 17, 4), QStringLiteral("Cuota Nro."), f);
        b.Texto(QStringLiteral("QRLNroPago"), QRectF(x + 19.1, 80.2, 30, 4), m_nroPago, f);
        b.Texto(QString(), QRectF(x + 2.1, 84.7, 17, 4), QStringLiteral("Vencimiento"), f);
        b.Texto(QStringLiteral("QRLVto"), QRectF(x + 19.1, 84.7, 30, 4), m_vto, f);
        // The tenant's caption is the longer one, so it starts 2 further left within its stub: at
        // 68.6 instead of 70.6.
        b.Texto(QString(), QRectF(x + 70.6 - (talon ? 2 : 0), 84.7, 24, 4), talon ? QStringLiteral("Talón Inquilino") : QStringLiteral("Talón Oficina"), negrita);
    }
}

void TFImpresionPagoInqFG::Armar(const TContextoRecibo &c)
{
    const TDatosRecibo &d = c.datos;
    const TAlquiler &a = c.contrato;
    const TEmpresa *e = EmpresaActual();
    const bool tope = ReciboInquilino::AplicaTope(a);
    const Currency alquiler = a.GetMontoAlquilerDelMes(d.nroPago);
    // Zero when no cap applies; it is read only where tope is true.
    const Currency cap = tope ? a.GetTopeFacturableDelMes(d.nroPago) : Currency();
    m_empresa = e ? e->Nombre : QString();
    m_lineaEmpresa = e ? e->direccion + QStringLiteral(" | tel: ") + e->telefonos + QStringLiteral(" | ") +
                             (e->idLocalidad > 0 ? GetNombreLocalidad(e->idLocalidad) : QString())
                       : QString();
    m_conceptos.clear();
    AgregarConcepto(QStringLiteral("Alq. [") + MesEnLetras(d.mes) + u' ' + QString::number(d.anio) + QStringLiteral("] en: ") +
                        a.Inmueble.GetDireccionConNumero(),
                    tope ? cap : alquiler);
    for (const TLineaPago &l : ReciboInquilino::LineasConTope(ReciboInquilino::Lineas(d), d, a)) AgregarConcepto(l.descripcion, l.monto);
    m_inquilino = d.encabezado.Nombre;
    m_propietario = a.Inmueble.Propietario.Nombre;
    // The amount paid is the starting value; the cap and the payment on account each replace it
    // below.
    m_totalHeader = FormatearImporte(d.aCuenta, 2);
    m_nroPago = FormatearEntero(d.nroPago);
    m_nroCarpeta = QString::number(a.numCarpeta);
    // The due date shown is the end of the contract, not a date belonging to this month's payment.
    m_vto = FechaCortaImp(a.GetFechaFinContrato(true));
    // An invalid date leaves the text empty. It is called a second time for a payment on account,
    // whose own date then takes the place of the receipt's.
    const auto FechaPago = [&](const QDate &f) {
        m_mesActual = f.isValid() ? QString::number(f.day()) + u' ' + MesEnLetras(f.month()) + u' ' + QString::number(f.year())
                                  : QString();
    };
    FechaPago(d.fecha);
    if (d.montoMora > Currency()) AgregarConcepto(QStringLiteral("Mora"), d.montoMora);
    const QString saldoAl = ReciboInquilino::TextoSaldoAl(c.hoy);
    // Does nothing unless something is still owed. With 1000 charged, 600 paid and 400 owed, the
    // lines would add up to 1000 - 600 + 400 = 800, neither the payment nor the debt, so the
    // footer total is hidden.
    const auto SetSaldo = [&](Currency aCuenta, Currency saldo) {
        if (saldo <= Currency()) return;
        AgregarConcepto(QStringLiteral("PAGO A CUENTA"), -aCuenta);
        AgregarConcepto(saldoAl, saldo);
        m_verTotales = false;
    };
    if (tope) {
        // Taken before SetSaldo adds its lines and after the interest, which therefore counts. A
        // capped rent of 800 plus 50 of interest makes 850; if 500 was paid, the balance is 350.
        const Currency suma = GetTotalLineas();
        if (!d.pagoACuenta && d.aCuenta < suma) {
            SetSaldo(d.aCuenta, suma - d.aCuenta);
            m_verTotalHeader = false;
        }
        // A rent of 1000 with a cap of 800 leaves 200 for the pagaré, and the small line reads 800
        // + 200 = 1000, the full rent again. With no excess both texts stay empty and Dibujar
        // skips them.
        const Currency excedente = alquiler - cap;
        if (excedente > Currency()) {
            m_pagare = QStringLiteral("Se adjunta pagaré por: ") + FormatearImporte(excedente, 2);
            m_totalAlquiler = QStringLiteral("Alq ") + FormatearImporte(cap, 2) + QStringLiteral(" + Pagaré ") + FormatearImporte(excedente, 2) +
                              QStringLiteral(" = ") + FormatearImporte(cap + excedente, 2);
        }
        // The header shows the sum of the capped lines rather than the amount paid. After a
        // partial payment this text is set but not drawn, since m_verTotalHeader is then false.
        m_totalHeader = FormatearImporte(GetTotalLineas(), 2);
    } else if (d.pagoACuenta) {
        const TPagoACuentaRecibo &f = *d.pagoACuenta;
        m_verTotales = false;
        m_totalHeader = FormatearImporte(f.aCuenta, 2);
        FechaPago(f.fecha);
        AgregarConcepto(QStringLiteral("Saldo alquiler"), f.saldoAlaFecha + f.moraAlaFecha);
        AgregarConcepto(QStringLiteral("PAGO A CUENTA"), -f.aCuenta);
        AgregarConcepto(saldoAl, ReciboInquilino::SaldoConMora(f.idPagoAlquiler, c.hoy));
    } else {
        // Without a cap the balance comes from SaldoConMora as of c.hoy, not from the sum of the
        // lines.
        SetSaldo(d.aCuenta, ReciboInquilino::SaldoConMora(d.idPago, c.hoy));
    }
    // Must come last: the elements are made from the members' present values, and a later change
    // to a member would not reach them.
    Dibujar();
}
