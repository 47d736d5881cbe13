// The owner settlement window's own part: the VAT panel following the
// collecting entity, a payment picked twice listed once, the proposed range
// in December, manual detail giving one invoice, the invoice details after
// a guaranteed month, the saved settlement's print caption, the summary
// question, the refusals on the income lines, the manual text's limit, the
// extra items of an invoice, the invoice preview of the owner payment
// window, the start values of the registry, and the save: one settlement
// written, or, when it fails, nothing written and the window kept open.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "MensajesGuionados.h"
#include "ApoyoVentanasPropietarios.h"
#include "../collections/FixturaCobranzas.h"
#include "owners/rules/ArmadoReciboProp.h"
#include "owners/rules/ImpresionLiquidacion.h"
#include "owners/rules/LiquidacionPropABM.h"
#include "owners/windows/AlarmasDeLiquidacion.h"
#include "owners/windows/AlquileresNoPagosAprop.h"
#include "owners/windows/ImpresionReciboProp.h"
#include "owners/windows/LiquidacionPropABM.h"
#include "owners/windows/PagoAPropietarioABM.h"
#include "owners/windows/RegistroPropietarios.h"
#include "base/Funciones.h"
#include "report/Reporte.h"
#include "session/Globales.h"
#include "widgets/ZupelFloatEdit.h"
#include "windows/RegistroVentanas.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace FixturaCobranzas;
using TTipo = IServicioMensajes::TTipo;

namespace {
// Expected amounts are written as plain digits ("37600", "-500"); the labels are compared with
// formatted text such as "37.600,00" instead.
Currency D(const char *t) { return Currency::Parse(QString::fromLatin1(t)); }

using ApoyoVentanasPropietarios::AlAbrir;

// An owner's contract with collected payments of 20,000 a month (5 %
// billable, 6 % full commission), January, February and March 2024.
struct TFixtura {
    // Row ids, filled by the constructor. They stay 0 if the contract or its owner is not found.
    int alquiler = 0, propietario = 0;
    // Payment ids in month order: pagos[0] is January, pagos[1] February, pagos[2] March. Tests
    // rely on this position, as when inicioDelRegistro pairs pagos[1] with month 2.
    std::vector<int> pagos;
    // cantidad is the number of months collected, counted from January. The counter also serves as
    // the calendar month of each date, so it must not go past 12.
    explicit TFixtura(int cantidad = 3)
    {
        alquiler = FixturaAlquiler::Contrato({{QStringLiteral("montoAlquiler"), QStringLiteral("20000")}});
        // The contract has no owner of its own in this query: the owner is the one of the property
        // it rents, hence the join through Inmuebles.
        propietario = Escalar(QStringLiteral("SELECT I.idPropietario FROM Alquileres A JOIN Inmuebles I ON I.idInmueble = A.idInmueble "
                                             "WHERE A.idAlquiler = :a"), {{QStringLiteral("a"), alquiler}}).toInt();
        // A fixed name gives the summary and the owner panel a text the tests can look for.
        EjecutarSQL(QStringLiteral("UPDATE Personas SET Nombre = 'Ana Dueña' WHERE idPersona = :p"), {{QStringLiteral("p"), propietario}});
        // The rates are stored on the payment itself. For one month of 20,000 the full commission
        // is 1,200 (6 %) and the billable fee 1,000 (5 %); the settlement's expenses follow the
        // first, the invoice's fees the second.
        for (int m = 1; m <= cantidad; ++m)
            pagos.push_back(Pago(alquiler, {{QStringLiteral("NroPago"), m}, {QStringLiteral("NroMesPagado"), m},
                                            {QStringLiteral("AnioPagado"), 2024}, {QStringLiteral("fecha"), QDate(2024, m, 10)},
                                            {QStringLiteral("montoAlquiler"), QStringLiteral("20000")},
                                            {QStringLiteral("montoAlquilerConDesctos"), QStringLiteral("20000")},
                                            {QStringLiteral("idMoneda"), 1}, {QStringLiteral("porcComisionInmo"), QStringLiteral("6")},
                                            {QStringLiteral("porcComisionFacturable"), QStringLiteral("5")},
                                            {QStringLiteral("total"), QStringLiteral("20000")}}));
        // With 41 as the last receipt of branch 1, the next owner receipt is 0001-00000042, the
        // number detallesEImpresion expects.
        EjecutarSQL(QStringLiteral("UPDATE SeriesRecibos SET sucursal = 1, recibo = 41 WHERE idEmpresa = 1 AND tipo = 'P'"));
        // Comes after the rows above are written. Tests that change Parametros later with SQL call
        // it again before opening the next window.
        CargarParametros();
    }
};

// The company invoices VAT at the rate given (0: it does not).
void FacturaIva(const char *porcentaje)
{
    // The comparison is strict, so "0" turns invoicing off as well as setting the rate to zero.
    // The current company must exist, since the pointer is used without a test.
    EmpresaActual()->facturaIva = D(porcentaje) > Currency();
    EmpresaActual()->porcIva = D(porcentaje);
}

// A window on a new settlement of the fixture's owner for January 2024,
// with the given payments added.
void Preparar(TFLiquidacionPropABM &w, const TFixtura &f, std::initializer_list<int> cuales)
{
    // The date goes in before Inicializar, which proposes the period from it. SetPeriodo then
    // replaces that proposal, so January is settled although "today" is in February.
    w.SetHoy(QDate(2024, 2, 5));
    w.Inicializar(TModoLiquidacionPropABM::Alta, 0);
    w.SetPropietario(f.propietario);
    // Month, year, last month, last year. Zeros in the last two mean a single month, not a range.
    w.SetPeriodo({1, 2024, 0, 0});
    // The numbers are positions in f.pagos, not payment ids, and must be below the fixture's month
    // count. With an empty list the window has its owner and period but no payments, which
    // mismoPagoDosVeces and alarmasTrasGenerar start from.
    for (int i : cuales) w.AgregarPagoAlquiler(f.pagos[size_t(i)]);
}

// The extra-line dialog answers a line without being shown.
void LineaGuionada(const QString &descripcion, const char *monto)
{
    // Parsed here so that the handler keeps its own Currency and not the caller's character
    // pointer.
    const Currency m = D(monto);
    // The registration is global and stays until cleanup() removes it, so the dialog gives the
    // same line however often it is opened within a test.
    RegistroVentanas::RegistrarDialogo(DialogosCobranzas::GastoDeAlquilerABM,
                                       [descripcion, m](QWidget *, const TInicioGastoDeAlquilerABM &) -> std::optional<TRespuestaGastoDeAlquilerABM> {
                                           // The start values are ignored: the same answer serves
                                           // an income line in refusalsOnLines and an invoice item
                                           // in itemsDeFactura.
                                           TRespuestaGastoDeAlquilerABM r;
                                           r.descripcion = descripcion;
                                           r.monto = m;
                                           return r;
                                       });
}
}

