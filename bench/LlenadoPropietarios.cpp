#include "LlenadoPropietarios.h"
#include "ApoyoBench.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "base/Error.h"
#include <QCoreApplication>
#include <cstdio>

namespace Bench {
void LlenarPagosDePropietarios()
{
    Ejecutar(Serie(40000) + QStringLiteral(
        "INSERT INTO Personas (Nombre, idPais, idCondIva, idEmpresa) SELECT 'Persona ' || i, 1, 'CF', 1 FROM n"));
    Ejecutar(Serie(20000) + QStringLiteral(
        "INSERT INTO Inmuebles (idPropietario, idTipoInmueble, codigo, direccion, idEstado, idEmpresa) "
        "SELECT 1 + (i - 1) / 10, 1, 'C' || i, 'Calle ' || i, 3, 1 FROM n"));
    Ejecutar(Serie(20000) + QStringLiteral(
        "INSERT INTO Alquileres (idInmueble, idInquilino, fecha, duracionContrato, diaVto, fechaPrimerVto, montoAlquiler, idMoneda, "
        "porcComisionInmo, porcComisionFacturable, porcMoraDiario, diaInicialCalculoMora, activo, numCarpeta, cantMesesDeposito, "
        "AlquilerGarantizado, idEmpresa) "
        "SELECT i, 20000 + i, '2024-01-01', 240, 10, '2024-01-10', 100000, 1, 5, 5, 0.5, 1, 1, i, 1, 1, 1 FROM n"));
    Ejecutar(Serie(100000) + QStringLiteral(
        "INSERT INTO PagosAlquilerEnc (idAlquiler, NroPago, NroMesPagado, AnioPagado, pagado, fecha, montoAlquiler, "
        "montoAlquilerConDesctos, total, montoMora, idMoneda, porcComisionInmo, porcComisionFacturable, idEmpresa) "
        "SELECT 1 + (i - 1) % 20000, 1 + (i - 1) / 20000, 1 + (i - 1) / 20000, 2024, 1, '2024-01-15', 100000, 100000, "
        "107500, 0, 1, 5, 5, 1 FROM n"));
    // Five lines on each payment of the first 2,000 contracts' first instalment.
    for (const char *linea : {"'Expensas', 3000, 4, 0, 0", "'Agua', 1500, 1, 1, 0", "'Tasa', 1000, 2, 0, 0",
                              "'Honorarios', 1000, 7, 0, 1", "'Arreglo', 1000, NULL, 0, 0"})
        Ejecutar(Serie(2000) + QStringLiteral(
            "INSERT INTO PagosAlquilerDet (idPagoAlquiler, descripcion, monto, idGastoFijoGenerico, entregaPagoAlProp, "
            "trasladaMontoAFactura, imprimible) SELECT i, %1, 0 FROM n").arg(QLatin1String(linea)));
    EjecutarSQL(QStringLiteral("UPDATE Parametros SET NumSucursalProp = 1, NumReciboProp = 0 WHERE idEmpresa = 1"));
    if (Dialecto::EsPostgres(TDM::Conexion())) Ejecutar(QStringLiteral("VACUUM ANALYZE"));
}

int CorrerModos(int argc, char **argv, std::initializer_list<TModoBench> modos)
{
    QCoreApplication app(argc, argv);
    const QString modo = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    TBaseBench bd;
    bd.Conectar();
    LlenarPagosDePropietarios();
    std::printf("Motor: %s, 20000 contratos, 100000 pagos de inquilinos\n", qPrintable(bd.Motor()));
    try {
        for (const auto &[nombre, correr] : modos)
            if (modo.isEmpty() || modo == QLatin1String(nombre)) correr();
    } catch (const EZupel &e) {
        std::printf("Error: %s\n", qPrintable(e.Mensaje()));
        return 1;
    }
    return 0;
}
}
