// The settlement list, the agenda and an owner's history as windows: the
// rows and total they show, the delete with its question and its outcome
// (an invoiced settlement refused and kept), the empty-list messages, the
// write entries disabled on the read-only secondary and while the
// settlement window is not registered, and the history's printout with the
// company's logo only when its file exists.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "MensajesGuionados.h"
#include "../collections/FixturaCobranzas.h"
#include "owners/rules/DialogosPropietarios.h"
#include "owners/rules/ImpresionLiquidaciones.h"
#include "owners/windows/AgendaLiquidaciones.h"
#include "owners/windows/LiquidacionesPropietarios.h"
#include "clients/rules/Dialogos.h"
#include "db/ConsultaLista.h"
#include "db/EstadoConexion.h"
#include "report/Reporte.h"
#include "session/Globales.h"
#include "widgets/DBSortGrid.h"
#include "windows/RegistroVentanas.h"
#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

using namespace FixturaCobranzas;
using TTipo = IServicioMensajes::TTipo;

namespace {
// Returns the id of the new row, which the tests later use to find or link it. The settled month
// and year are independent of fecha: the year is 2024 in every row, so a settlement dated today
// with mes 2 still belongs to February 2024. The total travels as text with a decimal point, as in
// "1000.50".
int Liquidacion(int propietario, const QDate &fecha, int mes, const QString &total)
{
    return Insertar(QStringLiteral("INSERT INTO LiquidacionesPropietarios (idPropietario, fecha, mesLiquidado, anioLiquidado, total, idEmpresa) "
                                   "VALUES (:p, :f, :m, 2024, :t, 1) RETURNING idLiquidacion"),
                    {{QStringLiteral("p"), propietario}, {QStringLiteral("f"), fecha}, {QStringLiteral("m"), mes}, {QStringLiteral("t"), total}});
}

// The settlement window and the person editor stand in registered while
// the fixture lives (they answer nothing: cancelled).
struct TRegistradas {
    // With registrar false nothing is registered, which is how a test gets the windows without
    // either dialog. The handlers return an empty optional, so a caller sees the same as when the
    // user cancels.
    explicit TRegistradas(bool registrar)
    {
        if (!registrar) return;
        RegistroVentanas::RegistrarDialogo(DialogosPropietarios::LiquidacionPropABM,
                                           [](QWidget *, const TInicioLiquidacionPropABM &) { return std::optional<TRespuestaLiquidacionPropABM>(); });
        RegistroVentanas::RegistrarDialogo(DialogosClientes::PersonaABM,
                                           [](QWidget *, const TInicioPersonaABM &) { return std::optional<TRespuestaPersonaABM>(); });
    }
    // The registry outlives the fixture, so a handler left in it would change which entries the
    // next test finds enabled. Quitar runs here even when the constructor registered nothing.
    ~TRegistradas()
    {
        RegistroVentanas::Quitar(DialogosPropietarios::LiquidacionPropABM.Clase());
        RegistroVentanas::Quitar(DialogosClientes::PersonaABM.Clase());
    }
};
}

class TstLiquidacionesPropietariosVentana : public QObject {
    Q_OBJECT
private slots:
    // The tests compare formatted text such as "1.250,75", with a dot for thousands and a comma
    // for decimals. Fixing the default locale once, before any test, keeps text formatted with it
    // from depending on the machine's settings.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina)); }

    // On the secondary the new settlements are disabled, not the owner's
    // details; without the settlement window, its entries are disabled.
    void entradasDeEscritura_data()
    {
        QTest::addColumn<bool>("lectura");
        QTest::addColumn<bool>("registrada");
        QTest::newRow("primario") << false << true;
        QTest::newRow("secundario") << true << true;
        QTest::newRow("sin la ventana de liquidación") << false << false;
    }
    void entradasDeEscritura()
    {
        QFETCH(bool, lectura);
        QFETCH(bool, registrada);
        TBaseDePrueba base;
        // Declared before the windows so that the dialogs are already registered, or already
        // absent, when Inicializar runs.
        TRegistradas r(registrada);
        // The mode is global and is set before the windows are built and initialised. It goes back
        // to false before the first comparison, because a failed QCOMPARE returns from the
        // function at once and would leave the following tests in read-only mode. The states
        // checked below are therefore those fixed while the windows were being set up.
        Sesion::ModoLectura = lectura;
        TFAgendaLiquidaciones agenda;
        agenda.Inicializar();
        TFLiquidacionesPropietarios lista;
        lista.Inicializar();
        Sesion::ModoLectura = false;
        QCOMPARE(agenda.ANuevaLiquidacion->isEnabled(), registrada && !lectura);
        QCOMPARE(agenda.ANuevaLiquidacionPropietario->isEnabled(), registrada && !lectura);
        // It only opens the person, also on the secondary (hidden without the person editor).
        QCOMPARE(agenda.ADetallesPropietario->isEnabled(), registrada);
        // Expected enabled in all three data rows, while the list's action of the same name
        // depends on the registration, though not on the read-only mode.
        QVERIFY(agenda.AVerDetalles->isEnabled());
        QCOMPARE(lista.ANuevaLiquidacion->isEnabled(), registrada && !lectura);
        QCOMPARE(lista.AVerDetalles->isEnabled(), registrada);
    }

