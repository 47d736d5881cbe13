// The documents of properties:
//  - one sheet (layout 1 and 2) with a main photo and a map of 1600x1200,
//    laid out and written to PDF;
//  - the portal ads file of 50,000 properties (two operations each, so
//    100,000 ads) with 250,000 published photos, against the bare reading of
//    the same two queries; the peak memory of the process before and after;
//  - the printed list of 10,000 properties to PDF.
// Runs on the embedded database, or on PostgreSQL when HALVORIN_PRUEBA_PG
// holds a connection ("host=... port=... user=...").
//   QT_QPA_PLATFORM=offscreen build/bin/bench_documentos_inmuebles [propiedades-xml] [propiedades-pdf]
#include "ApoyoBench.h"
#include "clients/rules/FichaInmueble.h"
#include "clients/rules/InmueblesToXml.h"
#include "clients/windows/ImpresionInmueble.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "session/Globales.h"
#include "widgets/Impresion.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

using namespace Bench;

namespace {
// The timer keeps running after it is read, so two readings of one timer accumulate instead of
// giving separate laps. 2,500,000 ns reads as 2.5 ms.
double Ms(const QElapsedTimer &t) { return t.nsecsElapsed() / 1e6; }

// The peak resident memory of this process since it started, which Linux gives in KB. It is a
// high-water mark: freeing memory never lowers it.
long PicoKb()
{
    // Zeroed first, so that a failed call reads as 0 and not as leftover stack contents.
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// The operations and photos are inserted for every row of Inmuebles, not just for those added
// here, so the table must be empty on entry for the counts to come out as inmuebles × 2 ads and
// inmuebles × fotosPorInmueble photos.
void Llenar(int inmuebles, int fotosPorInmueble)
{
    // One transaction around the whole fill, so that it does not pay for a commit per statement.
    QSqlDatabase db = QSqlDatabase::database(TDM::NombreConexion);
    db.transaction();
    // 9999 gets the code 'CA9999' and 10000 gets '10000', so codes stay within six characters up
    // to 999999. The '' || i makes the second branch text like the first, as PostgreSQL needs for
    // a CASE.
    Ejecutar(Serie(inmuebles) + QStringLiteral(
        "INSERT INTO Inmuebles (codigo, idTipoInmueble, idEstado, archivado, direccion, descripcion, idPais, idProvincia, "
        "idLocalidad, idEmpresa, publicarEnWeb) SELECT CASE WHEN i < 10000 THEN 'CA' || i ELSE '' || i END, 1 + i % 8, 1, 0, 'Calle ' || i, "
        "'Casa amplia con patio y cochera, a metros de la plaza ' || i, 1, 1, 1, 1, 1 FROM n"));
    // Operations 1 and 2 in separate inserts give every property two ads. The listing later drops
    // operation 1 and keeps this second one.
    Ejecutar(QStringLiteral("INSERT INTO OperacionesDeInmueble (idInmueble, idOperacion, precio, idMoneda, idEmpresa) "
                            "SELECT idInmueble, 1, 90000, 1, 1 FROM Inmuebles"));
    Ejecutar(QStringLiteral("INSERT INTO OperacionesDeInmueble (idInmueble, idOperacion, precio, idMoneda, idEmpresa) "
                            "SELECT idInmueble, 2, 250000, 2, 1 FROM Inmuebles"));
    // The comma join without a condition pairs every property with every number of the series:
    // 50,000 × 5 = 250,000 rows. The paths are only text; no picture is written there.
    Ejecutar(Serie(fotosPorInmueble) + QStringLiteral(
        "INSERT INTO Imagenes (idInmueble, ruta, publicarEnWeb, idEmpresa) SELECT I.idInmueble, "
        "'/datos/Imagenes/' || I.codigo || '/foto' || n.i || '.jpg', 1, 1 FROM Inmuebles I, n"));
    db.commit();
}
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The second count must not exceed the first, because the listing works on what is left of the
    // same fill once it is cut down to that size.
    const int xml = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 50000;
    const int pdf = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 10000;
    TBaseBench bd;
    // The pictures and the documents written: a folder of their own.
    QTemporaryDir dir;
    bd.Conectar();
    UsuarioActual.Nombre = QStringLiteral("Agente");
    InicializarGlobales();

    // One sheet with two large local pictures.
    {
        // A single colour makes a small JPEG, but decoded to 32 bits it still takes 1600 × 1200 ×
        // 4 = 7,680,000 bytes.
        QImage foto(1600, 1200, QImage::Format_RGB32);
        foto.fill(Qt::darkCyan);
        const QString rutaFoto = dir.filePath(QStringLiteral("foto.jpg")), rutaMapa = dir.filePath(QStringLiteral("mapa.jpg"));
        foto.save(rutaFoto, "JPEG");
        foto.save(rutaMapa, "JPEG");
        Ejecutar(QStringLiteral("INSERT INTO Inmuebles (codigo, idTipoInmueble, idEstado, direccion, descripcion, idPais, idEmpresa) "
                                "VALUES ('FI1', 1, 1, 'Mitre 10', 'Con fotos', 1, 1)"));
        const int id = TConsulta(QStringLiteral("SELECT MAX(idInmueble) FROM Inmuebles")).Escalar().toInt();
        TConsulta(QStringLiteral("INSERT INTO Imagenes (idInmueble, ruta, fotoPrincipal, idEmpresa) VALUES (:i, :r, 1, 1)"))
            .Bind(QStringLiteral("i"), id).Bind(QStringLiteral("r"), rutaFoto).Exec();
        TConsulta(QStringLiteral("INSERT INTO Imagenes (idInmueble, ruta, mapa, idEmpresa) VALUES (:i, :r, 1, 1)"))
            .Bind(QStringLiteral("i"), id).Bind(QStringLiteral("r"), rutaMapa).Exec();
        // Each layout is timed once, from reading the data to the written PDF. Layout 2 runs
        // second, with whatever the first run left loaded.
        for (int formato : {1, 2}) {
            QElapsedTimer t;
            t.start();
            const FichaInmueble::TDatosFicha d = FichaInmueble::LeerFicha(id);
            DocumentoInmueble::EscribirEnFichas(DocumentoInmueble::TTipo::Ficha, formato, id, QStringLiteral("FI1"),
                                                FichaInmueble::Caracteristicas(d.inmueble, d.idGrupo));
            std::printf("Ficha formato %d con foto y mapa a PDF:        %9.1f ms\n", formato, Ms(t));
        }
        // This must come before the fill, which would give this property operations and photos
        // too: 100,002 ads instead of 100,000. The images go before the property they point to.
        Ejecutar(QStringLiteral("DELETE FROM Imagenes"));
        Ejecutar(QStringLiteral("DELETE FROM Inmuebles"));
    }

    Llenar(xml, 5);
    std::printf("Datos: %d inmuebles, %d avisos, %d fotos publicadas\n", xml, 2 * xml, 5 * xml);
    {
        QElapsedTimer t;
        t.start();
        // Counting on a value of each row forces that value to be read. With the default size it
        // ends at 350,000: 100,000 rows of property and operation, plus 250,000 photos.
        long filas = 0;
        QSqlQuery a(QSqlDatabase::database(TDM::NombreConexion));
        // Set before exec so that Qt does not cache the rows. Besides the time, a cache would
        // raise the peak memory that is read just before the export.
        a.setForwardOnly(true);
        a.exec(QStringLiteral("SELECT I.idInmueble, I.codigo, I.descripcion, I.direccion, O.precio FROM Inmuebles I "
                              "LEFT JOIN OperacionesDeInmueble O ON O.idInmueble = I.idInmueble ORDER BY I.idInmueble, O.idOperacion"));
        while (a.next()) filas += a.value(0).toInt() > 0;
        QSqlQuery f(QSqlDatabase::database(TDM::NombreConexion));
        f.setForwardOnly(true);
        f.exec(QStringLiteral("SELECT idInmueble, ruta FROM Imagenes WHERE publicarEnWeb = 1 ORDER BY idInmueble, idImagen"));
        while (f.next()) filas += !f.value(1).toString().isEmpty();
        std::printf("Lectura desnuda de avisos y fotos (%ld filas):  %9.1f ms\n", filas, Ms(t));
    }
    {
        const long antes = PicoKb();
        QElapsedTimer t;
        t.start();
        const int n = InmueblesToXml::ExportarArchivo({}, dir.filePath(QStringLiteral("inmuebles.xml")));
        std::printf("Exportación XML (%d avisos, %lld bytes):     %9.1f ms\n", n,
                    qint64(QFile(dir.filePath(QStringLiteral("inmuebles.xml"))).size()), Ms(t));
        // Two equal figures mean that the export stayed under a peak reached earlier, not that it
        // used no memory.
        std::printf("Memoria pico antes / después:  %ld / %ld KB\n", antes, PicoKb());
    }
    // Cuts the fill down for the listing: no photos, one operation per property, and no property
    // with an id above the limit. Operations are deleted before their properties, so none is left
    // pointing to a missing row.
    Ejecutar(QStringLiteral("DELETE FROM Imagenes"));
    Ejecutar(QStringLiteral("DELETE FROM OperacionesDeInmueble WHERE idOperacion = 1"));
    Ejecutar(QStringLiteral("DELETE FROM OperacionesDeInmueble WHERE idInmueble > ") + QString::number(pdf));
    Ejecutar(QStringLiteral("DELETE FROM Inmuebles WHERE idInmueble > ") + QString::number(pdf));
    {
        QElapsedTimer t;
        t.start();
        TFListaInmueblesInmToPDF r;
        r.Inicializar({});
        const TDocumentoImp doc = r.Preparar();
        // A partial reading: the timer goes on, so the total printed below includes it. With 300
        // ms here and 500 ms in all, writing the PDF took 200.
        const double preparar = Ms(t);
        GuardarPDF(doc, dir.filePath(QStringLiteral("ListadoDeInmuebles.pdf")));
        std::printf("Listado PDF de %d inmuebles (%d páginas):   %9.1f ms (armado %.1f ms)\n", pdf, doc.CantidadPaginas(), Ms(t), preparar);
    }
    return 0;
}
