// The property editor at agency size: 20,000 properties of the company,
// and one of them with 10 operations, 20 fixed expenses and 20 attribute
// values. Times the bare queries the editor runs against the data module's
// load and against the whole editor opening that property (construction,
// lists, load, owner lookup, locks).
// Runs on the embedded database, or on PostgreSQL when HALVORIN_PRUEBA_PG
// holds a connection ("host=... port=... user=...").
//   QT_QPA_PLATFORM=offscreen build/bin/bench_editor_inmuebles [inmuebles]
#include "ApoyoBench.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "session/Globales.h"
#include "clients/rules/MDInmuebles.h"
#include "clients/windows/InmuebleABM.h"
#include <QApplication>
#include <cstdio>

using namespace Bench;

namespace {
// Fills the company and returns the id of the one property that gets the long lists. Persons go in
// first because each property takes i as its owner's id, and both series have the same length.
int Llenar(int inmuebles)
{
    Ejecutar(Serie(inmuebles) + QStringLiteral(
        "INSERT INTO Personas (Nombre, idPais, idProvincia, Direccion, Telefonos, idCondIva, idEmpresa) "
        "SELECT 'Persona ' || i, 1, 1, 'Calle ' || i, '4' || i, 'CF', 1 FROM n"));
    // 99999 gives 'C99999' and 100000 gives '100000', both six characters long.
    Ejecutar(Serie(inmuebles) + QStringLiteral(
        "INSERT INTO Inmuebles (codigo, idTipoInmueble, idEstado, archivado, direccion, idPropietario, idPais, idProvincia, "
        "idLocalidad, tipoNegocio, idEmpresa) SELECT CASE WHEN i < 100000 THEN 'C' || i ELSE '' || i END, 1, 1, 0, 'Calle ' || i, i, 1, 1, 1, 1, 1 FROM n"));
    // Every property gets one fixed expense and one operation, so the queries by property have to
    // pick their rows out of full tables. These rows also count towards the totals of the chosen
    // property.
    Ejecutar(QStringLiteral("INSERT INTO GastosFijosDeInmueble (idInmueble, descripcion, monto, idGastoFijoGenerico, aplicaEnero, "
                            "idEmpresa) SELECT idInmueble, 'Expensas', 1500, 4, 1, idEmpresa FROM Inmuebles"));
    Ejecutar(QStringLiteral("INSERT INTO OperacionesDeInmueble (idInmueble, idOperacion, precio, idMoneda, porcComisionInmo, "
                            "topeFacturable, porcComisionFacturable, idEmpresa) SELECT idInmueble, 1, 100000, 1, 5, 0, 5, idEmpresa FROM Inmuebles"));
    // The middle of the series: 20,000 gives 10,000. Integer division turns 1 into 0, so at least
    // two properties are needed.
    const int id = inmuebles / 2;
    // The 100 + i offset keeps these ids apart from operation 1, used above. They must exist
    // before the next insert refers to them.
    Ejecutar(Serie(10) + QStringLiteral("INSERT INTO Operaciones (idOperacion, operacion) SELECT 100 + i, 'Operación ' || i FROM n"));
    // Nine here plus the one every property has make the 10 operations; in the same way, the 19
    // expenses below make 20.
    Ejecutar(Serie(9) + QStringLiteral("INSERT INTO OperacionesDeInmueble (idInmueble, idOperacion, precio, idMoneda, porcComisionInmo, "
                                       "topeFacturable, porcComisionFacturable, idEmpresa) SELECT %1, 100 + i, 1000 * i, 1, 3, 800, 5, 1 FROM n").arg(id));
    Ejecutar(Serie(19) + QStringLiteral("INSERT INTO GastosFijosDeInmueble (idInmueble, descripcion, monto, idGastoFijoGenerico, "
                                        "entregaPagoAlProp, aplicaMarzo, idEmpresa) SELECT %1, 'Gasto ' || i, 10 * i, 2, i % 2, 1, 1 FROM n").arg(id));
    // The types cycle from 1 to 6, so with 20 attributes each type appears at least three times.
    Ejecutar(Serie(20) + QStringLiteral("INSERT INTO AtributosDinamicos (idAtributoDinamico, descAtributo, idTipoAtributo) "
                                        "SELECT 100 + i, 'Atributo ' || i, 1 + i % 6 FROM n"));
    // Every value column is filled whatever the attribute's type, and each range starts below its
    // end. For i = 4: number 4, amount 42, ranges 4 to 8 and 5 to 10.
    Ejecutar(Serie(20) + QStringLiteral("INSERT INTO AtributosDinamicosDeInmueble (idInmueble, idAtributoDinamico, valorTexto, "
                                        "valorNumerico, valorImporte, valorBoolean, valorNumericoRangoDesde, valorNumericoRangoHasta, "
                                        "valorImporteRangoDesde, valorImporteRangoHasta) SELECT %1, 100 + i, 'Texto ' || i, i, 10.5 * i, "
                                        "i % 2, i, 2 * i, 1.25 * i, 2.5 * i FROM n").arg(id));
    // After a bulk load PostgreSQL may still plan with old statistics; this refreshes them before
    // anything is timed.
    if (Dialecto::EsPostgres(TDM::Conexion())) Ejecutar(QStringLiteral("ANALYZE"));
    return id;
}
}

