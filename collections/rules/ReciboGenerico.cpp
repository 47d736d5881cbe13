/*
 * Builds the generic tenant receipt and holds the filling steps shared with other layouts that
 * list extra concepts. The constructor creates every element under a fixed name, and the filling
 * steps then find elements by that name and set text or visibility. Data runs from the header and
 * body texts to the amounts: total and balance, detail lines, interest, and last the billable cap.
 * Later steps deliberately overwrite texts written by earlier ones, so their order matters. The
 * two running sums are the state that links the detail step to the cap step.
 */
#include "collections/rules/ReciboGenerico.h"
#include "contracts/rules/Alquiler.h"
#include "base/EnLetras.h"
#include "base/Funciones.h"
#include "db/FuncionesBD.h"
#include "session/Globales.h"


// ---- The family ---------------------------------------------------------------

void TReciboConConceptos::Poner(const QString &elemento, const QString &texto)
{
    // An element the sheet does not have is skipped without any error, which lets shared steps
    // write labels that only some layouts create. A misspelled name is skipped just as quietly.
    if (TElemento *e = Elemento(elemento)) e->texto = texto;
}

// Changes visibility only; the text stays in the element, so hiding and filling can happen in
// either order.
void TReciboConConceptos::Mostrar(const QString &elemento, bool visible)
{
    if (TElemento *e = Elemento(elemento)) e->visible = visible;
}

void TReciboConConceptos::SetVencimiento(const QString &texto) { Poner(QStringLiteral("QRLVencimiento"), texto); }

void TReciboConConceptos::AgregarLinea(const QString &descripcion, const QString &monto)
{
    // Both lists grow by one entry per call, so entry n of the descriptions belongs to entry n of
    // the amounts.
    m_desc << descripcion;
    m_montos << monto;
    // The heading and its rule start hidden, so a receipt without extra lines shows neither.
    Mostrar(QStringLiteral("QROtrosConceptos"), true);
    Mostrar(QStringLiteral("QROtrosConceptosLinea"), true);
    VolcarMemos();
}

// Rewrites both memos from the whole lists instead of appending, so calling it again changes
// nothing. Two entries "A" and "B" give "A", a line break and "B", and the amounts are joined the
// same way to keep the rows level.
void TReciboConConceptos::VolcarMemos()
{
    Poner(QStringLiteral("QROtrosConceptosDesc"), m_desc.join(u'\n'));
    Poner(QStringLiteral("QROtrosConceptosMonto"), m_montos.join(u'\n'));
}

// Reverses what SetSaldo or CargarPagoACuenta showed earlier. Both ways of printing a capped total
// call it, because the balances are filled in before the cap is applied.
void TReciboConConceptos::OcultarSaldos()
{
    for (const char *n : {"QRLTextSaldo", "QRLSaldo", "QRLSaldoAlquilerRotulo", "QRLSaldoAlquiler"}) Mostrar(QString::fromLatin1(n), false);
}

// The sign of the amount is not checked: a zero or negative balance is shown too.
void TReciboConConceptos::MostrarSaldoAlquiler(Currency importe)
{
    Mostrar(QStringLiteral("QRLSaldoAlquilerRotulo"), true);
    Mostrar(QStringLiteral("QRLSaldoAlquiler"), true);
    Poner(QStringLiteral("QRLSaldoAlquiler"), FormatearImporte(importe, 2));
}

void TReciboConConceptos::CargarPagoACuenta(const TPagoACuentaRecibo &fila, const TContextoRecibo &c)
{
    // The total, concept and words written here are provisional under a billable cap, where
    // SetTotalPagoACuenta replaces them.
    SetTotal(fila.aCuenta);
    Poner(QStringLiteral("QRConcepto"), QStringLiteral("PAGO A CUENTA"));
    Poner(QStringLiteral("QRLMontoEnLetras"), c.moneda + u' ' + ImporteEnLetras(fila.aCuenta));
    // Rent still owed and interest, both as the row recorded them, are printed as one figure: 300
    // and 20 show as 320.
    MostrarSaldoAlquiler(fila.saldoAlaFecha + fila.moraAlaFecha);
    Mostrar(QStringLiteral("QRLTextSaldo"), true);
    Mostrar(QStringLiteral("QRLSaldo"), true);
    Poner(QStringLiteral("QRLTextSaldo"), ReciboInquilino::TextoSaldoAl(c.hoy));
    // Unlike SetSaldo, this prints the balance even when it is zero, which is also the result when
    // the row has no positive payment id.
    Poner(QStringLiteral("QRLSaldo"), FormatearImporte(ReciboInquilino::SaldoConMora(fila.idPagoAlquiler, c.hoy), 2));
}

