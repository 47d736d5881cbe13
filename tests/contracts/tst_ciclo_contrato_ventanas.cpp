// What the contract lifecycle windows decide themselves: the cancel
// question, the renegotiation history for running and ended contracts, the
// rescission proposal and its confirmations, the due-day failure, the alarm
// windows (banner, deactivation, missing type, read-only) and the report.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "FixturaAlquileres.h"
#include "FixturaCicloContrato.h"
#include "MensajesGuionados.h"
#include "base/Funciones.h"
#include "db/FilasEnCache.h"
#include "db/Registro.h"
#include "contracts/rules/Dialogos.h"
#include "windows/RegistroVentanas.h"
#include "widgets/ZupelControles.h"
#include "widgets/ZupelFloatEdit.h"
#include "contracts/rules/Alquiler.h"
#include "contracts/windows/AlarmaAlquilerABM.h"
#include "contracts/windows/AlarmasABM.h"
#include "contracts/windows/AlarmasDeAlquiler.h"
#include "contracts/windows/CancelarContrato.h"
#include "contracts/windows/HistorialRenegociaciones.h"
#include "contracts/windows/InformeAlarmasAlquiler.h"
#include "contracts/windows/ModificarDiaVtoContrato.h"
#include "contracts/windows/RegistroContratos.h"
#include "contracts/windows/RenegociacionABM.h"
#include "contracts/windows/RescisionesABM.h"
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace FixturaCiclo;
using Tipo = IServicioMensajes::TTipo;

namespace {
// Drives the contract windows as a user would and checks what they show, ask and store. A typical
// test stores its own contract through the fixtures, loads it into a TAlquiler, initialises a
// window with it and calls the window's Execute handlers directly, without running the dialog.
// Messages are answered by a TGuion script set up just before the handler. Results are read from
// the window's controls or from the database. One test database serves the whole class, so rows
// left by one test can be seen by the next.
TAlquiler Cargado(int id)
{
    TAlquiler a;
    a.Cargar(id);
    return a;
}

// Answers the next modal dialog of type T once it is shown.
template <class T> void AlAbrir(std::function<void(T &)> hacer)
{
    // The zero timer fires once an event loop runs, which here is the nested loop of the modal
    // dialog. AlAbrir must therefore be called before the handler that opens the dialog, because
    // that handler blocks until the dialog ends. The callback is captured by copy since the
    // parameter is gone by then.
    QTimer::singleShot(0, [hacer] {
        auto *d = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!d) {
            // Closing the unexpected dialog ends its nested loop; otherwise the handler that
            // opened it would never return. QFAIL then leaves this lambda, not the test function.
            QApplication::activeModalWidget()->close();
            QFAIL("no se abrió el diálogo esperado");
        }
        // The callback has to finish the dialog itself, for example through its accept handler, or
        // the blocked caller stays waiting.
        hacer(*d);
    });
}
}

class TstCicloContratoVentanas : public QObject {
    Q_OBJECT
    std::unique_ptr<TBaseDePrueba> m_base;

private slots:
    // Built once before the first test and released after the last. Tests that count or list rows
    // must narrow their query or clear the table first.
    void initTestCase() { m_base = std::make_unique<TBaseDePrueba>(); }
    void cleanupTestCase() { m_base.reset(); }

    void registro()
    {
        RegistroContratos::Registrar();
        QVERIFY(RegistroVentanas::Registrada(QStringLiteral("TFAlarmasABM")));
        QVERIFY(RegistroVentanas::Registrada(QStringLiteral("TFInformeAlarmasAlquiler")));
    }

    // ---- Cancellation ----

