// The contract object at agency size: 20,000 contracts with two steps each,
// 100,000 tenant payments (ranges and guaranteed months among them), 40,000
// contract expenses and 40,000 scheduled concepts. Times each rule that reads
// the database and the full load (contract, property with its owner, tenant,
// steps), against the bare point query in the same run.
// Runs on the embedded database, or on PostgreSQL when HALVORIN_PRUEBA_PG
// holds a connection ("host=... port=... user=...").
//   build/bin/bench_alquileres [contratos]
#include "ApoyoBench.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "session/Globales.h"
#include "contracts/rules/Alquiler.h"
#include "contracts/rules/FuncionesAlquiler.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <cstdio>
#include <functional>

using namespace Bench;

namespace {
// The median of many calls, each on another contract, so no cache of one
// row flatters the figure.
double Medir(const std::function<void(int)> &f, int contratos, int veces = 201)
{
    f(1);
    QList<double> t;
    for (int i = 0; i < veces; ++i) {
        const int id = 1 + int(QRandomGenerator::global()->bounded(contratos));
        QElapsedTimer r;
        r.start();
        f(id);
        t << r.nsecsElapsed() / 1e6;
    }
    return Mediana(t);
}

// Contract i: owner 2i-1, tenant 2i, property i; five payments per contract
// (1, 2, 3-5, 6 paid and a guaranteed 7 unpaid).
void Llenar(int contratos)
{
    // A date built from text needs a cast on the server; SQLite keeps the text.
    const auto fecha = [](const QString &texto) {
        return Dialecto::EsPostgres(TDM::Conexion()) ? QStringLiteral("CAST(%1 AS DATE)").arg(texto) : texto;
    };
    Ejecutar(Serie(contratos * 2) + QStringLiteral(
        "INSERT INTO Personas (Nombre, idPais, Direccion, idCondIva, idEmpresa) "
        "SELECT 'Persona ' || i, 1, 'Calle ' || i, 'CF', 1 FROM n"));
    Ejecutar(Serie(contratos) + QStringLiteral(
        "INSERT INTO Inmuebles (idPropietario, idTipoInmueble, codigo, direccion, idEstado, idEmpresa) "
        "SELECT 2 * i - 1, 1, CASE WHEN i < 100000 THEN 'B' || i ELSE '' || i END, 'Calle ' || i, 3, 1 FROM n"));
    Ejecutar(Serie(contratos) + QStringLiteral(
        "INSERT INTO Alquileres (idInmueble, idInquilino, idEmpresa, fecha, duracionContrato, cantMesesDeposito, diaVto, "
        "fechaPrimerVto, porcMoraDiario, montoAlquiler, porcComisionInmo, idMoneda, activo, numCarpeta) "
        "SELECT i, 2 * i, 1, '2024-01-15', 24, 1, 10, '2024-01-10', 0.5, 50000, 5, 1, 1, i FROM n"));
    Ejecutar(Serie(contratos * 2) + QStringLiteral(
        "INSERT INTO AjustesDeAlquiler (idAlquiler, nroMesDesde, nroMesHasta, monto, topeFacturable) "
        "SELECT 1 + (i - 1) / 2, CASE WHEN i % 2 = 1 THEN 7 ELSE 13 END, CASE WHEN i % 2 = 1 THEN 12 ELSE 24 END, "
        "5000 * (1 + i % 2), 0 FROM n"));
    Ejecutar(Serie(contratos * 5) + QStringLiteral(
        "INSERT INTO PagosAlquilerEnc (idAlquiler, NroPago, NroPagoHasta, NroMesPagado, AnioPagado, pagado, fechaProxVto, idEmpresa) "
        "SELECT 1 + (i - 1) / 5, CASE (i - 1) % 5 WHEN 0 THEN 1 WHEN 1 THEN 2 WHEN 2 THEN 3 WHEN 3 THEN 6 ELSE 7 END, "
        "CASE WHEN (i - 1) % 5 = 2 THEN 5 END, 1 + (i - 1) % 5, 2024, CASE WHEN (i - 1) % 5 = 4 THEN 0 ELSE 1 END, "
        "%1, 1 FROM n").arg(fecha(QStringLiteral("'2024-0' || (2 + (i - 1) % 5) || '-10'"))));
    Ejecutar(Serie(contratos * 2) + QStringLiteral(
        "INSERT INTO GastosNuevoAlquiler (idAlquiler, idTipoGastoContrato, descripcion, monto, cobrarEnNroPago, idEmpresa) "
        "SELECT 1 + (i - 1) / 2, CASE WHEN i % 2 = 0 THEN 7 ELSE 1 END, 'Gasto', 1000, 1 + i % 2, 1 FROM n"));
    Ejecutar(Serie(contratos * 2) + QStringLiteral(
        "INSERT INTO ConceptosProgramadosInquilinos (idAlquiler, mes, anio, monto, idEmpresa) "
        "SELECT 1 + (i - 1) / 2, 1 + i % 12, 2024, 250, 1 FROM n"));
    Ejecutar(Serie(contratos / 10) + QStringLiteral(
        "INSERT INTO RescisionesAlquilerEnc (idAlquiler, fecha, nroPago) SELECT 10 * i, '2024-06-20', 6 FROM n"));
    Ejecutar(Serie(contratos / 10) + QStringLiteral(
        "INSERT INTO HistorialRenegociaciones (idAlquiler, fecha, precio) SELECT 10 * i - 1, '2024-06-01', 40000 FROM n"));
    if (Dialecto::EsPostgres(TDM::Conexion())) Ejecutar(QStringLiteral("ANALYZE"));
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int contratos = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;
    TBaseBench bd;
    const QString motor = bd.Motor();
    bd.Conectar();
    Llenar(contratos);
    std::printf("Motor: %s, %d contratos, %d pagos\n", qPrintable(motor), contratos, contratos * 5);

    std::printf("Consulta desnuda, un pago por clave:             %8.3f ms\n", Medir([](int id) {
        TConsulta(QStringLiteral("SELECT fechaProxVto FROM PagosAlquilerEnc WHERE idPago = :id")).Bind(QStringLiteral("id"), id).Escalar();
    }, contratos));
    TAlquiler base;
    base.Cargar(10);
    // The rows are what the rules expect: 1, 2, 3-5, 6 paid, 7 unpaid, a rescission.
    std::printf("Contrato 10: próximo nro %d/%d, vto siguiente %s, rescisión en pago %d, alquiler actual %s\n",
                base.GetProximoNroPago(true), base.GetProximoNroPago(false),
                qPrintable(base.GetFechaVtoSiguiente().toString(Qt::ISODate)), base.GetNroPagoRescision(),
                qPrintable(base.GetMontoAlquilerActual().ToString()));
    const QList<QPair<const char *, std::function<void(const TAlquiler &)>>> reglas{
        {"GetProximoVencimiento", [](const TAlquiler &a) { a.GetProximoVencimiento(); }},
        {"GetFechaVtoSiguiente", [](const TAlquiler &a) { a.GetFechaVtoSiguiente(); }},
        {"GetProximoNroPago(true)", [](const TAlquiler &a) { a.GetProximoNroPago(true); }},
        {"GetProximoNroPago(false)", [](const TAlquiler &a) { a.GetProximoNroPago(false); }},
        {"GetUltimoNroPago(true)", [](const TAlquiler &a) { a.GetUltimoNroPago(true); }},
        {"GetUltimoMesPagado(false)", [](const TAlquiler &a) { a.GetUltimoMesPagado(false); }},
        {"GetUltimoAnioPagado(true)", [](const TAlquiler &a) { a.GetUltimoAnioPagado(true); }},
        {"TienePagos", [](const TAlquiler &a) { a.TienePagos(); }},
        {"FueRenegociado", [](const TAlquiler &a) { a.FueRenegociado(); }},
        {"GetIdRescision", [](const TAlquiler &a) { a.GetIdRescision(); }},
        {"GetNroPagoRescision", [](const TAlquiler &a) { a.GetNroPagoRescision(); }},
        {"GetFechaRescision", [](const TAlquiler &a) { a.GetFechaRescision(); }},
        {"GetGastosACobrarEnPago(2)", [](const TAlquiler &a) { a.GetGastosACobrarEnPago(2); }},
        {"GetSaldoGastosContrato", [](const TAlquiler &a) { a.GetSaldoGastosContrato(); }},
        {"GetConceptosProgramadosDelMes", [](const TAlquiler &a) { a.GetConceptosProgramadosDelMes(3, 2024); }},
        {"GetMontoAlquilerActual", [](const TAlquiler &a) { a.GetMontoAlquilerActual(); }},
        {"EsAlquilerActivo", [](const TAlquiler &a) { EsAlquilerActivo(a.idAlquiler); }},
    };
    for (const auto &[nombre, regla] : reglas) {
        std::printf("%-32s                 %8.3f ms\n", nombre, Medir([&](int id) {
            TAlquiler a = base; // the rules read by id; no load in the timing
            a.idAlquiler = id;
            regla(a);
        }, contratos));
    }
    std::printf("Cargar (contrato, inmueble, dueño, inquilino, ajustes) %6.3f ms\n",
                Medir([](int id) { TAlquiler a; a.Cargar(id); }, contratos));
    return 0;
}
