/*
 * Lays out a debt printout whose bands and named texts are fixed in the constructor and filled
 * afterwards by the setters. SetDeuda turns the debt into rows of text, kept apart for the months
 * owed and the months with balance, and Armar joins them into m_filas, the list the detail cells
 * read. A row's cell count tells its kind: one cell is a section caption, more are columns.
 * SetDeuda and MostrarMesesConSaldo may come in either order, since each rebuilds the joined list.
 */
#include "collections/rules/ImpresionDeudaAlquiler.h"
#include "base/Funciones.h"

namespace {
QString Importe(const Currency &c) { return FormatearImporte(c, 2); }

// Column widths in mm; the months with balance use the first seven. The
// amount columns hold a figure of nine whole digits; the texts give way.
constexpr double Anchos[] = {20, 14, 22, 26, 24, 12, 24, 26, 22};
// Printed as the only cell of its row, which is what makes the detail band treat it as a caption.
const QString SeccionSaldos = QStringLiteral("Meses con saldo duedor:");

// Seven headings in the order of the cells TextosSaldos builds; both pass through the same column
// shift in Filas, so a change of order has to be made in both.
QStringList TitulosSaldos()
{
    return {QStringLiteral("Fecha "), QStringLiteral("Nro Pago"), QStringLiteral("Mes"), QStringLiteral("Total a cobrar"), QStringLiteral("Saldo sin mora"), QStringLiteral("mora"), QStringLiteral("Saldo total")};
}
}

