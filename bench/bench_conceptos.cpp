// The report of scheduled concepts at agency size: 50,000 concepts (40,000
// of tenants, a third of them applied, and 10,000 of owners) over 2,000
// contracts and ten years. Times, against the report's bare statement read
// whole in the same run:
// - the whole report read at once (every row, month names, total);
// - what the window shows when it opens (the first page and the total)
//   and the window's list read to its end (against the report's statement
//   read whole and the total's statement);
// - the month filter and the pending filter.
// Runs on the embedded database, or on PostgreSQL when HALVORIN_PRUEBA_PG
// holds a connection ("host=... port=... user=...").
//   build/bin/bench_conceptos [conceptos]
#include "ApoyoBench.h"
#include "collections/rules/ConceptosProgramados.h"
#include "db/ConsultaLista.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "db/PlantillaSQL.h"
#include "session/Globales.h"
#include <QApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>
#include <limits>

using namespace Bench;
namespace CP = ConceptosProgramados;

namespace {
constexpr int Contratos = 2000;

void Llenar(int conceptos)
{
    const int inquilinos = conceptos * 4 / 5;
    Ejecutar(Serie(Contratos * 2) + QStringLiteral(
        "INSERT INTO Personas (Nombre, idPais, Direccion, idCondIva, idEmpresa) SELECT 'Persona ' || i, 1, 'Calle ' || i, 'CF', 1 FROM n"));
    Ejecutar(Serie(Contratos) + QStringLiteral(
        "INSERT INTO Inmuebles (idPropietario, idTipoInmueble, codigo, direccion, idEstado, idEmpresa) "
        "SELECT 2 * i - 1, 1, 'B' || i, 'Calle ' || i, 3, 1 FROM n"));
    Ejecutar(Serie(Contratos) + QStringLiteral(
        "INSERT INTO Alquileres (idInmueble, idInquilino, idEmpresa, duracionContrato, cantMesesDeposito, diaVto, porcMoraDiario, "
        "montoAlquiler, porcComisionInmo, idMoneda, activo, numCarpeta) SELECT i, 2 * i, 1, 24, 1, 10, 0.5, 50000, 5, 1, 1, i FROM n"));
    Ejecutar(Serie(Contratos) + QStringLiteral(
        "INSERT INTO PagosAlquilerEnc (idAlquiler, NroPago, NroMesPagado, AnioPagado, pagado, total, idMoneda, idEmpresa) "
        "SELECT i, 1, 1, 2024, 1, 50000, 1, 1 FROM n"));
    // Months and years spread over 2020-2029; one tenant concept in three applied.
    Ejecutar(Serie(inquilinos) + QStringLiteral(
        "INSERT INTO ConceptosProgramadosInquilinos (idAlquiler, descripcion, monto, mes, anio, idPagoAplicado, incluirEnCaja, idEmpresa) "
        "SELECT 1 + i %% %1, 'Concepto ' || i, (i %% 997) * 10 + 0.25, 1 + i %% 12, 2020 + i %% 10, "
        "CASE WHEN i %% 3 = 0 THEN 1 + i %% %1 ELSE NULL END, 0, 1 FROM n").arg(Contratos).replace(QStringLiteral("%%"), QStringLiteral("%")));
    Ejecutar(Serie(conceptos - inquilinos) + QStringLiteral(
        "INSERT INTO ConceptosProgramadosPropietarios (idAlquiler, descripcion, monto, mes, anio, idEmpresa) "
        "SELECT 1 + i %% %1, 'Propietario ' || i, -((i %% 991) * 10 + 0.5), 1 + (i * 7) %% 12, 2020 + (i * 3) %% 10, 1 FROM n")
                 .arg(Contratos).replace(QStringLiteral("%%"), QStringLiteral("%")));
    if (Dialecto::EsPostgres(TDM::Conexion())) Ejecutar(QStringLiteral("ANALYZE"));
}

void Preparar(TPlantillaSQL &p, const CP::TFiltroInforme &f)
{
    p.SetSQL(CP::SQLInforme(f));
    const QVariantMap v = CP::ParametrosInforme(f);
    for (auto it = v.begin(); it != v.end(); ++it) p.SetParametro(it.key(), it.value());
}

// The report's statement read whole, every column of every row taken.
int Desnuda(const CP::TFiltroInforme &f)
{
    TPlantillaSQL p;
    Preparar(p, f);
    QSqlQuery q(TDM::Conexion());
    q.setForwardOnly(true);
    p.Preparar(q, p.TextoFiltrado());
    q.exec();
    const int columnas = q.record().count();
    int filas = 0;
    while (q.next()) {
        for (int c = 0; c < columnas; ++c) q.value(c);
        ++filas;
    }
    return filas;
}
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int conceptos = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 50000;
    TBaseBench bd;
    bd.Conectar();
    Llenar(conceptos);
    std::printf("Motor: %s, %d conceptos (%d de inquilinos, %d de propietarios), %d contratos\n", qPrintable(bd.Motor()), conceptos,
                conceptos * 4 / 5, conceptos - conceptos * 4 / 5, Contratos);

