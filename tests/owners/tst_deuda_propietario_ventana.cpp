// The owner debt window and the owner debt answered without a window, each
// through its registered entry: from the contract's payments window and in
// the tenant debt report's owner column.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "../collections/FixturaCobranzas.h"
#include "MensajesGuionados.h"
#include "../collections/ModalDePrueba.h"
#include "base/Funciones.h"
#include "collections/windows/DeudaPorAlquiler.h"
#include "collections/windows/PagosAlquiler.h"
#include "collections/windows/RegistroCobranzas.h"
#include "contracts/windows/RegistroContratos.h"
#include "owners/rules/DeudaPropietario.h"
#include "collections/windows/AportesCobranzas.h"
#include "owners/windows/DetalleDuedaPropietario.h"
#include "owners/windows/RegistroPropietarios.h"
#include "windows/RegistroVentanas.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace FixturaCobranzas;
using Tipo = IServicioMensajes::TTipo;

namespace {
// A contract from 01/01/2024 whose January was collected: 100 000 at 5 %.
int ContratoCobrado(const QVariantMap &cambios = {})
{
    // Three months from 01/01/2024 make a contract that ends on 31/03/2024, the end date
    // elegirOtroAlquiler expects to read in the window.
    QVariantMap c{{QStringLiteral("fecha"), QDate(2024, 1, 1)}, {QStringLiteral("duracionContrato"), 3},
                  {QStringLiteral("montoAlquiler"), QStringLiteral("100000")}};
    // Overrides replace the defaults by key, so a test names only what differs. The duration is
    // read back from the merged map below, which is why this has to come first.
    for (auto it = cambios.begin(); it != cambios.end(); ++it) c[it.key()] = it.value();
    const int alquiler = FixturaAlquiler::Contrato(c);
    // A contract of duration 0 gets no payment, so it has no collected month and nothing owed to
    // the owner. Otherwise January is paid in full, and the owner is due 100 000 less the 5 % fee,
    // that is 95 000.
    if (c.value(QStringLiteral("duracionContrato")).toInt() > 0)
        Pago(alquiler, {{QStringLiteral("NroPago"), 1}, {QStringLiteral("nroMesPagado"), 1}, {QStringLiteral("AnioPagado"), 2024},
                        {QStringLiteral("fecha"), QDate(2024, 1, 10)}, {QStringLiteral("fechaProxVto"), QDate(2024, 2, 10)},
                        {QStringLiteral("idMoneda"), 1}, {QStringLiteral("montoAlquiler"), QStringLiteral("100000")},
                        {QStringLiteral("montoAlquilerConDesctos"), QStringLiteral("100000")},
                        {QStringLiteral("porcComisionInmo"), QStringLiteral("5")},
                        {QStringLiteral("porcComisionFacturable"), QStringLiteral("5")},
                        {QStringLiteral("total"), QStringLiteral("100000")}, {QStringLiteral("aCuenta"), QStringLiteral("100000")}});
    return alquiler;
}

}