void TReciboConConceptos::SetSaldo(Currency saldo, const QDate &hoy)
{
    // With nothing owed, the balance labels stay hidden and the concept keeps the text it already
    // had.
    if (saldo <= Currency()) return;
    Mostrar(QStringLiteral("QRLTextSaldo"), true);
    Mostrar(QStringLiteral("QRLSaldo"), true);
    Poner(QStringLiteral("QRLTextSaldo"), ReciboInquilino::TextoSaldoAl(hoy));
    Poner(QStringLiteral("QRLSaldo"), FormatearImporte(saldo, 2));
    // Replaces the concept written by SetDatosCuerpo, so the body texts have to be filled in
    // before the balance.
    Poner(QStringLiteral("QRConcepto"), QStringLiteral("PAGO A CUENTA"));
}

void TReciboConConceptos::CargarDetalle(const TLineasPago &lineas, const TContextoRecibo &c)
{
    // Only the sums restart. The memo lists keep their rows, so a second call on the same object
    // would add its lines below the earlier ones.
    m_negativos = m_positivos = Currency();
    // Under a billable cap this text is replaced by the cap itself, through SetAlquiler.
    Poner(QStringLiteral("QRAlq"), c.datos.textoAlquiler);
    // Every line printed is added, so the lines and the rent (the cap under
    // it) add up to the total.
    for (const TLineaPago &l : ReciboInquilino::LineasConTope(lineas, c.datos, c.contrato)) {
        // Lines of 500, -200 and 100 give 600 in m_positivos and -200 in m_negativos. The negative
        // sum keeps its sign, so whoever uses it must add it, not subtract it.
        if (l.monto >= Currency()) m_positivos += l.monto;
        else m_negativos += l.monto;
        AgregarLinea(l.descripcion, FormatearImporte(l.monto, 2));
    }
}

// Interest gets a row in the memos but is left out of the running sums. AplicarTope adds montoMora
// on its own, so summing it here as well would count it twice.
void TReciboConConceptos::AgregarMora(const QString &texto) { AgregarLinea(QStringLiteral("Mora"), texto); }

void TReciboConConceptos::SetAlquiler(Currency tope) { Poner(QStringLiteral("QRAlq"), FormatearImporte(tope, 2)); }

void TReciboConConceptos::SetTotalPagoACuenta(const TPagoACuentaRecibo &fila, Currency debido, const QString &moneda)
{
    // Strictly less: a payment equal to the amount due is named "ALQUILER". The printed amount is
    // the smaller of the two, so with 1000 due, a payment of 1200 prints 1000 and one of 700
    // prints 700 as "PAGO A CUENTA".
    const bool parcial = fila.aCuenta < debido;
    const Currency monto = parcial ? fila.aCuenta : debido;
    Poner(QStringLiteral("QRConcepto"), parcial ? QStringLiteral("PAGO A CUENTA") : QStringLiteral("ALQUILER"));
    SetTotal(monto);
    // The generic sheet has no element with this name, so there the call has no effect; QRLTotal
    // carries the amount.
    Poner(QStringLiteral("QRLtotalRecibo"), FormatearImporte(monto, 2));
    Poner(QStringLiteral("QRLMontoEnLetras"), moneda + u' ' + ImporteEnLetras(monto));
    OcultarSaldos();
    // Hides the printed memos only; Descripciones() and Montos() still return the lines.
    Mostrar(QStringLiteral("QROtrosConceptosDesc"), false);
    Mostrar(QStringLiteral("QROtrosConceptosMonto"), false);
}

// Takes texts that are already formatted and overwrites the total, words and concept left by the
// earlier steps.
void TReciboConConceptos::SetTotales(const QString &total, const QString &letras, const QString &concepto)
{
    Poner(QStringLiteral("QRLMontoEnLetras"), letras);
    Poner(QStringLiteral("QRConcepto"), concepto);
    SetTotalTexto(total);
    Poner(QStringLiteral("QRLtotalRecibo"), total);
    OcultarSaldos();
}

