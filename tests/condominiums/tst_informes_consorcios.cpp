// The condominium reports: the debts of each condominium's latest
// settlement by the one charge rule (a settled latest charge is not listed,
// a partial payment after the due date stands at its base, a charge not yet
// due owes no interest, after the second due date the report and the account
// agree), the "No" that keeps the rows, the collections with the owners'
// current-account credits (which open nothing), the settlement list and its
// delete, the settlement window's printouts, and the failures shown without
// closing anything.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "FixturaConsorcios.h"
#include "MensajesGuionados.h"
#include "condominiums/rules/InformesConsorcios.h"
#include "condominiums/rules/LiquidacionConsorcioABM.h"
#include "condominiums/rules/MovimientosUFABM.h"
#include "condominiums/windows/InformesConsorcios.h"
#include "condominiums/windows/LiquidacionConsorcioABM.h"
#include "condominiums/windows/RegistroConsorcios.h"
#include "session/Globales.h"
#include "widgets/DBSortGrid.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <memory>

using namespace FixturaConsorcio;
using TTipo = IServicioMensajes::TTipo;
namespace Reglas = LiquidacionConsorcioABM;

namespace {
Currency M(const char *t) { return Currency::Parse(QLatin1String(t)); }
QDate F(const char *t) { return QDate::fromString(QLatin1String(t), QStringLiteral("dd/MM/yyyy")); }

int CargoDe(int unidad)
{
    return Valor(QStringLiteral("SELECT MAX(idMovimiento) FROM CO_Movimientos WHERE idUnidadFuncional = :u"), {{QStringLiteral("u"), unidad}})
        .toInt();
}

struct TEdificio {
    int idConsorcio = 0, idLiquidacion = 0;
    QList<int> unidades; // A settled latest charge, B partial after the due date, C untouched
};

// Three units of 1 000.00 each, due 10/06/2024 at 3 %, second due date
// 15/06/2024 at 5 %; unit A also has an older open charge.
TEdificio Edificio(const QString &nombre)
{
    TEdificio e;
    e.idConsorcio = Consorcio(nombre);
    EjecutarSQL(QStringLiteral("UPDATE CO_Consorcios SET aplicaVto2 = 1 WHERE idConsorcio = :c"), {{QStringLiteral("c"), e.idConsorcio}});
    for (int i = 1; i <= 3; ++i) {
        const int u = Unidad(e.idConsorcio, i, Persona(nombre + QStringLiteral(" dueño %1").arg(i)));
        EjecutarSQL(QStringLiteral("UPDATE CO_UnidadFuncional SET coeficiente = :k WHERE idUnidadFuncional = :u"),
                    {{QStringLiteral("k"), i == 3 ? M("33.3334").ToVariant() : M("33.3333").ToVariant()}, {QStringLiteral("u"), u}});
        e.unidades << u;
    }
    Insertar(QStringLiteral("INSERT INTO CO_Movimientos (idUnidadFuncional, fecha, concepto, monto, montoSinMora, primerVto, interes, "
                            "saldado, idEmpresa) VALUES (:u, :f, 'Vieja', '-500', '-500', :v, '3', 0, 1) RETURNING idMovimiento"),
             {{QStringLiteral("u"), e.unidades[0]}, {QStringLiteral("f"), F("01/01/2024")}, {QStringLiteral("v"), F("10/01/2024")}});
    Gasto(e.idConsorcio, QStringLiteral("Limpieza"), QStringLiteral("3000"));
    Reglas::TParametros p{e.idConsorcio, F("31/05/2024"), F("01/05/2024"), F("31/05/2024"), 6, 2024, F("10/06/2024"), F("15/06/2024")};
    Reglas::TLiquidacion l = Reglas::Generar(p);
    // The older charge goes into unit A's line; only the latest counts.
    for (Reglas::TLinea &x : l.lineas) {
        x.deuda = Currency();
        x.mora = Currency();
        x.comunes = M("1000");
        x.Recalcular();
    }
    e.idLiquidacion = Reglas::Asentar(l);
    MovimientosUFABM::AsentarPagoTotal({CargoDe(e.unidades[0]), F("05/06/2024"), M("-1000"), M("0"), M("1000")});
    MovimientosUFABM::AsentarPagoParcial({CargoDe(e.unidades[1]), F("20/06/2024"), M("-1050"), M("-50"), M("300")});
    return e;
}
}

