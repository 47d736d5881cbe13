// The settlement alarm windows: the owner's list (every alarm, an added row
// with an empty contract column until reopened, the accept writing it), the
// alarm dialog (its titles, its choices, the missing-kind refusal keeping it
// open), the banner of due alarms and its plain entry, and the registry entry.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "../collections/FixturaCobranzas.h"
#include "ApoyoVentanasPropietarios.h"
#include "MensajesGuionados.h"
#include "db/FilasEnCache.h"
#include "owners/rules/DialogosPropietarios.h"
#include "owners/windows/AlarmasDeLiquidacion.h"
#include "owners/windows/RegistroPropietarios.h"
#include "windows/RegistroVentanas.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace FixturaCobranzas;
using namespace ApoyoVentanasPropietarios;
using Tipo = IServicioMensajes::TTipo;
namespace AL = AlarmasDeLiquidacion;

namespace {
// Inserts one alarm straight into the table, bypassing the windows, and returns its
// idAlarmaLiquidacion. The column idAlarma holds the alarm kind (a row of Alarmas), not the key of
// the row itself.
int Alarma(int idPropietario, int idTipo, const QVariant &idAlquiler, int mes, int anio, bool repetir, bool activa)
{
    return Insertar(QStringLiteral("INSERT INTO AlarmasDeLiquidacion (idAlarma, descripcion, idPropietario, idAlquiler, mesInicial, "
                                   "anioInicial, repetir, activa) VALUES (:t, 'Llamar', :p, :a, :m, :y, :r, :ac) "
                                   "RETURNING idAlarmaLiquidacion"),
                    {{QStringLiteral("t"), idTipo}, {QStringLiteral("p"), idPropietario}, {QStringLiteral("a"), idAlquiler},
                     {QStringLiteral("m"), mes}, {QStringLiteral("y"), anio}, {QStringLiteral("r"), repetir ? 1 : 0},
                     {QStringLiteral("ac"), activa ? 1 : 0}});
}

// Reads through the view's model, so a test sees the text the list would show. Columns: 0 kind, 1
// detail, 2 "Activa", 3 contract.
QString Celda(const QTableView *v, int fila, int columna) { return v->model()->data(v->model()->index(fila, columna)).toString(); }
// A typed null rather than 0, so that idAlquiler is stored as NULL: an alarm tied to no contract.
const QVariant Nulo = QVariant(QMetaType::fromType<int>());
}

// The tests share one database, with one alarm kind, one contract and its owner created once. Only
// the alarms are cleared between tests, so each test inserts the ones it needs and can compare
// absolute row counts.
class TstAlarmasLiquidacionVentana : public QObject {
    Q_OBJECT
    std::unique_ptr<TBaseDePrueba> m_base;
    // Ids filled in by initTestCase and only read afterwards.
    int m_tipo = 0, m_alquiler = 0, m_propietario = 0;

private slots:
    // The order matters: the inserts need the database open, and the owner is looked up from the
    // contract just created.
    void initTestCase()
    {
        m_base = std::make_unique<TBaseDePrueba>();
        RegistroPropietarios::Registrar();
        m_tipo = Insertar(QStringLiteral("INSERT INTO Alarmas (descripcion, idEmpresa) VALUES ('Revisar caldera', 1) RETURNING idAlarma"),
                          {});
        // The code B12 comes back in the contract column of the list, as "( B12)San Martín 100".
        m_alquiler = FixturaAlquiler::Contrato({}, QStringLiteral("B12"));
        m_propietario = Propietario(m_alquiler);
    }
    void cleanupTestCase() { m_base.reset(); }
    // Qt Test runs this before every test function, so no alarm from an earlier test reaches the
    // next one.
    void init() { EjecutarSQL(QStringLiteral("DELETE FROM AlarmasDeLiquidacion")); }

    void registrado() { QVERIFY(RegistroVentanas::DialogoRegistrado(DialogosPropietarios::AlarmasDeLiquidacion)); }

