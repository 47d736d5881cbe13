// Money arithmetic inside SQL: the same answer on SQLite and PostgreSQL, and
// the same answer as Currency, at the ties where a binary fraction or an
// integer division would go wrong.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "base/Currency.h"
#include "db/Consulta.h"
#include "db/DineroSql.h"
#include <QTest>
#include <memory>

namespace {
// Two values as a NUMERIC(19,4) column holds them: SQLite keeps a whole one
// as an INTEGER and a fractional one as a REAL, exactly as stored rows.
const QString Fila = QStringLiteral("(SELECT CAST(:monto AS NUMERIC(19,4)) AS monto, CAST(:porc AS NUMERIC(19,4)) AS porc) T");

QVariant Calcular(const QString &expresion, const QString &monto, const QString &porc)
{
    TConsulta q(QStringLiteral("SELECT %1 FROM %2").arg(expresion, Fila));
    return q.Bind(QStringLiteral("monto"), monto).Bind(QStringLiteral("porc"), porc).Escalar();
}
}

class TstDineroSql : public QObject {
    Q_OBJECT
    std::unique_ptr<TBaseDePrueba> m_base;

private slots:
    void initTestCase() { m_base = std::make_unique<TBaseDePrueba>(false); }
    void cleanupTestCase() { m_base.reset(); }

    // Money times percent over 100: in whole units with halves away from
    // zero, and to the ten-thousandth with halves to even, as Currency does.
    void porcentaje_data()
    {
        QTest::addColumn<QString>("monto");
        QTest::addColumn<QString>("porc");
        QTest::addColumn<qint64>("unidades");
        QTest::addColumn<QString>("exacto");
        QTest::newRow("10,5 entero") << "1050" << "1" << qint64(11) << "10.5000";
        QTest::newRow("-10,5 entero") << "-1050" << "1" << qint64(-11) << "-10.5000";
        QTest::newRow("10,4") << "1040" << "1" << qint64(10) << "10.4000";
        QTest::newRow("500 al 3,3") << "500" << "3.3" << qint64(17) << "16.5000";
        QTest::newRow("25000 al 16,83") << "25000" << "16.83" << qint64(4208) << "4207.5000";
        QTest::newRow("diezmilesimo a la mitad") << "0.0001" << "50" << qint64(0) << "0.0000";
        QTest::newRow("tres diezmilesimos a la mitad") << "0.0003" << "50" << qint64(0) << "0.0002";
        QTest::newRow("negativo a la mitad") << "-0.0003" << "50" << qint64(0) << "-0.0002";
        QTest::newRow("cinco diezmilesimos a la mitad") << "0.0005" << "50" << qint64(0) << "0.0002";
        QTest::newRow("comision 4,5") << "33333.33" << "4.5" << qint64(1500) << "1499.9998";
        QTest::newRow("cero") << "0" << "21" << qint64(0) << "0.0000";
        QTest::newRow("grande") << "900000000" << "100" << qint64(900000000) << "900000000.0000";
        QTest::newRow("fraccion binaria") << "0.07" << "10" << qint64(0) << "0.0070";
        QTest::newRow("empate bajo cero") << "-25000" << "16.83" << qint64(-4208) << "-4207.5000";
    }
    void porcentaje()
    {
        QFETCH(QString, monto);
        QFETCH(QString, porc);
        QFETCH(qint64, unidades);
        QFETCH(QString, exacto);
        const QString m = DineroSql::Escalado(QStringLiteral("T.monto")), p = DineroSql::Escalado(QStringLiteral("T.porc"));
        QCOMPARE(Calcular(DineroSql::PorcentajeEnUnidades(m, p), monto, porc).toLongLong(), unidades);
        const Currency enSql = DineroSql::Leer(Calcular(DineroSql::PorcentajeEscalado(m, p), monto, porc));
        QCOMPARE(enSql.ToString(), exacto);
        QCOMPARE(enSql, Currency::Porcentaje(Currency::Parse(monto), Currency::Parse(porc)));
    }

    // Sums of scaled values are exact where a sum of REALs drifts (SQLite
    // allows 500 parts in one compound SELECT), and the
    // money form reads back the same value; null counts as nothing.
    void sumas()
    {
        QString partes;
        for (int i = 0; i < 400; ++i) partes += (i ? QStringLiteral(" UNION ALL ") : QString()) + QStringLiteral("SELECT CAST('0.1' AS NUMERIC(19,4)) AS v");
        partes += QStringLiteral(" UNION ALL SELECT CAST(NULL AS NUMERIC(19,4)) AS v");
        const QString suma = QStringLiteral("SUM(%1)").arg(DineroSql::EscaladoONulo(QStringLiteral("X.v")));
        QCOMPARE(DineroSql::Leer(TConsulta(QStringLiteral("SELECT %1 FROM (%2) X").arg(suma, partes)).Escalar()).ToString(),
                 QStringLiteral("40.0000"));
        QCOMPARE(Currency::FromVariant(TConsulta(QStringLiteral("SELECT %1 FROM (%2) X").arg(DineroSql::ComoDinero(suma), partes))
                                           .Escalar()).ToString(),
                 QStringLiteral("40.0000"));
        // Whole units per row, then summed: 10.4 + 10.4 is 20, not 21.
        const QString porFila = DineroSql::PorcentajeEnUnidades(DineroSql::Escalado(QStringLiteral("X.v")), QStringLiteral("10000"));
        QCOMPARE(TConsulta(QStringLiteral("SELECT SUM(%1) FROM (SELECT CAST('1040' AS NUMERIC(19,4)) AS v UNION ALL "
                                          "SELECT CAST('1040' AS NUMERIC(19,4)) AS v) X").arg(porFila)).Escalar().toLongLong(),
                 qint64(20));
        QVERIFY(TConsulta(QStringLiteral("SELECT %1").arg(DineroSql::Escalado(QStringLiteral("NULL")))).Escalar().isNull());
        QCOMPARE(DineroSql::Leer(QVariant()), Currency());
    }
};

HALVORIN_PRUEBA_SIN_VENTANAS(TstDineroSql)
#include "tst_dinero_sql.moc"