    // The list: its rows and total; a delete asked first, an invoiced one
    // refused and kept, the other deleted and the list reloaded.
    void listaYEliminar()
    {
        TBaseDePrueba base;
        // Both people get a property here, unlike in the agenda tests; further down the owner
        // combo has to offer them both.
        const int ana = FixturaAlquiler::Persona(QStringLiteral("Ana")), beto = FixturaAlquiler::Persona(QStringLiteral("Beto"));
        FixturaAlquiler::Inmueble(ana, QStringLiteral("A1"), QStringLiteral("Mitre 1"));
        FixturaAlquiler::Inmueble(beto, QStringLiteral("B1"), QStringLiteral("Mitre 2"));
        const QDate hoy = QDate::currentDate();
        // Older than nueva but within the dates the list starts with, so both count: 1000.50 +
        // 250.25 = 1250.75.
        const int vieja = Liquidacion(ana, hoy.addDays(-10), 1, QStringLiteral("1000.50"));
        const int nueva = Liquidacion(beto, hoy, 2, QStringLiteral("250.25"));
        // Falls outside the list's starting dates. If it were counted there would be three rows
        // and a total of 1.349,75 instead of two and 1.250,75.
        Liquidacion(ana, hoy.addDays(-361), 3, QStringLiteral("99"));
        // The payment row ties nueva to this invoice through idLiquidacion and idFacturacion, and
        // that is what makes its delete refused. No payment points to vieja, so it can be deleted.
        const int factura = Insertar(QStringLiteral("INSERT INTO FacturasPropietariosEnc (idEmpresa) VALUES (1) RETURNING idFactura"), {});
        Insertar(QStringLiteral("INSERT INTO PagosAlquilerPropEnc (idPropietario, idLiquidacion, idFacturacion, idEmpresa) "
                                "VALUES (:p, :l, :f, 1) RETURNING idPago"),
                 {{QStringLiteral("p"), beto}, {QStringLiteral("l"), nueva}, {QStringLiteral("f"), factura}});
        TFLiquidacionesPropietarios w;
        w.Inicializar();
        QCOMPARE(w.CBPropietario->currentText(), QStringLiteral("  -- TODOS --"));
        QCOMPARE(w.qInforme->rowCount(), 2);
        QCOMPARE(w.lbTotal->text(), QStringLiteral("1.250,75"));
        // The latest date comes first: row 0 is nueva and row 1 is vieja. The deletes below choose
        // their settlement by these positions.
        QCOMPARE(w.qInforme->Valor(0, QStringLiteral("idLiquidacion")).toInt(), nueva);
        QCOMPARE(w.qInforme->Valor(0, QStringLiteral("periodoLiquidacion")).toString(), QStringLiteral("Febrero de 2024"));
        // The delete works on the grid's current row, so it has to be set before each
        // AEliminarExecute.
        w.DBSGInforme->setCurrentIndex(w.qInforme->index(0, 0));
        {
            // Each delete has its own block, so one script of expected messages is gone before the
            // next one starts.
            TGuion g;
            // The last argument is the answer given to the question: 1 goes ahead, 0 declines. The
            // question comes first even for an invoiced settlement; the refusal is shown only
            // after the user has accepted.
            g.s().Esperar(TTipo::Confirmacion, QString::fromUtf8("¿ Realmente desea ELIMINAR la liquidación seleccionada ?"), 1);
            g.s().Esperar(TTipo::Informacion, QString::fromUtf8("No se puede eliminar la liquidación porque posee honorarios facturados."));
            w.AEliminarExecute();
        }
        QCOMPARE(Contar(QStringLiteral("LiquidacionesPropietarios"), QStringLiteral("idLiquidacion = %1").arg(nueva)), 1);
        {
            TGuion g;
            // Declined, so no second message is expected and vieja must still be in the table.
            g.s().Esperar(TTipo::Confirmacion, QString::fromUtf8("¿ Realmente desea ELIMINAR"), 0);
            w.DBSGInforme->setCurrentIndex(w.qInforme->index(1, 0));
            w.AEliminarExecute();
        }
        QCOMPARE(Contar(QStringLiteral("LiquidacionesPropietarios"), QStringLiteral("idLiquidacion = %1").arg(vieja)), 1);
        {
            TGuion g;
            g.s().Esperar(TTipo::Confirmacion, QString::fromUtf8("¿ Realmente desea ELIMINAR"), 1);
            g.s().Esperar(TTipo::Informacion, QString::fromUtf8("Se eliminó correctamente la liquidación al propietario."));
            // Row 1 is still vieja, since neither of the earlier attempts removed anything.
            w.DBSGInforme->setCurrentIndex(w.qInforme->index(1, 0));
            w.AEliminarExecute();
        }
        QCOMPARE(Contar(QStringLiteral("LiquidacionesPropietarios"), QStringLiteral("idLiquidacion = %1").arg(vieja)), 0);
        // Nothing calls AProcesarExecute between the delete and this check: the delete itself has
        // to reload the rows and the total.
        QCOMPARE(w.qInforme->rowCount(), 1);
        QCOMPARE(w.lbTotal->text(), QStringLiteral("250,25"));
        // One owner chosen (the list offers the company's owners).
        QVERIFY(w.CBPropietario->findData(ana) > 0 && w.CBPropietario->findData(beto) > 0);
        // Choosing an owner takes effect through AProcesarExecute. Ana ends with no rows although
        // one settlement of hers is still stored, the one from 361 days ago, because the dates go
        // on applying together with the owner.
        w.CBPropietario->setCurrentIndex(w.CBPropietario->findData(ana));
        w.AProcesarExecute();
        QCOMPARE(w.qInforme->rowCount(), 0);
        w.CBPropietario->setCurrentIndex(w.CBPropietario->findData(beto));
        w.AProcesarExecute();
        QCOMPARE(w.qInforme->rowCount(), 1);
    }

