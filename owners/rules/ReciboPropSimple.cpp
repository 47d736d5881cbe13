/*
 * Builds the simpler owner receipts: one class covers the fee receipts of layouts 3, 4 and 6, and
 * two more make the settlement of layout 1 and the single-text receipt of layout 2. The
 * constructors place named elements and Armar fills them from TContextoReciboProp. For a fee
 * receipt Armar first stores m_facturaElectronica, which the totals and words read, then loads
 * either free text or the rents, lines and items into m_filas. The detail fields read m_filas or
 * m_renglones by row number, so cantidadFilas has to match the size of the vector.
 */
#include "owners/rules/ReciboPropSimple.h"
#include "contracts/rules/Alquiler.h"
#include "base/EnLetras.h"
#include "base/Funciones.h"
#include "db/FuncionesBD.h"
#include "report/ComprobanteGenerico.h"
#include "session/Globales.h"

using namespace DisenoProp;

namespace {
constexpr int Derecha = Qt::AlignRight | Qt::AlignVCenter;

// The amount in words on one line of a pre-printed form: whole, in a
// smaller size when it is longer than the form's line.
TElemento &LetrasEnUnaLinea(TElemento &e)
{
    // Cutting off words would print a different amount, so elidir goes off as encoger goes on. The
    // element is returned for callers that set more on it, as the fee receipt does with
    // multilinea.
    e.elidir = false;
    e.encoger = true;
    return e;
}
}

// ---- Layouts 3, 4 and 6 ---------------------------------------------------------------