    void cancelar_data()
    {
        // The scripted answer to the question: 1 is Yes, 0 is No.
        QTest::addColumn<int>("respuesta");
        QTest::newRow("sí") << 1;
        QTest::newRow("no") << 0;
    }
    void cancelar()
    {
        QFETCH(int, respuesta);
        TFCancelarContrato d;
        QCOMPARE(d.Titulo(), QStringLiteral("Cancelar Contrato ( Finalización anticipada del contrato )"));
        QCOMPARE(d.Fecha(), QDate::currentDate());
        // The reason stops at its column's 50 characters, pasted.
        d.MMotivo->insertPlainText(QString(60, u'x'));
        QCOMPARE(d.Motivo(), QString(50, u'x'));
        {
            // The inner block keeps the script to the one handler call it surrounds, so the checks
            // that follow run outside it.
            TGuion g;
            g.s().Esperar(Tipo::Confirmacion, QStringLiteral("¿ Realmente desea CANCELAR el contrato ?"), respuesta);
            d.AAceptarExecute();
        }
        // A QDialog's result starts as Rejected, so the "no" row passes when the handler leaves
        // the dialog unaccepted.
        QCOMPARE(d.result() == QDialog::Accepted, respuesta == 1);
        d.SetTitulo(QStringLiteral("Cancelar Venta"));
        QCOMPARE(d.Titulo(), QStringLiteral("Cancelar Venta"));
    }

    // ---- Renegotiation ----

    void historial_data()
    {
        QTest::addColumn<bool>("activo");
        QTest::newRow("contrato activo") << true;
        QTest::newRow("contrato finalizado") << false;
    }
    void historial()
    {
        QFETCH(bool, activo);
        const int id = FixturaAlquiler::Contrato({{"activo", activo ? 1 : 0}});
        TFHistorialRenegociaciones h;
        h.Inicializar(id);
        QCOMPARE(h.Titulo(), QStringLiteral("Historial de Renegociaciones económicas"));
        QCOMPARE(h.GBNegociacionActual->title(), activo ? QStringLiteral("Negociación Actual") : QStringLiteral("Última negociación"));
        // The window is never shown, so isVisible() would be false for every child.
        // isVisibleTo(&h) tells whether the button would appear if h were shown.
        QCOMPARE(h.BNuevaNegociacion->isVisibleTo(&h), activo);
        QCOMPARE(h.BEliminarNegociacion->isVisibleTo(&h), activo);
        // A type without the cap: no cap line; the billable share of the whole rent.
        QVERIFY(!h.LTope->isVisibleTo(&h));
        // Only the running contract gives this step weight: its button was visible until now,
        // while the ended contract's was already hidden.
        h.SoloLectura();
        QVERIFY(!h.BNuevaNegociacion->isVisibleTo(&h));
    }

    // The whole path: the dialog's terms are written and the history shows
    // the replaced ones, with the success message.
    void nuevaNegociacion()
    {
        const int id = FixturaAlquiler::Contrato();
        OperacionAlquiler(id);
        TFHistorialRenegociaciones h;
        h.Inicializar(id);
        QCOMPARE(h.FilasHistorial(), 0);
        // Scheduled ahead of ANuevaNegociacionExecute, which opens this dialog and returns only
        // after it is closed.
        AlAbrir<TFRenegociacionABM>([](TFRenegociacionABM &d) {
            QCOMPARE(d.Titulo(), QStringLiteral("Nueva Negociación"));
            QVERIFY(!d.FETopeActual->isVisibleTo(&d));
            d.FEPrecio->setText(QStringLiteral("65000"));
            d.FEComision->setText(QStringLiteral("4"));
            d.FEAjuste->setText(QStringLiteral("150"));
            // The commission total is the percentage of the price plus the adjustment: 65000 x 4 %
            // = 2600, and 2600 + 150 = 2750.
            QCOMPARE(d.LTotalComision->text(), FormatearImporte(Currency::FromInt(2750), 2));
            d.AAceptarExecute();
        });
        {
            TGuion g;
            g.s().Esperar(Tipo::Informacion, QStringLiteral("¡Se realizó la renegociación con éxito!"));
            h.ANuevaNegociacionExecute();
        }
        // The window's own contract must already carry the new price, without reopening the
        // history.
        QCOMPARE(h.Alquiler().Operacion.precio, Currency::FromInt(65000));
        QCOMPARE(h.LMontoAlquiler->text(), FormatearImporte(Currency::FromInt(65000), 2) + QStringLiteral(" Pesos"));
        QCOMPARE(h.FilasHistorial(), 1);
        // Deleting asks first; No keeps the row.
        {
            TGuion g;
            g.s().Esperar(Tipo::Confirmacion, QStringLiteral("¿Realmente desea ELIMINAR la negociación del historial?"), 0);
            h.AEliminarNegociacionExecute();
        }
        // The contract is read again from the database, so this checks what is stored and not the
        // window's copy.
        QVERIFY(Cargado(id).FueRenegociado());
    }