// Recomputes the total from the cap instead of the rent. It reads the running sums, so
// CargarDetalle must have run first, and it replaces the texts of the uncapped total, so it has to
// come last.
void TReciboConConceptos::AplicarTope(const TContextoRecibo &c, bool restarCredito, bool compararSiempre)
{
    const TDatosRecibo &d = c.datos;
    const Currency tope = c.contrato.GetTopeFacturableDelMes(d.nroPago);
    SetAlquiler(tope);
    // The uncovered part of the cap is among the negative lines.
    Currency debido = tope + m_negativos + m_positivos + d.montoMora;
    // With a cap of 1000, lines of -200 and 50, and interest of 30, debido is 880 at this point. A
    // current-account credit of 80 then lowers it to 800 when restarCredito is set.
    if (restarCredito) debido -= d.saldoUsadoCtaCte;
    if (d.pagoACuenta) {
        SetTotalPagoACuenta(*d.pagoACuenta, debido, c.moneda);
        // Takes the same minimum that SetTotalPagoACuenta prints, so the hook receives the amount
        // on the sheet. The two must be changed together.
        TotalDelTope(std::min(d.pagoACuenta->aCuenta, debido));
        return;
    }
    QString concepto = QStringLiteral("ALQUILER");
    Currency monto = debido;
    // With 800 due and both total and aCuenta at 500, compararSiempre prints 500 as "PAGO A
    // CUENTA"; without it, the equal figures skip the comparison and 800 is printed as "ALQUILER".
    // A payment above the amount due still prints the amount due.
    if ((compararSiempre || d.total != d.aCuenta) && d.aCuenta < debido) {
        concepto = QStringLiteral("PAGO A CUENTA");
        monto = d.aCuenta;
    }
    SetTotales(FormatearImporte(monto, 2), c.moneda + u' ' + ImporteEnLetras(monto) + QStringLiteral(" . _____"), concepto);
    TotalDelTope(monto);
}

void TReciboConConceptos::ArmarImportes(const TContextoRecibo &c)
{
    const TDatosRecibo &d = c.datos;
    // An on-account row brings its own amount and recorded balances; otherwise the total is what
    // was paid and the balance is worked out at c.hoy.
    if (d.pagoACuenta) {
        CargarPagoACuenta(*d.pagoACuenta, c);
    } else {
        SetTotal(d.aCuenta);
        SetSaldo(ReciboInquilino::SaldoConMora(d.idPago, c.hoy), c.hoy);
    }
    // Has to precede the cap step, which needs the sums this call leaves behind.
    CargarDetalle(ReciboInquilino::Lineas(d), c);
    // Comes after the detail so that interest is the last row of the memos; a zero amount adds no
    // row.
    if (d.montoMora > Currency()) AgregarMora(FormatearImporte(d.montoMora, 2));
    // The first flag takes the used credit off the amount due, the second compares the payment
    // with it in every case.
    if (ReciboInquilino::AplicaTope(c.contrato)) AplicarTope(c, true, true);
}

// ---- Layouts 6 and 9 ------------------------------------------------------------

