// The owner concepts window: its texts, the concept dialog opened with the
// settled-month check (a settled month keeps it open), the added concept
// with its cash row written only on accept, the refusals and the question of
// the actions, the print addressed to the owner, and the registry entry that
// starts by adding one.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "../collections/FixturaCobranzas.h"
#include "ApoyoVentanasPropietarios.h"
#include "MensajesGuionados.h"
#include "collections/rules/DialogosCobranzas.h"
#include "contracts/rules/Alquiler.h"
#include "owners/rules/ConceptosProgramadosParaPropietario.h"
#include "owners/rules/DialogosPropietarios.h"
#include "owners/windows/ConceptosProgramadosParaPropietario.h"
#include "owners/windows/RegistroPropietarios.h"
#include "widgets/ZupelFloatEdit.h"
#include "windows/ImpresionGenerica.h"
#include "windows/RegistroVentanas.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace FixturaCobranzas;
using namespace ApoyoVentanasPropietarios;
using Tipo = IServicioMensajes::TTipo;
namespace CP = ConceptosProgramados;

namespace {
// Types into the dialog's widgets but doesn't accept, so the caller decides when AAceptarExecute
// runs. mes counts from 1 while the combo counts from 0: March, 3, selects index 2.
void Llenar(TFConceptoProgramadoABM &d, int mes, int anio, const QString &concepto, const QString &monto, bool caja)
{
    d.CBMes->setCurrentIndex(mes - 1);
    d.SEAnio->setValue(anio);
    d.EConcepto->setText(concepto);
    d.EMonto->setText(monto);
    d.CBGenerarCaja->setChecked(caja);
}

// An owner payment of the contract's tenant payment covering the months.
void Liquidado(int alquiler, int mes, int anio)
{
    // The owner payment goes in first because its new id is what the tenant payment has to carry.
    // The settled month and year are stored here, in mesPagado and anioPagado.
    const int prop = Insertar(QStringLiteral("INSERT INTO PagosAlquilerPropEnc (idAlquiler, mesPagado, anioPagado, idEmpresa) "
                                             "VALUES (:a, :m, :y, 1) RETURNING idPago"),
                              {{QStringLiteral("a"), alquiler}, {QStringLiteral("m"), mes}, {QStringLiteral("y"), anio}});
    // This link is what marks the tenant's payment as paid out to the owner.
    FixturaCobranzas::Pago(alquiler, {{QStringLiteral("idPagoApropietario"), prop}});
}

// Reads the display role, so a cell is compared as the user sees it: an amount of -500 comes back
// as "-500,00", a flag as "Sí".
QString Celda(const QAbstractItemModel *m, int fila, int columna) { return m->data(m->index(fila, columna)).toString(); }
}

