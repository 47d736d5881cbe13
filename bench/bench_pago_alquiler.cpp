// The tenant payment window's rules at agency size: 20,000 contracts with
// 100,000 payments, fixed expenses on every property (four a month), 30 % of
// contracts with a price step.
//   asentar:  "Asentar pago" without printing (validation, completeness, the
//             save transaction with its current-account debit, the end-of-
//             contract check), median of 100, beside the bare header insert;
//             also the opening of a new payment.
//   totales:  each recompute the window runs on an event (payment date,
//             month, a range of 12 months), median of 100.
// Runs on the embedded database, or on PostgreSQL when HALVORIN_PRUEBA_PG
// holds a connection ("host=... port=... user=...").
//   QT_QPA_PLATFORM=offscreen build/bin/bench_pago_alquiler [asentar|totales]
#include "ApoyoBench.h"
#include "base/Error.h"
#include "ledger/rules/MovimientoABM.h"
#include "collections/rules/PagoAlquilerABM.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "db/Transaccion.h"
#include "session/Globales.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace Bench;

namespace {
// Passed as the date to every Inicializar, so results don't depend on the day the benchmark runs.
// It falls after the contracts start (January 1) and before their first due date (January 10).
const QDate Hoy(2024, 1, 5);

// Rows refer to each other by computed ids: property i belongs to person i and contract i is on
// property i. This needs empty tables whose ids count up from 1, and people and properties
// inserted before the rows that name them.
void Llenar()
{
    Ejecutar(Serie(50000) + QStringLiteral(
        "INSERT INTO Personas (Nombre, idPais, idCondIva, idEmpresa) SELECT 'Persona ' || i, 1, 'CF', 1 FROM n"));
    Ejecutar(Serie(20000) + QStringLiteral(
        "INSERT INTO Inmuebles (idPropietario, idTipoInmueble, codigo, idEstado, idEmpresa) SELECT i, 1, 'C' || i, 3, 1 FROM n"));
    // Four descriptions over 20,000 properties give the 80,000 fixed expenses main prints; each
    // applies in all twelve months, so whichever month is recalculated has four of them.
    for (const char *gasto : {"Expensas", "Agua", "Luz", "Gas"})
        Ejecutar(Serie(20000) + QStringLiteral(
            "INSERT INTO GastosFijosDeInmueble (idInmueble, descripcion, monto, aplicaEnero, aplicaFebrero, aplicaMarzo, aplicaAbril, "
            "aplicaMayo, aplicaJunio, aplicaJulio, aplicaAgosto, aplicaSeptiembre, aplicaOctubre, aplicaNoviembre, aplicaDiciembre, "
            "idEmpresa) SELECT i, '%1', 1500, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 FROM n").arg(QLatin1String(gasto)));
    // The tenant formula gives contract 1 person 8 and contract 7143 person 2. As 7 shares no
    // factor with 50,000, no two of the 20,000 contracts get the same tenant. The current-account
    // insert below repeats the formula, so a change here must be made there too.
    Ejecutar(Serie(20000) + QStringLiteral(
        "INSERT INTO Alquileres (idInmueble, idInquilino, fecha, duracionContrato, diaVto, fechaPrimerVto, montoAlquiler, idMoneda, "
        "porcComisionInmo, porcMoraDiario, diaInicialCalculoMora, activo, numCarpeta, cantMesesDeposito, idEmpresa) "
        "SELECT i, 1 + (i * 7) % 50000, '2024-01-01', 240, 10, '2024-01-10', 100000, 1, 5, 0.5, 1, 1, i, 1, 1 FROM n"));
    // Contracts 3, 6, 9 up to 18,000 get the step, which covers months 13 to 36.
    Ejecutar(Serie(6000) + QStringLiteral(
        "INSERT INTO AjustesDeAlquiler (idAlquiler, nroMesDesde, nroMesHasta, monto) SELECT i * 3, 13, 36, 20000 FROM n"));
    // Integer division spreads the rows in rounds of 20,000: i = 1 is payment 1 of contract 1, i =
    // 20,001 is payment 2 of contract 1. Every contract ends with payments 1 to 5 made, for
    // January to May 2024, so 6 is the first free number.
    Ejecutar(Serie(100000) + QStringLiteral(
        "INSERT INTO PagosAlquilerEnc (idAlquiler, NroPago, NroMesPagado, AnioPagado, pagado, fecha, total, aCuenta, "
        "idEmpresa) SELECT 1 + (i - 1) % 20000, 1 + (i - 1) / 20000, 1 + (i - 1) / 20000, 2024, 1, '2024-01-15', "
        "100000, 100000, 1 FROM n"));
    // Credit for the tenants the save uses.
    Ejecutar(Serie(20000) + QStringLiteral(
        "INSERT INTO MovimientosCtaCte (tipo, idPersona, idAlquiler, fecha, concepto, monto, idMoneda, idEmpresa) "
        "SELECT 'E', 1 + (i * 7) % 50000, i, '2024-01-02', 'Saldo', 500, 1, 1 FROM n"));
    // PostgreSQL refuses VACUUM inside a transaction block, so this must stay outside any
    // TTransaccion. It refreshes the planner's statistics after the bulk load.
    if (Dialecto::EsPostgres(TDM::Conexion())) Ejecutar(QStringLiteral("VACUUM ANALYZE"));
}

void Asentar()
{
    EjecutarSQL(QStringLiteral("UPDATE SeriesRecibos SET sucursal = 1, recibo = 0 WHERE idEmpresa = 1 AND tipo = 'I'"));
    // The commit is inside the timed lambda, so the baseline includes its cost. The rows go to
    // contract 1, which the timed payments below don't use.
    std::printf("Insert desnudo del encabezado:                   %8.2f ms\n", MedianaDeCorridas([&] {
                    TTransaccion t;
                    TConsulta q(QStringLiteral("INSERT INTO PagosAlquilerEnc (idAlquiler, NroPago, pagado, total, idEmpresa) "
                                               "VALUES (1, 999, 1, 100, 1) RETURNING idPago"));
                    q.InsertarDevolviendo();
                    t.Confirmar();
                }, 100));
    int alquiler = 100;
    // Each run takes the next contract, from 101 up, so no run reopens one already loaded.
    // GrabarPago isn't called here.
    std::printf("Apertura de un pago nuevo:                       %8.2f ms\n", MedianaDeCorridas([&] {
                    TFDMPagoAlquiler m;
                    m.SetCalcularMora(true);
                    m.GetAlquiler().Cargar(++alquiler);
                    TPagoAlquilerABM p(m);
                    p.Inicializar(TModoPagoAlquilerABM::Alta, 0, Hoy);
                }, 100));
    // Each run saves the next month of another contract with a line the
    // user added; the opening stays outside the timing.
    alquiler = 5000;
    QList<double> tiempos;
    // The first of the 101 rounds, on contract 5001, does the full save but isn't recorded: it
    // warms the path and leaves 100 samples.
    for (int i = 0; i < 101; ++i) {
        TFDMPagoAlquiler m;
        m.SetCalcularMora(true);
        m.GetAlquiler().Cargar(++alquiler);
        TPagoAlquilerABM p(m);
        p.Inicializar(TModoPagoAlquilerABM::Alta, 0, Hoy);
        p.AgregarLinea({QStringLiteral("Arreglo"), Currency::FromInt(250)});
        QElapsedTimer reloj;
        reloj.start();
        // An unexpected answer throws instead of being timed, so the median can't include payments
        // that were turned down; main catches it and exits with 1.
        if (!p.Validar().isEmpty()) throw EZupel(QStringLiteral("validación inesperada"));
        if (!p.EsPagoCompleto()) throw EZupel(QStringLiteral("pago incompleto inesperado"));
        p.GrabarPago();
        p.FinalizarContrato();
        if (i > 0) tiempos << reloj.nsecsElapsed() / 1e6;
    }
    std::printf("Asentar pago sin imprimir (mediana de 100):      %8.2f ms\n", Mediana(tiempos));
    // Settling guaranteed months with credit: the save with the debit.
    tiempos.clear();
    alquiler = 9000;
    for (int i = 0; i < 101; ++i) {
        ++alquiler;
        // Creates the unpaid instalment to settle, number 6, right after the five from the fill.
        // It runs before the clock starts, and the id it returns is what Inicializar opens.
        TConsulta g(QStringLiteral("INSERT INTO PagosAlquilerEnc (idAlquiler, NroPago, NroMesPagado, AnioPagado, pagado, montoAlquiler, "
                                   "idMoneda, idEmpresa) VALUES (:a, 6, 6, 2024, 0, 100000, 1, 1) RETURNING idPago"));
        g.Bind(QStringLiteral("a"), alquiler);
        const int id = int(g.InsertarDevolviendo());
        TFDMPagoAlquiler m;
        m.GetAlquiler().Cargar(alquiler);
        TPagoAlquilerABM p(m);
        p.Inicializar(TModoPagoAlquilerABM::AsentarGarantizado, id, Hoy);
        // The balance comes from the fill, which credited 500 to each contract's tenant. Since
        // tenants aren't shared, one round can't use up another's credit.
        p.UsarSaldoCtaCte(p.SaldoCtaCteDisponible(), true);
        QElapsedTimer reloj;
        reloj.start();
        if (!p.Validar().isEmpty()) throw EZupel(QStringLiteral("validación inesperada"));
        p.GrabarPago();
        p.FinalizarContrato();
        if (i > 0) tiempos << reloj.nsecsElapsed() / 1e6;
    }
    std::printf("Asentar pago garantizado con saldo (mediana de 100): %5.2f ms\n", Mediana(tiempos));
}

// One payment object serves all three measurements, so each starts from the state the previous one
// left. Every run passes a value different from the last, so the recompute always has a real
// change to work on.
void Totales()
{
    TFDMPagoAlquiler m;
    m.SetCalcularMora(true);
    m.GetAlquiler().Cargar(300); // a contract with a price step
    TPagoAlquilerABM p(m);
    p.Inicializar(TModoPagoAlquilerABM::Alta, 0, Hoy);
    int dia = 0;
    std::printf("Recalculo por fecha de pago:                     %8.2f ms\n", MedianaDeCorridas([&] {
                    // Cycles through June 1 to 28: the first run uses June 2, the 28th wraps to
                    // June 1.
                    p.CambiarFecha(QDate(2024, 6, 1 + (++dia % 28)));
                }, 100));
    int mes = 0;
    std::printf("Recalculo por cambio de mes:                     %8.2f ms\n", MedianaDeCorridas([&] {
                    p.CambiarMes(1 + (++mes % 12));
                }, 100));
    // Returns to January after the month runs, so the range starts from a known month.
    p.CambiarMes(1);
    p.CambiarRango(true);
    int hasta = 0;
    std::printf("Recalculo de un rango de 12 meses:               %8.2f ms\n", MedianaDeCorridas([&] {
                    // Alternates the upper end between NroPago + 10 and NroPago + 11, that is, 11
                    // and 12 instalments counting both ends.
                    p.CambiarNroPagoHasta(p.NroPago() + 11 - (++hasta % 2));
                }, 100));
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // With no argument both parts run; the fill is done in either case.
    const QString modo = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    TBaseBench bd;
    bd.Conectar();
    Llenar();
    std::printf("Motor: %s, 20000 contratos, 100000 pagos, 80000 gastos fijos\n", qPrintable(bd.Motor()));
    try {
        if (modo.isEmpty() || modo == QLatin1String("asentar")) Asentar();
        if (modo.isEmpty() || modo == QLatin1String("totales")) Totales();
    } catch (const EZupel &e) {
        std::printf("Error: %s\n", qPrintable(e.Mensaje()));
        return 1;
    }
    return 0;
}
