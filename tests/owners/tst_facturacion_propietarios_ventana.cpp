// The fee-invoice windows and the owner reports, headless: the list's
// totals and its empty cases, the new invoice from an owner preset (a used
// number refused with nothing written, the kept number saved), the delete
// from the list, the tax authority's link, and the two owner reports'
// reloading controls.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "MensajesGuionados.h"
#include "../collections/FixturaCobranzas.h"
#include "base/Configuracion.h"
#include "base/Fabricante.h"
#include "base/Funciones.h"
#include "owners/rules/FacturacionPropietarios.h"
#include "owners/windows/FacturacionPropietarioABM.h"
#include "owners/windows/FacturacionPropietarios.h"
#include "owners/windows/InformeMejoresPropietarios.h"
#include "owners/windows/ImpresionInquilinosPorPropietario.h"
#include "owners/windows/InquilinosPorPropietario.h"
#include "owners/windows/FacturacionPropietariosImp.h"
#include "owners/windows/RegistroPropietarios.h"
#include "db/ConsultaLista.h"
#include "session/Globales.h"
#include "widgets/DBSortGrid.h"
#include "widgets/Escritorio.h"
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

using namespace FixturaCobranzas;
using Tipo = IServicioMensajes::TTipo;
namespace FP = FacturacionPropietarios;

namespace {
// A contract whose owner was paid today, fees 150,25 (two of its tenant payments).
struct TDatos {
    // Every id is 0 until Datos fills it. pago is the idPago of the owner payment row, the value
    // Factura hands over as the payment to bill.
    int alquiler = 0, propietario = 0, inmueble = 0, pago = 0;
};
TDatos Datos()
{
    TDatos d;
    d.alquiler = FixturaAlquiler::Contrato();
    // The contract row holds its property and not its owner, so the owner id has to be read
    // through Inmuebles; the property id itself comes from the next query.
    d.propietario = Escalar(QStringLiteral("SELECT I.idPropietario FROM Alquileres A JOIN Inmuebles I ON I.idInmueble = A.idInmueble "
                                           "WHERE A.idAlquiler = :a"), {{QStringLiteral("a"), d.alquiler}}).toInt();
    d.inmueble = Escalar(QStringLiteral("SELECT idInmueble FROM Alquileres WHERE idAlquiler = :a"), {{QStringLiteral("a"), d.alquiler}}).toInt();
    // The payment is dated today so that it falls inside the current month, the range the list
    // opens with. Its fee goes in with a decimal point, 150.25, and the tests look for it as
    // 150,25, the Argentine form set in initTestCase.
    d.pago = Insertar(QStringLiteral("INSERT INTO PagosAlquilerPropEnc (fecha, idPropietario, idMoneda, honorariosInmo, total, idEmpresa) "
                                     "VALUES (:f, :p, 1, 150.25, 1000, 1) RETURNING idPago"),
                      {{QStringLiteral("f"), QDate::currentDate()}, {QStringLiteral("p"), d.propietario}});
    // Both tenant payments point to the one owner payment. A query that joined them without
    // grouping would give two rows, so the single row expected in nuevaFactura's DBGRecibos means
    // something only because this loop runs more than once.
    for (int i = 0; i < 2; ++i) Pago(d.alquiler, {{QStringLiteral("idPagoApropietario"), d.pago}, {QStringLiteral("idMoneda"), 1}});
    return d;
}

// Saves an invoice through the rules and not through the window, with the single owner payment of
// the data given. The caller picks the number, and the voucher text is built from it: 27 is read
// back as 0001-00000027.
int Factura(const TDatos &d, int numero)
{
    FP::TNuevaFactura f;
    f.fecha = QDate::currentDate();
    f.idPropietario = d.propietario;
    f.idInmueble = d.inmueble;
    f.idMoneda = 1;
    f.nroComprobante = numero;
    f.pagos = {d.pago};
    return FP::Guardar(f);
}
}