TFImpresionPagoInqGenerico::TFImpresionPagoInqGenerico(bool a5) : m_a5(a5)
{
    // The base constructor has already drawn its own bands with names reused below, such as
    // QRLSenior and QRLTotal; leaving them would put those elements on the sheet twice.
    QuitarBandas();
    // On A5, k is about 0.725, so a width of 45 mm becomes about 32.6 mm. On A4 both factors are 1
    // and the coordinates are used as written.
    const double k = a5 ? 137.8 / 190.0 : 1.0;            // the A5 sheet keeps the A4 arrangement, narrower
    const double ky = a5 ? 116.2 / 202.1 : 1.0;           // and shorter in the detail band
    const double cuerpo = a5 ? 8 : 10;
    // Sizes are given for A4 and reduced to 0.8 on A5, so 10 points become 8.
    const auto F = [&](double pt, bool negrita = false, bool cursiva = false) { return FuenteFormulario(a5 ? pt * 0.8 : pt, negrita, cursiva); };
    if (a5) {
        tamano = QPageSize(QPageSize::A5);
        margenes = QMarginsF(5, 5, 5, 5);
    } else {
        tamano = QPageSize(QPageSize::A4);
        margenes = QMarginsF(10, 10, 10, 10);
    }
    // Must follow the margin assignments, because it replaces the top and left values with the
    // company's settings. Only the right and bottom ones set above survive.
    AplicarMargenes();
    const double ancho = a5 ? 137.8 : 190.0;
    const double h = a5 ? 4 : 5;

    TBanda &t = AgregarBanda(TTipoBanda::Titulo, a5 ? 66.7 : 74.9, QStringLiteral("QRBand1"));
    t.Imagen(QStringLiteral("QRImage1"), QRectF(1.9 * k, 2.1, 75.7 * k, 27.5 * k));
    t.Recuadro(QRectF(79.6 * k, 5.0, 13.5 * k, 17.5 * k));
    t.Texto(QStringLiteral("QRLX"), QRectF(79.6 * k, 5.0, 13.5 * k, 17.5 * k), QStringLiteral("X"), F(34, true), Qt::AlignCenter);
    t.Texto(QString(), QRectF(96.0 * k, 4.0, 45 * k, 8), QStringLiteral("Recibo"), F(18, true));
    t.Texto(QString(), QRectF(96.3 * k, 11.9, 45 * k, 4), QStringLiteral("No válido como factura"), F(8));
    // The A4 position, 144.5 mm from the left, lies beyond the 137.8 mm width of the A5 sheet, so
    // there the date goes under the note about invoices.
    if (a5) {
        t.Texto(QStringLiteral("QRLFechaRotulo"), QRectF(96.0, 16.4, 12, h), QStringLiteral("Fecha"), F(10, true));
        t.Texto(QStringLiteral("QRLFecha"), QRectF(108.5, 16.4, 29, h + 1), QString(), F(12, true));
    } else {
        t.Texto(QStringLiteral("QRLFechaRotulo"), QRectF(144.5, 5.6, 12, h), QStringLiteral("Fecha"), F(10, true));
        t.Texto(QStringLiteral("QRLFecha"), QRectF(156.9, 5.0, 33, 6), QString(), F(12, true));
    }
    t.Texto(QStringLiteral("QRLEmpresa"), QRectF(3.7, 30.7 * (a5 ? 0.85 : 1), ancho - 4, 7), QString(), F(14, true, true));
    t.Texto(QStringLiteral("QRLTel"), QRectF(3.7, 37.0 * (a5 ? 0.85 : 1), ancho - 4, 6), QString(), F(12, true, true));
    if (!a5) t.Linea(QPointF(0, 45.8), QPointF(ancho, 45.8));
    // Each call creates two elements, the value and a caption named with the suffix "Rotulo".
    // Armar relies on that suffix to hide the VAT caption.
    const auto par = [&](const QString &nombre, const QString &rotulo, double xr, double xv, double y, double w) {
        ReciboInquilino::RotuloYValor(t, nombre, rotulo, xr, xv, y, w, h, F(10), F(10));
    };
    // The narrow sheet stacks the five fields one per row; A4 fits them in three rows using a
    // second column.
    if (a5) {
        par(QStringLiteral("QRLSenior"), QStringLiteral("Señor:"), 1.6, 22, 45.0, ancho - 22);
        par(QStringLiteral("QRLDomicilio"), QStringLiteral("Domicilio:"), 1.6, 22, 49.5, ancho - 22);
        par(QStringLiteral("QRLLocalidad"), QStringLiteral("Localidad:"), 1.6, 22, 53.7, ancho - 22);
        par(QStringLiteral("QRLCuit"), QStringLiteral("Cuit:"), 1.6, 22, 57.9, ancho - 22);
        par(QStringLiteral("QRLIVA"), QStringLiteral("Categoría IVA:"), 1.6, 22, 62.4, ancho - 22);
    } else {
        par(QStringLiteral("QRLSenior"), QStringLiteral("Señor:"), 1.6, 17.2, 52.1, 100);
        par(QStringLiteral("QRLLocalidad"), QStringLiteral("Localidad:"), 120.9, 140.0, 52.1, 50);
        par(QStringLiteral("QRLDomicilio"), QStringLiteral("Domicilio:"), 1.6, 17.2, 56.6, 95);
        par(QStringLiteral("QRLIVA"), QStringLiteral("Categoría IVA:"), 114.8, 140.0, 56.6, 50);
        par(QStringLiteral("QRLCuit"), QStringLiteral("Cuit:"), 1.6, 17.2, 61.1, 95);
    }
    // Filled, never printed here (the pre-printed layouts print them).
    for (const char *n : {"QRLDia", "QRLMes", "QRLAnio", "QRLCalle", "QRLNumero", "QRLPiso", "QRLDpto", "QRLLocalidadInmueble",
                          "QRLPropietario2", "QRLVencimiento"})
        t.Texto(QString::fromLatin1(n), QRectF(0, 0, 10, h), QString(), F(cuerpo)).visible = false;

    TBanda &d = AgregarBanda(TTipoBanda::Titulo, a5 ? 116.2 : 202.1, QStringLiteral("QRBand3"));
    const QFont negrita = F(10, true);
    // The amount in words takes three lines of the detail: what stands
    // below it, down to the other concepts, sits that much lower (the
    // totals at the foot stay where they are).
    const double yLetras = 16.1, yTotales = 140.0, lineasExtra = 6.0;
    // Both bounds are exclusive: 16.1 stays in place, 22.8 becomes 28.8, and 148.7 is not shifted.
    // The result is then scaled, so 28.8 ends at about 16.6 mm on A5.
    const auto Y = [&](double y) { return (y > yLetras && y < yTotales ? y + lineasExtra : y) * ky; };
    d.Texto(QString(), QRectF(4.2 * k, Y(1.3), 40, h), QStringLiteral("DETALLES:"), negrita);
    d.Linea(QPointF(0, Y(5.6) + 1), QPointF(ancho, Y(5.6) + 1));
    // The captions are in the body's size, so their values stand as far
    // from them as that size needs (the A5 sheet shrinks the places more
    // than the letters).
    const double kRotulo = a5 ? 0.8 : 1.0;
    // The value column is scaled by 0.8 like the letters, not by k: 46.6 becomes about 37.3 on A5,
    // where k would give 33.8 and crowd the caption. The value takes the remaining width of the
    // sheet.
    const auto par2 = [&](const QString &nombre, const QString &rotulo, double xv, double y) {
        ReciboInquilino::RotuloYValor(d, nombre, rotulo, 4.2 * k, xv * kRotulo, Y(y), ancho - xv * kRotulo, h, negrita, F(10));
    };
    par2(QStringLiteral("QRLMontoEnLetras"), QStringLiteral("Recibi(mos) la suma de :"), 46.6, 16.1);
    par2(QStringLiteral("QRConcepto"), QStringLiteral("En concepto de :"), 33.6, 22.8);
    par2(QStringLiteral("QRLDireccion"), QStringLiteral("Del inmueble ubicado en :"), 50.3, 29.4);
    par2(QStringLiteral("QRperiodo"), QStringLiteral("Correspondiente al mes de :"), 52.6, 35.7);
    par2(QStringLiteral("QRLPropietario"), QStringLiteral("Por cuenta y orden de:"), 44.2, 41.8);
    // The words, the receipt's legal text, wrap in their lines and never
    // end cut: a size smaller when even those are not enough.
    TElemento &letras = *Elemento(QStringLiteral("QRLMontoEnLetras"));
    // RotuloYValor turns eliding on for each value, so it has to be switched off here before
    // wrapping can take over.
    letras.elidir = false;
    letras.multilinea = true;
    letras.encoger = true;
    letras.alineacion = Qt::AlignLeft | Qt::AlignTop;
    // Fills the gap down to the concept row less 0.3 mm: 28.8 - 16.1 - 0.3 = 12.4 mm on A4 and
    // about 7 mm on A5.
    letras.rect.setHeight(Y(22.8) - Y(yLetras) - 0.3);
    d.Texto(QStringLiteral("QRAlqRotulo"), QRectF(122.5 * k, Y(48.7), 22 * k, h), QStringLiteral("Alquiler :"), negrita);
    // Amounts are right-aligned on their right edge and grow to the left.
    const double finAlq = (144.2 + 26.2) * k;
    // The right edge is at 170.4 mm on A4, nearly level with the memo amounts, which end at 170.9.
    // The box reaches back over the caption's area, so a long amount has room before it shrinks.
    d.Texto(QStringLiteral("QRAlq"), QRectF(finAlq - 60 * k, Y(48.7), 60 * k, h), QString(), F(10), Qt::AlignRight | Qt::AlignVCenter).encoger =
        true;
    d.Texto(QStringLiteral("QROtrosConceptos"), QRectF(40.5 * k, Y(54.0), 40, h), QStringLiteral("Otros conceptos:"), negrita).visible = false;
    // The rule is given a name so that it can be found and toggled together with the heading; the
    // name must be set before the Mostrar call below.
    d.Linea(QPointF(40.5 * k, Y(58.5) + 1), QPointF((139.7 + 31.2) * k, Y(58.5) + 1)).nombre = QStringLiteral("QROtrosConceptosLinea");
    Mostrar(QStringLiteral("QROtrosConceptosLinea"), false);
    // Starting at 66.3 mm on A4, the memos end at 136.9, above the rule at 148.7. On A5 they end
    // at about 82.3, above 85.5.
    const double altoMemo = a5 ? 44.2 : 70.6;
    TElemento &desc = d.Texto(QStringLiteral("QROtrosConceptosDesc"), QRectF(54.0 * k, Y(60.3), 83.9 * k, altoMemo), QString(), F(10),
                              Qt::AlignLeft | Qt::AlignTop);
    desc.multilinea = true;
    // The box starts 20 mm further left to give wide amounts room, while its right edge stays at
    // 139.7 - 20 + 51.2 = 170.9 mm, where the rule above also ends.
    TElemento &montos = d.Texto(QStringLiteral("QROtrosConceptosMonto"), QRectF(139.7 * k - 20 * k, Y(60.3), 51.2 * k, altoMemo), QString(),
                                F(10), Qt::AlignRight | Qt::AlignTop);
    montos.multilinea = true;
    montos.encoger = true;
    d.Linea(QPointF(0, Y(148.7)), QPointF(ancho, Y(148.7)));
    d.Texto(QString(), QRectF(4.2 * k, Y(152.9) - 1.5, 40, h), QStringLiteral("TOTALES:"), negrita);
    d.Linea(QPointF(0, Y(155.8) + 1), QPointF(ancho, Y(155.8) + 1));
    // The four balance elements start hidden; the amount steps show them when there is a balance
    // to print.
    d.Texto(QStringLiteral("QRLTextSaldo"), QRectF(104.8 * k, Y(165.1), 43 * k, h), QString(), F(10)).visible = false;
    TElemento &saldo = d.Texto(QStringLiteral("QRLSaldo"), QRectF(ancho - 40 * k, Y(165.1), 40 * k, h), QString(), F(10),
                               Qt::AlignRight | Qt::AlignVCenter);
    saldo.visible = false;
    saldo.encoger = true;
    d.Texto(QStringLiteral("QRLSaldoAlquilerRotulo"), QRectF(110.9 * k, Y(171.4), 40 * k, h), QStringLiteral("Saldo Alquiler:"), negrita)
        .visible = false;
    TElemento &saldoAlquiler = d.Texto(QStringLiteral("QRLSaldoAlquiler"), QRectF(ancho - 40 * k, Y(171.4), 40 * k, h), QString(), F(10),
                                       Qt::AlignRight | Qt::AlignVCenter);
    saldoAlquiler.visible = false;
    saldoAlquiler.encoger = true;
    // The total and signature positions are set for each sheet size directly and do not pass
    // through Y, so changing lineasExtra or ky leaves them in place.
    const double yTotal = a5 ? 108.5 : 177.3;
    d.Texto(QStringLiteral("QRLTotalRotulo"), QRectF(a5 ? 70 : 115.6, yTotal, 30, h + 2), QStringLiteral("TOTAL :"), F(14, true));
    d.Texto(QStringLiteral("QRLTotal"), QRectF(ancho - 75 * k, yTotal, 75 * k, h + 2), QStringLiteral("0.00"), F(14, true),
            Qt::AlignRight | Qt::AlignVCenter)
        .encoger = true;
    d.Texto(QString(), QRectF(1.9, a5 ? 103.5 : 187.8, 60, h), RepetirCaracter(u'.', 50), F(10));
    d.Texto(QString(), QRectF(a5 ? 12 : 16.9, a5 ? 108.5 : 194.2, 50, h), QStringLiteral("Firma y aclaración"), F(10));
}