TReciboPropHonorarios::TReciboPropHonorarios(int formato) : m_formato(formato)
{
    QuitarBandas();
    // Layout 6 is the plain A4 page, which draws its own rules and captions; 3 and 4 print on
    // forms of 207.96 by 161.13 mm. The constructor tests its parameter and Armar tests m_formato,
    // which holds the same number.
    const bool generico = formato == 6;
    tamano = generico ? QPageSize(QPageSize::A4)
                      : QPageSize(QSizeF(207.96, 161.13), QPageSize::Millimeter, QStringLiteral("Recibo de honorarios"), QPageSize::ExactMatch);
    // Ten millimetres on each side leave 210 - 20 = 190 mm of an A4 page, the length of the rules
    // drawn below. They are set here so that they are in place when AplicarMargenes runs.
    margenes = QMarginsF(10, 10, 10, 10);
    AplicarMargenes();
    // The plain page gives the amount in words two lines; the pre-printed
    // forms have one.
    const double lineaExtra = generico ? 4.5 : 0;
    // lineaExtra moves everything under the words by the same amount. On the plain page the band
    // becomes 84 + 4.5 = 88.5 high and the column headings go to 77.0 + 4.5 = 81.5; on the forms
    // it is 0, so the positions stay those of the paper.
    TBanda &t = AgregarBanda(TTipoBanda::Titulo, (generico ? 84 : 74.9) + lineaExtra, QStringLiteral("QRBand1"));
    // Where the owner block, the words and the columns sit: the plain page
    // below its letterhead, the pre-printed forms in their boxes.
    const double yCuerpo = generico ? 66.5 : 58.7;
    const double yColumnas = (generico ? 77.0 : 69.1) + lineaExtra;
    // xPeriodo serves both the heading and the detail field, so the two move together. xImporte
    // places the heading alone; the amounts have their own position in the detail band.
    const double xPeriodo = generico ? 63.0 : 43.4, xImporte = generico ? 170.0 : 154.0;
    if (generico) {
        t.Imagen(QStringLiteral("QRImage1"), QRectF(1.9, 2.1, 75.7, 27.5));
        t.Texto(QString(), QRectF(96.0, 4.0, 45, Alto(18)), QStringLiteral("Recibo"), F(18, true));
        t.Texto(QString(), QRectF(96.3, 11.9, 45, Alto(8)), QStringLiteral("No válido como factura"), F(8));
        t.Texto(QStringLiteral("QRLFechaRotulo"), QRectF(144.5, 5.6, 12, Alto(10)), QStringLiteral("Fecha"), F(10, true));
        t.Texto(QStringLiteral("QRLFecha"), QRectF(156.9, 5.0, 33, Alto(12)), QString(), F(12, true));
        t.Texto(QStringLiteral("QRLEmpresa"), QRectF(3.7, 30.7, 186, Alto(14)), QString(), F(14, true, true));
        t.Texto(QStringLiteral("QRLTel"), QRectF(3.7, 37.0, 186, Alto(12)), QString(), F(12, true, true));
        t.Linea(QPointF(0, 45.8), QPointF(190, 45.8));
        // Adds a caption and its value, the caption named after the value plus "Rotulo". Armar
        // uses both names to hide the pair, as with QRLIVARotulo and QRLIVA.
        const auto Par = [&](const char *nombre, const char *rotulo, double xr, double xv, double y, double w) {
            t.Texto(QString::fromLatin1(nombre) + QStringLiteral("Rotulo"), QRectF(xr, y, xv - xr, Alto(10)), QString::fromUtf8(rotulo), F(10));
            t.Texto(QString::fromLatin1(nombre), QRectF(xv, y, w, Alto(10)), QString(), F(10)).elidir = true;
        };
        Par("QRLSenior", "Señor:", 1.6, 17.2, 50.1, 100);
        Par("QRLLocalidad", "Localidad:", 120.9, 140.0, 50.1, 50);
        Par("QRLDomicilio", "Domicilio:", 1.6, 17.2, 54.6, 95);
        Par("QRLIVA", "Categoría IVA:", 114.8, 140.0, 54.6, 50);
        Par("QRLCuit", "Cuit:", 1.6, 17.2, 59.1, 95);
        for (const char *n : {"QRLDia", "QRLMes", "QRLAnio"}) t.Texto(QString::fromLatin1(n), QRectF(0, 0, 1, 1), QString(), F(8)).visible = false;
    } else {
        const double pt = 10;
        // The two forms differ in how they take the date and the VAT condition. Layout 4 has one
        // QRLFecha and a QRLIVA text; layout 3 has separate day, month and year and a row of boxes
        // named QRLIva plus a code. Armar branches the same way, so a change here needs its
        // counterpart there.
        if (formato == 4) {
            t.Texto(QStringLiteral("QRLFecha"), QRectF(161.4, 5.6, 35, Alto(12)), QString(), F(12));
            t.Texto(QStringLiteral("QRLIVA"), QRectF(153.2, 46.8, 45, Alto(8)), QString(), F(8));
            for (const char *n : {"QRLDia", "QRLMes", "QRLAnio", "QRLLocalidad"})
                t.Texto(QString::fromLatin1(n), QRectF(0, 0, 1, 1), QString(), F(8)).visible = false;
        } else {
            t.Texto(QStringLiteral("QRLDia"), QRectF(158.0, 5.6, 7, Alto(12)), QString(), F(12));
            t.Texto(QStringLiteral("QRLMes"), QRectF(165.4, 5.6, 7, Alto(12)), QString(), F(12));
            t.Texto(QStringLiteral("QRLAnio"), QRectF(173.8, 5.6, 9, Alto(12)), QString(), F(12));
            t.Texto(QStringLiteral("QRLLocalidad"), QRectF(110.0, 42.3, 60, Alto(pt)), QString(), F(pt));
            // The VAT condition boxes of the form: the owner's gets an "X".
            const char *codigos[] = {"CF", "EX", "RI", "RM", "NR"};
            // The boxes start 18 mm apart: CF at 100, EX at 118, RI at 136, RM at 154 and NR at
            // 172. MarcarCondicionIva lists the same five codes, so a new one goes in both places.
            for (int i = 0; i < 5; ++i)
                t.Texto(QStringLiteral("QRLIva") + QString::fromLatin1(codigos[i]), QRectF(100.0 + i * 18.0, 46.8, 5, Alto(10)), QString(), F(10, true));
        }
        t.Texto(QStringLiteral("QRLSenior"), QRectF(18.0, 37.8, 120, Alto(pt)), QString(), F(pt)).elidir = true;
        t.Texto(QStringLiteral("QRLDomicilio"), QRectF(18.0, 42.3, 90, Alto(pt)), QString(), F(pt)).elidir = true;
        t.Texto(QStringLiteral("QRLCuit"), QRectF(18.0, 46.8, 60, Alto(pt)), QString(), F(pt));
    }
    // The reference captions of the pre-printed fee receipt (3) are on the paper.
    const bool rotulos = formato != 3;
    // The caption is created even where it is hidden, so its name exists in all three layouts.
    t.Texto(QStringLiteral("QRLRecibimos"), QRectF(1.1, yCuerpo, 42.6, Alto(10)), QStringLiteral("Recibi(mos) la suma de :"), F(10, true)).visible =
        rotulos;
    TElemento &letras = t.Texto(QStringLiteral("QRLMontoEnLetras"), QRectF(43.7, yCuerpo, generico ? 146 : 102.1, Alto(10) + lineaExtra),
                                QString(), F(10), Qt::AlignLeft | Qt::AlignTop);
    LetrasEnUnaLinea(letras).multilinea = generico;
    t.Texto(QStringLiteral("QRLEncabezado"), QRectF(1.1, yCuerpo + 5.1 + lineaExtra, 180, Alto(10)),
            QStringLiteral("En concepto de honorarios por administración de los siguientes alquileres:"), F(10, true))
        .visible = rotulos;
    t.Texto(QStringLiteral("QRLColInmueble"), QRectF(1.9, yColumnas, 35, Alto(11)), QStringLiteral("INMUEBLE"), F(11, true)).visible = rotulos;
    t.Texto(QStringLiteral("QRLColPeriodo"), QRectF(xPeriodo, yColumnas, 35, Alto(11)), QStringLiteral("PERIODO"), F(11, true)).visible = rotulos;
    t.Texto(QStringLiteral("QRLColImporte"), QRectF(xImporte, yColumnas, 20, Alto(11)), QStringLiteral("IMPORTE"), F(11, true)).visible = rotulos;

    TBanda &d = AgregarBanda(TTipoBanda::Detalle, 5.3, QStringLiteral("QRBandDetalle"));
    // Adds a detail field that looks up its row when it is called: m_filas is still empty here and
    // is filled later by CargarAlquileres or CargarDetalleLibre. The lambda holds this, so the
    // object has to stay in place while the fields are in use, and at throws for a row outside the
    // vector.
    const auto Campo = [&](const char *nombre, const QRectF &r, auto valor, int alineacion) -> TElemento & {
        return d.Campo(QString::fromLatin1(nombre), r, [this, valor](const TFila &f) { return valor(m_filas.at(size_t(f.fila))); }, F(8), alineacion);
    };
    Campo("QRDBInmueble", QRectF(1.9, 0.5, generico ? 60.3 : 38.6, Alto(8)), [](const TFilaReciboProp &f) { return f.inmueble; },
          Qt::AlignLeft | Qt::AlignTop)
        .ajustarAlto = true;
    Campo("QRDBPeriodo", QRectF(xPeriodo, 0.5, generico ? 92.1 : 102.4, Alto(8)), [](const TFilaReciboProp &f) { return f.periodo; },
          Qt::AlignLeft | Qt::AlignTop)
        .ajustarAlto = true;
    Campo("QRDBABSAPago", ADerecha(generico ? 160.9 : 151.1, 0.5, 8, 8), [](const TFilaReciboProp &f) { return f.absaPago; }, Derecha);
    Campo("QRDBImporte", ADerecha(generico ? 188.0 : 172.7, 0.5, 22, 8), [](const TFilaReciboProp &f) { return FormatearImporte(f.importe, 2); },
          Derecha);

    TBanda &p = AgregarBanda(TTipoBanda::PiePagina, generico ? 42.9 : 34.1, QStringLiteral("QRBandPie"));
    // The plain page opens its foot with a rule and "TOTALES:", so its totals sit 7 mm lower:
    // "Total $" is at 13.1 there and at 6.1 on the forms.
    const double y0 = generico ? 7.0 : 0;
    if (generico) {
        p.Linea(QPointF(0, 0.5), QPointF(190, 0.5));
        p.Texto(QString(), QRectF(1.6, 1.5, 40, Alto(10)), QStringLiteral("TOTALES:"), F(10, true));
        p.Texto(QString(), QRectF(1.9, 31.0, 60, Alto(10)), RepetirCaracter(u'.', 50), F(10));
        p.Texto(QString(), QRectF(16.9, 36.5, 50, Alto(10)), QStringLiteral("Firma y aclaración"), F(10));
    }
    // Adds one line of the totals. rotulos hides the caption on layout 3, while the amount is
    // visible on all three. Both get names because Armar hides or rewords some of them on the
    // plain page.
    const auto Linea = [&](const char *rotulo, const char *nombre, const char *valor, double y) {
        p.Texto(QString::fromLatin1(nombre), QRectF(2.1, y0 + y, 30, Alto(10)), QString::fromUtf8(rotulo), F(10, true)).visible = rotulos;
        p.Texto(QString::fromLatin1(valor), ADerecha(58, y0 + y, 27, 10), QString(), F(10, true), Derecha);
    };
    Linea("Total $", "QRLTotalRotuloPie", "QLTotal", 6.1);
    Linea("Honorarios", "QRLHonorariosRotulo", "QLHonorarios", 11.6);
    Linea("Pagado al prop", "QRLPagadoRotulo", "QLPagadoAlProp", 16.7);
    p.Texto(QStringLiteral("QRLTOTALRotulo"), QRectF(generico ? 120.0 : 138.6, y0 + 11.4, 22, Alto(14)), QStringLiteral("TOTAL"), F(14, true))
        .visible = rotulos;
    // The total after its caption (printed, or on the form's paper).
    p.Texto(QStringLiteral("QRLTotal"), generico ? ADerecha(188.0, y0 + 11.4, 44, 14) : ADerecha(173.3, y0 + 11.4, 173.3 - 155.5, 14), QString(),
            F(14, true), Derecha);
    // On the forms the note goes at the left, 25.9 down. On the plain page that height would fall
    // among the signature lines, so the note moves to x 60 and y 7.0 + 25.9 - 19 = 13.9.
    p.Texto(QStringLiteral("QRLNotaABSA"), QRectF(generico ? 60 : 4.0, y0 + 25.9 - (generico ? 19 : 0), 60, Alto(8)),
            QStringLiteral("(*) Se entrega ABSA Pago"), F(8))
        .visible = false;
    ImportesEnteros();
}

