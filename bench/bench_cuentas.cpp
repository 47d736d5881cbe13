// A person's current account at agency size: one tenant with 5,000
// movements in the last 90 days among 100,000 movements of 20,000 persons.
//   The account window opened on the tenant (construct, load the person,
//   both balances and the list shown), beside the bare query of the rows.
// Runs on the embedded database, or on PostgreSQL when HALVORIN_PRUEBA_PG
// holds a connection ("host=... port=... user=...").
//   QT_QPA_PLATFORM=offscreen build/bin/bench_cuentas
#include "ApoyoBench.h"
#include "base/Error.h"
#include "collections/windows/CtaCteInquilino.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include <QApplication>
#include <QTableWidget>
#include <cstdio>

using namespace Bench;

namespace {
void Llenar()
{
    Ejecutar(Serie(20000) + QStringLiteral(
        "INSERT INTO Personas (Nombre, idPais, idCondIva, idEmpresa) SELECT 'Persona ' || i, 1, 'CF', 1 FROM n"));
    // Persona 1: 5,000 movements, one credit in three, over the last 80 days.
    const QString hoy = QDate::currentDate().toString(Qt::ISODate);
    Ejecutar(Serie(100000) + QStringLiteral(
        "INSERT INTO MovimientosCtaCte (tipo, idPersona, idAlquiler, fecha, concepto, monto, idMoneda, idEmpresa, estado) "
        "SELECT CASE WHEN i %% 3 = 0 THEN 'E' ELSE 'S' END, CASE WHEN i <= 5000 THEN 1 ELSE 2 + i %% 19999 END, -1, "
        "'%1', 'Movimiento ' || i, 100 + i %% 50, 1, 1, 'A' FROM n").arg(hoy).replace(QStringLiteral("%%"), QStringLiteral("%")));
    // Spread persona 1's rows over the window's 90 days.
    TConsulta q(QStringLiteral("SELECT idMovimiento FROM MovimientosCtaCte WHERE idPersona = 1"));
    q.Exec();
    QList<int> ids;
    while (q.Next()) ids << q.Valor(0).toInt();
    TConsulta u(QStringLiteral("UPDATE MovimientosCtaCte SET fecha = :f WHERE idMovimiento = :id"));
    for (int i = 0; i < ids.size(); ++i) {
        u.Bind(QStringLiteral("f"), QDate::currentDate().addDays(-(i % 80)).toString(Qt::ISODate)).Bind(QStringLiteral("id"), ids[i]);
        u.Exec();
    }
    if (Dialecto::EsPostgres(TDM::Conexion())) Ejecutar(QStringLiteral("VACUUM ANALYZE"));
}
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TBaseBench bd;
    bd.Conectar();
    try {
        Llenar();
        std::printf("Motor: %s, 100000 movimientos, 5000 de la persona\n", qPrintable(bd.Motor()));
        const QDate desde = QDate::currentDate().addDays(-90), hasta = QDate::currentDate();
        int filas = 0;
        std::printf("Consulta desnuda de los movimientos:             %8.2f ms\n", Medir([&] {
                        TConsulta q(QStringLiteral("SELECT idMovimiento, fecha, concepto, idPagoAlquiler, monto, tipo, idLiquidacionCO "
                                                   "FROM MovimientosCtaCte WHERE idPersona = 1 AND idEmpresa = 1 AND fecha >= :d "
                                                   "AND fecha <= :h ORDER BY fecha, idMovimiento"));
                        q.Bind(QStringLiteral("d"), desde.toString(Qt::ISODate)).Bind(QStringLiteral("h"), hasta.toString(Qt::ISODate));
                        q.Exec();
                        filas = 0;
                        while (q.Next()) ++filas;
                    }));
        std::printf("  (%d filas)\n", filas);
        std::printf("Ventana de la cuenta abierta (5000 movimientos): %8.2f ms\n", Medir([&] {
                        TFCtaCteInquilino w;
                        w.InicializarPersona(1);
                        filas = w.Grilla->rowCount();
                    }));
        std::printf("  (%d filas en la grilla)\n", filas);
    } catch (const EZupel &e) {
        std::printf("Error: %s\n", qPrintable(e.Mensaje()));
        return 1;
    }
    return 0;
}