    // "Nueva Liquidación" from the settlement list and the agenda's tool bar
    // offers the collecting entities when the company has a fiscal one; the
    // history and the agenda's row for one owner do not.
    void nuevaConRecaudadoras_data()
    {
        QTest::addColumn<bool>("enteFiscal");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<bool>("ofrece");
        // Crosses both kinds of entity with the four ways in, eight rows in all. Only the list and
        // the tool bar follow ente; the agenda's row and the history expect false even with a
        // fiscal entity.
        for (bool ente : {true, false}) {
            // Plain C strings because addRow formats its name in printf style, where %s takes a
            // char pointer.
            const char *e = ente ? "fiscal entity" : "no fiscal entity";
            QTest::addRow("list, %s", e) << ente << "lista" << ente;
            QTest::addRow("agenda tool bar, %s", e) << ente << "agenda" << ente;
            QTest::addRow("agenda row, %s", e) << ente << "propietario" << false;
            QTest::addRow("history, %s", e) << ente << "historial" << false;
        }
    }
    void nuevaConRecaudadoras()
    {
        QFETCH(bool, enteFiscal);
        QFETCH(QString, desde);
        QFETCH(bool, ofrece);
        TBaseDePrueba base;
        // The entity is inserted in both cases and only its enteFiscal changes, so the false rows
        // show that having a collecting entity is not enough when it is not the fiscal one.
        EjecutarSQL(QStringLiteral("INSERT INTO EntidadesRecaudadoras (nombre, enteFiscal, idEmpresa) VALUES ('Rentas', :f, 1)"),
                    {{QStringLiteral("f"), enteFiscal ? 1 : 0}});
        const int ana = FixturaAlquiler::Persona(QStringLiteral("Ana"));
        // Ana has no property in this test; this settlement is what ties her to the agenda, whose
        // row 0 is used below.
        Liquidacion(ana, QDate::currentDate().addDays(-2), 1, QStringLiteral("10"));
        std::optional<TInicioLiquidacionPropABM> pedido;
        // Keeps what the window was asked to start with and answers as if cancelled. It captures
        // the local pedido by reference, so it must be taken out of the registry before this
        // function returns.
        RegistroVentanas::RegistrarDialogo(DialogosPropietarios::LiquidacionPropABM, [&](QWidget *, const TInicioLiquidacionPropABM &i) {
            pedido = i;
            return std::optional<TRespuestaLiquidacionPropABM>();
        });
        if (desde == QStringLiteral("lista")) {
            TFLiquidacionesPropietarios lista;
            lista.Inicializar();
            lista.ANuevaLiquidacionExecute();
        } else if (desde == QStringLiteral("historial")) {
            TFHistorialLiquidaciones h;
            h.Inicializar(ana, QStringLiteral("Ana"), QDate::currentDate().addDays(-30), QDate::currentDate());
            h.ANuevaLiquidacionExecute();
        } else {
            TFAgendaLiquidaciones agenda;
            agenda.Inicializar();
            // Stands on Ana's row for both agenda cases, since the tool bar's entry also starts
            // from the current row's owner.
            agenda.DBSGInforme->IrAFila(0);
            if (desde == QStringLiteral("agenda")) agenda.ANuevaLiquidacionExecute();
            else agenda.ANuevaLiquidacionPropietarioExecute();
        }
        // Comes before the checks because a failed one returns immediately, which would leave a
        // handler pointing to a pedido that no longer exists.
        RegistroVentanas::Quitar(DialogosPropietarios::LiquidacionPropABM.Clase());
        // Shows that the dialog was really requested, and guards the dereferences below, which are
        // undefined on an empty optional.
        QVERIFY(pedido);
        QCOMPARE(pedido->mostrarRecaudadoras, ofrece);
        // From the agenda the settlement starts on the owner of the row the
        // user stands on: fixed from the row's menu, still changeable from
        // the tool bar.
        const bool agenda = desde == QStringLiteral("propietario") || desde == QStringLiteral("agenda");
        // The list and the history are expected to leave the owner at 0, and propietarioFijo is
        // compared only for the two agenda cases.
        QCOMPARE(pedido->idPropietario, agenda ? ana : 0);
        if (agenda) QCOMPARE(pedido->propietarioFijo, desde == QStringLiteral("propietario"));
    }

