// The contract's payments window: what each contract state shows, the
// read-only mode, the hidden debt, the owner entries that wait for their
// windows, a refusal told to the user, and the window reached by name from
// the contract list (which reloads after a payment) and from the alarm
// report (which sees the contract's alarms without the window).
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "FixturaCobranzas.h"
#include "MensajesGuionados.h"
#include "ModalDePrueba.h"
#include "collections/rules/DeudaAlquiler.h"
#include "collections/rules/DialogosCobranzas.h"
#include "collections/windows/AportesCobranzas.h"
#include "collections/windows/DetalleDeudaAlquiler.h"
#include "collections/windows/GeneradorDePagos.h"
#include "collections/windows/PagoAlquilerABM.h"
#include "collections/windows/PagosACuenta.h"
#include "collections/windows/PagosAlquiler.h"
#include "collections/windows/RegistroCobranzas.h"
#include "contracts/windows/AlarmasDeAlquiler.h"
#include "contracts/windows/Alquileres.h"
#include "contracts/windows/InformeAlarmasAlquiler.h"
#include "contracts/windows/RegistroContratos.h"
#include "base/Funciones.h"
#include "db/DM.h"
#include "db/EstadoConexion.h"
#include "session/Globales.h"
#include "windows/ImpresionGenerica.h"
#include "windows/RegistroVentanas.h"
#include "widgets/VistaPrevia.h"
#include "widgets/ZupelFloatEdit.h"
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QSpinBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace FixturaCobranzas;
using TTipo = IServicioMensajes::TTipo;

namespace {
int PagoPagado(int alquiler, int nro, const QString &aCuenta = QStringLiteral("1000"), int pagado = 1)
{
    return Pago(alquiler, {{QStringLiteral("NroPago"), nro}, {QStringLiteral("nroMesPagado"), nro}, {QStringLiteral("AnioPagado"), 2024},
                           {QStringLiteral("fecha"), QDate(2024, nro, 10)}, {QStringLiteral("fechaProxVto"), QDate(2024, nro + 1, 10)},
                           {QStringLiteral("total"), QStringLiteral("1000")}, {QStringLiteral("aCuenta"), aCuenta},
                           {QStringLiteral("pagado"), pagado}, {QStringLiteral("idMoneda"), 1}});
}

bool Visible(QWidget *w, QWidget *ventana) { return w->isVisibleTo(ventana); }

// A banner as the window paints it (what a person sees, not whether Qt
// calls it visible): its red across most of it, its white letters on it.
// Empty when so; else what was found.
QString CartelPintado(QWidget &ventana, QWidget *cartel, const QColor &fondo)
{
    const QImage imagen = ventana.grab().toImage();
    const QRect r(cartel->mapTo(&ventana, QPoint(0, 0)), cartel->size());
    int deFondo = 0, blancos = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = imagen.pixelColor(x, y);
            if (c == fondo) ++deFondo;
            else if (c == QColor(Qt::white)) ++blancos;
        }
    if (deFondo > r.width() * r.height() / 2 && blancos > 0) return {};
    return QStringLiteral("%1 pixels of the background and %2 white of %3").arg(deFondo).arg(blancos).arg(r.width() * r.height());
}

// A contract of 1,000 a month without interest, begun two months ago: a new
// payment is proposed for it.
int ContratoDeHaceDosMeses()
{
    const QDate inicio = QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1).addMonths(-2);
    return FixturaAlquiler::Contrato({{QStringLiteral("fecha"), inicio}, {QStringLiteral("fechaPrimerVto"), inicio.addDays(9)},
                                      {QStringLiteral("montoAlquiler"), QStringLiteral("1000")},
                                      {QStringLiteral("porcMoraDiario"), QStringLiteral("0")}});
}

}

