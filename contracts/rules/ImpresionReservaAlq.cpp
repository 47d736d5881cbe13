/*
 * Lays out and fills the receipt of one rental reservation. The constructor builds the bands with
 * named elements, many of them empty; the loading methods later find those elements by name and
 * set their text or image, so a name must be changed in both places. Expense lines are kept as
 * formatted text in m_lineas, which the detail fields read by row index. The currency symbol is
 * set by CargarReserva and used again by SetTotal, so a total set by hand belongs after the load.
 */
#include "contracts/rules/ImpresionReservaAlq.h"
#include "contracts/rules/ReservaDeAlquilerABM.h"
#include "clients/rules/Inmueble.h"
#include "clients/rules/Persona.h"
#include "base/Currency.h"
#include "base/EnLetras.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/FuncionesBD.h"
#include "session/Globales.h"
#include <QFileInfo>
#include <algorithm>
#include <QImageReader>

namespace {

// "$ 1.500,00": the currency's symbol before the two-decimal amount.
QString ConSimbolo(const QString &simbolo, Currency importe)
{
    // An empty symbol gives the bare figure, without a leading space.
    const QString cifra = FormatearImporte(importe, 2);
    return simbolo.isEmpty() ? cifra : simbolo + u' ' + cifra;
}
}

// Builds the layout once, with positions relative to the band that holds them. Widths are derived
// from AnchoUtil and from measured captions, so the right-hand columns follow the usable width of
// the page.
TFImpresionReservaAlqGenerico::TFImpresionReservaAlqGenerico()
{
    titulo = QStringLiteral("Reserva de alquiler");
    nombreArchivo = QStringLiteral("Reserva de alquiler");
    const double ancho = AnchoUtil();
    const QFont negrita = FuenteReporte(10, true);
    TBanda &enc = AgregarBanda(TTipoBanda::Titulo, 62, QStringLiteral("Encabezado"));
    // A value wraps in its own column and pushes down the lines under it;
    // the captions' columns are as wide as their widest caption prints.
    enc.empujarDebajo = true;
    enc.Recuadro(QRectF(0, 0, ancho, 30));
    enc.Imagen(QStringLiteral("Logo"), QRectF(2, 2, 40, 26));
    // The name's column ends at 45 + 88 = 133, just short of the title at 135; a long name
    // therefore grows downwards instead of running into the title.
    enc.Texto(QStringLiteral("Empresa"), QRectF(45, 3, 88, 8), QString(), FuenteReporte(14, true)).ajustarAlto = true;
    enc.Texto(QStringLiteral("Telefonos"), QRectF(45, 12, 88, 6), QString()).ajustarAlto = true;
    enc.Texto(QStringLiteral("TituloRecibo"), QRectF(135, 3, ancho - 137, 8), QStringLiteral("Reserva de alquiler"),
              FuenteReporte(12, true), Qt::AlignRight | Qt::AlignVCenter);
    enc.Texto(QStringLiteral("Fecha"), QRectF(135, 14, ancho - 137, 6), QString(), FuenteReporte(10), Qt::AlignRight | Qt::AlignVCenter);
    // Stacks caption and value pairs from y downwards, 7 units apart. A first pass finds the
    // widest caption so that the values line up: captions measuring 14, 20 and 19 give a caption
    // column of 22, and each value starts at x + 22 and takes the remaining w - 22. The value
    // keeps the plain name that SetDatosCliente looks up, while its caption gets the suffix.
    const auto columna = [&](double x, double w, double y, const QList<QPair<QString, QString>> &pares) {
        double rotulo = 0;
        for (const auto &p : pares) rotulo = std::max(rotulo, MedidaTexto(negrita, p.second).width() + 2);
        for (const auto &[nombre, texto] : pares) {
            enc.Texto(nombre + QStringLiteral("Rotulo"), QRectF(x, y, rotulo, 6), texto, negrita);
            enc.Texto(nombre, QRectF(x + rotulo, y, w - rotulo, 6), QString()).ajustarAlto = true;
            y += 7;
        }
    };
    columna(0, 108, 33, {{QStringLiteral("Senior"), QStringLiteral("Señor:")}, {QStringLiteral("Domicilio"), QStringLiteral("Domicilio:")},
                         {QStringLiteral("Localidad"), QStringLiteral("Localidad:")}});
    columna(112, ancho - 112, 33, {{QStringLiteral("Cuit"), QStringLiteral("Cuit:")}, {QStringLiteral("CondicionIva"), QStringLiteral("Categoría IVA:")}});
    // The three lines on the left end at 33 + 2 * 7 + 6 = 53, so the rule at 55 clears them while
    // no value wraps.
    enc.Linea(QPointF(0, 55), QPointF(ancho, 55));

    // The captions' column is as wide as the longest caption in bold.
    const QStringList rotulos{QStringLiteral("Recibi(mos) la suma de :"), QStringLiteral("En concepto de :"), QStringLiteral("Costo alquiler :")};
    double rotulo = 0;
    for (const QString &r : rotulos) rotulo = std::max(rotulo, MedidaTexto(negrita, r).width() + 2);
    TBanda &cuerpo = AgregarBanda(TTipoBanda::Titulo, 34, QStringLiteral("Cuerpo"));
    cuerpo.empujarDebajo = true;
    cuerpo.Texto(QStringLiteral("SumaRotulo"), QRectF(0, 0, rotulo, 6), rotulos[0], negrita);
    // A height of 12 leaves room for two lines of 6, as the amount is in words; top alignment
    // keeps the first line level with the caption.
    cuerpo.Texto(QStringLiteral("Suma"), QRectF(rotulo, 0, ancho - rotulo, 12), QString(), FuenteReporte(10), Qt::AlignLeft | Qt::AlignTop)
        .ajustarAlto = true;
    cuerpo.Texto(QStringLiteral("ConceptoRotulo"), QRectF(0, 13, rotulo, 6), rotulos[1], negrita);
    cuerpo.Texto(QStringLiteral("Concepto"), QRectF(rotulo, 13, ancho - rotulo, 6), QString()).ajustarAlto = true;
    cuerpo.Texto(QStringLiteral("CostoRotulo"), QRectF(0, 20, rotulo, 6), rotulos[2], negrita);
    cuerpo.Texto(QStringLiteral("Costo"), QRectF(rotulo, 20, 60, 6), QString());
    cuerpo.Texto(QStringLiteral("Detalles"), QRectF(0, 27, 60, 6), QStringLiteral("DETALLES:"), negrita);

    TBanda &cab = AgregarBanda(TTipoBanda::EncabezadoColumnas, 7, QStringLiteral("Columnas"));
    cab.Texto(QStringLiteral("GastosRotulo"), QRectF(0, 0, 120, 6), QStringLiteral("Gastos del contrato:"), negrita);
    cab.Texto(QStringLiteral("ImporteRotulo"), QRectF(ancho - 40, 0, 40, 6), QStringLiteral("Importe"), negrita,
              Qt::AlignRight | Qt::AlignVCenter);
    TBanda &det = AgregarBanda(TTipoBanda::Detalle, 6, QStringLiteral("Detalle"));
    // The lambdas run when a row is printed, not here, where m_lineas is still empty. They capture
    // this, so they see the lines of the latest load. QList::value returns an empty line for an
    // index out of range, so a wrong row count prints blanks and does not crash.
    det.Campo(QStringLiteral("Descripcion"), QRectF(4, 0, ancho - 50, 6),
              [this](const TFila &f) { return m_lineas.value(f.fila).descripcion; })
        .ajustarAlto = true;
    det.Campo(QStringLiteral("Importe"), QRectF(ancho - 40, 0, 40, 6), [this](const TFila &f) { return m_lineas.value(f.fila).importe; },
              FuenteReporte(10), Qt::AlignRight | Qt::AlignVCenter);

    TBanda &res = AgregarBanda(TTipoBanda::Resumen, 40, QStringLiteral("Totales"));
    res.Linea(QPointF(0, 1), QPointF(ancho, 1));
    res.Texto(QStringLiteral("Totales"), QRectF(0, 3, 40, 6), QStringLiteral("TOTALES:"), negrita);
    res.Texto(QStringLiteral("TotalRotulo"), QRectF(ancho - 100, 3, 45, 6), QStringLiteral("TOTAL A PAGAR :"), negrita);
    res.Texto(QStringLiteral("Total"), QRectF(ancho - 55, 3, 55, 6), QString(), negrita, Qt::AlignRight | Qt::AlignVCenter);
    // Stays blank unless SetTotal receives a negative total.
    res.Texto(QStringLiteral("SaldoAFavor"), QRectF(ancho - 120, 10, 120, 6), QString(), FuenteReporte(10),
              Qt::AlignRight | Qt::AlignVCenter);
    res.Texto(QStringLiteral("Puntos"), QRectF(ancho - 80, 26, 80, 5), RepetirCaracter(u'.', 60), FuenteReporte(10),
              Qt::AlignHCenter | Qt::AlignVCenter);
    res.Texto(QStringLiteral("Firma"), QRectF(ancho - 80, 31, 80, 6), QStringLiteral("Firma y aclaración"), FuenteReporte(10),
              Qt::AlignHCenter | Qt::AlignVCenter);
}