    // With no rows, the detail entries say so.
    void sinFilas()
    {
        TBaseDePrueba base;
        // With both dialogs registered, the messages below can only come from the lack of a row,
        // not from a missing window.
        TRegistradas r(true);
        TFAgendaLiquidaciones agenda;
        agenda.Inicializar();
        TFLiquidacionesPropietarios lista;
        lista.Inicializar();
        TGuion g;
        // One message for each call below, in the same order: three from the agenda, then one from
        // the list.
        g.s().Esperar(TTipo::Informacion, QString::fromUtf8("No seleccionó ningun propietario."));
        g.s().Esperar(TTipo::Informacion, QString::fromUtf8("No seleccionó ningún propietario."));
        g.s().Esperar(TTipo::Informacion, QString::fromUtf8("No seleccionó ningún propietario."));
        g.s().Esperar(TTipo::Informacion, QString::fromUtf8("No seleccinó ninguna liquidación."));
        agenda.AVerDetallesExecute();
        agenda.ANuevaLiquidacionPropietarioExecute();
        agenda.ADetallesPropietarioExecute();
        lista.AVerDetallesExecute();
    }

    // The agenda's row for an owner, and the history it opens on: only that
    // owner's settlements in the dates, with their total.
    void agendaEHistorial()
    {
        TBaseDePrueba base;
        const int ana = FixturaAlquiler::Persona(QStringLiteral("Ana")), beto = FixturaAlquiler::Persona(QStringLiteral("Beto"));
        const QDate hoy = QDate::currentDate();
        Liquidacion(ana, hoy.addDays(-5), 1, QStringLiteral("10"));
        Liquidacion(ana, hoy.addDays(-2), 2, QStringLiteral("20.5"));
        Liquidacion(beto, hoy.addDays(-2), 2, QStringLiteral("7"));
        TFAgendaLiquidaciones agenda;
        agenda.Inicializar();
        // Three settlements give two rows, as the agenda has one per owner and not one per
        // settlement.
        QCOMPARE(agenda.qInforme->rowCount(), 2);
        QCOMPARE(agenda.qInforme->Valor(0, QStringLiteral("Propietario")).toString(), QStringLiteral("Ana"));
        QCOMPARE(agenda.qInforme->Valor(0, QStringLiteral("DescLiquidacion")).toString(), QStringLiteral("Sin alquiles activos"));
        TFHistorialLiquidaciones h;
        // Both of Ana's settlements fall in the thirty days: 10 + 20.5 = 30.50. Beto's 7, dated
        // the same day as one of hers, would make it 37,50 if the owner were not filtered.
        h.Inicializar(ana, QStringLiteral("Ana"), hoy.addDays(-30), hoy);
        QCOMPARE(h.qInforme->rowCount(), 2);
        QCOMPARE(h.lbTotal->text(), QStringLiteral("30,50"));
        // Moving the start to three days ago drops the settlement from five days ago and keeps the
        // one from two days ago, leaving 20,50. The new date is applied by AProcesarExecute.
        h.dtpFechaDesde->setDate(hoy.addDays(-3));
        h.AProcesarExecute();
        QCOMPARE(h.qInforme->rowCount(), 1);
        QCOMPARE(h.lbTotal->text(), QStringLiteral("20,50"));
    }

