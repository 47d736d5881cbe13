// The debt-per-contract and deposits report windows: the warning and the
// filter before a run, the rows and totals, the owner side only while the
// owners' subsystem answers it, the payments window only while registered,
// and a run that cannot be re-entered nor outlived by its window.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "FixturaCobranzas.h"
#include "MensajesGuionados.h"
#include "base/Funciones.h"
#include "collections/windows/DepositosDeAlquiler.h"
#include "collections/windows/AportesCobranzas.h"
#include "collections/windows/DeudaPorAlquiler.h"
#include "collections/windows/RegistroCobranzas.h"
#include "clients/rules/Dialogos.h"
#include "collections/rules/DialogosCobranzas.h"
#include "contracts/rules/Dialogos.h"
#include "windows/RegistroVentanas.h"
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QTableView>
#include <QTest>

using Tipo = IServicioMensajes::TTipo;
namespace DPA = DeudaPorAlquiler;

namespace {

// Terms for one fixture contract: the defaults below with `cambios` written over them. A key
// already present is replaced and a new one is added, so a test states only what differs, as
// `{activo: 0}` does for the inactive contract.
QVariantMap Contrato(const QVariantMap &cambios = {})
{
    QVariantMap c{{QStringLiteral("fecha"), QDate(2024, 3, 15)}, {QStringLiteral("fechaPrimerVto"), QDate(2024, 3, 10)},
                  {QStringLiteral("diaVto"), 10}, {QStringLiteral("duracionContrato"), 24},
                  {QStringLiteral("montoAlquiler"), QStringLiteral("100000")}, {QStringLiteral("porcMoraDiario"), QStringLiteral("0.5")}};
    for (auto it = cambios.begin(); it != cambios.end(); ++it) c[it.key()] = it.value();
    return c;
}

// Stands in for a filter dialog that accepts what it was offered: the window's own filter comes
// back unchanged, wrapped in the optional that `ElegirFiltro` answers.
std::optional<Alquileres::TFiltrosAlquileres> Igual(const Alquileres::TFiltrosAlquileres &f) { return f; }
}

// The slots share one database and its two contracts, and run in the order they are declared. The
// registries of owner contributions and dialogs outlive a single window, so a slot that changes
// them takes its entries out again, above all the ones that refer to its own locals.
class TstInformesDeudaVentanas : public QObject {
    Q_OBJECT
    std::unique_ptr<TBaseDePrueba> m_base;
    // Two contracts with the same terms, apart from `activo`. The initial filter selects the first
    // one alone, so a run gives 1 row; with `vigentes` off it gives 2.
    int m_activo = 0, m_inactivo = 0;

private slots:
    void initTestCase()
    {
        // Goes first, because the default locale is taken by a `QLocale` when it is constructed
        // without arguments; one made earlier would keep the previous language.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        m_base = std::make_unique<TBaseDePrueba>();
        RegistroCobranzas::Registrar();
        m_activo = FixturaAlquiler::Contrato(Contrato());
        m_inactivo = FixturaAlquiler::Contrato(Contrato({{QStringLiteral("activo"), 0}}));
    }
    void cleanupTestCase() { m_base.reset(); }

