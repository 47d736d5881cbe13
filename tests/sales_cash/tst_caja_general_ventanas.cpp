// The windows of quotes, fixed expenses and the cash book, their own part:
// the quote dialog's checks, print question and copies; the fixed expenses'
// defaults, payment through the cash dialog and guarded delete; the general
// cash window's date box, daily mode, views and tabs, its balance detail and
// printouts; the sales cash window's deposit rows and the fee split's
// withdrawal.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "FixturaCajaGeneral.h"
#include "MensajesGuionados.h"
#include "collections/windows/ImpresionRecibo.h"
#include "ledger/rules/EntradaSalida.h"
#include "db/Consulta.h"
#include "db/ConsultaLista.h"
#include "report/ExportarPlanilla.h"
#include "sales_cash/rules/ImpresionCaja.h"
#include "sales_cash/windows/CajaGeneral.h"
#include "sales_cash/windows/CajaVentas.h"
#include "sales_cash/windows/EntradaSalidaABM.h"
#include "sales_cash/windows/GastosFijosEmpresa.h"
#include "sales_cash/windows/ImpresionEntradasYSalidas.h"
#include "sales_cash/windows/PresupuestoABM.h"
#include "sales_cash/windows/RegistroVentasCaja.h"
#include "base/Funciones.h"
#include "sales_cash/rules/ImpresionPresupuesto.h"
#include "ImpresoEnPdf.h"
#include "base/Redondeo.h"
#include "base/Idioma.h"
#include "base/EnLetras.h"
#include "clients/windows/CampoPersona.h"
#include "session/Globales.h"
#include "widgets/DBSortGrid.h"
#include "widgets/ZupelControles.h"
#include "widgets/ZupelFloatEdit.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using TTipo = IServicioMensajes::TTipo;
namespace F = FixturaCajaGeneral;

namespace {
// Has to be called before the call that opens the dialog: the timer is queued now and fires once
// an event loop runs, which is the dialog's own loop while its opener waits. The action has to
// accept or reject the dialog, or the opener would go on waiting.
template <class T> void AlAbrirse(std::function<void(T *)> accion)
{
    QTimer::singleShot(0, [accion] {
        // Hidden windows of the same class are passed over, so a dialog that was built but not
        // shown is not taken for the opened one. The return after the first match also keeps the
        // loop from touching other widgets once the action has closed something.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<T *>(w); d && d->isVisible()) return accion(d);
        QFAIL("no se abrió el diálogo esperado");
    });
}
// Takes a plain figure with a point before the cents and no thousands separator. Text read from a
// printout, such as "1.358,20", must be turned into "1358.20" before it comes here.
Currency M(const char *t) { return Currency::Parse(QLatin1String(t)); }
}

// Two kinds of state live around each test: a database of its own, held by m_base, and the global
// ParametrosEmpresa, which tests change freely and cleanup puts back. A test that changes any
// other global must see to its restoring as well.
class TstCajaGeneralVentanas : public QObject {
    Q_OBJECT
    std::unique_ptr<TBaseDePrueba> m_base;
    // Copy of the settings as they stood before the first test ran; it is taken once and not
    // written again, so every cleanup goes back to the same point.
    TParametros m_parametros;

private slots:
    void initTestCase()
    {
        // The tests type and expect amounts in the Argentine form, "150,25" and "1.000,00", so the
        // locale is set before the first window exists.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        RegistroVentasCaja::Registrar();
        m_parametros = ParametrosEmpresa;
    }
    // Qt runs this before every test function and, for the data-driven ones, before every row.
    // Counts such as "0 quotes" or "1 expense" therefore see just what that one run has inserted.
    void init() { m_base = std::make_unique<TBaseDePrueba>(); }
    // Also runs after a failed check, which leaves the test function early; that is why the
    // restoring is done here and not at the end of each test. The printer hook must go too,
    // because presupuestoImpresion installs one that refers to a local counter, which no longer
    // exists by now.
    void cleanup()
    {
        m_base.reset();
        ParametrosEmpresa = m_parametros;
        ImpresionRecibo::SetImpresora({});
    }

    // A new quote is not counted in the cash; a total of 0 is refused and
    // nothing is written.
    void presupuestoValidacion()
    {
        TFPresupuestoABM d;
        d.Inicializar(TModoPresupuestoABM::Alta, 0);
        QVERIFY(!d.CBIncluirEnCaja->isChecked());
        // The client is filled in so that the total is the one thing left to complain about and
        // the error list has a single line.
        d.CCliente->SetIdPersona(FixturaAlquiler::Persona(QStringLiteral("Laura")));
        d.ETotal->setText(QStringLiteral("0"));
        {
            // The expected message is put in the script before the action runs, since the action
            // raises it in the middle of its own call.
            TGuion g;
            g.s().Esperar(TTipo::ListaErrores, QStringLiteral("- Falta indicar el Total."));
            d.AAceptarExecute();
        }
        QCOMPARE(TConsulta(QStringLiteral("SELECT COUNT(*) FROM Presupuestos")).Escalar().toInt(), 0);
    }

