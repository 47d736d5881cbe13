/*
 * Builds three owner receipts on an agency's stationery from one TContextoReciboProp. Each
 * constructor lays out the page once: it sets the paper size, adds bands and places named
 * elements, many of them with empty text. Armar then works out the amounts and writes them into
 * those elements by name, so a name changed in one place has to change in the other. Layout 7 also
 * has a detail band whose fields read m_filas row by row; the other two have no detail band and
 * print into a fixed set of boxes. Armar has to run before the receipt is printed.
 */
#include "owners/rules/ReciboPropMembrete.h"
#include "contracts/rules/Alquiler.h"
#include "base/EnLetras.h"
#include "base/Funciones.h"
#include "base/Redondeo.h"
#include "db/FuncionesBD.h"
#include "session/Globales.h"

using namespace DisenoProp;

namespace {
constexpr int Derecha = Qt::AlignRight | Qt::AlignVCenter;
constexpr int Centro = Qt::AlignCenter;
QString Importe(Currency c) { return FormatearImporte(c, 2); }
}

// ---- Layout 5 ------------------------------------------------------------------------

TFImpresionPagoPropFE::TFImpresionPagoPropFE()
{
    // QuitarBandas runs before the first AgregarBanda, so it cannot affect the bands added below.
    // Each band is filled before the next one is added, and the references are used at once; keep
    // it so, because a later addition might move the stored objects.
    QuitarBandas();
    // ExactMatch keeps Qt from replacing the custom size with a standard one of nearly the same
    // measure. The boxes are already on the paper, so the page has to stay at 207.96 by 169.86 mm
    // for the text to fall into them.
    tamano = QPageSize(QSizeF(207.96, 169.86), QPageSize::Millimeter, QStringLiteral("Recibo de propietario"), QPageSize::ExactMatch);
    AplicarMargenes();
    TBanda &t = AgregarBanda(TTipoBanda::Titulo, 59.0, QStringLiteral("QRBand1"));
    t.Texto(QStringLiteral("QRLDia"), QRectF(158.0, 32.5, 7, Alto(12)), QString(), F(12));
    t.Texto(QStringLiteral("QRLMes"), QRectF(165.4, 32.5, 7, Alto(12)), QString(), F(12));
    t.Texto(QStringLiteral("QRLAnio"), QRectF(173.8, 32.5, 9, Alto(12)), QString(), F(12));
    t.Texto(QStringLiteral("QRLSenior"), QRectF(25.1, 45.5, 100, Alto(10)), QString(), F(10)).elidir = true;
    t.Texto(QStringLiteral("QRLDomicilio"), QRectF(25.1, 54.0, 100, Alto(10)), QString(), F(10)).elidir = true;
    t.Texto(QStringLiteral("QRLCuit"), QRectF(145.0, 43.1, 45, Alto(10)), QString(), F(10));
    // The town is not printed here, but its name is kept as a hidden element. CargarEncabezado is
    // given p.Localidad in Armar, so check what it does with that name before removing the
    // element.
    t.Texto(QStringLiteral("QRLLocalidad"), QRectF(0, 0, 1, 1), QString(), F(8)).visible = false;
    TBanda &p = AgregarBanda(TTipoBanda::PiePagina, 93.9, QStringLiteral("QRBandPie"));
    p.Texto(QStringLiteral("QRLPeriodo"), QRectF(14.0, 12.7, 40, Alto(9)), QString(), F(9)).elidir = true;
    p.Texto(QStringLiteral("QRLImporte"), ADerecha(72.8, 13.0, 18, 9), QString(), F(9), Derecha);
    // The words' line of the form has the form's blank space below it: the
    // words wrap into two lines there, and shrink only beyond that.
    TElemento &letras = p.Texto(QStringLiteral("QRLMontoEnLetras"), QRectF(82.5, 15.1, 102.1, 8), QString(), F(9), Qt::AlignLeft | Qt::AlignTop);
    letras.multilinea = true;
    letras.encoger = true;
    p.Texto(QStringLiteral("QRLCalle"), QRectF(12.4, 19.8, 25, Alto(9)), QString(), F(9)).elidir = true;
    p.Texto(QStringLiteral("QRLNumero"), QRectF(38.1, 19.8, 20, Alto(9)), QString(), F(9));
    p.Texto(QStringLiteral("QRLPiso"), QRectF(13.0, 26.5, 20, Alto(9)), QString(), F(9));
    p.Texto(QStringLiteral("QRLDpto"), QRectF(39.7, 26.5, 20, Alto(9)), QString(), F(9));
    p.Texto(QStringLiteral("QRLLugar"), QRectF(17.2, 31.8, 50, Alto(9)), QString(), F(9));
    p.Texto(QStringLiteral("QRLPropietario2"), QRectF(132.8, 27.8, 60, Alto(9)), QString(), F(9)).elidir = true;
    p.Texto(QStringLiteral("QRLAgua"), ADerecha(72.5, 38.6, 20, 9), QString(), F(9), Derecha).visible = false;
    p.Texto(QStringLiteral("QRLExpensas"), ADerecha(72.5, 44.7, 20, 9), QString(), F(9), Derecha).visible = false;
    // One y for each QRLOtros box. The three values go with the loop bound here and with the limit
    // of 3 in the Otro lambda of Armar; a fourth box needs all three changed.
    const double yOtros[] = {50.8, 57.4, 63.8};
    for (int i = 0; i < 3; ++i) {
        const QString n = QStringLiteral("QRLOtros") + QString::number(i + 1);
        p.Texto(n + QStringLiteral("Rotulo"), QRectF(4.8, yOtros[i], 45, Alto(9)), QString(), F(9)).visible = false;
        p.Texto(n, ADerecha(72.5, yOtros[i], 20, 9), QString(), F(9), Derecha).visible = false;
    }
    TElemento &libre = p.Texto(QStringLiteral("QRMOtros"), QRectF(83.9, 38.6, 111.9, 8.5), QString(), F(8), Qt::AlignLeft | Qt::AlignTop);
    libre.multilinea = true;
    libre.visible = false;
    p.Texto(QStringLiteral("QRLOtrosRotulo"), QRectF(84.1, 34.7, 20, Alto(9)), QStringLiteral("Otros:"), F(9)).visible = false;
    p.Texto(QStringLiteral("QRLNotaABSA"), QRectF(84.9, 60.3, 60, Alto(8)), QStringLiteral("(*) Se entrega ABSA Pago"), F(8)).visible = false;
    p.Texto(QStringLiteral("QRLHonorariosRotulo"), QRectF(5.0, 69.8, 30, Alto(9)), QStringLiteral("Honorarios"), F(9)).visible = false;
    p.Texto(QStringLiteral("QLHonorarios"), QRectF(49.5, 69.8, 23.0, Alto(9)), QString(), F(9, true), Derecha);
    p.Texto(QStringLiteral("QRLTotal"), ADerecha(72.5, 75.9, 30, 12), QString(), F(12), Derecha);
    p.Texto(QStringLiteral("QRLTOTALRotulo"), QRectF(151.9, 91.3, 22, Alto(14)), QStringLiteral("TOTAL"), F(14, true)).visible = false;
    ImportesEnteros();
}