// Each test opens its own TBaseDePrueba before it creates a contract, because the expected counts
// and totals suppose that this contract is the only one there.
class TstDeudaPropietarioVentana : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The expected amounts are compared as text, with a dot for thousands and a comma for
        // decimals, as in 95.000,00.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        // The tests reach the owner debt through what is registered here, so this has to run
        // before any window is created.
        RegistroContratos::Registrar();
        RegistroCobranzas::Registrar();
        RegistroPropietarios::Registrar();
    }

    // "Detalle de deuda al propietario" in the payments window opens the
    // registered window on the contract: the owed months and their total,
    // or, with none, the grid hidden and the written text.
    void desdeElDetalleDePagos_data()
    {
        QTest::addColumn<int>("duracion");
        QTest::addColumn<QString>("filas");
        QTest::addColumn<QString>("total");
        // A row is written as its cells joined by a bar: payment number, month, year and amount
        // owed. 100 000 less 5 % gives 95 000, and with a single month the total is the same.
        QTest::newRow("un mes cobrado") << 3 << "1|Enero|2024|95.000,00" << "95.000,00";
        QTest::newRow("sin meses") << 0 << "" << "0,00";
    }
    void desdeElDetalleDePagos()
    {
        QFETCH(int, duracion);
        QFETCH(QString, filas);
        QFETCH(QString, total);
        TBaseDePrueba base;
        // Duration 0 goes together with sinLimite 1, so the second case is a contract without an
        // end and not one with a missing term.
        const int alquiler = ContratoCobrado({{QStringLiteral("duracionContrato"), duracion}, {QStringLiteral("sinLimite"), duracion == 0 ? 1 : 0}});
        TFPagosAlquiler v;
        v.Inicializar(alquiler);
        QVERIFY(v.ADetalleDeudaPropietario->isVisible());
        QString elegido, vistas, deuda, vacio;
        // These starting values differ from what a run of the callback leaves: were the window
        // never to appear, elegido would stay empty and devuelto would stay at -1, and the checks
        // below would fail.
        bool grilla = true;
        Currency devuelto = Currency::FromInt(-1);
        // Set up before the action is triggered. The callback copies what the window shows into
        // locals, as the checks run only after the window has been closed.
        CuandoAparezca<TFDetalleDuedaPropietario>([&](TFDetalleDuedaPropietario *d) {
            elegido = d->DBLAlquiler->currentText();
            QStringList f;
            for (int r = 0; r < d->DBGMeses->rowCount(); ++r) {
                QStringList c;
                for (int k = 0; k < d->DBGMeses->columnCount(); ++k) c << d->DBGMeses->item(r, k)->text();
                f << c.join(u'|');
            }
            vistas = f.join(u';');
            // isHidden() tells whether the widget itself was hidden, whereas isVisible() would
            // also depend on its parents being on screen.
            grilla = !d->DBGMeses->isHidden();
            vacio = d->LSinDeuda->isHidden() ? QString() : d->LSinDeuda->text();
            deuda = d->LDeudaTotal->text();
            devuelto = d->GetDeudaTotal();
            d->reject();
        });
        v.ADetalleDeudaPropietario->trigger();
        // The contract must already be chosen when the window opens, without a click from the
        // user.
        QVERIFY2(elegido.startsWith(QStringLiteral("( X")), qPrintable(elegido));
        QCOMPARE(vistas, filas);
        QCOMPARE(deuda, total);
        // The value handed back to callers must agree with the label, not only the text on screen.
        QCOMPARE(FormatearImporte(devuelto, 2), total);
        QCOMPARE(grilla, !filas.isEmpty());
        // The message is compared in full, so a change of its wording in the window has to be made
        // here as well.
        QCOMPARE(vacio, filas.isEmpty() ? QStringLiteral("No se registra dueda al propietario para el alquiler seleccionado") : QString());
    }

    // The window computes nothing until a contract is chosen; choosing
    // another contract of the owner computes that one.
    void elegirOtroAlquiler()
    {
        TBaseDePrueba base;
        const int alquiler = ContratoCobrado();
        TFDetalleDuedaPropietario d;
        // A contract has no owner of its own in this query: the owner is found through the
        // contract's property.
        const int propietario = Escalar(QStringLiteral("SELECT I.idPropietario FROM Alquileres A JOIN Inmuebles I ON I.idInmueble = A.idInmueble "
                                                       "WHERE A.idAlquiler = :a"), {{QStringLiteral("a"), alquiler}}).toInt();
        d.Inicializar(propietario, QStringLiteral("Dueño"));
        QCOMPARE(d.LPropietario->text(), QStringLiteral("Dueño"));
        QCOMPARE(d.GetDeudaTotal(), Currency());
        QCOMPARE(d.DBLAlquiler->count(), 2); // the empty choice and the contract
        d.SeleccionarAlquiler(alquiler);
        QCOMPARE(d.GetDeudaTotal(), Currency::FromInt(95000));
        QCOMPARE(d.LGarantizado->text(), QStringLiteral("ALQUILER NO GARANTIZADO"));
        QCOMPARE(d.LInicio->text(), QStringLiteral("01/01/2024"));
        // Three months from 01/01/2024 end on the day before 01/04/2024.
        QCOMPARE(d.LFin->text(), QStringLiteral("31/03/2024"));
        QCOMPARE(d.LDiaVto->text(), QStringLiteral("10"));
    }

    // The tenant debt report's owner column answers through the registered
    // entry: each contract's owner debt, and its total.
    void columnaDelInformeDeDeudas()
    {
        TBaseDePrueba base;
        // The longer term does not change the owner's debt: only January was collected, so it
        // stays at 95 000.
        const int alquiler = ContratoCobrado({{QStringLiteral("duracionContrato"), 36}});
        // Checked first, so that a missing registration fails here and not later as a wrong
        // amount.
        QVERIFY(AportesCobranzas::Registrados().deudasPropietarios);
        TFDeudaPorAlquiler v;
        QVERIFY(!v.CBPropietarios->isHidden());
        v.CBPropietarios->setChecked(true);
        // Takes the place of the user's choice of filters and hands back the ones received,
        // unchanged.
        v.ElegirFiltro = [](const Alquileres::TFiltrosAlquileres &f) { return std::optional<Alquileres::TFiltrosAlquileres>(f); };
        TGuion g;
        // The confirmation has to be scripted before the run that asks for it; Completo() then
        // tells whether the script was fulfilled.
        g.s().Esperar(Tipo::Confirmacion, {}, 1);
        v.AProcesarExecute();
        QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
        QCOMPARE(int(v.Filas().size()), 1);
        QCOMPARE(v.Filas()[0].idAlquiler, alquiler);
        // Compared with the rule's own answer and then with a fixed amount, so an error shared by
        // the report and the rule still shows.
        QCOMPARE(v.Filas()[0].deudaPropietario, DeudaPropietario::DeudaTotal(alquiler));
        QCOMPARE(v.Filas()[0].deudaPropietario, Currency::FromInt(95000));
        QCOMPARE(v.LDeudaPropietarios->text(), QStringLiteral("95.000,00"));
    }
};

// The class uses Q_OBJECT inside a .cpp file, so its moc output has to be included after it.
HALVORIN_PRUEBA(TstDeudaPropietarioVentana)
#include "tst_deuda_propietario_ventana.moc"