    // Accepting a new negotiation with no price lists the error and leaves the dialog unaccepted.
    // The last argument of Inicializar is true here, and the cap field shows, unlike for the
    // contract in nuevaNegociacion.
    void validarNegociacion()
    {
        TFRenegociacionABM d;
        d.Inicializar(u'A', 1, true);
        QVERIFY(d.FETopeActual->isVisibleTo(&d));
        d.FEComision->setText(QStringLiteral("0"));
        {
            TGuion g;
            g.s().Esperar(Tipo::ListaErrores, QStringLiteral("- Falta indicar el Precio de la operación."));
            d.AAceptarExecute();
        }
        QVERIFY(d.result() != QDialog::Accepted);
    }

    // ---- Rescission ----

    void rescisionPropuesta_data()
    {
        QTest::addColumn<int>("duracion");
        QTest::addColumn<QString>("fin");
        QTest::addColumn<int>("nroPago");
        // Twenty-four months ending on 14/01/2026 reach back to 15/01/2024. The rescission date
        // used below, 20/06/2024, falls in the sixth of them (15/06 to 14/07), hence payment 6.
        QTest::newRow("con límite") << 24 << "14/01/2026" << 6;
        // Without an end date the date chosen below does not move the proposal, which stays at
        // payment 1.
        QTest::newRow("sin límite") << 0 << "Sin límite" << 1;
    }
    void rescisionPropuesta()
    {
        QFETCH(int, duracion);
        QFETCH(QString, fin);
        QFETCH(int, nroPago);
        // Both columns come from the same duration, so a contract of 0 months is also the one
        // marked as unlimited.
        const TAlquiler a = Cargado(FixturaAlquiler::Contrato({{"duracionContrato", duracion}, {"sinLimite", duracion == 0 ? 1 : 0}}));
        TFRescisionesABM d;
        d.Inicializar(a);
        QCOMPARE(d.Titulo(), QStringLiteral("Rescisión del contrato"));
        QCOMPARE(d.LFechaFin->text(), fin);
        // Set after Inicializar, because the payment number and the difference in days are
        // expected to follow the date the user picks.
        d.DTPFecha->setDate(QDate(2024, 6, 20));
        QCOMPARE(d.SENroPago->value(), nroPago);
        QCOMPARE(d.LDiferencia->isVisibleTo(&d), duracion != 0);
        // From 20/06/2024 to 20/06/2025 there are 365 days, and 208 more to 14/01/2026: 573.
        if (duracion) QCOMPARE(d.LDiferencia->text(), QStringLiteral("573 días de diferencia."));
    }

    // A number already paid asks again; the stored rescission opens read-only
    // with its own number.
    void rescindir()
    {
        const int id = FixturaAlquiler::Contrato();
        FixturaAlquiler::Pago(id, QStringLiteral("1-6:1::"));
        const TAlquiler a = Cargado(id);
        {
            TFRescisionesABM d;
            d.Inicializar(a);
            // This date proposes payment 6, which the payments stored above already cover, so
            // accepting brings a second question.
            d.DTPFecha->setDate(QDate(2024, 6, 20));
            d.EMotivo->setText(QStringLiteral("Traslado"));
            {
                TGuion g;
                g.s().Esperar(Tipo::Confirmacion, QStringLiteral("¿ Realmente desea RESCINDIR el contrato de Alquiler seleccionado ?"), 1);
                // Scripted texts may be a fragment of the message. Answering No here must abandon
                // the whole rescission, although the first question got a Yes.
                g.s().Esperar(Tipo::Confirmacion, QStringLiteral("el contrato no finalizará con esta rescisión"), 0);
                d.AAceptarExecute();
            }
            // -1 means that the contract has no rescission.
            QCOMPARE(a.GetIdRescision(), -1);
            // Payment 7 is the first one not yet paid, so only the first question is expected this
            // time.
            d.SENroPago->setValue(7);
            {
                TGuion g;
                g.s().Esperar(Tipo::Confirmacion, QStringLiteral("RESCINDIR"), 1);
                d.AAceptarExecute();
            }
            QCOMPARE(d.result(), int(QDialog::Accepted));
        }
        TFRescisionesABM d;
        d.Inicializar(a);
        // The stored 7 must win over the number the window would propose for a new rescission.
        QCOMPARE(d.SENroPago->value(), 7);
        QCOMPARE(d.EMotivo->text(), QStringLiteral("Traslado"));
        QVERIFY(!d.SENroPago->isEnabled());
        QVERIFY(!d.BAgregar->isVisibleTo(&d));
        QVERIFY(!d.AAceptar->isVisible());
    }

