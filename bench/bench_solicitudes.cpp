// The requests at agency size: 100,000 persons, 20,000 requests and
// 100,000 follow-ups among ten agents. Times the reminders of one agent
// (read on every activation of the main window) and the request list with
// its filters, fetched whole.
// Runs on the embedded database, or on PostgreSQL when HALVORIN_PRUEBA_PG
// holds a connection ("host=... port=... user=...").
//   QT_QPA_PLATFORM=offscreen build/bin/bench_solicitudes
#include "ApoyoBench.h"
#include "clients/rules/AlarmasActivasSeguimientos.h"
#include "clients/rules/SolicitudesABM.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "db/PlantillaSQL.h"
#include "session/Globales.h"
#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

using namespace Bench;

namespace {
void Llenar()
{
    // Nine users are added while the requests and follow-ups use agents 1 + i % 10, that is 1 to
    // 10, so the database must already hold one user.
    Ejecutar(Serie(9) + QStringLiteral("INSERT INTO Usuarios (Nombre, Alias, Password, idGrupo, idEmpresa) SELECT 'Agente ' || i, 'a' || i, '', 1, 1 FROM n"));
    Ejecutar(Serie(100000) + QStringLiteral(
        "INSERT INTO Personas (Nombre, idPais, idCondIva, Telefonos, idEmpresa) SELECT 'Persona ' || i, 1, 'CF', '4' || i, 1 FROM n"));
    Ejecutar(Serie(5000) + QStringLiteral(
        "INSERT INTO Inmuebles (codigo, idTipoInmueble, idEstado, direccion, idEmpresa) SELECT CASE WHEN i < 10000 THEN 'CA' || i ELSE '' || i END, 1, 1, 'Calle ' || i, 1 FROM n"));
    // Requests of the last eleven months, every agent; half of them open.
    for (int mes = 0; mes < 10; ++mes)
        Ejecutar(Serie(2000) + QStringLiteral(
            "INSERT INTO SL_Solicitudes (fecha, idSolicitante, activa, idTipoInmueble, idPais, idProvincia, idLocalidad, idOperacion, "
            "idMoneda, precioDesde, precioHasta, idUsuario, idEmpresa) "
            "SELECT '%1', 1 + (i * 7 + %2) %% 100000, i %% 2, 1, 1, CASE WHEN i %% 5 = 0 THEN -1 ELSE 1 END, -1, 1 + i %% 2, 1, 1000, 5000, "
            "1 + i %% 10, 1 FROM n").arg(QDate::currentDate().addMonths(-mes).toString(Qt::ISODate)).arg(mes).replace(QStringLiteral("%%"), QStringLiteral("%")));
    // Five follow-ups per request over the last months; one in seven with a
    // reminder of 1 to 60 days.
    for (int mes = 0; mes < 10; ++mes)
        Ejecutar(Serie(10000) + QStringLiteral(
            "INSERT INTO SL_SeguimientosDeSolicitud (idSolicitud, fecha, detalle, idInmueble, idUsuario, idEstado, diasRecordatorio) "
            "SELECT 1 + (i * 3 + %2) %% 20000, '%1', 'Llamado ' || i, CASE WHEN i %% 3 = 0 THEN 1 + i %% 5000 ELSE NULL END, "
            "1 + (i / 3) %% 10, 1, CASE WHEN i %% 7 = 0 THEN 1 + i %% 60 ELSE 0 END FROM n")
                     .arg(QDate(2026, 1, 1).addDays(mes * 13).toString(Qt::ISODate)).arg(mes).replace(QStringLiteral("%%"), QStringLiteral("%")));
    // PostgreSQL refuses VACUUM inside a transaction block, so this has to stay outside any
    // transaction. It refreshes the planner's statistics after the bulk load.
    if (Dialecto::EsPostgres(TDM::Conexion())) Ejecutar(QStringLiteral("VACUUM ANALYZE"));
}

// Runs the list's own statement for the filter and returns its row count. Preparar loads the
// template from the filter, and the filtered text is then prepared and run on a plain query, with
// no model or window in the timing.
int Listar(const SolicitudesABM::TFiltroLista &f)
{
    TPlantillaSQL p;
    SolicitudesABM::Preparar(p, f);
    QSqlQuery q(TDM::Conexion());
    // Must be set before the query runs; it lets the driver skip caching rows that are read once
    // and in order.
    q.setForwardOnly(true);
    p.Preparar(q, p.TextoFiltrado());
    // Aborts the program, so a failed statement can't pass for a very fast empty list.
    if (!q.exec()) qFatal("%s", qPrintable(q.lastError().text()));
    int n = 0;
    while (q.next()) {
        // The values are thrown away, but asking for them makes the timing include fetching each
        // column and not just stepping over rows.
        for (int c = 0; c < 14; ++c) q.value(c);
        ++n;
    }
    return n;
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TBaseBench bd;
    const QString motor = bd.Motor();
    bd.Conectar();
    Llenar();
    std::printf("Motor: %s, 100000 personas, 20000 solicitudes, 100000 seguimientos\n", qPrintable(motor));
    // Falls on 2026-10-08. The follow-ups have fixed dates, the last on 2026-04-28, and reminders
    // of at most 60 days, so all of them have come due by then whatever day the bench runs.
    const QDate hoy = QDate(2026, 1, 1).addDays(7 * 40);
    int debidos = 0;
    const double t = Medir([&] { debidos = int(AlarmasActivasSeguimientos::Cargar(1, 1, hoy).size()); }, 31);
    std::printf("Recordatorios de un agente (cada activación):    %8.2f ms (%d debidos)\n", t, debidos);
    SolicitudesABM::TFiltroLista f;
    // The oldest batch of requests is dated nine months back, so a span of 365 days takes in all
    // ten.
    f.desde = QDate::currentDate().addDays(-365);
    f.hasta = QDate::currentDate();
    // The calls below share one filter and change it step by step, so each measurement inherits
    // whatever the previous one left set.
    auto Medida = [](const char *texto, const SolicitudesABM::TFiltroLista &filtro) {
        int filas = 0;
        const double t = Medir([&] { filas = Listar(filtro); });
        std::printf("%s%8.2f ms (%d filas)\n", texto, t, filas);
    };
    Medida("Lista, solo activas, el año entero:              ", f);
    f.soloActivas = false;
    Medida("Lista, todas:                                    ", f);
    // Property 77 has one follow-up per batch, at i = 5076 (i = 76 is not a multiple of 3 and gets
    // no property): ten in all, on ten different requests.
    f.filtros.idInmueble = 77;
    Medida("Lista, con seguimientos sobre un inmueble:       ", f);
    // Clears the property condition; left set, it would narrow the measurement by agent.
    f.filtros.idInmueble = -1;
    f.filtros.idUsuarioSeguimiento = 3;
    Medida("Lista, con seguimientos de un agente:            ", f);
    f.filtros.idUsuarioSeguimiento = -1;
    // This is the request's own user, not the follow-up's. User 4 has 200 requests in each batch
    // of 2,000, or 2,000 in total.
    f.idUsuario = 4;
    Medida("Lista, atendidas por un usuario:                 ", f);
    return 0;
}