void TFImpresionPagoPropFE::Armar(const TContextoReciboProp &c)
{
    const TDatosReciboProp &d = c.datos;
    const bool electronica = c.FacturaElectronica();
    bool marca = false;
    // Counts the entries handed to Otro over the whole receipt, not per rent. Boxes therefore fill
    // in order of arrival: the negative lines of the first rent, those of the next, then the
    // items.
    int otros = 0;
    QStringList libre;
    // Places one extra entry. With five entries, the first three fill and show QRLOtros1 to
    // QRLOtros3, and the fourth and fifth go to libre as text with the amount in brackets. Their
    // trailing spaces keep them apart, because libre is later joined with an empty string.
    const auto Otro = [&](const QString &descripcion, Currency monto) {
        if (otros < 3) {
            const QString n = QStringLiteral("QRLOtros") + QString::number(otros + 1);
            Poner(n + QStringLiteral("Rotulo"), descripcion);
            Poner(n, Importe(monto));
            Mostrar(n + QStringLiteral("Rotulo"), true);
            Mostrar(n, true);
        } else {
            libre << descripcion + QStringLiteral(" ( ") + Importe(monto) + QStringLiteral(" )   ");
        }
        ++otros;
    };
    // Free detail skips the rents and items, so marca stays false and libre empty, and the ABSA
    // note and the Otros text remain hidden.
    if (!d.detalleLibre) {
        bool primero = true;
        for (const TAlquilerPagadoProp &f : d.alquileres) {
            const TAlquiler &a = c.Contrato(f.idAlquiler);
            marca = marca || ReciboPropietario::SeEntregaPagoABSA(f);
            if (primero) {
                // Only the first rent has boxes on this form.
                const TInmueble &i = a.Inmueble;
                Poner(QStringLiteral("QRLPeriodo"), ReciboPropietario::TextoDiasParciales(a, f.nroPago, f.anio, f.mes, true) +
                                                        ReciboPropietario::TextoPeriodo(f.mes, f.mesHasta, f.anio, f.anioHasta));
                Poner(QStringLiteral("QRLImporte"), Importe(ReciboPropietario::ImporteTopeado(f, a)));
                Poner(QStringLiteral("QRLCalle"), i.GetCalle());
                Poner(QStringLiteral("QRLNumero"), i.GetNumero());
                Poner(QStringLiteral("QRLPiso"), i.GetPiso());
                Poner(QStringLiteral("QRLDpto"), i.GetDpto());
                primero = false;
            }
            for (const TLineaPago &l : ReciboPropietario::LineasTrasladadas(f, true)) {
                if (l.monto > Currency()) {
                    // Code A, in either case, goes to QRLAgua and E to QRLExpensas. Any other code
                    // leaves caja empty and the positive line is passed over.
                    const QString caja = l.codigo.compare(QStringLiteral("A"), Qt::CaseInsensitive) == 0   ? QStringLiteral("QRLAgua")
                                         : l.codigo.compare(QStringLiteral("E"), Qt::CaseInsensitive) == 0 ? QStringLiteral("QRLExpensas")
                                                                                                           : QString();
                    if (caja.isEmpty()) continue;
                    // A positive line prints the share that ParteDeLinea returns for this rent,
                    // while a negative one goes to Otro with its whole amount. A zero line matches
                    // neither test.
                    Poner(caja, Importe(ReciboPropietario::ParteDeLinea(l.monto, f, a)));
                    Mostrar(caja, true);
                } else if (l.monto < Currency()) {
                    Otro(l.descripcion, l.monto);
                }
            }
        }
        // Items are passed on whatever their sign and after the lines of the rents, so they take
        // the boxes that are still free.
        for (const TItemReciboProp &i : d.items) Otro(i.descripcion, i.monto);
    }
    if (!libre.isEmpty()) {
        Poner(QStringLiteral("QRMOtros"), libre.join(QString()));
        Mostrar(QStringLiteral("QRMOtros"), true);
        Mostrar(QStringLiteral("QRLOtrosRotulo"), true);
    }
    Mostrar(QStringLiteral("QRLNotaABSA"), marca);
    // The itemised receipt shows the fee as a deduction: honorarios of 1500 prints as -1500. Free
    // detail prints it as 1500.
    const Currency honorarios = d.detalleLibre ? d.honorarios : -d.honorarios;
    // With FacturaElectronica true, the fee box shows zero and the words read "cero.", while
    // SetTotal gets its amount unchanged.
    Poner(QStringLiteral("QLHonorarios"), electronica ? Importe(Currency()) : Importe(honorarios));
    SetTotal(d.detalleLibre ? d.honorarios : d.pagarAProp);
    Poner(QStringLiteral("QRLMontoEnLetras"), electronica ? QStringLiteral("cero.") : ImporteEnLetras(d.pagarAProp));
    const TDatosPropietarioImp &p = d.propietario;
    CargarEncabezado(p.Nombre, p.Direccion, d.nroRecibo, p.CondicionIva, p.CUIT, p.Localidad, d.fecha);
    // Written after CargarEncabezado, so that these two digits stand whatever that call puts
    // there: 2024 becomes 24. An invalid date leaves the box blank.
    Poner(QStringLiteral("QRLAnio"), d.fecha.isValid() ? QString::number(d.fecha.year()).right(2) : QString());
    Poner(QStringLiteral("QRLPropietario2"), p.Nombre);
    Poner(QStringLiteral("QRLLugar"), TTextosDeFormato(5).Texto(QStringLiteral("lugar"), MembretePropietario::DeLaEmpresa().lugar));
}

