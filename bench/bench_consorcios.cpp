// Condominium units from a spreadsheet: a 500-row .xlsx (written by
// LibreOffice from a .csv, outside the timing) read alone, then read and
// mapped to unit rows; and the save of a new condominium with its 500 units
// and 500 new owners, beside the bare 1,000 inserts in one transaction.
// Then the settlement of a 200-unit building with 60 months of settlements,
// payments and credits among 20 buildings of 100 units with their own 60
// months (about 132,000 charges): building it (balances, split, credits) and
// posting it (committed), and the account of a unit with 60 charges and 120
// payments, each beside the statements it sent replayed bare (the post's in
// one committed transaction).
//   build/bin/bench_consorcios [filas]        both parts
//   build/bin/bench_consorcios liquidacion    the settlement part only
//   build/bin/bench_consorcios informes       the reports: the debts of 100
//     buildings of 100 units (each with 6 months of settlements; every
//     latest charge owes after a partial payment) and the collections report
//     over the year of their 110,000 payments, each beside its bare query.
// Goals: read and map <= 500 ms; the save <= 1 s; the settlement built
// <= 300 ms and posted <= 500 ms; the unit account <= 100 ms; the debts of
// 10,000 units <= 2 s; the collections of a year <= 1 s; both engines.
#include "ApoyoBench.h"
#include "condominiums/rules/ConsorcioABM.h"
#include "condominiums/rules/ImportarUnidades.h"
#include "condominiums/rules/InformesConsorcios.h"
#include "condominiums/windows/InformesConsorcios.h"
#include "condominiums/rules/LiquidacionConsorcioABM.h"
#include "condominiums/rules/MovimientosUFABM.h"
#include "condominiums/rules/SaldoCargoUF.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "db/Transaccion.h"
#include "report/LectorPlanilla.h"
#include "session/Globales.h"
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QSqlQuery>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

namespace {
using namespace Bench;

QString EscribirLibro(const QTemporaryDir &dir, int filas)
{
    QByteArray csv = "Cod,Propietario,Piso,Depto,Nro,Coef,Nombre\n";
    for (int i = 1; i <= filas; ++i)
        csv += QStringLiteral("U%1,P%1,%2,%3,%1,0.2,Propietario %1\n").arg(i).arg(i / 10).arg(QChar(u'A' + i % 10)).toUtf8();
    const QString ruta = dir.filePath(QStringLiteral("unidades.csv"));
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly)) qFatal("No se pudo escribir la planilla");
    f.write(csv);
    f.close();
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) qFatal("Falta LibreOffice (soffice)");
    QProcess p;
    p.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("perfil")), QStringLiteral("--headless"),
                      QStringLiteral("--infilter=CSV:44,34,76,1"), QStringLiteral("--convert-to"), QStringLiteral("xlsx"),
                      QStringLiteral("--outdir"), dir.path(), ruta});
    p.waitForFinished(300000);
    const QString xlsx = dir.filePath(QStringLiteral("unidades.xlsx"));
    if (!QFile::exists(xlsx)) qFatal("LibreOffice no escribió la planilla");
    return xlsx;
}
}