    // ---- Due day ----

    void diaVtoQueElMesNoTiene()
    {
        const int id = FixturaAlquiler::Contrato();
        // The payment carries the date 10 February 2024. Moving the due day to 30 would need 30
        // February, which does not exist, so the change has to fail.
        FixturaAlquiler::Pago(id, QStringLiteral("1:1:1/2024:2024-02-10"));
        const TAlquiler a = Cargado(id);
        TFModificarDiaVtoContrato d;
        d.Inicializar(a);
        QCOMPARE(d.SEDiaVto->value(), 10);
        d.SEDiaVto->setValue(30);
        d.SEDiaMora->setValue(7);
        {
            TGuion g;
            g.s().Esperar(Tipo::Error, QStringLiteral("No se pudo realizar la operación."));
            d.AAceptarExecute();
        }
        QVERIFY(d.result() != QDialog::Accepted);
        QCOMPARE(Cargado(id).diaVto, 10);
        // The mora day was changed together with the due day. Finding the old 1 and not 7 shows
        // that the failure left neither value half written.
        QCOMPARE(Cargado(id).GetDiaInicialCalculoMora(), 1);
    }

    // ---- Alarms ----

    void banner_data()
    {
        QTest::addColumn<bool>("conActiva");
        QTest::newRow("solo alarmas inactivas") << false;
        QTest::newRow("una alarma activa") << true;
    }
    void banner()
    {
        QFETCH(bool, conActiva);
        const int id = FixturaAlquiler::Contrato();
        const int tipo = TipoAlarma(QStringLiteral("Banner"));
        Alarma(id, tipo, QStringLiteral("Apagada"), false);
        if (conActiva) Alarma(id, tipo, QStringLiteral("Encendida"), true);
        const TAlquiler a = Cargado(id);
        TFAlarmasDeAlquiler v;
        v.Inicializar(a, true);
        QCOMPARE(v.TieneAlarmas(), conActiva);
        // With inactive alarms alone the banner has nothing to announce, so this row ends here.
        if (!conActiva) return;
        v.MostrarAlarmasActivadas();
        QCOMPARE(v.Titulo(), QStringLiteral(" Se activaron las siguientes alarmas"));
        QVERIFY(v.PAlarmasActivadas->isVisibleTo(&v));
        QVERIFY(v.DBGAlarmas->isColumnHidden(2));
        QVERIFY(!v.BAgregar->isVisibleTo(&v));
        QVERIFY(!v.AAceptar->isVisible());
    }

    // The window is opened in the same mode as for a running contract and the alarm is still
    // active; the ended contract alone must take the editing controls away.
    void alarmasDeContratoFinalizado()
    {
        const int id = FixturaAlquiler::Contrato({{"activo", 0}});
        Alarma(id, TipoAlarma(QStringLiteral("Fin")), QStringLiteral("Vieja"), true);
        const TAlquiler a = Cargado(id);
        TFAlarmasDeAlquiler v;
        v.Inicializar(a, false);
        for (QPushButton *b : {v.BAgregar, v.BModificar, v.BEliminar}) QVERIFY(!b->isVisibleTo(&v));
        QVERIFY(!v.AAceptar->isVisible());
        QVERIFY(!v.ADesactivarAlarma->isVisible());
    }