// Drives the settlement window without showing it, by calling its handlers directly. Tests that
// need data declare TBaseDePrueba first, then the fixture, then the window; locals are destroyed
// in reverse order, so the window goes before the database. Messages are scripted through a
// TGuion, and one with no Esperar stands for an action expected to ask nothing.
class TstLiquidacionVentana : public QObject {
    Q_OBJECT
private slots:
    // Argentine Spanish groups thousands with a point and puts a comma before the decimals, the
    // form of the expected texts such as "37.600,00".
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina)); }
    // QtTest runs this after each data row too, and also when a check failed and left the test
    // early, so global state does not reach the next test.
    void cleanup()
    {
        // Called even when the test registered no dialog, so removing an absent entry has to be
        // harmless.
        RegistroVentanas::Quitar(DialogosCobranzas::GastoDeAlquilerABM.Clase());
        // The pointer is tested because a test may end without a current company;
        // periodoDelResumen, for one, opens no database.
        if (EmpresaActual()) FacturaIva("0");
    }

    // The VAT panel shows the company's rate, disappears with rate 0 once a
    // collecting entity is picked, and comes back with "Sin definir ".
    void ivaSegunRecaudadora_data()
    {
        QTest::addColumn<QString>("porcIva");
        QTest::addColumn<bool>("visible");
        QTest::newRow("company invoices VAT") << "21" << true;
        QTest::newRow("company without VAT") << "0" << false;
    }
    // Goes from no entity to "Rentas" and back, checking the panel, the field and the engine's
    // rate. With the "0" row the panel stays hidden throughout; with "21" it must show, hide and
    // show again with 21 restored, so the company's own rate may not be overwritten by the pick.
    void ivaSegunRecaudadora()
    {
        QFETCH(QString, porcIva);
        QFETCH(bool, visible);
        TBaseDePrueba base;
        // Inserted before Inicializar so that the entity is there when the list is filled. It
        // lands at index 1, after the fixed "Sin definir " entry.
        EjecutarSQL(QStringLiteral("INSERT INTO EntidadesRecaudadoras (nombre, enteFiscal, idEmpresa) VALUES ('Rentas', 1, 1)"));
        FacturaIva(qPrintable(porcIva));
        TFLiquidacionPropABM w;
        w.Inicializar(TModoLiquidacionPropABM::Alta, 0);
        w.MostrarRecaudadoras(true);
        QCOMPARE(w.DBMRecaudadoras->itemText(0), QStringLiteral("Sin definir "));
        QCOMPARE(w.DBMRecaudadoras->itemText(1), QStringLiteral("Rentas"));
        // isVisibleTo asks whether the panel would show if the window did. isVisible would be
        // false for a child widget here, as the window itself is not shown.
        QCOMPARE(w.PFacturaIva->isVisibleTo(&w), visible);
        QCOMPARE(w.FEPorcIVA->Importe(), D(qPrintable(porcIva)));
        w.DBMRecaudadoras->setCurrentIndex(1);
        // Setting the index from code emits no activated() signal, which Qt keeps for a user's
        // choice, so the handler is called by hand with the same index.
        w.RecaudadoraElegida(1);
        QVERIFY(!w.PFacturaIva->isVisibleTo(&w));
        QCOMPARE(w.FEPorcIVA->Importe(), Currency());
        // The engine's rate is checked beside the field's, so that the percentage on screen and
        // the one used to settle cannot drift apart.
        QCOMPARE(w.Motor().GetPorcIva(), Currency());
        w.DBMRecaudadoras->setCurrentIndex(0);
        w.RecaudadoraElegida(0);
        QCOMPARE(w.PFacturaIva->isVisibleTo(&w), visible);
        QCOMPARE(w.FEPorcIVA->Importe(), D(qPrintable(porcIva)));
        QCOMPARE(w.Motor().GetPorcIva(), D(qPrintable(porcIva)));
    }

    // Picking the same payment again (through the picker or by id) lists it once.
    void mismoPagoDosVeces()
    {
        TBaseDePrueba base;
        TFixtura f;
        TFLiquidacionPropABM w;
        Preparar(w, f, {});
        for (int vez = 0; vez < 2; ++vez) {
            // The handler is set before SeleccionarAlquileres, because that call opens the picker
            // and the handler has to act while it is open.
            AlAbrir<TFAlquileresNoPagosAprop>([&](TFAlquileresNoPagosAprop &d) {
                // The row is found by payment id, since the picker may list the three months in
                // another order. Grid rows and Lista() share the same index.
                for (int i = 0; i < d.DBGAlquileres->rowCount(); ++i)
                    if (d.Lista()[size_t(i)].idPagoAlquiler == f.pagos[0]) d.DBGAlquileres->selectRow(i);
                d.AAceptarExecute();
            });
            w.SeleccionarAlquileres();
        }
        w.AgregarPagoAlquiler(f.pagos[0]);
        QCOMPARE(w.DBSGPagos->rowCount(), 1);
        QCOMPARE(w.Motor().Alquileres()[0].idPagoAlquiler, f.pagos[0]);
        QVERIFY(!w.gProgreso->isVisible());
    }

    // Without an owner nothing is picked.
    void sinPropietario()
    {
        TBaseDePrueba base;
        TFLiquidacionPropABM w;
        w.Inicializar(TModoLiquidacionPropABM::Alta, 0);
        TGuion g;
        // The messages follow the order of the three calls below. Without an owner, Generar stops
        // at the missing rents: that is the text it gives, not the one about the owner.
        g.s().Esperar(TTipo::Informacion, QStringLiteral("Debe seleccionar el propietario."));
        g.s().Esperar(TTipo::Informacion, QStringLiteral("Debe seleccionar el propietario."));
        g.s().Esperar(TTipo::Informacion, QStringLiteral("Debe seleccionar los alquileres pagos que desea liquidarle al propietario."));
        w.SeleccionarAlquileres();
        w.NuevoPagoGarantizado();
        w.Generar();
        // The accept action appears with a successful generation, as rangoPropuesto shows, so a
        // refused one must leave nothing to save.
        QVERIFY(!w.AAceptar->isVisible());
    }

    // The range a new settlement proposes ends next month; in December no
    // last month is chosen, and a range left so settles one month.
    void rangoPropuesto_data()
    {
        QTest::addColumn<QDate>("hoy");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<int>("mesHastaLiquidado");
        // From March the range runs to April, month 4. From December the next month would be 13,
        // so the last month stays unchosen and is read as 0, which settles December alone.
        QTest::newRow("March") << QDate(2024, 3, 5) << QStringLiteral("Abril") << 4;
        QTest::newRow("December") << QDate(2024, 12, 5) << QString() << 0;
    }
    void rangoPropuesto()
    {
        QFETCH(QDate, hoy);
        QFETCH(QString, hasta);
        QFETCH(int, mesHastaLiquidado);
        TBaseDePrueba base;
        TFixtura f(1);
        TFLiquidacionPropABM w;
        w.SetHoy(hoy);
        w.Inicializar(TModoLiquidacionPropABM::Alta, 0);
        // The list of months counts from 0: March is index 2, December 11.
        QCOMPARE(w.PPeriodos->Cbmes->currentIndex(), hoy.month() - 1);
        // An empty QString compares equal to the empty text a QComboBox gives when no entry is
        // chosen, which is the December case.
        QCOMPARE(w.PPeriodos->CbmesH->currentText(), hasta);
        QVERIFY(!w.PCPrincipal->isTabVisible(w.PCPrincipal->indexOf(w.TSDetalle)));
        w.SetPropietario(f.propietario);
        // January's payment is settled here under March or December: a payment's month need not be
        // the settled one.
        w.AgregarPagoAlquiler(f.pagos[0]);
        w.CambiarPeriodo();
        // The button names the mode it would switch to. Once the range is on, it offers going back
        // to a single month.
        QCOMPARE(w.PPeriodos->B_SelPeriodo->text(), QStringLiteral("Liquidar Solo un mes"));
        QCOMPARE(w.PPeriodos->LPeriodoDesde->text(), QStringLiteral("Desde el mes de:"));
        QVERIFY(w.GenerarLiquidacion());
        QCOMPARE(w.Motor().GetPeriodo().mes, hoy.month());
        QCOMPARE(w.Motor().GetPeriodo().mesHasta, mesHastaLiquidado);
        QVERIFY(w.PCPrincipal->isTabVisible(w.PCPrincipal->indexOf(w.TSDetalle)));
        // The period is locked after generation, so the panel cannot show another month than the
        // one the figures were generated for.
        QVERIFY(!w.PPeriodos->isEnabled());
        QVERIFY(w.AAceptar->isVisible());
    }

    // Manual detail puts every rent into one invoice, whatever the limit.
    void detalleManual_data()
    {
        QTest::addColumn<bool>("manual");
        QTest::addColumn<int>("facturas");
        QTest::newRow("one rent per invoice") << false << 3;
        QTest::newRow("manual detail") << true << 1;
    }
    // With a limit of 1 the three rents give 3 invoices. The manual row keeps the same limit and
    // still gets 1, so it shows that the limit is ignored and not merely unset.
    void detalleManual()
    {
        QFETCH(bool, manual);
        QFETCH(int, facturas);
        TBaseDePrueba base;
        TFixtura f;
        TFLiquidacionPropABM w;
        Preparar(w, f, {0, 1, 2});
        w.SELimiteAlquileres->setValue(1);
        w.CBDetalleManual->setChecked(manual);
        // The limit has no effect on manual detail, so its field goes away when the box is ticked,
        // and the action to describe the properties takes its place.
        QCOMPARE(w.SELimiteAlquileres->isVisibleTo(&w), !manual);
        QCOMPARE(w.ADetallarInmuebles->isVisible(), manual);
        QVERIFY(w.GenerarLiquidacion());
        QCOMPARE(int(w.Motor().Facturas().size()), facturas);
        // The split into invoices depends on this box, so it is locked once the invoices exist.
        QVERIFY(!w.CBDetalleManual->isEnabled());
    }

    // A guaranteed month in the list leaves the invoice details disabled.
    void detallesTrasGarantizado_data()
    {
        QTest::addColumn<bool>("garantizado");
        QTest::newRow("collected only") << false;
        QTest::newRow("with a guaranteed month") << true;
    }
    // The guaranteed month adds a second line to the list, yet PagosAlquilerEnc still holds just
    // January's collected payment after generating: the new month lives in memory until the save.
    void detallesTrasGarantizado()
    {
        QFETCH(bool, garantizado);
        TBaseDePrueba base;
        TFixtura f(1);
        TFLiquidacionPropABM w;
        Preparar(w, f, {0});
        if (garantizado) w.AgregarMesGarantizado(f.alquiler, 2024, 2, 2);
        QCOMPARE(w.DBSGPagos->rowCount(), garantizado ? 2 : 1);
        // The first payment added locks the owner, so a list cannot end up with rents picked for
        // one owner and settled to another.
        QCOMPARE(w.PPropietario->isEnabled(), false);
        QVERIFY(w.GenerarLiquidacion());
        QCOMPARE(w.AVerDetallesFactura->isEnabled(), !garantizado);
        // Nothing is written before the save.
        QCOMPARE(Escalar(QStringLiteral("SELECT COUNT(*) FROM PagosAlquilerEnc WHERE idAlquiler = :a"), {{QStringLiteral("a"), f.alquiler}})
                     .toInt(),
                 1);
    }

    // The save writes one settlement and closes with OK; the summary
    // question comes only with the flag, and "Yes" previews the summary.
    void guardarYResumen_data()
    {
        QTest::addColumn<bool>("preguntar");
        // Used twice: as the scripted answer (1 yes, 0 no) and as the number of previews expected,
        // since one "yes" opens one summary.
        QTest::addColumn<int>("respuesta");
        QTest::newRow("flag off") << false << 0;
        QTest::newRow("flag on, no") << true << 0;
        QTest::newRow("flag on, yes") << true << 1;
    }
    void guardarYResumen()
    {
        QFETCH(bool, preguntar);
        QFETCH(int, respuesta);
        TBaseDePrueba base;
        TFixtura f;
        TFLiquidacionPropABM w;
        Preparar(w, f, {0, 1});
        w.SetPreguntarImprimirResumen(preguntar);
        QStringList vistos;
        // Stands in for the preview and reads the prepared document. A failed QVERIFY in a lambda
        // leaves the lambda and not the test; if one of the first four fails, vistos stays empty
        // and the count below fails in the "yes" row too.
        w.SetVisorResumen([&](QWidget *, const TFImpresionLiquidacion &r) {
            const TDocumentoImp doc = r.Preparar();
            QVERIFY(doc.BuscarTexto(QStringLiteral("Ana Dueña")));
            QVERIFY(doc.BuscarTexto(QStringLiteral("Enero de 2024")));
            QVERIFY(doc.BuscarTexto(QStringLiteral("Factura 1")));
            QVERIFY(doc.BuscarTexto(QStringLiteral("Honorarios")));
            vistos << w.LTotalACobrar->text();
            QVERIFY(doc.BuscarTexto(w.LTotalACobrar->text()));
        });
        QVERIFY(w.GenerarLiquidacion());
        // 40,000 collected less the full commission of 2,400.
        QCOMPARE(w.LIngresos->text(), QStringLiteral("40.000,00"));
        QCOMPARE(w.LEgresos->text(), QStringLiteral("2.400,00"));
        QCOMPARE(w.LTotalACobrar->text(), QStringLiteral("37.600,00"));
        // Ticked after generating: the deposit mark is read at the save and takes no part in the
        // figures.
        w.CBDepositadoEnBanco->setChecked(true);
        {
            TGuion g;
            if (preguntar) g.s().Esperar(TTipo::Confirmacion, QStringLiteral("Se generó correctamente la liquidación, desea imprimir el resumen ?"),
                                         respuesta);
            w.AAceptarExecute();
        }
        // The window was not run with exec(), but accept() still stores its result, which is what
        // the caller would receive.
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(vistos.size(), respuesta);
        const int id = w.GetIdLiquidacion();
        QVERIFY(id > 0);
        QCOMPARE(Contar(QStringLiteral("LiquidacionesPropietarios")), 1);
        QCOMPARE(Escalar(QStringLiteral("SELECT depositadoEnBanco FROM LiquidacionesPropietarios WHERE idLiquidacion = :l"),
                         {{QStringLiteral("l"), id}}).toInt(),
                 1);
        QCOMPARE(Currency::FromVariant(Escalar(QStringLiteral("SELECT total FROM LiquidacionesPropietarios WHERE idLiquidacion = :l"),
                                               {{QStringLiteral("l"), id}})),
                 D("37600"));
        // A filled idPagoApropietario marks a rent as paid out to its owner. Both rents must carry
        // it, or they could be settled again.
        for (int p : {f.pagos[0], f.pagos[1]})
            QVERIFY(!Escalar(QStringLiteral("SELECT idPagoApropietario FROM PagosAlquilerEnc WHERE idPago = :p"), {{QStringLiteral("p"), p}})
                         .isNull());
    }

    // A save that fails (another user paid a rent out meanwhile) warns,
    // writes nothing and keeps the window open with its lines; the retry
    // writes it all.
    void guardarFallido()
    {
        TBaseDePrueba base;
        TFixtura f;
        TFLiquidacionPropABM w;
        Preparar(w, f, {0, 1});
        w.SetPreguntarImprimirResumen(false);
        QVERIFY(w.GenerarLiquidacion());
        // Kept outside the block, because the id is needed further down to undo this payment.
        int otro = 0;
        {
            // A second engine on the same database plays the other user. It pays out February
            // after the window has generated, so the window still believes both rents are free
            // when it saves.
            TDMPagoAPropietario m;
            m.AgregarPagoAlquiler(f.pagos[1]);
            TDMPagoAPropietario::TDatosPago d;
            d.idPropietario = f.propietario;
            d.fecha = QDate(2024, 2, 5);
            d.mes = 2;
            d.anio = 2024;
            otro = m.Guardar(d);
        }
        {
            TGuion g;
            // The general text and the cause are joined by "\r" in a single message, so the whole
            // string has to match.
            g.s().Esperar(TTipo::Error, QStringLiteral("No se pudo realizar la operación.\rOtro usuario ya le pagó al propietario"));
            w.AAceptarExecute();
        }
        // 0 is a dialog's result before accept() runs, so the window has not closed with OK.
        QCOMPARE(w.result(), 0);
        // The id stays 0 after the failure, so the retry writes a new settlement instead of
        // pointing to one that was undone.
        QCOMPARE(w.GetIdLiquidacion(), 0);
        QCOMPARE(Contar(QStringLiteral("LiquidacionesPropietarios")), 0);
        QCOMPARE(Contar(QStringLiteral("IngresosLiquidacion")), 0);
        // The other user's payment belongs to no settlement, so its idLiquidacion is null and the
        // condition leaves it out of the count.
        QCOMPARE(Escalar(QStringLiteral("SELECT COUNT(*) FROM PagosAlquilerPropEnc WHERE idLiquidacion IS NOT NULL")).toInt(), 0);
        // January was free and only February was taken: the failure on one rent must not leave the
        // other marked as paid out.
        QVERIFY(Escalar(QStringLiteral("SELECT idPagoApropietario FROM PagosAlquilerEnc WHERE idPago = :p"), {{QStringLiteral("p"), f.pagos[0]}})
                    .isNull());
        QCOMPARE(w.DBGIngresos->item(0, 0)->text(), QStringLiteral("Factura 1"));
        QCOMPARE(w.LTotalACobrar->text(), QStringLiteral("37.600,00"));
        // The other payment undone, the retry goes through.
        EjecutarSQL(QStringLiteral("UPDATE PagosAlquilerEnc SET idPagoApropietario = NULL WHERE idPago = :p"), {{QStringLiteral("p"), f.pagos[1]}});
        // Deleted after the rent's reference to it is cleared, so no rent points to a missing
        // payment.
        EjecutarSQL(QStringLiteral("DELETE FROM PagosAlquilerPropEnc WHERE idPago = :p"), {{QStringLiteral("p"), otro}});
        {
            // No message is expected: the summary question was switched off above, and the same
            // lines are saved without generating again.
            TGuion g;
            w.AAceptarExecute();
        }
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(Contar(QStringLiteral("LiquidacionesPropietarios")), 1);
    }

    // The income lines refuse what does not apply to them.
    void refusalsOnLines_data()
    {
        QTest::addColumn<int>("fila"); // 0: the invoice's line; 1: a manual line
        QTest::addColumn<QString>("accion");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("delete an invoice") << 0 << "eliminar" << "No puede eliminar una factura.";
        QTest::newRow("items of a manual line") << 1 << "items" << "El ingreso no es una factura.";
        QTest::newRow("details of a manual line") << 1 << "detalles" << "El ingreso no es una factura.";
    }
    // Builds one invoice line and one manual line, tries a refused action on the chosen row and
    // checks that rows and total are unchanged. Then it deletes the manual line, so the refusal is
    // seen to depend on the line's kind.
    void refusalsOnLines()
    {
        QFETCH(int, fila);
        QFETCH(QString, accion);
        QFETCH(QString, mensaje);
        TBaseDePrueba base;
        TFixtura f(1);
        TFLiquidacionPropABM w;
        Preparar(w, f, {0});
        QVERIFY(w.GenerarLiquidacion());
        LineaGuionada(QStringLiteral("Reintegro"), "150");
        {
            TGuion g;
            // Answer 0 keeps the amount as a line of its own, making 20,000 + 150 = 20,150. With
            // answer 1, as in itemsDeFactura, the amount becomes an item of the invoice.
            g.s().Esperar(TTipo::Confirmacion, QStringLiteral("¿El ingreso se debe imprimir en la factura?"), 0);
            w.AgregarIngreso();
        }
        QCOMPARE(w.DBGIngresos->rowCount(), 2);
        QCOMPARE(w.LIngresos->text(), QStringLiteral("20.150,00"));
        // The actions below take no row argument; they work on the current one.
        w.DBGIngresos->setCurrentCell(fila, 0);
        {
            TGuion g;
            // Deleting asks first and refuses after the "yes", so two messages come in this order.
            // The other two actions refuse at once.
            if (accion == QStringLiteral("eliminar"))
                g.s().Esperar(TTipo::Confirmacion, QStringLiteral("¿ Realmente desea ELIMINAR el ingreso seleccionado ?"), 1);
            g.s().Esperar(TTipo::Informacion, mensaje);
            if (accion == QStringLiteral("eliminar")) w.EliminarIngreso();
            else if (accion == QStringLiteral("items")) w.ItemsExtra();
            else w.VerDetallesFactura();
        }
        QCOMPARE(w.DBGIngresos->rowCount(), 2);
        QCOMPARE(w.LIngresos->text(), QStringLiteral("20.150,00"));
        // The manual line itself can go.
        w.DBGIngresos->setCurrentCell(1, 0);
        {
            TGuion g;
            g.s().Esperar(TTipo::Confirmacion, QStringLiteral("¿ Realmente desea ELIMINAR el ingreso seleccionado ?"), 1);
            w.EliminarIngreso();
        }
        QCOMPARE(w.DBGIngresos->rowCount(), 1);
        QCOMPARE(w.LIngresos->text(), QStringLiteral("20.000,00"));
    }

    // An item typed negative reduces its invoice; removing it restores it;
    // the expense "Agregar" answered "yes" opens the same items.
    void itemsDeFactura()
    {
        TBaseDePrueba base;
        TFixtura f(1);
        TFLiquidacionPropABM w;
        Preparar(w, f, {0});
        QVERIFY(w.GenerarLiquidacion());
        LineaGuionada(QStringLiteral("Arreglo"), "-500");
        w.DBGIngresos->setCurrentCell(0, 0);
        // Opened by the "yes" given to AgregarEgreso below. The item is taken when Agregar runs,
        // not when the dialog is accepted: it closes with reject() and the invoice still drops to
        // 19,500.
        AlAbrir<TFDeduccionesFacturaABM>([](TFDeduccionesFacturaABM &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Items extra de la factura"));
            QCOMPARE(d.LFactura->text(), QStringLiteral("Factura 1"));
            d.Agregar();
            QCOMPARE(d.DBGItems->rowCount(), 1);
            QCOMPARE(d.DBGItems->item(0, 1)->text(), QStringLiteral("-500,00"));
            d.reject();
        });
        {
            TGuion g;
            g.s().Esperar(TTipo::Confirmacion, QStringLiteral("¿El egreso se debe imprimir en la factura?"), 1);
            w.AgregarEgreso();
        }
        QCOMPARE(w.DBGIngresos->item(0, 1)->text(), QStringLiteral("19.500,00"));
        QCOMPARE(w.LIngresos->text(), QStringLiteral("19.500,00"));
        // A new handler for the second opening, which finds the item left by the first one at row
        // 0.
        AlAbrir<TFDeduccionesFacturaABM>([](TFDeduccionesFacturaABM &d) {
            d.DBGItems->setCurrentCell(0, 0);
            d.Eliminar();
            QCOMPARE(d.DBGItems->rowCount(), 0);
            d.accept();
        });
        w.ItemsExtra();
        QCOMPARE(w.LIngresos->text(), QStringLiteral("20.000,00"));
    }

    // The manual text stops at 255 characters, counted as typed, and the
    // invoice is written with it and with the typed total and fees.
    void textoManual()
    {
        TBaseDePrueba base;
        TFixtura f(1);
        TFLiquidacionPropABM w;
        Preparar(w, f, {0});
        w.SetPreguntarImprimirResumen(false);
        // Ticked before generating, as the box is locked afterwards.
        w.CBDetalleManual->setChecked(true);
        QVERIFY(w.GenerarLiquidacion());
        w.DetallarInmuebles();
        QVERIFY(w.PDetalleLibre->isVisibleTo(&w));
        // The panel proposes the generated figures: the rent of 20,000 and the billable 5 %,
        // 1,000, not the full commission of 1,200.
        QCOMPARE(w.FETotalLibre->Importe(), D("20000"));
        QCOMPARE(w.FEHonorariosLibre->Importe(), D("1000"));
        const QString texto = QString(300, u'x');
        w.MDetalleLibre->setPlainText(texto);
        // The cut also applies to text set from code, so a paste of 300 characters would leave 255
        // and the counter would agree.
        QCOMPARE(w.MDetalleLibre->toPlainText().size(), 255);
        QCOMPARE(w.LCaracteres->text(), QStringLiteral("255 Caracteres usados."));
        w.FETotalLibre->SetValue(19000);
        // 5 % of 19,000 would be 950, so finding 900 in the database shows that the typed fee is
        // stored and not worked out again from the total.
        w.FEHonorariosLibre->SetValue(900);
        w.DBGIngresos->setCurrentCell(0, 0);
        w.AceptarDetalleLibre();
        QVERIFY(!w.PDetalleLibre->isVisibleTo(&w));
        QCOMPARE(w.Motor().GetTextoDetalleLibre().size(), 255);
        QCOMPARE(w.LIngresos->text(), QStringLiteral("19.000,00"));
        {
            TGuion g;
            w.AAceptarExecute();
        }
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // One set of values serves the three queries. Each reads a single value, which is enough
        // because manual detail gave this settlement one invoice.
        const QVariantMap fila{{QStringLiteral("l"), w.GetIdLiquidacion()}};
        QCOMPARE(Escalar(QStringLiteral("SELECT obs FROM PagosAlquilerPropEnc WHERE idLiquidacion = :l"), fila).toString(), QString(255, u'x'));
        QCOMPARE(Currency::FromVariant(Escalar(QStringLiteral("SELECT total FROM PagosAlquilerPropEnc WHERE idLiquidacion = :l"), fila)),
                 D("19000"));
        QCOMPARE(Currency::FromVariant(Escalar(QStringLiteral("SELECT honorariosInmo FROM PagosAlquilerPropEnc WHERE idLiquidacion = :l"), fila)),
                 D("900"));
    }

    // An invoice's preview shows the settlement's figures: with VAT at 21 %
    // on billable fees of 1,000, the fees read 1,210; the saved invoice
    // shows the same from what was stored, and its receipt pays the owner
    // the invoice and its items less the fees.
    void facturaConIva()
    {
        TBaseDePrueba base;
        TFixtura f(1);
        // Set before the window is initialised, since that is when it takes the company's rate.
        FacturaIva("21");
        TFLiquidacionPropABM w;
        Preparar(w, f, {0});
        w.SetPreguntarImprimirResumen(false);
        QVERIFY(w.GenerarLiquidacion());
        // The item is first added to invoice 1 and then applied to it: 20,000 - 500 = 19,500. The
        // fees stay at 5 % of the 20,000 rent, not of the reduced total, so the owner gets 19,500
        // - 1,210 = 18,290.
        w.Motor().AgregarDeduccion(QStringLiteral("Arreglo"), 1, D("-500"));
        w.Motor().AplicarDeduccionesAFactura(1);
        {
            TFPagoAPropietarioABM p;
            p.InicializarFactura(w.Motor(), 1, false);
            QCOMPARE(p.Modo(), TModoPagoAPropietarioABM::Factura);
            QCOMPARE(p.windowTitle(), QStringLiteral("Detalle de la factura generada en la liquidación"));
            // The field gives a double, so the value goes back to Currency and is compared as text
            // with two decimals, not as a floating-point number.
            QCOMPARE(FormatearImporte(Currency::FromDouble(p.MFEHonorarios->Value()), 2), QStringLiteral("1.210,00"));
            QCOMPARE(p.LTotal->text(), QStringLiteral("19.500,00"));
            QCOMPARE(p.LPagarAProp->text(), QStringLiteral("18.290,00"));
            // A preview has no accept action, so an invoice that belongs to an unsaved settlement
            // cannot be saved on its own from here.
            QVERIFY(!p.AAceptar->isVisible());
            QCOMPARE(p.DBSGAlquileres->rowCount(), 1);
        }
        {
            TGuion g;
            w.AAceptarExecute();
        }
        // The payment's id exists after the save, and is found by settlement and invoice number.
        // From here on the figures come from the database and must match the preview's, then the
        // receipt's.
        const int idPago = w.Motor().GetIdPagoPropDeFactura(w.GetIdLiquidacion(), 1);
        QVERIFY(idPago > 0);
        TFPagoAPropietarioABM d;
        d.Inicializar(TModoPagoAPropietarioABM::Detalle, idPago);
        QCOMPARE(FormatearImporte(Currency::FromDouble(d.MFEHonorarios->Value()), 2), QStringLiteral("1.210,00"));
        QCOMPARE(d.LTotal->text(), QStringLiteral("19.500,00"));
        QCOMPARE(d.LPagarAProp->text(), QStringLiteral("18.290,00"));
        const TDatosReciboProp r = ReciboPropietario::DatosDelPago(idPago, QStringLiteral("X"));
        QCOMPARE(r.total, D("19500"));
        QCOMPARE(r.honorarios, D("1210"));
        QCOMPARE(r.pagarAProp, D("18290"));
    }

    // A saved settlement opens read-only: its lines, its summary action and
    // the print caption with the copies of the owner receipts.
    void detalleGuardado()
    {
        TBaseDePrueba base;
        TFixtura f(1);
        int id = 0;
        {
            TFLiquidacionPropABM w;
            Preparar(w, f, {0});
            w.SetPreguntarImprimirResumen(false);
            QVERIFY(w.GenerarLiquidacion());
            TGuion g;
            w.AAceptarExecute();
            id = w.GetIdLiquidacion();
        }
        // Changed after the settlement is saved and loaded before the second window opens: the
        // caption's copies come from the current settings, not from the settlement.
        EjecutarSQL(QStringLiteral("UPDATE Parametros SET CantCopiasReciboProp = 1 WHERE idEmpresa = 1"));
        CargarParametros();
        TFLiquidacionPropABM d;
        d.Inicializar(TModoLiquidacionPropABM::Detalle, id);
        QCOMPARE(d.windowTitle(), QStringLiteral("Detalle de la liquidación"));
        QCOMPARE(d.AImprimirFactura->text(), QStringLiteral("Imprimir factura seleccionada | Original + 1 Copia"));
        QVERIFY(d.AImprimirFactura->isVisible());
        QVERIFY(d.AVistaPreviaFactura->isVisible());
        // In this mode the accept action is reused to show the summary. Running it below must
        // leave a single settlement in the table.
        QCOMPARE(d.AAceptar->text(), QStringLiteral("Ver Resumen"));
        QVERIFY(!d.PCPrincipal->isTabVisible(d.PCPrincipal->indexOf(d.TSAlquileres)));
        QVERIFY(!d.PPropietario->isEnabled());
        QCOMPARE(d.PPropietario->LNombrePropietario->text(), QStringLiteral("Ana Dueña"));
        // 20,000 less the full commission of 1,200.
        QCOMPARE(d.LTotalACobrar->text(), QStringLiteral("18.800,00"));
        QCOMPARE(d.DBGIngresos->item(0, 0)->text(), QStringLiteral("Factura 1"));
        // The summary reads the saved income lines.
        QStringList resumen;
        d.SetVisorResumen([&](QWidget *, const TFImpresionLiquidacion &r) {
            for (const TLineaResumenLiquidacion &l : r.Datos().ingresos) resumen << l.descripcion;
            for (const TLineaResumenLiquidacion &l : r.Datos().egresos) resumen << l.descripcion;
        });
        d.AAceptarExecute();
        // Income lines are collected first and expenses second, hence this order.
        QCOMPARE(resumen, (QStringList{QStringLiteral("Factura 1"), QStringLiteral("Honorarios")}));
        QCOMPARE(Contar(QStringLiteral("LiquidacionesPropietarios")), 1);
        // A line that is not an invoice cannot be printed.
        d.DBGIngresos->setCurrentCell(-1, -1);
        TGuion g;
        // No row is current at this point, and printing answers that with the same message it has
        // for a line that is not an invoice.
        g.s().Esperar(TTipo::Informacion, QStringLiteral("El ingreso seleccionado no es una factura."));
        d.ImprimirFactura(true);
    }

    // The registry's start values: the owner, the period locked, one
    // payment, generated at once; saved without the summary question.
    void inicioDelRegistro()
    {
        TBaseDePrueba base;
        TFixtura f;
        TFLiquidacionPropABM w;
        // With the flag on, the silent save below shows that the registry's start takes precedence
        // over it.
        w.SetPreguntarImprimirResumen(true);
        // Designated initialisers must keep the order in which the struct declares its fields.
        // Payment and period agree: pagos[1] is February's. SetHoy is not needed, as the period
        // comes from these values.
        w.AbrirPreparada({.idPropietario = f.propietario, .idPagoAlquiler = f.pagos[1], .mes = 2, .anio = 2024});
        QVERIFY(!w.PPropietario->isEnabled());
        QVERIFY(!w.PPeriodos->isEnabled());
        QVERIFY(!w.PPeriodos->B_SelPeriodo->isVisibleTo(&w));
        QCOMPARE(w.DBSGPagos->rowCount(), 1);
        // The call has already generated the settlement, so the test goes straight to the save.
        QVERIFY(w.Motor().Generada());
        QCOMPARE(w.Motor().GetPeriodo().mes, 2);
        {
            TGuion g;
            w.AAceptarExecute();
        }
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(Escalar(QStringLiteral("SELECT mesLiquidado FROM LiquidacionesPropietarios WHERE idLiquidacion = :l"),
                         {{QStringLiteral("l"), w.GetIdLiquidacion()}}).toInt(),
                 2);
    }

    // The owner's alarms due for the settled month show after a generation
    // that succeeded, and never when it was refused; "Generar" asks first
    // when the settings say so.
    void alarmasTrasGenerar_data()
    {
        QTest::addColumn<bool>("conAlquileres");
        QTest::addColumn<bool>("confirmar");
        QTest::newRow("generated") << true << false;
        QTest::newRow("generated after the question") << true << true;
        QTest::newRow("no rents") << false << false;
    }
    // The alarm starts in January 2024, the month Preparar settles, so it is due. The banner is
    // counted while Generar runs; in the "no rents" row Generar stops at its message and the
    // engine stays ungenerated.
    void alarmasTrasGenerar()
    {
        QFETCH(bool, conAlquileres);
        QFETCH(bool, confirmar);
        TBaseDePrueba base;
        TFixtura f(1);
        // The alarm's type goes in first, because the owner's alarm refers to it by this id.
        const int tipo = Insertar(QStringLiteral("INSERT INTO Alarmas (descripcion, idEmpresa) VALUES ('Revisar caldera', 1) RETURNING idAlarma"), {});
        Insertar(QStringLiteral("INSERT INTO AlarmasDeLiquidacion (idAlarma, descripcion, idPropietario, idAlquiler, mesInicial, anioInicial, "
                                "repetir, activa) VALUES (:t, 'Llamar', :p, :a, 1, 2024, 0, 1) RETURNING idAlarmaLiquidacion"),
                 {{QStringLiteral("t"), tipo}, {QStringLiteral("p"), f.propietario}, {QStringLiteral("a"), f.alquiler}});
        ParametrosEmpresa.confirmarLiquidacion = confirmar;
        TFLiquidacionPropABM w;
        Preparar(w, f, {});
        if (conAlquileres) w.AgregarPagoAlquiler(f.pagos[0]);
        int banners = 0;
        if (conAlquileres)
            AlAbrir<TFAlarmasDeLiquidacion>([&](TFAlarmasDeLiquidacion &d) {
                ++banners;
                // Closing the alarms with reject() does not undo the generation, which is checked
                // below.
                d.reject();
            });
        {
            TGuion g;
            if (confirmar) g.s().Esperar(TTipo::Confirmacion, QStringLiteral("¿ Confirma realizar la liquidación para el mes indicado ?"), 1);
            if (!conAlquileres)
                g.s().Esperar(TTipo::Informacion, QStringLiteral("Debe seleccionar los alquileres pagos que desea liquidarle al propietario."));
            w.Generar();
        }
        // Put back before the checks: a failed QCOMPARE leaves the function at once, and cleanup()
        // does not reset this setting.
        ParametrosEmpresa.confirmarLiquidacion = false;
        QCOMPARE(banners, conAlquileres ? 1 : 0);
        QCOMPARE(w.Motor().Generada(), conAlquileres);
        QVERIFY(w.FEPorcIVA->isReadOnly());
    }

    // In 'A' the invoice's details open the owner payment window on the
    // settlement's figures; in 'D' the saved invoice, which prints as the
    // owner receipts print (the original and the company's copies).
    void detallesEImpresion()
    {
        TBaseDePrueba base;
        TFixtura f(1);
        RegistroPropietarios::Registrar();
        TFLiquidacionPropABM w;
        Preparar(w, f, {0});
        w.SetPreguntarImprimirResumen(false);
        QVERIFY(w.GenerarLiquidacion());
        w.DBGIngresos->setCurrentCell(0, 0);
        // Starts at a mode neither opening should report, so a window that fails to open is
        // noticed in the comparison.
        TModoPagoAPropietarioABM modo = TModoPagoAPropietarioABM::Alta;
        AlAbrir<TFPagoAPropietarioABM>([&](TFPagoAPropietarioABM &p) {
            modo = p.Modo();
            // An invoice takes off the billable fee: 20,000 - 1,000 = 19,000. The settlement's own
            // total takes off the full commission and would be 18,800.
            QCOMPARE(p.LPagarAProp->text(), QStringLiteral("19.000,00"));
            p.reject();
        });
        w.VerDetallesFactura();
        QCOMPARE(modo, TModoPagoAPropietarioABM::Factura);
        {
            TGuion g;
            w.AAceptarExecute();
        }
        EjecutarSQL(QStringLiteral("UPDATE Parametros SET idFormatoImpPagoProp = 6, CantCopiasReciboProp = 1 WHERE idEmpresa = 1"));
        CargarParametros();
        QStringList impreso;
        // Catches each printed document instead of sending it to a printer. One copy besides the
        // original makes two documents.
        ImpresionReciboProp::SetImpresora([&](const TDocumentoImp &doc) {
            // The generic layout's total is what the owner is paid: the invoice less its fees.
            impreso << (doc.BuscarTexto(QStringLiteral("19.000,00")) ? QStringLiteral("19000") : QStringLiteral("?"));
        });
        TFLiquidacionPropABM d;
        d.Inicializar(TModoLiquidacionPropABM::Detalle, w.GetIdLiquidacion());
        d.DBGIngresos->setCurrentCell(0, 0);
        d.AImprimirFactura->trigger();
        // Removed before the checks, because the handler refers to the local list and must not
        // outlive this function if a check fails.
        ImpresionReciboProp::SetImpresora({});
        TFPagoAPropietarioABM::SetImpresora({});
        QCOMPARE(impreso, (QStringList{QStringLiteral("19000"), QStringLiteral("19000")}));
        AlAbrir<TFPagoAPropietarioABM>([&](TFPagoAPropietarioABM &p) {
            modo = p.Modo();
            QCOMPARE(p.DBTNumRecibo->text(), QStringLiteral("0001-00000042"));
            p.reject();
        });
        d.VerDetallesFactura();
        QCOMPARE(modo, TModoPagoAPropietarioABM::Detalle);
    }

    // The summary's period text, as printed.
    void periodoDelResumen_data()
    {
        QTest::addColumn<QList<int>>("periodo");
        QTest::addColumn<QString>("texto");
        // The four numbers are month, year, last month and last year; zeros in the last two give a
        // single month.
        QTest::newRow("one month") << QList<int>{3, 2024, 0, 0} << QStringLiteral("Marzo de 2024");
        QTest::newRow("range in one year") << QList<int>{1, 2024, 3, 2024} << QStringLiteral("Enero ... Marzo de 2024");
        // With different years the two months come first and the two years after them, with
        // nothing between "Febrero" and "2023".
        QTest::newRow("across years") << QList<int>{11, 2023, 2, 2024} << QStringLiteral("Noviembre ... Febrero2023 ... 2024");
    }
    // Works on plain numbers, so neither a database nor a window is set up.
    void periodoDelResumen()
    {
        QFETCH(QList<int>, periodo);
        QFETCH(QString, texto);
        QCOMPARE(ResumenLiquidacion::TextoPeriodo(periodo[0], periodo[1], periodo[2], periodo[3]), texto);
    }
};

// A class with Q_OBJECT declared in a .cpp needs its moc output included here, after the class
// definition; without it the link fails.
HALVORIN_PRUEBA(TstLiquidacionVentana)
#include "tst_liquidacion_ventana.moc"