class TstDetallePagos : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        RegistroContratos::Registrar();
        RegistroCobranzas::Registrar();
    }

    // The state rules: buttons, generator link, grid and the entries each
    // state offers.
    void estados_data()
    {
        QTest::addColumn<QVariantMap>("contrato");
        QTest::addColumn<int>("pagos");
        QTest::addColumn<QString>("esperado");
        const QVariantMap activo;
        QTest::newRow("activo sin pagos") << activo << 0 << "botones 1 grilla 0 generar 1 estado 0 habilitar 0 renegociar 0 de 1";
        QTest::newRow("activo con pagos") << activo << 2 << "botones 1 grilla 1 generar 0 estado 0 habilitar 0 renegociar 0 de 1";
        QTest::newRow("sin límite") << QVariantMap{{QStringLiteral("duracionContrato"), 0}, {QStringLiteral("sinLimite"), 1}} << 1
                                    << "botones 1 grilla 1 generar 0 estado 0 habilitar 0 renegociar 1 de 0";
        QTest::newRow("vencido") << QVariantMap{{QStringLiteral("activo"), 0}} << 1
                                 << "botones 0 grilla 1 generar 0 estado 1 habilitar 1 renegociar 0 de 1";
    }
    void estados()
    {
        QFETCH(QVariantMap, contrato);
        QFETCH(int, pagos);
        QFETCH(QString, esperado);
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato(contrato);
        for (int n = 1; n <= pagos; ++n) PagoPagado(alquiler, n);
        TFPagosAlquiler v;
        v.Inicializar(alquiler);
        const QString visto = QStringLiteral("botones %1 grilla %2 generar %3 estado %4 habilitar %5 renegociar %6 de %7")
                                  .arg(Visible(v.BNuevoPago, &v)).arg(Visible(v.DBSGPagos, &v))
                                  .arg(Visible(v.LSinPagos, &v) && v.AGeneradorDePagos->isVisible())
                                  .arg(Visible(v.LEstado, &v)).arg(v.AHabilitarContrato->isVisible())
                                  .arg(v.ARenegociaciones->isVisible()).arg(!v.DBSGPagos->isColumnHidden(3));
        QCOMPARE(visto, esperado);
        QCOMPARE(v.DBSGPagos->rowCount(), pagos);
        if (contrato.contains(QStringLiteral("sinLimite"))) {
            QCOMPARE(v.LDuracion->text(), QStringLiteral("Sin límite"));
            QCOMPARE(v.LFechaFin->text(), QStringLiteral("Sin límite"));
        }
    }

    // A cancelled contract: the buttons go, its state is told, and the
    // grid's menu still adds, changes and deletes payments.
    void cancelado()
    {
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato({{QStringLiteral("activo"), 0}, {QStringLiteral("cancelado"), 1},
                                                        {QStringLiteral("fechaCancelacion"), QDate(2024, 5, 20)}});
        PagoPagado(alquiler, 1);
        TFPagosAlquiler v;
        v.Inicializar(alquiler);
        QVERIFY(!Visible(v.BNuevoPago, &v));
        QCOMPARE(v.LEstado->text(), QStringLiteral("CONTRATO CANCELADO el 20/05/2024"));
        QVERIFY(v.ANuevoPago->isEnabled() && v.AModificarPago->isEnabled() && v.AEliminarPago->isEnabled());
        QCOMPARE(v.DBSGPagos->contextMenuPolicy(), Qt::CustomContextMenu);
    }

    // Read-only: no menu bar, no grid menu, the buttons disabled; a double
    // click still shows the payment's detail.
    void soloLectura()
    {
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato();
        PagoPagado(alquiler, 1);
        Sesion::ModoLectura = true;
        TFPagosAlquiler v;
        v.Inicializar(alquiler);
        QVERIFY(!Visible(v.Menu, &v));
        QCOMPARE(v.DBSGPagos->contextMenuPolicy(), Qt::NoContextMenu);
        QVERIFY(!v.BNuevoPago->isEnabled() && !v.BModificarPago->isEnabled() && !v.BEliminarPago->isEnabled());
        QString abierto;
        QTimer::singleShot(0, [&] {
            if (auto *d = qobject_cast<TFPagoAlquilerABM *>(QApplication::activeModalWidget())) {
                abierto = d->windowTitle();
                d->reject();
            }
        });
        emit v.DBSGPagos->doubleClicked(v.DBSGPagos->model()->index(0, 1));
        Sesion::ModoLectura = false;
        QCOMPARE(abierto, QStringLiteral("Detalle del Pago"));
    }

    // The debt hidden by the company's option: no figure, no banner, even
    // for a contract that owes.
    void deudaOculta_data()
    {
        QTest::addColumn<bool>("ocultar");
        QTest::newRow("deuda a la vista") << false;
        QTest::newRow("deuda oculta") << true;
    }
    void deudaOculta()
    {
        QFETCH(bool, ocultar);
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato();
        PagoPagado(alquiler, 1, QStringLiteral("400"));
        Sesion::OpcionesEmpresa.ocultarDuedaPagosAlquiler = ocultar;
        TFPagosAlquiler v;
        v.Inicializar(alquiler);
        Sesion::OpcionesEmpresa.ocultarDuedaPagosAlquiler = false;
        QCOMPARE(Visible(v.LDeuda, &v), !ocultar);
        QCOMPARE(Visible(v.PAlquilerVencido, &v), !ocultar);
        if (ocultar) QVERIFY(v.LDeuda->text().isEmpty()); // never computed
    }

    // A new payment while a month owes is refused with the written text and
    // opens nothing.
    void nuevoPagoConSaldo()
    {
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato();
        PagoPagado(alquiler, 1, QStringLiteral("400"));
        TFPagosAlquiler v;
        v.Inicializar(alquiler);
        TGuion guion;
        guion.s().Esperar(TTipo::Informacion, QStringLiteral("debe cancelar los saldos pendientes"));
        v.ANuevoPagoExecute();
        QVERIFY2(guion.s().Completo(), qPrintable(guion.s().fallo));
    }

    // The owner side's entries wait for their windows.
    void entradasDelPropietario()
    {
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato();
        {
            TFPagosAlquiler v;
            v.Inicializar(alquiler);
            QVERIFY(!v.ALiquidarAProp->isVisible() && !v.AVerPagoAPropietario->isVisible() && !v.AFacturarHonorarios->isVisible()
                    && !v.AmodificarComision->isVisible() && !v.AAlarmasDeLiquidacion->isVisible());
        }
        namespace L = AportesCobranzas::Lugar;
        for (const QString &lugar : {L::Liquidar, L::NuevaLiquidacion})
            AportesCobranzas::AgregarPagos({lugar, lugar, true, {}, [](const AportesCobranzas::TContextoPagos &) {}});
        TFPagosAlquiler v;
        v.Inicializar(alquiler);
        for (const QString &lugar : {L::Liquidar, L::NuevaLiquidacion}) AportesCobranzas::QuitarPagos(lugar);
        QVERIFY(v.ALiquidarAProp->isVisible() && v.ANuevaLiquidacion->isVisible());
        QVERIFY(!v.AFacturarHonorarios->isVisible());
    }

    // "Imprimir pagos registrados": in the contract menu and at the end of
    // the grid's menu, disabled without payments; it previews the contract's
    // header and one row per payment, newest first.
    void imprimirPagos()
    {
        TBaseDePrueba base;
        const int sinPagos = FixturaAlquiler::Contrato();
        {
            TFPagosAlquiler v;
            v.Inicializar(sinPagos);
            QVERIFY(!v.AImprimir->isEnabled());
        }
        const int alquiler = FixturaAlquiler::Contrato();
        PagoPagado(alquiler, 1);
        PagoPagado(alquiler, 2);
        TFPagosAlquiler v;
        v.Inicializar(alquiler);
        QVERIFY(v.AImprimir->isEnabled());
        QCOMPARE(v.AImprimir->text(), QStringLiteral("Imprimir pagos registrados"));
        QCOMPARE(v.PMPagos->actions().last(), v.AImprimir);
        QMenu *opciones = v.Menu->actions().first()->menu();
        QVERIFY(opciones->actions().contains(v.AImprimir));
        QCOMPARE(opciones->actions().indexOf(v.AImprimir), opciones->actions().indexOf(v.AImprimirComprobanteGenerico) + 1);
        QStringList textos;
        int paginas = 0;
        CuandoAparezca<TFVistaPrevia>([&](TFVistaPrevia *p) {
            paginas = p->Documento().CantidadPaginas();
            textos = p->Documento().Textos(0);
            p->close();
        });
        v.AImprimir->trigger();
        QCOMPARE(paginas, 1);
        for (const QString &t : QStringList{QStringLiteral("Pagos del Alquiler"), v.LFechaInicio->text(), v.LInquilino->text(), v.LInmueble->text(),
                                 v.LDuracion->text() + QStringLiteral(" Meses"), QStringLiteral("Enero"), QStringLiteral("Febrero"),
                                 FormatearImporte(Currency::Parse(QStringLiteral("1000")), 2)})
            QVERIFY2(textos.contains(t), qPrintable(t + QStringLiteral(" en ") + textos.join(u'|')));
        QVERIFY(textos.indexOf(QStringLiteral("Febrero")) < textos.indexOf(QStringLiteral("Enero")));
    }

    // "Detalle de deuda del inquilino" shows the debt detail, whose total is
    // the header's debt.
    void detalleDeDeuda()
    {
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato();
        PagoPagado(alquiler, 1, QStringLiteral("400"));
        TFPagosAlquiler v;
        v.Inicializar(alquiler);
        QVERIFY(v.AVerDetalleDueda->isVisible());
        QString total;
        CuandoAparezca<TFDetalleDeudaAlquiler>([&](TFDetalleDeudaAlquiler *d) {
            total = d->LDeudaTotal->text();
            d->reject();
        });
        v.AVerDetalleDueda->trigger();
        QVERIFY(!v.LDeuda->text().isEmpty());
        QCOMPARE(total, v.LDeuda->text());
    }

    // The "ALQUILER CON DEUDA" banner, painted red with its white letters,
    // and the debt's "ver detalles" open the same debt detail as the menu
    // entry; the header's debt is that detail's total, contract expenses
    // still owed included.
    void deudaDesdeElEncabezado_data()
    {
        QTest::addColumn<QString>("via");
        QTest::addColumn<QString>("gasto");
        QTest::newRow("cartel") << "cartel" << "";
        QTest::newRow("ver detalles") << "ver detalles" << "";
        QTest::newRow("menú, con gastos de contrato") << "menú" << "1:5000::1";
        QTest::newRow("cartel, con gastos de contrato") << "cartel" << "1:5000::1";
    }
    void deudaDesdeElEncabezado()
    {
        QFETCH(QString, via);
        QFETCH(QString, gasto);
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato();
        PagoPagado(alquiler, 1, QStringLiteral("400"));
        if (!gasto.isEmpty()) FixturaAlquiler::Gasto(alquiler, gasto);
        TFPagosAlquiler v;
        v.Inicializar(alquiler);
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        QVERIFY(v.PAlquilerVencido->isVisible() && v.LVerDetallesDeuda->isVisible());
        const QString pintado = CartelPintado(v, v.PAlquilerVencido, QColor(200, 0, 0));
        QVERIFY2(pintado.isEmpty(), qPrintable(pintado));
        const QDate hoy = QDate::currentDate();
        const Currency sinGastos = DeudaAlquiler::Calcular(DeudaAlquiler::CargarDatosDeuda(alquiler), hoy, hoy).Total();
        const Currency gastos = gasto.isEmpty() ? Currency() : Currency::FromInt(5000);
        QCOMPARE(v.LDeuda->text(), FormatearImporte(sinGastos + gastos, 2));
        QString total, gastosVistos;
        int abiertas = 0;
        CuandoAparezca<TFDetalleDeudaAlquiler>([&](TFDetalleDeudaAlquiler *d) {
            ++abiertas;
            total = d->LDeudaTotal->text();
            gastosVistos = d->LGastosContrato->text();
            d->reject();
        });
        if (via == QLatin1String("menú")) v.AVerDetalleDueda->trigger();
        else QTest::mouseClick(via == QLatin1String("cartel") ? v.PAlquilerVencido : v.LVerDetallesDeuda, Qt::LeftButton);
        QCOMPARE(abiertas, 1);
        QCOMPARE(total, v.LDeuda->text());
        QCOMPARE(gastosVistos, FormatearImporte(gastos, 2));
    }

    // From the contract list: "Detalle de pagos del Contrato" opens this
    // window; a payment made there is kept and the window tells the list.
    void desdeLaListaDeContratos()
    {
        TBaseDePrueba base;
        const int alquiler = ContratoDeHaceDosMeses();
        TGuion guion;
        guion.s().Esperar(TTipo::Confirmacion, QStringLiteral("desea imprimirlo"), 0);
        TFAlquileres lista;
        lista.Inicializar();
        int filasAntes = -1, filasDespues = -1;
        bool cambios = false;
        CuandoAparezca<TFPagosAlquiler>([&](TFPagosAlquiler *hub) {
            filasAntes = hub->DBSGPagos->rowCount();
            CuandoAparezca<TFPagoAlquilerABM>([](TFPagoAlquilerABM *p) { p->AAceptarExecute(); });
            hub->ANuevoPagoExecute();
            filasDespues = hub->DBSGPagos->rowCount();
            cambios = hub->GetHuboCambios();
            hub->reject();
        });
        lista.APagosDelAlquilerExecute();
        QCOMPARE(filasAntes, 0);
        QCOMPARE(filasDespues, 1);
        QVERIFY(cambios);
        QCOMPARE(Contar(QStringLiteral("PagosAlquilerEnc"), QStringLiteral("idAlquiler = %1").arg(alquiler)), 1);
        QVERIFY2(guion.s().Completo(), qPrintable(guion.s().fallo));
    }

    // A payment stored from the hub whose list then cannot be read: the user
    // is told the payment is stored (never that the operation failed), the
    // payment stays once, and no error leaves the slot.
    void pagoGuardadoYListaIlegible()
    {
        TBaseDePrueba base;
        const int alquiler = ContratoDeHaceDosMeses();
        const auto ddl = [](const QString &sql) {
            QSqlQuery q(TDM::Conexion());
            return q.exec(sql) ? QString() : q.lastError().text();
        };
        TFPagosAlquiler hub;
        hub.Inicializar(alquiler);
        QString renombrada;
        CuandoAparezca<TFPagoAlquilerABM>([&](TFPagoAlquilerABM *p) {
            p->AAceptarExecute();
            renombrada = ddl(QStringLiteral("ALTER TABLE PagosAlquilerEnc RENAME TO PagosAlquilerEncApartada"));
        });
        TGuion guion;
        guion.s()
            .Esperar(TTipo::Confirmacion, QStringLiteral("desea imprimirlo"), 0)
            .Esperar(TTipo::Error, QStringLiteral("La operación quedó guardada, pero no se pudo volver a leer"));
        try {
            hub.ANuevoPagoExecute();
        } catch (const std::exception &e) {
            QFAIL(e.what());
        }
        QCOMPARE(renombrada, QString());
        QCOMPARE(ddl(QStringLiteral("ALTER TABLE PagosAlquilerEncApartada RENAME TO PagosAlquilerEnc")), QString());
        QVERIFY2(guion.s().Completo(), qPrintable(guion.s().fallo + u'|' + guion.s().mostrados.join(u'|')));
        QCOMPARE(Contar(QStringLiteral("PagosAlquilerEnc"), QStringLiteral("idAlquiler = %1").arg(alquiler)), 1);
    }

    // The generator: "Hasta" follows the range across the year end, the
    // rows are generated and "Confirmar Pagos" writes them all.
    void generador()
    {
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato({{QStringLiteral("fecha"), QDate(2024, 11, 10)},
                                                        {QStringLiteral("fechaPrimerVto"), QDate(2024, 11, 10)}});
        TFGeneradorDePagos v;
        v.Inicializar(alquiler);
        QCOMPARE(v.CBMesDesde->currentText(), QStringLiteral("Noviembre"));
        v.SENroHasta->setValue(4);
        QCOMPARE(v.LMesHasta->text(), QStringLiteral("Febrero de 2025"));
        {
            TGuion guion;
            guion.s().Esperar(TTipo::ListaErrores, QStringLiteral("- El mes de pago Hasta debe ser mayor al mes de pago Desde."));
            v.SENroDesde->setValue(5);
            v.AGenerarPagosExecute();
            QVERIFY2(guion.s().Completo(), qPrintable(guion.s().fallo));
        }
        v.SENroDesde->setValue(1);
        v.AGenerarPagosExecute();
        QCOMPARE(v.Grilla->rowCount(), 4);
        QCOMPARE(v.Grilla->item(2, 2)->text(), QStringLiteral("Enero"));
        v.AAceptarExecute();
        QCOMPARE(v.result(), int(QDialog::Accepted));
        QCOMPARE(Contar(QStringLiteral("PagosAlquilerEnc"), QStringLiteral("pagado = 1 AND idAlquiler = %1").arg(alquiler)), 4);
    }

    // Payments on account: the whole debt proposed and saved with the next
    // number of the series; afterwards nothing is owed, "Nuevo Pago" is off
    // and the payments window lets a new payment through.
    void pagoACuentaSaldaElMes()
    {
        TBaseDePrueba base;
        EjecutarSQL(QStringLiteral("UPDATE SeriesRecibos SET sucursal = 2, recibo = 40 WHERE idEmpresa = 1 AND tipo = 'I'"));
        const int alquiler = FixturaAlquiler::Contrato();
        const int pago = PagoPagado(alquiler, 1, QStringLiteral("400"));
        TFPagosACuenta v;
        v.Inicializar(alquiler, pago);
        QVERIFY(v.BNuevo->isEnabled());
        QVERIFY(Visible(v.LVacio, &v) && !Visible(v.Grilla, &v));
        v.ANuevoExecute();
        v.DTPFechaPago->setDate(QDate(2024, 1, 10)); // the due date: no interest
        QCOMPARE(v.LSaldoALaFecha->text(), QStringLiteral("600,00"));
        QCOMPARE(v.EACuenta->Importe(), Currency::FromInt(600));
        v.AAceptarPagoExecute();
        QCOMPARE(Escalar(QStringLiteral("SELECT nroRecibo FROM PagosACuentaDePagoAlquiler WHERE idPagoAlquiler = :p"),
                         {{QStringLiteral("p"), pago}}).toString(), QStringLiteral("0002-00000041"));
        QVERIFY(!v.BNuevo->isEnabled());
        QVERIFY(Visible(v.Grilla, &v) && !Visible(v.LVacio, &v));
        QCOMPARE(PagosAlquiler::RechazoNuevoPago(PagosAlquiler::CargarPagos(alquiler, QDate::currentDate())), QString());
        // A receipt by hand for it: the tenant, the property, the amount on
        // account, today; date and amount may still be changed.
        v.Grilla->selectRow(0);
        TDatosComprobante propuesto;
        bool editable = false;
        CuandoAparezca<TFImpresionGenerica>([&](TFImpresionGenerica *g) {
            propuesto = g->Datos();
            editable = g->DTPFecha->isEnabled() && g->MFEMonto->isEnabled();
            g->reject();
        });
        v.AGenerarReciboGenerico->trigger();
        QCOMPARE(propuesto.senior, QStringLiteral("Inquilino"));
        QVERIFY2(propuesto.concepto.startsWith(QStringLiteral("Pago a cuenta del alquiler: ")) && propuesto.concepto.contains(QStringLiteral(" En ")),
                 qPrintable(propuesto.concepto));
        QCOMPARE(propuesto.monto, Currency::FromInt(600));
        QCOMPARE(propuesto.fecha, QDate::currentDate());
        QVERIFY(editable);
        // Only the last one may go; a deleted one keeps its number used.
        TGuion guion;
        guion.s().Esperar(TTipo::Confirmacion, QStringLiteral("ELIMINAR el pago a cuenta"), 1);
        v.Grilla->selectRow(0);
        v.AEliminarExecute();
        QVERIFY2(guion.s().Completo(), qPrintable(guion.s().fallo));
        QCOMPARE(Contar(QStringLiteral("PagosACuentaDePagoAlquiler"), QStringLiteral("idPagoAlquiler = %1").arg(pago)), 0);
        QCOMPARE(Escalar(QStringLiteral("SELECT recibo FROM SeriesRecibos WHERE idEmpresa = 1 AND tipo = 'I'")).toInt(), 41);
        QVERIFY(v.BNuevo->isEnabled());
    }

    // After a payment on account is stored the window closes without asking
    // about changes (what it shows is what was saved), and its grid reads
    // "Sí" or "No" under "Depositado en Banco".
    void pagoACuentaGuardadoYCerrado_data()
    {
        QTest::addColumn<bool>("depositado");
        QTest::addColumn<QString>("leido");
        QTest::newRow("en la caja") << false << QStringLiteral("No");
        QTest::newRow("en el banco") << true << QStringLiteral("Sí");
    }
    void pagoACuentaGuardadoYCerrado()
    {
        QFETCH(bool, depositado);
        QFETCH(QString, leido);
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato();
        const int pago = PagoPagado(alquiler, 1, QStringLiteral("400"));
        TFPagosACuenta v;
        v.Inicializar(alquiler, pago);
        v.show();
        QCoreApplication::processEvents();
        v.ANuevoExecute();
        v.EACuenta->SetValue(250);
        v.CBDepositado->setChecked(depositado);
        v.AAceptarPagoExecute();
        QCOMPARE(Contar(QStringLiteral("PagosACuentaDePagoAlquiler"), QStringLiteral("idPagoAlquiler = %1").arg(pago)), 1);
        const QAbstractItemModel *m = v.Grilla->model();
        int columna = -1;
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Depositado en Banco")) columna = c;
        QVERIFY(columna >= 0);
        const QModelIndex celda = m->index(0, columna);
        auto *delegado = qobject_cast<QStyledItemDelegate *>(v.Grilla->itemDelegateForIndex(celda));
        QVERIFY(delegado);
        QCOMPARE(delegado->displayText(celda.data(), QLocale()), leido);
        TGuion guion; // no question expected
        v.reject();
        QVERIFY2(guion.s().Completo(), qPrintable(guion.s().fallo));
        QVERIFY(!v.isVisible());
    }

    // A payment on account is stored as it is shown, in cents: 0.5 % a day
    // on the 333.33 owed, 13 days, is 21.66645 of interest, 21.67, and the
    // whole debt 355.00. Its grid names its columns and shows its amounts
    // and dates as the agency reads them, read back from either engine.
    void pagoACuentaEnCentavosYSuGrilla()
    {
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato({{QStringLiteral("fecha"), QDate(2024, 1, 1)}});
        const int pago = PagoPagado(alquiler, 1, QStringLiteral("666.67"));
        {
            TFPagosACuenta v;
            v.Inicializar(alquiler, pago);
            v.ANuevoExecute();
            v.DTPFechaPago->setDate(QDate(2024, 1, 13));
            QCOMPARE(v.EMora->Importe(), Currency::Parse(QStringLiteral("21.67")));
            QCOMPARE(v.EACuenta->Importe(), Currency::Parse(QStringLiteral("355")));
            v.AAceptarPagoExecute();
        }
        const QVariantMap p{{QStringLiteral("p"), pago}};
        QCOMPARE(Currency::FromVariant(Escalar(QStringLiteral("SELECT moraAlaFecha FROM PagosACuentaDePagoAlquiler WHERE idPagoAlquiler = :p"), p)),
                 Currency::Parse(QStringLiteral("21.67")));
        QCOMPARE(Currency::FromVariant(Escalar(QStringLiteral("SELECT aCuenta FROM PagosACuentaDePagoAlquiler WHERE idPagoAlquiler = :p"), p)),
                 Currency::Parse(QStringLiteral("355")));
        TFPagosACuenta v;
        v.Inicializar(alquiler, pago);
        const QAbstractItemModel *m = v.Grilla->model();
        QStringList titulos, valores;
        for (int c = 0; c < m->columnCount(); ++c) {
            if (v.Grilla->isColumnHidden(c)) continue;
            titulos << m->headerData(c, Qt::Horizontal).toString();
            valores << m->data(m->index(0, c)).toString();
        }
        QCOMPARE(titulos, (QStringList{"Fecha de Pago", "Saldo a la fecha", "Mora a la fecha", "Monto a Cuenta", "Saldo Unificado",
                                       "Depositado en Banco"}));
        QCOMPARE(valores.mid(0, 5), (QStringList{"13/01/2024", "333,33", "21,67", "355,00", "0,00"}));
    }

    // The alarm report's "Ver detalles " shows the contract's alarms through
    // the registered window, which itself never shows.
    void alarmasDesdeElInforme()
    {
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato();
        QStringList vistos;
        QTimer::singleShot(0, [&] {
            QWidget *w = QApplication::activeModalWidget();
            vistos << (w ? QString::fromLatin1(w->metaObject()->className()) : QString());
            if (w) qobject_cast<QDialog *>(w)->reject();
        });
        const auto r = RegistroVentanas::AbrirDialogo(DialogosPosteriores::PagosAlquiler, nullptr,
                                                      {.idAlquiler = alquiler, .mostrarAlarmas = true});
        QVERIFY(r.has_value());
        QVERIFY(!r->huboCambios);
        QCOMPARE(vistos, QStringList{QStringLiteral("TFAlarmasDeAlquiler")});
        QVERIFY(TFInformeAlarmasAlquiler::PuedeVerDetalles());
    }
};

HALVORIN_PRUEBA(TstDetallePagos)
#include "tst_detalle_pagos.moc"