void TReciboPropHonorarios::CargarAlquileres(const TContextoReciboProp &c)
{
    // Rebuilds the rows from nothing. Each rent is followed by its own negative lines, and the
    // items come after the last rent.
    m_filas.clear();
    bool marca = false;
    for (const TAlquilerPagadoProp &p : c.datos.alquileres) {
        const TAlquiler &a = c.Contrato(p.idAlquiler);
        TFilaReciboProp fila;
        // The plain page takes the property text from the contract, the forms the one that comes
        // with the payment.
        fila.inmueble = m_formato == 6 ? a.Inmueble.GetDescripcionInterna() : p.inmueble;
        fila.periodo = ReciboPropietario::TextoDiasParciales(a, p.nroPago, p.anio, p.mes, m_formato == 3) +
                       ReciboPropietario::TextoPeriodo(p.mes, p.mesHasta, p.anio, p.anioHasta);
        if (m_formato == 6) fila.periodo += ReciboPropietario::TextoNroPago(p.nroPago, a.duracionContrato);
        fila.absaPago = ReciboPropietario::SeEntregaPagoABSA(p) ? QStringLiteral("(*)") : QString();
        marca = marca || !fila.absaPago.isEmpty();
        // Layout 3 passes the rent's own topeFacturable; 4 and 6 leave that argument to its
        // default.
        fila.importe = m_formato == 3 ? ReciboPropietario::ImporteTopeado(p, a, p.topeFacturable) : ReciboPropietario::ImporteTopeado(p, a);
        const TLineasPago lineas = ReciboPropietario::LineasTrasladadas(p, true);
        QString texto;
        Currency suma;
        for (const TLineaPago &l : lineas) {
            // Positive lines are folded into the rent's own row. Negative ones wait for the second
            // loop, and zero lines appear in neither.
            if (l.monto <= Currency()) continue;
            texto += QStringLiteral(" + ") + l.descripcion;
            if (m_formato != 3) texto += QStringLiteral(" ( ") + FormatearImporte(l.monto, 2) + QStringLiteral(" ) ");
            suma += ReciboPropietario::ParteDeLinea(l.monto, p, a);
        }
        // Text and amount are added together or not at all. With a rent of 1000 and shares of 300
        // and 200, the row shows 1500 and its period text names both lines; if the shares come to
        // zero, neither field is touched.
        if (suma > Currency()) {
            fila.periodo += texto;
            fila.importe += suma;
        }
        m_filas.push_back(fila);
        // Runs after push_back(fila), so that the deductions stand below the rent they belong to.
        for (const TLineaPago &l : lineas)
            if (l.monto < Currency()) m_filas.push_back({QString(), l.descripcion, l.monto, QString()});
    }
    for (const TItemReciboProp &i : c.datos.items) m_filas.push_back({QString(), i.descripcion, i.monto, QString()});
    cantidadFilas = int(m_filas.size());
    Mostrar(QStringLiteral("QRLNotaABSA"), marca);
}

