// The windows of the side records: the receipt messages list (a new message
// on both sides, a side switched off stored null, the selection a receipt
// makes) and the account's condominium credit with its voucher.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "FixturaCobranzas.h"
#include "MensajesGuionados.h"
#include "collections/rules/CtaCteInquilino.h"
#include "collections/rules/DialogosCobranzas.h"
#include "collections/rules/MensajesDeRecibos.h"
#include "ledger/rules/MovimientoABM.h"
#include "collections/windows/CtaCteInquilino.h"
#include "collections/windows/MensajesDeRecibos.h"
#include "collections/windows/RegistroCobranzas.h"
#include "widgets/ZupelControles.h"
#include "widgets/ZupelFloatEdit.h"
#include "windows/ImpresionGenerica.h"
#include "windows/RegistroVentanas.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <QTimer>

using TTipo = IServicioMensajes::TTipo;
namespace M = MensajesDeRecibos;

namespace {
Currency D(const char *t) { return Currency::Parse(QString::fromLatin1(t)); }

// Returns the QVariant itself and not a number, because callers must tell a null column, a side
// switched off, from a stored value such as -1.
QVariant Columna(const char *columna, int id)
{
    return FixturaCobranzas::Escalar(QStringLiteral("SELECT %1 FROM MensajesEnRecibos WHERE idMensajeRecibo = :id").arg(QLatin1String(columna)),
                                     {{QStringLiteral("id"), id}});
}

// MAX over an empty table is null and toInt turns that into 0, so the tests read 0 as "nothing was
// saved".
int UltimoMensaje() { return FixturaCobranzas::Escalar(QStringLiteral("SELECT MAX(idMensajeRecibo) FROM MensajesEnRecibos")).toInt(); }
}

// The windows are driven without a user: fields are set directly, the AxxxExecute methods stand in
// for the buttons, and a TGuion holds the messages expected and their answers. A modal dialog
// blocks its caller, so whatever must act inside one is queued with a timer before the call that
// opens it. The slots that store records open their own TBaseDePrueba, which the checks on the
// last id rely on.
class TstCuentasVentanas : public QObject {
    Q_OBJECT
private slots:
    void registrada()
    {
        RegistroCobranzas::Registrar();
        QVERIFY(RegistroVentanas::Registrada(QStringLiteral("TFMensajesDeRecibos")));
    }

    // Add: both sides for everyone, active, every type; the key is the
    // engine's and never shown; print is hidden.
    void mensajeNuevo()
    {
        TBaseDePrueba base;
        TFMensajesDeRecibos w;
        w.Inicializar();
        QVERIFY(w.TB_Imprimir->isHidden());
        QCOMPARE(w.toolTip(), TFMensajesDeRecibos::Hint);
        w.AAgregarExecute();
        QVERIFY(w.PanelAbierto());
        QVERIFY(w.dbeCodigo->isHidden());
        QVERIFY(w.CBInquilinos->isChecked());
        QVERIFY(w.CBPropietarios->isChecked());
        QVERIFY(w.DBCActivo->isChecked());
        QCOMPARE(w.CBInquilino->currentData().toInt(), -1);
        QCOMPARE(w.CBInquilino->currentText(), QStringLiteral("  -- TODOS --"));
        QCOMPARE(w.CBTipoInmueble->currentText(), QStringLiteral(" -- TODOS LOS TIPOS DE INMUEBLES --"));
        {
            TGuion g;
            // The expectation is set up before the action that raises the message, and it lives in
            // a block of its own so that the script ends with that step.
            g.s().Esperar(TTipo::Informacion, M::FaltaMensaje);
            // A text of blanks alone counts as no message.
            w.MEMensaje->setPlainText(QStringLiteral("   "));
            w.AAceptarPanelABMExecute();
        }
        // A refused save keeps the panel open and writes nothing; the same panel is then corrected
        // and accepted below.
        QVERIFY(w.PanelAbierto());
        QCOMPARE(UltimoMensaje(), 0);
        w.MEMensaje->setPlainText(QStringLiteral("Pague antes del 10"));
        // click() acts as the user would, so the window's reaction runs too: the owner side goes
        // off and its choice is hidden.
        w.CBPropietarios->click();
        QVERIFY(w.CBPropietario->isHidden());
        {
            TGuion g;
            w.AAceptarPanelABMExecute();
        }
        QVERIFY(!w.PanelAbierto());
        const int id = UltimoMensaje();
        QVERIFY(id > 0);
        QCOMPARE(Columna("idInquilino", id).toInt(), -1);
        // The two sides show the two stored forms: -1 is everyone, null is nobody. Reading this
        // one with toInt would give 0 and hide the difference.
        QVERIFY(Columna("idPropietario", id).isNull());
        QCOMPARE(Columna("idTipoInmueble", id).toInt(), -1);
        QCOMPARE(Columna("activo", id).toInt(), 1);
        // No person 55 is created here; the tenant side holds -1, so any tenant's receipt takes
        // the message, while the null owner side gives owners an empty list.
        QCOMPARE(M::ParaInquilino(55, 1), QStringList{QStringLiteral("Pague antes del 10")});
        QVERIFY(M::ParaPropietario(55, 1).isEmpty());
    }