    void desactivar()
    {
        const int id = FixturaAlquiler::Contrato();
        const int tipo = TipoAlarma(QStringLiteral("Deuda"));
        const int alarma = Alarma(id, tipo, QStringLiteral("Primera"), true);
        Alarma(id, tipo, QStringLiteral("Segunda"), true);
        const TAlquiler a = Cargado(id);
        TFAlarmasDeAlquiler v;
        v.Inicializar(a, false);
        v.DBGAlarmas->selectRow(0);
        QVERIFY(v.ADesactivarAlarma->isEnabled());
        {
            TGuion g;
            g.s().Esperar(Tipo::Informacion, QStringLiteral("Alarma desactivada correctamente."));
            v.ADesactivarAlarmaExecute();
        }
        // No accept is called in between: deactivating writes to the database at once, unlike the
        // deletion in alarmasEnSoloLectura, which waits for the accept.
        QCOMPARE(Valor(QStringLiteral("SELECT activa FROM AlarmasDeAlquiler WHERE idAlarma = :id"), alarma).toInt(), 0);
        // The list reopens with the active alarms only.
        QCOMPARE(v.Filas()->Valor(0, QStringLiteral("descripcion")).toString(), QStringLiteral("Segunda"));
        QCOMPARE(v.Filas()->Filas(), 1);
    }

    // On the read-only server the accept fails with the standard message and
    // the pending change is neither written nor lost.
    void alarmasEnSoloLectura()
    {
        const int id = FixturaAlquiler::Contrato();
        const int alarma = Alarma(id, TipoAlarma(QStringLiteral("Lectura")), QStringLiteral("Uno"), true);
        const TAlquiler a = Cargado(id);
        TFAlarmasDeAlquiler v;
        v.Inicializar(a, false);
        v.DBGAlarmas->selectRow(0);
        // This removes the alarm from the window's cached rows only; the database is touched when
        // the user accepts.
        v.AEliminarExecute();
        {
            // The read-only state lasts for this block, so it is lifted before the checks and the
            // following tests.
            TSoloLectura l;
            TGuion g;
            g.s().Esperar(Tipo::Error, QStringLiteral("No se pudo realizar la operación."));
            v.AAceptarExecute();
        }
        QVERIFY(v.result() != QDialog::Accepted);
        QVERIFY(v.Filas()->HayCambios());
        QVERIFY(Valor(QStringLiteral("SELECT 1 FROM AlarmasDeAlquiler WHERE idAlarma = :id"), alarma).isValid());
    }

    void alarmaSinTipo()
    {
        // With a type available, the warning below comes from choosing none and not from an empty
        // list.
        TipoAlarma(QStringLiteral("Cualquiera"));
        TFAlarmaAlquilerABM d;
        d.Inicializar(u'A', 0, QString(), true);
        QCOMPARE(d.Titulo(), QStringLiteral("Nueva Alarma"));
        QVERIFY(d.CHActiva->isChecked());
        {
            TGuion g;
            g.s().Esperar(Tipo::Advertencia, QStringLiteral("Debe seleccionar un tipo de alarma.\rPara definir un tipo de alarma debe "
                                                            "ingresar en el menú Alquileres -> Alarmas genéricas."));
            d.AAceptarExecute();
        }
        QVERIFY(d.result() != QDialog::Accepted);
        d.MDetalle->insertPlainText(QString(120, u'd')); // pasted
        QCOMPARE(d.Detalle().size(), 100);
    }

    // A new type takes the key the engine gives it: none is offered, and
    // two types added one after the other get two keys.
    void tiposDeAlarmaNuevos()
    {
        TFAlarmasABM v;
        v.Inicializar();
        for (const QString &descripcion : {QStringLiteral("Nueva uno"), QStringLiteral("Nueva dos")}) {
            v.AAgregarExecute();
            QVERIFY(v.RegistroEdicion->Valor(QStringLiteral("idAlarma")).isNull());
            v.DBEDescripcion->setText(descripcion);
            v.AAceptarPanelABMExecute();
            // A closed panel shows that the record was accepted, and leaves the window ready for
            // the next addition.
            QVERIFY(!v.PanelAbierto());
        }
        // The filter on the description leaves out the types that other tests stored in the same
        // table.
        QCOMPARE(TConsulta(QStringLiteral("SELECT COUNT(DISTINCT idAlarma) FROM Alarmas WHERE descripcion LIKE 'Nueva %'"))
                     .Escalar().toInt(),
                 2);
    }

