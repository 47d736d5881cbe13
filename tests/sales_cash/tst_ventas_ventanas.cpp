// The sales windows, headless: the sale list's state, colours and menu on
// real rows, a sale saved from its dialog with a generated plan, the
// property taken only under a sale operation (typed or picked, with that
// operation's terms), the property and person editors and the referrer
// opened from the sale dialogs, their captions, the refusal of a paid
// instalment in the plan, the follow-up's totals and the initial payment
// refused twice, the payments on account, the adjustment preview, the two
// printed listings from their windows (preview and PDF) and the link to the
// buyer's current account. The editors and pickers are the registered ones.
#include "Prueba.h"
#include "../frame/ApoyoInformes.h"
#include "FixturaVentas.h"
#include "MensajesGuionados.h"
#include "clients/rules/Dialogos.h"
#include "clients/windows/BuscarInmueble.h"
#include "clients/windows/InmuebleABM.h"
#include "clients/windows/PersonaABM.h"
#include "clients/windows/RegistroClientes.h"
#include "widgets/ZupelControles.h"
#include "collections/windows/CtaCteInquilino.h"
#include "collections/windows/RegistroCobranzas.h"
#include "sales_cash/rules/ReservaDeVentaABM.h"
#include "clients/windows/CampoInmueble.h"
#include "clients/windows/CampoPersona.h"
#include "sales_cash/rules/GeneradorCuotasVenta.h"
#include "sales_cash/rules/SeguimientoDePagosVenta.h"
#include "sales_cash/windows/AjustePrecioVentaABM.h"
#include "sales_cash/windows/FormaDePagoVentaABM.h"
#include "sales_cash/windows/ReservasDeVenta.h"
#include "sales_cash/windows/SeguimientoDePagosVenta.h"
#include "sales_cash/windows/VentaABM.h"
#include "sales_cash/windows/Ventas.h"
#include "widgets/Impresion.h"
#include "widgets/VistaPrevia.h"
#include "windows/ImpresionGenerica.h"
#include "widgets/ZupelFloatEdit.h"
#include "windows/RegistroVentanas.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QDateEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <memory>

using namespace FixturaVentas;
using TTipo = IServicioMensajes::TTipo;

namespace {
// Runs `accion` on the dialog of class T once it is shown (modally, by the
// code under test); fails when none opened.
template <class T> void AlAbrirse(std::function<void(T *)> accion)
{
    QTimer::singleShot(0, [accion] {
        if (auto *d = qobject_cast<T *>(QApplication::activeModalWidget())) return accion(d);
        QFAIL("no se abrió el diálogo esperado");
    });
}

QAction *Accion(QMenu *m, const QString &texto)
{
    for (QAction *a : m->actions())
        if (a->text() == texto) return a;
    return nullptr;
}

QStringList Solapas(const QTabWidget *t)
{
    QStringList l;
    for (int i = 0; i < t->count(); ++i)
        if (t->isTabVisible(i)) l << t->tabText(i);
    return l;
}

// A new reservation or sale in its dialog.
std::unique_ptr<TFEditorVentaBase> Editor(bool reserva)
{
    if (reserva) {
        auto d = std::make_unique<TFReservaDeVentaABM>();
        d->Inicializar(TModoReservaDeVentaABM::Alta, 0);
        return d;
    }
    auto d = std::make_unique<TFVentaABM>();
    d->Inicializar(TModoVentaABM::Alta, 0);
    return d;
}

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

// The only instalment of a sale of 1 000, paid 600 on 5 January 2025.
int CuotaConPagoInicial()
{
    const int cuota = Cuotas(Venta(Inmueble(1), {QStringLiteral("1000")})).at(0);
    FormaDePagoVentaABM::TItemPlan i;
    i.fechaPago = QDate(2025, 1, 5);
    i.pagado = M(QStringLiteral("600"));
    SeguimientoDePagosVenta::AsentarPago(cuota, i, false);
    return cuota;
}
}