    // The dialog offers every contract first and the owner's contracts after;
    // a new alarm starts on today, active; 'M' shows the row.
    void dialogo()
    {
        TFAlarmaLiquidacionABM d;
        d.Inicializar(TModoAlarmaLiquidacionABM::Alta, m_propietario);
        QCOMPARE(d.Titulo(), QStringLiteral("Nueva Alarma"));
        QCOMPARE(d.CBAlarma->currentIndex(), -1);
        // Two entries: the one for every contract, plus the owner's single contract.
        QCOMPARE(d.CBAlquiler->count(), 2);
        QCOMPARE(d.CBAlquiler->currentText(), AL::OpcionTodos);
        // The combo counts from 0 and months from 1, hence the + 1.
        QCOMPARE(d.CBMes->currentIndex() + 1, QDate::currentDate().month());
        QCOMPARE(d.SEAnio->value(), QDate::currentDate().year());
        QVERIFY(d.CHActiva->isChecked());
        QVERIFY(!d.CHRepetir->isChecked());
        QCOMPARE(d.CHRepetir->text(), QString::fromUtf8("Repetir todos los meses a partir de acá"));
        // These values differ from what a new alarm starts with (repeating, inactive, a given
        // contract, November 2023), so a control left unloaded by the second Inicializar would
        // show up below.
        AL::TAlarma a;
        a.idAlarma = m_tipo;
        a.detalle = QStringLiteral("Cambiar caldera");
        a.idAlquiler = m_alquiler;
        a.mesInicial = 11;
        a.anioInicial = 2023;
        a.repetir = true;
        a.activa = false;
        d.Inicializar(TModoAlarmaLiquidacionABM::Modificacion, m_propietario, a);
        QCOMPARE(d.Titulo(), QStringLiteral("Modificacion de la Alarma"));
        QCOMPARE(d.CBMes->currentText(), QStringLiteral("Noviembre"));
        const AL::TAlarma leida = d.Alarma();
        QCOMPARE(leida.idAlarma, m_tipo);
        // descTipo was not set in the alarm passed in, so this text must come from the dialog,
        // which finds it for the chosen kind.
        QCOMPARE(leida.descTipo, QStringLiteral("Revisar caldera"));
        QCOMPARE(leida.idAlquiler, m_alquiler);
        QCOMPARE(leida.mesInicial, 11);
        QCOMPARE(leida.anioInicial, 2023);
        QVERIFY(leida.repetir);
        QVERIFY(!leida.activa);
    }

    // Accepting without a kind says how to define one and stays open.
    void faltaTipo()
    {
        TFAlarmaLiquidacionABM d;
        d.Inicializar(TModoAlarmaLiquidacionABM::Alta, m_propietario);
        TGuion g;
        // The expected warning is scripted before the accept that raises it; Completo then tells
        // whether the script was met.
        g.s().Esperar(Tipo::Advertencia, QString::fromUtf8("Debe seleccionar un tipo de alarma.\rPara definir un tipo de alarma debe "
                                                           "ingresar en el menú Alquileres -> Alarmas genéricas."));
        d.AAceptarExecute();
        QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
        QVERIFY(d.result() != QDialog::Accepted);
    }

    // The list shows inactive alarms too; an added row has an empty
    // "Alquiler" until the list is opened again; the accept writes it.
    void listaAgregarYAceptar()
    {
        // Inactive on purpose: the list must show it, with "No" in column 2.
        Alarma(m_propietario, m_tipo, m_alquiler, 3, 2024, false, false);
        TFAlarmasDeLiquidacion v;
        v.Inicializar(m_propietario, QStringLiteral("Dueño"));
        QCOMPARE(v.Titulo(), QStringLiteral("Alarmas"));
        QCOMPARE(v.LPropietario->text(), QString::fromUtf8("Propietario: Dueño"));
        QCOMPARE(v.DBGAlarmas->model()->rowCount(), 1);
        QCOMPARE(Celda(v.DBGAlarmas, 0, 2), QStringLiteral("No"));
        QCOMPARE(Celda(v.DBGAlarmas, 0, 3), QStringLiteral("( B12)San Martín 100"));
        // The steps are handed over before AAgregarExecute, which opens the dialog they fill in.
        // Repeat and active are left at their defaults.
        AlAbrir<TFAlarmaLiquidacionABM>([this](TFAlarmaLiquidacionABM &d) {
            // A new alarm has no kind selected, and accepting without one is refused, so this
            // choice is required.
            d.CBAlarma->setCurrentIndex(d.CBAlarma->findData(m_tipo));
            d.EDetalle->setText(QStringLiteral("Avisar aumento"));
            d.CBAlquiler->setCurrentIndex(d.CBAlquiler->findData(m_alquiler));
            // Index 4 is May, which the query below looks for as mesInicial = 5.
            d.CBMes->setCurrentIndex(4);
            d.SEAnio->setValue(2024);
            d.AAceptarExecute();
        });
        v.AAgregarExecute();
        QCOMPARE(v.DBGAlarmas->model()->rowCount(), 2);
        QCOMPARE(Celda(v.DBGAlarmas, 1, 0), QStringLiteral("Revisar caldera"));
        QCOMPARE(Celda(v.DBGAlarmas, 1, 1), QStringLiteral("Avisar aumento"));
        QCOMPARE(Celda(v.DBGAlarmas, 1, 3), QString());
        // Still only the row inserted at the start: the added one lives in the window's list until
        // it is accepted.
        QCOMPARE(Escalar(QStringLiteral("SELECT COUNT(*) FROM AlarmasDeLiquidacion")).toInt(), 1);
        v.AAceptarExecute();
        QCOMPARE(v.result(), int(QDialog::Accepted));
        QCOMPARE(Escalar(QStringLiteral("SELECT COUNT(*) FROM AlarmasDeLiquidacion WHERE idAlquiler = :a AND mesInicial = 5 "
                                        "AND anioInicial = 2024 AND activa = 1"), {{QStringLiteral("a"), m_alquiler}}).toInt(), 1);
        // A second window loads from the database, so its contract text shows that the saved
        // idAlquiler was resolved on reading.
        TFAlarmasDeLiquidacion otra;
        otra.Inicializar(m_propietario, QStringLiteral("Dueño"));
        QCOMPARE(Celda(otra.DBGAlarmas, 1, 3), QStringLiteral("( B12)San Martín 100"));
    }