void TReciboPropHonorarios::CargarDetalleLibre(const QString &texto, Currency total)
{
    m_filas.clear();
    for (const QString &pieza : ReciboPropietario::PiezasTextoLibre(texto, true)) m_filas.push_back({pieza, QString(), total, QString()});
    cantidadFilas = int(m_filas.size());
    Mostrar(QStringLiteral("QRDBPeriodo"), false);
    Mostrar(QStringLiteral("QRDBABSAPago"), false);
    Mostrar(QStringLiteral("QRLNotaABSA"), false);
    // The text column now reaches from 1.9 to 97.15, across the place of the period column at 43.4
    // or 63.0, which works because that column was hidden above. CargarAlquileres restores neither
    // width nor visibility, so an itemised receipt needs a new object.
    E(QStringLiteral("QRDBInmueble")).rect.setWidth(95.25);
}

void TReciboPropHonorarios::SetMontoEnLetras(const QString &texto)
{
    Poner(QStringLiteral("QRLMontoEnLetras"), m_facturaElectronica ? QStringLiteral("cero.") : texto);
}

void TReciboPropHonorarios::SetTotales(const QString &total, const QString &honorarios, const QString &pagado, const QString &totalPie)
{
    Poner(QStringLiteral("QLTotal"), total);
    // For an electronic invoice only the fee is replaced by zero; the other three texts print as
    // passed.
    Poner(QStringLiteral("QLHonorarios"), m_facturaElectronica ? FormatearImporte(Currency(), 2) : honorarios);
    Poner(QStringLiteral("QLPagadoAlProp"), pagado);
    SetTotalTexto(totalPie);
}