// ---- Layout 7 ------------------------------------------------------------------------

TFImpresionPagoPropFF::TFImpresionPagoPropFF()
{
    QuitarBandas();
    tamano = QPageSize(QPageSize::A4);
    AplicarMargenes();
    // Title and foot take 142.3 + 42.9 = 185.2 mm of the 297 mm sheet. At most 111.8 mm, less the
    // margins, is left for the 5.6 mm rows, so a taller title or foot costs rows.
    TBanda &t = AgregarBanda(TTipoBanda::Titulo, 142.3, QStringLiteral("QRBand1"));
    t.Imagen(QStringLiteral("QRILogo"), QRectF(2.6, 0.3, 75.7, 27.5));
    const double yLineas[] = {28.8, 33.3, 36.8, 40.2, 45.2, 48.7, 52.4, 55.8, 59.3};
    for (int i = 0; i < 9; ++i)
        t.Texto(QStringLiteral("QRLMembrete") + QString::number(i + 1), QRectF(2.4, yLineas[i], 75.1, Alto(8)), QString(),
                F(8, i < 4 || i == 8), Centro)
            .elidir = true;
    t.Recuadro(QRectF(103.2, 1.6, 16.1, 19.1));
    t.Texto(QStringLiteral("QRLetraRecibo"), QRectF(103.2, 1.6, 16.1, 19.1), QStringLiteral("X"), F(40, true), Centro);
    t.Texto(QStringLiteral("QRLeyendaRecibo"), QRectF(104.0, 21.7, 16, 6), QStringLiteral("DOCUMENTO NO VALIDO COMO FACTURA"), F(6),
            Centro | Qt::TextWordWrap);
    // Elements with an empty name are fixed text. Armar reaches elements by name, so whatever it
    // must fill, show or hide needs one.
    t.Texto(QString(), QRectF(120.1, 1.9, 40, Alto(18)), QStringLiteral("Recibo"), F(18, true));
    t.Texto(QString(), QRectF(120.1, 10.3, 10, Alto(18)), QStringLiteral("N°"), F(18, true));
    t.Texto(QStringLiteral("QRLNroRecibo"), QRectF(128.8, 12.2, 60, Alto(12)), QString(), F(12));
    t.Texto(QStringLiteral("QRLLugar"), QRectF(120.1, 27.2, 27, Alto(15)), QString(), F(15, true));
    t.Texto(QStringLiteral("QRLFecha"), QRectF(147.6, 28.1, 40, Alto(12)), QString(), F(12));
    t.Texto(QStringLiteral("QRLMembreteCuit"), QRectF(120.1, 48.7, 70, Alto(8)), QString(), F(8));
    t.Texto(QStringLiteral("QRLMembreteIngBrutos"), QRectF(120.1, 52.4, 70, Alto(8)), QString(), F(8));
    t.Texto(QStringLiteral("QRLMembreteInicio"), QRectF(120.1, 56.9, 70, Alto(8)), QString(), F(8));
    t.Linea(QPointF(0, 63.2), QPointF(190, 63.2));
    // Adds a caption and its value, the caption named after the value plus "Rotulo". The caption's
    // box ends where the value's begins: for QRLSenior it is 17.5 - 0.3 = 17.2 wide. Captions go
    // through fromUtf8 because some hold letters outside ASCII, such as the ñ of Señor/es.
    const auto Par = [&](const char *nombre, const char *rotulo, double xr, double yr, double xv, double yv, double w, double pt) {
        t.Texto(QString::fromLatin1(nombre) + QStringLiteral("Rotulo"), QRectF(xr, yr, xv - xr, Alto(10)), QString::fromUtf8(rotulo), F(10, true));
        t.Texto(QString::fromLatin1(nombre), QRectF(xv, yv, w, Alto(pt)), QString(), F(pt)).elidir = true;
    };
    Par("QRLSenior", "Señor/es:", 0.3, 66.9, 17.5, 66.9, 170, 10);
    Par("QRLDomicilio", "Domicilio:", 0.3, 73.0, 17.5, 73.5, 170, 10);
    Par("QRLLocalidad", "Localidad:", 0.3, 80.7, 17.5, 80.4, 110, 10);
    Par("QRLProvincia", "Provincia:", 134.1, 81.0, 151.1, 81.0, 38, 10);
    Par("QRLIVA", "I.V.A.:", 0.3, 88.1, 17.5, 87.8, 110, 8);
    Par("QRLCuit", "Cuit:", 134.4, 87.8, 150.8, 87.8, 38, 10);
    t.Texto(QString(), QRectF(0.3, 94.2, 40, Alto(10)), QStringLiteral("Condiciones de Venta:"), F(10, true));
    t.Recuadro(QRectF(41.0, 94.2, 4, 4));
    t.Texto(QString(), QRectF(45.8, 94.2, 25, Alto(10)), QStringLiteral("Contado"), F(10));
    t.Recuadro(QRectF(70.0, 94.2, 4, 4));
    t.Texto(QString(), QRectF(74.9, 94.2, 35, Alto(10)), QStringLiteral("Cuenta Corriente"), F(10));
    t.Texto(QString(), QRectF(0.3, 101.1, 40, Alto(10)), QStringLiteral("Condiciones de pago:"), F(10, true));
    t.Texto(QString(), QRectF(131.2, 101.1, 20, Alto(10)), QStringLiteral("Remito:"), F(10, true));
    t.Texto(QStringLiteral("QRLRecibiRotulo"), QRectF(0.3, 113.5, 47.3, Alto(10)), QString(), F(10, true));
    // The words wrap in up to three lines before the list's heading.
    TElemento &letras = t.Texto(QStringLiteral("QRLMontoEnLetras"), QRectF(47.6, 113.5, 140.8, 13), QString(), F(10), Qt::AlignLeft | Qt::AlignTop);
    letras.multilinea = true;
    letras.encoger = true;
    t.Texto(QStringLiteral("QRLNotaABSA"), QRectF(1.9, 127.5, 60, Alto(8)), QStringLiteral("(*) Se entrega ABSA Pago"), F(8)).visible = false;
    t.Texto(QString(), QRectF(1.9, 133.9, 30, Alto(11)), QStringLiteral("INMUEBLE"), F(11, true));
    t.Texto(QString(), QRectF(63.8, 133.9, 30, Alto(11)), QStringLiteral("PERIODO"), F(11, true));
    t.Texto(QString(), QRectF(164.0, 133.9, 25, Alto(11)), QStringLiteral("IMPORTE"), F(11, true));
    for (const char *n : {"QRLDia", "QRLMes", "QRLAnio"}) t.Texto(QString::fromLatin1(n), QRectF(0, 0, 1, 1), QString(), F(8)).visible = false;
    TBanda &d = AgregarBanda(TTipoBanda::Detalle, 5.6, QStringLiteral("QRBandDetalle"));
    // Adds a detail field from a function that picks one value out of a row. valor is copied into
    // the lambda, but the rows are reached through this, so Armar can fill m_filas after
    // construction and the object must stay in place while its fields are in use. at throws
    // std::out_of_range for a row beyond m_filas. The parameter is auto because each lambda passed
    // in has a type of its own.
    const auto Campo = [&](const char *nombre, const QRectF &r, auto valor, int alineacion) -> TElemento & {
        return d.Campo(QString::fromLatin1(nombre), r, [this, valor](const TFila &f) { return valor(m_filas.at(size_t(f.fila))); }, F(8), alineacion);
    };
    Campo("QRDBInmueble", QRectF(1.9, 0.5, 60.3, Alto(8)), [](const TFilaReciboProp &f) { return f.inmueble; }, Qt::AlignLeft | Qt::AlignTop)
        .ajustarAlto = true;
    Campo("QRDBPeriodo", QRectF(63.0, 0.5, 92.1, Alto(8)), [](const TFilaReciboProp &f) { return f.periodo; }, Qt::AlignLeft | Qt::AlignTop)
        .ajustarAlto = true;
    Campo("QRDBABSAPago", ADerecha(160.9, 0.5, 8, 8), [](const TFilaReciboProp &f) { return f.absaPago; }, Derecha);
    Campo("QRDBImporte", ADerecha(187.6, 0.5, 24, 8), [](const TFilaReciboProp &f) { return Importe(f.importe); }, Derecha);
    TBanda &p = AgregarBanda(TTipoBanda::PiePagina, 42.9, QStringLiteral("QRBandPie"));
    p.Texto(QStringLiteral("QRLSonRotulo"), QRectF(1.3, 22.5, 19.3, Alto(10)), QString(), F(10, true));
    TElemento &son = p.Texto(QStringLiteral("QRLSonPesos"), QRectF(20.6, 22.5, 116.4, 17), QString(), F(10), Qt::AlignLeft | Qt::AlignTop);
    son.multilinea = true;
    son.encoger = true;
    p.Texto(QString(), QRectF(138.6, 22.0, 17, Alto(14)), QStringLiteral("TOTAL"), F(14, true));
    p.Texto(QStringLiteral("QRLTotal"), ADerecha(188.0, 22.0, 32, 14), QString(), F(14, true), Derecha);
    ImportesEnteros();
}

