// Amounts in words and the routines printed with them.
#include "Prueba.h"
#include "base/EnLetras.h"
#include "base/Error.h"
#include <QTest>

// Amounts go in as decimal text, pass through Currency::Parse into ImporteEnLetras, and the whole
// phrase is compared, blanks included; the slots after that call the number, rounding and
// date-text routines directly. Slots ending in _data fill a table, and QtTest runs the slot of the
// same name once for each of its rows. The slots share no state, so one can be changed or run
// alone without touching the others.
class TstEnLetras : public QObject {
    Q_OBJECT

private slots:
    // Whole amounts end in one blank, which is part of the expected text. Amounts are kept as text
    // so that Currency::Parse reads the decimal digits and no double comes in between.
    void importeEnLetras_data()
    {
        QTest::addColumn<QString>("monto");
        QTest::addColumn<QString>("letras");
        // Units, teens, twenties.
        QTest::newRow("uno") << "1" << "uno ";
        QTest::newRow("nueve") << "9" << "nueve ";
        QTest::newRow("diez") << "10" << "diez ";
        QTest::newRow("quince") << "15" << "quince ";
        QTest::newRow("dieciseis") << "16" << "dieciseis ";
        QTest::newRow("diecinueve") << "19" << "diecinueve ";
        QTest::newRow("veinte") << "20" << "veinte ";
        QTest::newRow("veintiuno") << "21" << "veintiuno ";
        QTest::newRow("veintidos") << "22" << "veintidos ";
        QTest::newRow("treinta y uno") << "31" << "treinta y uno ";
        QTest::newRow("noventa y nueve") << "99" << "noventa y nueve ";
        // Hundreds.
        QTest::newRow("cien") << "100" << "cien ";
        QTest::newRow("ciento uno") << "101" << "ciento uno ";
        QTest::newRow("ciento diez") << "110" << "ciento diez ";
        QTest::newRow("quinientos") << "500" << "quinientos ";
        QTest::newRow("novecientos noventa y nueve") << "999" << "novecientos noventa y nueve ";
        // Thousands.
        QTest::newRow("un mil") << "1000" << "un mil ";
        QTest::newRow("un mil uno") << "1001" << "un mil uno ";
        QTest::newRow("un mil cien") << "1100" << "un mil cien ";
        QTest::newRow("un mil quinientos") << "1500" << "un mil quinientos ";
        // The unit drops its final o before mil: 21 alone is "veintiuno", 21000 is "veintiun mil".
        QTest::newRow("veintiun mil") << "21000" << "veintiun mil ";
        QTest::newRow("ciento un mil") << "101000" << "ciento un mil ";
        // A bare hundred stays "cien" even as a multiplier, while 101000 above needs "ciento un
        // mil".
        QTest::newRow("cien mil") << "100000" << "cien mil ";
        QTest::newRow("doscientos mil") << "200000" << "doscientos mil ";
        // Millions.
        QTest::newRow("un millon") << "1000000" << "un millon ";
        QTest::newRow("un millon uno") << "1000001" << "un millon uno ";
        // Splits as 2, 345 and 678, so each scale word follows its own group of three digits.
        QTest::newRow("dos millones ...") << "2345678"
                                          << "dos millones trescientos cuarenta y cinco mil seiscientos setenta y ocho ";
        QTest::newRow("diez millones") << "10000000" << "diez millones ";
        QTest::newRow("veintiun millones") << "21000000" << "veintiun millones ";
        QTest::newRow("mayor de ocho cifras") << "99999999" << "noventa y nueve millones novecientos noventa y nueve mil novecientos noventa y nueve ";
        // A large sale still prints.
        QTest::newRow("cien millones") << "100000000" << "cien millones ";
        QTest::newRow("ciento cincuenta millones") << "150000000.25" << "ciento cincuenta millones  con 25/100";
        // There is no separate word for 10^9: it reads as a thousand millions, and "billon" starts
        // at 10^12.
        QTest::newRow("un mil millones") << "1000000000" << "un mil millones ";
        QTest::newRow("un billon") << "1000000000000" << "un billon ";
        // The millions group is 000001, so it takes the singular "un millon" although "dos
        // billones" precedes it.
        QTest::newRow("dos billones un millon") << "2000001000000" << "dos billones un millon ";
        // Cents: two blanks before "con", always two digits, from the exact value.
        QTest::newRow("doce con 50") << "12.50" << "doce  con 50/100";
        QTest::newRow("doce con 5 decimos") << "12.5" << "doce  con 50/100";
        QTest::newRow("doce con 05") << "12.05" << "doce  con 05/100";
        QTest::newRow("doce con 01") << "12.01" << "doce  con 01/100";
        // As doubles, 0.29 * 100 is just under 29 and truncating would print 28. The whole part is
        // zero and adds no words, so the text starts with the blank before "con".
        QTest::newRow("centavos binarios") << "0.29" << " con 29/100";
        QTest::newRow("solo centavos") << "0.50" << " con 50/100";
        QTest::newRow("fraccion menor a medio centavo") << "7.0049" << "siete ";
        // 1.5 cents becomes 2, a result that both half up and half to even give.
        QTest::newRow("medio centavo sube") << "7.0150" << "siete  con 02/100";
        // Rounding to cents has to come before the split into units and cents: 12.999 becomes
        // 13.00, so the carry reaches the unit and no cents are printed.
        QTest::newRow("redondeo a la unidad") << "12.999" << "trece ";
        // Zero and negative.
        QTest::newRow("cero") << "0" << "";
        QTest::newRow("negativo") << "-12.50" << "";
    }
    void importeEnLetras()
    {
        QFETCH(QString, monto);
        QFETCH(QString, letras);
        QCOMPARE(ImporteEnLetras(Currency::Parse(monto)), letras);
    }

