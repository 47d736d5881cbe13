// Stored passwords: the salted hash, the old keyed cipher kept only to accept
// old rows, the temporary passwords of a recovery and the remembered login.
#include "Prueba.h"
#include "base/Claves.h"
#include "base/Configuracion.h"
#include "base/Secretos.h"
#include <QTemporaryDir>
#include <QTest>

// Checks the password functions by round trips, one cipher result worked out by hand and the
// verdict given on typed passwords. SetCifrado writes the old cipher's start key to the
// configuration, and init empties it before each test and data row, so a test that needs the key
// has to set it itself. The old values are made here with CifrarClave and then handed to Claves,
// which reads that setting.
class TstClaves : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    static void SetCifrado(const QString &clave)
    {
        GuardarConfiguracion(Config::Seccion, QStringLiteral("CifradoClaveInicial"), clave);
    }

private slots:
    // Runs once, ahead of the first init, so the folder is already the temporary one when
    // SetCifrado first saves.
    void initTestCase() { qputenv("HALVORIN_CARPETA", dir.path().toUtf8()); }
    void init() { SetCifrado(QString()); }

    void cifradoAntiguo_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("clave");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("a");
        QTest::newRow("vacio") << QString() << 1234 << 52845 << 22719;
        // With a start key of 0 the high byte is 0 too, so the single letter is XORed with nothing
        // and comes out as itself.
        QTest::newRow("una letra") << QStringLiteral("x") << 0 << 0 << 0;
        QTest::newRow("acentos y blancos") << QStringLiteral("  Contraseña Ñandú  ") << 4321 << 52845 << 22719;
        // The highest 16-bit values make the key arithmetic wrap at each step. The emoji is two
        // UTF-16 units, so the size check counts it as two.
        QTest::newRow("fuera de latin-1") << QStringLiteral("€ clave 😀") << 65535 << 65535 << 65535;
        QTest::newRow("larga") << QString(300, u'z') << 7 << 11 << 13;
    }
    void cifradoAntiguo()
    {
        QFETCH(QString, texto);
        QFETCH(int, clave);
        QFETCH(int, m);
        QFETCH(int, a);
        const QString cifrado = CifrarClave(texto, quint16(clave), quint16(m), quint16(a));
        QCOMPARE(cifrado.size(), texto.size());
        QCOMPARE(DescifrarClave(cifrado, quint16(clave), quint16(m), quint16(a)), texto);
    }

    // The key must advance with the ciphered character. Advancing it with the plain 'A' would give
    // (0x41 + 0x1234) * 2 + 3 = 0x24ED, and 'B' ^ 0x24 = 'f', so the result would be "Sf" and
    // stored rows would no longer match.
    void cifradoAntiguoRealimentaElTextoCifrado()
    {
        // 'A' ^ 0x12 = 'S'; key (0x53 + 0x1234) * 2 + 3 = 0x2511; 'B' ^ 0x25 = 'g'.
        QCOMPARE(CifrarClave(QStringLiteral("AB"), 0x1234, 2, 3), QStringLiteral("Sg"));
        QCOMPARE(DescifrarClave(QStringLiteral("Sg"), 0x1234, 2, 3), QStringLiteral("AB"));
    }

    void hash()
    {
        const QString h = Claves::Hash(QStringLiteral("  secreto1 "));
        QVERIFY(Claves::EsHash(h));
        QVERIFY(!h.contains(QLatin1String("secreto1")));
        // Blanks at the ends don't count, so both calls hash the same password and only the salt
        // can make the results differ.
        QVERIFY(h != Claves::Hash(QStringLiteral("secreto1"))); // salted
        using V = Claves::TVerificacion;
        QCOMPARE(Claves::Verificar(QStringLiteral("secreto1"), h), V::Correcta);
        QCOMPARE(Claves::Verificar(QStringLiteral("\tsecreto1  "), h), V::Correcta);
        QCOMPARE(Claves::Verificar(QStringLiteral("secreto2"), h), V::Incorrecta);
        QCOMPARE(Claves::Verificar(QStringLiteral("SECRETO1"), h), V::Incorrecta);
        // An empty stored value matches nothing, not even an empty password: a row without a
        // password lets nobody in.
        QCOMPARE(Claves::Verificar(QString(), QString()), V::Incorrecta);
        QCOMPARE(Claves::Verificar(QStringLiteral("x"), QString()), V::Incorrecta);
    }

    void valorAntiguo_data()
    {
        QTest::addColumn<QString>("claveInicial");
        QTest::addColumn<QString>("guardadaPlano"); // what the old program ciphered
        QTest::addColumn<QString>("tipeada");
        QTest::addColumn<bool>("aceptada");
        QTest::newRow("sin clave de cifrado configurada") << QString() << "vieja1" << "vieja1" << false;
        QTest::newRow("correcta") << "1234" << "vieja1" << "vieja1" << true;
        QTest::newRow("tipeada con blancos") << "1234" << "vieja1" << "  vieja1 " << true;
        // The old cipher kept the blanks at the ends, so trimming only the typed side would turn
        // this password away.
        QTest::newRow("guardada con blancos, tipeada igual") << "1234" << " vieja1 " << " vieja1 " << true;
        QTest::newRow("incorrecta") << "1234" << "vieja1" << "vieja2" << false;
        QTest::newRow("otra clave de cifrado") << "999" << "vieja1" << "vieja1" << false;
    }
    void valorAntiguo()
    {
        QFETCH(QString, claveInicial);
        QFETCH(QString, guardadaPlano);
        QFETCH(QString, tipeada);
        QFETCH(bool, aceptada);
        // Only the start key comes from the configuration; the other two numbers are fixed here.
        // Ciphered with 1234, the value can be read back under "1234" but not under "999".
        const QString guardada = CifrarClave(guardadaPlano, 1234, 52845, 22719);
        SetCifrado(claveInicial);
        // A match through the old cipher has its own result, so a caller can tell it from a match
        // against a hash.
        QCOMPARE(Claves::Verificar(tipeada, guardada),
                 aceptada ? Claves::TVerificacion::CorrectaRehacer : Claves::TVerificacion::Incorrecta);
    }

    void claveTemporal()
    {
        const QString a = Claves::GenerarTemporal(), b = Claves::GenerarTemporal();
        QVERIFY(a != b);
        for (const QString &t : {a, b}) {
            QCOMPARE(t.size(), 10);
            bool letra = false, digito = false;
            for (QChar c : t) {
                // isLetterOrNumber alone would let accented letters through, hence the ASCII
                // limit.
                QVERIFY(c.isLetterOrNumber() && c.unicode() < 128);
                QVERIFY(!QStringLiteral("0Oo1lI").contains(c));
                (c.isDigit() ? digito : letra) = true;
            }
            QVERIFY(letra && digito);
        }
    }

    void secretoDeParametros()
    {
        const QString guardado = Claves::CifrarSecreto(QStringLiteral("clave smtp"));
        QVERIFY(Secretos::EstaCifrado(guardado));
        QCOMPARE(Claves::DescifrarSecreto(guardado), QStringLiteral("clave smtp"));
        QCOMPARE(Claves::DescifrarSecreto(QString()), QString());
        // A value of the old cipher: read with the installation's cipher settings, if any.
        const QString antiguo = CifrarClave(QStringLiteral("clave smtp"), 555, 52845, 22719);
        // Without the start key the old value reads as empty, not as wrongly deciphered text.
        QCOMPARE(Claves::DescifrarSecreto(antiguo), QString());
        SetCifrado(QStringLiteral("555"));
        QCOMPARE(Claves::DescifrarSecreto(antiguo), QStringLiteral("clave smtp"));
    }

    void claveRecordada()
    {
        const QString guardada = ProtegerClaveRecordada(QStringLiteral("secreto1"));
        QVERIFY(Secretos::EstaCifrado(guardada));
        QVERIFY(!guardada.contains(QLatin1String("secreto1")));
        QCOMPARE(RecuperarClaveRecordada(guardada), QStringLiteral("secreto1"));
        QCOMPARE(ProtegerClaveRecordada(QString()), QString());
        QCOMPARE(RecuperarClaveRecordada(QString()), QString());
        QCOMPARE(RecuperarClaveRecordada(QStringLiteral("secreto1")), QString()); // never read in the clear
        QString dañada = guardada;
        // Swaps one character near the end for a different one, whatever it was, so the value is
        // really altered. The damaged value must read as empty, not as a slightly wrong password.
        dañada[dañada.size() - 3] = dañada.at(dañada.size() - 3) == u'A' ? u'B' : u'A';
        QCOMPARE(RecuperarClaveRecordada(dañada), QString());
    }
};

HALVORIN_PRUEBA_SIN_VENTANAS(TstClaves)
#include "tst_claves.moc"