void TFImpresionPagoPropFF::Armar(const TContextoReciboProp &c)
{
    const TDatosReciboProp &d = c.datos;
    // A blank currency name falls back to "pesos". Otherwise it is trimmed and put in lower case
    // to read inside the sentence, so " Dolares " gives "Recibí la cantidad de dolares".
    const QString moneda = d.moneda.trimmed().isEmpty() ? QStringLiteral("pesos") : d.moneda.trimmed().toLower();
    Poner(QStringLiteral("QRLRecibiRotulo"), QStringLiteral("Recibí la cantidad de ") + moneda);
    Poner(QStringLiteral("QRLSonRotulo"), QStringLiteral("Son ") + moneda + u':');
    // Sets the words in the title and in the foot together, so that they cannot differ. It runs
    // with pagarAProp first; under the billable cap a second call replaces that text.
    const auto Letras = [&](const QString &t) {
        Poner(QStringLiteral("QRLMontoEnLetras"), t);
        Poner(QStringLiteral("QRLSonPesos"), t);
    };
    Letras(ImporteEnLetras(d.pagarAProp));
    m_filas.clear();
    if (d.detalleLibre) {
        // The braces follow the member order of TFilaReciboProp: property, period, amount, ABSA
        // mark. The free text goes into the property column.
        for (const QString &pieza : ReciboPropietario::PiezasTextoLibre(d.obs, false)) m_filas.push_back({pieza, QString(), d.total, QString()});
        SetTotal(d.honorarios);
    } else {
        SetTotal(d.pagarAProp);
        // Commission is gathered in two sums, for the rents and for the carried lines, that end up
        // in one row after the loop. Each addend goes through Centavos first: two commissions of
        // 10.004 count as 10.00 each, 20.00 in all, where rounding their sum of 20.008 to the
        // nearest cent would give 20.01.
        Currency comision, comisionLineas;
        bool propio = false, marca = false;
        for (const TAlquilerPagadoProp &f : d.alquileres) {
            const TAlquiler &a = c.Contrato(f.idAlquiler);
            TFilaReciboProp fila;
            fila.inmueble = QStringLiteral("Alquiler ") + a.Inmueble.GetDescripcionInterna();
            fila.periodo = ReciboPropietario::TextoDiasParciales(a, f.nroPago, f.anio, f.mes, true) +
                           ReciboPropietario::TextoPeriodo(f.mes, f.mesHasta, f.anio, f.anioHasta);
            fila.absaPago = ReciboPropietario::SeEntregaPagoABSA(f) ? QStringLiteral("(*)") : QString();
            // The mark in the row points to QRLNotaABSA, so marca is taken from the same text and
            // the note shows exactly when some row carries the mark.
            marca = marca || !fila.absaPago.isEmpty();
            fila.importe = f.montoAlquilerConDesctos;
            m_filas.push_back(fila);
            // Each rent's commission in cents, as the owner payment takes
            // it from the owner: the rows add up to what the owner is paid.
            comision += Centavos(
                FuncionesCobranzas::CalcularComision(f.Meses(), f.ajusteComision, f.porcComisionFacturable, f.montoAlquilerConDesctos));
            // One rent of a capped property type is enough to switch the whole receipt to the
            // total summed from its rows.
            if (AplicaTopeFacturableAlq(a.Inmueble.idTipoInmueble)) propio = true;
            for (const TLineaPago &l : ReciboPropietario::LineasTrasladadas(f, true)) {
                // Positive lines print the share from ParteDeLinea; negative ones go in whole and
                // add no commission; zero lines get no row. The property column stays empty, so
                // these rows read as part of the rent above.
                if (l.monto > Currency()) {
                    const Currency parte = ReciboPropietario::ParteDeLinea(l.monto, f, a);
                    m_filas.push_back({QString(), l.descripcion, parte, QString()});
                    // incluirEnComision may be unset, and unset counts as no. The base is the
                    // printed share, not the whole line: a share of 5000 at 8 percent adds 400.
                    if (l.incluirEnComision.value_or(false)) comisionLineas += Centavos(Currency::Porcentaje(parte, f.porcComisionFacturable));
                } else if (l.monto < Currency()) {
                    m_filas.push_back({QString(), l.descripcion, l.monto, QString()});
                }
            }
        }
        for (const TItemReciboProp &i : d.items) m_filas.push_back({QString(), i.descripcion, i.monto, QString()});
        // This row has to be in m_filas before the sum below, since it carries the deduction. With
        // comision 8000 and comisionLineas 400 it is -8400, and together with rows of 100000 and
        // 5000 the page totals 96600.
        m_filas.push_back({QString(), QStringLiteral("Administración del mes"), -(comision + comisionLineas), QString()});
        Mostrar(QStringLiteral("QRLNotaABSA"), marca);
        if (propio) {
            // Under the billable cap the receipt works out its own total: the
            // sum of the rows it prints, so the page adds up.
            Currency total;
            for (const TFilaReciboProp &f : m_filas) total += f.importe;
            SetTotal(total);
            Letras(ImporteEnLetras(total));
        }
    }
    // Taken after the last push_back in either branch: the detail fields index m_filas by row
    // number, and a count above its size would make at throw.
    cantidadFilas = int(m_filas.size());
    const TDatosPropietarioImp &p = d.propietario;
    CargarEncabezado(p.Nombre, p.Direccion, d.nroRecibo, p.CondicionIva, p.CUIT, p.Localidad, d.fecha);
    Poner(QStringLiteral("QRLIVA"), GetDescripcionCondicionIva(p.CondicionIva));
    Poner(QStringLiteral("QRLFecha"), FechaCortaImp(d.fecha));
    Poner(QStringLiteral("QRLNroRecibo"), d.nroRecibo);
    Poner(QStringLiteral("QRLProvincia"), p.Provincia);
    // The letterhead: the agency's layout texts, its own data where it has none.
    const TTextosDeFormato textos(7);
    const MembretePropietario::TLineas m = MembretePropietario::DeLaEmpresa();
    // Fallbacks for the keys linea1 to linea9. The agency's own data covers the first five; the
    // last four fall back to an empty text.
    const QString defectos[] = {m.nombre, m.direccion, m.localidad, m.telefonos, m.iva, QString(), QString(), QString(), QString()};
    for (int i = 0; i < 9; ++i)
        Poner(QStringLiteral("QRLMembrete") + QString::number(i + 1), textos.Texto(QStringLiteral("linea") + QString::number(i + 1), defectos[i]));
    Poner(QStringLiteral("QRLMembreteCuit"), textos.Texto(QStringLiteral("cuit"), m.cuit));
    Poner(QStringLiteral("QRLMembreteIngBrutos"), textos.Texto(QStringLiteral("ingBrutos"), m.ingBrutos));
    Poner(QStringLiteral("QRLMembreteInicio"), textos.Texto(QStringLiteral("inicioActividad"), m.inicioActividad));
    Poner(QStringLiteral("QRLLugar"), textos.Texto(QStringLiteral("lugar"), m.lugar));
    // EmpresaActual may return null; the logo element then keeps what it had.
    if (const TEmpresa *e = EmpresaActual()) E(QStringLiteral("QRILogo")).imagen = c.Logo(e->rutalogo.trimmed(), e->UrlLogo());
}

