// Previous owner settlements from the contract's payments window, through
// the registered settlement saved without a window: one row, the selected
// rows, and every row the payment generator writes.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "../collections/FixturaCobranzas.h"
#include "MensajesGuionados.h"
#include "../collections/ModalDePrueba.h"
#include "collections/rules/DialogosCobranzas.h"
#include "collections/windows/AportesCobranzas.h"
#include "collections/windows/GeneradorDePagos.h"
#include "collections/windows/PagosAlquiler.h"
#include "collections/windows/RegistroCobranzas.h"
#include "contracts/windows/RegistroContratos.h"
#include "owners/rules/MDLiquidacionPropABM.h"
#include "owners/windows/LiquidacionPropABM.h"
#include "owners/windows/PagoAPropietarioABM.h"
#include "owners/windows/RegistroPropietarios.h"
#include "windows/RegistroVentanas.h"
#include <QApplication>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QProgressBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace FixturaCobranzas;
using Tipo = IServicioMensajes::TTipo;

namespace {
// Collected payments 1..n of a contract from 01/01/2024, 100 000 each.
int ContratoConPagos(int n)
{
    // With n = 0 the contract is left without payments, which is enough for tests that look at the
    // entries alone.
    const int alquiler = FixturaAlquiler::Contrato({{QStringLiteral("fecha"), QDate(2024, 1, 1)},
                                                    {QStringLiteral("montoAlquiler"), QStringLiteral("100000")}});
    // Instalment nro stands for month nro of 2024: collected on the 8th, with the next due date on
    // the 10th of the month after. Instalment 3 is collected on 08/03/2024 and its next due date
    // is 10/04/2024. Keep n at 11 or below, because nro = 12 would ask QDate for month 13 and get
    // an invalid date.
    for (int nro = 1; nro <= n; ++nro)
        Pago(alquiler, {{QStringLiteral("NroPago"), nro}, {QStringLiteral("nroMesPagado"), nro}, {QStringLiteral("AnioPagado"), 2024},
                        {QStringLiteral("fecha"), QDate(2024, nro, 8)}, {QStringLiteral("fechaProxVto"), QDate(2024, nro + 1, 10)},
                        {QStringLiteral("idMoneda"), 1}, {QStringLiteral("montoAlquiler"), QStringLiteral("100000")},
                        {QStringLiteral("montoAlquilerConDesctos"), QStringLiteral("100000")},
                        {QStringLiteral("porcComisionInmo"), QStringLiteral("5")}, {QStringLiteral("total"), QStringLiteral("100000")},
                        {QStringLiteral("aCuenta"), QStringLiteral("100000")}});
    return alquiler;
}

// The instalments paid out to the owner, ascending.
QString Pagados(int alquiler)
{
    // An instalment counts as paid out once idPagoApropietario is set, whoever set it. The fixed
    // order lets callers compare plain text such as "2,3".
    TConsulta q(QStringLiteral("SELECT NroPago FROM PagosAlquilerEnc WHERE idAlquiler = :a AND idPagoApropietario IS NOT NULL ORDER BY NroPago"));
    q.Bind(QStringLiteral("a"), alquiler).Exec();
    QStringList r;
    while (q.Next()) r << q.Valor(0).toString();
    // With nothing paid out the list is empty and the join gives an empty string, which the data
    // rows write as "".
    return r.join(u',');
}

// What a settlement wrote, id and numbers aside: its header's figures and
// period, and its income and expense lines in order.
QStringList Escrito(int idLiquidacion)
{
    // The result leaves out ids, contract and dates, so settlements of two different contracts can
    // be compared as equal lists.
    QStringList r;
    const QVariantMap l{{QStringLiteral("l"), idLiquidacion}};
    TConsulta e(QStringLiteral("SELECT total, mesLiquidado, anioLiquidado, porcIva, idRecaudadora FROM LiquidacionesPropietarios "
                               "WHERE idLiquidacion = :l"));
    e.Bind(QStringLiteral("l"), idLiquidacion).Exec();
    while (e.Next())
        r << QStringLiteral("%1 %2/%3 iva %4 ent %5").arg(e.Valor(0).toString(), e.Valor(1).toString(), e.Valor(2).toString(),
                                                           e.Valor(3).toString(), e.Valor(4).toString());
    // A table name cannot be a bound value, so it goes into the text with arg. It is also put
    // before each line, so an income and an expense with the same description and amount still
    // read differently.
    for (const QString &t : {QStringLiteral("IngresosLiquidacion"), QStringLiteral("EgresosLiquidacion")}) {
        TConsulta q(QStringLiteral("SELECT descripcion, monto FROM %1 WHERE idLiquidacion = :l ORDER BY 1").arg(t));
        q.Bind(QStringLiteral("l"), idLiquidacion).Exec();
        while (q.Next()) r << t + QStringLiteral(": ") + q.Valor(0).toString() + QStringLiteral(" ") + q.Valor(1).toString();
    }
    // The owner payments are found through idLiquidacion, so a settlement saved without its owner
    // payment gives a shorter list and the comparison fails.
    TConsulta p(QStringLiteral("SELECT total, mesPagado FROM PagosAlquilerPropEnc WHERE idLiquidacion = :l"));
    p.Bind(QStringLiteral("l"), idLiquidacion).Exec();
    while (p.Next()) r << QStringLiteral("pago %1 %2").arg(p.Valor(0).toString(), p.Valor(1).toString());
    return r;
}

// Selects the given grid rows as a user would. Rows are grid positions, not instalment numbers:
// the newest payment is on top, so with three payments row 0 is instalment 3 and row 2 is
// instalment 1.
void Seleccionar(TFPagosAlquiler &v, const QList<int> &filas)
{
    // The old selection goes first because the rows below are added to whatever is selected.
    v.DBSGPagos->clearSelection();
    if (!filas.isEmpty())
        v.DBSGPagos->selectionModel()->setCurrentIndex(v.DBSGPagos->model()->index(filas.first(), 1), QItemSelectionModel::NoUpdate);
    // Select adds each row to the ones before it and Rows widens the single cell to its whole row.
    // The current index above was moved with NoUpdate for the same reason: it must not select
    // anything by itself.
    for (int f : filas)
        v.DBSGPagos->selectionModel()->select(v.DBSGPagos->model()->index(f, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
}
}

// Each test starts its own TBaseDePrueba before any window, so counts over whole tables see that
// test's rows, and the base outlives the windows declared after it.
class TstLiquidacionesPrevias : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Set before any window is built, because widgets and default-constructed QLocale objects
        // take the default locale at the time they are created.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        RegistroContratos::Registrar();
        RegistroCobranzas::Registrar();
        // This call fills AportesCobranzas::Registrados().liquidacionPrevia, which the settlement
        // entries depend on; soloRegistradas empties it and calls this again.
        RegistroPropietarios::Registrar();
    }

