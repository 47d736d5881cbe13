// The extra charge or credit line dialog: its accept check, how its check
// boxes move one another, a stored line's flags restored, and the
// rescission's "Agregar" opening it through the window registry.
#include "Prueba.h"
#include "MensajesGuionados.h"
#include "collections/rules/DialogosCobranzas.h"
#include "collections/windows/AportesCobranzas.h"
#include "collections/windows/GastoDeAlquilerABM.h"
#include "collections/windows/RegistroCobranzas.h"
#include "contracts/windows/RescisionesABM.h"
#include "session/Globales.h"
#include "widgets/ZupelControles.h"
#include "widgets/ZupelFloatEdit.h"
#include "windows/RegistroVentanas.h"
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using TTipo = IServicioMensajes::TTipo;

namespace {
// The amount goes in as text, so no double takes part and "-250.75" keeps its exact cents. The
// literals must be plain Latin-1.
Currency D(const char *t) { return Currency::Parse(QString::fromLatin1(t)); }

// What the check boxes show, in one comparable text:
// group, "Trasladar monto" shown, "Trasladar monto" checked.
QString Estado(const TFGastoDeAlquilerABM &d)
{
    // isHidden is asked instead of isVisible because these dialogs are never shown, and a child of
    // an unshown window is not visible whatever its own state. isHidden tells only whether the
    // widget itself was hidden. A hidden parent does not count, so "grupo - monto +" is a possible
    // reading.
    return QStringLiteral("grupo %1 monto %2 %3")
        .arg(QChar(d.GBTraslado->isHidden() ? u'-' : u'+'))
        .arg(QChar(d.CBTrasladar->isHidden() ? u'-' : u'+'))
        .arg(QChar(d.CBTrasladar->isChecked() ? u'x' : u'o'));
}
}

// Qt Test runs a slot once per row of the slot with the same name plus "_data", so the two names
// must stay in step. Each slot builds its own dialogs. What outlives a slot is ParametrosEmpresa
// and the window registries, so a slot that changes a setting puts the old value back.
class TstGastoDeAlquiler : public QObject {
    Q_OBJECT
private slots:
    void aceptar_data()
    {
        QTest::addColumn<QString>("descripcion");
        QTest::addColumn<QString>("monto");
        QTest::addColumn<bool>("acepta");
        QTest::newRow("cargo") << "Expensas" << "1500.50" << true;
        // A credit is a negative amount and is accepted. Only zero counts as no amount.
        QTest::newRow("credito negativo") << "Descuento" << "-500" << true;
        QTest::newRow("descripcion vacia") << "" << "100" << false;
        QTest::newRow("descripcion en blanco") << "   " << "100" << false;
        QTest::newRow("monto cero") << "Expensas" << "0" << false;
    }
    void aceptar()
    {
        QFETCH(QString, descripcion);
        QFETCH(QString, monto);
        QFETCH(bool, acepta);
        TFGastoDeAlquilerABM d;
        d.Inicializar(TModoGastoDeAlquilerABM::Alta);
        d.MEDescripcion->setText(descripcion);
        d.SetMonto(Currency::Parse(monto));
        {
            TGuion g;
            // Both causes of refusal, a blank description and a zero amount, give this one
            // message. It has to be scripted before the accept runs.
            if (!acepta) g.s().Esperar(TTipo::Informacion, QStringLiteral("Debe Completar ambos Campos."));
            d.AAceptarExecute();
        }
        // The dialog is never executed. A QDialog's result starts as Rejected, so a refused accept
        // leaves it there and this one comparison serves both kinds of row.
        QCOMPARE(d.result() == QDialog::Accepted, acepta);
        // The rule the accept applies reads each amount with 0,004 more
        // alike: under half a cent is nothing (0,004 is 0 in cents, no amount).
        QCOMPARE(GastoDeAlquilerABM::Validar(descripcion, Currency::Parse(monto) + Currency::FromRaw(40)).isEmpty(), acepta);
        if (acepta) {
            QCOMPARE(d.Linea().descripcion, descripcion);
            QCOMPARE(d.Linea().monto, Currency::Parse(monto));
        }
    }