class TstInformesConsorcios : public QObject {
    Q_OBJECT
    std::unique_ptr<TBaseDePrueba> m_base;
    TEdificio m_e;
    int m_otraEmpresa = 0;

    // The condominium moves to another agency and back: its units are gone
    // for this session's company meanwhile.
    void Ajeno(bool ajeno)
    {
        EjecutarSQL(QStringLiteral("UPDATE CO_Consorcios SET idEmpresa = :e WHERE idConsorcio = :c"),
                    {{QStringLiteral("e"), ajeno ? m_otraEmpresa : 1}, {QStringLiteral("c"), m_e.idConsorcio}});
    }

private slots:
    void initTestCase()
    {
        m_base = std::make_unique<TBaseDePrueba>();
        Sesion::ParametrosEmpresa.verSaldoCtaCteConsorcios = false;
        Sesion::ParametrosEmpresa.interesPagosparcialesCO = false;
        m_e = Edificio(QStringLiteral("Torre"));
        m_otraEmpresa = Insertar(QStringLiteral("INSERT INTO Empresa (Nombre, idPais) VALUES ('Otra', 1) RETURNING idEmpresa"));
        RegistroConsorcios::Registrar();
        if (TBaseDePrueba::EsPostgres()) {
            // The agency's other units' charges (never settled, so in no
            // report), with their statistics: the plans on the agency's login
            // weigh a lookup by unit against reading every charge.
            EjecutarSQL(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                                       "INSERT INTO CO_UnidadFuncional (idConsorcio, numero, ubicacion, idPropietario, coeficiente, idEmpresa) "
                                       "SELECT :c, i, 'UF ' || i, :p, '0.5', 1 FROM n"),
                        {{QStringLiteral("c"), Consorcio(QStringLiteral("Volumen"))}, {QStringLiteral("p"), Persona(QStringLiteral("Vecino"))}});
            EjecutarSQL(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10) "
                                       "INSERT INTO CO_Movimientos (idUnidadFuncional, fecha, concepto, monto, saldado, idEmpresa) "
                                       "SELECT U.idUnidadFuncional, '2023-01-01', 'Viejo', -1, 1, 1 FROM n CROSS JOIN CO_UnidadFuncional U "
                                       "JOIN CO_Consorcios C ON C.idConsorcio = U.idConsorcio WHERE C.nombre = 'Volumen'"));
            QVERIFY(QSqlQuery(m_base->Db()).exec(QStringLiteral("ANALYZE")));
        }
    }
    void cleanupTestCase() { m_base.reset(); }

    void deudas_data()
    {
        QTest::addColumn<QDate>("hoy");
        QTest::addColumn<bool>("parciales");
        QTest::addColumn<QString>("deudaB");
        QTest::addColumn<QString>("deudaC");
        QTest::newRow("antes del vencimiento") << F("05/06/2024") << false << "-700" << "-1000";
        QTest::newRow("entre vencimientos") << F("12/06/2024") << false << "-700" << "-1030";
        QTest::newRow("pasado el segundo") << F("16/06/2024") << false << "-700" << "-1050";
        QTest::newRow("base congelada") << F("11/08/2024") << false << "-750" << "-1150";
        QTest::newRow("interés sobre la base") << F("11/08/2024") << true << "-862.5" << "-1150";
    }
    void deudas()
    {
        QFETCH(QDate, hoy);
        QFETCH(bool, parciales);
        QFETCH(QString, deudaB);
        QFETCH(QString, deudaC);
        Sesion::ParametrosEmpresa.interesPagosparcialesCO = parciales;
        const DeudasDeConsorcios::TInforme r = DeudasDeConsorcios::Calcular(m_e.idConsorcio, hoy);
        Sesion::ParametrosEmpresa.interesPagosparcialesCO = false;
        QCOMPARE(r.analizadas, 3);
        // Unit A's latest charge is settled: not listed, whatever it owed before.
        QCOMPARE(r.filas.size(), 2);
        QCOMPARE(r.filas[0].idUnidadFuncional, m_e.unidades[1]);
        QCOMPARE(r.filas[1].idUnidadFuncional, m_e.unidades[2]);
        // Before the partial payment's date unit B is still the charge less nothing paid yet at that date.
        if (hoy >= F("20/06/2024")) QCOMPARE(r.filas[0].deuda, Currency::Parse(deudaB));
        QCOMPARE(r.filas[1].deuda, Currency::Parse(deudaC));
        QCOMPARE(r.filas[1].nombreMes, QStringLiteral("Junio"));
        QCOMPARE(r.filas[1].anio, 2024);
        QCOMPARE(r.filas[1].consorcio, QStringLiteral("Torre"));
        QCOMPARE(r.total, r.filas[0].deuda + r.filas[1].deuda);
        // The report and the unit's account show the same debt.
        Sesion::ParametrosEmpresa.interesPagosparcialesCO = parciales;
        for (const DeudasDeConsorcios::TFila &f : r.filas)
            QCOMPARE(MovimientosUFABM::Cuenta(f.idUnidadFuncional, hoy).first().calculo.saldo, f.deuda);
        if (TBaseDePrueba::EsPostgres()) {
            // The agency's own login, under its row policies, lists the same
            // units and debts, reaching each unit's charges by the unit.
            QSqlDatabase agencia = m_base->ConexionDeAgencia();
            const DeudasDeConsorcios::TInforme a = DeudasDeConsorcios::Calcular(m_e.idConsorcio, hoy, agencia);
            QCOMPARE(a.analizadas, r.analizadas);
            QCOMPARE(a.filas.size(), r.filas.size());
            for (qsizetype i = 0; i < a.filas.size(); ++i) {
                QCOMPARE(a.filas[i].idUnidadFuncional, r.filas[i].idUnidadFuncional);
                QCOMPARE(a.filas[i].deuda, r.filas[i].deuda);
            }
            QCOMPARE(a.total, r.total);
            const QStringList busquedas = TBaseDePrueba::BusquedasEnElPlan(
                agencia, DeudasDeConsorcios::Consulta(m_e.idConsorcio), {{QStringLiteral("e"), 1}, {QStringLiteral("c"), m_e.idConsorcio}},
                QStringLiteral("co_movimientos"));
            QVERIFY(!busquedas.isEmpty());
            for (const QString &b : busquedas) QVERIFY2(b.contains(QStringLiteral("idunidadfuncional")), qPrintable(b));
        }
        Sesion::ParametrosEmpresa.interesPagosparcialesCO = false;
    }

    // Only each condominium's latest settlement counts, and the filter keeps
    // to the chosen condominium.
    void ultimaLiquidacionYFiltro()
    {
        const TEdificio otro = Edificio(QStringLiteral("Anexo"));
        const int nadie = Consorcio(QStringLiteral("Sin liquidar"));
        const auto todos = DeudasDeConsorcios::Calcular(InformesConsorcios::Todos, F("16/06/2024"));
        QCOMPARE(todos.filas.size(), 4);
        QCOMPARE(DeudasDeConsorcios::Calcular(otro.idConsorcio, F("16/06/2024")).filas.size(), 2);
        QCOMPARE(DeudasDeConsorcios::Calcular(nadie, F("16/06/2024")).filas.size(), 0);
        Gasto(otro.idConsorcio, QStringLiteral("Junio"), QStringLiteral("300"), F("10/06/2024"));
        Reglas::TParametros p{otro.idConsorcio, F("30/06/2024"), F("01/06/2024"), F("30/06/2024"), 7, 2024, F("10/07/2024"), {}};
        Reglas::TLiquidacion julio = Reglas::Generar(p);
        Reglas::Asentar(julio);
        const auto r = DeudasDeConsorcios::Calcular(otro.idConsorcio, F("01/07/2024"));
        QCOMPARE(r.filas.size(), 3);
        for (const auto &f : r.filas) QCOMPARE(f.nombreMes, QStringLiteral("Julio"));
        Reglas::Eliminar(julio.idLiquidacion);
    }

    // "No" keeps the rows and the total; choosing a condominium asks again;
    // a unit gone since shows the failure and the window stays.
    void ventanaDeudas()
    {
        TFDeudasDeConsorcios w;
        w.SetHoy(F("16/06/2024"));
        QCOMPARE(w.TWDeudas->rowCount(), 0);
        {
            TGuion g;
            g.s().Esperar(TTipo::Confirmacion, QStringLiteral("ATENCIÓN! Analizar la dueda"), 1);
            w.AProcesarExecute();
        }
        const int filas = w.TWDeudas->rowCount();
        QVERIFY(filas >= 2);
        const QString total = w.LDeudaTotal->text();
        QCOMPARE(w.PBProgreso->value(), w.PBProgreso->maximum());
        w.CBConsorcio->setCurrentIndex(w.CBConsorcio->findData(m_e.idConsorcio));
        {
            TGuion g;
            g.s().Esperar(TTipo::Confirmacion, QStringLiteral("ATENCIÓN! Analizar la dueda"), 0);
            emit w.CBConsorcio->activated(w.CBConsorcio->currentIndex());
        }
        QCOMPARE(w.TWDeudas->rowCount(), filas);
        QCOMPARE(w.LDeudaTotal->text(), total);
        {
            TGuion g;
            g.s().Esperar(TTipo::Confirmacion, QStringLiteral("ATENCIÓN! Analizar la dueda"), 1);
            w.AProcesarExecute();
        }
        QCOMPARE(w.TWDeudas->rowCount(), 2);
        QCOMPARE(w.TWDeudas->item(1, 5)->text(), FormatearImporte(M("-1050"), 2));
        QCOMPARE(w.LDeudaTotal->text(), FormatearImporte(w.Informe().total, 2));
        // The unit is gone for this company: the account's failure is shown, the report stays.
        Ajeno(true);
        w.TWDeudas->setCurrentCell(1, 0);
        {
            TGuion g;
            g.s().Esperar(TTipo::Error, QStringLiteral("No se pudo realizar la operación.\r"));
            w.AVerDetallesExecute();
        }
        Ajeno(false);
        QCOMPARE(w.TWDeudas->rowCount(), 2);
    }

    // Payments and the owners' current-account credits of the period; a
    // credit row opens nothing; a payment of a unit gone shows the failure.
    void cobros()
    {
        const int duena = Valor(QStringLiteral("SELECT idPropietario FROM CO_UnidadFuncional WHERE idUnidadFuncional = :u"),
                                {{QStringLiteral("u"), m_e.unidades[0]}}).toInt();
        Insertar(QStringLiteral("INSERT INTO MovimientosCtaCte (tipo, idPersona, idAlquiler, idConsorcio, fecha, concepto, monto, idMoneda, "
                                "idEmpresa) VALUES ('E', :p, -1, :c, :f, 'Adelanto', '25', 1, 1) RETURNING idMovimiento"),
                 {{QStringLiteral("p"), duena}, {QStringLiteral("c"), m_e.idConsorcio}, {QStringLiteral("f"), F("07/06/2024")}});
        TFDetallePagosConsorcios w;
        w.Inicializar();
        QCOMPARE(w.windowTitle(), QStringLiteral("Detalle de pagos de  consorcios"));
        QCOMPARE(w.dtpFechaDesde->date().day(), 1);
        w.CBConsorcio->setCurrentIndex(w.CBConsorcio->findData(m_e.idConsorcio));
        w.dtpFechaDesde->setDate(F("01/06/2024"));
        w.dtpFechaHasta->setDate(F("20/06/2024"));
        w.AProcesarExecute();
        QCOMPARE(w.qInforme->rowCount(), 3);
        QCOMPARE(w.lbTotal->text(), FormatearImporte(M("1325"), 2));
        int credito = -1, pago = -1;
        for (int f = 0; f < 3; ++f) {
            if (w.qInforme->Valor(f, QStringLiteral("idUnidadFuncional")).toInt() == -1) credito = f;
            else if (w.qInforme->Valor(f, QStringLiteral("idUnidadFuncional")).toInt() == m_e.unidades[1]) pago = f;
        }
        QVERIFY(credito >= 0 && pago >= 0);
        QCOMPARE(w.qInforme->Valor(credito, QStringLiteral("concepto")).toString(), QStringLiteral("Cta Cte - Adelanto"));
        // A payment's row: the debt at its date and its interest as the
        // cashier saw them, and what was paid.
        const auto importe = [&](const char *columna) { return Currency::FromVariant(w.qInforme->Valor(pago, QLatin1String(columna))); };
        QCOMPARE(importe("monto"), M("-1050"));
        QCOMPARE(importe("intereses"), M("-50"));
        QCOMPARE(importe("total"), M("300"));
        QCOMPARE(w.qInforme->Valor(credito, QStringLiteral("ubicacion")).toString(), QString());
        w.DBSGInforme->setCurrentIndex(w.qInforme->index(credito, 0));
        {
            TGuion g; // nothing may show
            w.AVerCuentaExecute();
        }
        Ajeno(true);
        w.DBSGInforme->setCurrentIndex(w.qInforme->index(pago, 0));
        {
            TGuion g;
            g.s().Esperar(TTipo::Error, QStringLiteral("No se pudo realizar la operación.\r"));
            w.AVerCuentaExecute();
        }
        Ajeno(false);
        // Another period: the payment after it and the credit before it are left out.
        w.dtpFechaDesde->setDate(F("10/06/2024"));
        w.AProcesarExecute();
        QCOMPARE(w.qInforme->rowCount(), 1);
        QCOMPARE(w.lbTotal->text(), FormatearImporte(M("300"), 2));
    }

    // The list of a year; the detail of a settlement gone shows the failure;
    // only the latest is deleted, with its confirmation and message.
    void liquidaciones()
    {
        const TEdificio e = Edificio(QStringLiteral("Lista"));
        Gasto(e.idConsorcio, QStringLiteral("Junio"), QStringLiteral("300"), F("10/06/2024"));
        Reglas::TParametros p{e.idConsorcio, F("30/06/2024"), F("01/06/2024"), F("30/06/2024"), 7, 2024, F("10/07/2024"), {}};
        Reglas::TLiquidacion julio = Reglas::Generar(p);
        const int ultima = Reglas::Asentar(julio);
        TFLiquidacionesConsorcios w;
        w.Inicializar();
        w.CBConsorcio->setCurrentIndex(w.CBConsorcio->findData(e.idConsorcio));
        w.SEAnio->setValue(2024);
        w.AProcesarExecute();
        QCOMPARE(w.qInforme->rowCount(), 2);
        QCOMPARE(w.qInforme->Valor(0, QStringLiteral("idLiquidacion")).toInt(), ultima);
        QCOMPARE(w.DBSGInforme->model()->index(0, 1).data().toInt(), 7);
        QVERIFY(w.AEliminar->isEnabled() && w.ANuevaLiquidacion->isEnabled());
        w.SEAnio->setValue(2023);
        QCOMPARE(w.qInforme->rowCount(), 0);
        w.SEAnio->setValue(2024);
        // The earlier one is refused.
        w.DBSGInforme->setCurrentIndex(w.qInforme->index(1, 0));
        {
            TGuion g;
            g.s().Esperar(TTipo::Confirmacion, QStringLiteral("¿ Realmente desea ELIMINAR la liquidación"), 1);
            g.s().Esperar(TTipo::Error, Reglas::MensajeSoloLaUltima());
            w.AEliminarExecute();
        }
        QCOMPARE(w.qInforme->rowCount(), 2);
        w.DBSGInforme->setCurrentIndex(w.qInforme->index(0, 0));
        {
            TGuion g;
            g.s().Esperar(TTipo::Confirmacion, QStringLiteral("¿ Realmente desea ELIMINAR la liquidación"), 1);
            g.s().Esperar(TTipo::Informacion, QStringLiteral("Se eliminó correctamente la liquidación."));
            w.AEliminarExecute();
        }
        QCOMPARE(w.qInforme->rowCount(), 1);
        // Another user deleted the one shown: the failure, and the list stays.
        EjecutarSQL(QStringLiteral("UPDATE CO_Liquidaciones SET idEmpresa = :e WHERE idLiquidacion = :l"),
                    {{QStringLiteral("e"), m_otraEmpresa}, {QStringLiteral("l"), e.idLiquidacion}});
        w.DBSGInforme->setCurrentIndex(w.qInforme->index(0, 0));
        {
            TGuion g;
            g.s().Esperar(TTipo::Error, QStringLiteral("No se pudo realizar la operación.\rNo se encontró la liquidación"));
            w.AVerDetallesExecute();
        }
        EjecutarSQL(QStringLiteral("UPDATE CO_Liquidaciones SET idEmpresa = 1 WHERE idLiquidacion = :l"),
                    {{QStringLiteral("l"), e.idLiquidacion}});
        QCOMPARE(w.qInforme->rowCount(), 1);
    }

    // The settlement window prints its three layouts; the custom options
    // start with every concept and 8 cm.
    void impresionesDeLaLiquidacion()
    {
        TFLiquidacionConsorcioABM w;
        w.InicializarDetalle(m_e.idLiquidacion);
        QVERIFY(w.AImprimirResumen->isVisible() && w.AImprimirPersonalizados->isEnabled());
        using T = TFLiquidacionConsorcioABM::TImpresion;
        QVERIFY(w.PrepararImpresion(T::Resumen).BuscarTexto(QStringLiteral("Liquidación de Expensas Torre")));
        QVERIFY(w.PrepararImpresion(T::Detalles).BuscarTexto(QStringLiteral("ESTADO DE CUENTAS")));
        QCOMPARE(w.PrepararImpresion(T::Recibos).Items(0, QStringLiteral("qrlCopiaD")).size() > 0, true);
        TFImpresionRecibosConsorcioCustom d;
        const ImpresionLiqConsorcio::TOpcionesCupon o = d.Opciones();
        QVERIFY(o.comunes && o.extras && o.fondo && o.otros && o.deudas && o.mora && o.total && o.vencimientos);
        QCOMPARE(o.largoCm, 8);
        QCOMPARE(d.SELargo->minimum(), 8);
        QCOMPARE(d.SELargo->maximum(), 20);
        TFLiquidacionConsorcioABM alta;
        alta.InicializarAlta({m_e.idConsorcio, F("30/06/2024"), F("01/06/2024"), F("30/06/2024"), 7, 2024, F("10/07/2024"), {}});
        QVERIFY(!alta.AImprimirResumen->isVisible());
        QVERIFY(!alta.AImprimirPersonalizados->isEnabled());
    }
};

HALVORIN_PRUEBA(TstInformesConsorcios)
#include "tst_informes_consorcios.moc"
