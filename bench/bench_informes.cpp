// Printing cost: a 1,000-page grid listing laid out and written to PDF, and
// one generic receipt (layout 5, original and duplicate) rendered to PDF, on
// an embedded database. The listing is measured against the bare operation:
// the same texts drawn straight on a QPdfWriter, without the report layer.
//   bench_informes            runs the measurement and prints the figures
//   bench_informes CARPETA    also leaves the PDFs in CARPETA
#include "ApoyoBench.h"
#include "report/BaseImp.h"
#include "report/ComprobanteGenerico.h"
#include "db/DM.h"
#include "session/Globales.h"
#include "widgets/Impresion.h"
#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>

using namespace Bench;

namespace {
// Rows made up on demand, as a query model hands them over.
class TModeloPrueba : public QAbstractTableModel {
public:
    explicit TModeloPrueba(int filas) : m_filas(filas) {}
    int rowCount(const QModelIndex & = {}) const override { return m_filas; }
    int columnCount(const QModelIndex & = {}) const override { return 6; }
    QVariant data(const QModelIndex &i, int rol) const override
    {
        if (rol != Qt::DisplayRole) return {};
        const int f = i.row();
        switch (i.column()) {
        case 0: return f + 1;
        case 1: return QStringLiteral("Propietario Nº %1 Muñoz").arg(f + 1);
        case 2: return QStringLiteral("Av. Córdoba %1, piso %2").arg(100 + f % 5000).arg(f % 12);
        case 3: return QStringLiteral("Rosario");
        case 4: return QDate(2024, 1, 1).addDays(f % 365);
        default: return 1000.25 + f % 977;
        }
    }
    QVariant headerData(int s, Qt::Orientation o, int rol) const override
    {
        static const char16_t *t[] = {u"Código", u"Nombre", u"Dirección", u"Localidad", u"Fecha", u"Importe"};
        return (o == Qt::Horizontal && rol == Qt::DisplayRole) ? QVariant(QString::fromUtf16(t[s])) : QVariant();
    }

private:
    int m_filas;
};

double Ms(QElapsedTimer &t) { return t.nsecsElapsed() / 1e6; }

// The same cells drawn straight on a PDF: what any listing costs at least.
double PdfDirecto(const TDocumentoImp &doc, const QString &ruta)
{
    QElapsedTimer t;
    t.start();
    QPdfWriter pdf(ruta);
    pdf.setResolution(1200);
    pdf.setPageLayout(doc.Diseno());
    QPainter p(&pdf);
    const double k = 1200 / 25.4;
    int fuente = -1;
    for (int n = 0; n < doc.CantidadPaginas(); ++n) {
        if (n) pdf.newPage();
        for (const TItemImp &i : doc.Pagina(n).items) {
            if (i.tipo != TItemImp::TTipo::Texto) continue;
            if (i.fuente != fuente) p.setFont(doc.fuentes.at(fuente = i.fuente));
            p.drawText(QRectF(i.rect.x() * k, i.rect.y() * k, i.rect.width() * k, i.rect.height() * k), i.alineacion, i.texto);
        }
    }
    p.end();
    return Ms(t);
}
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString salida = argc > 1 ? QString::fromLocal8Bit(argv[1]) : dir.path();
    qputenv("HALVORIN_CARPETA", dir.path().toUtf8());
    TDM dm;
    dm.Conectar();
    UsuarioActual.idEmpresa = 1;
    InicializarGlobales();
    TEmpresa &empresa = *Sesion::EmpresaActual;
    empresa.Nombre = QStringLiteral("Inmobiliaria Ñandú");
    empresa.direccion = QStringLiteral("San Martín 1234");
    empresa.telefonos = QStringLiteral("(0341) 400-0000");
    empresa.codPostal = QStringLiteral("2000");
    empresa.idProvincia = 22;
    empresa.horarios = QStringLiteral("9 a 18 hs");
    empresa.dias = QStringLiteral("Lunes a Viernes");
    empresa.CUIT = QStringLiteral("30-12345678-9");
    empresa.idcondIva = QStringLiteral("RI");

    // The listing: 49 rows on the first page (under the title) and 53 on
    // the others, in portrait: 52,990 rows and the summary make 1,000 pages.
    TModeloPrueba modelo(52990);
    QList<TColumnaImp> columnas = TQBaseImp::TodasLasColumnas(&modelo);
    columnas[5].sumar = true;
    QElapsedTimer t;
    t.start();
    auto listado = TQBaseImp::DesdeModelo(&modelo, QStringLiteral("Listado de prueba"), columnas);
    const TDocumentoImp doc = listado->Preparar();
    const double preparar = Ms(t);
    t.start();
    GuardarPDF(doc, salida + QStringLiteral("/listado.pdf"));
    const double escribir = Ms(t);
    const double directo = PdfDirecto(doc, salida + QStringLiteral("/directo.pdf"));
    std::printf("listado de %d páginas (%d filas × 6 columnas):\n", doc.CantidadPaginas(), modelo.rowCount());
    std::printf("  armado y paginado: %.0f ms\n", preparar);
    std::printf("  escrito a PDF:     %.0f ms\n", escribir);
    std::printf("  total:             %.0f ms\n", preparar + escribir);
    std::printf("  los mismos textos dibujados directo en un PDF (sin la capa): %.0f ms\n", directo);

    // One receipt, the double layout, the whole way from the data to the file.
    ParametrosEmpresa.idFormatoImpGenerica = 5;
    TGeneradorComprobante g;
    g.datos.senior = QStringLiteral("Juan Pérez");
    g.datos.domicilio = QStringLiteral("Av. Siempreviva 742");
    g.datos.localidad = QStringLiteral("Rosario");
    g.datos.concepto = QStringLiteral("Alquiler de marzo\nExpensas");
    g.datos.fecha = QDate(2024, 3, 15);
    g.datos.monto = Currency::Parse(QStringLiteral("123456.78"));
    g.datos.moneda = QStringLiteral("Pesos");
    QList<double> recibo, soloArmado, reciboDirecto;
    for (int i = 0; i < 30; ++i) {
        t.start();
        const TDocumentoImp r = g.Preparar();
        soloArmado << Ms(t);
        GuardarPDF(r, salida + QStringLiteral("/recibo.pdf"));
        recibo << Ms(t);
        reciboDirecto << PdfDirecto(r, salida + QStringLiteral("/recibo-directo.pdf"));
    }
    std::printf("recibo genérico (formato 5), de los datos al archivo: %.1f ms (mediana de 30; armado %.2f ms)\n", Mediana(recibo),
                Mediana(soloArmado));
    std::printf("  sus textos dibujados directo en un PDF (sin la capa): %.1f ms\n", Mediana(reciboDirecto));
    if (argc > 1)
        for (int formato : {1, 2, 4}) {
            ParametrosEmpresa.idFormatoImpGenerica = formato;
            GuardarPDF(g.Preparar(), salida + QStringLiteral("/recibo-formato-%1.pdf").arg(formato));
        }
    return 0;
}