    // The entries and the generator's box show only while the settlement
    // saved without a window is registered.
    void soloRegistradas()
    {
        TBaseDePrueba base;
        const int alquiler = ContratoConPagos(0);
        // The order matters: the first pass needs the registration from initTestCase and the
        // second one removes it. Both windows are built anew in each pass, after the registry has
        // its state for that pass.
        for (bool registrada : {true, false}) {
            if (!registrada) AportesCobranzas::Registrados().liquidacionPrevia = {};
            TFPagosAlquiler v;
            v.Inicializar(alquiler);
            QCOMPARE(v.AGenerarLiquidacionPrevia->isVisible(), registrada);
            QCOMPARE(v.AGenerarLiquidacionesPreviasSeleccionadas->isVisible(), registrada);
            TFGeneradorDePagos g;
            g.Inicializar(alquiler);
            // isHidden reads the box's own flag, so it answers without the dialog being on screen,
            // when isVisible is false for a child widget in either pass.
            QCOMPARE(!g.CBLiquidar->isHidden(), registrada);
            QCOMPARE(g.GenerarLiquidaciones(), registrada); // checked by default
        }
        // The registry is shared by the whole process, so it is filled again here; the tests that
        // run after this one settle payments through it.
        RegistroPropietarios::Registrar();
        QVERIFY(AportesCobranzas::Registrados().liquidacionPrevia);
    }

