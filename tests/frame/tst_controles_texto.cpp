// The frame's text boxes as a user meets them: a limited box takes no more
// than its limit whether typed or pasted, keeps a longer stored text whole
// (it may only shrink), a box bound to a row of a known table takes its
// column's length by itself, a decimal field reads and takes the agency's
// comma; and a button a window hid stays hidden whatever its base does.
#include "Prueba.h"
#include "db/Registro.h"
#include "widgets/Acciones.h"
#include "widgets/LargoTexto.h"
#include "widgets/ZupelControles.h"
#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlField>
#include <QSqlRecord>
#include <QTest>

namespace {
QString Texto(const QWidget *w)
{
    if (auto *e = qobject_cast<const QLineEdit *>(w)) return e->text();
    return qobject_cast<const QPlainTextEdit *>(w)->toPlainText();
}

// A row with one text and one decimal field, being edited.
void Fila(TRegistro &r, const QVariant &texto, const QVariant &superficie)
{
    QSqlRecord campos;
    campos.append(QSqlField(QStringLiteral("Obs"), QMetaType(QMetaType::QString)));
    campos.append(QSqlField(QStringLiteral("supPropia"), QMetaType(QMetaType::Double)));
    r.Editar(campos, {{QStringLiteral("Obs"), texto}, {QStringLiteral("supPropia"), superficie}});
}
}

