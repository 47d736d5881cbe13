// The reports of debts per contract and of deposits to return, on their
// rules: which contracts and deposits they list, each figure against the
// one-contract rules, and the start screen's "contracts with debt" against
// the rows of the debt list it stands for.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "FixturaCobranzas.h"
#include "collections/rules/DepositosDeAlquiler.h"
#include "collections/rules/DeudaPorAlquiler.h"
#include "collections/rules/ImpresionPagosAlq.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/PlantillaSQL.h"
#include "session/DatosDashboard.h"
#include "session/Globales.h"
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace FixturaCobranzas;
namespace DPA = DeudaPorAlquiler;
namespace DEP = DepositosDeAlquiler;

namespace {
Currency D(const char *texto) { return Currency::Parse(QString::fromLatin1(texto)); }

QVariantMap Contrato(const QVariantMap &cambios = {})
{
    QVariantMap c{{QStringLiteral("fecha"), QDate(2024, 3, 15)},   {QStringLiteral("fechaPrimerVto"), QDate(2024, 3, 10)},
                  {QStringLiteral("diaVto"), 10},                   {QStringLiteral("duracionContrato"), 24},
                  {QStringLiteral("montoAlquiler"), QStringLiteral("100000")},
                  {QStringLiteral("porcMoraDiario"), QStringLiteral("0.5")}, {QStringLiteral("diaInicialCalculoMora"), 1}};
    for (auto it = cambios.begin(); it != cambios.end(); ++it) c[it.key()] = it.value();
    return c;
}

// A paid month of a contract: March 2024 onwards, instalment n.
int PagoDelMes(int alquiler, int n, const QString &total = QStringLiteral("100000"), const QString &aCuenta = QStringLiteral("100000"))
{
    const QDate mes = QDate(2024, 3, 10).addMonths(n - 1);
    return Pago(alquiler, {{QStringLiteral("NroPago"), n}, {QStringLiteral("NroMesPagado"), mes.month()},
                           {QStringLiteral("AnioPagado"), mes.year()}, {QStringLiteral("fecha"), mes},
                           {QStringLiteral("fechaProxVto"), mes.addMonths(1)}, {QStringLiteral("total"), total},
                           {QStringLiteral("aCuenta"), aCuenta}});
}

const DPA::TFila *Fila(const std::vector<DPA::TFila> &filas, int id)
{
    for (const DPA::TFila &f : filas)
        if (f.idAlquiler == id) return &f;
    return nullptr;
}

struct TDeposito {
    QString estado, retenidoPor;
    Currency aDevolver, devuelto, saldo;
};

QList<TDeposito> Depositos(const DEP::TFiltro &f, DEP::TTotales *totales = nullptr)
{
    TPlantillaSQL p;
    p.SetSQL(DEP::SQLInforme());
    const QVariantMap valores = DEP::ParametrosInforme(f);
    for (auto it = valores.begin(); it != valores.end(); ++it) p.SetParametro(it.key(), it.value());
    QSqlQuery q(TDM::Conexion());
    p.Preparar(q, p.TextoFiltrado());
    if (!q.exec()) qFatal("%s", qPrintable(q.lastError().text()));
    QList<TDeposito> r;
    while (q.next()) {
        const QSqlRecord c = q.record();
        r << TDeposito{c.value(QStringLiteral("Estado")).toString(), c.value(QStringLiteral("RetenidoPor")).toString(),
                       Currency::FromVariant(c.value(QStringLiteral("ADevolver"))),
                       Currency::FromVariant(c.value(QStringLiteral("Devuelto"))), Currency::FromVariant(c.value(QStringLiteral("Saldo")))};
    }
    if (totales) *totales = DEP::Totales(p);
    return r;
}

void Deposito(int alquiler, const QString &monto, const QVariant &devuelto, const QDate &vto, const QVariant &retiene)
{
    Insertar(QStringLiteral("INSERT INTO GastosNuevoAlquiler (idAlquiler, idTipoGastoContrato, descripcion, monto, montoPagado, "
                            "fechaVto, retieneInmobiliaria, idEmpresa) VALUES (:a, 7, 'Depósito', :m, :p, :f, :r, 1) RETURNING idGasto"),
             {{QStringLiteral("a"), alquiler}, {QStringLiteral("m"), monto}, {QStringLiteral("p"), devuelto},
              {QStringLiteral("f"), vto}, {QStringLiteral("r"), retiene}});
}
}