void TFImpresionPagoInqGenerico::SetDatosEncabezado(const QString &nombre, const QString &domicilio, const QString &nroRecibo,
                                                    const QString &condicionIva, const QString &cuit, const QString &localidad,
                                                    const QDate &fecha, const TCargaLogo &logo)
{
    SetEncabezado(nombre, domicilio, nroRecibo, condicionIva, cuit, localidad, fecha);
    // Must follow SetEncabezado, which writes the year with four digits: 2024 becomes "24" here.
    // An invalid date leaves the label empty.
    Poner(QStringLiteral("QRLAnio"), fecha.isValid() ? QString::number(fecha.year() - 2000) : QString());
    // SetEncabezado accepts the VAT condition but does not write it, so it is filled in here.
    Poner(QStringLiteral("QRLIVA"), condicionIva);
    Poner(QStringLiteral("QRLFecha"), FechaCortaImp(fecha));
    // Without a current company, the name is empty, the phone line shows only its prefix and no
    // logo is loaded. An empty logo callback is likewise skipped.
    const TEmpresa *e = EmpresaActual();
    Poner(QStringLiteral("QRLEmpresa"), e ? e->Nombre : QString());
    Poner(QStringLiteral("QRLTel"), QStringLiteral("Tel: ") + (e ? e->telefonos : QString()));
    // Layout 9 takes the logo from the file only.
    if (e && logo) E(QStringLiteral("QRImage1")).imagen = logo(e->rutalogo, m_a5 ? QString() : e->UrlLogo());
}