void TReciboPropHonorarios::MarcarCondicionIva(const QString &codigo)
{
    // Writes all five boxes on each call, an X in the matching one and a blank in the others, so
    // an earlier mark does not stay. The code is trimmed and compared without regard to case: " ri
    // " marks RI, and a code outside the list leaves all five blank.
    for (const char *c : {"CF", "EX", "RI", "RM", "NR"})
        Poner(QStringLiteral("QRLIva") + QString::fromLatin1(c), codigo.trimmed().compare(QString::fromLatin1(c), Qt::CaseInsensitive) == 0
                                                                   ? QStringLiteral("X")
                                                                   : QString());
}

void TReciboPropHonorarios::Armar(const TContextoReciboProp &c)
{
    const TDatosReciboProp &d = c.datos;
    const TDatosPropietarioImp &p = d.propietario;
    // Has to come before SetTotales and SetMontoEnLetras, which read it.
    m_facturaElectronica = c.FacturaElectronica();
    const QString honorarios = FormatearImporte(d.honorarios, 2), total = FormatearImporte(d.total, 2), pagar = FormatearImporte(d.pagarAProp, 2);
    if (d.detalleLibre) {
        CargarDetalleLibre(d.obs, d.total);
        // With free detail, layouts 4 and 6 show the fee in all four totals. Layout 3 keeps the
        // total and the amount paid in their own places and has the fee as its foot total.
        if (m_formato == 6) SetTotales(honorarios, honorarios, honorarios, honorarios);
        else if (m_formato == 4) SetTotales(honorarios, honorarios, honorarios, honorarios);
        else SetTotales(total, honorarios, pagar, honorarios);
    } else {
        CargarAlquileres(c);
        // Only the foot total depends on the layout here. With a total of 100000, a fee of 8000
        // and 92000 paid to the owner, it is 8000 on layout 3 and 92000 on 4 and 6.
        SetTotales(total, honorarios, pagar, m_formato == 3 ? honorarios : pagar);
    }
    CargarEncabezado(p.Nombre, p.Direccion, d.nroRecibo, p.CondicionIva, p.CUIT, p.Localidad, d.fecha);
    if (m_formato == 3) {
        // Comes after CargarEncabezado so that this value stands: 2024 prints as 24. An invalid
        // date leaves the box blank.
        Poner(QStringLiteral("QRLAnio"), d.fecha.isValid() ? QString::number(d.fecha.year() - 2000) : QString());
        MarcarCondicionIva(d.idCondIVA);
    } else {
        Poner(QStringLiteral("QRLIVA"), GetDescripcionCondicionIva(p.CondicionIva));
        Poner(QStringLiteral("QRLFecha"), FechaCortaImp(d.fecha));
    }
    // The words spell the fee and not the amount paid to the owner, because the sentence they
    // complete is about fees.
    SetMontoEnLetras(ReciboPropietario::EnLetras(d.moneda, d.honorarios));
    // What follows writes to elements that the constructor creates for the plain page alone, such
    // as QRLEmpresa and QRImage1, so layouts 3 and 4 leave here.
    if (m_formato != 6) return;
    const TEmpresa *e = EmpresaActual();
    Poner(QStringLiteral("QRLEmpresa"), e ? e->Nombre : QString());
    // Without a current company the caption prints with no number after it, the name stays blank
    // and the logo is not set.
    Poner(QStringLiteral("QRLTel"), QStringLiteral("Tel: ") + (e ? e->telefonos : QString()));
    if (e) E(QStringLiteral("QRImage1")).imagen = c.Logo(e->rutalogo.trimmed(), e->UrlLogo());
    // A VAT condition the agency prints without its fees: the rents alone.
    if (d.idCondIVA.trimmed() == QStringLiteral("NC") && !ReciboPropietario::ImprimeHonorarios(QStringLiteral("NC"))) {
        // Reached when the trimmed code is NC and ImprimeHonorarios returns false for it. The
        // heading is reworded because it spoke of fees. The property and period columns are not in
        // the list below and still print.
        Poner(QStringLiteral("QRLEncabezado"), QStringLiteral("Detalle de Inmuebles liquidados:"));
        for (const char *n : {"QRLRecibimos", "QRLMontoEnLetras", "QRLColImporte", "QRDBImporte", "QRLTotalRotuloPie", "QLTotal", "QRLHonorariosRotulo",
                              "QLHonorarios", "QRLPagadoRotulo", "QLPagadoAlProp", "QRLIVARotulo", "QRLIVA"})
            Mostrar(QString::fromLatin1(n), false);
    }
    // The agency's own variant of this layout, kept in its layout texts.
    const TTextosDeFormato textos(6);
    // Comes after the VAT block, so both can apply to one receipt; the heading reworded there is
    // then hidden here.
    if (textos.Texto(QStringLiteral("variante")).trimmed() == QStringLiteral("1")) {
        for (const char *n : {"QRLIVARotulo", "QRLIVA", "QRLRecibimos", "QRLMontoEnLetras", "QRLEncabezado"}) Mostrar(QString::fromLatin1(n), false);
        const QString leyenda = textos.Texto(QStringLiteral("leyendaTotal"));
        Poner(QStringLiteral("QRLTotalRotuloPie"), leyenda);
        Poner(QStringLiteral("QRLTOTALRotulo"), leyenda);
    }
}