TFImpresionDeudaAlquiler::TFImpresionDeudaAlquiler()
{
    // The title ends where the date goes; SetEncabezado sets it again with the date added.
    SetTitulo(QStringLiteral("Detalle de deuda al "));
    TBanda &cabecera = AgregarBanda(TTipoBanda::EncabezadoPagina, 26, QStringLiteral("BandaEncabezado"));
    cabecera.enPrimeraPagina = true;
    const QFont negrita = FuenteReporte(9, true);
    // The names given here are the keys SetEncabezado fills by, so renaming one means changing it
    // there as well.
    const struct {
        const char *etiqueta, *nombre;
        double y;
    } campos[] = {{"Inmueble:", "qrlInmueble", 1}, {"Inquilino:", "qrlInquilino", 6}, {"Propietario:", "qrlPropietario", 11},
                  {"Monto próximo pago alquiler:", "qrlMontoAlquiler", 16}};
    // The captions' column as wide as its longest caption needs.
    for (const auto &c : campos) {
        cabecera.Texto(QString(), QRectF(0, c.y, 55, 5), QString::fromUtf8(c.etiqueta), negrita);
        // A name too long for the place ends in "…"; the rent's figure prints whole.
        TElemento &valor = cabecera.Texto(QLatin1String(c.nombre), QRectF(55, c.y, 95, 5), QString(), FuenteReporte(9));
        (QLatin1String(c.nombre) == QLatin1String("qrlMontoAlquiler") ? valor.encoger : valor.elidir) = true;
    }
    // The company's logo, at the right; none leaves the place empty.
    cabecera.Imagen(QStringLiteral("QRILogo"), QRectF(152, 0, 38, 20));
    cabecera.Texto(QString(), QRectF(0, 21, 60, 5), QStringLiteral("Meses Impagos:"), negrita);

    TBanda &columnas = AgregarBanda(TTipoBanda::EncabezadoColumnas, 6, QStringLiteral("BandaEncabezadoColumnas"));
    columnas.bordes = BordeArriba | BordeAbajo;
    const QStringList titulos{QStringLiteral("Fecha vto."), QStringLiteral("Nro Pago"), QStringLiteral("Mes"), QStringLiteral("Total a cobrar"), QStringLiteral("Conceptos prog."),
                              QStringLiteral("Días mora"), QStringLiteral("Monto mora"), QStringLiteral("Total"), QStringLiteral("Moneda")};
    TBanda &detalle = AgregarBanda(TTipoBanda::Detalle, 5, QStringLiteral("BandaDetalle"));
    // Left edge of the current column: it grows by each full width, 0, 20, 34, 56 and so on up to
    // 190, while the cells are drawn 1 mm narrower to leave a gap between neighbours.
    double x = 0;
    for (int c = 0; c < titulos.size(); ++c) {
        // Instalment number, amounts and days late go to the right; due date, month and currency
        // to the left. The same alignment serves the heading and its cells, and decides below
        // which cells may be cut short.
        const int alineacion = (c == 1 || (c >= 3 && c <= 7) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        columnas.Texto(QString(), QRectF(x, 0.5, Anchos[c] - 1, 5), titulos[c], FuenteReporte(8, true), alineacion);
        // A text that does not fit its cell ends in "…"; an amount prints whole.
        TElemento &celda = detalle.Campo(QString(), QRectF(x, 0, Anchos[c] - 1, 5), [this, c](const TFila &f) {
            // Read when the cell is asked for its text, not now: the rows do not exist yet in the
            // constructor. The index is not checked, so cantidadFilas has to match the size of
            // m_filas.
            const QStringList &fila = m_filas[f.fila];
            // A caption row leaves the ordinary cells empty, and a row shorter than nine cells
            // leaves its last columns empty: a month with balance has eight, so its currency
            // column prints nothing.
            return fila.size() > 1 && c < fila.size() ? fila[c] : QString();
        }, FuenteReporte(8), alineacion);
        celda.elidir = !(alineacion & Qt::AlignRight);
        x += Anchos[c];
    }
    // A section caption takes the whole row.
    detalle.Campo(QString(), QRectF(0, 0, x, 5), [this](const TFila &f) {
        // The reverse of the column cells: this one, laid over them across the full width, has
        // text only for a row of one cell, so the two never print on the same row.
        const QStringList &fila = m_filas[f.fila];
        return fila.size() == 1 ? fila[0] : QString();
    }, FuenteReporte(9, true));

    TBanda &resumen = AgregarBanda(TTipoBanda::Resumen, 30, QStringLiteral("BandaResumen"));
    resumen.Texto(QString(), QRectF(0, 1, 40, 5), QStringLiteral("Totales:"), negrita);
    const struct {
        const char *etiqueta, *nombre;
    } totales[] = {{"Deuda de gastos de contrato:", "qrlGastosContrato"}, {"Mora acumulada meses impagos:", "qrlMora"},
                   {"Total deuda meses impagos:", "qrlTotalMeses"},       {"Total deuda meses con saldo:", "qrlTotalSaldos"},
                   {"Deuda total:", "qrlDeudaTotal"}};
    // The five totals go down in steps of 5 mm from 6 to 26, with captions and figures on the same
    // height. Their names are the ones SetTotales fills.
    double y = 6;
    for (const auto &t : totales) {
        resumen.Texto(QString(), QRectF(90, y, 60, 5), QString::fromUtf8(t.etiqueta), negrita, Qt::AlignRight | Qt::AlignVCenter);
        resumen.Texto(QLatin1String(t.nombre), QRectF(152, y, 36, 5), QString(), FuenteReporte(9), Qt::AlignRight | Qt::AlignVCenter);
        y += 5;
    }
    AgregarNumeroDePagina();
    ImportesEnteros();
}

void TFImpresionDeudaAlquiler::SetEncabezado(const QString &fecha, const QString &inquilino, const QString &montoAlquiler,
                                             const QString &inmueble, const QString &propietario)
{
    SetTitulo(QStringLiteral("Detalle de deuda al ") + fecha);
    SetTexto(QStringLiteral("qrlInquilino"), inquilino);
    SetTexto(QStringLiteral("qrlMontoAlquiler"), montoAlquiler);
    SetTexto(QStringLiteral("qrlInmueble"), inmueble);
    SetTexto(QStringLiteral("qrlPropietario"), propietario);
}

void TFImpresionDeudaAlquiler::SetLogo(const QImage &logo) { E(QStringLiteral("QRILogo")).imagen = logo; }

// Nine cells per month, in the order of the column headings set in the constructor; the cells are
// matched to columns by position alone.
QList<QStringList> TFImpresionDeudaAlquiler::TextosMeses(const TDeuda &deuda)
{
    QList<QStringList> filas;
    for (const TMesAdeudado &m : deuda.meses)
        filas << QStringList{FechaCortaImp(m.fechaVto), QString::number(m.nroPago), m.nombreMes, Importe(m.montoAlquiler),
                             Importe(m.conceptosProgramados), QString::number(m.diasMora), Importe(m.montoMora), Importe(m.total),
                             m.moneda};
    return filas;
}

QList<QStringList> TFImpresionDeudaAlquiler::TextosSaldos(const TDeuda &deuda)
{
    QList<QStringList> filas;
    // Seven cells, without days late or currency. The gap for the days is opened later, in Filas,
    // so a caller of this method gets the cells side by side.
    for (const TMesConSaldo &m : deuda.mesesConSaldo)
        filas << QStringList{FechaCortaImp(m.fecha), QString::number(m.nroPago), m.nombreMes, Importe(m.cobrado),
                             Importe(m.saldoSinMora), Importe(m.mora), Importe(m.saldo)};
    return filas;
}

void TFImpresionDeudaAlquiler::SetDeuda(const TDeuda &deuda)
{
    m_meses = TextosMeses(deuda);
    m_saldos = TextosSaldos(deuda);
    Armar();
}

void TFImpresionDeudaAlquiler::MostrarMesesConSaldo(bool visible)
{
    // The balance rows stay in m_saldos while hidden, so showing them again needs no new SetDeuda.
    m_mesesConSaldo = visible;
    Armar();
}

void TFImpresionDeudaAlquiler::Armar()
{
    // The rows and their count are set together because the detail cells index m_filas by row
    // number; whatever changes m_meses, m_saldos or the flag has to come through here.
    m_filas = Filas();
    cantidadFilas = int(m_filas.size());
}

void TFImpresionDeudaAlquiler::SetTotales(const QString &gastosContrato, const QString &mora, const QString &totalMeses,
                                          const QString &totalSaldos, const QString &total)
{
    SetTexto(QStringLiteral("qrlGastosContrato"), gastosContrato);
    SetTexto(QStringLiteral("qrlMora"), mora);
    SetTexto(QStringLiteral("qrlTotalMeses"), totalMeses);
    SetTexto(QStringLiteral("qrlTotalSaldos"), totalSaldos);
    SetTexto(QStringLiteral("qrlDeudaTotal"), total);
}

QList<QStringList> TFImpresionDeudaAlquiler::Filas() const
{
    QList<QStringList> filas = m_meses;
    // With no month with balance the caption and headings are left out as well, even when the
    // section is set to be shown.
    if (m_mesesConSaldo && !m_saldos.isEmpty()) {
        // A month with balance prints its interest and its balance under
        // the months' interest and total, the columns wide enough for a
        // figure; the days' column stays empty.
        const auto EnSusColumnas = [](QStringList fila) {
            // Moves the interest from position 5 to 6 and the balance from 6 to 7: a row of date,
            // number, month, collected, balance, interest, total becomes date, number, month,
            // collected, balance, empty, interest, total.
            fila.insert(5, QString());
            return fila;
        };
        // The caption is added as it is: passing it through the shift would give it more than one
        // cell and it would no longer print as a caption.
        filas << QStringList{SeccionSaldos} << EnSusColumnas(TitulosSaldos());
        for (const QStringList &f : m_saldos) filas << EnSusColumnas(f);
    }
    return filas;
}
