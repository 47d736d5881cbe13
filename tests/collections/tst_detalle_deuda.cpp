// The tenant's debt detail of one contract: the months owed with their due
// dates on the contract's due day and their interest, the paid months still
// owing, the totals, and its printout with the same rows.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "FixturaCobranzas.h"
#include "base/Funciones.h"
#include "collections/rules/ImpresionDeudaAlquiler.h"
#include "collections/windows/DetalleDeudaAlquiler.h"
#include "session/Globales.h"
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTableWidget>
#include <QTest>

using namespace FixturaCobranzas;

namespace {
// Due on the 5th, 100,000 a month, 0.5 % a day of interest from the 1st.
QVariantMap Contrato(const QVariantMap &cambios = {})
{
    QVariantMap c{{QStringLiteral("fecha"), QDate(2024, 3, 15)},   {QStringLiteral("fechaPrimerVto"), QDate(2024, 3, 5)},
                  {QStringLiteral("diaVto"), 5},                    {QStringLiteral("duracionContrato"), 24},
                  {QStringLiteral("montoAlquiler"), QStringLiteral("100000")},
                  {QStringLiteral("porcMoraDiario"), QStringLiteral("0.5")}, {QStringLiteral("diaInicialCalculoMora"), 1}};
    for (auto it = cambios.begin(); it != cambios.end(); ++it) c[it.key()] = it.value();
    return c;
}

// Instalment n (March 2024 onwards), due on the 5th.
void PagoDelMes(int alquiler, int n, const QString &aCuenta = QStringLiteral("100000"))
{
    const QDate mes = QDate(2024, 3, 5).addMonths(n - 1);
    Pago(alquiler, {{QStringLiteral("NroPago"), n}, {QStringLiteral("NroMesPagado"), mes.month()}, {QStringLiteral("AnioPagado"), mes.year()},
                    {QStringLiteral("fecha"), mes}, {QStringLiteral("fechaProxVto"), mes.addMonths(1)},
                    {QStringLiteral("total"), QStringLiteral("100000")}, {QStringLiteral("aCuenta"), aCuenta}});
}

QStringList Fila(QTableWidget *g, int f)
{
    QStringList t;
    for (int c = 0; c < g->columnCount(); ++c) t << (g->item(f, c) ? g->item(f, c)->text() : QString());
    return t;
}
}