// ---- Layout 1 ------------------------------------------------------------------------

TFImpresionPagoPropFA::TFImpresionPagoPropFA()
{
    QuitarBandas();
    tamano = QPageSize(QSizeF(207.96, 280), QPageSize::Millimeter, QStringLiteral("Liquidación"), QPageSize::ExactMatch);
    AplicarMargenes();
    TBanda &t = AgregarBanda(TTipoBanda::Titulo, 60, QStringLiteral("QRBand1"));
    t.Texto(QStringLiteral("QRLDia"), QRectF(158.0, 8.0, 7, Alto(12)), QString(), F(12));
    t.Texto(QStringLiteral("QRLMes"), QRectF(165.4, 8.0, 7, Alto(12)), QString(), F(12));
    t.Texto(QStringLiteral("QRLAnio"), QRectF(173.8, 8.0, 9, Alto(12)), QString(), F(12));
    t.Texto(QStringLiteral("QRLSenior"), QRectF(25.0, 37.8, 120, Alto(10)), QString(), F(10)).elidir = true;
    t.Texto(QStringLiteral("QRLDomicilio"), QRectF(25.0, 42.3, 90, Alto(10)), QString(), F(10)).elidir = true;
    t.Texto(QStringLiteral("QRLLocalidad"), QRectF(120.0, 42.3, 60, Alto(10)), QString(), F(10)).elidir = true;
    t.Texto(QStringLiteral("QRLCuit"), QRectF(25.0, 46.8, 60, Alto(10)), QString(), F(10));
    t.Texto(QStringLiteral("QRLPeriodo"), QRectF(25.0, 52.0, 120, Alto(10)), QString(), F(10));
    TBanda &d = AgregarBanda(TTipoBanda::Detalle, 5, QStringLiteral("QRBandDetalle"));
    d.Campo(QStringLiteral("QRDBTotal"), ADerecha(30, 0.5, 28, 9), [this](const TFila &f) { return FormatearImporte(m_renglones.at(size_t(f.fila)).total, 2); },
            F(9), Derecha);
    d.Campo(QStringLiteral("QRDBInmueble"), QRectF(33, 0.5, 100, Alto(9)), [this](const TFila &f) { return m_renglones.at(size_t(f.fila)).inmueble; }, F(9))
        .elidir = true;
    d.Campo(QStringLiteral("QRDBInquilino"), QRectF(135, 0.5, 55, Alto(9)), [this](const TFila &f) { return m_renglones.at(size_t(f.fila)).inquilino; },
            F(9))
        .elidir = true;
    TBanda &s = AgregarBanda(TTipoBanda::SubDetalle, 4.2, QStringLiteral("QRSubDetalle"));
    // Gives the number of sub-rows for rent f, 0 when it has no lines. In the fields below,
    // filaMaestra picks the rent and fila the line inside it: for a rent with three lines, fila
    // runs from 0 to 2.
    s.filas = [this](int f) { return int(m_renglones.at(size_t(f)).lineas.size()); };
    s.Campo(QStringLiteral("QRDBLineaDescripcion"), QRectF(40, 0.3, 90, Alto(8)),
            [this](const TFila &f) { return m_renglones.at(size_t(f.filaMaestra)).lineas.at(size_t(f.fila)).descripcion; }, F(8))
        .elidir = true;
    s.Campo(QStringLiteral("QRDBLineaMonto"), ADerecha(160, 0.3, 25, 8),
            [this](const TFila &f) { return FormatearImporte(m_renglones.at(size_t(f.filaMaestra)).lineas.at(size_t(f.fila)).monto, 2); }, F(8),
            Derecha);
    TBanda &p = AgregarBanda(TTipoBanda::PiePagina, 70, QStringLiteral("QRBandPie"));
    // This block and QRMMontos share top, height and font, so that each description stands level
    // with its amount. Change these in both or in neither.
    TElemento &desc = p.Texto(QStringLiteral("QRMDescripciones"), QRectF(33, 2, 100, 25), QString(), F(9), Qt::AlignLeft | Qt::AlignTop);
    desc.multilinea = true;
    TElemento &montos = p.Texto(QStringLiteral("QRMMontos"), QRectF(135, 2, 25, 25), QString(), F(9), Qt::AlignRight | Qt::AlignTop);
    montos.multilinea = true;
    p.Texto(QStringLiteral("QRLSubTotal1"), ADerecha(185, 30, 30, 10), QString(), F(10), Derecha);
    p.Texto(QStringLiteral("QRLHonorarios"), ADerecha(185, 36, 30, 10), QString(), F(10), Derecha);
    p.Texto(QStringLiteral("QRLSubTotal2"), ADerecha(185, 42, 30, 10), QString(), F(10), Derecha);
    p.Texto(QStringLiteral("QRLTotal"), ADerecha(185, 50, 35, 12), QString(), F(12, true), Derecha);
    LetrasEnUnaLinea(p.Texto(QStringLiteral("QRLMontoEnLetras"), QRectF(5, 57, 180, Alto(10)), QString(), F(10)));
    p.Texto(QStringLiteral("QRLObs"), QRectF(5, 63, 180, Alto(9)), QString(), F(9)).elidir = true;
    ImportesEnteros();
}