void TFImpresionPagoInqGenerico::SetDatosCuerpo(const QString &letras, const QString &concepto, const TAlquiler &contrato,
                                                const QString &periodo)
{
    // The words and concept are starting values that the amount steps may replace, so this has to
    // run before ArmarImportes.
    Poner(QStringLiteral("QRLMontoEnLetras"), letras);
    Poner(QStringLiteral("QRConcepto"), concepto);
    const TInmueble &i = contrato.Inmueble;
    Poner(QStringLiteral("QRLCalle"), i.GetCalle());
    Poner(QStringLiteral("QRLNumero"), i.GetNumero());
    Poner(QStringLiteral("QRLPiso"), i.GetPiso());
    Poner(QStringLiteral("QRLDpto"), i.GetDpto());
    // An id of zero or less counts as no locality and gives an empty text without a lookup.
    Poner(QStringLiteral("QRLLocalidadInmueble"), i.idLocalidad > 0 ? GetNombreLocalidad(i.idLocalidad) : QString());
    Poner(QStringLiteral("QRperiodo"), periodo);
    Poner(QStringLiteral("QRLPropietario"), i.Propietario.Nombre);
    Poner(QStringLiteral("QRLPropietario2"), i.Propietario.Nombre);
    // The two sheets identify the property differently: A5 by street address and number, A4 by its
    // internal description.
    Poner(QStringLiteral("QRLDireccion"), m_a5 ? i.GetDireccionConNumero() : i.GetDescripcionInterna());
}

