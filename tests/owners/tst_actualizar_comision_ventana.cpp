// The commission update window: what it shows with and without a billable
// commission, the percentage from an amount typed (at the company's
// decimals), the refusal of a rent of 0, and the accept writing the billable
// percentage; the registry entry answers only when saved.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "../collections/FixturaCobranzas.h"
#include "ApoyoVentanasPropietarios.h"
#include "MensajesGuionados.h"
#include "owners/rules/DialogosPropietarios.h"
#include "owners/windows/ActualizarComision.h"
#include "owners/windows/RegistroPropietarios.h"
#include "session/Globales.h"
#include "widgets/ZupelFloatEdit.h"
#include "windows/RegistroVentanas.h"
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

using namespace FixturaCobranzas;
using namespace ApoyoVentanasPropietarios;
using Tipo = IServicioMensajes::TTipo;

namespace {
// A column name cannot be a bound value, so it is placed in the text with arg, while the id stays
// bound. Callers pass fixed column names.
Currency Leer(const QString &columna, int alquiler)
{
    return Currency::FromVariant(Escalar(QStringLiteral("SELECT %1 FROM Alquileres WHERE idAlquiler = :a").arg(columna),
                                         {{QStringLiteral("a"), alquiler}}));
}

// The commission starts at 5 and the billable percentage at 4. Keeping them different lets a test
// see which of the two a field or a column took its value from.
int Contrato(const QString &renta)
{
    return FixturaAlquiler::Contrato({{QStringLiteral("montoAlquiler"), renta}, {QStringLiteral("porcComisionInmo"), QStringLiteral("5")},
                                      {QStringLiteral("porcComisionFacturable"), QStringLiteral("4")}});
}
}

// Most tests build the window on the stack, load it with Inicializar and call its handlers
// directly, without showing it or running an event loop. The company settings are global and are
// read by the window, so a test that changes them does so before building it. The last test goes
// through the registry instead, where the dialog really opens as modal.
class TstActualizarComisionVentana : public QObject {
    Q_OBJECT
    std::unique_ptr<TBaseDePrueba> m_base;

private slots:
    void initTestCase()
    {
        // The expected texts depend on this locale: a dot for thousands and a comma for decimals,
        // as in 85.000,00. It is set before any window exists because QLocale objects already
        // built do not follow a later change of the default.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        m_base = std::make_unique<TBaseDePrueba>();
        // The registry tests below depend on this registration having been made.
        RegistroPropietarios::Registrar();
    }
    void cleanupTestCase() { m_base.reset(); }
    // Qt Test runs this before each test function and each data row, so a billable commission
    // switched on by one case does not reach the next.
    void init()
    {
        ParametrosEmpresa.decimalesComision = 4;
        ParametrosEmpresa.comisionFacturable = false;
    }

    void registrado() { QVERIFY(RegistroVentanas::DialogoRegistrado(DialogosPropietarios::ActualizarComision)); }

    // The billable fields show only with a billable commission; the amounts
    // follow the percentages.
    void campos_data()
    {
        QTest::addColumn<bool>("comisionFacturable");
        QTest::newRow("sin comisión facturable") << false;
        QTest::newRow("con comisión facturable") << true;
    }
    void campos()
    {
        QFETCH(bool, comisionFacturable);
        ParametrosEmpresa.comisionFacturable = comisionFacturable;
        TFActualizarComision v;
        v.Inicializar(Cargado(Contrato(QStringLiteral("85000"))));
        QCOMPARE(v.Titulo(), QString::fromUtf8("Actualizar comisión inmobiliaria"));
        QCOMPARE(v.LMontoAlquiler->text(), QStringLiteral("85.000,00"));
        // The expected amounts follow from the contract: 5 % of 85000 is 4250 and the billable 4 %
        // is 3400. The four digits of the edit come from decimalesComision, set in init.
        QCOMPARE(v.EPorcComision->Importe(), Currency::FromInt(5));
        QCOMPARE(v.EPorcComision->Digits(), 4);
        QCOMPARE(v.LTotalComision->text(), QStringLiteral("4.250,00"));
        QCOMPARE(v.LMontoFacturar->text(), QStringLiteral("3.400,00"));
        // The window is never shown here, so isVisible would be false for all its widgets.
        // isHidden tells whether a widget was hidden explicitly, which is what the setting
        // decides.
        QCOMPARE(v.EPorcFacturable->isHidden(), !comisionFacturable);
        QCOMPARE(v.LTituloPorcFacturable->isHidden(), !comisionFacturable);
        QCOMPARE(v.LMontoFacturar->isHidden(), !comisionFacturable);
        // The billable amount must follow its percentage, 2 % of 85000 being 1700, even in the row
        // where both fields are hidden.
        v.EPorcFacturable->SetValue(2);
        QCOMPARE(v.LMontoFacturar->text(), QStringLiteral("1.700,00"));
    }

