// The colour scheme file, its application to a window, and the hint and
// label-button controls.
#include "Prueba.h"
#include "widgets/ControlSkin.h"
#include "widgets/DBSortGrid.h"
#include "widgets/DialogoBase.h"
#include "base/Error.h"
#include "MensajesGuionados.h"
#include "base/TIniFile.h"
#include "widgets/Teclado.h"
#include "widgets/ZupelControles.h"
#include "widgets/ZupelHint.h"
#include "widgets/ZupelLabelButton.h"
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

namespace {
// Turns texts and INI sections into colours through ControlSkin, checks that they reach the
// controls of a shown window, and then exercises the hint and the label button alone. The loaded
// scheme is global state read through ControlSkin::Colores(), so it outlives a test unless it is
// reloaded. Numeric colours carry blue in the high byte and red in the low one: Bgr(0xF5F2EB) is
// red 0xEB, green 0xF2, blue 0xF5.
QColor Bgr(quint32 v) { return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF)); }
}

// The temporary directory lives as long as the test object, so sections written by one slot are
// still on disk for the next. QtTest runs slots in declaration order, and sinArchivoNiSeccion has
// to stay ahead of the slots that write "gris".
class TstEsquemaColores : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Only builds the path; the file does not exist until a test writes to it.
    QString Archivo() const { return m_dir.filePath(QStringLiteral("Zupel_SKC.INI")); }