    // Unlike ImporteEnLetras, this drops the fraction: 12.99 gives "doce " with neither cents nor
    // rounding to thirteen. Zero and negatives give an empty text, and 1e18 raises EZupel.
    void numeroEnLetras()
    {
        QCOMPARE(NumeroEnLetras(0), QString());
        QCOMPARE(NumeroEnLetras(-5), QString());
        QCOMPARE(NumeroEnLetras(12.99), QStringLiteral("doce "));
        QCOMPARE(NumeroEnLetras(99999999), QStringLiteral("noventa y nueve millones novecientos noventa y nueve mil novecientos noventa y nueve "));
        QCOMPARE(NumeroEnLetras(123456789), QStringLiteral("ciento veintitres millones cuatrocientos cincuenta y seis mil setecientos ochenta y nueve "));
        QVERIFY_THROWS_EXCEPTION(EZupel, NumeroEnLetras(1e18));
    }

    void redondearDecimales_data()
    {
        QTest::addColumn<int>("decimales");
        QTest::addColumn<double>("valor");
        QTest::addColumn<double>("esperado");
        // 2.125 is exact in binary, so this is a true tie; half to even would give 2.12.
        QTest::newRow("mitad hacia arriba") << 2 << 2.125 << 2.13;
        QTest::newRow("mitad negativa se aleja del cero") << 2 << -2.125 << -2.13;
        // 2.675 and 1.005 are stored just below the half; 2.345 just above it.
        QTest::newRow("justo debajo de la mitad en binario") << 2 << 2.675 << 2.67;
        QTest::newRow("otro justo debajo") << 2 << 1.005 << 1.0;
        QTest::newRow("justo encima de la mitad en binario") << 2 << 2.345 << 2.35;
        QTest::newRow("debajo de la mitad") << 2 << 2.124 << 2.12;
        // Another exact tie: 2.5 goes to 3, where half to even would stop at 2.
        QTest::newRow("sin decimales") << 0 << 2.5 << 3.0;
        QTest::newRow("sin decimales negativo") << 0 << -2.5 << -3.0;
        QTest::newRow("ya redondo") << 2 << 12.5 << 12.5;
    }
    void redondearDecimales()
    {
        QFETCH(int, decimales);
        QFETCH(double, valor);
        QFETCH(double, esperado);
        // QCOMPARE on doubles allows a relative difference of about one in 10^12, far finer than
        // the one-cent gap between 2.67 and 2.68.
        QCOMPARE(RedondearDecimales(decimales, valor), esperado);
    }

    void textosDeFecha()
    {
        QCOMPARE(NombreDeMes(1), QStringLiteral("Enero"));
        // The comparison is case-sensitive, so the capitals in these names count.
        QCOMPARE(NombreDeMes(6), QStringLiteral("junio"));
        QCOMPARE(NombreDeMes(12), QStringLiteral("Diciembre"));
        // Months outside 1 to 12 give an empty text and raise nothing.
        QCOMPARE(NombreDeMes(0), QString());
        QCOMPARE(NombreDeMes(13), QString());
        QCOMPARE(AnioDeFecha(QDate(2024, 2, 29)), 2024);
        QCOMPARE(RepetirCaracter(u'-', 3), QStringLiteral("---"));
        QCOMPARE(RepetirCaracter(u'-', 0), QString());
        QCOMPARE(RepetirCaracter(u'-', -2), QString());
    }
};

// The class with Q_OBJECT lives in a .cpp, so its generated moc code has to be included after the
// class definition.
HALVORIN_PRUEBA_SIN_VENTANAS(TstEnLetras)
#include "tst_enletras.moc"
