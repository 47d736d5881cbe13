// The sales windows, headless: the sale list's state, colours and menu on
// real rows, a sale saved from its dialog with a generated plan, the
// refusal of a paid instalment in the plan, the follow-up's totals and the
// initial payment refused twice, the adjustment preview, the two printed
// listings from their windows (preview and PDF) and the link to the buyer's
// current account.
#include "../frame/ApoyoInformes.h"
#include "FixturaVentas.h"
#include "MensajesGuionados.h"
#include "clients/rules/Dialogos.h"
#include "collections/windows/CtaCteInquilino.h"
#include "collections/windows/RegistroCobranzas.h"
#include "sales_cash/rules/ReservaDeVentaABM.h"
#include "clients/windows/CampoInmueble.h"
#include "clients/windows/CampoPersona.h"
#include "sales_cash/rules/SeguimientoDePagosVenta.h"
#include "sales_cash/windows/AjustePrecioVentaABM.h"
#include "sales_cash/windows/FormaDePagoVentaABM.h"
#include "sales_cash/windows/ReservasDeVenta.h"
#include "sales_cash/windows/SeguimientoDePagosVenta.h"
#include "sales_cash/windows/VentaABM.h"
#include "sales_cash/windows/Ventas.h"
#include "widgets/Impresion.h"
#include "widgets/VistaPrevia.h"
#include "widgets/ZupelFloatEdit.h"
#include "windows/RegistroVentanas.h"
#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <memory>

using namespace FixturaVentas;
using TTipo = IServicioMensajes::TTipo;

namespace {
// What the list window's print button previews: the document, closed once read.
TDocumentoImp Imprimir(TFFormBaseABM &w)
{
    TDocumentoImp doc;
    QTimer::singleShot(0, [&doc] {
        if (auto *vista = qobject_cast<TFVistaPrevia *>(QApplication::activeModalWidget())) {
            doc = vista->Documento();
            vista->close();
        }
    });
    w.TB_Imprimir->click();
    return doc;
}
}

class TstVentasVentanas : public QObject {
    Q_OBJECT
    std::unique_ptr<TBaseDePrueba> m_base;

private slots:
    void initTestCase() { m_base = std::make_unique<TBaseDePrueba>(); }
    void cleanupTestCase() { m_base.reset(); }

    // A new sale from its dialog: the checks first, then a plan of three
    // generated instalments saved with it; the property is sold.
    void ventaDesdeElDialogo()
    {
        const int inm = Inmueble(1);
        TFVentaABM d;
        d.Inicializar(u'A', 0);
        QCOMPARE(d.windowTitle(), QStringLiteral("Nueva Venta"));
        {
            TGuion g;
            g.s().Esperar(TTipo::ListaErrores, QStringLiteral("- Debe indicar el inmueble a vender."));
            d.AAceptarExecute();
            QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
        }
        d.Inmueble->SetCodigo(Codigo(inm));
        QCOMPARE(d.Inmueble->Inmueble().id, inm);
        QCOMPARE(d.FEPrecio->Importe(), M(QStringLiteral("100000")));
        QCOMPARE(d.LMontoComision->text(), FormatearImporte(M(QStringLiteral("3000")), 2));
        d.Comprador->SetIdPersona(FixturaAlquiler::Persona(QStringLiteral("Comprador")));
        d.Martillero->SetIdPersona(FixturaAlquiler::Persona(QStringLiteral("Martillero")));
        GeneradorCuotasVenta::TParametros p = GeneradorCuotasVenta::ParametrosIniciales(1);
        p.monto = M(QStringLiteral("1000"));
        p.total = p.hasta = 3;
        auto *plan = d.Plan;
        QVERIFY(plan);
        FormaDePagoVentaABM::AgregarCuotas(*qobject_cast<TFilasEnCache *>(plan->Grilla->model()), FormaDePagoVentaABM::TPlan::Venta,
                                           GeneradorCuotasVenta::GenerarCuotas(p), {});
        d.AAceptarExecute();
        QVERIFY(d.IdVenta() > 0);
        QCOMPARE(Estado(inm), 2);
        QCOMPARE(Cuotas(d.IdVenta()).size(), 3);
    }

