// The start screen's figures at agency size: 100,000 persons, 50,000
// properties with 100,000 images, 20,000 contracts with 100,000 tenant
// payments (one in twenty paid in part), 20,000 requests and 20,000
// events. Times the one query of the thirteen figures, and a whole run of
// the worker (its own connection, the query, the result back on the
// interface thread).
// Runs on the embedded database, or on PostgreSQL when HALVORIN_PRUEBA_PG
// holds a connection ("host=... port=... user=...").
//   QT_QPA_PLATFORM=offscreen build/bin/bench_dashboard
// With HALVORIN_SALDOS_SUPLENTES set it runs on the balance views that read
// every balance as 0, for the figures before the real views.
#include "ApoyoBench.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "session/DatosDashboard.h"
#include "session/Globales.h"
#include <QCoreApplication>
#include <QEventLoop>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>

using namespace Bench;

namespace {
void Llenar()
{
    Ejecutar(Serie(100000) + QStringLiteral(
        "INSERT INTO Personas (Nombre, idPais, idCondIva, idEmpresa) SELECT 'Persona ' || i, 1, 'CF', 1 FROM n"));
    Ejecutar(Serie(50000) + QStringLiteral(
        "INSERT INTO Inmuebles (idPropietario, idEstado, idEmpresa) SELECT i, 1 + i % 6, 1 FROM n"));
    Ejecutar(Serie(100000) + QStringLiteral(
        "INSERT INTO Imagenes (idInmueble, sincronizada, idEmpresa) SELECT 1 + i % 50000, CASE WHEN i % 10 = 0 THEN NULL ELSE 1 END, 1 FROM n"));
    // Dates as plain literals, one insert per value: both engines take them.
    for (const auto &[cond, fin] : {std::pair{"i % 7 = 0", "2026-12-31"}, std::pair{"i % 7 <> 0", "2028-06-30"}})
        Ejecutar(Serie(20000) + QStringLiteral(
            "INSERT INTO Alquileres (idInmueble, idInquilino, activo, fechaPrimerVto, fechaFinContrato, idEmpresa) "
            "SELECT i, 1 + i * 3, CASE WHEN i % 4 = 0 THEN 0 ELSE 1 END, '2025-01-10', '%1', 1 FROM n WHERE %2")
                     .arg(QLatin1String(fin), QLatin1String(cond)));
    for (const auto &[cond, vto] : {std::pair{"i % 5 = 0", "2026-10-10"}, std::pair{"i % 5 <> 0", "2027-01-10"}})
        Ejecutar(Serie(100000) + QStringLiteral(
            "INSERT INTO PagosAlquilerEnc (idAlquiler, NroPago, pagado, fechaProxVto, total, aCuenta, idEmpresa) "
            "SELECT 1 + i % 20000, 1 + i / 20000, CASE WHEN i % 97 = 0 THEN 0 ELSE 1 END, '%1', 50000, "
            "CASE WHEN i % 20 = 1 THEN 30000 ELSE 50000 END, 1 FROM n WHERE %2")
                     .arg(QLatin1String(vto), QLatin1String(cond)));
    Ejecutar(Serie(20000) + QStringLiteral(
        "INSERT INTO SL_Solicitudes (fecha, idSolicitante, activa, idEmpresa) SELECT '2026-01-01', i, i % 2, 1 FROM n"));
    for (const char *fecha : {"2026-12-14", "2026-11-01"})
        Ejecutar(Serie(10000) + QStringLiteral("INSERT INTO Eventos (fecha, idUsuario, idEmpresa) SELECT '%1', 1 + i % 10, 1 FROM n")
                                    .arg(QLatin1String(fecha)));
    Ejecutar(Serie(2000) + QStringLiteral("INSERT INTO Ventas (fecha, idEmpresa) SELECT '2026-01-01', 1 FROM n"));
    // A live server keeps its statistics and visibility maps up to date by itself.
    if (Dialecto::EsPostgres(TDM::Conexion())) Ejecutar(QStringLiteral("VACUUM ANALYZE"));
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TBaseBench bd;
    const QString motor = bd.Motor();
    bd.Conectar();
    Llenar();
    VistasDeSaldo();
    std::printf("Motor: %s, 100000 personas, 50000 inmuebles, 20000 contratos\n", qPrintable(motor));
    const TPedidoDashboard pedido{1, 1, QDate(2026, 12, 14), 1};
    TCifrasDashboard c;
    std::printf("Consulta de las 13 cifras:                       %8.2f ms\n",
                Medir([&] { c = DatosDashboard::Leer(TDM::Conexion(), pedido); }, 15));
    std::printf("  (%d personas, %d contratos con deuda, %d morosos, %d a vencer, %d imágenes)\n", c.cantPersonas,
                c.cantAlquileresConDueda, c.morosos, c.contratosAVencer, c.cantImgNoSincronizadas);
    quint64 g = 0;
    std::printf("Corrida del trabajador (conexión propia y vuelta):%7.2f ms\n", Medir([&] {
                    TTDatosDashboard w(++g, pedido);
                    QEventLoop loop;
                    QObject::connect(&w, &TTDatosDashboard::Listo, &loop, &QEventLoop::quit, Qt::QueuedConnection);
                    QObject::connect(&w, &TTDatosDashboard::Fallo, &loop, &QEventLoop::quit, Qt::QueuedConnection);
                    w.start();
                    loop.exec();
                    w.wait();
                }, 15));
    if (qEnvironmentVariableIsSet("HALVORIN_PLAN")) {
        QSqlQuery q(TDM::Conexion());
        QString sql = DatosDashboard::Consulta(TDM::Conexion());
        sql.replace(QStringLiteral(":idEmpresa"), QStringLiteral("1")).replace(QStringLiteral(":idUsuario"), QStringLiteral("1"));
        sql.replace(QStringLiteral(":fecha"), QStringLiteral("'2026-12-14'")).replace(QStringLiteral(":limite"), QStringLiteral("'2027-01-14'"));
        q.setForwardOnly(true);
        const bool ok = q.exec((Dialecto::EsPostgres(TDM::Conexion()) ? QStringLiteral("EXPLAIN ANALYZE ") : QStringLiteral("EXPLAIN QUERY PLAN ")) + sql);
        if (!ok) std::printf("%s\n", qPrintable(q.lastError().text()));
        while (q.next()) std::printf("%s\n", qPrintable(q.value(q.record().count() - 1).toString()));
    }
    return 0;
}