    const CP::TFiltroInforme todos;
    int filas = 0;
    const double desnuda = MedianaDeCorridas([&] { filas = Desnuda(todos); }, 5);
    std::printf("%-44s %6d filas %8.1f ms\n", "Consulta desnuda leída entera", filas, desnuda);
    CP::TInforme informe;
    const double entero = MedianaDeCorridas([&] { informe = CP::Informe(todos); }, 5);
    std::printf("%-44s %6lld filas %8.1f ms (%.2f veces la desnuda), total %s\n", "Informe entero (meses y total)",
                qlonglong(informe.filas.size()), entero, entero / desnuda, qPrintable(informe.total.ToString()));

    // As the window opens it: the first page and the total.
    TConsultaLista q;
    const double abrir = MedianaDeCorridas([&] {
        Preparar(q.Plantilla(), todos);
        q.Abrir();
        CP::TotalInforme(q.Plantilla());
    }, 5);
    std::printf("%-44s %6d filas %8.1f ms\n", "Ventana: primera página y total", q.FilasLeidas(), abrir);
    const double hastaElFinal = MedianaDeCorridas([&] {
        Preparar(q.Plantilla(), todos);
        q.Abrir();
        CP::TotalInforme(q.Plantilla());
        q.LeerHasta(std::numeric_limits<int>::max() - 1);
    }, 3);
    // Its bare side: the list's statement read whole and the total's
    // statement (recorded once, replayed), the two statements the window
    // sends for what it shows.
    TReplica total = TReplica::De([&] { CP::TotalInforme(q.Plantilla()); });
    const double listaDesnuda = MedianaDeCorridas([&] {
        ListaDesnuda(q, std::numeric_limits<int>::max());
        total.Correr();
    }, 3);
    std::printf("%-44s %6d filas %8.1f ms, desnuda %8.1f ms (%.2f veces)\n", "Ventana: leída hasta el final", q.FilasLeidas(),
                hastaElFinal, listaDesnuda, hastaElFinal / listaDesnuda);

    CP::TFiltroInforme mes;
    mes.aplicableEn = true;
    mes.mes = 6;
    mes.anio = 2025;
    CP::TFiltroInforme pendientes;
    pendientes.soloPendientes = true;
    for (const auto &[nombre, f] : {std::pair{"Aplicable en junio 2025", mes}, std::pair{"Solo pendientes", pendientes}}) {
        const double ms = MedianaDeCorridas([&, f = f] {
            Preparar(q.Plantilla(), f);
            q.Abrir();
            CP::TotalInforme(q.Plantilla());
        }, 5);
        const double d = MedianaDeCorridas([&, f = f] { filas = Desnuda(f); }, 5);
        std::printf("%-44s %6d filas %8.1f ms (desnuda entera %.1f ms)\n", nombre, filas, ms, d);
    }
    return 0;
}