    // The description box is capped at its column; the amount box takes
    // credits down to its floor.
    void limites()
    {
        // Inicializar is not called here, so the limits must already hold once the dialog is
        // constructed.
        TFGastoDeAlquilerABM d;
        QCOMPARE(d.MEDescripcion->maxLength(), 50);
        QCOMPARE(d.FEMonto->Min(), -99999999.0);
        QCOMPARE(d.FEMonto->Max(), 999999999.0);
        QCOMPARE(d.FEMonto->Digits(), 2);
        QCOMPARE(d.FEMonto->ErrorMessage, QStringLiteral("¡Valor mal ingresado!"));
    }

    // Clicks, in order: "T" the transfer check, "P" delivered paid.
    void casillas_data()
    {
        // The expected transfer flag follows the number of "T" clicks: odd is on, even is off. In
        // "TPTT" the first T opens the group and checks the amount, P hides and unchecks it, the
        // second T closes the group and the third reopens it. The amount stays unchecked because
        // delivered paid is still checked.
        QTest::addColumn<QString>("clics");
        QTest::addColumn<QString>("estado");
        QTest::addColumn<bool>("trasladar");
        QTest::newRow("al abrir") << "" << "grupo - monto + o" << false;
        QTest::newRow("trasladar abre el grupo y marca el monto") << "T" << "grupo + monto + x" << true;
        QTest::newRow("destildar oculta el grupo y deja el monto") << "TT" << "grupo - monto + x" << false;
        QTest::newRow("entregado pagado oculta y destilda el monto") << "TP" << "grupo + monto - o" << true;
        QTest::newRow("quitar entregado pagado lo muestra tildado") << "TPP" << "grupo + monto + x" << true;
        // A line delivered paid is never also carried as an amount, even
        // when the transfer check is clicked again.
        QTest::newRow("pagado y trasladar de nuevo") << "TPTT" << "grupo + monto - o" << true;
    }
    void casillas()
    {
        QFETCH(QString, clics);
        QFETCH(QString, estado);
        QFETCH(bool, trasladar);
        TFGastoDeAlquilerABM d;
        d.Inicializar(TModoGastoDeAlquilerABM::Alta);
        // click() toggles the box and emits clicked as a user's click would, which setChecked does
        // not. Any letter other than "T" falls to delivered paid.
        for (QChar c : clics) (c == u'T' ? d.CBtrasladarALiquidacion : d.CBPagado)->click();
        QCOMPARE(Estado(d), estado);
        const TRespuestaGastoDeAlquilerABM r = d.Linea();
        QCOMPARE(r.trasladarALiquidacion, trasladar);
        QCOMPARE(r.entregaPagoAlProp, d.CBPagado->isChecked());
        QVERIFY(!(r.entregaPagoAlProp && r.trasladaMontoAFactura));
    }

    void excluirDeImpresion_data()
    {
        QTest::addColumn<bool>("permite");
        QTest::newRow("permitido") << true;
        QTest::newRow("no permitido") << false;
    }
    void excluirDeImpresion()
    {
        QFETCH(bool, permite);
        // The setting is changed only while the dialog is constructed, and restored before the
        // first check because a failing QCOMPARE leaves the function at once. The row that differs
        // from the old value therefore passes only if the constructor reads the setting.
        const bool antes = ParametrosEmpresa.permiteExcluirGastos;
        ParametrosEmpresa.permiteExcluirGastos = permite;
        TFGastoDeAlquilerABM d;
        ParametrosEmpresa.permiteExcluirGastos = antes;
        d.Inicializar(TModoGastoDeAlquilerABM::Alta);
        QCOMPARE(d.CBImprimible->isHidden(), !permite);
        // A new line starts with the flag off, so the true found after loading can only come from
        // the loaded line.
        QVERIFY(!d.Linea().imprimible);
        // A loaded line keeps its flag even where the box is not shown.
        d.CargarDesdeDetalle(TLineaGastoDeAlquiler{QStringLiteral("Luz"), D("10"), false, false, false, true});
        QVERIFY(d.Linea().imprimible);
    }