class TstControlesTexto : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina)); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    void limite_data()
    {
        QTest::addColumn<bool>("memo");
        QTest::addColumn<bool>("pegado");
        QTest::newRow("línea, tecleado") << false << false;
        QTest::newRow("línea, pegado") << false << true;
        QTest::newRow("memo, tecleado") << true << false;
        QTest::newRow("memo, pegado") << true << true;
    }
    void limite()
    {
        QFETCH(bool, memo);
        QFETCH(bool, pegado);
        QLineEdit linea;
        QPlainTextEdit multi;
        QWidget *caja = memo ? static_cast<QWidget *>(&multi) : &linea;
        if (memo) LimitarTexto(&multi, 10);
        else LimitarTexto(&linea, 10);
        QCOMPARE(LargoDeTexto(caja), 10);
        const QString escrito = QStringLiteral("abcdefghijklmnop");
        if (!pegado) QTest::keyClicks(caja, escrito);
        else if (memo) multi.insertPlainText(escrito);
        else linea.insert(escrito);
        QCOMPARE(Texto(caja), escrito.left(10));
        // Room made in the middle takes only what fits, where it was typed.
        if (memo) {
            QTextCursor c = multi.textCursor();
            c.setPosition(2);
            c.setPosition(4, QTextCursor::KeepAnchor);
            multi.setTextCursor(c);
        } else {
            linea.setSelection(2, 2);
        }
        QTest::keyClicks(caja, QStringLiteral("XYZ"));
        QCOMPARE(Texto(caja), QStringLiteral("abXYefghij"));
    }

    // A text stored before the limit held is shown whole; the user can only shorten it.
    void guardadoMasLargo()
    {
        QPlainTextEdit memo;
        LimitarTexto(&memo, 10);
        memo.setPlainText(QStringLiteral("0123456789ABCDE"));
        QCOMPARE(memo.toPlainText().size(), 15);
        memo.moveCursor(QTextCursor::End);
        QTest::keyClicks(&memo, QStringLiteral("x"));
        QCOMPARE(memo.toPlainText(), QStringLiteral("0123456789ABCDE"));
        QTest::keyClick(&memo, Qt::Key_Backspace);
        QTest::keyClicks(&memo, QStringLiteral("xy"));
        QCOMPARE(memo.toPlainText(), QStringLiteral("0123456789ABCD"));

        TRegistro r;
        r.SetTabla(QStringLiteral("Personas"));
        TDBZupelEdit e;
        e.SetCampo(&r, QStringLiteral("DNI")); // VARCHAR(50)
        QCOMPARE(LargoDeTexto(&e), 50);
        QSqlRecord campos;
        campos.append(QSqlField(QStringLiteral("DNI"), QMetaType(QMetaType::QString)));
        r.Editar(campos, {{QStringLiteral("DNI"), QString(60, u'9')}});
        QCOMPARE(e.text().size(), 60);
        QCOMPARE(r.Valor(QStringLiteral("DNI")).toString().size(), 60);
    }

    // A box bound to a row takes what the column holds, with its own
    // stricter limit kept; a memo too.
    void delCampo()
    {
        TRegistro r;
        r.SetTabla(QStringLiteral("Personas"));
        TDBZupelEdit e, estricta;
        TDBZupelMemo m;
        LimitarTexto(&estricta, 20);
        e.SetCampo(&r, QStringLiteral("Direccion"));
        estricta.SetCampo(&r, QStringLiteral("Direccion"));
        m.SetCampo(&r, QStringLiteral("Obs"));
        QCOMPARE(LargoDeTexto(&e), 100);
        QCOMPARE(LargoDeTexto(&estricta), 20);
        QCOMPARE(LargoDeTexto(&m), 250);
        // A row whose table becomes known later (a code table's panel) limits its boxes when it is loaded.
        TRegistro tardio;
        TDBZupelEdit d;
        d.SetCampo(&tardio, QStringLiteral("descripcion"));
        QCOMPARE(LargoDeTexto(&d), -1);
        tardio.SetTabla(QStringLiteral("Profesiones"));
        QSqlRecord campos;
        campos.append(QSqlField(QStringLiteral("descripcion"), QMetaType(QMetaType::QString)));
        tardio.Insertar(campos);
        QCOMPARE(LargoDeTexto(&d), 50);
    }

    void decimal_data()
    {
        QTest::addColumn<QVariant>("guardado");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QVariant>("queda");
        QTest::newRow("con decimales") << QVariant(325.5) << "325,5" << "12,75" << QVariant(12.75);
        QTest::newRow("entero") << QVariant(1200.0) << "1200" << "80" << QVariant(80.0);
        QTest::newRow("dado como texto") << QVariant(QStringLiteral("325.5")) << "325,5" << "7,5" << QVariant(7.5);
        QTest::newRow("con punto") << QVariant() << "" << "7.5" << QVariant(7.5);
        QTest::newRow("vaciado") << QVariant(3.0) << "3" << "" << QVariant();
    }
    void decimal()
    {
        QFETCH(QVariant, guardado);
        QFETCH(QString, mostrado);
        QFETCH(QString, tecleado);
        QFETCH(QVariant, queda);
        TRegistro r;
        TDBZupelEdit e;
        e.SetDecimal(true);
        e.SetCampo(&r, QStringLiteral("supPropia"));
        Fila(r, QVariant(), guardado);
        QCOMPARE(e.text(), mostrado);
        e.clear();
        QTest::keyClicks(&e, tecleado);
        QCOMPARE(e.text(), tecleado); // what is typed stays as typed
        QCOMPARE(r.Valor(QStringLiteral("supPropia")).isNull(), queda.isNull());
        if (!queda.isNull()) {
            QCOMPARE(r.Valor(QStringLiteral("supPropia")).typeId(), int(QMetaType::Double));
            QCOMPARE(r.Valor(QStringLiteral("supPropia")).toDouble(), queda.toDouble());
        }
        // A trailing zero being typed is not taken away while the value is the same.
        e.clear();
        QTest::keyClicks(&e, QStringLiteral("325,50"));
        QCOMPARE(e.text(), QStringLiteral("325,50"));
        QCOMPARE(r.Valor(QStringLiteral("supPropia")).toDouble(), 325.5);
    }

    void botonOculto_data()
    {
        QTest::addColumn<bool>("ocultoPorLaVentana");
        QTest::newRow("oculto por su ventana") << true;
        QTest::newRow("a la vista") << false;
    }
    void botonOculto()
    {
        QFETCH(bool, ocultoPorLaVentana);
        QWidget ventana;
        QAction imprimir(QStringLiteral("Imprimir"), &ventana);
        TBotonAccion boton(&imprimir, &ventana);
        ventana.show();
        if (ocultoPorLaVentana) boton.hide();
        // What the base does after: enable by the list's rows, the action changing.
        boton.SetHabilitadoPropio(true);
        imprimir.setEnabled(false);
        imprimir.setEnabled(true);
        QCOMPARE(boton.isHidden(), ocultoPorLaVentana);
        // The action hidden hides every button of it.
        imprimir.setVisible(false);
        QVERIFY(boton.isHidden());
        imprimir.setVisible(true);
        QCOMPARE(boton.isHidden(), ocultoPorLaVentana);
    }
};

HALVORIN_PRUEBA(TstControlesTexto)
#include "tst_controles_texto.moc"