private slots:
    // QtTest calls this after each test and each data row. Loading from a file that does not exist
    // puts the default colours back, so a scheme loaded by one test does not colour the next.
    void cleanup() { ControlSkin::CargarEsquemaColores(m_dir.filePath(QStringLiteral("no-existe.ini")), QStringLiteral("gris")); }

    void textoAColor_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QColor>("color");
        QTest::newRow("blanco") << "$FFFFFF" << true << QColor(Qt::white);
        // The last pair of digits is red: EB, F2, F5 read from the right.
        QTest::newRow("azul verde rojo") << "$F5F2EB" << true << QColor(0xEB, 0xF2, 0xF5);
        // The leading 00 is not part of the colour; the other six digits are read as in the row
        // above.
        QTest::newRow("ocho digitos") << "$00FBF9EA" << true << QColor(0xEA, 0xF9, 0xFB);
        QTest::newRow("nombre") << "clNavy" << true << QColor(0, 0, 0x80);
        QTest::newRow("nombre en minusculas") << "clmoneygreen" << true << QColor(0xC0, 0xDC, 0xC0);
        // Decimal 255 is 0x0000FF, and the low byte is red.
        QTest::newRow("decimal") << "255" << true << QColor(Qt::red);
        QTest::newRow("no es color") << "verdoso" << false << QColor();
        QTest::newRow("vacio") << "" << false << QColor();
    }
    void textoAColor()
    {
        QFETCH(QString, texto);
        QFETCH(bool, ok);
        QFETCH(QColor, color);
        QColor c;
        QCOMPARE(ControlSkin::TextoAColor(texto, c), ok);
        // A failed conversion is judged by its return value alone, so the colour in those rows is
        // just a filler.
        if (ok) QCOMPARE(c, color);
    }

    // No file, or no section: the defaults, and the grid font stays readable.
    void sinArchivoNiSeccion()
    {
        // A missing file is not a failure: the load returns true and leaves the defaults.
        QVERIFY(ControlSkin::CargarEsquemaColores(Archivo(), QStringLiteral("gris")));
        QCOMPARE(ControlSkin::Colores().DBGRID_FONDO, QColor(Qt::white));
        QCOMPARE(ControlSkin::Colores().DBGRID_FONT, QColor(Qt::black));
        QCOMPARE(ControlSkin::Colores().TLISTBOX, QColor(0xEA, 0xF9, 0xFB));
        // Writes only "azul", so the next load finds a file but still no "gris" section.
        TIniFile(Archivo()).WriteString(QStringLiteral("azul"), QStringLiteral("DBGRID_FONDO"), QStringLiteral("$0000FF"));
        QVERIFY(ControlSkin::CargarEsquemaColores(Archivo(), QStringLiteral("gris")));
        QCOMPARE(ControlSkin::Colores().DBGRID_FONDO, QColor(Qt::white));
        QVERIFY(ControlSkin::CargarEsquemaColores(Archivo(), QStringLiteral("azul")));
        // $0000FF has its FF in the low byte, so it is red despite the section's name.
        QCOMPARE(ControlSkin::Colores().DBGRID_FONDO, QColor(Qt::red));
    }

    // One unreadable value makes the whole load return false. The fallback colours then replace
    // even entries that were valid in the file: DBGRID_FONDO ends as 0xF5F2EB, not 0x112233, and
    // TLISTBOX does not keep its white.
    void valorQueNoEsColor()
    {
        TIniFile ini(Archivo());
        ini.WriteSection(QStringLiteral("gris"), {{QStringLiteral("DBGRID_FONDO"), QStringLiteral("$00112233")},
                                                  {QStringLiteral("DBGRID_SELECTED_TIT"), QStringLiteral("clSilver")},
                                                  {QStringLiteral("DBGRID_FONT"), QStringLiteral("azulado")},
                                                  {QStringLiteral("TLISTBOX"), QStringLiteral("$00FFFFFF")}}, true);
        TGuion g;
        // The message has to be scripted before the load, because the load itself raises it.
        g.s().Esperar(IServicioMensajes::TTipo::Informacion, QStringLiteral("No se pudo cargar el archivo de colores del sistema"));
        QVERIFY(!ControlSkin::CargarEsquemaColores(Archivo(), QStringLiteral("gris")));
        const auto &k = ControlSkin::Colores();
        // 0x800000 has only its blue byte set, so the font is navy.
        QCOMPARE(k.DBGRID_FONT, Bgr(0x800000));
        QCOMPARE(k.DBGRID_FONDO, Bgr(0xF5F2EB));
        QCOMPARE(k.DBGRID_TITULOS, Bgr(0xE1D7BB));
        QCOMPARE(k.TRADIOGROUP, Bgr(0xC0EFC0));
        QCOMPARE(k.TLISTBOX, Bgr(0xC0EFC0));
        QCOMPARE(k.DBGRID_SELECTED_TIT, QColor(0xC0, 0xC0, 0xC0)); // read before the failure
    }

    void aplicarAUnaVentana()
    {
        TIniFile(Archivo()).WriteSection(QStringLiteral("gris"), {{QStringLiteral("DBGRID_FONDO"), QStringLiteral("$00F0F0F0")},
                                                                  {QStringLiteral("TEDIT"), QStringLiteral("$0000FFFF")}}, true);
        // Succeeds only if the "azulado" font that valorQueNoEsColor put in this section is gone;
        // the write above has to replace the section, not merge into it.
        QVERIFY(ControlSkin::CargarEsquemaColores(Archivo(), QStringLiteral("gris")));
        TFDialogoBase v;
        auto *l = new QVBoxLayout(v.Cuerpo());
        auto *comun = new QLineEdit(v.Cuerpo()), *conTag = new QLineEdit(v.Cuerpo()), *numerico = new QLineEdit(v.Cuerpo());
        // Tag 1 keeps the scheme from installing its key filter on this edit, as checked below.
        Teclado::SetTag(conTag, 1);
        // Has to run before show(), so that the scheme meets an edit that already has a filter.
        TFFormBase::EnterComoTabNum(numerico);
        auto *combo = new QComboBox(v.Cuerpo());
        auto *grilla = new TDBSortGrid(v.Cuerpo());
        auto *memo = new TDBZupelMemo(v.Cuerpo());
        auto *boton = new QPushButton(QStringLiteral("Ok"), v.Cuerpo());
        for (QWidget *w : std::initializer_list<QWidget *>{comun, conTag, numerico, combo, grilla, memo, boton}) l->addWidget(w);
        v.show(); // the scheme is applied when the window first shows
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        QVERIFY(Teclado::TieneFiltro(comun));
        QVERIFY(!Teclado::TieneFiltro(conTag));
        numerico->setFocus();
        QTest::keyClicks(numerico, QStringLiteral("1a2"));
        QCOMPARE(numerico->text(), QStringLiteral("12")); // its own filter was kept
        // $0000FFFF is full red plus full green, hence yellow. The combo takes the TEDIT colour.
        QCOMPARE(combo->palette().color(QPalette::Base), QColor(Qt::yellow));
        QCOMPARE(grilla->palette().color(QPalette::Base), QColor(0xF0, 0xF0, 0xF0));
        // The section sets no DBGRID_FONT, so the default black applies.
        QCOMPARE(grilla->palette().color(QPalette::Text), QColor(Qt::black));
        QVERIFY(grilla->font().bold());
        QCOMPARE(ColorControl::Actual(memo), ControlSkin::ColorMemo);
        QCOMPARE(boton->cursor().shape(), Qt::PointingHandCursor);
    }

    void unaSolaAyudaEmergentePorVentana()
    {
        QWidget v;
        auto *h = new TZupelHint(&v);
        h->MaxSize = 100;
        // The second hint on the same window throws from its constructor, and the first stays the
        // one DeVentana returns.
        QVERIFY_THROWS_EXCEPTION(EZupel, new TZupelHint(&v));
        QCOMPARE(TZupelHint::DeVentana(&v), h);
        const QString largo = QStringLiteral("una ayuda bastante larga que no entra en cien puntos de ancho");
        const QSize sin = TZupelHintWindow::CalcHintRect(largo, QFont(), 100, {}, 1000);
        // The limit of 100 applies to the text; the frame may add up to 6.
        QVERIFY(sin.width() <= 106);
        // More than one line of height shows that the text was wrapped, not cut.
        QVERIFY(sin.height() > QFontMetrics(QFont()).height() + 2);
        // With a one-letter text the 40-high size decides the height: 40 + 2 + 2 = 44.
        const QSize con = TZupelHintWindow::CalcHintRect(QStringLiteral("x"), QFont(), -1, {16, 40}, 1000);
        QCOMPARE(con.height(), 40 + 2 + 2);
    }

    void etiquetaComoBoton()
    {
        TZupelLabelButton b;
        b.setText(QStringLiteral("Abrir"));
        b.ColorOver = Qt::yellow;
        b.show();
        QVERIFY(QTest::qWaitForWindowExposed(&b));
        const QColor antes = b.Color;
        // The enter event is sent by hand, so the result does not depend on where the real pointer
        // is.
        QEnterEvent entra(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(&b, &entra);
        QVERIFY(b.Sobre());
        QCOMPARE(b.Color, QColor(Qt::yellow));
        QSignalSpy clic(&b, &TZupelLabelButton::clicked);
        // Taken before the press, because pressing shifts the button one pixel right and down and
        // releasing has to bring it back exactly here.
        const QPoint pos = b.pos();
        QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(b.pos(), pos + QPoint(1, 1));
        QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(b.pos(), pos);
        QCOMPARE(clic.count(), 1);
        QEvent sale(QEvent::Leave);
        QApplication::sendEvent(&b, &sale);
        // Leaving restores the colour saved before the pointer entered, even after a click in
        // between.
        QCOMPARE(b.Color, antes);
    }
};

HALVORIN_PRUEBA(TstEsquemaColores)
#include "tst_esquema_colores.moc"
