// The cash windows' own part: the cash dialog's checks, save and start
// values (also through the registry), the cash window's closed-row
// refusals, totals, listing and read-only buttons, and the collecting
// entities' code table (flags, identity, delete).
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "MensajesGuionados.h"
#include "../contracts/FixturaCaja.h"
#include "base/Funciones.h"
#include "ledger/rules/DialogosCaja.h"
#include "ledger/rules/EntidadesRecaudadoras.h"
#include "ledger/rules/EntradaSalida.h"
#include "db/Consulta.h"
#include "db/ConsultaLista.h"
#include "db/EstadoConexion.h"
#include "sales_cash/windows/EntidadesRecaudadorasABM.h"
#include "sales_cash/windows/EntradaSalida.h"
#include "sales_cash/windows/EntradaSalidaABM.h"
#include "sales_cash/windows/RegistroVentasCaja.h"
#include "widgets/DBSortGrid.h"
#include "widgets/ZupelControles.h"
#include "widgets/ZupelFloatEdit.h"
#include "windows/ImpresionGenerica.h"
#include "windows/RegistroVentanas.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using TTipo = IServicioMensajes::TTipo;
using namespace EntradaSalida;
using namespace FixturaCaja;

namespace {
// Drives the cash windows without a user: each test puts rows in a test database, calls a window's
// action methods directly, and then checks the widgets and reads the stored rows back. Message
// boxes are met by a script prepared in a TGuion block before the action, and a dialog opened
// through the registry is answered by a timer armed beforehand. One database serves the whole run,
// so tests keep apart by using their own dates, entity names or before-and-after counts. Amounts
// are typed and shown with a decimal comma, while M parses text with a decimal point.
Currency M(const QString &t) { return Currency::Parse(t); }

// Must be called before the dialog is opened. The zero timer fires once the event loop runs, which
// for a modal dialog is its own loop, and the action then gets the first visible top-level widget
// of type T. The action is captured by value because this function has returned by then.
template <class T> void AlAbrirse(std::function<void(T *)> accion)
{
    QTimer::singleShot(0, [accion] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<T *>(w); d && d->isVisible()) return accion(d);
        // QFAIL marks the test as failed and returns from the lambda, not from the test function
        // that armed the timer.
        QFAIL("no se abrió el diálogo esperado");
    });
}

// A cash window on one day, loaded.
std::unique_ptr<TFEntradaSalida> Ventana(QDate dia)
{
    auto v = std::make_unique<TFEntradaSalida>();
    // Both ends of the range are set to the same day before the load, so the lists hold that day's
    // rows and leftovers from other tests stay out of the totals.
    v->DTPDesde->setDate(dia);
    v->DTPHasta->setDate(dia);
    v->AProcesarExecute();
    return v;
}
}

// The fixture is created once and shared by the test functions. Rows are not cleared between them,
// so a new test needs a day or a name that no other one uses, or must compare against a count
// taken beforehand.
class TstCajaVentanas : public QObject {
    Q_OBJECT
    std::unique_ptr<TBaseDePrueba> m_base;

private slots:
    void initTestCase()
    {
        // Sets the default locale before any window exists: the tests type "12,5" and expect
        // "1.500,00", which depends on comma decimals and point grouping, whatever the machine's
        // own settings are.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        m_base = std::make_unique<TBaseDePrueba>();
        // dialogoRegistrado finds the cash dialog through the registry, so the registration has to
        // happen before the tests run.
        RegistroVentasCaja::Registrar();
    }
    void cleanupTestCase() { m_base.reset(); }
    // Qt Test calls this after each test function and each data row, failed ones included. The
    // flag is global, so without the reset the "secundario" row would leave later windows
    // read-only.
    void cleanup() { Sesion::ModoLectura = false; }