    void cargarDesdeDetalle_data()
    {
        // The three flags are ints because the stored ones have three states: -1 null, 0 false, 1
        // true.
        QTest::addColumn<int>("pagado");    // -1: null
        QTest::addColumn<int>("monto");
        QTest::addColumn<int>("comision");
        QTest::addColumn<bool>("imprimible");
        // The stored line is given no transfer flag of its own. Transfer is expected on in the
        // rows where at least one of the three flags is 1, as in "solo comision", where the amount
        // stays unchecked.
        QTest::addColumn<bool>("trasladar");
        QTest::addColumn<QString>("estado");
        QTest::newRow("ninguna") << 0 << 0 << 0 << false << false << "grupo - monto + o";
        QTest::newRow("nulos como falso") << -1 << -1 << -1 << false << false << "grupo - monto + o";
        QTest::newRow("solo comision") << 0 << 0 << 1 << false << true << "grupo + monto + o";
        QTest::newRow("trasladar monto") << 0 << 1 << 0 << true << true << "grupo + monto + x";
        QTest::newRow("entregado pagado") << 1 << 0 << 1 << false << true << "grupo + monto - o";
    }
    void cargarDesdeDetalle()
    {
        QFETCH(int, pagado);
        QFETCH(int, monto);
        QFETCH(int, comision);
        QFETCH(bool, imprimible);
        QFETCH(bool, trasladar);
        QFETCH(QString, estado);
        // Both branches name the optional type so that the conditional has one type. -1 gives an
        // empty optional, 0 gives false and 1 gives true.
        const auto flag = [](int v) { return v < 0 ? std::optional<bool>() : std::optional<bool>(v == 1); };
        TLineaPago l;
        l.descripcion = QStringLiteral("Reparación");
        l.monto = D("-250.75");
        l.entregaPagoAlProp = flag(pagado);
        l.trasladaMontoAFactura = flag(monto);
        l.incluirEnComision = flag(comision);
        l.imprimible = imprimible;
        TFGastoDeAlquilerABM d;
        d.CargarDesdeDetalle(l);
        QCOMPARE(d.Titulo(), QStringLiteral("Modificacion del Gasto"));
        QCOMPARE(Estado(d), estado);
        const TRespuestaGastoDeAlquilerABM r = d.Linea();
        QCOMPARE(r.descripcion, QStringLiteral("Reparación"));
        QCOMPARE(r.monto, D("-250.75"));
        QCOMPARE(r.trasladarALiquidacion, trasladar);
        // Comparing with 1 folds null and false together, since the dialog's answer has no null
        // state.
        QCOMPARE(r.entregaPagoAlProp, pagado == 1);
        QCOMPARE(r.trasladaMontoAFactura, monto == 1);
        QCOMPARE(r.incluirEnComision, comision == 1);
        QCOMPARE(r.imprimible, imprimible);
    }

    // Start values of the registry's opener, as the owners' windows pass them.
    void inicio()
    {
        TFGastoDeAlquilerABM d;
        d.Iniciar({.modo = u'A', .titulo = QStringLiteral("Nuevo Item"), .mostrarTraslado = false, .mostrarAvisoFactura = true});
        QCOMPARE(d.Titulo(), QStringLiteral("Nuevo Item"));
        QVERIFY(d.CBtrasladarALiquidacion->isHidden());
        QVERIFY(d.GBTraslado->isHidden());
        QVERIFY(!d.PAviso->isHidden());
        TFGastoDeAlquilerABM m;
        // No title is passed, so mode "M" must supply its own. Starting with entregaPagado set
        // must also hide the amount box, just as clicking the check does.
        m.Iniciar({.modo = u'M', .descripcion = QStringLiteral("Mora"), .monto = D("300"), .entregaPagado = true});
        QCOMPARE(m.Titulo(), QStringLiteral("Modificacion del Gasto"));
        QCOMPARE(m.Linea().descripcion, QStringLiteral("Mora"));
        QVERIFY(m.CBPagado->isChecked());
        QVERIFY(m.CBTrasladar->isHidden());
    }

