/*
 * Builds the printed contract list from a reading that hands over contracts and payments by row
 * index. The constructor sets up three groups of bands: contracts, their payments and the footer.
 * Nothing is formatted at that point: each cell stores a function that looks up its row and turns
 * it into text when the report is laid out. Contracts and payments share Columnas, which makes the
 * heading or the cells from one column list, so headings and figures line up. Options such as
 * SetDetalleDePagos and SetEmpresa find their bands and texts by name and belong before the
 * layout.
 */
#include "contracts/windows/AlquileresImp.h"
#include "base/Currency.h"
#include "base/Funciones.h"
#include "contracts/rules/Alquileres.h"

using Alquileres::Campo;

namespace {
struct TCol {
    const char *titulo;
    const char *campo; // names the payments' cells ("Pago" + campo)
    double ancho;      // relative to the others
    std::function<QString(const QVariantMap &)> texto;
    int alineacion = Qt::AlignLeft | Qt::AlignVCenter;
};

QString Texto(const QVariantMap &f, const char *campo) { return Campo(f, QLatin1String(campo)).toString(); }

// Accepts a real date or a text starting with an ISO date: "2024-03-15T10:00:00" is cut to
// "2024-03-15" and parsed. Text in another form gives an invalid QDate, which goes on to
// FechaCortaImp as such.
QString FechaDe(const QVariant &v)
{
    const QDate d = v.typeId() == QMetaType::QDate ? v.toDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
    return FechaCortaImp(d);
}

QString Importe(const QVariant &v) { return FormatearImporte(Currency::FromVariant(v), 2); }

constexpr int Derecha = Qt::AlignRight | Qt::AlignVCenter;

// Lays columns side by side in a band, the widths scaled to the band's, a
// millimetre clear on each side so no two columns run together. Headings
// and texts wrap and their row grows; figures (right aligned) keep one line
// in a column wide enough for them.
void Columnas(TBanda &banda, const QString &prefijo, const QList<TCol> &cols, double ancho, double alto, bool encabezado,
              const std::function<const QVariantMap &(const TFila &)> &fila)
{
    double total = 0;
    for (const TCol &c : cols) total += c.ancho;
    double x = 0;
    for (const TCol &c : cols) {
        // Each width is a share of the sum, so the weights need not add up to the band: a weight
        // of 22 in a sum of 274 gets 11 mm of a 137 mm band, of which 9 mm hold text.
        const double w = c.ancho * ancho / total;
        const QRectF r(x + 1, 0.5, w - 2, alto - 1);
        if (encabezado) {
            banda.Texto(QString(), r, QString::fromUtf8(c.titulo), FuenteReporte(8, true), c.alineacion).ajustarAlto = true;
        } else {
            // The cell function runs long after this call, when the caller's column list is gone,
            // so it keeps its own copies of texto and fila. The prefix keeps names apart: both
            // tables have a "fecha" column, named "Contratofecha" and "Pagofecha". Centred columns
            // count as text here and may grow; only those with the right-aligned flag stay on one
            // line.
            auto texto = c.texto;
            banda.Campo(prefijo + QLatin1String(c.campo), r, [texto, fila](const TFila &f) { return texto(fila(f)); }, FuenteReporte(8),
                        c.alineacion)
                .ajustarAlto = (c.alineacion & Qt::AlignRight) == 0;
        }
        x += w;
    }
}
}

TFAlquileresImp::TFAlquileresImp(std::unique_ptr<Alquileres::TLecturaListado> lectura, const QDate &hoy)
    : TQBaseImpInformes(QPageLayout::Landscape), m_lectura(std::move(lectura)), m_hoy(hoy)
{
    SetTitulo(QStringLiteral("Listado de Alquileres"));
    // Nothing here sets a period, so the report's period label and dates are hidden.
    for (const char *e : {"QRLabelPeriodo", "qrlFechaDesde", "qrlFechaHasta"}) SetVisible(QLatin1String(e), false);
    // Layout asks row by row whether a contract exists, so the total need not be known beforehand.
    hayFila = [this](int f) { return m_lectura->Hay(f); };
    ArmarContratos();
    ArmarPagos();
    ArmarPie();
}