    // The dialog's accept: a blank concept and a bad time are refused and
    // write nothing; a good movement is saved with the caller's kind.
    void dialogoGuardar_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("concepto");
        QTest::addColumn<QString>("hora");
        QTest::addColumn<QString>("monto");
        QTest::addColumn<int>("caja"); // the box shown: -1 none
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("horaGuardada");
        QTest::newRow("salida") << "S" << "Librería" << "14:05" << "1250,5" << -1 << "" << "14:05";
        // An empty time is accepted and comes back as the empty mask, two blanks, a colon and two
        // blanks, not as an empty string.
        QTest::newRow("entrada sin hora") << "E" << "Aporte" << "" << "300" << -1 << "" << "  :  ";
        // Three blanks rather than an empty text, so the check has to ignore whitespace to refuse
        // it.
        QTest::newRow("concepto en blanco") << "E" << "   " << "10:00" << "300" << int(TTipo::Informacion)
                                            << "Por favor indique el concepto del movimiento." << "";
        QTest::newRow("hora 25:00") << "E" << "Aporte" << "25:00" << "300" << int(TTipo::Advertencia)
                                    << "No se pudo realizar la operación. Verifique que los datos sean correctos.\r\r" << "";
    }
    void dialogoGuardar()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, concepto);
        QFETCH(QString, hora);
        QFETCH(QString, monto);
        QFETCH(int, caja);
        QFETCH(QString, mensaje);
        QFETCH(QString, horaGuardada);
        // The data tag goes into the name, giving each row its own entity.
        const int entidad = Entidad(QStringLiteral("Dialogo ") + QLatin1String(QTest::currentDataTag()));
        // Accepted rows leave their movement in the table, so a refusal is proved by an unchanged
        // count and not by an empty table.
        const int antes = CantidadCaja();
        TFEntradaSalidaABM d;
        d.Inicializar(TModoEntradaSalidaABM::Alta, tipo.at(0), entidad);
        QCOMPARE(d.CBRecaudadora->currentData().toInt(), entidad);
        // The kind is fixed by the caller: both radio buttons are disabled, and the one matching
        // tipo is checked.
        QVERIFY(!d.RBEntrada->isEnabled() && !d.RBSalida->isEnabled());
        QCOMPARE(d.RBSalida->isChecked(), tipo == QStringLiteral("S"));
        QCOMPARE(d.DTPFecha->date(), QDate::currentDate());
        d.EConcepto->setText(concepto);
        d.MEHora->setText(hora);
        d.EMonto->setText(monto);
        {
            // The script has to exist before the accept, since the box appears during that call.
            // With caja at -1 nothing is scripted.
            TGuion g;
            if (caja >= 0) g.s().Esperar(TTipo(caja), mensaje);
            d.AAceptarExecute();
        }
        if (caja >= 0) {
            // Zero is QDialog::Rejected and also the result of a dialog that has not been
            // finished, so this shows that the refused accept did not close it as accepted.
            QCOMPARE(d.result(), 0);
            QCOMPARE(CantidadCaja(), antes);
            return;
        }
        QCOMPARE(d.result(), int(QDialog::Accepted));
        const TFilaCaja f = Cargar(d.IdEntradaSalida());
        QCOMPARE(QString(f.datos.movimiento), tipo);
        QCOMPARE(f.datos.concepto, concepto);
        QCOMPARE(f.datos.hora, horaGuardada);
        // The typed amount uses a comma and M wants a point: "1250,5" becomes "1250.5", and "300"
        // is unchanged. The replacement works on a copy because replace edits in place.
        QCOMPARE(f.datos.monto, M(QString(monto).replace(u',', u'.')));
        QCOMPARE(f.datos.idRecaudadora, entidad);
        QCOMPARE(f.datos.fecha, QDate::currentDate());
    }

    // Mode 'M' shows the stored row and rewrites it; a row of the other
    // kind is not found.
    void dialogoModificar()
    {
        const int id = Insertar(Movimiento(u'S', "80", QStringLiteral("Fotocopias"), -1, QDate(2025, 4, 2)));
        {
            TFEntradaSalidaABM d;
            // Asks for the exit row as an entry, 'E', and expects the exception. This dialog has
            // its own scope, so the successful case below starts from a fresh one.
            QVERIFY_THROWS_EXCEPTION(EZupel, d.Inicializar(TModoEntradaSalidaABM::Modificacion, u'E', -1, id));
        }
        TFEntradaSalidaABM d;
        d.Inicializar(TModoEntradaSalidaABM::Modificacion, u'S', -1, id);
        QCOMPARE(d.EConcepto->text(), QStringLiteral("Fotocopias"));
        QCOMPARE(d.DTPFecha->date(), QDate(2025, 4, 2));
        QCOMPARE(d.EMonto->Importe(), M("80"));
        QCOMPARE(d.CBRecaudadora->currentData().toInt(), -1);
        d.EConcepto->setText(QStringLiteral("Fotocopias color"));
        d.AAceptarExecute();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(Cargar(id).datos.concepto, QStringLiteral("Fotocopias color"));
        // The kind is checked again after the save, because a rewrite that lost it would move the
        // row from exits to entries.
        QCOMPARE(QString(Cargar(id).datos.movimiento), QStringLiteral("S"));
    }

    // The registry's entry: a partner's withdrawal and a fixed expense's
    // payment saved as exits, answering the new id.
    void dialogoRegistrado_data()
    {
        QTest::addColumn<bool>("retiro");
        QTest::newRow("retiro de fondo") << true;
        QTest::newRow("gasto fijo") << false;
    }
    void dialogoRegistrado()
    {
        QFETCH(bool, retiro);
        QVERIFY(RegistroVentanas::DialogoRegistrado(DialogosCaja::EntradaSalidaABM));
        const int entidad = Entidad(QStringLiteral("Socio ") + QLatin1String(QTest::currentDataTag()));
        // The -1 of a withdrawal means no fixed expense. The same variable is the expected value
        // in the last comparison, so both cases share one check.
        const int gasto = retiro ? -1 : GastoFijo(QStringLiteral("Luz"), QStringLiteral("4500"), 10);
        TInicioEntradaSalidaABM inicio;
        inicio.idRecaudadora = entidad;
        inicio.monto = M("4500");
        // A withdrawal passes neither kind nor concept. The dialog has to supply them from the
        // flag, and the checks below expect 'S' and "Retiro de Fondo".
        if (retiro) {
            inicio.retiroDeFondo = true;
        } else {
            inicio.tipo = Salida;
            inicio.concepto = QStringLiteral("Pago de Luz");
            inicio.idGastoFijoEmpresa = gasto;
        }
        // Armed before AbrirDialogo, because that call does not return until the dialog is closed.
        AlAbrirse<TFEntradaSalidaABM>([](TFEntradaSalidaABM *d) {
            d->AAceptarExecute();
            // If the accept was refused the dialog is still visible. Rejecting it lets
            // AbrirDialogo return, so the test fails on the missing result instead of hanging.
            if (d->isVisible()) d->reject();
        });
        const auto r = RegistroVentanas::AbrirDialogo(DialogosCaja::EntradaSalidaABM, nullptr, inicio);
        QVERIFY(r.has_value());
        const TFilaCaja f = Cargar(r->idEntradaSalida);
        QCOMPARE(QString(f.datos.movimiento), QStringLiteral("S"));
        QCOMPARE(f.datos.monto, M("4500"));
        QCOMPARE(f.datos.idRecaudadora, entidad);
        QCOMPARE(f.datos.concepto, retiro ? QStringLiteral("Retiro de Fondo") : QStringLiteral("Pago de Luz"));
        QCOMPARE(f.datos.idGastoFijoEmpresa, gasto);
    }

    // A closed row: modify and delete refused with the kind's text, nothing
    // changed; its receipt still prints.
    void filaCerrada_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::newRow("entrada") << "E";
        QTest::newRow("salida") << "S";
    }
    void filaCerrada()
    {
        QFETCH(QString, tipo);
        const QChar t = tipo.at(0);
        // Each kind gets its own day, 1 July for the entry and 2 July for the exit, so the window
        // loads a single row and that is the one the actions work on.
        const QDate dia(2025, 7, t == Entrada ? 1 : 2);
        const int id = Insertar(Movimiento(t, "650", QStringLiteral("Cerrada ") + tipo, -1, dia));
        // The row is closed by writing idCierre directly, before the window loads it; no closing
        // procedure is run.
        EjecutarSQL(QStringLiteral("UPDATE ENTRADA_SALIDA SET idCierre = 3 WHERE idEntradaSalida = :id"), {{QStringLiteral("id"), id}});
        auto v = Ventana(dia);
        {
            TGuion g;
            // The expected boxes follow the order of the calls, modify and then delete. The first
            // argument is the operation, so 'E' there stands for deleting, while t carries the
            // kind of movement.
            g.s().Esperar(TTipo::Informacion, TextoCerrada(u'M', t));
            g.s().Esperar(TTipo::Informacion, TextoCerrada(u'E', t));
            v->Modificar(t);
            v->Eliminar(t);
        }
        QCOMPARE(Cargar(id).datos.concepto, QStringLiteral("Cerrada ") + tipo);
        auto recibo = v->ReciboDeFila(t);
        QVERIFY(recibo);
        QCOMPARE(recibo->Datos().concepto, QStringLiteral("Cerrada ") + tipo);
        QCOMPARE(recibo->Datos().monto, M("650"));
    }

    // Delete asks, deletes and reloads the lists and totals.
    void eliminar()
    {
        const QDate dia(2025, 8, 5);
        Insertar(Movimiento(u'S', "90", QStringLiteral("Se va"), -1, dia));
        auto v = Ventana(dia);
        QCOMPARE(v->LSalidas->text(), QStringLiteral("90,00"));
        {
            TGuion g;
            // The final 1 is the scripted answer to the question, the one on which the deletion
            // goes ahead.
            g.s().Esperar(TTipo::Confirmacion, QStringLiteral("Esta seguro que desea eliminar la Salida seleccionada ?"), 1);
            v->Eliminar(Salida);
        }
        QVERIFY(v->qSalidas->EstaVacia());
        QCOMPARE(v->LSalidas->text(), QStringLiteral("0,00"));
    }

    // Totals as shown, a negative TOTAL, "Desde" after "Hasta" empty, and
    // the listing carrying the same rows and totals.
    void totalesYListado()
    {
        const QDate dia(2025, 9, 10);
        Insertar(Movimiento(u'E', "1000", QStringLiteral("a"), -1, dia));
        Insertar(Movimiento(u'E', "500", QStringLiteral("b"), -1, dia));
        Insertar(Movimiento(u'S', "2000", QStringLiteral("c"), -1, dia));
        auto v = Ventana(dia);
        QCOMPARE(v->LEntradas->text(), QStringLiteral("1.500,00"));
        QCOMPARE(v->LSalidas->text(), QStringLiteral("2.000,00"));
        // Entries less exits: 1000 + 500 - 2000 = -500.
        QCOMPARE(v->LTotal->text(), QStringLiteral("-500,00"));
        QCOMPARE(v->qEntradas->FilasLeidas(), 2);
        QCOMPARE(v->qSalidas->FilasLeidas(), 1);
        const auto listado = v->Listado();
        // Two entries and one exit, listed together.
        QCOMPARE(listado->Filas(), 3);
        const TDocumentoImp doc = listado->Preparar();
        const QStringList textos = doc.Textos(0);
        // Each text must match a whole element of the list, not a part of one. The exit is printed
        // with its sign, "-2.000,00", although the window's exits label shows "2.000,00".
        for (const char *t : {"Detalle de entradas y salidas de caja", "-- Generalizar --", "Total Entradas:", "1.500,00", "-500,00",
                              "-2.000,00", "Salida", "Entrada"})
            QVERIFY2(textos.contains(QString::fromUtf8(t)), t);
        // Puts "Desde" on 11 September with "Hasta" still on the 10th. AProcesarExecute is not
        // called here, so the date change itself has to refresh the lists and the total.
        v->DTPDesde->setDate(dia.addDays(1));
        QVERIFY(v->qEntradas->EstaVacia());
        QVERIFY(v->qSalidas->EstaVacia());
        QCOMPARE(v->LTotal->text(), QStringLiteral("0,00"));
    }

    // The six write buttons follow the read-only secondary.
    void soloLectura_data()
    {
        QTest::addColumn<bool>("lectura");
        QTest::newRow("secundario") << true;
        QTest::newRow("primario") << false;
    }
    void soloLectura()
    {
        QFETCH(bool, lectura);
        // Set before the window is built, so the buttons are checked in the state they have right
        // after loading.
        Sesion::ModoLectura = lectura;
        auto v = Ventana(QDate::currentDate());
        for (QPushButton *b : {v->BAgregarEntrada, v->BModificarEntrada, v->BEliminarEntrada, v->BAgregarSalida, v->BModificarSalida,
                               v->BEliminarSalida})
            QCOMPARE(b->isEnabled(), !lectura);
        // Printing the listing writes nothing, so it stays enabled in both cases.
        QVERIFY(v->BImprimirListado->isEnabled());
    }

    // The entities' panel: both cash flags refused with nothing saved;
    // otherwise saved with an engine-given id and null counters; delete of
    // an entity in use refused, of a free one done.
    void entidades()
    {
        TFEntidadesRecaudadorasABM w;
        w.Inicializar();
        w.AAgregarExecute();
        QVERIFY(w.PanelAbierto());
        QVERIFY(!w.DBCSumaComoEntrada->isChecked() && !w.DBCRestaComoSalida->isChecked() && !w.DBCDivideGanancias->isChecked());
        w.DBENombre->setText(QStringLiteral("Socio Pérez"));
        w.DBCSumaComoEntrada->setChecked(true);
        w.DBCRestaComoSalida->setChecked(true);
        {
            TGuion g;
            g.s().Esperar(TTipo::Informacion, QStringLiteral("La entidad no puede restar y sumar a la vez en caja."));
            w.AAceptarPanelABMExecute();
        }
        // The refused panel stays open with its data, and the steps below correct that same record
        // instead of starting another.
        QVERIFY(w.PanelAbierto());
        // A lambda, so the count is queried afresh at each check: 0 after the refusal, 1 after the
        // save, still 1 after the refused delete and 0 at the end.
        const auto cantidad = [] { return TConsulta(QStringLiteral("SELECT COUNT(*) FROM EntidadesRecaudadoras WHERE nombre = 'Socio Pérez'"))
                                       .Escalar().toInt(); };
        QCOMPARE(cantidad(), 0);
        // Unticking this one leaves restaComoSalida as the single cash flag, hence the 1 and 0
        // expected in the stored row.
        w.DBCSumaComoEntrada->setChecked(false);
        w.EPorcentaje->setText(QStringLiteral("12,5"));
        {
            TGuion g; // no box expected
            w.AAceptarPanelABMExecute();
            // On failure the boxes that did appear are printed, joined by a bar, which tells why
            // the save was refused.
            QVERIFY2(g.s().mostrados.isEmpty(), qPrintable(g.s().mostrados.join(u'|')));
        }
        QVERIFY(!w.PanelAbierto());
        QCOMPARE(cantidad(), 1);
        TConsulta q(QStringLiteral("SELECT idRecaudadora, restaComoSalida, sumaComoEntrada, porcentajeGanancias, numReciboInq, "
                                   "numReciboProp FROM EntidadesRecaudadoras WHERE nombre = 'Socio Pérez'"));
        q.Exec();
        QVERIFY(q.Next());
        const int id = q.Valor(0).toInt();
        QCOMPARE(q.Valor(1).toInt(), 1);
        QCOMPARE(q.Valor(2).toInt(), 0);
        QCOMPARE(Currency::FromVariant(q.Valor(3)), M("12.5"));
        // The receipt counters must be NULL, which toInt would hide by returning 0, so isNull is
        // asked instead.
        QVERIFY(q.Valor(4).isNull() && q.Valor(5).isNull());
        // The next one inserted by hand takes the engine's next number.
        QVERIFY(Entidad(QStringLiteral("Zeta")) > id);

        // This movement is what puts the entity in use and makes the first delete fail.
        Insertar(Movimiento(u'E', "1", QStringLiteral("De Pérez"), id, QDate(2025, 1, 1)));
        // The list is reloaded and the row located first, because AEliminarExecute takes no id and
        // works on the current row.
        w.AProcesarExecute();
        QVERIFY(w.Ubicar(QStringLiteral("idRecaudadora"), id));
        {
            TGuion g;
            // The question comes first and is answered yes; the refusal for an entity in use
            // appears after it.
            g.s().Esperar(TTipo::Confirmacion, QStringLiteral("¿ Realmente desea ELIMINAR la Entidad Recaudadora ?"), 1);
            g.s().Esperar(TTipo::Informacion, EntidadesRecaudadoras::TextoEnUso);
            w.AEliminarExecute();
        }
        QCOMPARE(cantidad(), 1);
        // Removing the entity's movements frees it, so the same action on the same row now
        // succeeds.
        EjecutarSQL(QStringLiteral("DELETE FROM ENTRADA_SALIDA WHERE idRecaudadora = :id"), {{QStringLiteral("id"), id}});
        QVERIFY(w.Ubicar(QStringLiteral("idRecaudadora"), id));
        {
            TGuion g;
            g.s().Esperar(TTipo::Confirmacion, QStringLiteral("¿ Realmente desea ELIMINAR la Entidad Recaudadora ?"), 1);
            g.s().Esperar(TTipo::Informacion, QStringLiteral("Se eliminó correctamente la Entidad Recaudadora."));
            w.AEliminarExecute();
        }
        QCOMPARE(cantidad(), 0);
    }
};

// The class uses Q_OBJECT inside a .cpp, so the generated .moc has to be included here, after the
// class definition, for its slots to be found.
HALVORIN_PRUEBA(TstCajaVentanas)
#include "tst_caja_ventanas.moc"