void TFImpresionPagoPropFA::Armar(const TContextoReciboProp &c)
{
    const TDatosReciboProp &d = c.datos;
    const TDatosPropietarioImp &p = d.propietario;
    m_renglones.clear();
    for (const TAlquilerPagadoProp &f : d.alquileres) {
        const TInmueble &i = c.Contrato(f.idAlquiler).Inmueble;
        // Gives, for example, "( 15) Casa En Calle 100": code and type come from the contract's
        // property, the address from the payment.
        const QString texto = QStringLiteral("( ") + i.GetCodigo() + QStringLiteral(") ") + i.GetNombreTipoInmueble() + QStringLiteral(" En ") + f.inmueble;
        // Each rent as the owner is paid it (late interest out, the lines
        // carried to the owner in): the rents add up to the settlement's total.
        m_renglones.push_back({f.totalProp, texto, f.inquilino, f.lineas});
    }
    cantidadFilas = int(m_renglones.size());
    // Filled in step, one entry each per item, because both lists are joined with line breaks and
    // read across the page.
    QStringList desc, montos;
    for (const TItemReciboProp &i : d.items) {
        desc << i.descripcion;
        montos << FormatearImporte(i.monto, 2);
    }
    Poner(QStringLiteral("QRMDescripciones"), desc.join(u'\n'));
    Poner(QStringLiteral("QRMMontos"), montos.join(u'\n'));
    const Currency total = d.totalAlquileresProp;
    Poner(QStringLiteral("QRLSubTotal1"), FormatearImporte(total, 2));
    Poner(QStringLiteral("QRLHonorarios"), FormatearImporte(d.honorarios, 2));
    Poner(QStringLiteral("QRLSubTotal2"), FormatearImporte(total - d.totalComision - d.TotalItems(), 2));
    Poner(QStringLiteral("QRLPeriodo"), d.periodo);
    SetTotal(d.pagarAProp);
    Poner(QStringLiteral("QRLMontoEnLetras"), ReciboPropietario::EnLetras(d.moneda, d.pagarAProp));
    Poner(QStringLiteral("QRLObs"), d.obs);
    CargarEncabezado(p.Nombre, p.Direccion, d.nroRecibo, p.CondicionIva, p.CUIT, p.Localidad, d.fecha);
    // Written after CargarEncabezado so that the two-digit year stands, as 24 for 2024; an invalid
    // date gives a blank.
    Poner(QStringLiteral("QRLAnio"), d.fecha.isValid() ? QString::number(d.fecha.year()).right(2) : QString());
}