void TFImpresionReservaAlqGenerico::CargarReserva(int idReserva)
{
    // Throws when the reservation is not found for the user's company, before any text of the
    // receipt has changed.
    const auto d = ReservaDeAlquilerABM::CargarDatos(idReserva);
    TInmueble i;
    i.Cargar(d.idInmueble);
    const TOperacion alquiler = i.GetOperacionAlquiler();
    // A rent operation without a currency falls back to id 1, which then supplies both the symbol
    // and the name used in the words.
    const int idMoneda = alquiler.idMoneda > 0 ? alquiler.idMoneda : 1;
    TConsulta q(QStringLiteral("SELECT Simbolo FROM Monedas WHERE idMoneda = :id"));
    q.Bind(QStringLiteral("id"), idMoneda);
    // Set before the amounts below, which need it through ConSimbolo. It replaces the default sign
    // even when the stored symbol is blank, and the amounts then print without one.
    m_simbolo = ComoTexto(q.Escalar()).trimmed();
    // A reservation of 0 prints "Sin adelanto" here in place of an amount in words.
    SetTexto(QStringLiteral("Suma"), ReservaDeAlquilerABM::TextoAdelanto(d.montoReserva, GetNombreMoneda(idMoneda)));
    SetTexto(QStringLiteral("Concepto"), QStringLiteral("Reserva de ") + i.GetDescripcionInterna());
    SetTexto(QStringLiteral("Costo"), ConSimbolo(m_simbolo, alquiler.precio));
    // Loading twice into the same object must not add the second set of lines to the first.
    m_lineas.clear();
    // The cache lives only for this call; the printed lines are copied out of it as text.
    auto gastos = ReservaDeAlquilerABM::NuevosGastos();
    ReservaDeAlquilerABM::CargarGastos(*gastos, idReserva);
    for (int f = 0; f < gastos->Filas(); ++f)
        m_lineas << TLinea{ComoTexto(gastos->Valor(f, QStringLiteral("descripcion"))),
                           FormatearImporte(Currency::FromVariant(gastos->Valor(f, QStringLiteral("monto"))), 2)};
    // The row count must follow m_lineas, since the detail fields use the row number as its index.
    cantidadFilas = int(m_lineas.size());
    // The total is the sum of the expense lines alone; the reserved amount is not subtracted here,
    // so a credit counts only when it is itself a negative line.
    SetTotal(ReservaDeAlquilerABM::TotalAPagar(*gastos));
}

