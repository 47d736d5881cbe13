// Owner receipts: one receipt built from its value record (the stored rows
// of an owner payment of three rents with their lines) and written to a PDF
// file, the company logo already fetched (the generator keeps it, as the
// owner payment window does between a print and its copies); layouts 10
// (several rents, and one rent: the two-copy page), 6 and 7; beside the bare
// query of the rows every reprint runs. Runs on the embedded database, or on
// PostgreSQL when HALVORIN_PRUEBA_PG holds a connection.
//   QT_QPA_PLATFORM=offscreen build/bin/bench_recibo_propietario
#include "ApoyoBench.h"
#include "base/Error.h"
#include "base/Idioma.h"
#include "db/Consulta.h"
#include "owners/rules/ArmadoReciboProp.h"
#include "session/Globales.h"
#include "widgets/Impresion.h"
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>

using namespace Bench;

namespace {
// The inserts refer to each other by literal ids and never read back the generated ones, so this
// works only where the new property, contract and owner payment are numbered 1 and the three rent
// payments 1 to 3. Referenced rows go in first.
void Llenar()
{
    Ejecutar(QStringLiteral("INSERT INTO Personas (Nombre, Direccion, idPais, idCondIva, idEmpresa) "
                            "VALUES ('Inquilino de prueba', 'Belgrano 250', 1, 'CF', 1)"));
    Ejecutar(QStringLiteral("INSERT INTO Inmuebles (idPropietario, idTipoInmueble, codigo, direccion, idEstado, idEmpresa) "
                            "VALUES (1, 1, 'R1', 'San Martín 100', 3, 1)"));
    Ejecutar(QStringLiteral("INSERT INTO Alquileres (idInmueble, idInquilino, fecha, duracionContrato, diaVto, fechaPrimerVto, "
                            "montoAlquiler, idMoneda, porcComisionInmo, porcMoraDiario, diaInicialCalculoMora, activo, numCarpeta, "
                            "cantMesesDeposito, idEmpresa) VALUES (1, 1, '2024-01-15', 36, 10, '2024-01-10', 100000, 1, 5, 0.5, 1, 1, "
                            "1, 1, 1)"));
    Ejecutar(QStringLiteral("INSERT INTO PagosAlquilerPropEnc (fecha, idPropietario, idEmpresa) VALUES ('2024-03-31', 1, 1)"));
    for (int i = 0; i < 3; ++i) {
        // arg() fills every %1 with the same number: i = 0 gives payment 3 of month 3 dated
        // 2024-03-12, i = 2 gives payment 5 dated 2024-05-12. The date text has room for a
        // one-digit month only. The idPagoApropietario of 1 ties the rent to the owner payment
        // inserted above.
        Ejecutar(QStringLiteral("INSERT INTO PagosAlquilerEnc (idAlquiler, NroPago, NroMesPagado, AnioPagado, pagado, fecha, total, "
                                "montoAlquiler, montoAlquilerConDesctos, porcComisionFacturable, ajusteComision, idMoneda, "
                                "idPagoApropietario, idEmpresa) VALUES (1, %1, %1, 2024, 1, '2024-0%1-12', 103000, 100000, 100000, 5, "
                                "0, 1, 1, 1)")
                     .arg(3 + i));
        // One line of 3000 per rent, which with the 100000 of rent makes the 103000 stored as that
        // payment's total.
        Ejecutar(QStringLiteral("INSERT INTO PagosAlquilerDet (idPagoAlquiler, descripcion, monto, idGastoFijoGenerico, "
                                "entregaPagoAlProp, trasladaMontoAFactura, imprimible) VALUES (%1, 'Expensas', 3000, 4, 0, 1, 0)")
                     .arg(i + 1));
    }
    Ejecutar(QStringLiteral("INSERT INTO MensajesEnRecibos (mensaje, idInquilino, idPropietario, idTipoInmueble, activo, idEmpresa) "
                            "VALUES ('Gracias por confiarnos su propiedad', -1, -1, -1, 1, 1)"));
}
}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    TBaseBench bd;
    bd.Conectar();
    Llenar();
    InicializarGlobales();
    Idioma::Preparar();
    // Holds the logo and the PDF; the folder and its contents are deleted when main returns.
    QTemporaryDir dir;
    QImage logo(600, 220, QImage::Format_RGB32);
    logo.fill(Qt::white);
    {
        // The inner block ends the painter before the image is saved; a QImage should not be used
        // elsewhere while a painter is still active on it.
        QPainter p(&logo);
        p.fillRect(40, 40, 520, 140, QColor(20, 60, 120));
    }
    const QString rutaLogo = dir.filePath(QStringLiteral("logo.png"));
    logo.save(rutaLogo);
    // Has to be set before the first receipt is built, because the generator keeps the logo once
    // it has fetched it.
    EmpresaActual()->rutalogo = rutaLogo;
    const QString pdf = dir.filePath(QStringLiteral("recibo.pdf"));
    std::printf("Motor: %s\n", qPrintable(bd.Motor()));
    try {
        TDatosReciboProp datos;
        datos.propietario.Nombre = QStringLiteral("Propietario de prueba");
        datos.fecha = QDate(2024, 3, 31);
        datos.nroRecibo = QStringLiteral("0001-00000042");
        datos.mes = 3;
        datos.anio = 2024;
        datos.idPago = 1;
        // The amounts agree with the filled rows: 3 x 103000 = 309000 in total, 5 % of 3 x 100000
        // = 15000 in fees, and 309000 - 15000 = 294000 for the owner.
        datos.total = Currency::FromInt(309000);
        datos.honorarios = Currency::FromInt(15000);
        datos.pagarAProp = Currency::FromInt(294000);
        std::printf("Filas del pago, consulta desnuda:               %8.2f ms\n",
                    Medir([] { TConsulta q(QStringLiteral("SELECT P.idPago, P.total FROM PagosAlquilerEnc P WHERE "
                                                                          "P.idPagoApropietario = 1 ORDER BY P.fecha"));
                        q.Exec();
                        while (q.Next()) {
                        }
                    }, 50));
        // Declared outside the loop so that what it keeps between receipts carries over from one
        // layout to the next.
        TGeneradorReciboProp g;
        for (const auto &[formato, rentas] : {std::pair{10, 3}, std::pair{10, 1}, std::pair{6, 3}, std::pair{7, 3}}) {
            // A fresh copy per case, so the rents cut for one layout do not reach the next. The
            // amounts stay those of three rents even when a single one is printed.
            TDatosReciboProp d = datos;
            const double ms = Medir([&] {
                // Inside the timed function, so each receipt also pays for reading its rents from
                // the database, as a reprint does.
                d.alquileres = ReciboPropietario::AlquileresDelPago(1);
                // With 1 this drops the second and third rent; with 3 it changes nothing as long
                // as the query returned all three.
                d.alquileres.resize(size_t(rentas));
                GuardarPDF(g.Crear(formato, d)->Imprimir(), pdf);
            }, 30);
            std::printf("Recibo formato %2d, %d alquiler(es), a PDF:      %8.2f ms\n", formato, rentas, ms);
        }
    } catch (const EZupel &e) {
        std::printf("Error: %s\n", qPrintable(e.Mensaje()));
        return 1;
    }
    return 0;
}