class TstFacturacionPropietariosVentana : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The expected texts have a decimal comma and a point for thousands, as in 4.208,00, so
        // the default locale is set before any test builds a window. The company id has to be 1 as
        // well, since Datos inserts its payment with idEmpresa 1.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        Sesion::UsuarioActual.idEmpresa = 1;
    }

    // An empty month: the strip reads zero and "Ver Detalle" says so.
    void listaVacia()
    {
        // Locals are destroyed in reverse order: the window goes first, then the message script,
        // then the database. Declaring the base first keeps it alive while the window is torn
        // down; the other tests that open a window on the database keep the same order.
        TBaseDePrueba base;
        TGuion guion;
        guion.s().Esperar(Tipo::Informacion, QStringLiteral("No seleccinó ninguna factura."));
        TFFacturacionPropietarios v;
        v.Inicializar();
        const QDate hoy = QDate::currentDate();
        QCOMPARE(v.dtpFechaDesde->date(), QDate(hoy.year(), hoy.month(), 1));
        QCOMPARE(v.dtpFechaHasta->date(), QDate(hoy.year(), hoy.month(), hoy.daysInMonth()));
        // With no invoices the average would be 0 / 0; the strip has to show 0,00 for it.
        QCOMPARE((QStringList{v.Totales.LTotal->text(), v.Totales.LCantidad->text(), v.Totales.LPromedio->text()}),
                 (QStringList{"0,00", "0", "0,00"}));
        v.AVerDetalle->trigger();
        QVERIFY2(guion.s().Completo(), qPrintable(guion.s().fallo));
    }

    // The owner preset lists the property and its payment once; a used
    // number typed is refused with nothing written; the kept number saves.
    void nuevaFactura()
    {
        TBaseDePrueba base;
        const TDatos d = Datos();
        const TDatos otro = Datos();
        // Number 1 is taken by another owner's invoice. That makes the new window propose 2 and
        // makes the 1 typed below a repeated number, although this owner has no invoice yet.
        Factura(otro, 1);
        TGuion guion;
        guion.s().Esperar(Tipo::ListaErrores, FP::NumeroRepetido);
        guion.s().Esperar(Tipo::Informacion, QStringLiteral("Se generó correctamente la facturación"));
        TFFacturacionPropietarioABM f;
        f.Inicializar(TModoFacturacionPropietarioABM::Alta);
        QCOMPARE(f.MFENroComprobante->value(), 2);
        f.SetPropietario(d.propietario);
        QCOMPARE(f.DBGInmuebles->rowCount(), 1);
        QCOMPARE(f.DBGRecibos->rowCount(), 1);
        QCOMPARE(f.lbTotal->text(), QStringLiteral("150,25"));
        f.MFENroComprobante->setValue(1);
        f.AAceptar->trigger();
        // The one row is the invoice saved for the other owner, so the refused attempt added none.
        // A QDialog starts with the result Rejected, which means the check after this one proves
        // that the window was not accepted.
        QCOMPARE(Contar(QStringLiteral("FacturasPropietariosEnc")), 1);
        QCOMPARE(f.result(), int(QDialog::Rejected));
        f.MFENroComprobante->setValue(2);
        f.AAceptar->trigger();
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QCOMPARE(FP::Leer(f.IdFactura()).comprobante, QStringLiteral("0001-00000002"));
        QVERIFY2(guion.s().Completo(), qPrintable(guion.s().fallo));
    }

    // The list shows the month's invoice with its number; its delete asks,
    // then the payment is billable again.
    void eliminarDesdeLaLista()
    {
        TBaseDePrueba base;
        const TDatos d = Datos();
        Factura(d, 27);
        TGuion guion;
        guion.s().Esperar(Tipo::Confirmacion, QStringLiteral("ELIMINAR"), 1);
        guion.s().Esperar(Tipo::Informacion, QStringLiteral("Se eliminó correctamente la facturación al propietario."));
        TFFacturacionPropietarios v;
        v.Inicializar();
        QCOMPARE(v.qInforme->rowCount(), 1);
        QCOMPARE(v.qInforme->Valor(0, QStringLiteral("Comprobante")).toString(), QStringLiteral("0001-00000027"));
        QCOMPARE(v.Totales.LCantidad->text(), QStringLiteral("1"));
        // The delete works from the grid's current row, so one is chosen before the trigger. After
        // it the list is not reloaded here: the zero rows expected next come from the window's own
        // reload.
        v.DBSGInforme->setCurrentIndex(v.qInforme->index(0, 0));
        v.AEliminar->trigger();
        QCOMPARE(v.qInforme->rowCount(), 0);
        QCOMPARE(FP::RecibosAFacturar(d.propietario, d.inmueble, 1, QDate::currentDate()).size(), 1);
        QVERIFY2(guion.s().Completo(), qPrintable(guion.s().fallo));
    }

    // The printed list: the month's invoices with the title, the range and
    // the five columns, the owner's name on its row.
    void impresionDeLaLista()
    {
        TBaseDePrueba base;
        const TDatos d = Datos();
        Factura(d, 27);
        EjecutarSQL(QStringLiteral("UPDATE Personas SET Nombre = 'Dueña Impresa' WHERE idPersona = :p"),
                    {{QStringLiteral("p"), d.propietario}});
        TFFacturacionPropietarios v;
        v.Inicializar();
        const TDocumentoImp doc = TFFacturacionPropietariosImp(*v.qInforme, v.dtpFechaDesde->date(), v.dtpFechaHasta->date()).Preparar();
        QCOMPARE(doc.CantidadPaginas(), 1);
        for (const QString &t : {QStringLiteral("Liquidación de honorarios"), QStringLiteral("Fecha"), QStringLiteral("Propietario"),
                                 QStringLiteral("Inmueble"), QStringLiteral("Total"), QStringLiteral("Moneda"), QStringLiteral("Dueña Impresa"),
                                 QStringLiteral("150,25"), FechaCortaImp(v.dtpFechaDesde->date())})
            QVERIFY2(doc.BuscarTexto(t), qPrintable(t));
        // The list has a Comprobante column, the printout does not: the number is found nowhere in
        // the document.
        QVERIFY(!doc.BuscarTexto(QStringLiteral("0001-00000027")));
    }

    // The tenants printout: landscape, its title, and the note only when
    // only active contracts were listed.
    void impresionInquilinos_data()
    {
        QTest::addColumn<bool>("soloActivos");
        QTest::newRow("active only") << true;
        QTest::newRow("every contract") << false;
    }
    void impresionInquilinos()
    {
        QFETCH(bool, soloActivos);
        const QList<InquilinosPorPropietario::TFila> filas{{1, QStringLiteral("Ana"), QStringLiteral("4555-1"), QStringLiteral(" 1 ) A 2 ) B")}};
        const TDocumentoImp doc = TFImpresionInquilinosPorPropietario(filas, soloActivos).Preparar();
        QCOMPARE(doc.orientacion, QPageLayout::Landscape);
        for (const QString &t : {QStringLiteral("Inquilinos por Propietario"), QStringLiteral("teléfonos"), QStringLiteral("Ana"),
                                 QStringLiteral(" 1 ) A 2 ) B")})
            QVERIFY2(doc.BuscarTexto(t), qPrintable(t));
        // One comparison covers both rows of data: the note has to be there for true and absent
        // for false.
        QCOMPARE(doc.BuscarTexto(QStringLiteral("Se consideran solo los alquileres activos")).has_value(), soloActivos);
    }

    // The tax authority's site: unset, the wording naming the setting; an
    // address that is not https never reaches the desktop.
    void enlaceAfip_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("mensaje"); // empty: opened
        QTest::newRow("unset") << "" << Fabricante::NoConfigurado(QStringLiteral("la página de facturación electrónica de la AFIP"),
                                                                 QStringLiteral("UrlAfip"));
        QTest::newRow("http") << "http://auth.afip.gob.ar/" << "No fue posible acceder a la AFIP";
        QTest::newRow("https") << "https://auth.afip.gob.ar/contribuyente_/login.xhtml" << "";
    }
    void enlaceAfip()
    {
        QFETCH(QString, url);
        QFETCH(QString, mensaje);
        TBaseDePrueba base;
        GuardarConfiguracion(Config::Seccion, QStringLiteral("UrlAfip"), url);
        QList<QUrl> abiertas;
        // Takes the place of the desktop so that no browser opens; returning true reports the
        // address as opened. The lambda holds a reference to abiertas, a local of this run, so the
        // opener is taken out again once the window is gone.
        Escritorio::InstalarAbridor([&](const QUrl &u) { abiertas << u; return true; });
        {
            TGuion guion;
            if (!mensaje.isEmpty()) guion.s().Esperar(Tipo::Informacion, mensaje);
            TFFacturacionPropietarios v;
            v.AIrAfip->trigger();
            QVERIFY2(guion.s().Completo(), qPrintable(guion.s().fallo));
        }
        Escritorio::InstalarAbridor({});
        QCOMPARE(abiertas, mensaje.isEmpty() ? QList<QUrl>{QUrl(url)} : QList<QUrl>{});
    }

    // Best owners: the range shows only while ticked and every change reloads.
    void mejoresPropietarios()
    {
        TBaseDePrueba base;
        const int a = FixturaAlquiler::Contrato();
        // 25 000 x 16.83 % = 4 207.5, shown as 4.208,00 after rounding to whole units. The payment
        // of January 2020 lies outside the range the window starts with, which is why ticking the
        // box below empties the list until the start date is moved back.
        Pago(a, {{QStringLiteral("fecha"), QDate(2020, 1, 10)}, {QStringLiteral("montoAlquilerCobrado"), QStringLiteral("25000")},
                 {QStringLiteral("porcComisionInmo"), QStringLiteral("16.83")}});
        TFInformeMejoresPropietarios v;
        // isVisible() is true for a child only when its window is shown too. Without show() the
        // checks for hidden controls would pass whatever the box says, and the check for the shown
        // date would fail.
        v.show();
        v.Inicializar();
        QCOMPARE(v.qInforme->rowCount(), 1);
        QCOMPARE(v.Totales.LTotal->text(), QStringLiteral("4.208,00"));
        QVERIFY(!v.dtpFechaDesde->isVisible());
        QVERIFY(!v.TB_Imprimir->isVisible());
        v.CBConsideraFechas->setChecked(true);
        QVERIFY(v.dtpFechaDesde->isVisible());
        QCOMPARE(v.qInforme->rowCount(), 0);
        QCOMPARE(v.Totales.LPromedio->text(), QStringLiteral("0,00"));
        v.dtpFechaDesde->setDate(QDate(2020, 1, 1));
        QCOMPARE(v.qInforme->rowCount(), 1);
    }

    // Tenants per owner: listed when shown, unticking reloads with the
    // inactive contracts.
    void inquilinosPorPropietario()
    {
        TBaseDePrueba base;
        FixturaAlquiler::Contrato();
        FixturaAlquiler::Contrato({{QStringLiteral("activo"), 0}});
        TFInquilinosPorPropietario v;
        v.show();
        // The list may be filled only once events run after show(), so this waits and keeps
        // processing them until the row is there. The reload after unticking happens at once and a
        // plain comparison is enough.
        QTRY_COMPARE(v.Filas().size(), 1);
        QCOMPARE(v.Filas().first().listaInquilinos, QStringLiteral(" 1 ) Inquilino"));
        v.CBSoloActivos->setChecked(false);
        QCOMPARE(v.Filas().size(), 2);
    }
};

HALVORIN_PRUEBA(TstFacturacionPropietariosVentana)
#include "tst_facturacion_propietarios_ventana.moc"