    // "Generar liquidación previa": the selected row is settled on its own
    // date and the list shows it paid out; a row paid out offers nothing.
    void unaFila()
    {
        TBaseDePrueba base;
        const int alquiler = ContratoConPagos(2);
        TFPagosAlquiler v;
        v.Inicializar(alquiler);
        // Two payments, newest first: row 0 is instalment 2 and row 1 is instalment 1.
        Seleccionar(v, {1}); // instalment 1
        v.AGenerarLiquidacionPreviaExecute();
        QCOMPARE(Pagados(alquiler), QStringLiteral("1"));
        QCOMPARE(Contar(QStringLiteral("LiquidacionesPropietarios")), 1);
        // The settlement takes the day the instalment was collected, 8 January, and not today's
        // date.
        QCOMPARE(Escalar(QStringLiteral("SELECT fecha FROM LiquidacionesPropietarios")).toDate(), QDate(2024, 1, 8));
        QCOMPARE(v.Pagos()[1].PagadoAlProp(), QStringLiteral("Pagado el: 08/01/2024"));
        QVERIFY(v.GetHuboCambios());
        Seleccionar(v, {1});
        v.AGenerarLiquidacionPreviaExecute(); // already paid out: nothing
        QCOMPARE(Contar(QStringLiteral("LiquidacionesPropietarios")), 1);
    }

    // "Generar liquidación al propietario" on a row: the owners' contribution
    // opens the settlement window on the settlement the rules prepared for
    // that payment (its owner and month, generated, locked); saved, it is
    // told, the list shows the row paid out and its owner payment opens. It
    // writes what the settlement saved without a window writes for the same
    // payment.
    void liquidarUnaFila()
    {
        TBaseDePrueba base;
        const int alquiler = ContratoConPagos(2);
        // A twin contract with the same payments. Settling instalment 1 uses it up on the first
        // contract, so the settlement without a window needs an equal one to work on.
        const int gemelo = ContratoConPagos(2);
        TFPagosAlquiler v;
        v.Inicializar(alquiler);
        QVERIFY(v.ALiquidarAProp->isVisible());
        QCOMPARE(v.ALiquidarAProp->text(), QStringLiteral("Generar liquidación al propietario"));
        Seleccionar(v, {1}); // instalment 1
        // The handlers record what they saw and the test checks it later: a QVERIFY inside a
        // lambda would return from the lambda and not from the test.
        bool preparada = false, detalle = false;
        // The handler is set before the action is triggered, so it is already waiting when the
        // settlement window opens.
        CuandoAparezca<TFLiquidacionPropABM>([&](TFLiquidacionPropABM *w) {
            preparada = w->Motor().Generada() && w->DBSGPagos->rowCount() == 1 && !w->PPropietario->isEnabled()
                        && !w->PPeriodos->isEnabled() && w->Motor().GetPeriodo().mes == 1
                        && w->Motor().GetPropietario().idPersona == FixturaCobranzas::Propietario(alquiler);
            // The owner payment window follows from accepting the settlement, so its handler has
            // to be in place before AAceptarExecute runs.
            CuandoAparezca<TFPagoAPropietarioABM>([&](TFPagoAPropietarioABM *p) {
                detalle = true;
                p->reject();
            });
            w->AAceptarExecute();
        });
        {
            // The message script is confined to this block, around the one action that should show
            // the message.
            TGuion g;
            g.s().Esperar(Tipo::Informacion, QStringLiteral("Se generó la liquidación al propietario correctamente."));
            v.ALiquidarAProp->trigger();
            QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
        }
        QVERIFY(preparada);
        QVERIFY(detalle);
        QCOMPARE(Pagados(alquiler), QStringLiteral("1"));
        QVERIFY(v.Pagos()[1].PagadoAlPropietario());
        QCOMPARE(v.FilaActual(), 1);
        // Read before the twin is settled below; afterwards the greatest id would be the twin's.
        const int hecha = Escalar(QStringLiteral("SELECT MAX(idLiquidacion) FROM LiquidacionesPropietarios")).toInt();
        TFilaPagoAlquiler fila;
        for (const TFilaPagoAlquiler &p : PagosAlquiler::CargarPagos(gemelo, QDate::currentDate()))
            if (p.nroPago == 1) fila = p;
        // The start data is built from the twin's own row and owner, then goes through the same
        // registered rules without any window.
        TInicioLiquidacionPrevia inicio = PagosAlquiler::InicioLiquidacion(fila, FixturaCobranzas::Propietario(gemelo), -1);
        // The date is replaced with today's before saving. Escrito does not compare dates, so a
        // difference in the date alone would not show below.
        inicio.fecha = QDate::currentDate();
        const int previa = LiquidacionPrevia::Asentar(inicio);
        QCOMPARE(Escrito(hecha), Escrito(previa));
        // Two empty lists would also compare equal, so this makes sure that something was written.
        QVERIFY(!Escrito(hecha).isEmpty());
    }

