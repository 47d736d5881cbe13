// What the agency owes owners, at agency size: 20,000 guaranteed contracts
// of 240 months from 01/01/2024 with 100,000 collected tenant payments
// (January to May of every contract).
//   uno:     the owner debt of one contract of 24 months with 3 months owed
//            (April and May collected, June guaranteed and due), median of
//            20, beside the statements it sent, replayed bare (and the bare
//            read of its payments alone).
//   columna: the owner column of the tenant debt report: the owner debt of
//            every one of the 20,000 contracts, each owing one month
//            (January; February to May paid out), computed set-based in the
//            report's chunks, beside its bare statements (those it sends,
//            recorded and replayed: every column read, nothing built) and beside the tenant
//            debt of the same contracts (the report's other column), medians
//            of 3.
//   por_contrato: the same column one contract at a time, as the report
//            computed it before (one run).
// Runs on the embedded database, or on PostgreSQL when HALVORIN_PRUEBA_PG
// holds a connection ("host=... port=... user=...").
//   QT_QPA_PLATFORM=offscreen build/bin/bench_deuda_propietario [uno|columna|por_contrato]
#include "ApoyoBench.h"
#include "LlenadoPropietarios.h"
#include "base/Error.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "collections/rules/DeudaAlquiler.h"
#include "collections/rules/DeudaPorAlquiler.h"
#include "owners/rules/DeudaPropietario.h"
#include "session/Globales.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace Bench;

namespace {
// An owner payment the chosen months of the payments are marked with.
void PagarAlPropietario(const QString &condicion)
{
    const qint64 id = TConsulta(QStringLiteral("INSERT INTO PagosAlquilerPropEnc (fecha, idPropietario, total, idEmpresa) "
                                               "VALUES ('2024-06-01', 1, 100, 1) RETURNING idPago")).InsertarDevolviendo();
    Ejecutar(QStringLiteral("UPDATE PagosAlquilerEnc SET idPagoApropietario = %1 WHERE %2").arg(id).arg(condicion));
}

void Uno()
{
    Ejecutar(QStringLiteral("UPDATE Alquileres SET duracionContrato = 24 WHERE idAlquiler = 1"));
    PagarAlPropietario(QStringLiteral("idAlquiler = 1 AND NroMesPagado <= 3"));
    const QDate hoy(2024, 6, 15);
    const TDeudaPropietario d = DeudaPropietario::Calcular(1, hoy);
    if (d.Mostrados().size() != 3) throw EZupel(QStringLiteral("se esperaban 3 meses adeudados"));
    for (const TMesDeudaProp &m : d.Mostrados())
        std::printf("  %s %d: %s%s\n", qPrintable(m.mes), m.anio, qPrintable(m.total.ToString()), m.idPagoAlquiler ? "" : " (garantizado)");
    std::printf("Lectura desnuda de los pagos del contrato:         %8.2f ms\n", Medir([] {
                    TConsulta q(QStringLiteral("SELECT * FROM PagosAlquilerEnc WHERE idAlquiler = 1"));
                    q.Exec();
                    const int columnas = q.Registro().count();
                    while (q.Next())
                        for (int c = 0; c < columnas; ++c) q.Valor(c);
                }, 20));
    const auto deuda = [&] { DeudaPropietario::Calcular(1, hoy); };
    const double ms = Medir(deuda, 20), desnuda = MedirDesnuda(deuda, 20);
    std::printf("Deuda al propietario, 24 meses, 3 adeudados:       %8.2f ms  (total %s); sus sentencias desnudas %8.2f ms (%.2f veces)\n",
                ms, qPrintable(d.total.ToString()), desnuda, ms / desnuda);
}

QList<int> Contratos()
{
    QList<int> ids;
    TConsulta q(QStringLiteral("SELECT idAlquiler FROM Alquileres WHERE idEmpresa = 1 ORDER BY idAlquiler"));
    q.Exec();
    while (q.Next()) ids << q.Valor(0).toInt();
    return ids;
}

void Columna()
{
    PagarAlPropietario(QStringLiteral("NroMesPagado >= 2"));
    const QDate hoy(2024, 6, 1);
    const QList<int> ids = Contratos();
    // The report's chunks over every contract of the company.
    const std::vector<DeudaPorAlquiler::TTramo> tramos = DeudaPorAlquiler::Tramos({}, ids);
    Currency inquilinos, propietarios;
    const double tInquilinos = Medir([&] {
        const TDatosDeudas datos = DeudaAlquiler::CargarDatosDeuda(
            QStringLiteral("SELECT A.idAlquiler FROM Alquileres A WHERE A.idEmpresa = :idEmpresa"), {{QStringLiteral("idEmpresa"), 1}});
        inquilinos = Currency();
        for (const TDatosDeuda &d : datos) inquilinos += DeudaAlquiler::DeudaTotal(d, hoy);
    }, 3);
    const auto columna = [&] {
        propietarios = Currency();
        for (const DeudaPorAlquiler::TTramo &t : tramos)
            for (const Currency &d : DeudaPropietario::DeudasTotales(t.criterio, t.parametros, t.ids, hoy)) propietarios += d;
    };
    // The bare side replays the statements the column sends, recorded from it.
    const double tDesnudo = MedirDesnuda(columna, 3);
    const double tPropietarios = Medir(columna, 3);
    std::printf("Deuda de inquilinos, %d contratos (programa):   %8.2f ms  (total %s)\n", int(ids.size()), tInquilinos,
                qPrintable(inquilinos.ToString()));
    std::printf("Columna de propietarios, lectura desnuda:          %8.2f ms  (%d tramos de %d)\n", tDesnudo, int(tramos.size()),
                DeudaPorAlquiler::ContratosPorTramo);
    std::printf("Columna de propietarios, en conjunto (programa):   %8.2f ms  (total %s)\n", tPropietarios,
                qPrintable(propietarios.ToString()));
    std::printf("  programa / desnuda: %.2f   programa / deuda de inquilinos: %.2f\n", tPropietarios / tDesnudo, tPropietarios / tInquilinos);
}

// The column as the report computed it before: one contract at a time.
void ColumnaPorContrato()
{
    PagarAlPropietario(QStringLiteral("NroMesPagado >= 2"));
    const QDate hoy(2024, 6, 1);
    const QList<int> ids = Contratos();
    QElapsedTimer reloj;
    reloj.start();
    Currency total;
    for (int id : ids) total += DeudaPropietario::DeudaTotal(id, hoy);
    std::printf("Columna de propietarios, contrato por contrato:    %8.2f ms  (total %s)\n", reloj.nsecsElapsed() / 1e6,
                qPrintable(total.ToString()));
}
}

int main(int argc, char **argv)
{
    return Bench::CorrerModos(argc, argv, {{"uno", Uno}, {"columna", Columna}, {"por_contrato", ColumnaPorContrato}});
}
