// The rental reservation list and the temporary-rental list at agency size:
// 10,000 reservations and 10,000 stays (each with a service and two
// payments) on the embedded database. Times each list as its window opens
// it (first page and row count) and read whole, with its figures.
//   build/bin/bench_reservas_temporales [filas]
#include "ApoyoBench.h"
#include "base/AliasBD.h"
#include "db/Consulta.h"
#include "db/ConsultaLista.h"
#include "db/DM.h"
#include "session/Globales.h"
#include "contracts/rules/AlquileresTemporales.h"
#include "contracts/rules/ReservasDeAlquiler.h"
#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {
using namespace Bench;

// Reservation and stay i on property i of owner i, for client i; entries
// spread over the year around today so the default window holds them all.
void Llenar(int filas)
{
    // Later inserts use the series number i as the id of the person, property, reservation or stay
    // they point at, without reading ids back, so the order of these statements matters.
    Ejecutar(Serie(filas) + QStringLiteral("INSERT INTO Personas (Nombre, idPais, Direccion, idCondIva, idEmpresa) "
                                           "SELECT 'Persona ' || i, 1, 'Calle ' || i, 'CF', 1 FROM n"));
    // The prefix is dropped from 100000 on, which holds the code to six characters: 'B99999' is
    // followed by '100000'.
    Ejecutar(Serie(filas) + QStringLiteral("INSERT INTO Inmuebles (idPropietario, idTipoInmueble, codigo, direccion, idEstado, "
                                           "idLocalidad, idEmpresa) SELECT i, 1, CASE WHEN i < 100000 THEN 'B' || i ELSE '' || i END, 'Calle ' || i, 5, 1, 1 FROM n"));
    // Every fifth reservation is inactive, so 10,000 rows give 8,000 active ones. The dates run
    // from today back to 299 days ago. date('now') with modifiers is SQLite syntax, which ties
    // this fill to the embedded database.
    Ejecutar(Serie(filas) + QStringLiteral("INSERT INTO ReservasDeAlquiler (idInmueble, idEmpresa, activa, fecha, fechaFirmaContrato, "
                                           "idPersona, montoReserva, incluirEnCaja) SELECT i, 1, CASE WHEN i % 5 = 0 THEN 0 ELSE 1 END, "
                                           "date('now', '-' || (i % 300) || ' days'), date('now'), i, 1500, 0 FROM n"));
    Ejecutar(Serie(filas) + QStringLiteral("INSERT INTO ReservasDeAlquilerDet (idReserva, descripcion, monto, cobrarEnNroPago, "
                                           "idTipoGastoContrato) SELECT i, 'Sellado', 1000, 1, 1 FROM n"));
    // Stays begin between 50 days ago and 229 days ahead and last 1 to 7 days. For i = 10 the
    // start is 40 days ago and the end 36 days ago, since 10 % 7 adds 3 days to the minimum of
    // one. The state alternates between 1 and 2.
    Ejecutar(Serie(filas) + QStringLiteral("INSERT INTO AlquilerTemporalEnc (idInmueble, idInquilino, idPropietario, idEstado, "
                                           "fechaUltimoEstado, fechaReserva, fechaInicio, fechaFin, horaInicio, horaFin, precioDia, "
                                           "idMoneda, porcComisionInmo, idEmpresa) SELECT i, i, i, 1 + i % 2, date('now'), date('now'), "
                                           "date('now', '-50 days', '+' || (i % 280) || ' days'), "
                                           "date('now', '-50 days', '+' || (i % 280 + 1 + i % 7) || ' days'), '10:00', '10:00', 100, 1, "
                                           "10, 1 FROM n"));
    Ejecutar(Serie(filas) + QStringLiteral("INSERT INTO AlquilerTemporalExtras (idAlquilerTmp, descripcion, monto) "
                                           "SELECT i, 'Limpieza', 25 FROM n"));
    // Integer division pairs the payments: i = 1 and 2 go to stay 1, i = 3 and 4 to stay 2, and i
    // = 20000 to stay 10000.
    Ejecutar(Serie(filas * 2) + QStringLiteral("INSERT INTO AlquilerTemporalDet (idAlquilerTmp, fecha, hora, descripcion, monto, "
                                               "liquidar, comision) SELECT 1 + (i - 1) / 2, date('now'), '10:00', 'Pago', 60, 1, 10 FROM n"));
}
}

int main(int argc, char **argv)
{
    // Qt reads the platform when the application object is built, so the default must be in place
    // before it; a value already set is respected.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int filas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    // Declared before the TDM so that it is destroyed after it: the folder is removed only once
    // the connection object is gone.
    QTemporaryDir dir;
    qputenv("HALVORIN_CARPETA", dir.path().toUtf8());
    TArchivoAlias().Guardar(TArchivoAlias::AliasEmbebido(QStringLiteral("Varentis")));
    TDM dm;
    dm.Conectar();
    // The filled rows carry company 1, so the session must be on that company too.
    UsuarioActual.idEmpresa = 1;
    UsuarioActual.idUsuario = 1;
    Llenar(filas);
    std::printf("Motor: SQLite, %d reservas, %d alquileres temporales\n", filas, filas);

    TConsultaLista reservas;
    reservas.Plantilla().SetSQL(ReservasDeAlquiler::SQLListado());
    reservas.Plantilla().SetParametro(QStringLiteral("idEmpresa"), 1);
    for (const int activa : {1, 0}) {
        reservas.Plantilla().SetParametro(QStringLiteral("activa"), activa);
        int n = 0;
        const double abrir = MedianaDeCorridas([&] {
            reservas.Abrir();
            // The count query runs only when rows remain beyond the first page; otherwise the rows
            // already read are the whole list.
            n = reservas.canFetchMore() ? reservas.ContarFilas() : reservas.FilasLeidas();
        }, 5);
        const double todo = MedianaDeCorridas([&] {
            reservas.Abrir();
            // There is one reservation per unit of filas, so this limit reaches the last row in
            // both passes.
            reservas.LeerHasta(filas);
        }, 5);
        std::printf("Reservas (%s): %6d filas, abrir %8.1f ms, leer todo %8.1f ms\n", activa ? "activas" : "todas ", n, abrir, todo);
    }

    int n = 0;
    for (const bool activas : {true, false}) {
        // Each pass starts from a new default filter and changes only the active flag, so the date
        // window is the same for both figures.
        auto filtro = AlquileresTemporales::FiltroPorDefecto();
        filtro.soloActivas = activas;
        const double t = MedianaDeCorridas([&] { n = AlquileresTemporales::Listar(filtro)->Filas(); }, 5);
        std::printf("Alquileres temporales (%s, -2/+8 meses) con cifras: %6d filas %8.1f ms\n", activas ? "activos" : "todos  ", n, t);
    }
    return 0;
}
