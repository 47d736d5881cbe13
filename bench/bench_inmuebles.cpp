// The property object at agency size: 50,000 properties of one company
// (with their owners, a referrer on every tenth, two fixed expenses each
// and a rental operation), and as many in another company. Times one
// TInmueble.Cargar (row, state, owner, referrer, fixed expenses) against
// the bare row query, and one GetOperacion.
// Runs on the embedded database, or on PostgreSQL when HALVORIN_PRUEBA_PG
// holds a connection ("host=... port=... user=...").
//   QT_QPA_PLATFORM=offscreen build/bin/bench_inmuebles [inmuebles]
#include "ApoyoBench.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "session/Globales.h"
#include "clients/rules/Inmueble.h"
#include <QCoreApplication>
#include <QRandomGenerator>
#include <cstdio>

using namespace Bench;

namespace {
void Llenar(int inmuebles)
{
    Ejecutar(QStringLiteral("INSERT INTO Empresa (idEmpresa, Nombre, idPais) VALUES (2, 'Otra', 1) "
                            "ON CONFLICT (idEmpresa) DO NOTHING"));
    for (int empresa : {1, 2}) {
        Ejecutar(Serie(inmuebles) + QStringLiteral(
            "INSERT INTO Personas (Nombre, idPais, idProvincia, Direccion, Telefonos, idCondIva, idEmpresa) "
            "SELECT 'Persona ' || i, 1, 1 + i % 20, 'Calle ' || i, '4' || i, 'CF', %1 FROM n").arg(empresa));
    }
    // Company 1's persons are 1..n, company 2's n+1..2n.
    for (int empresa : {1, 2}) {
        const int base = (empresa - 1) * inmuebles;
        Ejecutar(Serie(inmuebles) + QStringLiteral(
            "INSERT INTO Inmuebles (codigo, idTipoInmueble, idEstado, archivado, direccion, numero, piso, dpto, idPropietario, "
            "idDerivador, idPais, idProvincia, idLocalidad, cantDormitorios, descripcion, idEmpresa) "
            "SELECT CASE WHEN i < 100000 THEN 'C' || i ELSE '' || i END, 1, 1 + i % 6, 0, 'Calle ' || (i % 997) || ' ' || i, '' || i, '' || (i % 9), 'A', %1 + i, "
            "CASE WHEN i % 10 = 0 THEN %1 + i - 1 ELSE NULL END, 1, 1, 1, i % 4, 'Propiedad ' || i, %2 FROM n").arg(base).arg(empresa));
    }
    Ejecutar(QStringLiteral("INSERT INTO GastosFijosDeInmueble (idInmueble, descripcion, monto, idGastoFijoGenerico, aplicaEnero, "
                            "aplicaJulio, idEmpresa) SELECT idInmueble, 'Expensas', 1500, 4, 1, 1, idEmpresa FROM Inmuebles"));
    Ejecutar(QStringLiteral("INSERT INTO GastosFijosDeInmueble (idInmueble, descripcion, monto, idGastoFijoGenerico, aplicaMarzo, "
                            "idEmpresa) SELECT idInmueble, 'Tasa', 320, 2, 1, idEmpresa FROM Inmuebles"));
    Ejecutar(QStringLiteral("INSERT INTO OperacionesDeInmueble (idInmueble, idOperacion, precio, idMoneda, porcComisionInmo, idEmpresa) "
                            "SELECT idInmueble, 1, 100000, 1, 5, idEmpresa FROM Inmuebles"));
    if (Dialecto::EsPostgres(TDM::Conexion())) Ejecutar(QStringLiteral("ANALYZE"));
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int inmuebles = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 50000;
    TBaseBench bd;
    const QString motor = bd.Motor();
    bd.Conectar();
    Llenar(inmuebles);
    std::printf("Motor: %s, %d inmuebles por empresa, 2 empresas, 2 gastos fijos por inmueble\n", qPrintable(motor), inmuebles);
    QRandomGenerator azar(7);
    auto id = [&] { return 1 + int(azar.bounded(inmuebles)); };
    const QString desnuda = QStringLiteral("SELECT * FROM Inmuebles WHERE idInmueble = %1 AND idEmpresa = 1");
    std::printf("Consulta desnuda de la fila:                     %8.3f ms\n",
                Medir([&] { Ejecutar(desnuda.arg(id())); }, 201));
    TInmueble i;
    std::printf("TInmueble.Cargar (fila, estado, personas, gastos): %6.3f ms\n", Medir([&] { i.Cargar(id()); }, 201));
    int conDerivador = 10;
    std::printf("TInmueble.Cargar con derivador:                  %8.3f ms\n",
                Medir([&] { i.Cargar(conDerivador); conDerivador = 10 + (conDerivador + 10) % inmuebles; }, 201));
    i.Cargar(id());
    std::printf("GetOperacion (alquiler):                         %8.3f ms\n", Medir([&] { i.GetOperacionAlquiler(); }, 201));
    return 0;
}
