/*
 * Lays out the printed list of cash movements for a period. The constructor places the fixed
 * labels in the title and summary bands; Abrir then opens a reader on the movements and gives the
 * layout a model that draws rows from it in batches. Labels are found by their string names, so
 * the setters depend on the names used in the constructor. The totals are texts handed in through
 * SetTotales, not worked out from the rows.
 */
#include "sales_cash/windows/ImpresionEntradasYSalidas.h"
#include "base/Funciones.h"
#include "ledger/rules/EntradaSalida.h"
#include "report/LecturaPorTandas.h"

TFImpresionEntradasYSalidas::TFImpresionEntradasYSalidas()
{
    SetTitulo(QStringLiteral("Detalle de entradas y salidas de caja"));
    TBanda &t = BandaTitulo();
    // t.alto is the band's running height: both texts go at its current bottom edge, and the 7
    // added afterwards reserves their row.
    t.Texto(QStringLiteral("QRLabelRecaudadora"), QRectF(0, t.alto, 28, 6), QStringLiteral("Recaudadora:"), FuenteReporte(10, true));
    t.Texto(QStringLiteral("qrlRecaudadora"), QRectF(28, t.alto, AnchoUtil() - 28, 6), QString(), FuenteReporte(10));
    t.alto += 7;
    t.Texto(QStringLiteral("qrlPeriodoCompleto"), QRectF(AnchoUtil() - 78, 12, 78, 6), QStringLiteral("Desde el inicio de las actividades"),
            FuenteReporte(10), Qt::AlignRight | Qt::AlignVCenter);
    SetVisible(QStringLiteral("qrlPeriodoCompleto"), false);
    const double w = AnchoUtil();
    TBanda &r = BandaResumen();
    r.alto = 20;
    const QFont negrita = FuenteReporte(9, true);
    int fila = 0;
    for (const auto &[nombre, rotulo] : {std::pair{"Entradas", "Total Entradas:"}, std::pair{"Salidas", "Total Salidas:"},
                                         std::pair{"Total", "Total:"}}) {
        // The rows start at 1, 7 and 13; the last one ends at 19, inside the band's height of 20.
        const double y = 1 + 6 * fila++;
        r.Texto(QStringLiteral("QRLabelTotal") + QLatin1String(nombre), QRectF(w - 80, y, 45, 6), QString::fromUtf8(rotulo), negrita,
                Qt::AlignRight | Qt::AlignVCenter);
        r.Texto(QStringLiteral("qrlTotal") + QLatin1String(nombre), QRectF(w - 34, y, 33, 6), QString(), negrita,
                Qt::AlignRight | Qt::AlignVCenter)
            .encoger = true;
    }
}

void TFImpresionEntradasYSalidas::Abrir(int idRecaudadora, const QDate &desde, const QDate &hasta, int porTanda)
{
    SetPeriodo(desde, hasta);
    auto lectura = std::make_shared<EntradaSalida::TLecturaListado>(EntradaSalida::TFiltroCaja{desde, hasta, idRecaudadora});
    // The lambda answers true when the batch filled up and false when the reader ran out: 1200
    // rows in batches of 500 give 500, 500 and then 200 with false. porTanda must be above zero,
    // or the loop would add nothing and still answer true.
    m_modelo = std::make_unique<TModeloPorTandas>(
        QStringList{QStringLiteral("Fecha"), QStringLiteral("Hora"), QStringLiteral("Tipo"), QStringLiteral("Concepto"), QStringLiteral("Monto")},
        [lectura, porTanda](QList<QStringList> &filas) {
            EntradaSalida::TFilaListadoCaja f;
            while (filas.size() < porTanda)
                if (lectura->Siguiente(f)) filas.append({FechaCortaImp(f.fecha), f.hora, f.tipo, f.concepto, FormatearImporte(f.importe, 2)});
                else return false;
            return true;
        });
    const auto columna = [](int c, double ancho, int alineacion = 0) {
        TColumnaImp t;
        t.columna = c;
        t.ancho = ancho;
        t.alineacion = alineacion;
        return t;
    };
    ArmarListado(m_modelo.get(), {columna(0, 14), columna(1, 10), columna(2, 12), columna(3, 50), columna(4, 16, Qt::AlignRight)},
                 BandaEncabezadoColumnas(),
                 BandaDetalle(), BandaResumen());
    // The summary carries the window's three totals, not column sums.
    BandaResumen().visible = true;
    SetVisible(QStringLiteral("TotalesEtiqueta"), false);
    AgregarNumeroDePagina();
}

// Defined here, where TModeloPorTandas is complete: the header only declares it, and unique_ptr
// needs the full type to delete it.
TFImpresionEntradasYSalidas::~TFImpresionEntradasYSalidas() = default;

int TFImpresionEntradasYSalidas::Filas() const { return m_modelo ? m_modelo->rowCount() : 0; }

// Swaps labels only; the rows still follow the dates given to Abrir.
void TFImpresionEntradasYSalidas::SinPeriodo()
{
    for (const char *e : {"QRLabelPeriodo", "qrlFechaDesde", "qrlFechaHasta"}) SetVisible(QLatin1String(e), false);
    SetVisible(QStringLiteral("qrlPeriodoCompleto"), true);
}

void TFImpresionEntradasYSalidas::SetRecaudadora(const QString &nombre) { SetTexto(QStringLiteral("qrlRecaudadora"), nombre); }

void TFImpresionEntradasYSalidas::SetTotales(const QString &entradas, const QString &salidas, const QString &total)
{
    SetTexto(QStringLiteral("qrlTotalEntradas"), entradas);
    SetTexto(QStringLiteral("qrlTotalSalidas"), salidas);
    SetTexto(QStringLiteral("qrlTotalTotal"), total);
}
