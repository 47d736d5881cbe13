/*
 * Prepares a large, regular data set for the owner payment benchmarks and gives them shared
 * helpers. `CorrerModos` is the entry point: it connects, fills the data once and runs the chosen
 * modes on it. `CargaPorConjunto` reads what a list of tenant payments needs in five statements,
 * however long the list is, with parameters named by `ListaDe` and rows drained by `LeerTodo`.
 */
#include "LlenadoPropietarios.h"
#include "ApoyoBench.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "base/Error.h"
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

namespace Bench {
// Every id is worked out from the row number i, so the tables must start empty with ids counting
// from 1. The order matters as well: people, properties, contracts, payments, and lines each point
// to rows inserted before them.
void LlenarPagosDePropietarios()
{
    Ejecutar(Serie(40000) + QStringLiteral(
        "INSERT INTO Personas (Nombre, idPais, idCondIva, idEmpresa) SELECT 'Persona ' || i, 1, 'CF', 1 FROM n"));
    // Integer division gives each owner ten properties: rows 1 to 10 go to person 1, row 11 to
    // person 2, and row 20000 to person 2000.
    Ejecutar(Serie(20000) + QStringLiteral(
        "INSERT INTO Inmuebles (idPropietario, idTipoInmueble, codigo, direccion, idEstado, idEmpresa) "
        "SELECT 1 + (i - 1) / 10, 1, 'C' || i, 'Calle ' || i, 3, 1 FROM n"));
    // One contract per property, with persons 20001 to 40000 as tenants, so that no tenant is also
    // an owner.
    Ejecutar(Serie(20000) + QStringLiteral(
        "INSERT INTO Alquileres (idInmueble, idInquilino, fecha, duracionContrato, diaVto, fechaPrimerVto, montoAlquiler, idMoneda, "
        "porcComisionInmo, porcComisionFacturable, porcMoraDiario, diaInicialCalculoMora, activo, numCarpeta, cantMesesDeposito, "
        "AlquilerGarantizado, idEmpresa) "
        "SELECT i, 20000 + i, '2024-01-01', 240, 10, '2024-01-10', 100000, 1, 5, 5, 0.5, 1, 1, i, 1, 1, 1 FROM n"));
    // The remainder walks the contracts and the quotient the months, which gives each contract
    // instalments 1 to 5. Row 1 is contract 1, January 2024; row 20001 is contract 1 again,
    // February. The total of 107,500 is the rent plus the 7,500 that the five lines below add up
    // to. The first 2,000 payments are instalment 1 of contracts 1 to 2000, which is why the lines
    // can use i as the payment's id.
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
    // Puts the owners' receipt counter at a known start, so that runs number alike.
    EjecutarSQL(QStringLiteral("UPDATE SeriesRecibos SET sucursal = 1, recibo = 0 WHERE idEmpresa = 1 AND tipo = 'P'"));
    // After inserts this large PostgreSQL's planner has no fresh statistics, and its plans could
    // vary from run to run. VACUUM cannot run inside a transaction, so none may be open here.
    if (Dialecto::EsPostgres(TDM::Conexion())) Ejecutar(QStringLiteral("VACUUM ANALYZE"));
}

QVariantList Variantes(const QList<int> &ids)
{
    QVariantList r;
    for (int id : ids) r << id;
    return r;
}

// ":x0, :x1, ..." with the values bound under those names.
QString ListaDe(const char *prefijo, const QVariantList &valores, QVariantMap &p)
{
    // Prefix "p" with the values 7 and 9 gives ":p0,:p1" and adds p0 = 7 and p1 = 9 to `p`. Two
    // lists in one statement need different prefixes, or the second would overwrite the first. An
    // empty list gives empty text, which does not make a valid IN.
    QStringList nombres;
    for (qsizetype i = 0; i < valores.size(); ++i) {
        const QString n = QString::fromLatin1(prefijo) + QString::number(i);
        nombres << u':' + n;
        p.insert(n, valores[i]);
    }
    return nombres.join(u',');
}


// Runs a read with every row and column taken.
void LeerTodo(const QString &sql, const QVariantMap &p)
{
    TConsulta q(sql);
    q.Bind(p).Exec();
    // Taken once, after the execution, as the columns are the same for every row.
    const int columnas = q.Registro().count();
    while (q.Next())
        for (int i = 0; i < columnas; ++i) q.Valor(i);
}

void Escribir(const QString &sql, const QVariantMap &p)
{
    TConsulta q(sql);
    q.Bind(p).Exec();
}

// `idsPago` must hold at least one payment, as the ids go into an IN list.
void CargaPorConjunto(const QList<int> &idsPago)
{
    QVariantMap p;
    const QString ids = ListaDe("p", Variantes(idsPago), p);
    // The contracts are found by a subquery over the same payments, so its parameters are the ones
    // already in `p` and the contract ids need not be read first.
    const QString contratos = QStringLiteral(" IN (SELECT idAlquiler FROM PagosAlquilerEnc WHERE idPago IN (%1))").arg(ids);
    LeerTodo(QStringLiteral(
        "SELECT P.idPago, P.idAlquiler, P.fecha, P.NroPago, P.NroPagoHasta, P.NroMesPagado, P.AnioPagado, P.montoAlquiler, "
        "P.montoAlquilerConDesctos, P.idMoneda, P.porcComisionInmo, P.ajusteComision, P.porcComisionFacturable, P.montoMora, "
        "P.total, P.saldoUsadoCtaCte, P.fechaProxVto, P.NroMesPagadoHasta, P.AnioPagadoHasta, P.numRecibo, P.obs, I.idTipoInmueble, "
        "T.Nombre, I.codigo, I.direccion, Q.Nombre FROM PagosAlquilerEnc P JOIN Alquileres A ON A.idAlquiler = P.idAlquiler "
        "JOIN Inmuebles I ON I.idInmueble = A.idInmueble LEFT JOIN TiposDeInmuebles T ON T.idTipo = I.idTipoInmueble "
        "LEFT JOIN Personas Q ON Q.idPersona = A.idInquilino WHERE P.idPago IN (%1)").arg(ids), p);
    LeerTodo(QStringLiteral(
        "SELECT A.idAlquiler, A.cantMesesDeposito, A.duracionContrato, A.idRecaudadora, A.diaVto, A.diaVtoPropietario, "
        "A.numCarpeta, A.diaInicialCalculoMora, A.fecha, A.fechaPrimerVto, A.fechaCancelacion, A.porcMoraDiario, "
        "A.activo, A.sinLimite, A.cancelado, A.descInternaInmueble, A.NombrePropietario, A.montoAlquiler, A.idMoneda, "
        "M.Nombre, A.porcComisionInmo, A.porcComisionFacturable, A.topeFacturable, A.ajusteComision, "
        "A.obsOperacion, A.AlquilerGarantizado, A.idInmueble, A.idInquilino, R.idRescision, I.idPropietario, I.idTipoInmueble, "
        "I.codigo, I.direccion, I.numero, I.piso, I.dpto, T.Nombre, P.Nombre, P.idCondIVA, Q.Nombre, A.idEmpresa "
        "FROM Alquileres A LEFT JOIN Monedas M ON M.idMoneda = A.idMoneda "
        "LEFT JOIN RescisionesAlquilerEnc R ON R.idAlquiler = A.idAlquiler JOIN Inmuebles I ON I.idInmueble = A.idInmueble "
        "LEFT JOIN TiposDeInmuebles T ON T.idTipo = I.idTipoInmueble LEFT JOIN Personas P ON P.idPersona = I.idPropietario "
        "LEFT JOIN Personas Q ON Q.idPersona = A.idInquilino WHERE A.idAlquiler") + contratos, p); // the company checked on each row
    // Ordered by contract, so that the adjustments of each one come together; the lines below are
    // ordered by payment for the same reason.
    LeerTodo(QStringLiteral("SELECT idAlquiler, nroMesDesde, nroMesHasta, monto, topeFacturable, totalAlq FROM AjustesDeAlquiler "
                        "WHERE idAlquiler") + contratos + QStringLiteral(" ORDER BY idAlquiler, idAjuste"), p);
    LeerTodo(QStringLiteral(
        "SELECT D.idDetalle, D.idPagoAlquiler, D.descripcion, D.monto, D.idGastoFijoGenerico, G.codigo, D.entregaPagoAlProp, "
        "D.trasladaMontoAFactura, D.incluirEnComision, D.imprimible, D.idGastoContrato, D.idConceptoProgramado, D.idAdelanto "
        "FROM PagosAlquilerDet D LEFT JOIN GastosFijosGenericos G ON G.idGastoFijoGenerico = D.idGastoFijoGenerico "
        "WHERE D.idPagoAlquiler IN (%1) ORDER BY D.idPagoAlquiler, D.idDetalle").arg(ids), p);
    // Depends on no payment, so it takes no parameters.
    LeerTodo(QStringLiteral("SELECT idTipo, aplicaTopeFacturableAlq FROM TiposDeInmuebles WHERE idEmpresa = 1"), {});
}

// With no argument all the modes run, in the order given; with a name, only those that match, and
// an unknown name runs none and still answers 0. The data is filled once, so a mode sees what the
// earlier ones wrote. An `EZupel` from a mode stops the rest and answers 1.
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