    // A paid instalment in the sale's plan: modify and delete are refused.
    void cuotaPagadaEnElPlan()
    {
        const int venta = Venta(Inmueble(1), {QStringLiteral("100")});
        SeguimientoDePagosVenta::AsentarPago(Cuotas(venta).at(0), [] {
            FormaDePagoVentaABM::TItemPlan i;
            i.fechaPago = QDate(2025, 1, 1);
            i.pagado = M(QStringLiteral("100"));
            return i;
        }(), false);
        TFVentaABM d;
        d.Inicializar(u'M', venta);
        d.Plan->Grilla->setCurrentIndex(d.Plan->Grilla->model()->index(0, 0));
        TGuion g;
        g.s().Esperar(TTipo::Informacion, QStringLiteral("No es posible modificar una cuota con pagos imputados"));
        g.s().Esperar(TTipo::Informacion, QStringLiteral("No es posible eliminar una cuota con pagos imputados"));
        g.s().Esperar(TTipo::Informacion, QStringLiteral("No es posible eliminar una cuota con pagos imputados"));
        d.Plan->AModificarExecute();
        d.Plan->AEliminarExecute();
        d.Plan->AEliminarTodasExecute();
        QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
        QCOMPARE(d.Plan->Grilla->model()->rowCount(), 1);
    }

    // The follow-up shows the totals with the deposit, and an initial
    // payment on a paid instalment is refused with the stated text.
    void seguimiento()
    {
        const int venta = Venta(Inmueble(1), {QStringLiteral("1000"), QStringLiteral("500")});
        EjecutarSQL(QStringLiteral("UPDATE Ventas SET seniaReserva = 200 WHERE idVenta = :v"), {{QStringLiteral("v"), venta}});
        TFSeguimientoDePagosVenta w;
        w.Inicializar(venta);
        QCOMPARE(w.Grilla->rowCount(), 2);
        // The header and the grid as the agency reads them.
        QVERIFY(w.LInmueble->text().startsWith(QStringLiteral("<a ")));
        QVERIFY(w.LComprador->text().startsWith(QStringLiteral("<a ")));
        QVERIFY(!w.LSeniaCabecera->isHidden());
        QVERIFY(w.LSeniaCabecera->text().startsWith(FormatearImporte(M(QStringLiteral("200")), 2)));
        QStringList titulos;
        for (int c = 0; c < w.Grilla->columnCount(); ++c) titulos << w.Grilla->horizontalHeaderItem(c)->text();
        QCOMPARE(titulos, (QStringList{QString(), QStringLiteral("Fecha Pago"), QStringLiteral("Descripción"), QStringLiteral("Fecha Vto."),
                                       QStringLiteral("Monto"), QStringLiteral("Pagado"), QStringLiteral("Saldo"), QStringLiteral("Moneda"),
                                       QStringLiteral("Liquidado al propietario")}));
        QCOMPARE(w.Grilla->isColumnHidden(8), !Sesion::ParametrosEmpresa.generarNroReciboVentas);
        QCOMPARE(w.LTotal->text(), QStringLiteral("Total: ") + FormatearImporte(M(QStringLiteral("1700")), 2));
        QCOMPARE(w.LSaldo->text(), QStringLiteral("Saldo: ") + FormatearImporte(M(QStringLiteral("1500")), 2));
        QVERIFY(!w.LSenia->isHidden());
        SeguimientoDePagosVenta::AsentarPago(Cuotas(venta).at(0), [] {
            FormaDePagoVentaABM::TItemPlan i;
            i.fechaPago = QDate(2025, 1, 1);
            i.pagado = M(QStringLiteral("1000"));
            return i;
        }(), false);
        w.Refrescar();
        w.Grilla->selectRow(0);
        TGuion g;
        g.s().Esperar(TTipo::Informacion, QStringLiteral("Ya se ha asentado el pago inicial"));
        w.AAsentarPagoExecute();
        QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
        QCOMPARE(w.LSaldo->text(), QStringLiteral("Saldo: ") + FormatearImporte(M(QStringLiteral("500")), 2));
        w.Grilla->selectRow(0);
        w.AplicarReglaPopup();
        QVERIFY(w.APagosACuenta->isEnabled() && !w.AAsentarPago->isEnabled());
    }

    // The adjustment dialog presets what is owed and previews whole units.
    void vistaPreviaDeAjuste()
    {
        const int venta = Venta(Inmueble(1), QStringList(3, QStringLiteral("100")));
        TFAjustePrecioVentaABM d;
        d.Inicializar(u'A', -1, venta);
        QCOMPARE(d.FEOrigen->Importe(), M(QStringLiteral("300")));
        d.FEFinal->setText(QStringLiteral("1000"));
        d.AGenerarExecute();
        QCOMPARE(d.LCuotas->text(), QStringLiteral("3"));
        QCOMPARE(d.LPorCuota->text(), FormatearImporte(M(QStringLiteral("333.33")), 2));
        QCOMPARE(d.GVista->item(0, 4)->text(), QStringLiteral("333"));
    }