void TFImpresionPagoInqGenerico::Armar(const TContextoRecibo &c)
{
    const TDatosRecibo &d = c.datos;
    const TEncabezadoImpresion &enc = d.encabezado;
    SetDatosEncabezado(enc.Nombre, enc.Domicilio, d.nroRecibo, GetDescripcionCondicionIva(c.contrato.Inquilino.idCondIVA), enc.Cuit,
                       enc.Localidad, d.fecha, c.logo);
    SetVencimiento(QString::number(c.contrato.diaVto) + QStringLiteral(" de ") + NombreDeMes(d.mes).toLower());
    QString nroTexto, periodo;
    ReciboInquilino::GetTextoPeriodo(d, nroTexto, periodo);
    // The A5 text puts the currency before the words, the A4 one after them. Wrapping both
    // branches in QString gives the conditional a single type even if string concatenation yields
    // builder expressions.
    const QString letras = m_a5 ? QString(c.moneda + u' ' + ImporteEnLetras(d.aCuenta) + QStringLiteral(" . _____"))
                                : QString(ImporteEnLetras(d.aCuenta) + u' ' + c.moneda);
    SetDatosCuerpo(letras, ReciboInquilino::GetConceptoRecibo(d), c.contrato, periodo);
    // Runs after the header and body because it may overwrite the concept and the words with those
    // of a partial or capped payment.
    ArmarImportes(c);
    // The agency whose amounts are in Dominican pesos names them and has no VAT category.
    if (!m_a5 && ParametrosEmpresa.reciboMonedaRD) {
        Mostrar(QStringLiteral("QRLIVARotulo"), false);
        Mostrar(QStringLiteral("QRLIVA"), false);
        Poner(QStringLiteral("QRAlqRotulo"), QStringLiteral("Alquiler RD$: "));
        Poner(QStringLiteral("QRLTotalRotulo"), QStringLiteral("TOTAL RD$: "));
    }
}