class TstInformesDeuda : public QObject {
    Q_OBJECT
private slots:
    // The start screen counts the contracts in debt with the list's own
    // definition: the debt report on the overdue filter lists exactly them.
    // The contracts' data is found by id through a table while the ids are
    // dense, and through a hash once one is too far apart: both must find
    // every contract, in either order, also when more are added after a
    // lookup, and nothing else.
    void datosHallados_data()
    {
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("densos") << QList<int>{3, 1, 20000, 7, 9, 2};
        QTest::newRow("uno lejano al final") << QList<int>{3, 1, 7, 9, 2, 5000000};
        QTest::newRow("uno lejano al principio") << QList<int>{5000000, 3, 1, 7, 9, 2};
        QTest::newRow("uno") << QList<int>{20000};
        QTest::newRow("ninguno") << QList<int>{};
    }
    void datosHallados()
    {
        QFETCH(QList<int>, ids);
        TDatosDeudas datos;
        const auto agregar = [&](qsizetype desde, qsizetype hasta) {
            for (qsizetype i = desde; i < hasta; ++i) {
                TDatosDeuda &d = datos.Nuevo();
                d.alquiler.idAlquiler = ids[i];
                d.proximoNroPago = ids[i] % 97;
                datos.Indexar(d);
            }
        };
        const auto hallados = [&](qsizetype hasta) {
            for (qsizetype i = 0; i < hasta; ++i) {
                const TDatosDeuda *d = std::as_const(datos).Buscar(ids[i]);
                QVERIFY(d);
                QCOMPARE(d->alquiler.idAlquiler, ids[i]);
                QCOMPARE(d->proximoNroPago, ids[i] % 97);
            }
            for (const int ausente : {0, 4, 8, 19999, 4999999, -1}) QVERIFY(!datos.Buscar(ausente));
        };
        agregar(0, ids.size() / 2);
        hallados(ids.size() / 2);
        agregar(ids.size() / 2, ids.size());
        hallados(ids.size());
    }

    void contratosConDeudaComoElListado()
    {
        TBaseDePrueba base;
        const QDate hoy(2024, 6, 20);
        const int atrasado = FixturaAlquiler::Contrato(Contrato()); // nothing paid, due since March
        const int alDia = FixturaAlquiler::Contrato(Contrato());
        for (int n = 1; n <= 4; ++n) PagoDelMes(alDia, n); // next due 10/07
        const int inactivoConSaldo = FixturaAlquiler::Contrato(Contrato({{QStringLiteral("activo"), 0}}));
        PagoDelMes(inactivoConSaldo, 1, QStringLiteral("100000"), QStringLiteral("60000"));
        FixturaAlquiler::Contrato(Contrato({{QStringLiteral("activo"), 0}})); // finished, owing nothing
        FixturaAlquiler::Contrato(Contrato({{QStringLiteral("archivado"), 1}})); // archived: left out everywhere
        const TCifrasDashboard c = DatosDashboard::Leer(TDM::Conexion(), {1, 1, hoy, 1});
        const std::vector<DPA::TFila> filas = DPA::Calcular(Alquileres::FiltroInicial(-1, true), {}, hoy);
        QCOMPARE(int(filas.size()), c.cantAlquileresConDueda);
        QCOMPARE(int(filas.size()), 2);
        QVERIFY(Fila(filas, atrasado));
        QVERIFY(Fila(filas, inactivoConSaldo));
        // The report's own start: active ones only, in debt or not.
        const std::vector<DPA::TFila> activos = DPA::Calcular(DPA::FiltroInicial(), {}, hoy);
        QCOMPARE(int(activos.size()), 2);
        QVERIFY(Fila(activos, alDia));
        QCOMPARE(Fila(activos, alDia)->deudaInquilino, Currency());
    }