    // A type in use is deleted only when the database allows it.
    void tipoDeAlarmaEnUso()
    {
        const int tipo = TipoAlarma(QStringLiteral("En uso"));
        Alarma(FixturaAlquiler::Contrato(), tipo, QStringLiteral("x"), true);
        TFAlarmasABM v;
        v.Inicializar();
        QVERIFY(v.Ubicar(QStringLiteral("descripcion"), QStringLiteral("En uso")));
        {
            TGuion g;
            g.s().Esperar(Tipo::Confirmacion, QString(), 1);
            // The alarm stored above refers to this type, so the deletion fails after the user's
            // Yes and the window must warn.
            g.s().Esperar(Tipo::Advertencia, QStringLiteral("No se pudo eliminar el item."));
            v.AEliminarExecute();
        }
        QVERIFY(Valor(QStringLiteral("SELECT 1 FROM Alarmas WHERE idAlarma = :id"), tipo).isValid());
        // A type nobody uses goes.
        const int libre = TipoAlarma(QStringLiteral("Libre"));
        // The list was read before "Libre" was inserted, so it must be read again before Ubicar
        // can find it.
        v.AProcesarExecute();
        QVERIFY(v.Ubicar(QStringLiteral("descripcion"), QStringLiteral("Libre")));
        {
            TGuion g;
            g.s().Esperar(Tipo::Confirmacion, QString(), 1);
            v.AEliminarExecute();
        }
        QVERIFY(!Valor(QStringLiteral("SELECT 1 FROM Alarmas WHERE idAlarma = :id"), libre).isValid());
    }

    // "Ver detalles ": nothing chosen says so; otherwise the contract opens
    // read-only through the registry until the payments hub takes over.
    void informeVerDetalles()
    {
        // The report is not tied to one contract, so active alarms left by earlier tests would
        // show up in it.
        EjecutarSQL(QStringLiteral("DELETE FROM AlarmasDeAlquiler"));
        RegistroVentanas::RegistrarDialogo(DialogosContratos::AlquilerABM, {});
        {
            TFInformeAlarmasAlquiler v;
            v.Inicializar();
            QVERIFY(!v.AVerDetalles->isEnabled());
            TGuion g;
            g.s().Esperar(Tipo::Informacion, QStringLiteral("No se seleccionó ninguna alarma."));
            // The action is disabled, so the handler is called directly to reach its own check for
            // a missing selection.
            v.AVerDetallesExecute();
        }
        const int id = FixturaAlquiler::Contrato();
        Alarma(id, TipoAlarma(QStringLiteral("Informe")), QStringLiteral("Ver"), true);
        // Starts at a value other than the expected one, so the check on Detalle passes only if
        // the opener really ran.
        TModoAlquilerABM modo = TModoAlquilerABM::Alta;
        int abierto = 0;
        // Stands in for the contract dialog: it records how it was asked to open and returns no
        // answer.
        RegistroVentanas::RegistrarDialogo(DialogosContratos::AlquilerABM,
                                           [&](QWidget *, const TInicioAlquilerABM &inicio) -> std::optional<TRespuestaAlquilerABM> {
            modo = inicio.modo;
            abierto = inicio.idAlquiler;
            return std::nullopt;
        });
        TFInformeAlarmasAlquiler v;
        v.Inicializar();
        QVERIFY(v.AVerDetalles->isEnabled());
        v.DBSGInforme->IrAFila(0);
        v.AVerDetallesExecute();
        QVERIFY(modo == TModoAlquilerABM::Detalle);
        QCOMPARE(abierto, id);
        // The opener holds references to this function's locals, so it must be replaced before
        // they go out of scope.
        RegistroVentanas::RegistrarDialogo(DialogosContratos::AlquilerABM, {});
    }
};

// The moc include that follows is needed because the Q_OBJECT class lives in a .cpp; Qt Test finds
// the test slots through that meta-object.
HALVORIN_PRUEBA(TstCicloContratoVentanas)
#include "tst_ciclo_contrato_ventanas.moc"
