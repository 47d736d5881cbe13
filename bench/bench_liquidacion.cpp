// The owner settlement at agency size: 20,000 contracts with 100,000
// collected tenant payments.
//   liquidacion: an owner with 50 properties settles January: 50 collected
//                rents with five lines each and 2 owner concepts, 10 rents
//                per invoice (5 invoices). Loading the rents, generating and
//                saving, each the median of 10 owners, beside the
//                statements each phase sent for another owner alike,
//                replayed bare (the save in one committed transaction).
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

// One owner's settlement of January, as the window makes it: the rents
// loaded, the invoices generated and the settlement saved, each phase timed.
struct TFases {
    double carga, generar, guardar;
};
TFases Liquidar(int propietario, const QList<int> &pagos)
{
    TFDMLiquidacionPropABM m;
    Preparar(m, propietario);
    QElapsedTimer reloj;
    reloj.start();
    m.AgregarPagosAlquiler(pagos);
    const double tCarga = reloj.nsecsElapsed() / 1e6;
    reloj.restart();
    m.GenerarLiquidacion();
    const double tGenerar = reloj.nsecsElapsed() / 1e6;
    if (m.Facturas().size() != 5 || m.Deducciones().size() != 2) throw EZupel(QStringLiteral("liquidación inesperada"));
    reloj.restart();
    m.AsentarLiquidacion();
    return {tCarga, tGenerar, reloj.nsecsElapsed() / 1e6};
}

// The bare side of one owner's settlement: the statements its load and its
// save sent (the save recorded with its transaction rolled back), each
// replayed; the save as the one transaction the program commits.
TFases Desnuda(int propietario, const QList<int> &pagos, int &leidas, int &escritas)
{
    TFDMLiquidacionPropABM m;
    Preparar(m, propietario);
    TReplica carga = TReplica::De([&] { m.AgregarPagosAlquiler(pagos); });
    TReplica generar = TReplica::De([&] { m.GenerarLiquidacion(); });
    TReplica guardar = TReplica::DeGuardado([&] { m.AsentarLiquidacion(); });
    leidas = int(carga.Sentencias());
    escritas = int(guardar.Sentencias());
    const double tCarga = carga.Correr(), tGenerar = generar.Correr();
    return {tCarga, tGenerar, guardar.Correr()};
}

void Liquidacion()
{
    QList<double> carga, generar, guardar, leer, generarDesnudo, escribir;
    QList<int> pagos;
    int leidas = 0, escritas = 0;
    // Two owners alike each round: the program settles one, the bare side
    // replays the other's statements (a month is paid out once).
    for (int k = 0; k < 11; ++k) {
        int propietario = DuenoDe50(2 * k, pagos);
        const TFases programa = Liquidar(propietario, pagos);
        propietario = DuenoDe50(2 * k + 1, pagos);
        const TFases desnuda = Desnuda(propietario, pagos, leidas, escritas);
        if (k == 0) continue; // warm-up
        carga << programa.carga;
        generar << programa.generar;
        guardar << programa.guardar;
        leer << desnuda.carga;
        generarDesnudo << desnuda.generar;
        escribir << desnuda.guardar;
    }
    std::printf("Cargar 50 alquileres (mediana de 10):             %8.2f ms; sus %d sentencias desnudas %8.2f ms (%.2f veces)\n",
                Mediana(carga), leidas, Mediana(leer), Mediana(carga) / Mediana(leer));
    std::printf("Generar 5 facturas de 10 (mediana de 10):         %8.2f ms; sus sentencias desnudas %8.2f ms\n", Mediana(generar),
                Mediana(generarDesnudo));
    std::printf("Asentar la liquidacion (mediana de 10):           %8.2f ms; sus %d sentencias desnudas %8.2f ms (%.2f veces)\n",
                Mediana(guardar), escritas, Mediana(escribir), Mediana(guardar) / Mediana(escribir));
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