// ---- Layout 2 ------------------------------------------------------------------------

TFImpresionPagoPropFB::TFImpresionPagoPropFB()
{
    QuitarBandas();
    tamano = QPageSize(QSizeF(207.96, 161.13), QPageSize::Millimeter, QStringLiteral("Recibo"), QPageSize::ExactMatch);
    AplicarMargenes();
    // One title band holds the whole receipt. The items become lines of the text in QRMDetalle, so
    // Armar has no row count to set.
    TBanda &t = AgregarBanda(TTipoBanda::Titulo, 130, QStringLiteral("QRBand1"));
    t.Texto(QStringLiteral("QRLDia"), QRectF(150.0, 8.0, 8, Alto(12)), QString(), F(12));
    t.Texto(QStringLiteral("QRLMes"), QRectF(159.0, 8.0, 8, Alto(12)), QString(), F(12));
    t.Texto(QStringLiteral("QRLAnio"), QRectF(168.0, 8.0, 14, Alto(12)), QString(), F(12));
    t.Texto(QStringLiteral("QRLSenior"), QRectF(25.0, 37.8, 150, Alto(10)), QString(), F(10)).elidir = true;
    LetrasEnUnaLinea(t.Texto(QStringLiteral("QRLMontoEnLetras"), QRectF(25.0, 46.0, 160, Alto(10)), QString(), F(10)));
    // The box ends at 55.0 + 50 = 105, above the total at 110. The text wraps and shrinks to stay
    // inside it.
    TElemento &det = t.Texto(QStringLiteral("QRMDetalle"), QRectF(5.0, 55.0, 180, 50), QString(), F(10), Qt::AlignLeft | Qt::AlignTop);
    det.multilinea = true;
    det.encoger = true;
    t.Texto(QStringLiteral("QRLTotal"), ADerecha(185, 110, 40, 12), QString(), F(12, true), Derecha);
    // Owner data that this receipt does not print. CargarEncabezado receives all three values, so
    // check how it uses these names before removing one.
    for (const char *n : {"QRLDomicilio", "QRLLocalidad", "QRLCuit"}) t.Texto(QString::fromLatin1(n), QRectF(0, 0, 1, 1), QString(), F(8)).visible = false;
    ImportesEnteros();
}

void TFImpresionPagoPropFB::Armar(const TContextoReciboProp &c)
{
    const TDatosReciboProp &d = c.datos;
    CargarEncabezado(d.propietario.Nombre, d.propietario.Direccion, d.nroRecibo, d.propietario.CondicionIva, d.propietario.CUIT,
                     d.propietario.Localidad, d.fecha);
    Poner(QStringLiteral("QRLMontoEnLetras"), ReciboPropietario::EnLetras(d.moneda, d.pagarAProp));
    QStringList lineas;
    // front() on an empty vector is undefined behaviour, so a receipt without rents gets an empty
    // address. With several rents the sentence names the property of the first.
    const QString direccion = d.alquileres.empty() ? QString() : d.alquileres.front().inmueble;
    lineas << QString(22, u' ') + QStringLiteral("Cobro de alquiler correspondientes al mes de ") + d.periodo +
                  QStringLiteral(". Por propiedad ubicada en ") + direccion + u'.';
    // Skipped when empty, so that no blank line appears between the sentence and the items.
    if (!d.obs.isEmpty()) lineas << d.obs;
    for (const TItemReciboProp &i : d.items) lineas << i.descripcion + QStringLiteral("  ") + FormatearImporte(i.monto, 2);
    Poner(QStringLiteral("QRMDetalle"), lineas.join(u'\n'));
    SetTotal(d.pagarAProp);
}