    // "Procesar" warns first; on Yes it asks for the filter (active ones by
    // default) and lists every contract it selects with the report's figures.
    void procesar()
    {
        TFDeudaPorAlquiler v;
        Alquileres::TFiltrosAlquileres recibido;
        // Replaces the dialog, so the run goes on without user input, and keeps a copy of the
        // filter the window offered for the check after the run.
        v.ElegirFiltro = [&](const Alquileres::TFiltrosAlquileres &f) {
            recibido = f;
            return Igual(f);
        };
        {
            // The script has to exist before the action runs, since the question is asked and
            // answered inside `AProcesarExecute`. The last argument is the answer: 1 is Yes, 0 is
            // No.
            TGuion g;
            g.s().Esperar(Tipo::Confirmacion, QStringLiteral("Analizar la dueda de cada alquiler"), 1);
            v.AProcesarExecute();
            QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
        }
        QVERIFY(recibido == DPA::FiltroInicial());
        // The expected debt comes from the report's own rule with the same filter and today's
        // date, not from a fixed number, because interest and owed months grow with the calendar.
        const auto esperado = DPA::Calcular(DPA::FiltroInicial(), {}, QDate::currentDate());
        // The inactive contract is left out by the initial filter.
        QCOMPARE(int(v.Filas().size()), 1);
        QCOMPARE(v.Filas()[0].idAlquiler, m_activo);
        QCOMPARE(v.Grilla->model()->rowCount(), 1);
        QCOMPARE(v.LProcesados->text(), QStringLiteral("1"));
        QCOMPARE(v.LDeudaInquilinos->text(), FormatearImporte(esperado[0].deudaInquilino, 2));
        // Keeps the label check above from comparing zero with zero: the contract has no payments
        // and its first due date is 10/03/2024.
        QVERIFY(esperado[0].deudaInquilino > Currency());
        // The run disables its action while it works (see `reentradaYCierre`), so it must be
        // enabled again at the end.
        QVERIFY(v.AProcesar->isEnabled());
        // No: nothing asked, nothing changed.
        {
            TGuion g;
            g.s().Esperar(Tipo::Confirmacion, {}, 0);
            // Being called at all is the failure. `qFail` records it without leaving the function,
            // so the lambda still needs an answer to return.
            v.ElegirFiltro = [](const Alquileres::TFiltrosAlquileres &) -> std::optional<Alquileres::TFiltrosAlquileres> {
                QTest::qFail("no debía pedir el filtro", __FILE__, __LINE__);
                return std::nullopt;
            };
            v.AProcesarExecute();
            QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
        }
        // The row of the first run is still listed: answering No does not clear the results.
        QCOMPARE(int(v.Filas().size()), 1);
    }

    // The grid's menu: the tenant's debt detail, the owner's (through the
    // owners' window, offered only once it is registered) on the row's owner
    // and contract, and the contract's payments; nothing on an empty list.
    void menuDeLaGrilla()
    {
        struct TPedido {
            int idPropietario = 0;
            QString nombre;
            int idAlquiler = 0;
        };
        // An optional, so that "never called" can be told from a call that carried zeros.
        std::optional<TPedido> pedido;
        // Registered before the window is built. The function stores the row's data in a local of
        // this test, so the entry must be gone before the test ends.
        AportesCobranzas::Registrados().deuda = {{QStringLiteral("Ver detalle de deuda al propietario"),
                                                  [&](QWidget *, const DeudaPorAlquiler::TFila &f) {
                                                      pedido = TPedido{f.idPropietario, f.propietario, f.idAlquiler};
                                                  }}};
        TFDeudaPorAlquiler v;
        QStringList textos;
        for (QAction *a : v.PMGrilla->actions()) textos << a->text();
        QCOMPARE(textos, (QStringList{QStringLiteral("Ver detalle de dueda del inquilino"), QStringLiteral("Ver detalle de deuda al propietario"),
                                      QStringLiteral("Ver detalles del alquiler")}));
        QVERIFY(v.AVerDeudaPropietario->isVisible());
        // No run yet, hence no current row: the action returns without calling the registered
        // function.
        v.AVerDeudaPropietarioExecute();
        QVERIFY(!pedido);
        v.ElegirFiltro = Igual;
        {
            TGuion g;
            g.s().Esperar(Tipo::Confirmacion, {}, 1);
            v.AProcesarExecute();
        }
        // The menu acts on the grid's current row, which a run by itself is not relied on to
        // choose.
        v.Grilla->setCurrentIndex(v.Grilla->model()->index(0, 0));
        v.AVerDeudaPropietarioExecute();
        // Cleared straight after the call and before the checks, since a failed check returns from
        // the slot at once.
        AportesCobranzas::Registrados().deuda.clear();
        QVERIFY(pedido);
        QCOMPARE(pedido->idAlquiler, m_activo);
        QCOMPARE(pedido->idPropietario, FixturaCobranzas::Propietario(m_activo));
        QVERIFY(!pedido->nombre.isEmpty());
        // Built after the entry was removed, so the owner action is hidden, unlike in `v`.
        TFDeudaPorAlquiler sinVentana;
        QVERIFY(!sinVentana.AVerDeudaPropietario->isVisible());
    }

