// Splitting an amount by weights: the shares add up exactly, each stays
// within one ten-thousandth of its exact value, and the ten-thousandths the
// rounding lost go where it lost the most (the earlier share on a tie).
#include "Prueba.h"
#include "base/Redondeo.h"
#include "base/Reparto.h"
#include <QRandomGenerator>
#include <QTest>

namespace {
// Parsed from decimal text, so the expected amounts are exact and carry no rounding of a double.
Currency M(const char *t) { return Currency::Parse(QLatin1String(t)); }
}

class TstReparto : public QObject {
    Q_OBJECT

private slots:
    void reparto_data()
    {
        // A row reads: each share is total × peso / base, rounded to "decimales" places. The base
        // is given apart because it may be larger than the sum of the weights.
        QTest::addColumn<Currency>("total");
        QTest::addColumn<QList<qint64>>("pesos");
        QTest::addColumn<qint64>("base");
        QTest::addColumn<int>("decimales");
        QTest::addColumn<QList<Currency>>("partes");
        QTest::newRow("iguales, 1000 / 3") << M("1000") << QList<qint64>{1, 1, 1} << qint64(3) << 4
                                           << QList<Currency>{M("333.3334"), M("333.3333"), M("333.3333")};
        QTest::newRow("iguales, negativo") << M("-1000") << QList<qint64>{1, 1, 1} << qint64(3) << 4
                                           << QList<Currency>{M("-333.3334"), M("-333.3333"), M("-333.3333")};
        // In ten-thousandths the exact shares are 4.2857, 4.2857 and 1.4286. Rounded they give 4 +
        // 4 + 1 = 9 of 10, and the missing one goes to the third, which lost 0.4286 against
        // 0.2857.
        QTest::newRow("la mayor pérdida gana") << M("0.0010") << QList<qint64>{3, 3, 1} << qint64(7) << 4
                                               << QList<Currency>{M("0.0004"), M("0.0004"), M("0.0002")};
        // Each exact share is 0.75 of a ten-thousandth and rounds up to 1, which makes 4 where
        // there are 3. The extra one is taken back from the first share, since all gained the
        // same.
        QTest::newRow("sobrante devuelto por quien más ganó")
            << M("0.0003") << QList<qint64>{1, 1, 1, 1} << qint64(4) << 4
            << QList<Currency>{M("0"), M("0.0001"), M("0.0001"), M("0.0001")};
        // The weights cover 50 of 100, so the shares add up to 500 and not to the total: what is
        // left out of the base is not handed to anyone.
        QTest::newRow("base mayor que los pesos") << M("1000") << QList<qint64>{25, 25} << qint64(100) << 4
                                                  << QList<Currency>{M("250"), M("250")};
        QTest::newRow("peso negativo cuenta cero") << M("10") << QList<qint64>{-5, 5} << qint64(5) << 4
                                                   << QList<Currency>{M("0"), M("10")};
        // Nothing can be divided by this base; the answer is a zero for each weight, not an error
        // or an empty list.
        QTest::newRow("base cero") << M("10") << QList<qint64>{0, 0} << qint64(0) << 4 << QList<Currency>{M("0"), M("0")};
        // Shares a person pays are cents: the cents the rounding lost go to
        // the shares that lost the most.
        QTest::newRow("centavos, 1000 / 3") << M("1000") << QList<qint64>{1, 1, 1} << qint64(3) << 2
                                            << QList<Currency>{M("333.34"), M("333.33"), M("333.33")};
        QTest::newRow("centavos, negativo") << M("-100") << QList<qint64>{1, 1, 1} << qint64(3) << 2
                                            << QList<Currency>{M("-33.34"), M("-33.33"), M("-33.33")};
        // The exact shares are about 411.5229, 411.5229 and 411.5242. Three times 411.52 is
        // 1234.56, and the missing cent goes to the third, which lost the most.
        QTest::newRow("centavos, coeficientes") << M("1234.57") << QList<qint64>{333333, 333333, 333334} << qint64(1000000)
                                                << 2 << QList<Currency>{M("411.52"), M("411.52"), M("411.53")};
        QTest::newRow("centavos, la mayor pérdida gana") << M("0.10") << QList<qint64>{3, 3, 1} << qint64(7) << 2
                                                         << QList<Currency>{M("0.04"), M("0.04"), M("0.02")};
        // The target is the total rounded to cents, 100.01. Each half is 50.0025 and rounds to
        // 50.00, so one cent is missing and the tie gives it to the first.
        QTest::newRow("centavos, total con fracción") << M("100.005") << QList<qint64>{1, 1} << qint64(2) << 2
                                                      << QList<Currency>{M("50.01"), M("50.00")};
        // The weights add up to half of the base, so 500 of the 1000 is shared and no cent is
        // added to reach the total.
        QTest::newRow("centavos, registro corto") << M("1000") << QList<qint64>{250000, 250000} << qint64(1000000) << 2
                                                  << QList<Currency>{M("250"), M("250")};
        QTest::newRow("sin partes") << M("10") << QList<qint64>{} << qint64(1) << 4 << QList<Currency>{};
    }
    void reparto()
    {
        QFETCH(Currency, total);
        QFETCH(QList<qint64>, pesos);
        QFETCH(qint64, base);
        QFETCH(int, decimales);
        QFETCH(QList<Currency>, partes);
        QCOMPARE(RepartirExacto(total, pesos, base, decimales), partes);
    }