    // The message box holds what its column holds: a longer text is
    // refused before anything is written.
    void mensajeLargo()
    {
        TBaseDePrueba base;
        TFMensajesDeRecibos w;
        w.Inicializar();
        w.AAgregarExecute();
        // One character over the limit must be refused, and further down exactly the limit must
        // pass.
        w.MEMensaje->setPlainText(QString(M::LargoMensaje + 1, u'x'));
        {
            TGuion g;
            // Esperar is given only part of the text, the part that states the limit.
            g.s().Esperar(TTipo::Informacion, QStringLiteral("no puede superar 255"));
            w.AAceptarPanelABMExecute();
        }
        QVERIFY(w.PanelAbierto());
        QCOMPARE(UltimoMensaje(), 0);
        w.MEMensaje->setPlainText(QString(M::LargoMensaje, u'x'));
        {
            TGuion g;
            w.AAceptarPanelABMExecute();
        }
        QVERIFY(!w.PanelAbierto());
        // The full length has to reach the column, which rules out a silent cut.
        QCOMPARE(Columna("mensaje", UltimoMensaje()).toString().size(), M::LargoMensaje);
    }

    // Modify: a side stored null shows unchecked with its choice hidden; a
    // message narrowed to one tenant prints only on that tenant's receipts.
    void modificarUnInquilino()
    {
        TBaseDePrueba base;
        const int alquiler = FixturaAlquiler::Contrato();
        const int inquilino = FixturaCobranzas::Escalar(QStringLiteral("SELECT idInquilino FROM Alquileres WHERE idAlquiler = :a"),
                                                        {{QStringLiteral("a"), alquiler}}).toInt();
        M::TMensaje m = M::Nuevo();
        m.mensaje = QStringLiteral("Aviso");
        // Switching the flag off before saving is what leaves the owner column null, the state the
        // window must show as unticked.
        m.enPropietarios = false;
        const int id = M::Guardar(m);
        TFMensajesDeRecibos w;
        w.Inicializar();
        // The list has to be standing on the message before AModificarExecute, which is given no
        // id.
        QVERIFY(w.Ubicar(QStringLiteral("idMensajeRecibo"), id));
        w.AModificarExecute();
        QVERIFY(w.PanelAbierto());
        QCOMPARE(w.MEMensaje->toPlainText(), QStringLiteral("Aviso"));
        QVERIFY(!w.CBPropietarios->isChecked());
        QVERIFY(w.CBPropietario->isHidden());
        QVERIFY(w.CBInquilinos->isChecked());
        const int i = w.CBInquilino->findData(inquilino);
        // findData returns -1 when the tenant is not offered; asking for more than 0 also rules
        // out the first entry.
        QVERIFY(i > 0);
        w.CBInquilino->setCurrentIndex(i);
        {
            TGuion g;
            w.AAceptarPanelABMExecute();
        }
        QVERIFY(!w.PanelAbierto());
        QCOMPARE(Columna("idInquilino", id).toInt(), inquilino);
        QCOMPARE(M::ParaInquilino(inquilino, 1), QStringList{QStringLiteral("Aviso")});
        // An id far from the tenant's stands for somebody else, who must no longer receive the
        // message.
        QVERIFY(M::ParaInquilino(inquilino + 1000, 1).isEmpty());
    }

