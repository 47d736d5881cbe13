// What a record dialog does with what the user typed: Esc on an open
// drop-down closes the list only; closing the dialog with changes asks
// before discarding them; a date that does not exist typed in a date box is
// explained instead of silently going back.
#include "Prueba.h"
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

// A dialog with a date box on 15/03/2026, its day section selected and
// focused, and another box to leave it for.
void AbrirCajaFecha(TFDialogoBase &d, QDateEdit *&fecha, QLineEdit *&otro)
{
    auto *l = new QVBoxLayout(d.Cuerpo());
    fecha = new QDateEdit(QDate(2026, 3, 15), d.Cuerpo());
    fecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    otro = new QLineEdit(d.Cuerpo());
    l->addWidget(fecha);
    l->addWidget(otro);
    d.setModal(false);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    fecha->setFocus();
    QTRY_VERIFY(fecha->hasFocus());
    fecha->setSelectedSection(QDateTimeEdit::DaySection);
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

    // A date box: a date that does not exist is explained when leaving (or
    // on Enter, before the dialog can take it) and the date it had stays; a
    // real one is taken. Typed without slashes, the box itself would show
    // the month's last day once the month or year is typed (31, then 02,
    // shows 28/02): the day typed is what counts.
    void fechaInexistente_data()
    {
        QTest::addColumn<QString>("tipeado");
        QTest::addColumn<bool>("conEnter");
        QTest::addColumn<QDate>("queda");
        QTest::addColumn<QString>("aviso");
        const QString anterior = QStringLiteral(" Se mantiene la fecha anterior, 15/03/2026.");
        // Typed with its slashes: each slash after a day or month the box
        // already moved past is not a second move.
        QTest::newRow("31/02 con barras") << "31/02/2026" << false << QDate(2026, 3, 15)
                                          << QStringLiteral("La fecha 31/02/2026 no existe.") + anterior;
        QTest::newRow("con barras") << "20/04/2027" << false << QDate(2027, 4, 20) << QString();
        QTest::newRow("con barras, un dígito") << "5/4/2027" << false << QDate(2027, 4, 5) << QString();
        QTest::newRow("28 de febrero") << "28022026" << false << QDate(2026, 2, 28) << QString();
        QTest::newRow("31/02") << "31022026" << false << QDate(2026, 3, 15) << QStringLiteral("La fecha 31/02/2026 no existe.") + anterior;
        QTest::newRow("31/02 con Enter") << "31022026" << true << QDate(2026, 3, 15) << QStringLiteral("La fecha 31/02/2026 no existe.") + anterior;
        QTest::newRow("31/04") << "31042026" << false << QDate(2026, 3, 15) << QStringLiteral("La fecha 31/04/2026 no existe.") + anterior;
        // The year decides: the month alone (in 2026) would not.
        QTest::newRow("29/02 de un año común") << "29022025" << false << QDate(2026, 3, 15)
                                               << QStringLiteral("La fecha 29/02/2025 no existe.") + anterior;
        QTest::newRow("29/02 de un año bisiesto") << "29022028" << false << QDate(2028, 2, 29) << QString();
        QTest::newRow("29/02 bisiesto con Enter") << "29022028" << true << QDate(2028, 2, 29) << QString();
    }
    void fechaInexistente()
    {
        QFETCH(QString, tipeado);
        QFETCH(bool, conEnter);
        QFETCH(QDate, queda);
        QFETCH(QString, aviso);
        TFDialogoBase d;
        QDateEdit *fecha = nullptr;
        QLineEdit *otro = nullptr;
        AbrirCajaFecha(d, fecha, otro);
        if (QTest::currentTestFailed()) return;
        QTest::keyClicks(fecha, tipeado);
        {
            TGuion g;
            if (!aviso.isEmpty()) g.s().Esperar(Tipo::Informacion, aviso);
            if (conEnter) QTest::keyClick(fecha, Qt::Key_Return);
            else otro->setFocus(Qt::TabFocusReason);
        }
        QCOMPARE(fecha->date(), queda);
    }

    // A day typed and then a month stepped to with the arrow keys: the box
    // shows the month's last day and that is what the user chose.
    void mesElegidoConFlechas()
    {
        TFDialogoBase d;
        QDateEdit *fecha = nullptr;
        QLineEdit *otro = nullptr;
        AbrirCajaFecha(d, fecha, otro);
        if (QTest::currentTestFailed()) return;
        QTest::keyClicks(fecha, QStringLiteral("31"));
        QCOMPARE(fecha->date(), QDate(2026, 3, 31));
        fecha->setSelectedSection(QDateTimeEdit::MonthSection);
        QTest::keyClick(fecha, Qt::Key_Down);
        QCOMPARE(fecha->date(), QDate(2026, 2, 28));
        {
            TGuion g; // no message
            otro->setFocus(Qt::TabFocusReason);
        }
        QCOMPARE(fecha->date(), QDate(2026, 2, 28));
    }
};

HALVORIN_PRUEBA(TstEdicionDialogos)
#include "tst_edicion_dialogos.moc"