    // Random weights and totals, large ones included: the sum is the target
    // and every share is within one step (a ten-thousandth, or a cent) of its
    // exact value.
    void sumaExacta_data()
    {
        QTest::addColumn<int>("decimales");
        QTest::newRow("diezmilésimos") << 4;
        QTest::newRow("centavos") << 2;
    }
    void sumaExacta()
    {
        QFETCH(int, decimales);
        // Raw() counts ten-thousandths, so one cent is 100 of them and one step at four decimals
        // is 1.
        const qint64 paso = decimales == 2 ? 100 : 1;
        // The fixed seed repeats the same sequence in each run, so the round number shown by a
        // failure can be found again.
        QRandomGenerator azar(20240611);
        for (int vuelta = 0; vuelta < 500; ++vuelta) {
            const int n = int(azar.bounded(1, 40));
            QList<qint64> pesos;
            qint64 suma = 0;
            for (int i = 0; i < n; ++i) {
                pesos << qint64(azar.bounded(0, 2000000));
                suma += pesos.last();
            }
            // With all weights at zero the shares are zero too and would not add up to the total;
            // the table above covers that case.
            if (suma == 0) continue;
            const qint64 signo = azar.bounded(2) ? 1 : -1;
            const Currency total = Currency::FromRaw(signo * qint64(azar.generate64() % 100000000000000LL));
            const QList<Currency> partes = RepartirExacto(total, pesos, suma, decimales);
            Currency acumulado;
            for (int i = 0; i < n; ++i) {
                acumulado += partes[i];
                // Needs 128 bits: a total of almost 10^14 by a weight of almost 2 × 10^6 comes
                // near 2 × 10^20, past the 9.2 × 10^18 of a qint64.
                const __int128 exacto = __int128(total.Raw()) * pesos[i];
                const __int128 error = __int128(partes[i].Raw()) * suma - exacto;
                // Both sides are multiplied by "suma" to avoid a division: |share − total × peso /
                // suma| < paso becomes |share × suma − total × peso| < suma × paso.
                QVERIFY2((error < 0 ? -error : error) < __int128(suma) * paso, qPrintable(QString::number(vuelta)));
                QCOMPARE(partes[i].Raw() % paso, 0);
            }
            // At four decimals the rounded total is the total itself; at two it is the nearest
            // amount in cents.
            QCOMPARE(acumulado, Redondear(total, decimales));
        }
    }
};

HALVORIN_PRUEBA_SIN_VENTANAS(TstReparto)
#include "tst_reparto.moc"
