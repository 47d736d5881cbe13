// Tenant receipts: one receipt built from its value record and written to a
// PDF file, the company logo already fetched (the generator keeps it, as the
// payment window does between a print and its copies).
//   generico:  layout 6 (A4, ten lines, interest, balance to today)
//   membrete:  layout 12 (one letterhead receipt, messages) and layout 10
//              (the same receipt twice on the sheet)
// beside the bare balance query every receipt runs. Runs on the embedded
// database, or on PostgreSQL when HALVORIN_PRUEBA_PG holds a connection.
//   QT_QPA_PLATFORM=offscreen build/bin/bench_recibos
#include "ApoyoBench.h"
#include "base/Error.h"
#include "base/Idioma.h"
#include "collections/rules/ArmadoRecibo.h"
#include "contracts/rules/Alquiler.h"
#include "db/Consulta.h"
#include "session/Globales.h"
#include "widgets/Impresion.h"
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>

using namespace Bench;

namespace {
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
    Ejecutar(QStringLiteral("INSERT INTO PagosAlquilerEnc (idAlquiler, NroPago, NroMesPagado, AnioPagado, pagado, fecha, fechaProxVto, "
                            "total, aCuenta, montoMora, idMoneda, idEmpresa) VALUES (1, 3, 3, 2024, 1, '2024-03-12', '2024-04-10', "
                            "115030, 110000, 30, 1, 1)"));
    Ejecutar(Serie(10) + QStringLiteral("INSERT INTO PagosAlquilerDet (idPagoAlquiler, descripcion, monto, imprimible) "
                                        "SELECT 1, 'Concepto ' || i, 1500, 0 FROM n"));
    Ejecutar(QStringLiteral("INSERT INTO MensajesEnRecibos (mensaje, idInquilino, idPropietario, idTipoInmueble, activo, idEmpresa) "
                            "VALUES ('Gracias por su pago puntual', -1, -1, -1, 1, 1)"));
}

TDatosRecibo Datos()
{
    TDatosRecibo d;
    d.fecha = QDate(2024, 3, 12);
    d.nroRecibo = QStringLiteral("0001-00000042");
    d.mes = 3;
    d.anio = 2024;
    d.nroPago = 3;
    d.textoAlquiler = QStringLiteral("100.000,00");
    d.idPago = 1;
    d.total = Currency::FromInt(115030);
    d.aCuenta = Currency::FromInt(110000);
    d.montoMora = Currency::FromInt(30);
    d.idMoneda = 1;
    d.encabezado.Nombre = QStringLiteral("Inquilino de prueba");
    d.encabezado.Domicilio = QStringLiteral("Belgrano 250");
    d.hoy = QDate(2024, 3, 20);
    return d;
}
}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    TBaseBench bd;
    bd.Conectar();
    Llenar();
    // The company, its settings and the number format a receipt prints with.
    InicializarGlobales();
    Idioma::Preparar();
    QTemporaryDir dir;
    // A logo of the usual size, on this machine.
    QImage logo(600, 220, QImage::Format_RGB32);
    logo.fill(Qt::white);
    {
        QPainter p(&logo);
        p.fillRect(40, 40, 520, 140, QColor(20, 60, 120));
    }
    const QString rutaLogo = dir.filePath(QStringLiteral("logo.png"));
    logo.save(rutaLogo);
    EmpresaActual()->rutalogo = rutaLogo;
    const QString pdf = dir.filePath(QStringLiteral("recibo.pdf"));
    std::printf("Motor: %s\n", qPrintable(bd.Motor()));
    try {
        TAlquiler contrato;
        contrato.Cargar(1);
        const TDatosRecibo datos = Datos();
        TGeneradorRecibo g;
        std::printf("Saldo del pago, consulta desnuda:           %8.2f ms\n", Medir([] {
                        TConsulta q(QStringLiteral("SELECT saldo FROM V_SaldosPagosAlquiler WHERE idPago = 1"));
                        q.Escalar();
                    }, 50));
        for (int formato : {6, 12, 10}) {
            const double ms = Medir([&] { GuardarPDF(g.Crear(formato, datos, contrato)->Preparar(), pdf); }, 30);
            std::printf("Recibo formato %2d a PDF (logo en memoria):  %8.2f ms\n", formato, ms);
        }
    } catch (const EZupel &e) {
        std::printf("Error: %s\n", qPrintable(e.Mensaje()));
        return 1;
    }
    return 0;
}