    void nombreDelComprobante_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("archivo");
        QTest::newRow("simple") << "Ana Gómez" << "ReciboCtaCte_Ana Gómez";
        QTest::newRow("barra") << "Pérez/Hnos" << "ReciboCtaCte_Pérez-Hnos";
        // Each slash is replaced and not just the first: "../../etc" becomes "..-..-etc".
        QTest::newRow("puntos al frente") << "../../etc" << "ReciboCtaCte_..-..-etc";
    }
    void nombreDelComprobante()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, archivo);
        // This calls the MovimientoABM function, which must name the file by the same pattern as
        // the account's own.
        QCOMPARE(MovimientoABM::NombreArchivoComprobante(nombre), archivo);
    }

    // The condominium credit: the concept and kind preset, the amount typed,
    // then the voucher with the person, the file name and the heading.
    void saldoAFavorConsorcio()
    {
        TBaseDePrueba base;
        const int persona = FixturaAlquiler::Persona(QStringLiteral("Ana Gómez"));
        const int consorcio = FixturaAlquiler::Insertar(
            QStringLiteral("INSERT INTO CO_Consorcios (nombre, idEmpresa) VALUES ('Torre Sur', 1) RETURNING idConsorcio"), {});
        TFCtaCteInquilino w;
        // The heading is given to the account window, which has to hand it on to the voucher
        // opened later.
        w.SetEncabezadoComprobante(QStringLiteral("Consorcio Torre Sur"));
        w.InicializarConsorcio(persona, consorcio);
        // What the dialogs show is copied into these locals because the dialogs are closed by the
        // time it is compared. A failed QCOMPARE inside a lambda would also leave only the lambda
        // and not the test.
        QString concepto, tipo, archivo, senior, encabezado;
        bool alternativo = false;
        Currency monto;
        TGuion g;
        // The last argument is the scripted answer. 1 accepts the voucher and so leads to the
        // print window; the registry test below answers 0 and gets none.
        g.s().Esperar(TTipo::Confirmacion, QStringLiteral("Se generó correctamente el movimiento, desea imprimir un comprobante?"), 1);
        // AgregarSaldoAFavorConsorcio does not return until its dialog closes, so this is queued
        // first and runs in the dialog's own event loop.
        QTimer::singleShot(0, this, [&] {
            auto *d = qobject_cast<TFMovimientoABM *>(QApplication::activeModalWidget());
            // If another window, or none, is active, the locals stay empty and the comparisons
            // after the call report it.
            if (!d) return;
            concepto = d->EConcepto->text();
            tipo = d->CBTipo->currentText();
            d->EMonto->SetValue(250);
            // Queued before AAceptarExecute for the same reason: accepting leads on to the print
            // window, whose event loop runs this.
            QTimer::singleShot(0, this, [&] {
                auto *i = qobject_cast<TFImpresionGenerica *>(QApplication::activeModalWidget());
                if (!i) return;
                archivo = i->NombreArchivo();
                const TDatosComprobante c = i->Datos();
                senior = c.senior;
                monto = c.monto;
                alternativo = c.usarEncabezadoAlternativo;
                encabezado = c.encabezadoAlternativo;
                i->reject();
            });
            d->AAceptarExecute();
            // Should the save be refused, the dialog would stay open and the test would wait for
            // ever; closing it lets the checks fail instead.
            if (d->isVisible()) d->reject();
        });
        QVERIFY(w.AgregarSaldoAFavorConsorcio(consorcio));
        QCOMPARE(concepto, QStringLiteral("saldo a favor por pago consorcio"));
        QCOMPARE(tipo, QStringLiteral("Haber"));
        QCOMPARE(archivo, QStringLiteral("ReciboCtaCte_Ana Gómez"));
        QCOMPARE(senior, QStringLiteral("Ana Gómez"));
        QCOMPARE(monto, D("250"));
        QVERIFY(alternativo);
        QCOMPARE(encabezado, QStringLiteral("Consorcio Torre Sur"));
        // 'Haber' adds to the balance, so the 250 typed comes back positive.
        QCOMPARE(w.GetSaldoActual(), D("250"));
        // The credit is the condominium's, not the person's own account.
        const CtaCteInquilino::TFiltro propia{persona, -1, {}};
        // A null condominium in the filter selects only rows without one, so the person's own
        // account stays at zero, which is what Currency() holds.
        QCOMPARE(CtaCteInquilino::GetSaldoAFecha(propia, QDate::currentDate()), Currency());
    }

    // Through the registry, agregarSaldoAFavor opens only the new credit,
    // and the answer is the condominium balance at today.
    void saldoAFavorPorElRegistro()
    {
        TBaseDePrueba base;
        RegistroCobranzas::Registrar();
        const int persona = FixturaAlquiler::Persona(QStringLiteral("Ana Gómez"));
        const int consorcio = FixturaAlquiler::Insertar(
            QStringLiteral("INSERT INTO CO_Consorcios (nombre, idEmpresa) VALUES ('Torre Sur', 1) RETURNING idConsorcio"), {});
        bool cuentaMostrada = false;
        TGuion g;
        // Answering 0 declines the voucher, so no print window has to be dealt with.
        g.s().Esperar(TTipo::Confirmacion, QStringLiteral("desea imprimir un comprobante?"), 0);
        QTimer::singleShot(0, this, [&] {
            auto *d = qobject_cast<TFMovimientoABM *>(QApplication::activeModalWidget());
            if (!d) return;
            d->EMonto->SetValue(80);
            // Were the account shown after the credit, it would be the next modal window.
            QTimer::singleShot(0, this, [&] {
                if (auto *c = qobject_cast<TFCtaCteInquilino *>(QApplication::activeModalWidget())) {
                    cuentaMostrada = true;
                    // The flag records that the account appeared, and closing it keeps
                    // AbrirDialogo from waiting on a window nobody will answer.
                    c->reject();
                }
            });
            d->AAceptarExecute();
            if (d->isVisible()) d->reject();
        });
        // The call returns once the credit dialog has closed. The record passed in carries all the
        // registry needs: whose account, which condominium, the heading, and the flag that asks
        // for the credit.
        const auto r = RegistroVentanas::AbrirDialogo(DialogosCobranzas::CtaCteInquilino, nullptr,
                                                      {.idPersona = persona, .idConsorcio = consorcio,
                                                       .encabezado = QStringLiteral("Torre Sur"), .agregarSaldoAFavor = true});
        QVERIFY(r.has_value());
        // The balance comes back as text, so it is parsed before being compared with the 80 typed
        // in the dialog.
        QCOMPARE(Currency::Parse(r->saldoActual), D("80"));
        QVERIFY(!cuentaMostrada);
    }
};

HALVORIN_PRUEBA(TstCuentasVentanas)
#include "tst_cuentas_ventanas.moc"