    // The selected rows after the confirmation, one settlement each, rows
    // already paid out skipped; the first failure stops the walk with the
    // error box and the settlements saved before it stay.
    void seleccionadas_data()
    {
        // filas holds grid rows, while pagados lists the instalments expected as paid out at the
        // end, including the one another user paid.
        QTest::addColumn<QList<int>>("filas");
        QTest::addColumn<int>("pagadoPorOtro"); // instalment another user pays out meanwhile, 0: none
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<QString>("pagados");
        QTest::newRow("dos") << QList<int>{0, 1} << 0 << 1 << "2,3";
        QTest::newRow("una") << QList<int>{2} << 0 << 1 << "1";
        // Answering 0 to the confirmation must leave the three instalments unpaid and write no
        // settlement.
        QTest::newRow("sin confirmar") << QList<int>{0, 1} << 0 << 0 << "";
        // Rows 0, 1, 2 are instalments 3, 2, 1. Instalment 3 is settled, 2 fails because it was
        // paid out meanwhile, and 1 is not reached. The result "2,3" is one settlement of this run
        // plus the other user's payment.
        QTest::newRow("falla la segunda") << QList<int>{0, 1, 2} << 2 << 1 << "2,3";
    }
    void seleccionadas()
    {
        QFETCH(QList<int>, filas);
        QFETCH(int, pagadoPorOtro);
        QFETCH(int, respuesta);
        QFETCH(QString, pagados);
        TBaseDePrueba base;
        const int alquiler = ContratoConPagos(3);
        TFPagosAlquiler v;
        // The window reads its list before the other user's payment is written below, so its row
        // still looks unpaid. Loaded later, the row would be skipped and the failure would not
        // happen.
        v.Inicializar(alquiler);
        int antes = 0;
        if (pagadoPorOtro) {
            // This owner payment is written without a settlement, so it marks the instalment as
            // paid out but adds nothing to LiquidacionesPropietarios.
            const int propio = FixturaAlquiler::Insertar(QStringLiteral("INSERT INTO PagosAlquilerPropEnc (idAlquiler, fecha, idEmpresa) "
                                                                        "VALUES (:a, '2024-06-01', 1) RETURNING idPago"),
                                                         {{QStringLiteral("a"), alquiler}});
            EjecutarSQL(QStringLiteral("UPDATE PagosAlquilerEnc SET idPagoApropietario = :p WHERE idAlquiler = :a AND NroPago = :n"),
                        {{QStringLiteral("p"), propio}, {QStringLiteral("a"), alquiler}, {QStringLiteral("n"), pagadoPorOtro}});
            antes = 1;
        }
        Seleccionar(v, filas);
        int progreso = 0;
        // The highest value is kept, so the check still holds if the bar goes back after the walk.
        connect(v.gProgreso, &QProgressBar::valueChanged, this, [&](int x) { progreso = std::max(progreso, x); });
        TGuion g;
        g.s().Esperar(Tipo::Confirmacion, QStringLiteral("¿ Confirma marcar todos los pagos seleccionados como pagados al propietario ?"),
                      respuesta);
        // Expected after the confirmation, since the walk starts once that is accepted.
        if (pagadoPorOtro) g.s().Esperar(Tipo::Error, QStringLiteral("No se pudo realizar la operación."));
        v.AGenerarLiquidacionesPreviasSeleccionadasExecute();
        QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
        QCOMPARE(Pagados(alquiler), pagados);
        // For "2,3" with one instalment paid by the other user, 2 - 1 = 1 settlement. The empty
        // case is apart because splitting an empty string gives a list with one empty item, which
        // would count as 1.
        const int saldadas = pagados.isEmpty() ? 0 : int(pagados.split(u',').size()) - antes;
        QCOMPARE(Contar(QStringLiteral("LiquidacionesPropietarios")), saldadas);
        QVERIFY(v.PProcesando->isHidden());
        // Full progress is required of completed walks; a refused or interrupted one has no fixed
        // value to check.
        if (respuesta && !pagadoPorOtro) QCOMPARE(progreso, 100);
        // The list was read again: what it shows is what was saved.
        for (const TFilaPagoAlquiler &p : v.Pagos())
            QCOMPARE(p.PagadoAlPropietario(), pagados.split(u',').contains(QString::number(p.nroPago)));
    }