void TFAlquileresImp::ArmarContratos()
{
    // Works out the derived columns (end date, next due date, duration) as of m_hoy. It is called
    // once for each of those cells, three times per contract row.
    auto vista = [this](const QVariantMap &f) { return Alquileres::VistaDeFila(f, m_hoy); };
    const QList<TCol> cols{
        {"Fecha Inicio", "fecha", 22, [](const QVariantMap &f) { return FechaDe(Campo(f, QStringLiteral("fecha"))); }},
        {"Descripcion Inmueble", "DescripcionInterna", 80, [](const QVariantMap &f) { return Texto(f, "DescripcionInterna"); }},
        {"Inquilino", "Inquilino", 45, [](const QVariantMap &f) { return Texto(f, "Inquilino"); }},
        {"Propietario", "Propietario", 45, [](const QVariantMap &f) { return Texto(f, "Propietario"); }},
        {"Fecha Fin", "VencimientoContrato", 22, [vista](const QVariantMap &f) { return vista(f).fechaFin; }},
        {"Prox Vto", "ProxVto", 22, [vista](const QVariantMap &f) { return vista(f).proxVto; }},
        {"Duración", "duracionContrato", 18, [vista](const QVariantMap &f) { return vista(f).duracion; }, Qt::AlignCenter},
        {"Nro Carpeta", "numCarpeta", 20, [](const QVariantMap &f) { return Texto(f, "numCarpeta"); }, Qt::AlignCenter}};
    // The explicit reference return type matters: without it the lambda would return a copy, and
    // the std::function in Columnas would hand out a reference to a destroyed map.
    const auto fila = [this](const TFila &f) -> const QVariantMap & { return m_lectura->Contrato(f.fila); };
    Columnas(BandaEncabezadoColumnas(), QString(), cols, AnchoUtil(), 7, true, fila);
    Columnas(BandaDetalle(), QStringLiteral("Contrato"), cols, AnchoUtil(), 5, false, fila);
    // The top line separates a contract from what is above it. The payment bands draw only the
    // sides, so a contract and its payments read as one box.
    BandaDetalle().bordes = BordeIzquierda | BordeDerecha | BordeArriba;
}