void TFImpresionReservaAlqGenerico::SetTotal(Currency total)
{
    // A total of -200 prints 0 here and 200 as the tenant's credit below. For 0 or more the credit
    // text is set to empty, which clears what an earlier call left.
    SetTexto(QStringLiteral("Total"), ConSimbolo(m_simbolo, std::max(total, Currency())));
    SetTexto(QStringLiteral("SaldoAFavor"), total < Currency() ? QStringLiteral("Saldo a favor del inquilino: ") + ConSimbolo(m_simbolo, -total)
                                                               : QString());
}

void TFImpresionReservaAlqGenerico::SetDatosCliente(const QString &nombre, const QString &direccion, const QString &cuit,
                                                    const QString &localidad, const QString &condicionIva, const QDate &fecha)
{
    SetTexto(QStringLiteral("Senior"), nombre);
    SetTexto(QStringLiteral("Domicilio"), direccion);
    SetTexto(QStringLiteral("Cuit"), cuit);
    SetTexto(QStringLiteral("Localidad"), localidad);
    SetTexto(QStringLiteral("CondicionIva"), condicionIva);
    // An invalid date turns into an empty string, which leaves only the word "Fecha".
    SetTexto(QStringLiteral("Fecha"), QStringLiteral("Fecha ") + fecha.toString(QStringLiteral("dd/MM/yyyy")));
    // There may be no current company: the name is then blank, the phone line keeps only its
    // prefix and the empty path gives no logo.
    const TEmpresa *e = EmpresaActual();
    SetTexto(QStringLiteral("Empresa"), e ? e->Nombre : QString());
    SetTexto(QStringLiteral("Telefonos"), QStringLiteral("Tel: ") + (e ? e->telefonos : QString()));
    E(QStringLiteral("Logo")).imagen = CargarLogo(e ? e->rutalogo : QString());
}

void TFImpresionReservaAlqGenerico::SetDatosCliente(const TPersona &p, const QDate &fecha)
{
    // Goes through the overload above, so both ways fill the same elements, the company heading
    // included. The locality name is looked up only for an id above 0.
    SetDatosCliente(p.Nombre, p.Direccion, p.CUIT, p.idLocalidad > 0 ? GetNombreLocalidad(p.idLocalidad) : QString(),
                    GetDescripcionCondicionIva(p.idCondIVA), fecha);
}

QImage TFImpresionReservaAlqGenerico::CargarLogo(const QString &ruta)
{
    if (ruta.trimmed().isEmpty()) return {};
    const QFileInfo f(ruta);
    // A folder also exists, so isFile is needed to keep it out.
    if (!f.exists() || !f.isFile()) return {};
    QImageReader lector(f.absoluteFilePath());
    return lector.read(); // null when the file is not a picture
}
