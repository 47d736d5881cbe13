// What a record dialog does with what the user typed: Esc on an open
// drop-down closes the list only; closing the dialog with changes asks
// before discarding them; a date that does not exist typed in a date box is
// explained instead of silently going back.
#include "BaseDePrueba.h"
#include "MensajesGuionados.h"
#include "clients/windows/PersonaABM.h"
#include "widgets/DialogoBase.h"
#include "widgets/ZupelControles.h"
#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using Tipo = IServicioMensajes::TTipo;

namespace {
const QString Pregunta = QStringLiteral("Hay cambios sin guardar");

// A new person on the screen, with what it showed already taken.
void Abrir(TFPersonaABM &d)
{
    d.Inicializar(u'A', -1, QStringLiteral("Persona"));
    d.setModal(false);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QTRY_VERIFY(!d.HayCambiosSinGuardar());
    QCoreApplication::processEvents();
}
}

class TstEdicionDialogos : public QObject {
    Q_OBJECT

private slots:
    // Esc on the open country list closes the list; the typed name stays
    // and the dialog stays open.
    void escEnUnaListaAbierta()
    {
        TBaseDePrueba base;
        TFPersonaABM d;
        Abrir(d);
        d.DBENombre->setFocus();
        QTest::keyClicks(d.DBENombre, QStringLiteral("Ana Gomez"));
        d.DBLCPais->setFocus();
        d.DBLCPais->showPopup();
        QTRY_VERIFY(QApplication::activePopupWidget());
        // The open list has the keyboard, as on a desktop.
        QWidget *lista = QApplication::activePopupWidget();
        QWidget *foco = lista->focusWidget() ? lista->focusWidget() : lista;
        {
            TGuion g; // no box may show
            QTest::keyClick(foco, Qt::Key_Escape);
        }
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QVERIFY(d.isVisible());
        QCOMPARE(d.DBENombre->text(), QStringLiteral("Ana Gomez"));
    }

    // Closing with Esc, Cancelar or the close button: a dialog left as it
    // opened closes at once; one with changes asks, and stays open on "No".
    void cerrarConCambios_data()
    {
        QTest::addColumn<QString>("como");
        QTest::addColumn<bool>("cambia");
        QTest::addColumn<int>("respuesta"); // -1: no question expected
        QTest::addColumn<bool>("cierra");
        for (const char *como : {"esc", "cancelar", "cerrar"}) {
            const QString c = QString::fromLatin1(como);
            QTest::addRow("%s sin cambios", como) << c << false << -1 << true;
            QTest::addRow("%s con cambios, no", como) << c << true << 0 << false;
            QTest::addRow("%s con cambios, sí", como) << c << true << 1 << true;
        }
    }
    void cerrarConCambios()
    {
        QFETCH(QString, como);
        QFETCH(bool, cambia);
        QFETCH(int, respuesta);
        QFETCH(bool, cierra);
        TBaseDePrueba base;
        TFPersonaABM d;
        Abrir(d);
        if (cambia) {
            d.DBENombre->setFocus();
            QTest::keyClicks(d.DBENombre, QStringLiteral("Ana"));
        }
        {
            TGuion g;
            if (respuesta >= 0) g.s().Esperar(Tipo::Confirmacion, Pregunta, respuesta);
            if (como == QLatin1String("esc")) QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &d, Qt::Key_Escape);
            else if (como == QLatin1String("cancelar")) d.ACancelar->trigger();
            else d.close();
        }
        QCOMPARE(d.isVisible(), !cierra);
        if (!cierra) QCOMPARE(d.DBENombre->text(), QStringLiteral("Ana"));
        else QCOMPARE(d.result(), int(QDialog::Rejected));
    }

    // A date box: a date that does not exist is explained when leaving and
    // the date it had stays; a real one is taken.
    void fechaInexistente_data()
    {
        QTest::addColumn<QString>("tipeado");
        QTest::addColumn<QDate>("queda");
        QTest::addColumn<bool>("aviso");
        // Typed with its slashes the box itself cannot follow it: said, and the date it had kept.
        QTest::newRow("31/02 con barras") << "31/02/2026" << QDate(2026, 3, 15) << true;
        QTest::newRow("28 de febrero") << "28022026" << QDate(2026, 2, 28) << false;
    }
    void fechaInexistente()
    {
        QFETCH(QString, tipeado);
        QFETCH(QDate, queda);
        QFETCH(bool, aviso);
        TFDialogoBase d;
        auto *l = new QVBoxLayout(d.Cuerpo());
        auto *fecha = new QDateEdit(QDate(2026, 3, 15), d.Cuerpo());
        fecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        auto *otro = new QLineEdit(d.Cuerpo());
        l->addWidget(fecha);
        l->addWidget(otro);
        d.setModal(false);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        fecha->setFocus();
        QTRY_VERIFY(fecha->hasFocus());
        fecha->setSelectedSection(QDateTimeEdit::DaySection);
        QTest::keyClicks(fecha, tipeado);
        {
            TGuion g;
            if (aviso) g.s().Esperar(Tipo::Informacion, QStringLiteral("no es una fecha válida (dd/mm/aaaa). Se mantiene la fecha anterior, 15/03/2026."));
            otro->setFocus(Qt::TabFocusReason);
        }
        QCOMPARE(fecha->date(), queda);
    }
};

QTEST_MAIN(TstEdicionDialogos)
#include "tst_edicion_dialogos.moc"