// ---- Layout 8 ------------------------------------------------------------------------

TFImpresionPagoPropFG::TFImpresionPagoPropFG()
{
    QuitarBandas();
    tamano = QPageSize(QPageSize::Legal);
    AplicarMargenes();
    // One title band carries both copies. The lowest element of the second copy starts at 154.2 +
    // 178.6 = 332.8, just inside the 340 of the band, so a larger Copia needs a taller band.
    TBanda &t = AgregarBanda(TTipoBanda::Titulo, 340, QStringLiteral("QRBand1"));
    for (int copia = 0; copia < 2; ++copia) {
        const double dy = copia * Copia;
        // The first copy has plain names and the second adds "2" to each. Poner2 relies on this
        // rule.
        const QString sufijo = copia ? QStringLiteral("2") : QString();
        // Places an element in the current copy. An empty name stays empty instead of becoming
        // "2", so fixed texts are unnamed in both copies.
        const auto Tx = [&](const QString &nombre, const QRectF &r, const QString &texto, const QFont &f, int al = Qt::AlignLeft | Qt::AlignVCenter) -> TElemento & {
            return t.Texto(nombre.isEmpty() ? QString() : nombre + sufijo, r.translated(0, dy), texto, f, al);
        };
        Tx(QString(), QRectF(22.8, 40.2, 50, Alto(10)), QStringLiteral("Liquidación Alquileres"), F(10));
        Tx(QStringLiteral("QRLMesLiquidado"), QRectF(142.1, 40.2, 23, Alto(12)), QString(), F(12, true));
        Tx(QStringLiteral("QRLAnioLiquidado"), QRectF(165.1, 40.2, 16, Alto(12)), QString(), F(12, true));
        Tx(QString(), QRectF(22.5, 45.5, 22.7, Alto(10)), QStringLiteral("Prop. Sr/Sra:"), F(10));
        Tx(QStringLiteral("QRLNombre"), QRectF(45.2, 45.5, 130, Alto(10)), QString(), F(10)).elidir = true;
        // Recuadro is called on the band and not through Tx, so dy is added by hand: the second
        // frame lands at 51.0 + 178.6 = 229.6. Without it both frames would be drawn on the first
        // copy.
        t.Recuadro(QRectF(16.0, 51.0 + dy, 168.0, 6.0));
        const std::pair<const char *, double> titulos[] = {{"Propiedad", 36.0}, {"Importe", 84.1}, {"Vencimiento", 105.8}, {"Cuota", 134.9}, {"Suma", 161.7}};
        for (const auto &[texto, x] : titulos) Tx(QString(), QRectF(x, 51.6, 25, Alto(10)), QString::fromLatin1(texto), F(10, true));
        // One y per row, here for the rents and in yLinea for debits and credits. Both arrays hold
        // five values to match Renglones; raising that constant alone would make the loop read
        // past their end.
        const double yRenta[] = {59.0, 62.7, 66.7, 70.4, 74.1};
        const double yLinea[] = {100.5, 104.0, 108.0, 111.9, 115.9};
        for (int i = 0; i < Renglones; ++i) {
            const QString n = QString::number(i + 1);
            // The row number comes before the copy suffix, so row 1 is QRLPropiedad1 in the first
            // copy and QRLPropiedad12 in the second. Five rows keep the names distinct; a row 12
            // would clash with row 1 of the second copy.
            Tx(QStringLiteral("QRLPropiedad") + n, QRectF(18.8, yRenta[i], 60.1, Alto(8)), QString(), F(8)).elidir = true;
            Tx(QStringLiteral("QRLImporte") + n, ADerecha(99.7, yRenta[i], 20, 8), QString(), F(8), Derecha);
            Tx(QStringLiteral("QRLVencimiento") + n, ADerecha(127.2, yRenta[i], 20, 8), QString(), F(8), Derecha);
            Tx(QStringLiteral("QRLCuota") + n, ADerecha(145.5, yRenta[i], 10, 8), QString(), F(8), Derecha);
            Tx(QStringLiteral("QRLSuma") + n, ADerecha(181.5, yRenta[i], 22, 8), QString(), F(8), Derecha);
            Tx(QStringLiteral("QRLDebito") + n, QRectF(22.5, yLinea[i], 45, Alto(8)), QString(), F(8)).elidir = true;
            Tx(QStringLiteral("QRLDebitoImporte") + n, ADerecha(88.9, yLinea[i], 20, 8), QString(), F(8), Derecha);
            Tx(QStringLiteral("QRLCredito") + n, QRectF(92.6, yLinea[i], 36, Alto(8)), QString(), F(8)).elidir = true;
            Tx(QStringLiteral("QRLCreditoImporte") + n, ADerecha(149.5, yLinea[i], 20, 8), QString(), F(8), Derecha);
        }
        Tx(QString(), QRectF(140.0, 82.3, 15, Alto(10)), QStringLiteral("Total "), F(10, true));
        Tx(QStringLiteral("QRLTotalSumas"), ADerecha(181.3, 82.3, 25, 10), QString(), F(10, true), Derecha);
        Tx(QString(), QRectF(36.8, 93.1, 25, Alto(10)), QStringLiteral("Debitos"), F(10, true));
        Tx(QString(), QRectF(108.5, 93.1, 25, Alto(10)), QStringLiteral("Creditos"), F(10, true));
        Tx(QString(), QRectF(30.2, 122.8, 30, Alto(10)), QStringLiteral("Administración"), F(10));
        Tx(QStringLiteral("QRLAdministracion"), ADerecha(88.9, 122.8, 25, 10), QString(), F(10), Derecha);
        Tx(QString(), QRectF(132.8, 129.7, 25, Alto(10)), QStringLiteral("Total Creditos"), F(10));
        Tx(QStringLiteral("QRLTotalCreditos"), ADerecha(181.3, 129.7, 22, 10), QString(), F(10), Derecha);
        Tx(QString(), QRectF(132.8, 135.2, 25, Alto(10)), QStringLiteral("Total Debitos"), F(10));
        Tx(QStringLiteral("QRLTotalDebitos"), ADerecha(181.3, 135.2, 22, 10), QString(), F(10), Derecha);
        t.Recuadro(QRectF(132.8, 144.5 + dy, 50.0, 14.8));
        Tx(QString(), QRectF(133.5, 145.0, 48, Alto(10)), QStringLiteral("TOTAL A COBRAR"), F(10, true));
        Tx(QStringLiteral("QRLTotalACobrar"), ADerecha(181.2, 151.6, 45, 14), QString(), F(14, true), Derecha);
        Tx(QString(), QRectF(14.8, 148.4, 60, Alto(10)), RepetirCaracter(u'.', 50), F(10));
        Tx(QStringLiteral("QRLFechaEnLetras"), QRectF(14.8, 154.2, 110, Alto(10)), QString(), F(10)).elidir = true;
    }
    t.Dato(QStringLiteral("QRLFechaEmision"), QRectF(17.7, 308.2, 80, Alto(8)), TDatoSistema::FechaHora, QStringLiteral("Fecha de Emisión: "), F(8));
    // These names do not print on this layout, which shows the owner in QRLNombre and the date in
    // words. They exist once, without a twin for the second copy, so they are not for Poner2.
    for (const char *n : {"QRLDia", "QRLMes", "QRLAnio", "QRLDomicilio", "QRLLocalidad", "QRLCuit", "QRLSenior"})
        t.Texto(QString::fromLatin1(n), QRectF(0, 0, 1, 1), QString(), F(8)).visible = false;
    ImportesEnteros();
}