    // With a contract the transfer is not asked; the owner concepts button
    // shows only when the company shows them and their window exists.
    void programarConceptoPropietario()
    {
        const bool antes = ParametrosEmpresa.verCtosProgEnPagos;
        ParametrosEmpresa.verCtosProgEnPagos = true;
        {
            // This block has to run before AgregarPagos below: it needs the setting on and no
            // window registered, to show that the setting alone does not bring the button out.
            TFGastoDeAlquilerABM d;
            d.SetAlquiler(7);
            QVERIFY(d.CBtrasladarALiquidacion->isHidden());
            QVERIFY(d.BB_ProgCon->isHidden());
        }
        // The registered function writes here by reference, so this must live until QuitarPagos.
        // The start values 0 and false differ from the expected ones, so a click that never
        // reaches the function fails the test.
        struct {
            int idAlquiler = 0;
            bool agregar = false;
        } pedido;
        AportesCobranzas::AgregarPagos({AportesCobranzas::Lugar::ConceptosPropietario, QStringLiteral("Conceptos"), false, {},
                                        [&](const AportesCobranzas::TContextoPagos &c) {
                                            pedido = {c.idAlquiler, c.agregar};
                                        }});
        {
            TFGastoDeAlquilerABM d;
            d.SetAlquiler(7);
            QVERIFY(!d.BB_ProgCon->isHidden());
            d.BB_ProgCon->click();
            QCOMPARE(pedido.idAlquiler, 7);
            QVERIFY(pedido.agregar);
        }
        // The window is still registered at this point, so only the setting can hide the button.
        ParametrosEmpresa.verCtosProgEnPagos = false;
        {
            TFGastoDeAlquilerABM d;
            d.SetAlquiler(7);
            QVERIFY(d.BB_ProgCon->isHidden());
        }
        ParametrosEmpresa.verCtosProgEnPagos = antes;
        // The registered function refers to locals of this slot and must not stay in the registry
        // after it returns.
        AportesCobranzas::QuitarPagos(AportesCobranzas::Lugar::ConceptosPropietario);
    }

    // The rescission's "Agregar" opens the registered dialog without
    // "Se entrega pagado al propietario" and keeps the accepted charge.
    void rescisionAgrega()
    {
        RegistroCobranzas::Registrar();
        TFRescisionesABM r;
        bool visto = false, pagadoOculto = false;
        QString titulo;
        // AAgregarExecute blocks while the dialog is open, so the steps are queued first and run
        // inside the dialog's own event loop. Values are only collected here and checked
        // afterwards, because a failing QVERIFY would leave just the lambda.
        QTimer::singleShot(0, this, [&] {
            auto *d = qobject_cast<TFGastoDeAlquilerABM *>(QApplication::activeModalWidget());
            if (!d) return;
            visto = true;
            titulo = d->Titulo();
            // The transfer is switched on before looking at the delivered paid box, so that a
            // closed group is not the reason for it being hidden.
            d->CBtrasladarALiquidacion->click();
            pagadoOculto = d->CBPagado->isHidden();
            d->MEDescripcion->setText(QStringLiteral("Pintura"));
            d->SetMonto(D("12000"));
            d->AAceptarExecute();
            // A refused accept leaves the dialog open and AAgregarExecute would never return.
            // Rejecting it lets the test fail on the checks below instead of hanging.
            if (d->isVisible()) d->reject();
        });
        r.AAgregarExecute();
        QVERIFY(visto);
        QCOMPARE(titulo, QStringLiteral("Nuevo Gasto"));
        QVERIFY(pagadoOculto);
        QCOMPARE(r.Cargos().size(), 1);
        QCOMPARE(r.Cargos().first().descripcion, QStringLiteral("Pintura"));
        QCOMPARE(r.Cargos().first().monto, D("12000"));
        // Cancelled: nothing is added.
        QTimer::singleShot(0, this, [] {
            if (auto *d = qobject_cast<TFGastoDeAlquilerABM *>(QApplication::activeModalWidget())) d->reject();
        });
        r.AAgregarExecute();
        // The one charge is the "Pintura" line accepted earlier on the same window.
        QCOMPARE(r.Cargos().size(), 1);
    }
};

// The moc include after this line is needed because the Q_OBJECT class is declared in a .cpp file.
HALVORIN_PRUEBA(TstGastoDeAlquiler)
#include "tst_gasto_de_alquiler.moc"