namespace {
constexpr int Meses = 60;

// One building: its owners, its units (coefficients adding up to 100 %), its
// 60 monthly settlements from January 2019, a charge per unit and month, two
// payments per charge (a partial one on the settlement date, the rest on the
// due date: every charge but the last month's settled), and a credit for
// every tenth owner. Answers the building's id.
int Edificio(int numero, int unidades, int meses = Meses)
{
    const int c = int(TConsulta(QStringLiteral("INSERT INTO CO_Consorcios (nombre, direccion, idEmpresa, primerVto, interesVto) "
                                               "VALUES (:n, 'Calle 1', 1, 10, '3') RETURNING idConsorcio"))
                          .Bind(QStringLiteral("n"), QStringLiteral("Edificio %1").arg(numero))
                          .InsertarDevolviendo());
    const QString nc = QString::number(c);
    Ejecutar(Serie(unidades) + QStringLiteral("INSERT INTO Personas (Nombre, idPais, idCondIva, codExterno, idEmpresa) "
                                              "SELECT 'Dueño', 1, 'CF', '%1-' || CAST(i AS VARCHAR(10)), 1 FROM n").arg(nc));
    // The coefficient: 100 % split in whole ten-thousandths, the first units
    // taking the remainder.
    const qint64 base = 1000000 / unidades, resto = 1000000 % unidades;
    Ejecutar(Serie(unidades) + QStringLiteral("INSERT INTO CO_UnidadFuncional (idConsorcio, numero, ubicacion, idPropietario, coeficiente, "
                                              "idEmpresa) SELECT %1, i, 'Depto ' || CAST(i AS VARCHAR(10)), P.idPersona, "
                                              "(CASE WHEN i <= %3 THEN %2 + 1 ELSE %2 END) / 10000.0, 1 FROM n JOIN Personas P "
                                              "ON P.codExterno = '%1-' || CAST(i AS VARCHAR(10)) AND P.idEmpresa = 1")
                 .arg(nc).arg(base).arg(resto));
    TTransaccion t;
    for (int m = 0; m < meses; ++m) {
        const QDate fecha = QDate(2019, 1, 1).addMonths(m + 1).addDays(-1);
        const QDate vto = QDate(2019, 1, 10).addMonths(m + 1);
        TConsulta q(QStringLiteral("INSERT INTO CO_Liquidaciones (idConsorcio, mes, anio, fecha, fecInicioGastos, fecFinGastos, primerVto, "
                                   "interesVto, interesVto2, aplicaVto2, idEmpresa) VALUES (:c, :m, :a, :f, :d, :f, :v, '3', '5', 0, 1)"));
        q.Bind(QStringLiteral("c"), c).Bind(QStringLiteral("m"), vto.month()).Bind(QStringLiteral("a"), vto.year())
            .Bind(QStringLiteral("f"), fecha).Bind(QStringLiteral("d"), QDate(fecha.year(), fecha.month(), 1)).Bind(QStringLiteral("v"), vto)
            .Exec();
    }
    t.Confirmar();
    Ejecutar(QStringLiteral("INSERT INTO CO_Movimientos (idUnidadFuncional, idLiquidacion, fecha, concepto, monto, montoSinMora, primerVto, "
                            "interes, interesVto2, aplicaVto2, saldado, noCapitalizarInteresesCO, idEmpresa) "
                            "SELECT U.idUnidadFuncional, L.idLiquidacion, L.fecha, 'Liquidación', -1000, -1000, L.primerVto, 3, 5, 0, "
                            "CASE WHEN L.idLiquidacion = (SELECT MAX(L2.idLiquidacion) FROM CO_Liquidaciones L2 WHERE L2.idConsorcio = %1) "
                            "THEN 0 ELSE 1 END, 0, 1 FROM CO_UnidadFuncional U JOIN CO_Liquidaciones L ON L.idConsorcio = U.idConsorcio "
                            "WHERE U.idConsorcio = %1").arg(nc));
    Ejecutar(QStringLiteral("INSERT INTO CO_PagosMovimiento (idMovimiento, fecha, monto, intereses, total, baseCalInteres, idEmpresa) "
                            "SELECT M.idMovimiento, M.fecha, 400, 0, 400, -600, 1 FROM CO_Movimientos M JOIN CO_UnidadFuncional U "
                            "ON U.idUnidadFuncional = M.idUnidadFuncional WHERE U.idConsorcio = %1").arg(nc));
    Ejecutar(QStringLiteral("INSERT INTO CO_PagosMovimiento (idMovimiento, fecha, monto, intereses, total, baseCalInteres, idEmpresa) "
                            "SELECT M.idMovimiento, M.primerVto, 600, 0, 600, 0, 1 FROM CO_Movimientos M JOIN CO_UnidadFuncional U "
                            "ON U.idUnidadFuncional = M.idUnidadFuncional WHERE U.idConsorcio = %1 AND M.saldado = 1").arg(nc));
    Ejecutar(QStringLiteral("INSERT INTO MovimientosCtaCte (tipo, idPersona, idAlquiler, idConsorcio, fecha, concepto, monto, idMoneda, "
                            "idEmpresa) SELECT 'E', U.idPropietario, -1, %1, '2023-12-01', 'Saldo a favor', 250, 1, 1 "
                            "FROM CO_UnidadFuncional U WHERE U.idConsorcio = %1 AND U.numero % 10 = 0").arg(nc));
    return c;
}

double Tiempo(const std::function<void()> &f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

void Liquidacion(TBaseBench &base)
{
    Sesion::ParametrosEmpresa.verSaldoCtaCteConsorcios = true;
    for (int i = 1; i <= 20; ++i) Edificio(i, 100);
    const int medido = Edificio(21, 200);
    Ejecutar(Serie(30) + QStringLiteral("INSERT INTO CO_Egresos (idConsorcio, fecha, concepto, montoComunes, montoExtra, montoFondo, "
                                        "montoOtros, excluido, idEmpresa) SELECT %1, '2024-01-15', 'Gasto', 1234.5678, 10, 5, 1, 0, 1 "
                                        "FROM n").arg(medido));
    const int cargos = TConsulta(QStringLiteral("SELECT COUNT(*) FROM CO_Movimientos")).Escalar().toInt();
    std::printf("Motor: %s; %d cargos en 21 edificios\n", qPrintable(base.Motor()), cargos);

    LiquidacionConsorcioABM::TParametros p;
    p.idConsorcio = medido;
    p.fecha = QDate(2024, 1, 31);
    p.desde = QDate(2024, 1, 1);
    p.hasta = QDate(2024, 1, 31);
    p.mes = 2;
    p.anio = 2024;
    p.primerVto = QDate(2024, 2, 10);
    // Each figure beside its bare side: the statements it sent, replayed.
    const auto generarla = [&] { LiquidacionConsorcioABM::Generar(p); };
    const double generar = Medir(generarla), generarDesnudo = MedirDesnuda(generarla);
    std::printf("Generar la liquidación de 200 unidades: %8.1f ms; sus sentencias desnudas: %8.1f ms (%.2f veces)\n", generar,
                generarDesnudo, generar / generarDesnudo);

    // The post, committed, then removed (untimed); its bare side replays
    // the statements of the same post (recorded with its transaction rolled
    // back) committed, then removed the same way.
    const auto eliminarUltima = [&] {
        LiquidacionConsorcioABM::Eliminar(TConsulta(QStringLiteral("SELECT MAX(idLiquidacion) FROM CO_Liquidaciones WHERE idConsorcio = :c"))
                                              .Bind(QStringLiteral("c"), medido)
                                              .Escalar()
                                              .toInt());
    };
    QList<double> asentar, desnudo;
    int sentencias = 0;
    for (int corrida = 0; corrida < 6; ++corrida) {
        LiquidacionConsorcioABM::TLiquidacion l = LiquidacionConsorcioABM::Generar(p);
        const double ms = Tiempo([&] { LiquidacionConsorcioABM::Asentar(l); });
        LiquidacionConsorcioABM::Eliminar(l.idLiquidacion);
        LiquidacionConsorcioABM::TLiquidacion otra = LiquidacionConsorcioABM::Generar(p);
        TReplica r = TReplica::DeGuardado([&] { LiquidacionConsorcioABM::Asentar(otra); });
        sentencias = int(r.Sentencias());
        const double d = r.Correr();
        eliminarUltima();
        if (corrida == 0) continue; // the first one warms up
        asentar << ms;
        desnudo << d;
    }
    std::printf("Asentar la liquidación de 200 unidades: %8.1f ms; sus %d sentencias desnudas: %8.1f ms (%.2f veces)\n",
                Mediana(asentar), sentencias, Mediana(desnudo), Mediana(asentar) / Mediana(desnudo));

    const int unidad = TConsulta(QStringLiteral("SELECT MIN(idUnidadFuncional) FROM CO_UnidadFuncional WHERE idConsorcio = :c"))
                           .Bind(QStringLiteral("c"), medido)
                           .Escalar()
                           .toInt();
    const auto laCuenta = [&] { MovimientosUFABM::Cuenta(unidad, QDate(2024, 2, 20)); };
    const double cuenta = Medir(laCuenta), cuentaDesnuda = MedirDesnuda(laCuenta);
    std::printf("Cuenta de una unidad con 60 cargos y 120 pagos: %8.1f ms; sus sentencias desnudas: %8.1f ms (%.2f veces)\n", cuenta,
                cuentaDesnuda, cuenta / cuentaDesnuda);
}
}

void Informes(TBaseBench &base)
{
    for (int i = 1; i <= 100; ++i) Edificio(i, 100, 6);
    Ejecutar(QStringLiteral("INSERT INTO CO_DetalleLiquidacion (idLiquidacion, idUnidadFuncional, numero, ubicacion, idPropietario, "
                            "coeficiente, total, idEmpresa) SELECT L.idLiquidacion, U.idUnidadFuncional, U.numero, U.ubicacion, "
                            "U.idPropietario, U.coeficiente, 1000, 1 FROM CO_Liquidaciones L JOIN CO_UnidadFuncional U "
                            "ON U.idConsorcio = L.idConsorcio"));
    // A live server keeps its statistics; a freshly loaded one needs them.
    if (Dialecto::EsPostgres(TDM::Conexion())) Ejecutar(QStringLiteral("ANALYZE"));
    const int pagos = TConsulta(QStringLiteral("SELECT COUNT(*) FROM CO_PagosMovimiento")).Escalar().toInt();
    std::printf("Motor: %s; 100 edificios de 100 unidades, %d pagos\n", qPrintable(base.Motor()), pagos);
    const QDate hoy(2019, 8, 20);
    int filas = 0;
    const double deudas = Medir([&] { filas = int(DeudasDeConsorcios::Calcular(InformesConsorcios::Todos, hoy).filas.size()); }, 5);
    const double deudasDesnuda = Medir([&] {
        TConsulta q(DeudasDeConsorcios::Consulta(InformesConsorcios::Todos));
        q.Bind(QStringLiteral("e"), 1);
        q.Exec();
        while (q.Next())
            for (int k = 0; k < q.Registro().count(); ++k) q.Valor(k);
    }, 5);
    std::printf("Deudas de 10.000 unidades: %8.1f ms (%d filas); consulta desnuda: %8.1f ms\n", deudas, filas, deudasDesnuda);

    TFDetallePagosConsorcios w;
    w.Inicializar();
    const QSignalBlocker b1(w.dtpFechaDesde), b2(w.dtpFechaHasta);
    w.dtpFechaDesde->setDate(QDate(2019, 1, 1));
    w.dtpFechaHasta->setDate(QDate(2019, 12, 31));
    const double cobros = Medir([&] { w.AProcesarExecute(); }, 5);
    const double cobrosDesnuda = Medir([&] {
        QSqlQuery q(TDM::Conexion());
        q.setForwardOnly(true);
        TPlantillaSQL p;
        p.SetSQL(DetallePagosConsorcios::SQL(InformesConsorcios::Todos));
        p.SetParametro(QStringLiteral("idEmpresa"), 1);
        p.SetParametro(QStringLiteral("FechaDesde"), QDate(2019, 1, 1));
        p.SetParametro(QStringLiteral("FechaHasta"), QDate(2019, 12, 31));
        p.Preparar(q, p.TextoFiltrado());
        q.exec();
        while (q.next())
            for (int k = 0; k < 11; ++k) q.value(k);
    }, 5);
    std::printf("Detalle de pagos de un año (%d filas, total %s): %8.1f ms; consulta desnuda leída entera: %8.1f ms\n",
                w.qInforme->rowCount(), qPrintable(w.lbTotal->text()), cobros, cobrosDesnuda);
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool soloLiquidacion = argc > 1 && QString::fromLocal8Bit(argv[1]) == u"liquidacion";
    if (argc > 1 && QString::fromLocal8Bit(argv[1]) == u"informes") {
        TBaseBench base;
        base.Conectar();
        Informes(base);
        return 0;
    }
    if (soloLiquidacion) {
        TBaseBench base;
        base.Conectar();
        Liquidacion(base);
        return 0;
    }
    const int filas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 500;
    QTemporaryDir dir;
    const QString xlsx = EscribirLibro(dir, filas);
    TBaseBench base;
    base.Conectar();
    Sesion::EmpresaActual = std::make_unique<TEmpresa>();
    Sesion::EmpresaActual->idEmpresa = 1;
    Sesion::EmpresaActual->idPais = 1;
    std::printf("Motor: %s, %d unidades\n", qPrintable(base.Motor()), filas);

    const double leer = Medir([&] { LectorPlanilla::Leer(xlsx); });
    auto unidades = ConsorcioABM::NuevasUnidades();
    const double mapear = Medir([&] {
        const TPlanilla p = LectorPlanilla::Leer(xlsx);
        ImportarUnidades::Reemplazar(*unidades, ImportarUnidades::Filas(p, QStringLiteral("unidades.xlsx")));
    });
    std::printf("Leer la planilla .xlsx: %8.1f ms; leerla y pasarla a unidades: %8.1f ms (%d unidades)\n", leer, mapear,
                unidades->Filas());

    QList<double> tiempos;
    for (int corrida = 0; corrida < 6; ++corrida) {
        auto u = ConsorcioABM::NuevasUnidades();
        ImportarUnidades::Reemplazar(*u, ImportarUnidades::Filas(LectorPlanilla::Leer(xlsx), QStringLiteral("unidades.xlsx")));
        // Codes of this run alone, so every owner is a new person.
        for (int i = 0; i < u->Filas(); ++i)
            u->Modificar(i, {{QStringLiteral("codigoNuevo"), QStringLiteral("P%1-%2").arg(i).arg(corrida)}});
        ConsorcioABM::TDatosConsorcio d = ConsorcioABM::DatosNuevos();
        d.nombre = QStringLiteral("Bench %1").arg(corrida);
        d.direccion = QStringLiteral("Calle 1");
        QElapsedTimer t;
        t.start();
        ConsorcioABM::Guardar(TModoConsorcioABM::Alta, d, *u);
        if (corrida > 0) tiempos << double(t.nsecsElapsed()) / 1e6; // the first one warms up
    }
    const double guardar = Mediana(tiempos);
    const double desnudo = MedianaDeCorridas([&] {
        TTransaccion t;
        const int c = int(TConsulta(QStringLiteral("INSERT INTO CO_Consorcios (nombre, idEmpresa) VALUES ('Desnudo', 1) RETURNING idConsorcio"))
                              .InsertarDevolviendo());
        for (int i = 1; i <= filas; ++i) {
            TConsulta p(QStringLiteral("INSERT INTO Personas (Nombre, idPais, idCondIva, codExterno, idEmpresa) VALUES (:n, 1, 'CF', :c, 1) "
                                       "RETURNING idPersona"));
            p.Bind(QStringLiteral("n"), QStringLiteral("Propietario %1").arg(i)).Bind(QStringLiteral("c"), QStringLiteral("Q%1").arg(i));
            const qint64 id = p.InsertarDevolviendo();
            TConsulta u(QStringLiteral("INSERT INTO CO_UnidadFuncional (idConsorcio, numero, ubicacion, idPropietario, coeficiente, idEmpresa) "
                                       "VALUES (:c, :n, 'U', :p, '0.2', 1) RETURNING idUnidadFuncional"));
            u.Bind(QStringLiteral("c"), c).Bind(QStringLiteral("n"), i).Bind(QStringLiteral("p"), id).InsertarDevolviendo();
        }
        t.Confirmar();
    }, 5);
    std::printf("Guardar el consorcio con %d unidades y %d propietarios nuevos: %8.1f ms; "
                "inserciones desnudas: %8.1f ms\n",
                filas, filas, guardar, desnudo);
    Liquidacion(base);
    return 0;
}