int main(int argc, char **argv)
{
    // Qt picks its platform plugin when the application object is built, so this has to come
    // first. A value already set in the environment is kept; without one, the benchmark needs no
    // display.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int inmuebles = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;
    TBaseBench bd;
    const QString motor = bd.Motor();
    bd.Conectar();
    // Set before the module and the editor exist, so that any code of theirs that reads the flag
    // finds it on.
    ParametrosEmpresa.verAtributosDinamicos = true;
    const int id = Llenar(inmuebles);
    std::printf("Motor: %s, %d inmuebles; el abierto con 10 operaciones, 20 gastos fijos y 20 atributos\n", qPrintable(motor),
                inmuebles);
    // The fill adds nothing to images, publications or comparables, yet their queries stay in the
    // list because an empty answer still costs a trip to the engine.
    const QStringList desnudas = {
        QStringLiteral("SELECT * FROM Inmuebles WHERE idInmueble = %1 AND idEmpresa = 1"),
        QStringLiteral("SELECT * FROM OperacionesDeInmueble WHERE idInmueble = %1 AND idEmpresa = 1"),
        QStringLiteral("SELECT * FROM GastosFijosDeInmueble WHERE idInmueble = %1 AND idEmpresa = 1"),
        QStringLiteral("SELECT * FROM AtributosDinamicosDeInmueble WHERE idInmueble = %1"),
        QStringLiteral("SELECT * FROM Imagenes WHERE idInmueble = %1 AND idEmpresa = 1"),
        QStringLiteral("SELECT * FROM PublicacionesDeInmueble WHERE idInmueble = %1 AND idEmpresa = 1"),
        QStringLiteral("SELECT * FROM InmueblesComparables WHERE idInmueble = %1")};
    std::printf("Consultas desnudas de la fila y sus listas:      %8.3f ms\n", Medir([&] {
                    for (const QString &s : desnudas) Ejecutar(s.arg(id));
                }, 51));
    // Built once, outside the timing: the figure covers only the load, repeated on the same
    // object. Being declared after the database object, it is also destroyed before it.
    TDM_Inmuebles modulo;
    std::printf("TDM_Inmuebles.AbrirInmueble:                     %8.3f ms\n", Medir([&] { modulo.AbrirInmueble(id); }, 51));
    // The editor is built and destroyed within each run, so the figure includes its teardown, and
    // one editor is gone before the next opens the same property.
    std::printf("TFInmuebleABM creado e Inicializar('M'):         %8.3f ms\n", Medir([&] {
                    TFInmuebleABM d;
                    d.Inicializar(u'M', id);
                }, 21));
    // With -1 there is no property to open, so the gap to the figure above shows roughly what
    // loading an existing one adds.
    std::printf("TFInmuebleABM creado e Inicializar('A'):         %8.3f ms\n", Medir([&] {
                    TFInmuebleABM d;
                    d.Inicializar(u'A', -1);
                }, 21));
    // Redirected output is buffered; flushing here gets the figures out before the module, the
    // database and the application are torn down.
    std::fflush(stdout);
    return 0;
}
