// The contract editor's save at agency size: 5,000 contracts on file, then
// new contracts each with 10 expenses, 3 guarantors and 4 steps saved in one
// transaction (contract row, end date, property state, the three lists, the
// reservation it closes), and an expenses-window save of an existing one.
// Runs on the embedded database, or on PostgreSQL when HALVORIN_PRUEBA_PG
// holds a connection ("host=... port=... user=...").
//   build/bin/bench_contrato_abm [contratos]
#include "ApoyoBench.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "session/Globales.h"
#include "contracts/rules/AlquilerABM.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>

using namespace Bench;

using namespace AlquilerABM;

namespace {
// Contract i: owner 2i-1, tenant 2i, property i, with two expenses and a step.
void Llenar(int contratos)
{
    // The inserts below compute their foreign keys from i, so they need the ids of these tables to
    // run from 1 without gaps, as on freshly created tables. Contract 3, for instance, takes
    // persons 5 and 6 and property 3.
    Ejecutar(Serie(contratos * 2) + QStringLiteral(
        "INSERT INTO Personas (Nombre, idPais, Direccion, idCondIva, idEmpresa) "
        "SELECT 'Persona ' || i, 1, 'Calle ' || i, 'CF', 1 FROM n"));
    // Codes stay within six characters up to 999999: property 99999 is 'B99999' and property
    // 100000 is plain '100000'.
    Ejecutar(Serie(contratos) + QStringLiteral(
        "INSERT INTO Inmuebles (idPropietario, idTipoInmueble, codigo, direccion, idEstado, idEmpresa) "
        "SELECT 2 * i - 1, 1, CASE WHEN i < 100000 THEN 'B' || i ELSE '' || i END, 'Calle ' || i, 3, 1 FROM n"));
    Ejecutar(Serie(contratos) + QStringLiteral(
        "INSERT INTO OperacionesDeInmueble (idInmueble, idOperacion, precio, idMoneda, porcComisionInmo) "
        "SELECT i, 1, 50000, 1, 5 FROM n"));
    Ejecutar(Serie(contratos) + QStringLiteral(
        "INSERT INTO Alquileres (idInmueble, idInquilino, idEmpresa, fecha, duracionContrato, cantMesesDeposito, diaVto, "
        "fechaPrimerVto, porcMoraDiario, montoAlquiler, porcComisionInmo, idMoneda, activo, numCarpeta) "
        "SELECT i, 2 * i, 1, '2024-01-15', 24, 1, 10, '2024-01-10', 0.5, 50000, 5, 1, 1, i FROM n"));
    // Integer division hands out the expenses in pairs: i = 1 and 2 give contract 1, i = 3 and 4
    // give contract 2.
    Ejecutar(Serie(contratos * 2) + QStringLiteral(
        "INSERT INTO GastosNuevoAlquiler (idAlquiler, idTipoGastoContrato, descripcion, monto, cobrarEnNroPago, idEmpresa) "
        "SELECT 1 + (i - 1) / 2, 1, 'Gasto', 1000, 1, 1 FROM n"));
    // The single step covers months 13 to 24, the second half of the 24-month duration set above.
    Ejecutar(Serie(contratos) + QStringLiteral(
        "INSERT INTO AjustesDeAlquiler (idAlquiler, nroMesDesde, nroMesHasta, monto) SELECT i, 13, 24, 5000 FROM n"));
    // PostgreSQL plans from collected statistics, and rows loaded in bulk a moment ago may have
    // none yet; without this the timings could reflect poor plans.
    if (Dialecto::EsPostgres(TDM::Conexion())) Ejecutar(QStringLiteral("ANALYZE"));
}

// Runs one insert and returns the new row's id, so the SQL has to end in a RETURNING of that id.
// Each pair is a placeholder name, without its colon, and its value.
int Insertar(const QString &sql, const QList<QPair<QString, QVariant>> &valores)
{
    TConsulta q(sql);
    for (const auto &[k, v] : valores) q.Bind(k, v);
    return int(q.InsertarDevolviendo());
}

// A new contract on an available property, from a reservation, with its lists.
double GuardarNuevo(int n)
{
    // The person, property, operation and reservation are inserted before the clock starts, so
    // they don't count in the result. This one person serves as both owner and tenant.
    const int dueno = Insertar(QStringLiteral("INSERT INTO Personas (Nombre, idPais, idCondIva, idEmpresa) "
                                              "VALUES ('Dueño', 1, 'CF', 1) RETURNING idPersona"), {});
    const int inmueble = Insertar(QStringLiteral("INSERT INTO Inmuebles (idPropietario, idTipoInmueble, codigo, idEstado, idEmpresa) "
                                                 "VALUES (:p, 1, :c, 1, 1) RETURNING idInmueble"),
                                  {{QStringLiteral("p"), dueno}, {QStringLiteral("c"), QStringLiteral("N%1").arg(n)}});
    Ejecutar(QStringLiteral("INSERT INTO OperacionesDeInmueble (idInmueble, idOperacion, precio, idMoneda, porcComisionInmo) "
                            "VALUES (%1, 1, 80000, 1, 5)").arg(inmueble));
    TDatosContrato d = DatosNuevos();
    d.idInmueble = inmueble;
    d.codigoInmueble = QStringLiteral("N%1").arg(n);
    d.idInquilino = dueno;
    d.fecha = QDate(2024, 3, 15);
    d.duracionContrato = 24;
    d.cantMesesDeposito = 1;
    d.porcMoraDiario = Currency::Parse(QStringLiteral("0.5"));
    // Every call makes its own active reservation, because the save closes the one it is given.
    d.idReserva = Insertar(QStringLiteral("INSERT INTO ReservasDeAlquiler (idInmueble, idEmpresa, activa) VALUES (:i, 1, 1) "
                                          "RETURNING idReserva"), {{QStringLiteral("i"), inmueble}});
    TListasContrato listas;
    for (int g = 0; g < 10; ++g) {
        TGasto gasto;
        gasto.descripcion = QStringLiteral("Gasto %1").arg(g);
        gasto.monto = Currency::FromInt(1000 + g);
        // The remainder spreads the ten expenses over 0, 1 and 2: four get 0 (g = 0, 3, 6, 9) and
        // three get each of the others.
        gasto.cobrarEnNroPago = g % 3;
        listas.gastos.Agregar(FilaGasto(u'A', gasto));
    }
    for (int g = 1; g <= 3; ++g) listas.garantias.Agregar(FilaGarantia(g, QStringLiteral("Garante"), {}, {}, {}));
    // The steps join without gap or overlap over the 24 months: 1-6, 7-12, 13-18 and 19-24, with
    // amounts 500, 1500, 2500 and 3500.
    for (int a = 0; a < 4; ++a)
        listas.ajustes.Agregar(FilaAjuste(1 + a * 6, 6 + a * 6, Currency::FromInt(1000 * a + 500), Currency(), Currency::FromInt(80000)));
    // Only the save is timed; the nanoseconds divided by 1e6 give milliseconds.
    QElapsedTimer r;
    r.start();
    Guardar(u'A', d, listas);
    return r.nsecsElapsed() / 1e6;
}

// An expense added to an existing contract from the expenses window.
double GuardarGastos(int id)
{
    // The contract and its current lists are loaded untimed, and the new expense joins those
    // already there, so the save gets the full lists and not just the addition.
    TDatosContrato d = CargarDatos(id);
    TListasContrato listas;
    listas.Cargar(id);
    TGasto gasto;
    gasto.descripcion = QStringLiteral("Sellado");
    gasto.monto = Currency::FromInt(1200);
    listas.gastos.Agregar(FilaGasto(u'A', gasto));
    QElapsedTimer r;
    r.start();
    // Mode 'X' is the expenses-window save, where GuardarNuevo passes 'A' for a new contract.
    Guardar(u'X', d, listas);
    return r.nsecsElapsed() / 1e6;
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // This count is also the upper limit of the ids drawn for the expense saves, so it should be
    // at least 1.
    const int contratos = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5000;
    TBaseBench bd;
    const QString motor = bd.Motor();
    bd.Conectar();
    Llenar(contratos);
    std::printf("Motor: %s, %d contratos\n", qPrintable(motor), contratos);
    QList<double> nuevos, gastos;
    for (int i = 0; i < 51; ++i) nuevos << GuardarNuevo(i);
    // bounded(n) gives 0 to n - 1, so adding 1 draws from the contracts loaded by Llenar and never
    // from the 51 just added. An id may come up twice.
    for (int i = 0; i < 51; ++i) gastos << GuardarGastos(1 + int(QRandomGenerator::global()->bounded(contratos)));
    // No warm-up run is dropped here: the first save counts too, and a slow start shows in the
    // maximum more than in the median.
    std::printf("Alta con 10 gastos, 3 garantes, 4 ajustes y reserva: mediana %8.3f ms, máximo %8.3f ms\n",
                Mediana(nuevos), *std::max_element(nuevos.begin(), nuevos.end()));
    std::printf("Un gasto agregado desde la ventana de gastos:        mediana %8.3f ms, máximo %8.3f ms\n",
                Mediana(gastos), *std::max_element(gastos.begin(), gastos.end()));
    return 0;
}