    // The sales list on real rows: the state text and the menu rules.
    void listado()
    {
        const int venta = Venta(Inmueble(1), {QStringLiteral("100")});
        TFVentas w;
        w.Inicializar();
        QVERIFY(!w.QTabla->EstaVacia());
        int fila = -1;
        for (int i = 0; i < w.QTabla->rowCount(); ++i)
            if (w.QTabla->Valor(i, QStringLiteral("idVenta")).toInt() == venta) fila = i;
        QVERIFY(fila >= 0);
        QCOMPARE(w.QTabla->Valor(fila, QStringLiteral("Estado")).toString(), QString::fromUtf8("Pendiente de Escriturización"));
        w.DBSG->setCurrentIndex(w.QTabla->index(fila, 0));
        w.AplicarReglaPopup();
        QVERIFY(w.AAsentarEscritura->isEnabled());
        QVERIFY(!w.AVerEscritura->isEnabled());
        QVERIFY(!w.ARehabilitar->isEnabled());
        QVERIFY(w.ACancelarVenta->isEnabled());
    }

    // Each list window previews its printed listing from the print button;
    // the PDF written from it carries the listing's texts, accents included.
    void listadosImpresos_data()
    {
        QTest::addColumn<bool>("reservas");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("textos");
        QTest::newRow("ventas") << false << "Ventas"
                                << QStringList{"Desc. Inmueble", "Nuevo Propietario", QString::fromUtf8("Teléfono"), "Lote impreso en ventana",
                                               QString::fromUtf8("Pendiente de Escriturización")};
        QTest::newRow("reservas") << true << "Reservas de Venta"
                                  << QStringList{"Desc. Inmueble", "Tel. Prop.", "Tel. Comp.", "Reserva impresa en ventana", "Pendiente"};
    }
    void listadosImpresos()
    {
        QFETCH(bool, reservas);
        QFETCH(QString, titulo);
        QFETCH(QStringList, textos);
        TDocumentoImp doc;
        if (reservas) {
            auto plan = FormaDePagoVentaABM::NuevoPlan(FormaDePagoVentaABM::TPlan::Reserva);
            const int r = ReservaDeVentaABM::Guardar(u'A', DatosReserva(Inmueble(1)), *plan);
            EjecutarSQL(QStringLiteral("UPDATE ReservasDeVenta SET descripcionInternaInmueble = 'Reserva impresa en ventana' "
                                       "WHERE idReserva = :r"), {{QStringLiteral("r"), r}});
            TFReservasDeVenta w;
            w.Inicializar();
            QVERIFY(!w.TB_Imprimir->isHidden());
            doc = Imprimir(w);
        } else {
            const int v = Venta(Inmueble(1), {QStringLiteral("100")});
            EjecutarSQL(QStringLiteral("UPDATE Ventas SET descripcionInternaInmueble = 'Lote impreso en ventana' WHERE idVenta = :v"),
                        {{QStringLiteral("v"), v}});
            TFVentas w;
            w.Inicializar();
            doc = Imprimir(w);
        }
        QCOMPARE(doc.titulo, titulo);
        for (const QString &t : textos) QVERIFY2(doc.BuscarTexto(t), qPrintable(t));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("listado.pdf"));
        GuardarPDF(doc, pdf);
        const QString leido = TextoDePdf(pdf);
        for (const QString &t : textos) QVERIFY2(leido.contains(t), qPrintable(t + QStringLiteral(" | ") + leido));
    }

    // "ver detalles" opens the buyer's current account through the window
    // registry, and stays off while no such window is registered.
    void verDetallesAbreLaCuenta()
    {
        const int venta = Venta(Inmueble(1), {QStringLiteral("100")});
        EjecutarSQL(QStringLiteral("UPDATE Personas SET Nombre = 'Comprador con cuenta' WHERE idPersona = "
                                   "(SELECT idComprador FROM Ventas WHERE idVenta = :v)"), {{QStringLiteral("v"), venta}});
        RegistroVentanas::Quitar(DialogosPosteriores::CtaCteInquilino.Clase());
        bool abierta = false;
        QString nombre;
        const auto alAbrir = [&] {
            QTimer::singleShot(0, [&] {
                if (auto *c = qobject_cast<TFCtaCteInquilino *>(QApplication::activeModalWidget())) {
                    abierta = true;
                    nombre = c->LNombre->text();
                    c->reject();
                }
            });
        };
        {
            TFSeguimientoDePagosVenta w;
            w.Inicializar(venta);
            QVERIFY(!w.AVerCtaCte->isEnabled());
            QVERIFY(!w.LVerDetalles->isEnabled());
            w.AVerCtaCteExecute();
        }
        RegistroCobranzas::Registrar();
        TFSeguimientoDePagosVenta w;
        w.Inicializar(venta);
        QVERIFY(w.LVerDetalles->isEnabled());
        alAbrir();
        emit w.LVerDetalles->linkActivated(QStringLiteral("cuenta"));
        QVERIFY(abierta);
        QVERIFY2(nombre.contains(QStringLiteral("Comprador con cuenta")), qPrintable(nombre));
    }
};

QTEST_MAIN(TstVentasVentanas)
#include "tst_ventas_ventanas.moc"
