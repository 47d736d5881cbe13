// Values without a database: money, the INI file, settings defaults, texts.
#include "Prueba.h"
#include "base/AliasBD.h"
#include "base/Configuracion.h"
#include "base/Currency.h"
#include "base/Redondeo.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/FuncionesBD.h"
#include "base/Rutas.h"
#include "base/Secretos.h"
#include "base/TIniFile.h"
#include <QTemporaryDir>
#include <QTest>
#include <limits>

// The tests share one temporary folder and the files in it, and QtTest runs the slots in the order
// they are declared. A test that needs a missing file therefore removes it first and does not
// count on being the first to run.
class TstValores : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    // QtTest calls this before the other slots, so the variable is set before any of them asks
    // Rutas or Config for a file. The folder is deleted when the test object is destroyed.
    void initTestCase() { qputenv("HALVORIN_CARPETA", dir.path().toUtf8()); }

    // The raw value counts ten-thousandths, so "1234" is 12340000. Digits past the fourth are
    // rounded with ties to even: 0.00005 is half a unit and goes to 0, 0.00015 is one and a half
    // and goes to 2, and 0.000051 is just over the half and goes to 1.
    void currencyParse_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<qint64>("raw");
        QTest::addColumn<bool>("ok");
        QTest::newRow("entero") << "1234" << qint64(12340000) << true;
        QTest::newRow("decimales") << "12.01" << qint64(120100) << true;
        QTest::newRow("negativo") << "-0.0001" << qint64(-1) << true;
        QTest::newRow("empate par abajo") << "0.00005" << qint64(0) << true;
        QTest::newRow("empate par arriba") << "0.00015" << qint64(2) << true;
        QTest::newRow("mas que empate") << "0.000051" << qint64(1) << true;
        QTest::newRow("texto") << "12a" << qint64(0) << false;
        QTest::newRow("vacio") << "" << qint64(0) << false;
        QTest::newRow("solo punto") << "." << qint64(0) << false;
    }
    void currencyParse()
    {
        QFETCH(QString, texto);
        QFETCH(qint64, raw);
        QFETCH(bool, ok);
        Currency c;
        QCOMPARE(Currency::TryParse(texto, c), ok);
        // The raw value is compared only for good texts; what a failed TryParse leaves in c is not
        // part of the rule tested.
        if (ok) QCOMPARE(c.Raw(), raw);
    }

    // Amounts as text: four decimals always, the sign only below zero.
    void currencyTexto_data()
    {
        QTest::addColumn<qint64>("raw");
        QTest::addColumn<QString>("texto");
        QTest::newRow("cero") << qint64(0) << "0.0000";
        QTest::newRow("decimales con ceros") << qint64(120100) << "12.0100";
        // The whole part is 0 and has no sign of its own, so the minus must come from the raw
        // value.
        QTest::newRow("negativo menor que uno") << qint64(-1) << "-0.0001";
        QTest::newRow("el mayor") << std::numeric_limits<qint64>::max() << "922337203685477.5807";
        // The least 64-bit integer has no positive counterpart: changing its sign overflows. The
        // text has to be built without that step, and it ends in 5808 where the greatest ends in
        // 5807.
        QTest::newRow("el menor") << std::numeric_limits<qint64>::min() << "-922337203685477.5808";
    }
    void currencyTexto()
    {
        QFETCH(qint64, raw);
        QFETCH(QString, texto);
        QCOMPARE(Currency::FromRaw(raw).ToString(), texto);
    }

    void currencyAritmetica()
    {
        // Interest of 0.5% a day on 12,345.67 for 11 days, rounded once, ties to even.
        const Currency interes = Currency::MulDiv(Currency::Parse("12345.67"), Currency::Parse("0.5"), 11, 100);
        // 12345.67 × 0.5 × 11 / 100 is exactly 679.01185, a tie between 679.0118 and 679.0119, and
        // the even last digit wins. Rounding at each step could give another result.
        QCOMPARE(interes.ToString(), QStringLiteral("679.0118"));
        // In binary 0.1 + 0.2 is slightly more than 0.3; the excess lies far beyond the fourth
        // decimal and disappears.
        QCOMPARE(Currency::FromDouble(0.1 + 0.2).ToString(), QStringLiteral("0.3000"));
        QCOMPARE(Currency::FromVariant(QVariant(QStringLiteral("1234.5"))).Raw(), 12345000);
        // The second argument is the amount returned for a null value: 7 units are 70000 raw.
        QCOMPARE(Currency::FromVariant(QVariant(), Currency::FromInt(7)).Raw(), 70000);
        QCOMPARE(Currency::FromVariant(QVariant(19.99)).ToString(), QStringLiteral("19.9900"));
        // Parse throws where TryParse returns false, so a bad text cannot pass for an amount of
        // zero.
        QVERIFY_THROWS_EXCEPTION(EZupel, Currency::Parse(QStringLiteral("1,5x")));
        // A large total stays exact where a double would not.
        Currency t;
        for (int i = 0; i < 1000; ++i) t += Currency::Parse(QStringLiteral("0.1"));
        QCOMPARE(t.ToString(), QStringLiteral("100.0000"));
    }

    // A binary value (the embedded engine's REAL) becomes money as its text
    // with eight decimals rounded half to even: one that has at most four
    // decimals is taken as it is, any other is rounded the same way.
    void currencyDeDouble_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("texto");
        QTest::newRow("entero") << 100000.0 << "100000.0000";
        QTest::newRow("medio") << 0.5 << "0.5000";
        QTest::newRow("cuatro decimales binarios") << 0.0625 << "0.0625";
        QTest::newRow("negativo") << -1234.25 << "-1234.2500";
        // Money is held as an integer, which has no negative zero, so the sign of the double must
        // not reach the text.
        QTest::newRow("menos cero") << -0.0 << "0.0000";
        QTest::newRow("grande") << 123456789012.5 << "123456789012.5000";
        // Both ties are exact in binary: 0.03125 is 312.5 ten-thousandths and goes to the even
        // 312, and -0.09375 is -937.5 and goes to -938.
        QTest::newRow("empate a par") << 0.03125 << "0.0312";
        QTest::newRow("empate negativo a par") << -0.09375 << "-0.0938";
        QTest::newRow("decimal sin forma binaria") << 19.99 << "19.9900";
        QTest::newRow("suma binaria") << 0.1 + 0.2 << "0.3000";
        QTest::newRow("mas de cuatro decimales") << 2.71828 << "2.7183";
        // At this size neighbouring doubles are about 0.00012 apart, so the value held is nearer
        // to 899999999999.99988. Rounded to four decimals it still gives .9999.
        QTest::newRow("el mayor de cuatro decimales") << 899999999999.9999 << "899999999999.9999";
    }
    void currencyDeDouble()
    {
        QFETCH(double, valor);
        QFETCH(QString, texto);
        QCOMPARE(Currency::FromDouble(valor).ToString(), texto);
        // A double that arrives inside a QVariant must follow the same rounding, so an amount does
        // not depend on which of the two calls read it.
        QCOMPARE(Currency::FromVariant(QVariant(valor)).ToString(), texto);
    }

    // Integers and flags as each engine hands them over: 64-bit from the
    // embedded engine, int or bool from the server, text, null.
    void comoEnteroYBool_data()
    {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<int>("entero");
        QTest::addColumn<bool>("flag");
        QTest::newRow("int") << QVariant(7) << 7 << true;
        QTest::newRow("int cero") << QVariant(0) << 0 << false;
        // Any value other than zero is a true flag, negatives included.
        QTest::newRow("64 bits") << QVariant(qlonglong(-12)) << -12 << true;
        QTest::newRow("64 bits cero") << QVariant(qlonglong(0)) << 0 << false;
        QTest::newRow("bool") << QVariant(true) << 1 << true;
        QTest::newRow("texto") << QVariant(QStringLiteral("42")) << 42 << true;
        QTest::newRow("texto cero") << QVariant(QStringLiteral("0")) << 0 << false;
        QTest::newRow("nulo") << QVariant() << 0 << false;
        // These nulls have a type, while QVariant() has none. Both kinds must read as 0 and false.
        QTest::newRow("int nulo") << QVariant(QMetaType::fromType<int>()) << 0 << false;
        QTest::newRow("texto nulo") << QVariant(QMetaType::fromType<QString>()) << 0 << false;
    }
    void comoEnteroYBool()
    {
        QFETCH(QVariant, valor);
        QFETCH(int, entero);
        QFETCH(bool, flag);
        QCOMPARE(ComoEntero(valor), entero);
        QCOMPARE(ComoBool(valor), flag);
    }

    // A line a person reads is cents, halves away from zero; other places
    // keep their own count of decimals.
    void currencyRedondeado_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<int>("decimales");
        QTest::addColumn<QString>("esperado");
        // 1233.865 lies halfway between two cents and goes to 1233.87; ties to even, the rule
        // Currency uses when parsing, would give 1233.86. The negative row mirrors it: -12.345
        // goes to -12.35, away from zero.
        QTest::newRow("mitad hacia arriba") << "1233.8650" << 2 << "1233.8700";
        QTest::newRow("mitad negativa lejos de cero") << "-12.3450" << 2 << "-12.3500";
        // 67741.9354 is past the half at .9350 and goes to .94, while -67741.9349 does not reach
        // it and stays at -67741.93.
        QTest::newRow("bajo la mitad") << "67741.9354" << 2 << "67741.9400";
        QTest::newRow("bajo la mitad negativo") << "-67741.9349" << 2 << "-67741.9300";
        QTest::newRow("cuatro decimales quedan") << "979.8750" << 4 << "979.8750";
        QTest::newRow("a unidades") << "4207.5000" << 0 << "4208.0000";
        // This row tells the two rules apart: -10.5 goes to -11 away from zero, but ties to even
        // would give -10. For 4207.5 both rules give 4208.
        QTest::newRow("a unidades negativo") << "-10.5000" << 0 << "-11.0000";
        QTest::newRow("cero") << "0" << 2 << "0.0000";
    }
    void currencyRedondeado()
    {
        QFETCH(QString, valor);
        QFETCH(int, decimales);
        QFETCH(QString, esperado);
        const Currency v = Currency::Parse(valor);
        QCOMPARE(Redondear(v, decimales).ToString(), esperado);
        // Centavos must agree with rounding to two places, so the rows for two decimals check both
        // functions.
        if (decimales == 2) QCOMPARE(Centavos(v).ToString(), esperado);
    }

    void formatearImporte_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("importe");
        QTest::addColumn<int>("decimales");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("en 2") << "en_US" << "1234567.891" << 2 << "1,234,567.89";
        QTest::newRow("es 2") << "es_AR" << "1234567.891" << 2 << "1.234.567,89";
        QTest::newRow("en 0") << "en_US" << "1234567.891" << 0 << "1,234,568";
        QTest::newRow("en chico") << "en_US" << "5" << 2 << "5.00";
        QTest::newRow("negativo") << "en_US" << "-1234.5" << 1 << "-1,234.5";
        QTest::newRow("cero") << "es_AR" << "0" << 2 << "0,00";
        // 0.125 is a tie between 0.12 and 0.13, and the text takes the upper one. Ties to even
        // would show 0.12.
        QTest::newRow("mitad arriba") << "en_US" << "0.125" << 2 << "0.13";
    }
    void formatearImporte()
    {
        QFETCH(QString, locale);
        QFETCH(QString, importe);
        QFETCH(int, decimales);
        QFETCH(QString, esperado);
        // FormatearImporte is not given a locale; it takes the separators from the default one.
        // The C locale is put back after the comparison for the tests that follow.
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(FormatearImporte(Currency::Parse(importe), decimales), esperado);
        QLocale::setDefault(QLocale::c());
    }

    void numeroNormalizado_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("decimales"); // -1: the plain reading
        QTest::addColumn<QString>("esperado");
        QTest::newRow("coma decimal") << "1500,50" << -1 << "1500.50";
        QTest::newRow("punto decimal") << "1500.50" << -1 << "1500.50";
        QTest::newRow("miles con punto, coma decimal") << "1.500,50" << -1 << "1500.50";
        QTest::newRow("miles con coma, punto decimal") << "1,500.50" << -1 << "1500.50";
        QTest::newRow("solo miles") << "1.500.000" << -1 << "1500000";
        // One separator followed by three digits can be read two ways. The plain reading takes it
        // as decimal; an amount of two decimals cannot have three of them, so there it is a
        // thousands point and "1.500" becomes 1500.
        QTest::newRow("un punto es decimal") << "1.500" << -1 << "1.500";
        QTest::newRow("un punto con tres cifras en un importe") << "1.500" << 2 << "1500";
        // No thousands group starts with a lone zero, so this separator stays decimal although
        // three digits follow it.
        QTest::newRow("fraccion con tres cifras en un importe") << "0,125" << 2 << "0.125";
        // With both separators present the last one is the decimal, so nothing is in doubt and the
        // three decimals are kept, even with two asked for.
        QTest::newRow("ambos separadores en un importe") << "1.234,567" << 2 << "1234.567";
        // Blanks are dropped inside the number as well as around it.
        QTest::newRow("negativo con blancos") << " -1 500,5 " << -1 << "-1500.5";
        QTest::newRow("sin parte entera") << ",75" << -1 << "0.75";
        // A group in the middle must have exactly three digits; "50" has two, so the result is
        // empty. The rows below are refused in the same way, with an empty text and no exception.
        QTest::newRow("grupo mal formado") << "1.50.000" << -1 << "";
        QTest::newRow("dos decimales") << "1,5,0.3" << -1 << "";
        QTest::newRow("letras") << "12x" << -1 << "";
        QTest::newRow("exponente") << "1e5" << -1 << "";
        QTest::newRow("solo separador") << "," << -1 << "";
    }
    void numeroNormalizado()
    {
        QFETCH(QString, texto);
        QFETCH(int, decimales);
        QFETCH(QString, esperado);
        // -1 only marks the rows that call the function without a number of decimals; it is not
        // passed on.
        QCOMPARE(decimales < 0 ? NumeroNormalizado(texto) : NumeroNormalizado(texto, decimales), esperado);
    }

    void emailValido_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("valido");
        QTest::newRow("simple") << "ana@ejemplo.com" << true;
        QTest::newRow("local con puntos, tres etiquetas") << "ana.maria.perez@correo.ejemplo.com.ar" << true;
        // Quotes make a blank acceptable in the local part. The same name without them is refused
        // further down.
        QTest::newRow("comillas con blanco") << "\"ana perez\"@ejemplo.com" << true;
        QTest::newRow("guion en el medio") << "a@mi-dominio.com" << true;
        // The domain needs at least two labels. As the next rows show, a label may not start with
        // a hyphen or a digit, nor end with a hyphen.
        QTest::newRow("una sola etiqueta") << "ana@localhost" << false;
        QTest::newRow("etiqueta empieza con guion") << "ana@-ejemplo.com" << false;
        QTest::newRow("etiqueta empieza con digito") << "ana@1ejemplo.com" << false;
        QTest::newRow("etiqueta termina en guion") << "ana@ejemplo-.com" << false;
        QTest::newRow("dos puntos seguidos") << "ana..perez@ejemplo.com" << false;
        QTest::newRow("local vacio") << "@ejemplo.com" << false;
        QTest::newRow("nada tras el punto") << "ana@ejemplo." << false;
        QTest::newRow("local termina en punto") << "ana.@ejemplo.com" << false;
        QTest::newRow("blanco") << "ana perez@ejemplo.com" << false;
        // In a regular expression "$" also matches just before a final line break, so a pattern
        // closed that way would accept this address. The whole text has to match.
        QTest::newRow("salto de linea") << "ana@ejemplo.com\n" << false;
        QTest::newRow("vacio") << "" << false;
    }
    void emailValido()
    {
        QFETCH(QString, email);
        QFETCH(bool, valido);
        QCOMPARE(EmailValido(email), valido);
    }

    void textos()
    {
        // A null that has a type is replaced by the default. An empty string is a value, so it
        // stays empty and does not become 5.
        QCOMPARE(NVL(QVariant(QMetaType(QMetaType::Int)), 5).toInt(), 5);
        QCOMPARE(NVL(QString(""), 5).toString(), QString());
        QCOMPARE(NVL(QVariant(), 5).isValid(), false); // unassigned stays unassigned
        QCOMPARE(BoolASiNo(QVariant(QMetaType(QMetaType::Int))), QStringLiteral("No"));
        QCOMPARE(BoolASiNo(1), QStringLiteral("Sí"));
        QVERIFY(EsNuloOVacio(QStringLiteral("   ")));
        QVERIFY(!TieneTexto(QStringLiteral(" \t")));
        QCOMPARE(CompletarConCeros(QStringLiteral("123"), 8), QStringLiteral("00000123"));
        // Padding only adds zeros: a text already longer than the width comes back whole, not cut.
        QCOMPARE(CompletarConCeros(QStringLiteral("123456789"), 8), QStringLiteral("123456789"));
        // A month outside 1 to 12 gives an empty text, so 0 and 13 try both ends of the range.
        QCOMPARE(MesEnLetras(13), QString());
        QCOMPARE(MesEnLetras(0), QString());
        QCOMPARE(MesEnLetras(9), QStringLiteral("Septiembre"));
        QCOMPARE(FechaLarga(QDate(2014, 3, 3)), QStringLiteral("Lunes, 3 de Marzo de 2014"));
        // Written by hand: the same text the general formatter gives, null included.
        for (const QDate &f : {QDate(2014, 3, 3), QDate(1999, 12, 31), QDate(2024, 2, 29), QDate(950, 1, 5), QDate()})
            QCOMPARE(FechaCorta(f), f.toString(QStringLiteral("dd/MM/yyyy")));
        // The loop proves only that both formatters agree; this line fixes the text itself.
        QCOMPARE(FechaCorta(QDate(2014, 3, 3)), QStringLiteral("03/03/2014"));
        QCOMPARE(NombreDeDia(QDate(2014, 3, 5)), QStringLiteral("Miercoles"));
        QCOMPARE(NombreDeDia(QDate(2014, 3, 8)), QStringLiteral("Sábado"));
        // The text depends on the clock, so only its length can be compared.
        QCOMPARE(HoraActual().size(), 5);
        QCOMPARE(GetNombreProvincia(7), QStringLiteral("Córdoba"));
        QCOMPARE(GetNombreMoneda(2), QStringLiteral("Dólares"));
        QCOMPARE(GetDescripcionCondicionIva(QStringLiteral("RI")), QStringLiteral("IVA Responsable Inscripto"));
        QCOMPARE(ComoFecha(QStringLiteral("2024-02-29")), QDate(2024, 2, 29));
    }

    // Dates come from the embedded database as text: the reading must give
    // what the general ISO parser gives for every shape, valid or not.
    void comoFechaDeTexto_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QDate>("fecha");
        QTest::newRow("dia") << "2024-02-29" << QDate(2024, 2, 29);
        // Only the first ten characters after trimming, the length of yyyy-MM-dd, make the date.
        // Whatever time follows is ignored, with a blank or a T before it.
        QTest::newRow("con hora") << "2024-01-05 10:30:00" << QDate(2024, 1, 5);
        QTest::newRow("con T") << "2024-01-05T10:30:00.000" << QDate(2024, 1, 5);
        QTest::newRow("espacios") << "  2023-12-31 " << QDate(2023, 12, 31);
        QTest::newRow("dia imposible") << "2023-02-29" << QDate();
        QTest::newRow("mes 13") << "2024-13-01" << QDate();
        // The expected date is asked of Qt's own parser, so the row requires agreement with it
        // whatever it makes of a date without leading zeros.
        QTest::newRow("sin ceros") << "2024-1-5" << QDate::fromString(QStringLiteral("2024-1-5"), Qt::ISODate);
        QTest::newRow("letras") << "2024-0a-05" << QDate();
        QTest::newRow("corta") << "2024-01" << QDate();
        QTest::newRow("vacia") << "" << QDate();
    }
    void comoFechaDeTexto()
    {
        QFETCH(QString, texto);
        QFETCH(QDate, fecha);
        QCOMPARE(ComoFecha(texto), fecha);
        // The second comparison goes through a QVariant and takes Qt's parser as the reference for
        // every row, so a wrong expectation in the table would show up too.
        QCOMPARE(ComoFecha(QVariant(texto)), QDate::fromString(texto.trimmed().left(10), Qt::ISODate));
    }

    void textoABool_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("valor");
        QTest::newRow("0") << "0" << true << false;
        QTest::newRow("1") << "1" << true << true;
        QTest::newRow("-1") << "-1" << true << true;
        QTest::newRow("TRUE") << "TRUE" << true << true;
        QTest::newRow("false") << "false" << true << false;
        // Only 0, 1, -1 and the words true and false appear as accepted. A word outside them sets
        // ok to false, so the caller can tell it from a real false.
        QTest::newRow("si") << "si" << false << false;
        QTest::newRow("vacio") << "" << false << false;
    }
    void textoABool()
    {
        QFETCH(QString, texto);
        QFETCH(bool, ok);
        QFETCH(bool, valor);
        // Starts as false, so a row that expects true proves that the function set it.
        bool esOk = false;
        const bool v = TextoABool(texto, &esOk);
        QCOMPARE(esOk, ok);
        if (ok) QCOMPARE(v, valor);
    }

    void iniDefaults_data()
    {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("BaseRemota") << "BaseRemota" << "0";
        QTest::newRow("Alias") << "Alias" << "Varentis";
        QTest::newRow("AliasSecundario") << "AliasSecundario" << "VarentisAlternativo";
        QTest::newRow("registraLogins") << "registraLogins" << "1";
        QTest::newRow("controlMac") << "controlMac" << "1";
        QTest::newRow("user") << "user" << "";
    }
    void iniDefaults()
    {
        QFETCH(QString, clave);
        QFETCH(QString, esperado);
        // Without this a file left by another test would supply the values, and the defaults would
        // go untested.
        QFile::remove(Rutas::ArchivoConfiguracion());
        // The typed accessors agree with the documented defaults.
        QCOMPARE(Config::BaseRemota(), false);
        QCOMPARE(Config::Alias(), QStringLiteral("Varentis"));
        QCOMPARE(Config::AliasSecundario(), QStringLiteral("VarentisAlternativo"));
        QCOMPARE(Config::RegistraLogins(), true);
        QCOMPARE(Config::ControlMac(), true);
        QCOMPARE(Config::UsuarioBD(), QStringLiteral("userWeb"));
        // The expected value is also passed as the fallback, so with no file it must come back
        // unchanged. The typed accessors above are what check the built-in defaults.
        QCOMPARE(LeerConfiguracion(Config::Seccion, clave, esperado), esperado);
    }

    void iniArchivo()
    {
        const QString ruta = dir.filePath(QStringLiteral("prueba.ini"));
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file starts with Windows line ends, blanks around "=" and a key without a value, to
        // show what reading tolerates and what writing turns it into.
        f.write("; comentario\r\n[Halvorin]\r\nAlias = Otro \r\nvacia=\r\n[Configuración]\r\nWebSite=www.ejemplo.com.ar\r\n");
        f.close();
        TIniFile ini(ruta);
        // Section and key are found without regard to case, and the blanks around the value are
        // removed: " Otro " reads as "Otro".
        QCOMPARE(ini.ReadString(QStringLiteral("halvorin"), QStringLiteral("ALIAS"), QStringLiteral("x")), QStringLiteral("Otro"));
        // A key that is there with no value gives an empty text. The default is for a key that is
        // absent, like the next one.
        QCOMPARE(ini.ReadString(QStringLiteral("Halvorin"), QStringLiteral("vacia"), QStringLiteral("x")), QString());
        QCOMPARE(ini.ReadString(QStringLiteral("Halvorin"), QStringLiteral("falta"), QStringLiteral("x")), QStringLiteral("x"));
        QCOMPARE(ini.ReadString(QStringLiteral("Configuración"), QStringLiteral("WebSite"), {}), QStringLiteral("www.ejemplo.com.ar"));
        ini.WriteString(QStringLiteral("Configuración"), QStringLiteral("EmailSubject"), QStringLiteral("Oferta ñandú"));
        ini.WriteString(QStringLiteral("Halvorin"), QStringLiteral("alias"), QStringLiteral("Nuevo"));
        // The file is read back while ini still exists, so WriteString must have put its changes
        // on disk before returning.
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(f.readAll());
        f.close();
        // Non-ASCII section and values written as they are, comments kept, key replaced in place.
        QVERIFY(texto.contains(QStringLiteral("[Configuración]\nWebSite=www.ejemplo.com.ar\nEmailSubject=Oferta ñandú")));
        // "alias" replaced the line of "Alias", which keeps its place and its spelling. The file
        // is opened without the Text flag, so a carriage return left in it would break this
        // comparison: the rewritten lines end in a plain line feed.
        QVERIFY(texto.startsWith(QStringLiteral("; comentario\n[Halvorin]\nAlias=Nuevo\n")));
        // A value that would break the file is refused, and nothing is written.
        QVERIFY_THROWS_EXCEPTION(EZupel, ini.WriteString(QStringLiteral("Halvorin"), QStringLiteral("x"), QStringLiteral("a\nb=c")));
        // A broken Boolean is a clear error, not a silent default.
        ini.WriteString(QStringLiteral("Halvorin"), QStringLiteral("BaseRemota"), QStringLiteral("quizas"));
        // QFAIL is reached only if ReadBool returns without throwing. The message must name the
        // key, so the user knows which line to correct.
        try {
            ini.ReadBool(QStringLiteral("Halvorin"), QStringLiteral("BaseRemota"), false);
            QFAIL("debía fallar");
        } catch (const EZupel &e) {
            QVERIFY(e.Mensaje().contains(QStringLiteral("BaseRemota")));
        }
    }

    void launcherIni()
    {
        QFile::remove(Rutas::ArchivoLauncher());
        // With no file at all the result is empty and not the default passed in. Once the file
        // exists, a key it lacks does give the default.
        QCOMPARE(LeerConfiguracionLauncher(QStringLiteral("Launcher"), QStringLiteral("Version"), QStringLiteral("0.0.0.0")), QString());
        // Writing some other key is enough to create the file, which leaves "Version" absent from
        // a file that exists.
        TIniFile(Rutas::ArchivoLauncher()).WriteString(QStringLiteral("Launcher"), QStringLiteral("serverIP"), QStringLiteral("1.2.3.4"));
        QCOMPARE(LeerConfiguracionLauncher(QStringLiteral("Launcher"), QStringLiteral("Version"), QStringLiteral("0.0.0.0")),
                 QStringLiteral("0.0.0.0"));
    }

    void secretos()
    {
        const QString c = Secretos::Cifrar(QStringLiteral("clave ñ"));
        QVERIFY(c.startsWith(QStringLiteral("enc:")));
        QVERIFY(!c.contains(QStringLiteral("clave")));
        QCOMPARE(Secretos::Descifrar(c), QStringLiteral("clave ñ"));
        QVERIFY(Secretos::Cifrar(QStringLiteral("x")) != Secretos::Cifrar(QStringLiteral("x"))); // fresh nonce
        // Position 10 lies past the four characters of "enc:", so the change falls in the
        // encrypted part. Choosing between A and B makes sure the character really changes.
        QString roto = c;
        roto[10] = roto[10] == u'A' ? u'B' : u'A';
        // An altered text must raise an error; returning a wrong password would only fail later,
        // far from its cause.
        QVERIFY_THROWS_EXCEPTION(EZupel, Secretos::Descifrar(roto));
        // Whoever can read the key file can decrypt the stored passwords, so group and others must
        // have no read permission on it.
        QVERIFY((QFile::permissions(Secretos::ArchivoClave()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup)) == 0);
        // A database password typed in the clear is encrypted in place on first read.
        GuardarConfiguracion(Config::Seccion, QStringLiteral("ClaveBD"), QStringLiteral("secreta"));
        QCOMPARE(Config::ClaveBD(), QStringLiteral("secreta"));
        QVERIFY(Secretos::EstaCifrado(LeerConfiguracion(Config::Seccion, QStringLiteral("ClaveBD"), {})));
        // The first read found clear text and replaced it; this one finds the encrypted form and
        // has to decrypt it. Both must give the same password.
        QCOMPARE(Config::ClaveBD(), QStringLiteral("secreta"));
    }

    void servidorValido_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valido");
        QTest::newRow("ip") << "192.168.0.10" << true;
        QTest::newRow("nombre") << "db.ejemplo.com" << true;
        // A port after a colon is part of a valid server.
        QTest::newRow("con puerto") << "db.ejemplo.com:5433" << true;
        // A semicolon or a line break would let the text carry on into a second setting, as
        // "DATABASE NAME" and "Driver" do in these rows, so the whole text is refused, not cut at
        // that point.
        QTest::newRow("punto y coma") << "host;DATABASE NAME: otra" << false;
        QTest::newRow("salto") << "host\nDriver=x" << false;
        QTest::newRow("barra") << "host/x" << false;
        QTest::newRow("vacio") << "" << false;
    }
    void servidorValido()
    {
        QFETCH(QString, texto);
        QFETCH(bool, valido);
        QCOMPARE(TArchivoAlias::EsServidorValido(texto), valido);
    }
};

// As the class is declared in a .cpp, its moc file is included below, after the declaration it
// needs.
HALVORIN_PRUEBA_SIN_VENTANAS(TstValores)
#include "tst_valores.moc"