class TstDetalleDeuda : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina)); }

    // April paid 60,000 of 100,000; May onwards unpaid. Interest at 0.5 %
    // a day from the 1st of each month to today; every due date on the 5th.
    void filas_data()
    {
        QTest::addColumn<QDate>("hoy");
        QTest::addColumn<QStringList>("meses");
        QTest::addColumn<QString>("saldo");
        QTest::addColumn<QStringList>("totales"); // interest, months owed, months with balance, total
        QTest::newRow("un mes") << QDate(2024, 5, 20)
                                << QStringList{"05/05/2024|3|Mayo|100.000,00|0,00|20|10.000,00|110.000,00|Pesos"}
                                << "05/04/2024|2|Abril|100.000,00|40.000,00|10.000,00|50.000,00"
                                << QStringList{"10.000,00", "110.000,00", "50.000,00", "160.000,00"};
        QTest::newRow("dos meses") << QDate(2024, 6, 20)
                                   << QStringList{"05/05/2024|3|Mayo|100.000,00|0,00|51|25.500,00|125.500,00|Pesos",
                                                  "05/06/2024|4|Junio|100.000,00|0,00|20|10.000,00|110.000,00|Pesos"}
                                   << "05/04/2024|2|Abril|100.000,00|40.000,00|16.200,00|56.200,00"
                                   << QStringList{"35.500,00", "235.500,00", "56.200,00", "291.700,00"};
    }
    void filas()
    {
        QFETCH(QDate, hoy);
        QFETCH(QStringList, meses);
        QFETCH(QString, saldo);
        QFETCH(QStringList, totales);
        TBaseDePrueba base;
        const int a = FixturaAlquiler::Contrato(Contrato());
        PagoDelMes(a, 1);
        PagoDelMes(a, 2, QStringLiteral("60000"));
        TFDetalleDeudaAlquiler v;
        v.Inicializar(a, hoy);
        QStringList vistos;
        for (int f = 0; f < v.GMeses->rowCount(); ++f) vistos << Fila(v.GMeses, f).join(u'|');
        QCOMPARE(vistos, meses);
        QCOMPARE(v.GSaldos->rowCount(), 1);
        QCOMPARE(Fila(v.GSaldos, 0).join(u'|'), saldo);
        QCOMPARE((QStringList{v.LMora->text(), v.LTotalMeses->text(), v.LTotalSaldos->text(), v.LDeudaTotal->text()}), totales);
        QCOMPARE(v.LGastosContrato->text(), QStringLiteral("0,00"));
        QCOMPARE(v.GetDeudaTotal(), Currency::Parse(QString(totales[3]).remove(u'.').replace(u',', u'.')));
        QCOMPARE(v.LDiaVto->text(), QStringLiteral("5"));

        // The printout: the same rows in order, the section of months with
        // balance with its headings, and the five totals.
        const TDocumentoImp doc = v.Documento();
        const QString impreso = doc.Textos(0).join(u'|');
        QString esperado = meses.join(u'|') + QStringLiteral("|Meses con saldo duedor:|Fecha |Nro Pago|Mes|Total a cobrar|Saldo sin mora|mora|Saldo total|")
                           + saldo;
        QVERIFY2(impreso.contains(esperado), qPrintable(impreso));
        QVERIFY(impreso.contains(QStringLiteral("Detalle de deuda al ") + hoy.toString(QStringLiteral("dd/MM/yyyy"))));
        QVERIFY2(impreso.contains(QStringLiteral("Deuda total:|") + totales[3]), qPrintable(impreso));
    }

    // A contract signed on 15/12 with due day 10, stored with the first due
    // date 10/12: nothing is owed on the day it starts, and the interest of
    // its first month counts from the start, not from the 1st of the month,
    // on the part of the rent from the start, as the payment charges it:
    // 0.5 % x 6 days x 100,000 x 17/31 = 1,645.16.
    void antesDelInicio_data()
    {
        QTest::addColumn<QDate>("hoy");
        QTest::addColumn<QStringList>("meses"); // due date | days | interest
        QTest::newRow("el día de la firma") << QDate(2026, 12, 15) << QStringList{};
        QTest::newRow("cinco días después") << QDate(2026, 12, 20) << QStringList{"15/12/2026|6|1.645,16"};
    }
    void antesDelInicio()
    {
        QFETCH(QDate, hoy);
        QFETCH(QStringList, meses);
        TBaseDePrueba base;
        const int a = FixturaAlquiler::Contrato(Contrato({{QStringLiteral("fecha"), QDate(2026, 12, 15)},
                                                          {QStringLiteral("fechaPrimerVto"), QDate(2026, 12, 10)},
                                                          {QStringLiteral("diaVto"), 10}}));
        TFDetalleDeudaAlquiler v;
        v.Inicializar(a, hoy);
        QStringList vistos;
        for (int f = 0; f < v.GMeses->rowCount(); ++f) {
            const QStringList c = Fila(v.GMeses, f);
            vistos << QStringList{c[0], c[5], c[6]}.join(u'|');
        }
        QCOMPARE(vistos, meses);
        if (meses.isEmpty()) QCOMPARE(v.LDeudaTotal->text(), QStringLiteral("0,00"));
    }

    // Nothing owed: "No se encontraron registros" on both tabs, total 0.00
    // and no section of months with balance in the printout.
    void sinDeuda()
    {
        TBaseDePrueba base;
        const int a = FixturaAlquiler::Contrato(Contrato());
        PagoDelMes(a, 1);
        PagoDelMes(a, 2);
        TFDetalleDeudaAlquiler v;
        v.Inicializar(a, QDate(2024, 4, 20));
        QCOMPARE(v.GMeses->rowCount(), 0);
        QVERIFY(!v.LSinMeses->isHidden() && !v.LSinSaldos->isHidden());
        QCOMPARE(v.LDeudaTotal->text(), QStringLiteral("0,00"));
        const QStringList t = v.Documento().Textos(0);
        QVERIFY(!t.contains(QStringLiteral("Meses con saldo duedor:")));
        QVERIFY(t.contains(QStringLiteral("Deuda total:")));
    }

    // The printout carries the company's logo, read once for the window:
    // a second print does not read it again; without a logo path none.
    void logoDeLaEmpresa()
    {
        TBaseDePrueba base;
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("logo.png"));
        QImage imagen(80, 40, QImage::Format_RGB32);
        imagen.fill(Qt::darkBlue);
        QVERIFY(imagen.save(ruta));
        const QString antes = Sesion::EmpresaActual->rutalogo;
        const auto restaurar = qScopeGuard([&] { Sesion::EmpresaActual->rutalogo = antes; });
        const int a = FixturaAlquiler::Contrato(Contrato());
        PagoDelMes(a, 1);
        Sesion::EmpresaActual->rutalogo = ruta;
        TFDetalleDeudaAlquiler v;
        v.Inicializar(a, QDate(2024, 4, 20));
        const QList<TItemImp> logo = v.Documento().Items(0, QStringLiteral("QRILogo"));
        QCOMPARE(logo.size(), 1);
        QCOMPARE(logo.first().imagen.size(), QSize(80, 40));
        QVERIFY(QFile::remove(ruta));
        QCOMPARE(v.Documento().Items(0, QStringLiteral("QRILogo")).size(), 1); // kept, not read again
        Sesion::EmpresaActual->rutalogo.clear();
        TFDetalleDeudaAlquiler sinLogo;
        sinLogo.Inicializar(a, QDate(2024, 4, 20));
        QVERIFY(sinLogo.Documento().Items(0, QStringLiteral("QRILogo")).isEmpty());
    }

    // A cancelled contract owes the months due by its cancellation date.
    void cancelado()
    {
        TBaseDePrueba base;
        const int a = FixturaAlquiler::Contrato(Contrato({{QStringLiteral("activo"), 0}, {QStringLiteral("cancelado"), 1},
                                                          {QStringLiteral("fechaCancelacion"), QDate(2024, 5, 20)}}));
        PagoDelMes(a, 1);
        TFDetalleDeudaAlquiler v;
        v.Inicializar(a, QDate(2024, 8, 20));
        QCOMPARE(v.Fecha(), QDate(2024, 5, 20));
        QCOMPARE(v.LFecha->text(), QStringLiteral("20/05/2024"));
        QStringList meses;
        for (int f = 0; f < v.GMeses->rowCount(); ++f) meses << v.GMeses->item(f, 2)->text();
        QCOMPARE(meses, (QStringList{QStringLiteral("Abril"), QStringLiteral("Mayo")}));
        // Interest still runs to today: 142 and 112 days of 500 a day.
        QCOMPARE(v.LDeudaTotal->text(), QStringLiteral("327.000,00"));
    }
};

HALVORIN_PRUEBA(TstDetalleDeuda)
#include "tst_detalle_deuda.moc"