void TFAlquileresImp::ArmarPagos()
{
    // The month, the balance (with its late interest to the listing's date)
    // and the owner's payment read as the list window shows them.
    const auto comoEnPantalla = [this](const char *campo) {
        // The result is dereferenced directly, so campo must be a field TextoDePago has an answer
        // for. The pointer is kept until layout, which holds for string literals.
        return [this, campo](const QVariantMap &p) {
            return *Alquileres::TextoDePago(QLatin1String(campo), [&p](const QString &c) { return Campo(p, c); }, m_hoy);
        };
    };
    const QList<TCol> cols{
        {"Fecha Pago", "fecha", 20, [](const QVariantMap &p) { return FechaDe(Campo(p, QStringLiteral("fecha"))); }},
        {"Nro Pago", "NroPago", 13, [](const QVariantMap &p) { return Texto(p, "NroPago"); }, Qt::AlignCenter},
        {"De", "De", 9, [](const QVariantMap &p) { return Texto(p, "De"); }, Qt::AlignCenter},
        {"Mes del Pago", "NroMesPagado", 22, comoEnPantalla("NroMesPagado")},
        {"Año", "AnioPagado", 11, [](const QVariantMap &p) { return Texto(p, "AnioPagado"); }, Qt::AlignCenter},
        {"Total a Cobrar", "TotalACobrar", 25, [](const QVariantMap &p) { return Importe(Campo(p, QStringLiteral("TotalACobrar"))); }, Derecha},
        {"Saldo", "Saldo", 25, comoEnPantalla("Saldo"), Derecha},
        {"Pagado al Prop.", "fechaPagoPropietario", 31, comoEnPantalla("fechaPagoPropietario")},
        {"Nro de Recibo Inq.", "NroReciboInq", 26, [](const QVariantMap &p) { return Texto(p, "NroReciboInq"); }},
        {"Nro de Recibo Prop.", "NroReciboProp", 26, [](const QVariantMap &p) { return Texto(p, "NroReciboProp"); }}};
    // The payments sit indented under their contract.
    const double sangria = 20, ancho = AnchoUtil() - sangria;
    TBanda &encabezado = AgregarBanda(TTipoBanda::SubDetalle, 5, QStringLiteral("BandaEncabezadoPagos"));
    encabezado.filas = [](int) { return 1; };
    encabezado.bordes = BordeIzquierda | BordeDerecha;
    TBanda &detalle = AgregarBanda(TTipoBanda::SubDetalle, 4.5, QStringLiteral("BandaPagos"));
    // The row count is asked per contract; one without payments gives zero and prints no payment
    // lines.
    detalle.filas = [this](int maestra) { return int(m_lectura->Pagos(maestra).size()); };
    detalle.bordes = BordeIzquierda | BordeDerecha;
    // In a subdetail band filaMaestra is the contract's index and fila the payment's position
    // within that contract.
    const auto pago = [this](const TFila &f) -> const QVariantMap & { return m_lectura->Pagos(f.filaMaestra)[f.fila]; };
    Columnas(encabezado, QString(), cols, ancho, 5, true, pago);
    Columnas(detalle, QStringLiteral("Pago"), cols, ancho, 4.5, false, pago);
    // Columnas starts at the left edge, so the finished elements are moved afterwards. The width
    // was already cut by the same 20 mm: with 270 mm usable, the columns fill 250 and end up
    // between 20 and 270.
    for (TBanda *b : {&encabezado, &detalle})
        for (TElemento &e : b->elementos) e.rect.translate(sangria, 0);
}

// Heading and lines are switched together so neither prints without the other. The names must
// match those given in ArmarPagos.
void TFAlquileresImp::SetDetalleDePagos(bool incluir)
{
    Banda(QStringLiteral("BandaEncabezadoPagos"))->visible = incluir;
    Banda(QStringLiteral("BandaPagos"))->visible = incluir;
}

void TFAlquileresImp::ArmarPie()
{
    TBanda &r = BandaResumen();
    // Three lines stacked at 1, 6 and 11 mm; the last ends at 15, inside the 16 mm band.
    r.alto = 16;
    const double w = AnchoUtil();
    // Laid out after the last contract, when the count is known.
    r.Campo(QStringLiteral("qrlCantidad"), QRectF(2, 1, 100, 5),
            [this](const TFila &) { return QStringLiteral("Cantidad de Contratos: %1").arg(m_lectura->Leidas()); }, FuenteReporte(9, true));
    // Empty until SetEmpresa fills it by name.
    r.Texto(QStringLiteral("qrlDatosEmpresa"), QRectF(2, 6, w - 4, 5), QString(), FuenteReporte(8), Qt::AlignCenter);
    r.Texto(QStringLiteral("qrlDesarrollado"), QRectF(2, 11, w - 4, 4),
            QStringLiteral("Desarrollado por Varentis, Software para inmobiliarias"), FuenteReporte(7), Qt::AlignCenter);
}

void TFAlquileresImp::SetEmpresa(const QString &nombre, const QString &telefonos, const QString &email)
{
    // Empty parts keep their separators: a name and an e-mail without phones print with two bars
    // between them.
    SetTexto(QStringLiteral("qrlDatosEmpresa"), QStringList{nombre, telefonos, email}.join(QStringLiteral(" | ")));
}