    // After saving, "Yes" prints once plus the company's copies; a setting
    // without a quote layout says so and the dialog still closes with OK.
    void presupuestoImpresion_data()
    {
        QTest::addColumn<int>("formato");
        QTest::addColumn<int>("impresos");
        // With 2 copies set, one original and two copies make the 3 documents expected.
        QTest::newRow("genérico, 2 copias") << 6 << 3;
        // The 0 also steers the test body: it adds the second message to the script and leaves out
        // the detail-mode part, which needs a format that prints.
        QTest::newRow("sin formato") << 2 << 0;
    }
    void presupuestoImpresion()
    {
        QFETCH(int, formato);
        QFETCH(int, impresos);
        ParametrosEmpresa.idFormatoImpPagoInq = formato;
        ParametrosEmpresa.CantCopiasReciboInq = 2;
        int contados = 0;
        // Each document that would go to the printer comes to this function instead and is
        // counted. It holds the counter by reference, so it stays valid just as long as this test
        // runs.
        ImpresionRecibo::SetImpresora([&](const TDocumentoImp &) { ++contados; });
        TFPresupuestoABM d;
        d.Inicializar(TModoPresupuestoABM::Alta, 0);
        d.CCliente->SetIdPersona(FixturaAlquiler::Persona(QStringLiteral("Laura")));
        d.ETotal->setText(QStringLiteral("150,25"));
        d.MDetalle->setPlainText(QStringLiteral("Tasación"));
        {
            TGuion g;
            // The last argument is the scripted answer to the question, the "Yes" that leads on to
            // printing. The two messages are queued in the order in which the dialog raises them.
            g.s().Esperar(TTipo::Confirmacion, QStringLiteral("Se generó correctamente el presupuesto, desea imprimirlo?"), 1);
            if (impresos == 0) g.s().Esperar(TTipo::Informacion, QStringLiteral("Impresion no disponible"));
            d.AAceptarExecute();
        }
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(contados, impresos);
        QVERIFY(d.IdPresupuesto() > 0);
        // Detail mode prints once, without copies.
        if (impresos == 0) return;
        // The same hook is still installed, so the counter starts again from 0. The setting of 2
        // copies is also still in force, which is what makes the expected 1 meaningful: after an
        // accepted new quote the same setting gave 3.
        contados = 0;
        TFPresupuestoABM det;
        det.Inicializar(TModoPresupuestoABM::Detalle, d.IdPresupuesto());
        QVERIFY(!det.ETotal->isEnabled());
        det.BImprimir->click();
        QCOMPARE(contados, 1);
    }

    // A new expense starts monthly, due on the 10th, not suspended; its
    // payment goes through the cash dialog preset with the expense, and the
    // list follows; an expense with payments is not deleted.
    void gastosFijos()
    {
        TFGastosFijosEmpresa v;
        v.show();
        v.AAgregarExecute();
        QVERIFY(v.PanelAbierto());
        QCOMPARE(v.CBPeriodicidad->currentData().toInt(), 1);
        QCOMPARE(v.SEDiaVto->value(), 10);
        QVERIFY(!v.CBCancelado->isChecked());
        v.DBEDescripcion->setText(QStringLiteral("Alquiler oficina"));
        v.EMonto->setText(QStringLiteral("1000"));
        // The due day moves from the default 10 to 1, so that whether the expense is overdue hangs
        // on one simple condition, today being later than the 1st.
        v.SEDiaVto->setValue(1);
        v.AAceptarPanelABMExecute();
        QVERIFY(!v.PanelAbierto());
        QCOMPARE(v.QTabla->FilasLeidas(), 1);
        // Never paid and due on the 1st: overdue unless today is the 1st.
        const bool vencido = QDate::currentDate().day() > 1;
        // On the 15th the debt reads 1.000,00 and on the 1st it reads 0,00, so the test holds on
        // whatever day it runs. The total below does not depend on the date.
        QCOMPARE(v.LDeuda->text(), vencido ? QStringLiteral("1.000,00") : QStringLiteral("0,00"));
        QCOMPARE(v.LTotal->text(), QStringLiteral("1.000,00"));
        // Queued before the payment is started, because that call does not return until the cash
        // dialog is closed. The dialog is accepted as it comes, so the recorded movement uses the
        // preset values.
        AlAbrirse<TFEntradaSalidaABM>([](TFEntradaSalidaABM *d) {
            QVERIFY(d->RBSalida->isChecked());
            QCOMPARE(d->EConcepto->text(), QStringLiteral("Alquiler oficina"));
            d->AAceptarExecute();
        });
        v.AAsentarPagoExecute();
        QCOMPARE(v.LDeuda->text(), QStringLiteral("0,00"));
        // The payment is found through its link to the expense. This one linked row is also what
        // makes the deletion below be refused.
        QCOMPARE(TConsulta(QStringLiteral("SELECT COUNT(*) FROM ENTRADA_SALIDA WHERE idGastoFijoEmpresa IS NOT NULL")).Escalar().toInt(), 1);
        {
            TGuion g;
            g.s().Esperar(TTipo::Informacion, QStringLiteral("No se puede eliminar el item ya que tiene relaciones"));
            v.AEliminarExecute();
        }
        QCOMPARE(TConsulta(QStringLiteral("SELECT COUNT(*) FROM GastosFijosEmpresa")).Escalar().toInt(), 1);
    }