    // Left as built, the window asks for the filter through the registered
    // contract filter dialog, handing it the current filter and keeping
    // the answer.
    void filtroDelRegistro()
    {
        Alquileres::TFiltrosAlquileres recibido;
        // A registered dialog that answers something other than it was offered. With `vigentes`
        // turned off the run must list 2 contracts, which shows that the answer is used and not
        // the proposal.
        RegistroVentanas::RegistrarDialogo(DialogosContratos::FiltrosAlquileres,
                                           [&](QWidget *, const TInicioFiltrosAlquileres &inicio) -> std::optional<TRespuestaFiltrosAlquileres> {
                                               recibido = inicio.filtro;
                                               TRespuestaFiltrosAlquileres r{inicio.filtro};
                                               r.filtro.vigentes = false;
                                               return r;
                                           });
        TFDeudaPorAlquiler v;
        TGuion g;
        g.s().Esperar(Tipo::Confirmacion, {}, 1);
        v.AProcesarExecute();
        // Unregistered as soon as the run ends, because the lambda refers to `recibido`, a local
        // of this slot.
        RegistroVentanas::Quitar(QStringLiteral("TFFiltrosAlquileres"));
        QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
        QVERIFY(recibido == DPA::FiltroInicial());
        QVERIFY(!v.Filtro.vigentes);
        QCOMPARE(int(v.Filas().size()), 2);
    }

    // Tenant debts off: the contracts with zeros, their columns hidden.
    void sinDeudas()
    {
        TFDeudaPorAlquiler v;
        v.CBInquilinos->setChecked(false);
        // Widens the filter to the inactive contract too, so the zero debts are checked on 2 rows.
        v.ElegirFiltro = [](const Alquileres::TFiltrosAlquileres &f) {
            auto t = f;
            t.vigentes = false;
            return Igual(t);
        };
        TGuion g;
        g.s().Esperar(Tipo::Confirmacion, {}, 1);
        v.AProcesarExecute();
        QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
        QCOMPARE(int(v.Filas().size()), 2);
        for (const DPA::TFila &f : v.Filas()) QCOMPARE(f.deudaInquilino, Currency());
        QVERIFY(v.Grilla->isColumnHidden(TFDeudaPorAlquiler::DeudaInquilino));
        QVERIFY(v.Grilla->isColumnHidden(TFDeudaPorAlquiler::MontoAlquiler));
    }

    // A second press while a run is on is refused without a second warning,
    // and closing the window during the run leaves nothing behind.
    void reentradaYCierre()
    {
        // On the heap and watched by a `QPointer`, because the window destroys itself once closed;
        // the pointer turns null then, which the last check waits for.
        QPointer<TFDeudaPorAlquiler> v = new TFDeudaPorAlquiler;
        v->show();
        int pedidos = 0;
        bool deshabilitado = false;
        // Called in the middle of the run, with `AProcesarExecute` still on the stack. From here
        // it presses the action again, notes whether it is disabled and closes the window, then
        // lets the run go on with a valid filter.
        v->ElegirFiltro = [&](const Alquileres::TFiltrosAlquileres &f) {
            ++pedidos;
            v->AProcesarExecute(); // "Procesar" again: nothing
            deshabilitado = !v->AProcesar->isEnabled();
            // The window must survive this call: the run that called the lambda still uses its
            // members after it returns.
            v->close();
            return Igual(f);
        };
        {
            TGuion g;
            g.s().Esperar(Tipo::Confirmacion, {}, 1);
            v->AProcesarExecute();
            QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
        }
        // One filter request and one scripted warning for two presses: the nested call returned
        // before asking anything.
        QCOMPARE(pedidos, 1);
        QVERIFY(deshabilitado);
        // The destruction comes later through the event loop, so the check keeps processing events
        // until the pointer is null or the wait runs out.
        QTRY_VERIFY(v.isNull());
    }