class TstVentasVentanas : public QObject {
    Q_OBJECT
    std::unique_ptr<TBaseDePrueba> m_base;

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        m_base = std::make_unique<TBaseDePrueba>();
        RegistroClientes::Registrar();
    }
    void cleanupTestCase() { m_base.reset(); }

    // Both sale dialogs take a property only under a sale operation, with the
    // terms of the operation it was found under (each priced 100 000 plus
    // 10 000 times its number); one offered only otherwise is refused at
    // once, saying why, and the box is emptied.
    void inmueblePorOperacion_data()
    {
        QTest::addColumn<bool>("reserva");
        QTest::addColumn<QList<int>>("operaciones");
        QTest::addColumn<QString>("precio"); // empty: refused
        for (bool reserva : {true, false}) {
            const char *d = reserva ? "reserva" : "venta";
            QTest::addRow("%s, solo alquiler", d) << reserva << QList<int>{1} << QString();
            QTest::addRow("%s, alquiler y preventa", d) << reserva << QList<int>{1, 3} << "130000";
            QTest::addRow("%s, financiada y venta", d) << reserva << QList<int>{9, 2} << "120000";
        }
    }
    void inmueblePorOperacion()
    {
        QFETCH(bool, reserva);
        QFETCH(QList<int>, operaciones);
        QFETCH(QString, precio);
        const int inm = Inmueble(1, 0);
        for (int op : operaciones) Operacion(inm, op, QString::number(100000 + 10000 * op));
        const std::unique_ptr<TFEditorVentaBase> d = Editor(reserva);
        {
            TGuion g;
            if (precio.isEmpty())
                g.s().Esperar(TTipo::Advertencia, QString::fromUtf8("El inmueble %1 no está ofrecido en venta").arg(Codigo(inm)));
            d->Inmueble->SetCodigo(Codigo(inm));
            QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
        }
        QCOMPARE(d->Inmueble->Inmueble().id, precio.isEmpty() ? 0 : inm);
        QCOMPARE(d->Inmueble->ECodigo->text(), precio.isEmpty() ? QString() : Codigo(inm));
        QCOMPARE(d->FEPrecio->Importe(), precio.isEmpty() ? Currency() : M(precio));
    }

    // F4 offers only the rows of sale operations, in any state; the row
    // picked gives the terms of its own operation.
    void selectorDeVenta()
    {
        const int alquiler = Inmueble(1, 1);
        const int inm = Inmueble(3, 0);
        Operacion(inm, 2, QStringLiteral("100000"));
        Operacion(inm, 9, QStringLiteral("150000"));
        TFVentaABM d;
        d.Inicializar(TModoVentaABM::Alta, 0);
        QStringList vistos;
        AlAbrirse<TFBuscarInmueble>([&](TFBuscarInmueble *b) {
            int elegida = -1;
            for (int i = 0; i < b->qDatos->FilasLeidas(); ++i) {
                const QString codigo = b->qDatos->Valor(i, QStringLiteral("codigo")).toString();
                const int op = b->qDatos->Valor(i, QStringLiteral("idoperacion")).toInt();
                vistos << QStringLiteral("%1:%2").arg(codigo).arg(op);
                if (codigo == Codigo(inm) && op == 9) elegida = i;
            }
            if (elegida < 0) return b->reject();
            b->DBSG->setCurrentIndex(b->qDatos->index(elegida, 0));
            b->AAceptarExecute();
        });
        d.Inmueble->ABuscarExecute();
        QVERIFY2(vistos.contains(Codigo(inm) + QStringLiteral(":9")) && vistos.contains(Codigo(inm) + QStringLiteral(":2")),
                 qPrintable(vistos.join(u',')));
        for (const QString &v : vistos) {
            QVERIFY2(!v.startsWith(Codigo(alquiler) + u':'), qPrintable(v));
            QVERIFY2(QStringList({QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("9")}).contains(v.section(u':', 1)), qPrintable(v));
        }
        QCOMPARE(d.Inmueble->Inmueble().id, inm);
        QCOMPARE(d.FEPrecio->Importe(), M(QStringLiteral("150000")));
    }

    // A typed code that finds no property offered in the searched state
    // opens the picker on every state: a property reserved for sale is sold,
    // or reserved again, by picking it there.
    void selectorConTodosLosEstados_data()
    {
        QTest::addColumn<bool>("reserva");
        QTest::newRow("reserva") << true;
        QTest::newRow("venta") << false;
    }
    void selectorConTodosLosEstados()
    {
        QFETCH(bool, reserva);
        const int reservado = Inmueble(4);
        const std::unique_ptr<TFEditorVentaBase> d = Editor(reserva);
        bool listado = false;
        AlAbrirse<TFBuscarInmueble>([&](TFBuscarInmueble *b) {
            for (int i = 0; i < b->qDatos->FilasLeidas(); ++i) {
                if (b->qDatos->Valor(i, QStringLiteral("codigo")).toString() != Codigo(reservado)) continue;
                listado = true;
                b->DBSG->setCurrentIndex(b->qDatos->index(i, 0));
                return b->AAceptarExecute();
            }
            b->reject();
        });
        d->Inmueble->SetCodigo(Codigo(reservado));
        QVERIFY(listado);
        QCOMPARE(d->Inmueble->Inmueble().id, reservado);
    }

    // A stored reservation or sale keeps its property when the property is
    // changed in its editor, even once it is no longer offered for sale: the
    // code stays, nothing is said, and the deal is saved again.
    void modificarElInmuebleDeUnaGuardada_data()
    {
        QTest::addColumn<bool>("reserva");
        QTest::newRow("reserva") << true;
        QTest::newRow("venta") << false;
    }
    void modificarElInmuebleDeUnaGuardada()
    {
        QFETCH(bool, reserva);
        const int inm = Inmueble(1);
        std::unique_ptr<TFEditorVentaBase> d;
        if (reserva) {
            auto plan = FormaDePagoVentaABM::NuevoPlan(FormaDePagoVentaABM::TPlan::Reserva);
            const int r = ReservaDeVentaABM::Guardar(TModoReservaDeVentaABM::Alta, DatosReserva(inm), *plan);
            auto w = std::make_unique<TFReservaDeVentaABM>();
            w->Inicializar(TModoReservaDeVentaABM::Modificacion, r);
            d = std::move(w);
        } else {
            auto w = std::make_unique<TFVentaABM>();
            w->Inicializar(TModoVentaABM::Modificacion, Venta(inm, {QStringLiteral("100")}));
            d = std::move(w);
        }
        const QString codigo = d->Inmueble->ECodigo->text();
        QCOMPARE(codigo, Codigo(inm));
        AlAbrirse<TFInmuebleABM>([&](TFInmuebleABM *e) {
            // The property stops being offered for sale while it is edited.
            EjecutarSQL(QStringLiteral("DELETE FROM OperacionesDeInmueble WHERE idInmueble = :id"), {{QStringLiteral("id"), inm}});
            e->done(QDialog::Accepted);
        });
        {
            TGuion g; // no warning: the property is not looked up again
            d->AModificarInmuebleExecute();
            QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
        }
        QCOMPARE(d->Inmueble->ECodigo->text(), codigo);
        QCOMPARE(d->Inmueble->Inmueble().id, inm);
        TGuion g;
        d->AAceptar->trigger();
        QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
        QCOMPARE(d->result(), int(QDialog::Accepted));
    }

    // From the sale dialog: the persons' menu adds a buyer in the person
    // editor and shows it; a role or a property not chosen cannot be
    // modified; "Modificar" of the property opens the property editor (in an
    // operation, for a sale) and finds the property again by its code, with
    // the terms the editor left.
    void editoresDesdeLaVenta_data()
    {
        QTest::addColumn<bool>("reserva");
        QTest::addColumn<QChar>("modoEditor");
        QTest::newRow("reserva") << true << QChar(u'M');
        QTest::newRow("venta") << false << QChar(u'C');
    }
    void editoresDesdeLaVenta()
    {
        QFETCH(bool, reserva);
        QFETCH(QChar, modoEditor);
        const int inm = Inmueble(1);
        const std::unique_ptr<TFEditorVentaBase> d = Editor(reserva);
        {
            TGuion g;
            g.s().Esperar(TTipo::Informacion, QString::fromUtf8("No seleccionó ningún inmueble."));
            g.s().Esperar(TTipo::Informacion, QString::fromUtf8("No seleccionó ningún Martillero."));
            g.s().Esperar(TTipo::Informacion, QString::fromUtf8("No seleccionó ningún Escribano."));
            d->AModificarInmuebleExecute();
            Accion(d->MPersonas, QStringLiteral("Modificar Martillero"))->trigger();
            Accion(d->MPersonas, QStringLiteral("Modificar Escribano"))->trigger();
            QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
        }
        QString titulo;
        AlAbrirse<TFPersonaABM>([&](TFPersonaABM *p) {
            titulo = p->Titulo();
            p->DBENombre->setText(QStringLiteral("Compradora nueva"));
            p->AAceptarExecute();
        });
        Accion(d->MPersonas, QStringLiteral("Agregar Comprador"))->trigger();
        QCOMPARE(titulo, QStringLiteral("Nuevo Comprador"));
        QVERIFY(d->Comprador->IdPersona() > 0);
        QCOMPARE(d->Comprador->LNombre->text(), QStringLiteral("Compradora nueva"));
        d->Inmueble->SetCodigo(Codigo(inm));
        QChar modo;
        AlAbrirse<TFInmuebleABM>([&](TFInmuebleABM *e) {
            modo = e->Modo();
            // The sale terms change while the property is being edited (the
            // editor's own save is its tests' business): it returns OK.
            EjecutarSQL(QStringLiteral("UPDATE OperacionesDeInmueble SET precio = 90000 WHERE idInmueble = :id AND idOperacion = 2"),
                        {{QStringLiteral("id"), inm}});
            e->done(QDialog::Accepted);
        });
        d->AModificarInmuebleExecute();
        QCOMPARE(modo, modoEditor);
        QCOMPARE(d->Inmueble->Inmueble().id, inm);
        QCOMPARE(d->FEPrecio->Importe(), M(QStringLiteral("90000")));
    }

    // A reservation shows who referred the property and opens that person
    // in detail; a sale has no referrer panel.
    void derivador()
    {
        const int inm = Inmueble(1);
        EjecutarSQL(QStringLiteral("UPDATE Inmuebles SET idDerivador = :p WHERE idInmueble = :id"),
                    {{QStringLiteral("p"), FixturaAlquiler::Persona(QStringLiteral("Derivadora"))}, {QStringLiteral("id"), inm}});
        TFReservaDeVentaABM r;
        r.Inicializar(TModoReservaDeVentaABM::Alta, 0);
        QVERIFY(r.PDerivador->isHidden());
        r.Inmueble->SetCodigo(Codigo(inm));
        QVERIFY(!r.PDerivador->isHidden());
        QVERIFY2(r.LDerivador->text().contains(QStringLiteral("Derivadora")), qPrintable(r.LDerivador->text()));
        QString titulo;
        AlAbrirse<TFPersonaABM>([&](TFPersonaABM *p) {
            titulo = p->Titulo();
            p->reject();
        });
        emit r.LDerivador->linkActivated(QStringLiteral("derivador"));
        QCOMPARE(titulo, QStringLiteral("Detalle de Derivador"));
        TFVentaABM v;
        v.Inicializar(TModoVentaABM::Alta, 0);
        v.Inmueble->SetCodigo(Codigo(inm));
        QCOMPARE(v.Inmueble->Inmueble().id, inm);
        QVERIFY(v.PDerivador->isHidden());
    }

    // The captions and pages as the agency knows them; the signing box says
    // what ticking it does.
    void rotulos()
    {
        TFReservaDeVentaABM r;
        r.Inicializar(TModoReservaDeVentaABM::Alta, 0);
        QCOMPARE(Solapas(r.Paginas), (QStringList{QString::fromUtf8("Negociación"), QStringLiteral("Detalles de la reserva"),
                                                   QStringLiteral("Forma de Pago"), QStringLiteral("Observaciones")}));
        QCOMPARE(Solapas(r.PaginasDetalle),
                 (QStringList{QStringLiteral("Firma Boleto de Compra-Venta"), QString::fromUtf8("Plazos Escriturización")}));
        QCOMPARE(r.PaginasDetalle->currentIndex(), 0);
        QStringList rotulos;
        for (const QLabel *l : r.findChildren<QLabel *>()) rotulos << l->text();
        for (const char *t : {"Precio Venta:", "Observación:", "Plazo aceptación:", "Fecha :", "Lugar :"})
            QVERIFY2(rotulos.contains(QString::fromUtf8(t)), t);
        QVERIFY(r.CHActivarEdicion->isChecked());
        QCOMPARE(r.CHActivarEdicion->text(), QString::fromUtf8("Desactivar Edición"));
        r.CHActivarEdicion->setChecked(false);
        QCOMPARE(r.CHActivarEdicion->text(), QString::fromUtf8("Activar Edición"));
        QVERIFY(!r.ELugar->isEnabled());
        TFVentaABM v;
        v.Inicializar(TModoVentaABM::Alta, 0);
        QCOMPARE(Solapas(v.Paginas), (QStringList{QString::fromUtf8("Negociación"), QStringLiteral("Forma de Pago"),
                                                   QString::fromUtf8("Escriturización"), QStringLiteral("Observaciones")}));
        rotulos.clear();
        for (const QLabel *l : v.findChildren<QLabel *>()) rotulos << l->text();
        for (const char *t : {"Precio Venta:", "Detalles negociación:", "Multa Diaria :"})
            QVERIFY2(rotulos.contains(QString::fromUtf8(t)), t);
    }

    // The payments on account of an instalment: what it was to pay and its
    // initial payment above, a note while there are none, the panel of a new
    // one, and a payment paid into the bank kept and shown as such.
    void pagosACuenta()
    {
        const int cuota = CuotaConPagoInicial();
        TFPagosACuentaVenta w;
        w.Inicializar(cuota, QStringLiteral("Comprador"), QStringLiteral("Lote"));
        QCOMPARE(w.LTotalAPagar->text(), FormatearImporte(M(QStringLiteral("1000")), 2) + QStringLiteral(" Pesos"));
        QCOMPARE(w.LACuenta->text(), FormatearImporte(M(QStringLiteral("600")), 2));
        QCOMPARE(w.LFechaPago->text(), QStringLiteral("05/01/2025"));
        QCOMPARE(w.LSaldoTotal->text(), FormatearImporte(M(QStringLiteral("400")), 2));
        QVERIFY(!w.LSinPagos->isHidden());
        QVERIFY(w.Grilla->isHidden());
        QVERIFY(w.GBNuevoPago->isHidden());
        QVERIFY(!w.AEliminar->isVisible());
        w.ANuevoPagoExecute();
        QVERIFY(!w.GBNuevoPago->isHidden());
        QCOMPARE(w.FEACuenta->Importe(), M(QStringLiteral("400")));
        w.FEACuenta->setText(QStringLiteral("300"));
        w.CHDepositado->setChecked(true);
        {
            TGuion g;
            g.s().Esperar(TTipo::Confirmacion, QString::fromUtf8("Se generó correctamente el pago"), 0);
            w.AAceptarPagoExecute();
            QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
        }
        QVERIFY(w.GBNuevoPago->isHidden());
        QVERIFY(!w.Grilla->isHidden());
        QCOMPARE(w.Grilla->horizontalHeaderItem(5)->text(), QStringLiteral("Depositado en Banco"));
        QCOMPARE(w.Grilla->item(0, 5)->text(), QString::fromUtf8("Sí"));
        QCOMPARE(w.LSaldoTotal->text(), FormatearImporte(M(QStringLiteral("100")), 2));
        QCOMPARE(SeguimientoDePagosVenta::PagosACuenta(cuota).at(0).depositadoEnBanco, true);
    }

    // Once a payment on account is stored (and its receipt offered) the
    // window closes without asking about changes: what it shows was saved.
    void pagoACuentaGuardadoYCerrado()
    {
        const int cuota = CuotaConPagoInicial();
        TFPagosACuentaVenta w;
        w.Inicializar(cuota, QStringLiteral("Comprador"), QStringLiteral("Lote"));
        w.show();
        QCoreApplication::processEvents();
        w.ANuevoPagoExecute();
        w.FEACuenta->setText(QStringLiteral("150"));
        {
            TGuion g;
            g.s().Esperar(TTipo::Confirmacion, QString::fromUtf8("Se generó correctamente el pago"), 0);
            w.AAceptarPagoExecute();
            QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
        }
        QCOMPARE(SeguimientoDePagosVenta::PagosACuenta(cuota).size(), 1);
        TGuion g; // no question expected
        w.reject();
        QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
        QVERIFY(!w.isVisible());
    }

    // A new sale from its dialog: the checks first, then a plan of three
    // generated instalments saved with it; the property is sold.
    void ventaDesdeElDialogo()
    {
        const int inm = Inmueble(1);
        TFVentaABM d;
        d.Inicializar(TModoVentaABM::Alta, 0);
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
        d.Inicializar(TModoVentaABM::Modificacion, venta);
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

    // A direct sale's follow-up has no "Seña:" row, nor a deposit among its totals.
    void seguimientoSinSenia()
    {
        const int venta = Venta(Inmueble(1), {QStringLiteral("1000")});
        TFSeguimientoDePagosVenta w;
        w.Inicializar(venta);
        QVERIFY(w.LSeniaCabecera->isHidden());
        QVERIFY(w.LSenia->isHidden());
        QCOMPARE(w.LTotal->text(), QStringLiteral("Total: ") + FormatearImporte(M(QStringLiteral("1000")), 2));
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
        // The price adjustments, under the window's menu.
        QCOMPARE(w.MOpcionesVenta->title(), QStringLiteral("Opciones de la venta"));
        QCOMPARE(w.MOpcionesVenta->actions().value(0), w.AAjustes);
        QCOMPARE(w.AAjustes->text(), QStringLiteral("Historial de ajustes de precios"));
    }

    // The follow-up as the agency reads it: its captions, and "Asentar Pago"
    // and "Modificar Pago" as buttons beside the grid's menu, each on the
    // current instalment: the item dialog for one without a payment, the
    // reason for one with it.
    void seguimientoConBotones()
    {
        const int venta = Venta(Inmueble(1), {QStringLiteral("1000"), QStringLiteral("500")});
        SeguimientoDePagosVenta::AsentarPago(Cuotas(venta).at(0), [] {
            FormaDePagoVentaABM::TItemPlan i;
            i.fechaPago = QDate(2025, 1, 1);
            i.pagado = M(QStringLiteral("1000"));
            return i;
        }(), false);
        TFSeguimientoDePagosVenta w;
        w.Inicializar(venta);
        QStringList rotulos;
        for (const QLabel *l : w.findChildren<QLabel *>()) rotulos << l->text();
        QVERIFY(rotulos.contains(QStringLiteral("SEGUIMIENTO DE PAGOS")));
        QVERIFY(rotulos.contains(QStringLiteral("PAGOS REGISTRADOS")));
        QCOMPARE(w.BAsentarPago->text(), QStringLiteral("Asentar Pago"));
        QCOMPARE(w.BModificarPago->text(), QStringLiteral("Modificar Pago"));
        w.Grilla->selectRow(0);
        {
            TGuion g;
            g.s().Esperar(TTipo::Informacion, QStringLiteral("Ya se ha asentado el pago inicial"));
            g.s().Esperar(TTipo::Informacion, QStringLiteral("No es posible modificar una cuota con pagos imputados"));
            w.BAsentarPago->click();
            w.BModificarPago->click();
            QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
        }
        w.Grilla->selectRow(1);
        for (QPushButton *b : {w.BAsentarPago, w.BModificarPago}) {
            QString titulo;
            AlAbrirse<TFFormaDePagoVentaABM>([&](TFFormaDePagoVentaABM *f) {
                titulo = f->Titulo();
                f->reject();
            });
            b->click();
            QCOMPARE(titulo, b == w.BAsentarPago ? QStringLiteral("Asentar pago de cuota") : QString::fromUtf8("Modificación de forma de pago"));
        }
    }

    // "Imprimir Recibo", "Vista Previa" and "Generar recibo genérico" of the
    // payments on account each give the receipt of the current payment.
    void recibosDelPagoACuenta()
    {
        const int cuota = CuotaConPagoInicial();
        SeguimientoDePagosVenta::AgregarPagoACuenta(cuota, QDate(2025, 2, 5), Currency(), M(QStringLiteral("250")), false);
        TFPagosACuentaVenta w;
        w.Inicializar(cuota, QStringLiteral("Comprador"), QStringLiteral("Lote"));
        w.Grilla->selectRow(0);
        for (QAction *a : {w.AImprimirRecibo, w.AVistaPrevia, w.AGenerarRecibo}) {
            QVERIFY(a->isVisible() && a->isEnabled());
            Currency monto;
            QString concepto;
            QTimer::singleShot(0, [&] {
                if (auto *r = qobject_cast<TFImpresionGenerica *>(QApplication::activeModalWidget())) {
                    monto = r->MFEMonto->Importe();
                    concepto = r->MEConcepto->toPlainText();
                    r->reject();
                }
            });
            a->trigger();
            QCOMPARE(monto, M(QStringLiteral("250")));
            QCOMPARE(concepto, QStringLiteral("Pago a cuenta de Venta"));
        }
        QStringList botones;
        for (QAction *a : w.TBBotones->actions()) botones << a->text();
        for (const char *t : {"Imprimir Recibo", "Vista Previa", "Generar recibo genérico"})
            QVERIFY2(botones.contains(QString::fromUtf8(t)), t);
    }

    // The adjustment's lines are on their own page, "Detalle de ajustes
    // aplicados", with their two buttons.
    void paginaDeLineasDelAjuste()
    {
        const int venta = Venta(Inmueble(1), QStringList(2, QStringLiteral("100")));
        TFAjustePrecioVentaABM d;
        d.Inicializar(TModoAjustePrecioVentaABM::Alta, -1, venta);
        QCOMPARE(Solapas(d.Paginas), (QStringList{QStringLiteral("Datos del ajuste"), QStringLiteral("Detalle de ajustes aplicados"),
                                                   QStringLiteral("Observaciones")}));
        QWidget *lineas = d.Paginas->widget(1);
        QVERIFY(lineas->isAncestorOf(d.GLineas));
        QVERIFY(!d.Paginas->widget(0)->isAncestorOf(d.GLineas));
        QCOMPARE(d.BarraLineas->actions(), (QList<QAction *>{d.AAgregarLinea, d.AEliminarLinea}));
        QVERIFY(lineas->isAncestorOf(d.BarraLineas));
    }

    // The adjustment dialog presets what is owed and previews whole units.
    void vistaPreviaDeAjuste()
    {
        const int venta = Venta(Inmueble(1), QStringList(3, QStringLiteral("100")));
        TFAjustePrecioVentaABM d;
        d.Inicializar(TModoAjustePrecioVentaABM::Alta, -1, venta);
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
            const int r = ReservaDeVentaABM::Guardar(TModoReservaDeVentaABM::Alta, DatosReserva(Inmueble(1)), *plan);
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

    // With the sale receipts numbered, each instalment offers the owner
    // entry that applies to it: "Liquidar" until it is settled, and the
    // undoing only once it is.
    void liquidacionSegunLaCuota()
    {
        const bool antes = Sesion::ParametrosEmpresa.generarNroReciboVentas;
        const auto volver = qScopeGuard([antes] { Sesion::ParametrosEmpresa.generarNroReciboVentas = antes; });
        Sesion::ParametrosEmpresa.generarNroReciboVentas = true;
        const int venta = Venta(Inmueble(1), {QStringLiteral("1000"), QStringLiteral("500")});
        const QList<int> cuotas = Cuotas(venta);
        FormaDePagoVentaABM::TItemPlan pago;
        pago.fechaPago = QDate(2025, 1, 5);
        pago.pagado = M(QStringLiteral("1000"));
        SeguimientoDePagosVenta::AsentarPago(cuotas.at(0), pago, false);
        SeguimientoDePagosVenta::SetLiquidado(cuotas.at(0), true);
        TFSeguimientoDePagosVenta w;
        w.Inicializar(venta);
        QCOMPARE(w.Grilla->rowCount(), 2);
        for (int fila = 0; fila < w.Grilla->rowCount(); ++fila) {
            w.Grilla->selectRow(fila);
            w.AplicarReglaPopup();
            // "Cuota 1" is the settled one.
            const bool liquidada = w.Grilla->item(fila, 2)->text() == QStringLiteral("Cuota 1");
            QCOMPARE(w.ALiquidar->isVisible(), !liquidada);
            QCOMPARE(w.ADeshacerLiquidacion->isVisible(), liquidada);
        }
    }

    // The receipt of an instalment's payment is addressed to the buyer, at
    // the buyer's address and locality.
    void reciboConDomicilioDelComprador()
    {
        const int venta = Venta(Inmueble(1), {QStringLiteral("1000")});
        const QVariant localidad = TConsulta(QStringLiteral("SELECT MIN(idLocalidad) FROM Localidades")).Escalar();
        const QString nombreLocalidad =
            TConsulta(QStringLiteral("SELECT Nombre FROM Localidades WHERE idLocalidad = :l")).Bind(QStringLiteral("l"), localidad).Escalar().toString();
        EjecutarSQL(QStringLiteral("UPDATE Personas SET Direccion = 'Belgrano 1234', idLocalidad = :l WHERE idPersona = "
                                   "(SELECT idComprador FROM Ventas WHERE idVenta = :v)"),
                    {{QStringLiteral("l"), localidad}, {QStringLiteral("v"), venta}});
        FormaDePagoVentaABM::TItemPlan pago;
        pago.fechaPago = QDate(2025, 1, 5);
        pago.pagado = M(QStringLiteral("1000"));
        SeguimientoDePagosVenta::AsentarPago(Cuotas(venta).at(0), pago, false);
        TFSeguimientoDePagosVenta w;
        w.Inicializar(venta);
        w.Grilla->selectRow(0);
        QString domicilio, leida;
        AlAbrirse<TFImpresionGenerica>([&](TFImpresionGenerica *r) {
            domicilio = r->MEDomicilio->text();
            leida = r->MELocalidad->text();
            r->reject();
        });
        w.AImprimirReciboExecute();
        QCOMPARE(domicilio, QStringLiteral("Belgrano 1234"));
        QVERIFY(!nombreLocalidad.isEmpty());
        QCOMPARE(leida, nombreLocalidad);
    }

    // The generator says the day the instalments fall on: the first due
    // date's, from the start, with the words around it.
    void generadorDiaDeVencimiento()
    {
        TFGeneradorCuotasVenta d;
        QCOMPARE(d.LDia->text(), QString::number(d.DTPPrimerVto->date().day()));
        d.CHVencimiento->setChecked(true);
        d.DTPPrimerVto->setDate(QDate(2026, 12, 18));
        QCOMPARE(d.LDia->text(), QStringLiteral("18"));
        d.SEDesde->setValue(1);
        d.SEHasta->setValue(3);
        d.FEMonto->setText(QStringLiteral("100"));
        for (const FormaDePagoVentaABM::TItemPlan &c : GeneradorCuotasVenta::GenerarCuotas(d.Parametros())) QCOMPARE(c.fechaVto.day(), 18);
        QStringList rotulos;
        for (const QLabel *l : d.GBVencimiento->findChildren<QLabel *>()) rotulos << l->text();
        QVERIFY2(rotulos.contains(QStringLiteral("del mes correspondiente")), qPrintable(rotulos.join(u'|')));
        QVERIFY2(rotulos.contains(QStringLiteral("%")), qPrintable(rotulos.join(u'|')));
        d.CHVencimiento->setChecked(false);
        QCOMPARE(d.LDia->text(), QStringLiteral("10"));
    }

    // A typed code that finds no property opens the picker; cancelled, it
    // leaves the box empty and the description at its dots.
    void codigoSinInmuebleCancelado_data()
    {
        QTest::addColumn<bool>("reserva");
        QTest::newRow("reserva") << true;
        QTest::newRow("venta") << false;
    }
    void codigoSinInmuebleCancelado()
    {
        QFETCH(bool, reserva);
        const std::unique_ptr<TFEditorVentaBase> d = Editor(reserva);
        bool picker = false;
        AlAbrirse<TFBuscarInmueble>([&](TFBuscarInmueble *b) {
            picker = true;
            b->reject();
        });
        d->Inmueble->ECodigo->setText(QStringLiteral("ZZZ9"));
        d->Inmueble->SalirDeLaCaja();
        QVERIFY(picker);
        QCOMPARE(d->Inmueble->ECodigo->text(), QString());
        QCOMPARE(d->Inmueble->LDescripcion->text(), TCampoInmueble::Marcador);
        QCOMPARE(d->Inmueble->Inmueble().id, 0);
    }

    // The adjustment history and a stored adjustment only show: their one
    // way out reads "Cerrar".
    void ajustesSeCierran()
    {
        const int venta = Venta(Inmueble(1), QStringList(2, QStringLiteral("100")));
        AjustePrecioVentaABM::TAjuste a = AjustePrecioVentaABM::Nuevo(venta);
        a.valorFinal = M(QStringLiteral("300"));
        const int ajuste = AjustePrecioVentaABM::Confirmar(a, {});
        TFHistorialDeAjustesVentas h;
        h.Abrir(venta, true);
        QCOMPARE(h.ACancelar->text(), QStringLiteral("Cerrar"));
        QVERIFY(!h.AAceptar->isVisible());
        TFAjustePrecioVentaABM d;
        d.Inicializar(TModoAjustePrecioVentaABM::Detalle, ajuste, venta);
        QCOMPARE(d.ACancelar->text(), QStringLiteral("Cerrar"));
    }
};

HALVORIN_PRUEBA(TstVentasVentanas)
#include "tst_ventas_ventanas.moc"