    // Dates not considered: pickers hidden, the balance printout covers the
    // whole history; the bank box prints its label.
    void sinFechas()
    {
        // The movement is dated in 2001, far outside the period the window starts with, so the
        // 10,00 expected further down can appear just when the dates are left out.
        F::Caja(u'E', "10", -1, QDate(2001, 1, 1));
        TFCajaGeneral v;
        // The window is not shown in this test, so isVisible would be false for every control.
        // isVisibleTo tells whether the picker would be seen if the window were shown.
        QVERIFY(v.DTPDesde->isVisibleTo(&v));
        v.CBConsideraFechas->setChecked(false);
        QVERIFY(!v.DTPDesde->isVisibleTo(&v));
        QCOMPARE(v.LTotalMovimientos->text(), QStringLiteral("10,00"));
        QStringList textos = v.DocumentoBalance().Textos(0);
        QVERIFY(textos.contains(QStringLiteral("Periodo: Desde el inicio de las actividades")));
        QVERIFY(!textos.contains(QStringLiteral("Incluye depósitos en banco")));
        v.CBDepositosEnBanco->setChecked(true);
        QVERIFY(v.DocumentoBalance().Textos(0).contains(QStringLiteral("Incluye depósitos en banco")));
    }

    // The tabs each setting shows, and the daily mode.
    void solapas_data()
    {
        QTest::addColumn<bool>("totales");
        QTest::addColumn<bool>("entSal");
        QTest::addColumn<bool>("balance");
        QTest::addColumn<bool>("allMov");
        QTest::addColumn<bool>("diaria");
        QTest::newRow("todas") << true << true << true << true << false;
        QTest::newRow("por defecto") << true << true << false << true << false;
        QTest::newRow("solo balance") << false << false << true << false << false;
        // The movements setting is off here on purpose: the daily mode has to show that tab by
        // itself, as the check on TSMovimientos expects.
        QTest::newRow("caja diaria") << true << true << true << false << true;
    }
    void solapas()
    {
        QFETCH(bool, totales);
        QFETCH(bool, entSal);
        QFETCH(bool, balance);
        QFETCH(bool, allMov);
        QFETCH(bool, diaria);
        // The settings are assigned before the window is built, so that it finds them when it
        // arranges its tabs and dates.
        ParametrosEmpresa.verCGTotales = totales;
        ParametrosEmpresa.verCGEntSal = entSal;
        ParametrosEmpresa.verCGBalance = balance;
        ParametrosEmpresa.verCGAllMov = allMov;
        ParametrosEmpresa.analizarComoCajaDiara = diaria;
        TFCajaGeneral v;
        // Asks the tab widget about the tab and not the page about itself: a page that is not the
        // current one is hidden even when its tab can be chosen.
        const auto visible = [&](QWidget *w) { return v.PCSolapas->isTabVisible(v.PCSolapas->indexOf(w)); };
        QCOMPARE(visible(v.TSTotales), totales);
        QCOMPARE(visible(v.TSEntradasSalidas), entSal);
        QCOMPARE(visible(v.TSBalance), balance);
        QCOMPARE(visible(v.TSMovimientos), allMov || diaria);
        if (diaria) {
            QCOMPARE(v.PCSolapas->indexOf(v.TSMovimientos), 0);
            QCOMPARE(v.PCSolapas->currentWidget(), v.TSMovimientos);
            QCOMPARE(v.DTPDesde->date(), QDate::currentDate());
        } else {
            // Outside the daily mode the period starts on the first of the month: on 17 May the
            // picker shows 1 May.
            QCOMPARE(v.DTPDesde->date(), QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1));
        }
    }

    // Ctrl+Shift+F12 shows the totals net of settlements and prints them;
    // Ctrl+Shift+F11 restores the ordinary view.
    void vistas()
    {
        TFCajaGeneral v;
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        QVERIFY(!v.VistaAlternativa());
        // The actions are triggered directly, so the change of view does not depend on keyboard
        // focus; the key combinations are checked apart, at the end.
        v.ACajaPresupuesto->trigger();
        QVERIFY(v.VistaAlternativa());
        v.ACajaLegal->trigger();
        QVERIFY(!v.VistaAlternativa());
        QCOMPARE(v.ACajaPresupuesto->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F12));
        QCOMPARE(v.ACajaLegal->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F11));
    }

    // The totals printout: each grand total equals its two sections.
    void impresionTotales()
    {
        const QDate hoy = QDate::currentDate();
        // A payment of 1000 and an account entry of 50 on the same day give 1.050,00, a figure
        // that neither of them has alone, so finding it on the page shows that both were added.
        F::Pago(F::Contrato(), hoy, QStringLiteral("1000"));
        F::MovimientoCtaCte(u'E', hoy, QStringLiteral("50"));
        const TFImpresionCajaGeneral::TDatos d = TFImpresionCajaGeneral::Leer(-1, QStringLiteral("-- Generalizado --"), hoy, hoy, false);
        // The total is compared with the sum of the two sections taken from the same data, so the
        // check holds whichever section a collection falls in.
        QCOMPARE(d.totalRecaudacion, Caja::Sumar(d.recaudacionAlquileres, d.recaudacionVentas));
        const QStringList t = TFImpresionCajaGeneral(d).Preparar().Textos(0);
        QVERIFY(t.contains(QStringLiteral("TOTAL RECAUDACIÓN")));
        QCOMPARE(t.count(QStringLiteral("1.050,00")), 2);
    }

    // "Entradas y Salidas" lists the exits too (withdrawals, fixed expenses'
    // payments), each with its kind, within the window's dates.
    void solapaEntradasYSalidas()
    {
        const QDate hoy = QDate::currentDate();
        F::Caja(u'E', "100", -1, hoy);
        F::Caja(u'S', "30", -1, hoy);
        // This exit is older than the window's period: it must be missing from the first list and
        // appear as the third row when the dates are switched off.
        F::Caja(u'S', "8", -1, QDate(2001, 1, 1));
        ParametrosEmpresa.verCGEntSal = true;
        TFCajaGeneral v;
        v.PCSolapas->setCurrentWidget(v.TSEntradasSalidas);
        QStringList columnas;
        for (int c = 0; c < v.qEntradasYSalidas->columnCount(); ++c)
            columnas << v.qEntradasYSalidas->headerData(c, Qt::Horizontal).toString();
        QVERIFY2(columnas.contains(QStringLiteral("Tipo")), qPrintable(columnas.join(u',')));
        // Reads the grid anew at every call, so the same function serves before and after the
        // dates are switched off. Kind and amount are joined into one text, which lets a single
        // comparison check the rows, their order and their values.
        const auto filas = [&v] {
            QStringList l;
            for (int i = 0; i < v.qEntradasYSalidas->FilasLeidas(); ++i)
                l << v.qEntradasYSalidas->Valor(i, QStringLiteral("Tipo")).toString() + u' '
                         + FormatearImporte(Currency::FromVariant(v.qEntradasYSalidas->Valor(i, QStringLiteral("Monto"))), 2);
            return l;
        };
        QCOMPARE(filas(), (QStringList{QStringLiteral("Entrada 100,00"), QStringLiteral("Salida 30,00")}));
        QCOMPARE(v.DocumentoEntradasYSalidas()->Filas(), 2);
        // The whole history when the dates are not considered, on the tab and
        // on its printout.
        v.CBConsideraFechas->setChecked(false);
        QCOMPARE(filas().size(), 3);
        // Asked for again after the dates were switched off; the document requested earlier was
        // checked with the period's 2 rows.
        const auto r = v.DocumentoEntradasYSalidas();
        QCOMPARE(r->Filas(), 3);
        const QStringList t = r->Preparar().Textos(0);
        QVERIFY(t.contains(QStringLiteral("Desde el inicio de las actividades")));
        // The net over the whole history: 100 - 30 - 8 = 62. Within the period alone it would be
        // 70.
        QVERIFY(t.contains(QStringLiteral("62,00")));
    }

    // The printout of entries and exits reads its rows as the pages reach
    // them, never more than a chunk ahead of the row laid out, and prints
    // the pages it prints with every row read at once: the period's
    // movements in order, each with its signed amount, and the totals under
    // them, which its lines add up to and the movements do, to the cent.
    void entradasYSalidasPorTandas_data()
    {
        QTest::addColumn<int>("porTanda");
        // The period below holds 75 movements, and none of the three sizes divides 75, so every
        // run ends in a partly filled chunk: 15 rows with 20, 9 with 33 and 11 with 64.
        QTest::newRow("de a veinte") << 20;
        QTest::newRow("de a treinta y tres") << 33;
        QTest::newRow("de a sesenta y cuatro") << 64;
    }
    void entradasYSalidasPorTandas()
    {
        QFETCH(int, porTanda);
        const QDate desde(2025, 1, 5), hasta(2025, 3, 20);
        Currency suma;
        QStringList conceptos;
        // One movement a day from 1 January to 31 March. The period takes numbers 4 to 78, both
        // ends included, so there are movements to leave out before it and after it.
        for (int i = 0; i < 90; ++i) {
            const QDate fecha = QDate(2025, 1, 1).addDays(i);
            const QChar tipo = i % 3 == 0 ? EntradaSalida::Salida : EntradaSalida::Entrada;
            // Adding 10 to a remainder of 0 to 89 keeps the cents between 10 and 99, always two
            // digits; a single digit after the point would read as tenths. For i = 4 the text is
            // "248.62", an entry; for i = 6 it is "322.88", an exit.
            const QByteArray monto = QByteArray::number(100 + i * 37) + '.' + QByteArray::number(10 + i * 13 % 90);
            EntradaSalida::Insertar(FixturaCaja::Movimiento(tipo, monto.constData(), QStringLiteral("Movimiento %1").arg(i), -1, fecha));
            if (fecha < desde || fecha > hasta) continue;
            // Exits are subtracted, as the printout shows them with their sign. Sum and concepts
            // are gathered here from the inserted values, apart from the queries that the printout
            // uses.
            suma += tipo == EntradaSalida::Salida ? -M(monto.constData()) : M(monto.constData());
            conceptos << QStringLiteral("Movimiento %1").arg(i);
        }
        // Builds the whole printout with the given chunk size; when adelanto is not null it also
        // records how far the reading ran ahead of the layout.
        const auto preparar = [&](int tanda, int *adelanto) {
            TFImpresionEntradasYSalidas r;
            // A fixed issue date and time, so that two documents prepared at different moments can
            // be compared text by text.
            r.fechaEmision = QDateTime(QDate(2025, 5, 2), QTime(10, 30));
            r.Abrir(-1, desde, hasta, tanda);
            const EntradaSalida::TTotalesCaja t = EntradaSalida::Totales({desde, hasta, -1});
            r.SetTotales(FormatearImporte(t.entradas, 2), FormatearImporte(t.salidas, 2), FormatearImporte(t.Total(), 2));
            if (adelanto) {
                // The original function is copied first and called from inside the wrapper;
                // calling r.hayFila there would call the wrapper itself without end. Row f counts
                // from 0, so laying it out needs f + 1 rows: with 20 rows read at row 0, the lead
                // is 19, the most that a chunk of 20 allows.
                const auto leer = r.hayFila;
                r.hayFila = [&r, leer, adelanto](int f) {
                    const bool hay = leer(f);
                    *adelanto = std::max(*adelanto, r.Filas() - (f + 1));
                    return hay;
                };
            }
            return r.Preparar();
        };
        int adelanto = 0;
        const TDocumentoImp d = preparar(porTanda, &adelanto);
        QVERIFY2(adelanto < porTanda, qPrintable(QString::number(adelanto)));
        // A chunk of 1,048,576 rows is far larger than the 75 in the period, so this document has
        // every row read in one go and serves as the reference.
        const TDocumentoImp esperado = preparar(1 << 20, nullptr);
        // With a single page the comparison would not cover rows that continue after a page break.
        QVERIFY(esperado.CantidadPaginas() > 1);
        QCOMPARE(d.CantidadPaginas(), esperado.CantidadPaginas());
        QStringList impresos;
        Currency lineas;
        for (int p = 0; p < d.CantidadPaginas(); ++p) {
            QCOMPARE(d.Textos(p), esperado.Textos(p));
            for (const TItemImp &i : d.Items(p, QStringLiteral("Columna4"))) impresos << i.texto;
            // The points are removed before the comma becomes a point; in the other order the
            // decimal point would be removed as well and "1.358,20" would turn into 135820.
            for (const TItemImp &i : d.Items(p, QStringLiteral("Columna5")))
                lineas += M(QString(i.texto).remove(u'.').replace(u',', u'.').toLatin1().constData());
        }
        QCOMPARE(impresos, conceptos);
        QCOMPARE(lineas, suma);
        const QList<TItemImp> total = d.Items(d.CantidadPaginas() - 1, QStringLiteral("qrlTotalTotal"));
        QCOMPARE(total.size(), 1);
        QCOMPARE(total[0].texto, FormatearImporte(suma, 2));
    }

    // "Imprimir Totales" prints what the "Totales" tab shows: with the dates
    // not considered both cover the whole history, and the title says so.
    void impresionTotalesSinFechas()
    {
        const QDate hoy = QDate::currentDate();
        const int a = F::Contrato();
        // Two payments of one contract, one inside the window's period and one in 2001: 1000 with
        // the dates, 1000 + 400 = 1400 without them.
        F::Pago(a, QDate(2001, 3, 1), QStringLiteral("400"));
        F::Pago(a, hoy, QStringLiteral("1000"));
        ParametrosEmpresa.verCGTotales = true;
        TFCajaGeneral v;
        v.PCSolapas->setCurrentWidget(v.TSTotales);
        QCOMPARE(v.mRecaudacionAlq->item(0, 1)->text(), QStringLiteral("1.000,00"));
        QCOMPARE(v.DocumentoTotales().Textos(0).count(QStringLiteral("1.000,00")), 2);
        v.CBConsideraFechas->setChecked(false);
        QCOMPARE(v.mRecaudacionAlq->item(0, 1)->text(), QStringLiteral("1.400,00"));
        const TDocumentoImp doc = v.DocumentoTotales();
        const QStringList t = doc.Textos(0);
        // The rental section and the grand total, both over the whole history.
        QCOMPARE(t.count(QStringLiteral("1.400,00")), 2);
        // The old figure must be gone from the page: a section still limited to the period would
        // print 1.000,00 beside a total of 1.400,00.
        QVERIFY(!t.contains(QStringLiteral("1.000,00")));
        QCOMPARE(doc.titulo, QStringLiteral("Resumen de Caja General - Desde el inicio de las actividades"));
    }

    // The balance detail: each side's total equals its line in the window.
    void detalleBalance()
    {
        // The first flag puts the entity on the entries side of the balance and the second on the
        // exits side, as the two lists below show; the third, used in the fee split tests, makes
        // it a partner with a row there.
        const int e = F::Entidad(QStringLiteral("Caja"), true, false, false);
        const int r = F::Entidad(QStringLiteral("Gastos"), false, true, false);
        const QDate hoy = QDate::currentDate();
        F::Caja(u'E', "500", e, hoy);
        F::Caja(u'S', "200", e, hoy);
        F::Caja(u'S', "70", r, hoy);
        ParametrosEmpresa.verCGBalance = true;
        TFCajaGeneral v;
        TFDetalleBalance d;
        d.Inicializar(v.Caja, e, r);
        QCOMPARE(d.LBEntradas->currentItem()->text(), QStringLiteral("Caja"));
        // An entity on the entries side counts net of its own exits: 500 - 200 = 300. With the -70
        // of the other side the window's balance is 230.
        QCOMPARE(d.LTotalEntrada->text(), QStringLiteral("300,00"));
        QCOMPARE(d.LTotalSalida->text(), QStringLiteral("-70,00"));
        QCOMPARE(v.LTotalBalance->text(), QStringLiteral("230,00"));
        // Row 0 is another entry, not "Caja", and has no movements; moving the selection must
        // recalculate the total.
        d.LBEntradas->setCurrentRow(0);
        QCOMPARE(d.LTotalEntrada->text(), QStringLiteral("0,00"));
    }

    // The export: ".xls" added to a bare name, kept in any case.
    void exportarNombre_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("archivo");
        QTest::newRow("caja") << "caja" << "caja.xls";
        // If the check for the extension minded the case, the file would be saved as
        // "CAJA.XLS.xls" and the name expected here would not exist.
        QTest::newRow("CAJA.XLS") << "CAJA.XLS" << "CAJA.XLS";
    }
    void exportarNombre()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, archivo);
        F::Caja(u'S', "12", -1, QDate::currentDate());
        QTemporaryDir dir;
        TFCajaGeneral v;
        {
            TGuion g;
            // The last argument is the path that the scripted save dialog returns. The name the
            // window proposed is kept apart in propuestos and is checked after the export.
            g.s().Esperar(TTipo::GuardarArchivo, QString(), 0, dir.filePath(nombre));
            v.AExportarAllMovimientosExecute();
            QCOMPARE(g.s().propuestos.value(0), QStringLiteral("Movimientos de caja"));
        }
        QVERIFY(QFile::exists(dir.filePath(archivo)));
    }

    // Sales cash: a deposit row refuses the sale's details and shows the
    // reservation's fee.
    void cajaVentasSenia()
    {
        const QDate hoy = QDate::currentDate();
        // Only a reservation is stored, with a deposit of 500 and a fee of 25, and no sale. The
        // one row of the grid must therefore come from it, and asking for the sale's details has
        // nothing to open.
        F::InsertarFila(QStringLiteral("ReservasDeVenta"), QStringLiteral("idReserva"),
                        {{QStringLiteral("idInmueble"), FixturaAlquiler::Inmueble(FixturaAlquiler::Persona(QStringLiteral("P")), QStringLiteral("R1"),
                                                                                  QStringLiteral("Mitre 1"))},
                         {QStringLiteral("fecha"), hoy}, {QStringLiteral("senia"), QStringLiteral("500")}, {QStringLiteral("idMonedaSenia"), 1},
                         {QStringLiteral("honorariosInmo"), QStringLiteral("25")}});
        TFCajaVentas v;
        QCOMPARE(v.qPagosVenta->FilasLeidas(), 1);
        QCOMPARE(Currency::FromVariant(v.qPagosVenta->Valor(0, QStringLiteral("Honorarios"))), M("25"));
        QCOMPARE(v.mTotalPagos->rowCount(), 1);
        TGuion g;
        g.s().Esperar(TTipo::Informacion, QStringLiteral("El pago no corresponde a una venta, revise las reservas."));
        v.AVerDetallesVentaExecute();
    }

    // The fee split: with no sharing entity the exit dialog opens empty;
    // a withdrawal of a whole balance leaves it at 0 and the others alone.
    void retirarFondo()
    {
        TDMCaja dm;
        const QDate hoy = QDate::currentDate();
        const Caja::TFiltroBalance f{false, true, hoy, hoy};
        dm.AbrirBalance(f);
        {
            TFDivisionHonorarios d;
            d.Inicializar(QStringLiteral("0,00"), dm);
            QCOMPARE(d.mDivision->rowCount(), 0);
            AlAbrirse<TFEntradaSalidaABM>([](TFEntradaSalidaABM *e) {
                QVERIFY(e->EConcepto->text().isEmpty());
                QCOMPARE(e->CBRecaudadora->currentData().toInt(), -1);
                // Rejected, so no movement is recorded and the second half of the test starts from
                // an unchanged cash.
                e->reject();
            });
            d.ARetirarFondoExecute();
        }
        const int suma = F::Entidad(QStringLiteral("Caja"), true, false, false);
        F::Entidad(QStringLiteral("A socio"), false, false, true);
        F::Entidad(QStringLiteral("B socio"), false, false, true);
        F::Caja(u'E', "600", suma, hoy);
        // The balance is opened again because the entities and the entry of 600 were added after
        // the first time; the dialog takes its figures from dm.
        dm.AbrirBalance(f);
        TFDivisionHonorarios d;
        d.Inicializar(QStringLiteral("600,00"), dm);
        // Two partners share 600 equally, 300 each. Column 4 is what each still has to withdraw.
        QCOMPARE(d.mDivision->item(0, 4)->text(), QStringLiteral("300,00"));
        AlAbrirse<TFEntradaSalidaABM>([](TFEntradaSalidaABM *e) {
            QCOMPARE(e->EConcepto->text(), QStringLiteral("Retiro de Fondo"));
            e->AAceptarExecute();
        });
        d.ARetirarFondoExecute();
        QCOMPARE(d.mDivision->item(0, 4)->text(), QStringLiteral("0,00"));
        // These partners' exits do not count in the balance, so the pool stays at 600 and the
        // second one keeps the full 300. The next test covers the opposite case.
        QCOMPARE(d.mDivision->item(1, 4)->text(), QStringLiteral("300,00"));
    }

    // A partner whose exits count in the balance: its withdrawal lowers the
    // pool itself, and "Honorarios a repartir" follows it.
    void retiroBajaElPozo()
    {
        const QDate hoy = QDate::currentDate();
        const Caja::TFiltroBalance f{false, true, hoy, hoy};
        const int suma = F::Entidad(QStringLiteral("Caja"), true, false, false);
        F::Entidad(QStringLiteral("Socio"), false, true, true);
        F::Caja(u'E', "900", suma, hoy);
        TDMCaja dm;
        dm.AbrirBalance(f);
        TFDivisionHonorarios d;
        d.Inicializar(FormatearImporte(dm.balance.Total(), 2), dm);
        QCOMPARE(d.LHonorarios->text(), QStringLiteral("900,00"));
        AlAbrirse<TFEntradaSalidaABM>([](TFEntradaSalidaABM *e) {
            // Part of the balance is withdrawn, not the whole that the dialog could propose, so
            // that a remainder is left to check: 900 - 400 = 500.
            e->EMonto->setText(QStringLiteral("400"));
            e->AAceptarExecute();
        });
        d.ARetirarFondoExecute();
        QCOMPARE(d.LHonorarios->text(), QStringLiteral("500,00"));
        // With a single partner the share is the whole pool, so its column must show the same
        // 500,00 as the label; a dialog that refreshed just one of the two would fail here.
        QCOMPARE(d.mDivision->item(0, 2)->text(), QStringLiteral("500,00"));
    }

    // The cash book's printouts and the quotes print long figures whole and
    // apart, read back from their PDF, and their lines add up to the totals
    // they print; a quote's words print whole.
    void importesLargos_data()
    {
        QTest::addColumn<QString>("impreso");
        QTest::addColumn<QString>("valor");
        for (const char *impreso : {"totales", "balance", "entradas y salidas", "movimientos", "presupuesto", "presupuesto preimpreso"})
            for (const ImpresoEnPdf::TImporteLargo &i : ImpresoEnPdf::ImportesLargos())
                QTest::addRow("%s, %s", impreso, i.nombre) << QString::fromLatin1(impreso) << QString::fromLatin1(i.valor);
    }
    void importesLargos()
    {
        QFETCH(QString, impreso);
        QFETCH(QString, valor);
        Idioma::Preparar();
        const QDate hoy(2025, 3, 10);
        // Two figures and their sum.
        const Currency total = Currency::Parse(valor), parte = Centavos(Currency::Escalar(total, 1, 10)), resto = total - parte;
        const auto I = [](Currency c) { return FormatearImporte(c, 2); };
        TDocumentoImp doc;
        // The smaller part is a tenth of the total, brought to cents, and the other is what
        // remains, so the two add up exactly whatever the rounding. For 1.000,50 they are 100,05
        // and 900,45.
        QStringList palabras, lineas{I(resto), I(parte)};
        if (impreso == QStringLiteral("totales")) {
            TFImpresionCajaGeneral::TDatos d;
            d.desde = d.hasta = hoy;
            d.recaudadora = QStringLiteral("-- Generalizado --");
            d.recaudacionAlquileres = {{QStringLiteral("Pesos"), resto}};
            d.recaudacionVentas = {{QStringLiteral("Pesos"), parte}};
            d.totalRecaudacion = Caja::Sumar(d.recaudacionAlquileres, d.recaudacionVentas);
            d.honorariosAlquileres = d.honorariosVentas = d.totalHonorarios = {{QStringLiteral("Pesos"), parte}};
            // Entries of the total and exits of the smaller part leave the larger part as the net,
            // so the three printed figures agree with each other and with the list to look for.
            d.entradas = I(total);
            d.salidas = I(-parte);
            d.total = I(resto);
            doc = TFImpresionCajaGeneral(d).Preparar();
        } else if (impreso == QStringLiteral("balance")) {
            Caja::TBalance b;
            // An entity's name longer than its place gives way to its amount.
            b.entradas = {{1, QStringLiteral("Total Alquileres cobrados a inquilinos en el período"), resto},
                          {2, QStringLiteral("Cobranzas del Litoral Sociedad Anónima - Sucursal Rosario Centro"), parte}};
            b.salidas = b.totalSalidas = {{3, QStringLiteral("Retiros"), -parte}};
            Caja::TFiltroBalance f;
            f.desde = f.hasta = hoy;
            doc = TFImpresionBalanceCajaAlq(b, f, I(b.TotalEntradas()), I(b.TotalSalidas()), I(b.Total())).Preparar();
        } else if (impreso == QStringLiteral("entradas y salidas") || impreso == QStringLiteral("movimientos")) {
            // The text behind qPrintable lives until the end of the statement, long enough for
            // this call; keeping the pointer in a variable would leave it dangling.
            F::Caja(u'E', qPrintable(resto.ToString()), -1, hoy);
            F::Caja(u'E', qPrintable(parte.ToString()), -1, hoy);
            if (impreso == QStringLiteral("movimientos")) {
                Caja::TFiltroMovimientos f;
                f.desde = f.hasta = hoy;
                // The same query object fills the list and gives the total, so both cover the same
                // movements.
                const Caja::TConsultaCaja c = Caja::Movimientos(f);
                TConsultaLista lista;
                GrillasCaja::Abrir(&lista, c);
                doc = TFImpresionAllMovimientosCaja(lista, ImpresionCaja::Periodo(true, hoy, hoy), I(Caja::Total(c))).Preparar();
            } else {
                TFImpresionEntradasYSalidas r;
                r.Abrir(-1, hoy, hoy);
                r.SetTotales(I(total), I(Currency()), I(total));
                doc = r.Preparar();
            }
        } else {
            ParametrosEmpresa.idFormatoImpPagoInq = impreso.endsWith(QStringLiteral("preimpreso")) ? 4 : 6;
            const int id = F::Presupuesto(hoy, total.ToString(), false);
            // Concepts and amounts are stored as two texts with one line per item, matched by
            // position: "Tasación" goes with the larger part and "Honorarios" with the smaller.
            EjecutarSQL(QStringLiteral("UPDATE Presupuestos SET detalle = :d, detalleImportes = :i WHERE idPresupuesto = :id"),
                        {{QStringLiteral("d"), QStringLiteral("Tasación\nHonorarios")}, {QStringLiteral("i"), QString(I(resto) + u'\n' + I(parte))},
                         {QStringLiteral("id"), id}});
            const auto r = ImpresionPresupuesto::Armar(id, {});
            palabras << r->E(QStringLiteral("QRLLetras")).texto;
            // The form has no room for cents: its words are the whole part's.
            QVERIFY2(palabras.first().startsWith(QStringLiteral("Pesos ") + EnteroEnLetras(total.ParteEntera())), qPrintable(palabras.first()));
            doc = r->Preparar();
        }
        QStringList importes = lineas;
        importes << I(total);
        // Only the two quote layouts put anything in palabras; for the other printouts this loop
        // has nothing to do.
        for (const QString &p : palabras) QVERIFY2(doc.BuscarTexto(p), qPrintable(p));
        QCOMPARE(ImpresoEnPdf::Revisar(doc, m_base->Carpeta() + QStringLiteral("/largo.pdf"), importes, {QStringLiteral("QRLLetras")}), QString());
    }
};

HALVORIN_PRUEBA(TstCajaGeneralVentanas)
#include "tst_caja_general_ventanas.moc"