// Shares one database among its tests: it's built once and init empties the tables the tests
// count. Contracts aren't deleted, so each test creates its own. Modal dialogs are driven by
// handlers and message scripts set up before the call that opens them, since that call returns
// only after the dialog closes.
class TstConceptosPropietarioVentana : public QObject {
    Q_OBJECT
    std::unique_ptr<TBaseDePrueba> m_base;

private slots:
    void initTestCase()
    {
        // Amounts are formatted by the default locale; without this the expected "-500,00", with
        // its decimal comma, would depend on the machine.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        m_base = std::make_unique<TBaseDePrueba>();
        // Fills the window registry once for the whole run; registrado and porRegistroAgrega both
        // depend on it.
        RegistroPropietarios::Registrar();
    }
    void cleanupTestCase() { m_base.reset(); }
    void init()
    {
        // The checks count whole tables with no filter by contract, so one leftover row would
        // break them. Rows that hold an owner payment's id go before PagosAlquilerPropEnc itself.
        for (const char *t : {"ENTRADA_SALIDA", "ConceptosProgramadosPropietarios", "PagosAlquilerEnc", "PagosAlquilerPropEnc"})
            EjecutarSQL(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    }

    void registrado() { QVERIFY(RegistroVentanas::DialogoRegistrado(DialogosPropietarios::ConceptosProgramadosParaPropietario)); }

    // A settled month keeps the dialog open; the next one is added, and its
    // cash exit is written only by the accept.
    void agregarYAceptar()
    {
        // Folder 45 and property 000123 are fixed because both reappear in the cash text, "(
        // 000123 - 45 )".
        const int alquiler = FixturaAlquiler::Contrato({{QStringLiteral("numCarpeta"), 45}}, QStringLiteral("000123"));
        Liquidado(alquiler, 3, 2030);
        TFConceptosProgramadosParaPropietario v;
        v.Inicializar(Cargado(alquiler));
        QCOMPARE(v.Titulo(), QStringLiteral("Conceptos programados para el propietario"));
        QCOMPARE(v.LNota->text(), QStringLiteral("IMPORTANTE: Por el momento no es posible incluir estos conceptos en los honorarios."));
        QCOMPARE(v.LPersona->text(), QString::fromUtf8("Propietario: Dueño"));
        QVERIFY(v.LInmueble->text().contains(QStringLiteral("000123")));
        TGuion g;
        // Expected before the dialog opens, because the message appears while AgregarConcepto is
        // still running.
        g.s().Esperar(Tipo::ListaErrores, CP::MesLiquidadoPropietario);
        // Runs inside AgregarConcepto, once the dialog is up. The first accept, for March, hits
        // the settled month; the second, for April, goes through and lets AgregarConcepto return.
        AlAbrir<TFConceptoProgramadoABM>([](TFConceptoProgramadoABM &d) {
            Llenar(d, 3, 2030, QStringLiteral("Arreglo caldera"), QStringLiteral("-500"), true);
            d.AAceptarExecute();
            QVERIFY(d.isVisible());
            // Index 3 is April. Only the month changes: the text, amount and cash flag must have
            // survived the refused accept.
            d.CBMes->setCurrentIndex(3);
            d.AAceptarExecute();
        });
        v.AgregarConcepto();
        QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
        QCOMPARE(v.Conceptos().Filas(), 1);
        const QAbstractItemModel *m = v.Grilla->model();
        QCOMPARE(Celda(m, 0, 1), QStringLiteral("Abril"));
        QCOMPARE(Celda(m, 0, 3), QStringLiteral("-500,00"));
        QCOMPARE(Celda(m, 0, 4), QString::fromUtf8("Aún no aplicado"));
        QCOMPARE(Celda(m, 0, 5), QString::fromUtf8("Sí"));
        // The concept is already in the grid, yet the cash book is still empty: until the window
        // is accepted the addition lives only in memory.
        QCOMPARE(Contar(QStringLiteral("ENTRADA_SALIDA")), 0);
        v.AAceptarExecute();
        QCOMPARE(v.result(), int(QDialog::Accepted));
        QCOMPARE(Contar(QStringLiteral("ConceptosProgramadosPropietarios")), 1);
        // Joins kind and text to check both in one read. The amount of -500 becomes an exit, "S",
        // and the next check finds it stored as a positive 500.
        QCOMPARE(Escalar(QStringLiteral("SELECT Movimiento || ' ' || Concepto FROM ENTRADA_SALIDA")).toString(),
                 QStringLiteral("S Alquiler ( 000123 - 45 ) Arreglo caldera"));
        QCOMPARE(Currency::FromVariant(Escalar(QStringLiteral("SELECT Monto FROM ENTRADA_SALIDA"))), Currency::FromInt(500));
    }

    // The actions on an applied concept and on one with a booked movement.
    void acciones_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<bool>("eliminar");
        // The answer given to the confirmation: 1 is yes, 0 is no, and -1 marks the rows where a
        // warning appears and nothing is asked.
        QTest::addColumn<int>("respuesta");
        // Concept rows left after the window is accepted; only the confirmed deletion brings it to
        // 0.
        QTest::addColumn<int>("quedan");
        QTest::newRow("aplicado: no se modifica") << "aplicado" << false << -1 << 1;
        QTest::newRow("aplicado: no se elimina") << "aplicado" << true << -1 << 1;
        QTest::newRow("con caja: no") << "caja" << true << 0 << 1;
        QTest::newRow("con caja: sí") << "caja" << true << 1 << 0;
    }
    void acciones()
    {
        QFETCH(QString, caso);
        QFETCH(bool, eliminar);
        QFETCH(int, respuesta);
        QFETCH(int, quedan);
        const int alquiler = FixturaAlquiler::Contrato();
        const int id = Insertar(QStringLiteral("INSERT INTO ConceptosProgramadosPropietarios (idAlquiler, descripcion, monto, mes, anio, "
                                               "incluirEnCaja, idEmpresa) VALUES (:a, 'Arreglo', 100, 6, 2030, :c, 1) RETURNING idConcepto"),
                                {{QStringLiteral("a"), alquiler}, {QStringLiteral("c"), caso == u"caja" ? 1 : 0}});
        // Inserted by hand in every case, so the final count of 1 shows that no action removes the
        // cash movement, not even a confirmed deletion.
        Insertar(QStringLiteral("INSERT INTO ENTRADA_SALIDA (Fecha, Hora, Movimiento, Concepto, Monto, idEmpresa) "
                                "VALUES (:f, '10:00', 'E', 'Arreglo', 100, 1) RETURNING idEntradaSalida"),
                 {{QStringLiteral("f"), QDate(2030, 6, 1)}});
        // A concept counts as applied once idPagoAplicado points to an owner payment, so one is
        // created for it to point to.
        if (caso == u"aplicado") {
            const int prop = Insertar(QStringLiteral("INSERT INTO PagosAlquilerPropEnc (idAlquiler, idEmpresa) VALUES (:a, 1) RETURNING idPago"),
                                      {{QStringLiteral("a"), alquiler}});
            EjecutarSQL(QStringLiteral("UPDATE ConceptosProgramadosPropietarios SET idPagoAplicado = :p WHERE idConcepto = :c"),
                        {{QStringLiteral("p"), prop}, {QStringLiteral("c"), id}});
        }
        TFConceptosProgramadosParaPropietario v;
        // Must be unchecked before Inicializar loads the list, so that the applied concept is
        // listed and the actions have a row to act on.
        v.CBSoloPendientes->setChecked(false);
        v.Inicializar(Cargado(alquiler));
        {
            // The script lives only in this block: it covers the action's message and is gone
            // before the window is accepted.
            TGuion g;
            if (caso == u"aplicado")
                g.s().Esperar(Tipo::Advertencia, eliminar ? QStringLiteral("No se puede eliminar un concepto ya aplicado")
                                                          : QStringLiteral("No se puede modificar un concepto ya aplicado"));
            else
                g.s().Esperar(Tipo::Confirmacion,
                              QString::fromUtf8("El concepto tiene un movimiento de caja que no se puede eliminar automáticamente.\r"
                                                "¿ Desea eliminar igualmente el concepto ?"), respuesta);
            if (eliminar)
                v.AEliminarExecute();
            else
                v.AModificarExecute();
            QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
        }
        // Accepted in every case, since a deletion reaches the table only here; after a refusal or
        // a "no" the concept must still be there.
        v.AAceptarExecute();
        QCOMPARE(Contar(QStringLiteral("ConceptosProgramadosPropietarios")), quedan);
        QCOMPARE(Contar(QStringLiteral("ENTRADA_SALIDA")), 1);
    }