    // Removing needs no question; cancelling writes nothing.
    void eliminarYCancelar()
    {
        Alarma(m_propietario, m_tipo, Nulo, 3, 2024, false, true);
        TFAlarmasDeLiquidacion v;
        v.Inicializar(m_propietario, QStringLiteral("Dueño"));
        TGuion g;
        // The test selects no row itself, so removing has to work straight after loading.
        v.AEliminarExecute();
        QCOMPARE(v.DBGAlarmas->model()->rowCount(), 0);
        v.AEliminarExecute(); // an empty list: nothing
        QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
        // The window is never accepted, so the row taken off the list is still stored.
        QCOMPARE(Escalar(QStringLiteral("SELECT COUNT(*) FROM AlarmasDeLiquidacion")).toInt(), 1);
    }

    // The banner shows only what is due, without the "Activa" column and the
    // edit buttons; the plain entry shows nothing when nothing is due.
    void banner()
    {
        // Two alarms with different rules: this one repeats from June 2024 and has no contract,
        // while the next is for March 2024 alone and belongs to the contract.
        Alarma(m_propietario, m_tipo, Nulo, 6, 2024, true, true);
        Alarma(m_propietario, m_tipo, m_alquiler, 3, 2024, false, true);
        TFAlarmasDeLiquidacion v;
        v.Inicializar(m_propietario, QStringLiteral("Dueño"));
        // May 2025 comes after June 2024, so the repeating alarm is due although May is an earlier
        // month than June. It needs no contract in the list.
        QVERIFY(v.HayAlarmasActivas(5, 2025, {}));
        // In May 2024 neither is due: the repeating alarm has not started and the single one was
        // for March, even with its contract given.
        QVERIFY(!v.HayAlarmasActivas(5, 2024, {m_alquiler}));
        v.MostrarAlarmasActivas(5, 2025, {});
        QCOMPARE(v.Titulo(), QStringLiteral(" Se activaron las siguientes alarmas"));
        QVERIFY(!v.PAlarmasActivadas->isHidden());
        QCOMPARE(v.PAlarmasActivadas->text(), QStringLiteral("ALARMAS ACTIVADAS"));
        QCOMPARE(v.DBGAlarmas->model()->rowCount(), 1);
        QVERIFY(v.DBGAlarmas->isColumnHidden(2));
        // isHidden reports whether the widget itself was hidden, whether or not its window is on
        // screen.
        QVERIFY(v.BAgregar->isHidden() && v.BModificar->isHidden() && v.BEliminar->isHidden());
        QVERIFY(!v.AAceptar->isVisible());
        QCOMPARE(v.ACancelar->text(), QStringLiteral("Cerrar"));

        // Nothing is due, so no AlAbrir steps are prepared to close a window here.
        QVERIFY(!TFAlarmasDeLiquidacion::MostrarSiHayActivas(nullptr, m_propietario, QStringLiteral("Dueño"), 5, 2024, {}));
        // March 2024: the contract's alarm only (the repeating one starts in June).
        int filas = -1;
        // Title and row count are copied out while the window is open; filas stays at -1 if the
        // steps never run.
        QString titulo;
        AlAbrir<TFAlarmasDeLiquidacion>([&](TFAlarmasDeLiquidacion &d) {
            titulo = d.Titulo();
            filas = d.DBGAlarmas->model()->rowCount();
            d.reject();
        });
        // The result is true although the steps reject the window: it says that alarms were due,
        // not how the window was closed.
        QVERIFY(TFAlarmasDeLiquidacion::MostrarSiHayActivas(nullptr, m_propietario, QStringLiteral("Dueño"), 3, 2024, {m_alquiler}));
        QCOMPARE(titulo, QStringLiteral(" Se activaron las siguientes alarmas"));
        QCOMPARE(filas, 1);
    }
};

HALVORIN_PRUEBA(TstAlarmasLiquidacionVentana)
#include "tst_alarmas_liquidacion_ventana.moc"