    // The history's printout: the owner, the rows, the total, and the logo
    // only when the company's logo file exists.
    void impresionHistorial_data()
    {
        QTest::addColumn<bool>("conArchivo");
        QTest::newRow("con logo") << true;
        QTest::newRow("archivo inexistente") << false;
    }
    void impresionHistorial()
    {
        QFETCH(bool, conArchivo);
        TBaseDePrueba base;
        QTemporaryDir dir;
        // The company gets this path in both cases, so the second one tests a path that is set but
        // has no file behind it, not an empty path. The directory and its contents are removed
        // when dir goes out of scope.
        const QString ruta = dir.filePath(QStringLiteral("logo.png"));
        if (conArchivo) {
            QImage logo(20, 20, QImage::Format_RGB32);
            logo.fill(Qt::red);
            QVERIFY(logo.save(ruta));
        }
        // The logo's path comes from the current company, so it has to be in place before Preparar
        // builds the document.
        Sesion::EmpresaActual = std::make_unique<TEmpresa>();
        Sesion::EmpresaActual->rutalogo = ruta;
        const int ana = FixturaAlquiler::Persona(QStringLiteral("Ana"));
        Liquidacion(ana, QDate::currentDate(), 3, QStringLiteral("1234.5"));
        TFHistorialLiquidaciones h;
        h.Inicializar(ana, QStringLiteral("Ana"), QDate::currentDate().addDays(-30), QDate::currentDate());
        // Works on the history's own query, so h is declared first and outlives it.
        TFImpresionHistorialLiquidaciones imp(h.qInforme, 0, 1, 2);
        imp.SetPeriodo(h.dtpFechaDesde->date(), h.dtpFechaHasta->date());
        // The total is handed over as the text the window shows, so 1234.5 must reach the paper as
        // "1.234,50", the same as on screen.
        imp.SetEncabezado(QStringLiteral("Ana"), h.lbTotal->text());
        const TDocumentoImp doc = imp.Preparar();
        const QStringList textos = doc.Textos(0);
        // contains compares whole texts, not fragments: "Total:" and the amount have to be
        // separate items on the page. On a failure the message lists everything the page did hold.
        for (const QString &t : {QStringLiteral("Historial de liquidaciones"), QStringLiteral("Ana"), QStringLiteral("Marzo de 2024"),
                                 QStringLiteral("1.234,50"), QStringLiteral("Total:")})
            QVERIFY2(textos.contains(t), qPrintable(t + QStringLiteral(" no está en ") + textos.join(u'|')));
        // Counts the items on the page with that name: without the file the image has to be left
        // out altogether, not printed as an empty frame.
        QCOMPARE(doc.Items(0, QStringLiteral("QRImageLogo")).size(), conArchivo ? 1 : 0);
    }
};

HALVORIN_PRUEBA(TstLiquidacionesPropietariosVentana)
#include "tst_liquidaciones_propietarios_ventana.moc"