    // 3 000 of a rent of 85 000 is 3,5294 %, saved as both percentages
    // without a billable commission.
    void montoAPorcentajeYAceptar()
    {
        const int alquiler = Contrato(QStringLiteral("85000"));
        TFActualizarComision v;
        v.Inicializar(Cargado(alquiler));
        v.EMontoComision->setText(QStringLiteral("3000"));
        // Setting the text from code moves no focus, so the exit handler that turns the amount
        // into a percentage is called by hand.
        QVERIFY(v.MontoComisionExit());
        QCOMPARE(v.EPorcComision->Importe(), Currency::Parse(QStringLiteral("3.5294")));
        QCOMPARE(v.EPorcComision->text(), QStringLiteral("3,5294"));
        v.AAceptarExecute();
        QCOMPARE(v.result(), int(QDialog::Accepted));
        QCOMPARE(Leer(QStringLiteral("porcComisionInmo"), alquiler), Currency::Parse(QStringLiteral("3.5294")));
        // The contract began with a billable percentage of 4, so reading 3.5294 here proves that
        // the accept replaced it with the commission.
        QCOMPARE(Leer(QStringLiteral("porcComisionFacturable"), alquiler), Currency::Parse(QStringLiteral("3.5294")));
    }

    // With a billable commission the typed billable percentage is saved.
    void aceptarFacturable()
    {
        ParametrosEmpresa.comisionFacturable = true;
        const int alquiler = Contrato(QStringLiteral("85000"));
        TFActualizarComision v;
        v.Inicializar(Cargado(alquiler));
        // Both values differ from the stored 5 and 4 and from each other, so swapped or unsaved
        // fields would be noticed.
        v.EPorcComision->SetValue(6);
        v.EPorcFacturable->SetValue(2.5);
        v.AAceptarExecute();
        QCOMPARE(v.result(), int(QDialog::Accepted));
        QCOMPARE(Leer(QStringLiteral("porcComisionInmo"), alquiler), Currency::FromInt(6));
        QCOMPARE(Leer(QStringLiteral("porcComisionFacturable"), alquiler), Currency::Parse(QStringLiteral("2.5")));
    }

    // A rent of 0 cannot turn an amount into a percentage: the accept says
    // so and writes nothing.
    void sinPrecio()
    {
        const int alquiler = Contrato(QStringLiteral("0"));
        TFActualizarComision v;
        v.Inicializar(Cargado(alquiler));
        // The exit handler is not called this time. The typed amount is still unconverted when the
        // accept runs, so the accept itself has to attempt the conversion and meet the rent of 0.
        v.EMontoComision->setText(QStringLiteral("3000"));
        TGuion g;
        // The expected warning is scripted before the accept, which raises it while running.
        // Completo then confirms that the script was fulfilled, and fallo explains any mismatch.
        g.s().Esperar(Tipo::Advertencia, QStringLiteral("Por favor indique un precio"));
        v.AAceptarExecute();
        QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
        QVERIFY(v.result() != QDialog::Accepted);
        QCOMPARE(Leer(QStringLiteral("porcComisionInmo"), alquiler), Currency::FromInt(5));
    }

    void porRegistro()
    {
        const int alquiler = Contrato(QStringLiteral("85000"));
        // AlAbrir has to come before AbrirDialogo, which does not return until the dialog closes.
        // Its zero timer fires inside the dialog's own event loop, when the window is already the
        // active modal one, and the accept there lets AbrirDialogo return with a value.
        AlAbrir<TFActualizarComision>([](TFActualizarComision &d) {
            d.EPorcComision->SetValue(7);
            d.AAceptarExecute();
        });
        QVERIFY(RegistroVentanas::AbrirDialogo(DialogosPropietarios::ActualizarComision, nullptr, {.idAlquiler = alquiler}).has_value());
        QCOMPARE(Leer(QStringLiteral("porcComisionInmo"), alquiler), Currency::FromInt(7));
    }
};

HALVORIN_PRUEBA(TstActualizarComisionVentana)
#include "tst_actualizar_comision_ventana.moc"