    // The owner side: hidden while unregistered, answered for each contract
    // (a chunk at a time) once registered; the payments window only while it is registered.
    void ladoPropietarioYPagos()
    {
        // Starts with neither side registered, whatever the setup or an earlier slot left. Each
        // case below builds its own window after the registrations it depends on are in place.
        AportesCobranzas::Registrados().deudasPropietarios = {};
        RegistroVentanas::Quitar(DialogosPosteriores::PagosAlquiler.Clase());
        {
            TFDeudaPorAlquiler v;
            QVERIFY(v.CBPropietarios->isHidden());
            QVERIFY(!v.AVerDetallesAlquiler->isEnabled());
        }
        // Answers each contract's own id as its debt, so the figure in a row also proves which
        // contract it was asked for.
        AportesCobranzas::Registrados().deudasPropietarios = [](const DeudaPorAlquiler::TTramo &t) {
            QHash<int, Currency> deudas;
            for (const int id : t.ids) deudas.insert(id, Currency::FromInt(id));
            return std::optional<QHash<int, Currency>>(deudas);
        };
        int abierto = 0;
        RegistroVentanas::RegistrarDialogo(DialogosPosteriores::PagosAlquiler,
                                           [&](QWidget *, const TInicioPagosAlquiler &i) -> std::optional<TRespuestaPagosAlquiler> {
                                               abierto = i.idAlquiler;
                                               return TRespuestaPagosAlquiler{};
                                           });
        {
            TFDeudaPorAlquiler v;
            QVERIFY(!v.CBPropietarios->isHidden());
            // Registered is not the same as chosen: the check box is offered but starts off, and
            // the column appears when it is ticked.
            QVERIFY(v.Grilla->isColumnHidden(TFDeudaPorAlquiler::DeudaPropietario));
            v.CBPropietarios->setChecked(true);
            QVERIFY(!v.Grilla->isColumnHidden(TFDeudaPorAlquiler::DeudaPropietario));
            v.ElegirFiltro = Igual;
            TGuion g;
            g.s().Esperar(Tipo::Confirmacion, {}, 1);
            v.AProcesarExecute();
            QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
            QCOMPARE(v.Filas()[0].deudaPropietario, Currency::FromInt(m_activo));
            // With a single row the total equals that row's debt, the contract's id.
            QCOMPARE(v.LDeudaPropietarios->text(), FormatearImporte(Currency::FromInt(m_activo), 2));
            v.AVerDetallesAlquilerExecute(); // nothing chosen: nothing
            QCOMPARE(abierto, 0);
            v.Grilla->setCurrentIndex(v.Grilla->model()->index(0, 0));
            QVERIFY(v.AVerDetallesAlquiler->isEnabled());
            v.AVerDetallesAlquilerExecute();
            QCOMPARE(abierto, m_activo);
        }
        // Undoes the registrations: the dialog's lambda writes to `abierto`, which ends with this
        // slot.
        AportesCobranzas::Registrados().deudasPropietarios = {};
        RegistroVentanas::RegistrarDialogo(DialogosPosteriores::PagosAlquiler, {});
    }

    // The deposits: this month's pending ones, their totals; every filter change reloads.
    void depositos()
    {
        const QDate hoy = QDate::currentDate();
        // Two deposits due on the first of this month, inside the window's default dates: 50,000
        // not returned and 20,000 returned in full. They are stored as negative amounts, being
        // money owed to the tenant.
        FixturaCobranzas::Insertar(
            QStringLiteral("INSERT INTO GastosNuevoAlquiler (idAlquiler, idTipoGastoContrato, descripcion, monto, montoPagado, fechaVto, "
                           "retieneInmobiliaria, idEmpresa) VALUES (:a, 7, 'Depósito', -50000, NULL, :f, NULL, 1), "
                           "(:a, 7, 'Depósito', -20000, -20000, :f, NULL, 1) "
                           "RETURNING idGasto"),
            {{QStringLiteral("a"), m_activo}, {QStringLiteral("f"), QDate(hoy.year(), hoy.month(), 1)}});
        TFDepositosDeAlquiler v;
        v.Inicializar();
        QCOMPARE(v.dtpFechaDesde->date(), QDate(hoy.year(), hoy.month(), 1));
        QCOMPARE(v.qInforme->rowCount(), 1);
        QCOMPARE(v.LSaldo->text(), FormatearImporte(Currency::FromInt(-50000), 2));
        // No reload is asked for here; the check box itself must refresh the query. Both deposits
        // now count: -70,000 to return less -20,000 returned leaves the same -50,000.
        v.CBSoloPendientes->setChecked(false);
        QCOMPARE(v.qInforme->rowCount(), 2);
        QCOMPARE(v.LTotalADevolver->text(), FormatearImporte(Currency::FromInt(-70000), 2));
        QCOMPARE(v.LTotalDevuelto->text(), FormatearImporte(Currency::FromInt(-20000), 2));
        QCOMPARE(v.LSaldo->text(), FormatearImporte(Currency::FromInt(-50000), 2));
        v.CBRetenido->setCurrentIndex(2); // kept by the owner: none (null reads as the agency)
        QCOMPARE(v.qInforme->rowCount(), 0);
    }
};

HALVORIN_PRUEBA(TstInformesDeudaVentanas)
#include "tst_informes_deuda_ventanas.moc"