    // The concept's receipt goes to the owner with the amount's size.
    void imprimir()
    {
        const int alquiler = FixturaAlquiler::Contrato();
        // Sets the address on the owner, reached from the contract through its property, so the
        // receipt's address can be told apart as his.
        EjecutarSQL(QStringLiteral("UPDATE Personas SET Direccion = 'Mitre 55' WHERE idPersona = (SELECT I.idPropietario FROM "
                                   "Alquileres A JOIN Inmuebles I ON I.idInmueble = A.idInmueble WHERE A.idAlquiler = :a)"),
                    {{QStringLiteral("a"), alquiler}});
        Insertar(QStringLiteral("INSERT INTO ConceptosProgramadosPropietarios (idAlquiler, descripcion, monto, mes, anio, idEmpresa) "
                                "VALUES (:a, 'Reintegro', -250, 6, 2030, 1) RETURNING idConcepto"), {{QStringLiteral("a"), alquiler}});
        TFConceptosProgramadosParaPropietario v;
        v.Inicializar(Cargado(alquiler));
        QStringList visto;
        // Notes what the receipt shows and rejects it, so nothing is printed. If the receipt never
        // opened, visto would stay empty and the comparison would fail.
        AlAbrir<TFImpresionGenerica>([&visto](TFImpresionGenerica &r) {
            visto << r.MESenior->text() << r.MEDomicilio->text() << r.MEConcepto->toPlainText()
                  << r.MFEMonto->Importe().ToString() << r.DTPFecha->date().toString(Qt::ISODate);
            r.reject();
        });
        v.AImprimirExecute();
        // The stored -250 is expected as 250, and the date is today's, not the concept's month of
        // June 2030.
        QCOMPARE(visto, (QStringList{QString::fromUtf8("Dueño"), QStringLiteral("Mitre 55"), QStringLiteral("Reintegro"),
                                     Currency::FromInt(250).ToString(), QDate::currentDate().toString(Qt::ISODate)}));
    }

    // Through the registry with "agregar" it adds at once; cancelling the
    // window afterwards writes nothing.
    void porRegistroAgrega()
    {
        const int alquiler = FixturaAlquiler::Contrato();
        // Starts at -1 so that a handler that never ran differs from a window with no rows.
        int filas = -1;
        AlAbrir<TFConceptoProgramadoABM>([&filas](TFConceptoProgramadoABM &d) {
            Llenar(d, 5, 2031, QString::fromUtf8("Cerrajería"), QStringLiteral("1200"), true);
            d.AAceptarExecute();
            // Set up only after the concept is accepted, so the rows are counted with it already
            // in the list: 1.
            AlAbrir<TFConceptosProgramadosParaPropietario>([&filas](TFConceptosProgramadosParaPropietario &v) {
                filas = v.Conceptos().Filas();
                v.reject();
            });
        });
        // Returns once both dialogs have closed; the rejected window gives back no value.
        const auto r = RegistroVentanas::AbrirDialogo(DialogosPropietarios::ConceptosProgramadosParaPropietario, nullptr,
                                                      {.idAlquiler = alquiler, .agregar = true});
        QVERIFY(!r.has_value());
        QCOMPARE(filas, 1);
        // The concept asked for a cash movement, so a write on cancel would have left a row in
        // both tables.
        QCOMPARE(Contar(QStringLiteral("ConceptosProgramadosPropietarios")), 0);
        QCOMPARE(Contar(QStringLiteral("ENTRADA_SALIDA")), 0);
    }
};

HALVORIN_PRUEBA(TstConceptosPropietarioVentana)
#include "tst_conceptos_propietario_ventana.moc"
