// Keyboard rules, the numeric edits, the wheel and the colour rule of the
// own controls.
#include "Prueba.h"
#include "widgets/DialogoBase.h"
#include "MensajesGuionados.h"
#include "db/Registro.h"
#include "widgets/Teclado.h"
#include "widgets/ZupelControles.h"
#include "widgets/ZupelFloatEdit.h"
#include <QListWidget>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QSqlField>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

using TD = Teclado::TDecision;
using TT = TFloatEdit::TTecla;
// Lets QVariant carry the filter type, which addColumn and QFETCH need for the "filtro" column.
// The macro has to stand at global scope, before the test class uses the type.
Q_DECLARE_METATYPE(Teclado::TFiltro)

// An amount box and a line edit after it, in one window.
struct TVentanaImporte : QWidget {
    // Both controls are children of the window, so Qt deletes them with it. The amount is created
    // first, and Tab therefore goes from it to the line edit.
    TZupelFloatEdit *e = new TZupelFloatEdit(this);
    QLineEdit *otro = new QLineEdit(this);
    TVentanaImporte()
    {
        auto *l = new QVBoxLayout(this);
        l->addWidget(e);
        l->addWidget(otro);
    }
};

// QtTest runs each private slot as a test, and a slot ending in _data fills the rows for the slot
// of the same name. The default locale is state of the whole process: a test that sets it to
// Argentine Spanish puts the C locale back, so the next one does not inherit the decimal comma.
class TstTeclado : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the filter, the text before the key, the cursor position and the key, then
    // the expected action and character. Refused rows carry a null QChar, which filtros() does not
    // compare.
    void filtros_data()
    {
        QTest::addColumn<Teclado::TFiltro>("filtro");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QChar>("tecla");
        QTest::addColumn<int>("accion");
        QTest::addColumn<QChar>("tipeado");
        // The same comma that filtros() hands to Decidir. The row that types a point expects this
        // character back, not the point.
        const QChar sep(u',');
        using F = Teclado::TFiltro;
        QTest::newRow("enter pasa al siguiente") << F::Tab << "abc" << 3 << QChar(13) << int(TD::Siguiente) << QChar(13);
        QTest::newRow("tab deja pasar letras") << F::Tab << "" << 0 << QChar(u'x') << int(TD::Pasar) << QChar(u'x');
        QTest::newRow("num digito") << F::Num << "12" << 2 << QChar(u'7') << int(TD::Pasar) << QChar(u'7');
        QTest::newRow("num letra") << F::Num << "12" << 2 << QChar(u'a') << int(TD::Rechazar) << QChar();
        QTest::newRow("num menos") << F::Num << "" << 0 << QChar(u'-') << int(TD::Rechazar) << QChar();
        // Character 8 is backspace. A filter that looked for digits alone would refuse it, and the
        // user could not correct the number.
        QTest::newRow("num borrar") << F::Num << "12" << 2 << QChar(8) << int(TD::Pasar) << QChar(8);
        // A minus is good only in front and only once. With "12" it passes at cursor 0 and is
        // refused at cursor 1; with "-12" it is refused even at cursor 0, as the text would begin
        // with two signs.
        QTest::newRow("numneg menos al inicio") << F::NumNeg << "12" << 0 << QChar(u'-') << int(TD::Pasar) << QChar(u'-');
        QTest::newRow("numneg menos en medio") << F::NumNeg << "12" << 1 << QChar(u'-') << int(TD::Rechazar) << QChar();
        QTest::newRow("numneg segundo menos") << F::NumNeg << "-12" << 0 << QChar(u'-') << int(TD::Rechazar) << QChar();
        QTest::newRow("dec un decimal mas") << F::Dec << "12,5" << 4 << QChar(u'3') << int(TD::Pasar) << QChar(u'3');
        // The limit is two decimals, counted by where the key lands. In "12,53" a digit at cursor
        // 5 would be the third decimal and is refused, while a 9 at cursor 1 gives "192,53", still
        // with two decimals, and passes.
        QTest::newRow("dec tercer decimal") << F::Dec << "12,53" << 5 << QChar(u'1') << int(TD::Rechazar) << QChar();
        QTest::newRow("dec antes del separador") << F::Dec << "12,53" << 1 << QChar(u'9') << int(TD::Pasar) << QChar(u'9');
        QTest::newRow("dec segundo separador") << F::Dec << "12,5" << 2 << QChar(u',') << int(TD::Rechazar) << QChar();
        QTest::newRow("dec punto es separador") << F::Dec << "12" << 2 << QChar(u'.') << int(TD::Pasar) << sep;
        QTest::newRow("dec sin menos") << F::Dec << "12" << 0 << QChar(u'-') << int(TD::Rechazar) << QChar();
        QTest::newRow("decneg menos al inicio") << F::DecNeg << "12,5" << 0 << QChar(u'-') << int(TD::Pasar) << QChar(u'-');
        QTest::newRow("decneg menos tarde") << F::DecNeg << "12,5" << 2 << QChar(u'-') << int(TD::Rechazar) << QChar();
        QTest::newRow("dec esc pasa") << F::Dec << "1" << 1 << QChar(27) << int(TD::Pasar) << QChar(27);
    }
    void filtros()
    {
        QFETCH(Teclado::TFiltro, filtro);
        QFETCH(QString, texto);
        QFETCH(int, cursor);
        QFETCH(QChar, tecla);
        QFETCH(int, accion);
        QFETCH(QChar, tipeado);
        // The decision needs no widget: text, cursor and separator are all arguments, so these
        // rows do not depend on the default locale.
        const TD d = Teclado::Decidir(filtro, tecla, texto, cursor, u',');
        QCOMPARE(int(d.accion), accion);
        // The character matters only when the key is let through. For Siguiente and Rechazar the
        // column is there just to complete the row.
        if (d.accion == TD::Pasar) QCOMPARE(d.caracter, tipeado);
    }

    // Enter moves to the next control; a control with Tag 1 keeps it; the
    // decimal filter types the locale's separator for a point.
    void enterComoTabEnUnaVentana()
    {
        // This locale writes the decimal separator as a comma, which is what the point typed
        // further down has to turn into.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        TFDialogoBase v;
        auto *l = new QVBoxLayout(v.Cuerpo());
        // Qt's focus chain follows the order in which the children are created, so Enter must go
        // from a to b and from b to c. The last edit gets no filter; it only receives the focus.
        auto *a = new QLineEdit(v.Cuerpo()), *b = new QLineEdit(v.Cuerpo()), *c = new QLineEdit(v.Cuerpo());
        for (QWidget *w : {a, b, c}) l->addWidget(w);
        TFFormBase::EnterComoTab(a);
        TFFormBase::EnterComoTabDec(b);
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        a->setFocus();
        QTest::keyClick(a, Qt::Key_Return);
        // The focus change may need a turn of the event loop, so the check is repeated until it
        // holds or times out.
        QTRY_VERIFY(b->hasFocus());
        // Key by key: "12" is typed, the point becomes a comma, 5 is the first decimal, x is
        // refused, 6 is the second decimal and 7 would be a third, so it is refused too. That
        // leaves "12,56".
        QTest::keyClicks(b, QStringLiteral("12.5x67"));
        QCOMPARE(b->text(), QStringLiteral("12,56"));
        // Key_Enter is the one on the numeric keypad and Key_Return the main one. Each is used
        // once here, so both must move the focus.
        QTest::keyClick(b, Qt::Key_Enter);
        QTRY_VERIFY(c->hasFocus());
        QLocale::setDefault(QLocale::c());
    }

    // With selLargo 0, selInicio is simply the cursor. The minimum decides whether a minus may be
    // typed at all. "resultado" stays empty where the action is Rechazar, Pasar or Restaurar,
    // since no text is compared then.
    void filtroDelImporte_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("selInicio");
        QTest::addColumn<int>("selLargo");
        QTest::addColumn<QChar>("tecla");
        QTest::addColumn<double>("minimo");
        QTest::addColumn<int>("accion");
        QTest::addColumn<QString>("resultado"); // the text after the key (for Tipear and FijarTexto)
        // The third decimal is refused; the separator typed stays where it is.
        QTest::newRow("tercer decimal tras la coma") << "12,34" << 5 << 0 << QChar(u'5') << 0.0 << int(TT::Rechazar) << "";
        QTest::newRow("tercer decimal de una fraccion") << "0,12" << 4 << 0 << QChar(u'5') << 0.0 << int(TT::Rechazar) << "";
        QTest::newRow("tercer decimal en medio") << "1,34" << 3 << 0 << QChar(u'5') << 0.0 << int(TT::Rechazar) << "";
        // The key replaces the selected 4, so the amount still has two decimals. Counting them
        // without taking the selection out first would refuse it.
        QTest::newRow("sobre un decimal elegido") << "12,34" << 4 << 1 << QChar(u'9') << 0.0 << int(TT::Tipear) << "12,39";
        // The other separator is typed as is: a decimal point or a thousands point, read when leaving.
        QTest::newRow("punto tras cifras") << "12" << 2 << 0 << QChar(u'.') << 0.0 << int(TT::Tipear) << "12.";
        // A point after one to three digits may still turn out to be a thousands point. The third
        // digit after it, as in "1.500", settles that, so it is accepted although it would be too
        // many for decimals.
        QTest::newRow("punto agrupa miles") << "1.50" << 4 << 0 << QChar(u'0') << 0.0 << int(TT::Tipear) << "1.500";
        QTest::newRow("coma tras los miles") << "1.500" << 5 << 0 << QChar(u',') << 0.0 << int(TT::Tipear) << "1.500,";
        QTest::newRow("decimales tras los miles") << "1.500,5" << 7 << 0 << QChar(u'0') << 0.0 << int(TT::Tipear) << "1.500,50";
        QTest::newRow("cuarta cifra tras el punto") << "1.500" << 5 << 0 << QChar(u'0') << 0.0 << int(TT::Rechazar) << "";
        // A comma makes the earlier point a thousands point, and "50" is not a full group of
        // three, so the comma is refused. After "1.500" it is accepted.
        QTest::newRow("grupo de miles incompleto") << "1.50" << 4 << 0 << QChar(u',') << 0.0 << int(TT::Rechazar) << "";
        // Four digits before the point cannot be a thousands group, so here the point is the
        // decimal one and the limit of two decimals applies: "1500.50" is reached, and one more
        // digit is refused.
        QTest::newRow("punto decimal del teclado numérico") << "1500.5" << 6 << 0 << QChar(u'0') << 0.0 << int(TT::Tipear) << "1500.50";
        QTest::newRow("tercer decimal tras el punto") << "1500.50" << 7 << 0 << QChar(u'0') << 0.0 << int(TT::Rechazar) << "";
        QTest::newRow("segundo separador") << "1,2" << 3 << 0 << QChar(u',') << 0.0 << int(TT::Rechazar) << "";
        QTest::newRow("menos con minimo cero") << "" << 0 << 0 << QChar(u'-') << 0.0 << int(TT::Rechazar) << "";
        QTest::newRow("menos primero") << "5" << 0 << 0 << QChar(u'-') << -99999999.0 << int(TT::Tipear) << "-5";
        QTest::newRow("menos no primero") << "5" << 1 << 0 << QChar(u'-') << -99999999.0 << int(TT::Rechazar) << "";
        // A lone minus or a lone separator is not a number yet, so the filter sets a whole text
        // with a zero in it. In the next row the selection covers all of "12", which leaves
        // nothing before the comma and gives "0,".
        QTest::newRow("menos solo") << "" << 0 << 0 << QChar(u'-') << -99999999.0 << int(TT::FijarTexto) << "-0";
        QTest::newRow("separador solo") << "12" << 0 << 2 << QChar(u',') << 0.0 << int(TT::FijarTexto) << "0,";
        QTest::newRow("letra") << "1" << 1 << 0 << QChar(u'a') << 0.0 << int(TT::Rechazar) << "";
        QTest::newRow("borrar") << "1" << 1 << 0 << QChar(8) << 0.0 << int(TT::Pasar) << "";
        // Escape has its own action here, Restaurar, while the plain filters let it pass.
        QTest::newRow("esc") << "1" << 1 << 0 << QChar(27) << 0.0 << int(TT::Restaurar) << "";
    }
    void filtroDelImporte()
    {
        QFETCH(QString, texto);
        QFETCH(int, selInicio);
        QFETCH(int, selLargo);
        QFETCH(QChar, tecla);
        QFETCH(double, minimo);
        QFETCH(int, accion);
        QFETCH(QString, resultado);
        const TT r = TFloatEdit::FiltrarTecla(tecla, texto, selInicio, selLargo, 2, minimo, u',');
        QCOMPARE(int(r.accion), accion);
        // For Tipear the filter returns just the character, so the test puts the text together as
        // the edit would: for "12,34" with one character selected at 4, "12,3" plus "9" plus
        // nothing gives "12,39".
        if (r.accion == TT::Tipear) QCOMPARE(texto.left(selInicio) + r.caracter + texto.mid(selInicio + selLargo), resultado);
        if (r.accion == TT::FijarTexto) QCOMPARE(r.texto, resultado);
    }

    void valorDelImporte()
    {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        TZupelFloatEdit e;
        QCOMPARE(e.text(), QStringLiteral("0,00"));
        // A sign alone is what a half-typed negative looks like. It reads as zero, unlike "abc"
        // below, which reads as the minimum.
        e.setText(QStringLiteral("-"));
        QCOMPARE(e.Value(), 0.0);
        e.setText(QStringLiteral("1234,5"));
        QCOMPARE(e.Value(), 1234.5);
        QCOMPARE(e.Importe(), Currency::Parse(QStringLiteral("1234.5")));
        e.setText(QStringLiteral("abc"));
        QCOMPARE(e.Value(), e.Min()); // not a number: the minimum
        {
            // The expected message has to be scripted before the call that shows it. The braces
            // keep each script to its own call.
            TGuion g;
            g.s().Esperar(IServicioMensajes::TTipo::Informacion, QStringLiteral("¡Valor mal ingresado!"));
            e.SetValue(1e12);
        }
        // 1e12 is one cent above the greatest amount, so after the message the box holds that
        // maximum and not the value it had before.
        QCOMPARE(e.text(), QStringLiteral("999.999.999.999,99"));
        {
            TGuion g;
            g.s().Esperar(IServicioMensajes::TTipo::Informacion, QStringLiteral("El valor mínimo debe ser menor o igual al valor máximo !"));
            e.SetMin(2e12);
        }
        // A minimum above the maximum is brought down to it, so the range is never left inverted.
        QCOMPARE(e.Min(), e.Max());
        e.SetDigits(40);
        QCOMPARE(e.Digits(), 18);
        QLocale::setDefault(QLocale::c());
    }

    // An amount reads as every amount of the program, thousands grouped,
    // whether the window set it as a number or as money; with the focus it
    // is typed over without the grouping (a digit goes anywhere), and
    // leaving groups it again, the value unchanged.
    void milesAgrupadosFueraDelFoco_data()
    {
        QTest::addColumn<int>("decimales");
        QTest::addColumn<QString>("importe");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<QString>("editado");
        QTest::newRow("pago") << 2 << "8225.81" << "8.225,81" << "8225,81";
        QTest::newRow("millones") << 2 << "1234567" << "1.234.567,00" << "1234567,00";
        QTest::newRow("negativo") << 2 << "-1500.5" << "-1.500,50" << "-1500,50";
        QTest::newRow("chico") << 2 << "12.3" << "12,30" << "12,30";
        QTest::newRow("tasa diaria") << 4 << "0" << "0,0000" << "0,0000";
        QTest::newRow("tasa con miles") << 4 << "1234.5678" << "1.234,5678" << "1234,5678";
    }
    void milesAgrupadosFueraDelFoco()
    {
        QFETCH(int, decimales);
        QFETCH(QString, importe);
        QFETCH(QString, mostrado);
        QFETCH(QString, editado);
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        // QCOMPARE and QVERIFY return from the function when they fail. The guard puts the locale
        // back on those paths as well.
        const auto restaurar = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
        TVentanaImporte v;
        TZupelFloatEdit *e = v.e;
        QLineEdit *otro = v.otro;
        e->SetDigits(decimales);
        // The row "negativo" needs a minimum below zero, or its value would be out of range.
        e->SetMin(-TFloatEdit::ImporteMaximo);
        const Currency c = Currency::Parse(importe);
        e->SetImporte(c);
        QCOMPARE(e->text(), mostrado);
        // The same amount now goes in as a double. It must show the same text and come back
        // through Importe() equal to the exact amount, so the trip through binary may not lose a
        // decimal.
        e->SetValue(c.ToDouble());
        QCOMPARE(e->text(), mostrado);
        QCOMPARE(e->Importe(), c);
        // Focus comes from Tab only in an active window: an inactive one
        // delivers it later, for the window's activation.
        otro->setFocus();
        v.show();
        v.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&v));
        e->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(e->hasFocus());
        QCOMPARE(e->text(), editado);
        // Arriving with Tab selects the whole text, so the first digit typed replaces the amount.
        QCOMPARE(e->selectedText(), editado);
        QCOMPARE(e->Importe(), c);
        otro->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(otro->hasFocus());
        QCOMPARE(e->text(), mostrado);
        QCOMPARE(e->Importe(), c);
    }

    // Leaving an amount above the maximum: the message, the value it had, the focus kept.
    void salirConUnValorMalo()
    {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        TVentanaImporte v;
        TZupelFloatEdit *e = v.e;
        QLineEdit *otro = v.otro;
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        e->setFocus();
        QTRY_VERIFY(e->hasFocus());
        // The digits must replace the initial "0,00". Typed with nothing selected, they would be
        // added to it.
        e->selectAll();
        QTest::keyClicks(e, QStringLiteral("1000000000000"));
        // Typing does not check the maximum; the check comes on leaving. The script must therefore
        // be in place before the focus moves, and it has to last until the end of the test.
        TGuion g;
        g.s().Esperar(IServicioMensajes::TTipo::Informacion, QStringLiteral("¡Valor mal ingresado!"));
        otro->setFocus(Qt::TabFocusReason);
        // The text is compared at once, because the old value is back by the time setFocus
        // returns. The focus may come back later, so that check waits.
        QCOMPARE(e->text(), QStringLiteral("0,00"));
        QTRY_VERIFY(e->hasFocus());
        QLocale::setDefault(QLocale::c());
    }

    void colorRequerido()
    {
        TZupelEdit e;
        QCOMPARE(ColorControl::Actual(&e), ColorControl::Inactivo);
        e.SetPermiteNulo(false);
        QCOMPARE(ColorControl::Actual(&e), ColorControl::Faltante);
        e.setText(QStringLiteral("   "));
        QCOMPARE(ColorControl::Actual(&e), ColorControl::Faltante); // blanks only
        e.setText(QStringLiteral("x"));
        QCOMPARE(ColorControl::Actual(&e), ColorControl::Inactivo);

        // The data-aware edit stores PermiteNulo and paints at the next change.
        QSqlRecord campos;
        campos.append(QSqlField(QStringLiteral("nombre"), QMetaType(QMetaType::QString)));
        TRegistro r;
        TDBZupelEdit d;
        // The field is linked while the row is still empty, and the edit follows the row once
        // Insertar fills it. The row is declared before the edit, so it is also destroyed after
        // it.
        d.SetCampo(&r, QStringLiteral("NOMBRE"));
        d.SetPermiteNulo(false);
        QCOMPARE(ColorControl::Actual(&d), ColorControl::Inactivo);
        r.Insertar(campos);
        // The text goes to "a" and back to empty because setting an empty text on an empty edit is
        // no change and would not repaint it.
        d.setText(QStringLiteral("a"));
        d.setText(QString());
        QCOMPARE(ColorControl::Actual(&d), ColorControl::Faltante);
        // An emptied edit writes Null to the row, not an empty string. The field was created as
        // "nombre" and is reached as "NOMBRE" and "Nombre" too, so names are matched without
        // regard to case.
        QVERIFY(r.Valor(QStringLiteral("nombre")).isNull());
        r.SetValor(QStringLiteral("Nombre"), QStringLiteral("Juan"));
        QCOMPARE(d.text(), QStringLiteral("Juan"));

        // A pick list: the missing value is a Null key; the chosen key goes to the row.
        QStandardItemModel lista;
        // Column 0 holds the key and column 1 the text shown, as SetLista is told below. The model
        // takes ownership of the items.
        lista.appendRow({new QStandardItem(QStringLiteral("7")), new QStandardItem(QStringLiteral("Siete"))});
        TDBZupelLookupComboBox combo;
        combo.SetLista(&lista, 0, 1);
        combo.SetPermiteNulo(false);
        combo.SetValor(QVariant());
        QCOMPARE(ColorControl::Actual(&combo), ColorControl::Faltante);
        campos.append(QSqlField(QStringLiteral("idNumero"), QMetaType(QMetaType::Int)));
        r.Insertar(campos);
        combo.SetCampo(&r, QStringLiteral("idNumero"));
        combo.setCurrentIndex(0);
        // Compared as text because the list holds the key as the string "7" while the field is an
        // integer.
        QCOMPARE(r.Valor(QStringLiteral("IDNUMERO")).toString(), QStringLiteral("7"));
        QCOMPARE(ColorControl::Actual(&combo), ColorControl::Inactivo);
        // The link works the other way too: a Null in the row leaves the combo with nothing
        // chosen.
        r.SetValor(QStringLiteral("idNumero"), QVariant());
        QCOMPARE(combo.currentIndex(), -1);

        TZupelFloatEdit f;
        f.SetPermiteNulo(false);
        QCOMPARE(ColorControl::Actual(&f), ColorControl::Faltante); // 0 counts as missing
        f.SetValue(3);
        QCOMPARE(ColorControl::Actual(&f), ColorControl::Inactivo);
    }

    void ruedaComoFlechas()
    {
        // Only the sign of the turn counts, and zero falls on the Down side.
        QCOMPARE(Teclado::TeclaDeRueda(120), int(Qt::Key_Up));
        QCOMPARE(Teclado::TeclaDeRueda(-120), int(Qt::Key_Down));
        QCOMPARE(Teclado::TeclaDeRueda(0), int(Qt::Key_Down));

        TFDialogoBase v; // while a window of the tree exists
        auto *lista = new QListWidget(v.Cuerpo());
        (new QVBoxLayout(v.Cuerpo()))->addWidget(lista);
        for (int i = 0; i < 10; ++i) lista->addItem(QString::number(i));
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        lista->setFocus();
        lista->setCurrentRow(5);
        const QPointF p = lista->viewport()->rect().center();
        auto rueda = [&](int delta) {
            // The event goes to the viewport, the widget that gets the wheel in a scroll area,
            // with its position in local and global coordinates. sendEvent delivers it before
            // returning, so the row can be compared without waiting.
            QWheelEvent e(p, lista->viewport()->mapToGlobal(p), {}, {0, delta}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(lista->viewport(), &e);
        };
        rueda(120); // away from the user: one row up
        QCOMPARE(lista->currentRow(), 4);
        // One notch is 120, so -240 makes two Down steps: row 4 becomes row 6. Sending one key per
        // event would stop at 5.
        rueda(-240); // two notches towards the user
        QCOMPARE(lista->currentRow(), 6);
    }
};

// The class has Q_OBJECT inside a .cpp, so its moc file is included by hand below, after the class
// it refers to.
HALVORIN_PRUEBA(TstTeclado)
#include "tst_teclado.moc"