    // After the generator, with its box ticked, every generated payment gets
    // its settlement; unticked, none.
    void despuesDelGenerador_data()
    {
        QTest::addColumn<bool>("liquidar");
        QTest::addColumn<QString>("pagados");
        QTest::newRow("con liquidaciones") << true << "1,2,3";
        QTest::newRow("sin liquidaciones") << false << "";
    }
    void despuesDelGenerador()
    {
        QFETCH(bool, liquidar);
        QFETCH(QString, pagados);
        TBaseDePrueba base;
        // The contract starts without payments, so the ones counted at the end come from the
        // generator.
        const int alquiler = FixturaAlquiler::Contrato({{QStringLiteral("fecha"), QDate(2024, 1, 1)},
                                                        {QStringLiteral("fechaPrimerVto"), QDate(2024, 1, 10)}});
        TFPagosAlquiler v;
        v.Inicializar(alquiler);
        bool visto = false;
        CuandoAparezca<TFGeneradorDePagos>([&](TFGeneradorDePagos *g) {
            // The box is read before it is changed, to check its state as the dialog opens. visto
            // also stays false if the dialog does not appear.
            visto = !g->CBLiquidar->isHidden() && g->CBLiquidar->isChecked();
            g->CBLiquidar->setChecked(liquidar);
            g->SENroHasta->setValue(3);
            // The payments are generated up to instalment 3 first and then accepted, so both the
            // limit and the box must be set before these calls.
            g->AGenerarPagosExecute();
            g->AAceptarExecute();
        });
        v.AGeneradorDePagosExecute();
        QVERIFY(visto);
        // Three payments are expected in both cases: the box decides on the settlements, not on
        // the payments.
        QCOMPARE(Contar(QStringLiteral("PagosAlquilerEnc"), QStringLiteral("idAlquiler = %1").arg(alquiler)), 3);
        QCOMPARE(Pagados(alquiler), pagados);
        QCOMPARE(Contar(QStringLiteral("LiquidacionesPropietarios")), liquidar ? 3 : 0);
        QCOMPARE(v.FilaActual(), 0);
    }
};

// QTest finds the slots through the meta-object. The class is declared in a .cpp, so the moc
// output is included after it.
HALVORIN_PRUEBA(TstLiquidacionesPrevias)
#include "tst_liquidaciones_previas.moc"
