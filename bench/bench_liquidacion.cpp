// The owner settlement at agency size: 20,000 contracts with 100,000
// collected tenant payments.
//   liquidacion: an owner with 50 properties settles January: 50 collected
//                rents with five lines each and 2 owner concepts, 10 rents
//                per invoice (5 invoices). Loading the rents, generating and
//                saving, each the median of 10 owners, beside the bare
//                statements (reading the 50 payments and their lines one by
//                one; inserting the header and 5 invoices and writing the 50
//                payments' rows).
//   previa:      the one-payment settlement the payments window saves
//                without a window (median of 20), beside the bare inserts.
// Runs on the embedded database, or on PostgreSQL when HALVORIN_PRUEBA_PG
// holds a connection ("host=... port=... user=...").
//   QT_QPA_PLATFORM=offscreen build/bin/bench_liquidacion [liquidacion|previa]
#include "ApoyoBench.h"
#include "LlenadoPropietarios.h"
#include "base/Error.h"
#include "owners/rules/MDLiquidacionPropABM.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Transaccion.h"
#include "session/Globales.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace Bench;

namespace {
constexpr int Rentas = 50;

// Owner number k (person 30000 + k) gets the 50 properties 101 + 50k ..
// 150 + 50k, whose January payments carry five lines; two of its
// contracts get an owner concept of January.
int DuenoDe50(int k, QList<int> &pagos)
{
    const int propietario = 30000 + k, desde = 101 + Rentas * k, hasta = desde + Rentas - 1;
    EjecutarSQL(QStringLiteral("UPDATE Inmuebles SET idPropietario = :p WHERE idInmueble BETWEEN :d AND :h"),
                {{QStringLiteral("p"), propietario}, {QStringLiteral("d"), desde}, {QStringLiteral("h"), hasta}});
    for (int a : {desde, desde + 7})
        EjecutarSQL(QStringLiteral("INSERT INTO ConceptosProgramadosPropietarios (idAlquiler, mes, anio, monto, descripcion, idEmpresa) "
                                   "VALUES (:a, 1, 2024, -500, 'Arreglo', 1)"),
                    {{QStringLiteral("a"), a}});
    pagos.clear();
    for (int i = desde; i <= hasta; ++i) pagos << i; // payment i is contract i's January
    return propietario;
}

void Preparar(TFDMLiquidacionPropABM &m, int propietario)
{
    m.Inicializar(u'A', 0);
    m.SetPropietario(propietario);
    m.SetPeriodo({1, 2024, 0, 0});
    m.SetFecha(QDate(2024, 2, 5));
    m.SetAlquileresPorFactura(10);
}

void Liquidacion()
{
    QList<double> carga, generar, guardar, leer, escribir;
    QList<int> pagos;
    for (int k = 0; k < 11; ++k) {
        const int propietario = DuenoDe50(k, pagos);
        QElapsedTimer reloj;
        reloj.start();
        {
            // Bare read: each payment and its lines, every column taken.
            for (int p : pagos)
                for (const char *sql : {"SELECT * FROM PagosAlquilerEnc WHERE idPago = :p", "SELECT * FROM PagosAlquilerDet WHERE idPagoAlquiler = :p"}) {
                    TConsulta q{QLatin1String(sql)};
                    q.Bind(QStringLiteral("p"), p).Exec();
                    while (q.Next())
                        for (int c = 0; c < q.Registro().count(); ++c) q.Valor(c);
                }
        }
        const double tLeer = reloj.nsecsElapsed() / 1e6;
        TFDMLiquidacionPropABM m;
        Preparar(m, propietario);
        reloj.restart();
        m.AgregarPagosAlquiler(pagos);
        const double tCarga = reloj.nsecsElapsed() / 1e6;
        reloj.restart();
        m.GenerarLiquidacion();
        const double tGenerar = reloj.nsecsElapsed() / 1e6;
        if (m.Facturas().size() != 5 || m.Deducciones().size() != 2) throw EZupel(QStringLiteral("liquidación inesperada"));
        reloj.restart();
        m.AsentarLiquidacion();
        const double tGuardar = reloj.nsecsElapsed() / 1e6;
        // Bare write: the header, 5 invoices and the 50 payments' rows
        // written (with the mark they already carry) in one transaction.
        reloj.restart();
        {
            TTransaccion t;
            const qint64 id = TConsulta(QStringLiteral("INSERT INTO LiquidacionesPropietarios (fecha, idPropietario, total, idEmpresa) "
                                                       "VALUES ('2024-02-05', 1, 100, 1) RETURNING idLiquidacion")).InsertarDevolviendo();
            for (int f = 1; f <= 5; ++f) {
                TConsulta e(QStringLiteral("INSERT INTO PagosAlquilerPropEnc (fecha, idPropietario, total, idLiquidacion, idFactura, idEmpresa) "
                                           "VALUES ('2024-02-05', 1, 100, :l, :f, 1) RETURNING idPago"));
                e.Bind(QStringLiteral("l"), id).Bind(QStringLiteral("f"), f);
                e.InsertarDevolviendo();
            }
            for (int p : pagos) {
                TConsulta u(QStringLiteral("UPDATE PagosAlquilerEnc SET idPagoApropietario = idPagoApropietario WHERE idPago = :p"));
                u.Bind(QStringLiteral("p"), p).Exec();
            }
            t.Confirmar();
        }
        const double tEscribir = reloj.nsecsElapsed() / 1e6;
        if (k == 0) continue; // warm-up
        carga << tCarga;
        generar << tGenerar;
        guardar << tGuardar;
        leer << tLeer;
        escribir << tEscribir;
    }
    std::printf("Lectura desnuda de 50 pagos y sus lineas:         %8.2f ms\n", Mediana(leer));
    std::printf("Cargar 50 alquileres (mediana de 10):             %8.2f ms\n", Mediana(carga));
    std::printf("Generar 5 facturas de 10 (mediana de 10):         %8.2f ms\n", Mediana(generar));
    std::printf("Escritura desnuda (encabezado, 5 facturas, 50):   %8.2f ms\n", Mediana(escribir));
    std::printf("Asentar la liquidacion (mediana de 10):           %8.2f ms\n", Mediana(guardar));
}

void Previa()
{
    // Payments 2001 .. of contracts whose owner is 1 + (contract - 1) / 10.
    int siguiente = 2001;
    std::printf("Inserts desnudos (encabezado, factura, marca):    %8.2f ms\n", MedianaDeCorridas([&] {
                    TTransaccion t;
                    const qint64 id = TConsulta(QStringLiteral("INSERT INTO LiquidacionesPropietarios (fecha, idPropietario, total, idEmpresa) "
                                                               "VALUES ('2024-02-05', 1, 100, 1) RETURNING idLiquidacion")).InsertarDevolviendo();
                    TConsulta e(QStringLiteral("INSERT INTO PagosAlquilerPropEnc (fecha, idPropietario, total, idLiquidacion, idFactura, idEmpresa) "
                                               "VALUES ('2024-02-05', 1, 100, :l, 1, 1) RETURNING idPago"));
                    e.Bind(QStringLiteral("l"), id);
                    e.InsertarDevolviendo();
                    TConsulta u(QStringLiteral("UPDATE PagosAlquilerEnc SET idPagoApropietario = idPagoApropietario WHERE idPago = :p"));
                    u.Bind(QStringLiteral("p"), 99999).Exec();
                    t.Confirmar();
                }, 20));
    std::printf("LiquidacionPrevia de un pago (mediana de 20):     %8.2f ms\n", Medir([&] {
                    TInicioLiquidacionPrevia inicio;
                    inicio.idPagoAlquiler = siguiente;
                    inicio.idPropietario = 1 + (siguiente - 1) / 10;
                    inicio.mes = 1;
                    inicio.anio = 2024;
                    inicio.fecha = QDate(2024, 2, 5);
                    ++siguiente;
                    LiquidacionPrevia::Asentar(inicio);
                }, 20));
}
}

int main(int argc, char **argv)
{
    return Bench::CorrerModos(argc, argv, {{"liquidacion", Liquidacion}, {"previa", Previa}});
}