void TFImpresionPagoPropFG::Poner2(const QString &nombre, const QString &texto)
{
    // Writes the same text to both copies. The name has to be one added through Tx, because
    // elements added on the band directly have no twin.
    Poner(nombre, texto);
    Poner(nombre + QStringLiteral("2"), texto);
}

void TFImpresionPagoPropFG::Armar(const TContextoReciboProp &c)
{
    const TDatosReciboProp &d = c.datos;
    struct TRenta {
        QString inmueble, vencimiento;
        int cuota;
        Currency importe;
    };
    std::vector<TRenta> rentas;
    std::vector<TItemReciboProp> debitos, creditos;
    Currency sumas, administracion;
    // Sorts an amount into a column by its sign and stores it without one: -500 becomes a debit of
    // 500, 1200 a credit of 1200. Zero counts as a credit.
    const auto Linea = [&](const QString &descripcion, Currency monto) {
        if (monto < Currency()) debitos.push_back({descripcion, -monto});
        else creditos.push_back({descripcion, monto});
    };
    if (!d.detalleLibre) {
        for (const TAlquilerPagadoProp &f : d.alquileres) {
            const TAlquiler &a = c.Contrato(f.idAlquiler);
            // The amount listed and added to sumas is montoAlquiler, while the commission below is
            // worked out on montoAlquilerConDesctos.
            rentas.push_back({a.GetDescripcionCarpeta(), FechaCortaImp(a.GetFechaFinContrato(true)), f.nroPago, f.montoAlquiler});
            sumas += f.montoAlquiler;
            administracion += FuncionesCobranzas::CalcularComision(f.Meses(), f.ajusteComision, f.porcComisionFacturable, f.montoAlquilerConDesctos);
            for (const TLineaPago &l : ReciboPropietario::LineasTrasladadas(f, true)) Linea(l.descripcion, l.monto);
        }
        for (const TItemReciboProp &i : d.items) Linea(i.descripcion, i.monto);
    }
    Currency totalDebitos, totalCreditos;
    for (const TItemReciboProp &i : debitos) totalDebitos += i.monto;
    for (const TItemReciboProp &i : creditos) totalCreditos += i.monto;
    // One pass serves three lists of different lengths, so each is tested on its own. A row
    // without an entry is not written and keeps the empty text from the constructor.
    for (int i = 0; i < Renglones; ++i) {
        const QString n = QString::number(i + 1);
        if (size_t(i) < rentas.size()) {
            const TRenta &r = rentas[size_t(i)];
            Poner2(QStringLiteral("QRLPropiedad") + n, r.inmueble);
            Poner2(QStringLiteral("QRLImporte") + n, Importe(r.importe));
            Poner2(QStringLiteral("QRLVencimiento") + n, r.vencimiento);
            Poner2(QStringLiteral("QRLCuota") + n, QString::number(r.cuota));
            Poner2(QStringLiteral("QRLSuma") + n, Importe(r.importe));
        }
        if (size_t(i) < debitos.size()) {
            Poner2(QStringLiteral("QRLDebito") + n, debitos[size_t(i)].descripcion);
            Poner2(QStringLiteral("QRLDebitoImporte") + n, Importe(debitos[size_t(i)].monto));
        }
        if (size_t(i) < creditos.size()) {
            Poner2(QStringLiteral("QRLCredito") + n, creditos[size_t(i)].descripcion);
            Poner2(QStringLiteral("QRLCreditoImporte") + n, Importe(creditos[size_t(i)].monto));
        }
    }
    Poner2(QStringLiteral("QRLAdministracion"), Importe(administracion));
    Poner2(QStringLiteral("QRLTotalSumas"), Importe(sumas));
    // The administration has its own line but counts as a debit. With sumas 100000, credits 1200,
    // debits 500 and administration 8000, this prints -8500 and the amount to collect is 100000 +
    // 1200 - 8500 = 92700.
    Poner2(QStringLiteral("QRLTotalDebitos"), Importe(-(totalDebitos + administracion)));
    Poner2(QStringLiteral("QRLTotalCreditos"), Importe(totalCreditos));
    Poner2(QStringLiteral("QRLTotalACobrar"), Importe(sumas + totalCreditos - (totalDebitos + administracion)));
    const TDatosPropietarioImp &p = d.propietario;
    CargarEncabezado(p.Nombre, p.Direccion, d.nroRecibo, p.CondicionIva, p.CUIT, p.Localidad, d.fecha);
    Poner2(QStringLiteral("QRLNombre"), p.Nombre);
    Poner2(QStringLiteral("QRLMesLiquidado"), MesEnLetras(d.mes));
    Poner2(QStringLiteral("QRLAnioLiquidado"), d.anio > 0 ? QString::number(d.anio) : QString());
    QString lugar = TTextosDeFormato(8).Texto(QStringLiteral("lugar"), MembretePropietario::DeLaEmpresa().lugar).trimmed();
    // The place may already end in a comma, as in "Ciudad,", and the date line adds its own. The
    // text is trimmed before this test, so that a trailing blank does not hide the comma.
    if (lugar.endsWith(u',')) lugar.chop(1);
    const QDate f = d.fecha;
    // An invalid QDate returns 0 for day and year, so the whole line is left blank in that case.
    Poner2(QStringLiteral("QRLFechaEnLetras"), f.isValid() ? lugar + QStringLiteral(", ") + QString::number(f.day()) + QStringLiteral(" de ") +
                                                                 MesEnLetras(f.month()) + QStringLiteral(" de ") + QString::number(f.year())
                                                           : QString());
}