    // The report reads its list in a reading thread whose connection stays
    // open for the next report: run again, it opens no connection (on the
    // server, no new server process and its set-up), and lists the same
    // rows with the same debts.
    void informeRepetidoSinConexionNueva()
    {
        TBaseDePrueba base;
        const QDate hoy(2024, 6, 20);
        FixturaAlquiler::Contrato(Contrato());
        PagoDelMes(FixturaAlquiler::Contrato(Contrato()), 1);
        const auto conexionesDeHilos = [] {
            QStringList r;
            for (const QString &n : QSqlDatabase::connectionNames())
                if (n.contains(QLatin1String("#hilo"))) r << n;
            return r;
        };
        const auto sesiones = [] {
            return TBaseDePrueba::EsPostgres()
                ? TConsulta(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database()")).Escalar().toInt()
                : 0;
        };
        const auto resumen = [&] {
            QStringList r;
            for (const DPA::TFila &f : DPA::Calcular(DPA::FiltroInicial(), {}, hoy))
                r << QStringLiteral("%1 %2").arg(f.idAlquiler).arg(f.deudaInquilino.ToString());
            return r;
        };
        const QStringList primero = resumen();
        QCOMPARE(primero.size(), 2);
        const QStringList hilos = conexionesDeHilos();
        QCOMPARE(hilos.size(), 1);
        const int abiertas = sesiones();
        for (int i = 0; i < 3; ++i) QCOMPARE(resumen(), primero);
        QCOMPARE(conexionesDeHilos(), hilos);
        QCOMPARE(sesiones(), abiertas);
    }

    // Each row's debt is the debt rule's total at the contract's date plus
    // its contract expenses, and its rent the contract's current one.
    void deudaDeCadaFila_data()
    {
        QTest::addColumn<QVariantMap>("cambios");
        QTest::addColumn<int>("pagados");
        QTest::addColumn<QString>("gasto");
        QTest::addColumn<bool>("paso");
        QTest::newRow("sin pagos") << QVariantMap{} << 0 << QString() << false;
        QTest::newRow("al día") << QVariantMap{} << 4 << QString() << false;
        QTest::newRow("con gastos de contrato") << QVariantMap{} << 2 << QStringLiteral("1:5000:2000:0") << false;
        QTest::newRow("con un paso") << QVariantMap{} << 3 << QString() << true;
        QTest::newRow("cancelado") << QVariantMap{{QStringLiteral("cancelado"), 1}, {QStringLiteral("activo"), 0},
                                                  {QStringLiteral("fechaCancelacion"), QDate(2024, 4, 20)}}
                                   << 0 << QString() << false;
    }
    void deudaDeCadaFila()
    {
        QFETCH(QVariantMap, cambios);
        QFETCH(int, pagados);
        QFETCH(QString, gasto);
        QFETCH(bool, paso);
        TBaseDePrueba base;
        const QDate hoy(2024, 6, 20);
        const int id = FixturaAlquiler::Contrato(Contrato(cambios));
        for (int n = 1; n <= pagados; ++n) PagoDelMes(id, n);
        if (!gasto.isEmpty()) FixturaAlquiler::Gasto(id, gasto);
        if (paso) FixturaAlquiler::Ajuste(id, QStringLiteral("4-24:20000"));
        Alquileres::TFiltrosAlquileres todos;
        const std::vector<DPA::TFila> filas = DPA::Calcular(todos, {}, hoy);
        const DPA::TFila *f = Fila(filas, id);
        QVERIFY(f);
        TAlquiler a;
        a.Cargar(id);
        const QDate x = a.cancelado ? a.fechaCancelacion : hoy;
        const TDeuda d = DeudaAlquiler::Calcular(DeudaAlquiler::CargarDatosDeuda(id), x, hoy);
        QCOMPARE(f->deudaInquilino, d.TotalMeses() + d.TotalSaldos() + a.GetSaldoGastosContrato());
        QCOMPARE(f->montoAlquiler, a.GetMontoAlquilerActual());
        if (a.cancelado) // at the cancellation date, less is owed than today
            QVERIFY(f->deudaInquilino < DeudaAlquiler::Calcular(DeudaAlquiler::CargarDatosDeuda(id), hoy, hoy).Total());
        if (pagados == 4) QCOMPARE(f->deudaInquilino, Currency());
        if (!gasto.isEmpty()) QVERIFY(f->deudaInquilino >= D("3000"));
    }

    // Both boxes off: every contract with zeros; the owner side only answers
    // when asked.
    void opcionesDelInforme()
    {
        TBaseDePrueba base;
        const QDate hoy(2024, 6, 20);
        const int id = FixturaAlquiler::Contrato(Contrato());
        int preguntas = 0;
        const DPA::TDeudaPropietario propietario = [&](int) -> std::optional<Currency> {
            ++preguntas;
            return D("1234.5");
        };
        const auto nada = DPA::Calcular(DPA::FiltroInicial(), {false, false}, hoy, propietario);
        QCOMPARE(int(nada.size()), 1);
        QCOMPARE(nada[0].deudaInquilino, Currency());
        QCOMPARE(nada[0].montoAlquiler, Currency());
        QCOMPARE(nada[0].deudaPropietario, Currency());
        QCOMPARE(preguntas, 0);
        const auto ambos = DPA::Calcular(DPA::FiltroInicial(), {true, true}, hoy, propietario);
        QVERIFY(Fila(ambos, id)->deudaInquilino > Currency());
        QCOMPARE(Fila(ambos, id)->deudaPropietario, D("1234.5"));
        QCOMPARE(DPA::Totales(ambos).propietarios, D("1234.5"));
        QCOMPARE(DPA::Totales(ambos).inquilinos, Fila(ambos, id)->deudaInquilino);
        // Unregistered owner side: no function, zeros.
        QCOMPARE(DPA::Calcular(DPA::FiltroInicial(), {true, true}, hoy)[0].deudaPropietario, Currency());
    }

    // Latest start first, one without a start date last (on both engines,
    // as the list); an open-ended contract reads "Sin Limite" and a
    // rescinded one its rescission date.
    void ordenYFechaFin()
    {
        TBaseDePrueba base;
        const int sinInicio = FixturaAlquiler::Contrato(Contrato({{QStringLiteral("fecha"), QVariant(QMetaType(QMetaType::QDate))}}));
        const int viejo = FixturaAlquiler::Contrato(Contrato({{QStringLiteral("fecha"), QDate(2023, 1, 15)}}));
        const int abierto = FixturaAlquiler::Contrato(Contrato({{QStringLiteral("sinLimite"), 1}, {QStringLiteral("duracionContrato"), 0}}));
        const int rescindido = FixturaAlquiler::Contrato(Contrato({{QStringLiteral("fecha"), QDate(2024, 1, 15)}}));
        Insertar(QStringLiteral("INSERT INTO RescisionesAlquilerEnc (idAlquiler, fecha, nroPago) VALUES (:a, :f, 3) RETURNING idRescision"),
                 {{QStringLiteral("a"), rescindido}, {QStringLiteral("f"), QDate(2024, 5, 31)}});
        const auto filas = DPA::Calcular(DPA::FiltroInicial(), {false, false}, QDate(2024, 6, 20));
        QCOMPARE(int(filas.size()), 4);
        QCOMPARE(filas[0].idAlquiler, abierto);
        QCOMPARE(filas[1].idAlquiler, rescindido);
        QCOMPARE(filas[2].idAlquiler, viejo);
        QCOMPARE(filas[3].idAlquiler, sinInicio);
        QCOMPARE(filas[0].fechaFin, QStringLiteral("Sin Limite"));
        QCOMPARE(filas[1].fechaFin, QStringLiteral("31/05/2024"));
    }

    // Deposits are recorded negative: one still to return has a difference
    // below 0; a returned one reads "Devuelto"; a null keeper is the agency.
    void depositos_data()
    {
        QTest::addColumn<bool>("soloPendientes");
        QTest::addColumn<int>("retenido");
        QTest::addColumn<bool>("rango");
        QTest::addColumn<int>("filas");
        QTest::addColumn<QString>("saldo");
        QTest::newRow("pendientes del mes") << true << 0 << true << 2 << "-80000";
        QTest::newRow("todos los del mes") << false << 0 << true << 3 << "-80000";
        QTest::newRow("retenidos por la inmobiliaria") << false << 1 << true << 2 << "-50000";
        QTest::newRow("retenidos por el propietario") << false << 2 << true << 1 << "-30000";
        QTest::newRow("sin rango") << false << 0 << false << 4 << "-90000";
    }
    void depositos()
    {
        QFETCH(bool, soloPendientes);
        QFETCH(int, retenido);
        QFETCH(bool, rango);
        QFETCH(int, filas);
        QFETCH(QString, saldo);
        TBaseDePrueba base;
        const int a = FixturaAlquiler::Contrato(Contrato());
        const QDate hoy(2024, 6, 20);
        Deposito(a, QStringLiteral("-50000"), {}, QDate(2024, 6, 5), {});          // nothing returned; null keeper: the agency
        Deposito(a, QStringLiteral("-40000"), QStringLiteral("-40000"), QDate(2024, 6, 10), 1); // returned
        Deposito(a, QStringLiteral("-30000"), {}, QDate(2024, 6, 30), 0);          // kept by the owner
        Deposito(a, QStringLiteral("-10000"), {}, QDate(2024, 7, 1), 1);           // next month
        FixturaAlquiler::Gasto(a, QStringLiteral("1:-99999::0"));                   // not a deposit
        DEP::TFiltro f = DEP::FiltroInicial(hoy);
        QCOMPARE(f.desde, QDate(2024, 6, 1));
        QCOMPARE(f.hasta, QDate(2024, 6, 30));
        f.soloPendientes = soloPendientes;
        f.retenido = DEP::TRetenido(retenido);
        f.rangoFechas = rango;
        DEP::TTotales t;
        const QList<TDeposito> r = Depositos(f, &t);
        QCOMPARE(r.size(), filas);
        QCOMPARE(t.saldo, Currency::Parse(saldo));
        QCOMPARE(t.saldo, t.aDevolver - t.devuelto);
        for (const TDeposito &d : r) {
            QCOMPARE(d.saldo, d.aDevolver - d.devuelto);
            QCOMPARE(d.estado, d.saldo == Currency() ? DEP::Devuelto : DEP::Pendiente);
            if (retenido == 1) QCOMPARE(d.retenidoPor, QStringLiteral("Inmobiliaria"));
            if (retenido == 2) QCOMPARE(d.retenidoPor, QStringLiteral("Propietario"));
        }
        if (!soloPendientes && retenido == 0 && rango) {
            QCOMPARE(r[0].estado, DEP::Pendiente); // -50,000 with nothing returned counts whole
            QCOMPARE(r[0].saldo, D("-50000"));
            QCOMPARE(r[1].estado, DEP::Devuelto);
        }
    }

    // The payments printout: newest instalment first, what each charged,
    // the owner payment's date and the balance with interest to the day.
    void impresionDePagos()
    {
        TBaseDePrueba base;
        const int a = FixturaAlquiler::Contrato(Contrato());
        PagoDelMes(a, 1);
        PagoDelMes(a, 2, QStringLiteral("100000"), QStringLiteral("60000")); // 40,000 owed since 10/04
        TFImpresionPagosAlq p;
        p.Abrir(a, QDate(2024, 4, 11));
        p.SetEncabezado(QStringLiteral("15/03/2024"), QStringLiteral("14/03/2026"), QStringLiteral("24"), QStringLiteral("Dueño"),
                        QStringLiteral("Inquilino"), QStringLiteral("San Martín 100"));
        QCOMPARE(p.Filas(), 2);
        const TDocumentoImp doc = p.Preparar();
        const QStringList t = doc.Textos(0);
        for (const QString &texto : {QStringLiteral("Pagos del Alquiler"), QStringLiteral("Fecha Inicio Contrato:"),
                                     QStringLiteral("24 Meses"), QStringLiteral("San Martín 100"), QStringLiteral("Fec. Pago al Propietario"),
                                     QStringLiteral("Abril"), QStringLiteral("Marzo")})
            QVERIFY2(t.contains(texto), qPrintable(texto + QStringLiteral(" en ") + t.join(u'|')));
        // 40,000 due in April at 0.5 % a day from the contract's first
        // interest day (the 1st) to the 11th: 11 days, 2,200.
        QVERIFY2(t.contains(FormatearImporte(D("42200"), 2)), qPrintable(t.join(u'|')));
        QVERIFY(t.indexOf(QStringLiteral("Abril")) < t.indexOf(QStringLiteral("Marzo"))); // newest first
        QVERIFY_THROWS_EXCEPTION(EZupel, p.Abrir(a, QDate(2024, 4, 11)));
    }
};

HALVORIN_PRUEBA(TstInformesDeuda)
#include "tst_informes_deuda.moc"
