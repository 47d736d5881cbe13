// A new agency's first month, through the windows a person uses: a contract
// signed on 15/12/2026 (due day 10, 150,000 a month, 0.1 % a day of late
// interest, 10 % commission) collected on the day it starts through the
// registered tenant payment window, its receipt printed, then its owner paid
// through the owner payment window and the owner's receipt. What a person
// reads adds up to the cent: the receipt's lines to its total, the fees and
// the amount paid to what was collected; no interest before the start.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "MensajesGuionados.h"
#include "../collections/FixturaCobranzas.h"
#include "../frame/ApoyoInformes.h"
#include "base/Funciones.h"
#include "collections/rules/DialogosCobranzas.h"
#include "collections/windows/ImpresionRecibo.h"
#include "collections/windows/PagoAlquilerABM.h"
#include "collections/windows/RegistroCobranzas.h"
#include "contracts/rules/FuncionesAlquiler.h"
#include "owners/rules/ArmadoReciboProp.h"
#include "owners/windows/ImpresionReciboProp.h"
#include "owners/windows/LiquidacionPropABM.h"
#include "owners/windows/PagoAPropietarioABM.h"
#include "report/Reporte.h"
#include "widgets/Impresion.h"
#include "widgets/ZupelFloatEdit.h"
#include "windows/RegistroVentanas.h"
#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLocale>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace FixturaCobranzas;
using TTipo = IServicioMensajes::TTipo;

namespace {
const QDate Inicio(2026, 12, 15);

// An amount as the windows show it ("-67.741,94").
Currency Leido(QString texto)
{
    return Currency::Parse(texto.remove(u'.').replace(u',', u'.'));
}

int Contrato()
{
    return FixturaAlquiler::Contrato({{QStringLiteral("fecha"), Inicio},
                                      {QStringLiteral("fechaPrimerVto"), CalcularFechaPrimerVto(Inicio, 10)},
                                      {QStringLiteral("diaVto"), 10},
                                      {QStringLiteral("montoAlquiler"), QStringLiteral("150000")},
                                      {QStringLiteral("porcMoraDiario"), QStringLiteral("0.1")},
                                      {QStringLiteral("diaInicialCalculoMora"), 1},
                                      {QStringLiteral("porcComisionInmo"), QStringLiteral("10")},
                                      {QStringLiteral("porcComisionFacturable"), QStringLiteral("10")}});
}

// What the tenant payment window shows: the rent, each line, the interest, the total.
struct TVisto {
    Currency alquiler, mora, total;
    QList<Currency> lineas;
    Currency Suma() const
    {
        Currency s = alquiler + mora;
        for (const Currency &l : lineas) s += l;
        return s;
    }
};

// The tenant pays the first month on `dia`, through the registered payment
// window, and its receipt is printed. Answers the tenant payment; `visto` is
// what the window showed, `recibo` the receipt's texts.
int CobrarPrimerMes(int alquiler, TVisto &visto, QString &recibo, const QDate &dia = Inicio)
{
    QList<TDocumentoImp> impresos;
    ImpresionRecibo::SetImpresora([&](const TDocumentoImp &d) { impresos << d; });
    {
        TGuion guion;
        guion.s().Esperar(TTipo::Confirmacion, QStringLiteral("desea imprimirlo"), 1);
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<TFPagoAlquilerABM *>(QApplication::activeModalWidget());
            if (!d) return;
            d->DTPFecha->setDate(dia);
            visto.alquiler = Leido(d->LPrecio->text());
            visto.mora = Currency::FromDouble(d->DBEMontoMora->Value());
            for (int f = 0; f < d->Grilla->rowCount(); ++f) visto.lineas << Leido(d->Grilla->item(f, 1)->text());
            visto.total = Leido(d->lbTotal->text());
            d->AAceptarExecute();
        });
        const auto r = RegistroVentanas::AbrirDialogo(DialogosCobranzas::PagoAlquilerABM, nullptr, {.modo = TModoPagoAlquilerABM::Alta, .idAlquiler = alquiler});
        if (!r.has_value()) return 0;
    }
    ImpresionRecibo::SetImpresora({});
    if (!impresos.isEmpty()) recibo = impresos.first().Textos(0).join(u'|');
    return Escalar(QStringLiteral("SELECT MAX(idPago) FROM PagosAlquilerEnc WHERE idAlquiler = :a"), {{QStringLiteral("a"), alquiler}})
        .toInt();
}

int PrimerMesCobrado(int alquiler)
{
    TVisto visto;
    QString recibo;
    return CobrarPrimerMes(alquiler, visto, recibo);
}

// An owner window (payment or settlement) opened for a new one, on the
// contract's owner, on the contract's first day.
template <class TVentana> void AbrirParaElPropietario(TVentana &w, int alquiler)
{
    w.SetHoy(Inicio);
    w.Inicializar(decltype(w.Modo())::Alta, 0);
    w.SetPropietario(Propietario(alquiler));
}
}

class TstPrimerMes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina)); }

    // The receipt's lines add up to its total: no interest on the day the
    // contract starts (nor for the days of the month before it); fifteen
    // days of interest from the start when paid fourteen days later:
    // 0.1 % x 15 x 82,258.06 = 1,233.8709, a line of 1,233.87, and
    // 150,000.00 + 1,233.87 - 67,741.94 = 83,491.93.
    void recibo_data()
    {
        QTest::addColumn<QDate>("dia");
        QTest::addColumn<QString>("mora");
        QTest::addColumn<QStringList>("impresos"); // total first
        QTest::addColumn<QStringList>("ausentes");
        QTest::newRow("el día del inicio") << Inicio << "0" << QStringList{"82.258,06", "150.000,00", "67.741,94"}
                                           << QStringList{"82.258,07", "83.491", "1.233"};
        QTest::newRow("catorce días después") << Inicio.addDays(14) << "1233.87"
                                              << QStringList{"83.491,93", "150.000,00", "67.741,94", "1.233,87"}
                                              << QStringList{"83.491,94", "1.233,88"};
    }
    void recibo()
    {
        QFETCH(QDate, dia);
        QFETCH(QString, mora);
        QFETCH(QStringList, impresos);
        QFETCH(QStringList, ausentes);
        TBaseDePrueba base;
        RegistroCobranzas::Registrar();
        const int alquiler = Contrato();
        TVisto visto;
        QString recibo;
        const int pago = CobrarPrimerMes(alquiler, visto, recibo, dia);
        QVERIFY(pago > 0);
        QCOMPARE(visto.mora, Currency::Parse(mora));
        QCOMPARE(visto.alquiler, Currency::Parse(QStringLiteral("150000")));
        QCOMPARE(visto.lineas, QList<Currency>{Currency::Parse(QStringLiteral("-67741.94"))});
        QCOMPARE(visto.total, visto.Suma());
        QCOMPARE(FormatearImporte(visto.total, 2), impresos.first());
        QCOMPARE(Currency::FromVariant(Escalar(QStringLiteral("SELECT total FROM PagosAlquilerEnc WHERE idPago = :p"),
                                               {{QStringLiteral("p"), pago}})),
                 visto.total);
        // The receipt prints the lines and the total the window showed.
        for (const QString &t : impresos) QVERIFY2(recibo.contains(t), qPrintable(recibo));
        for (const QString &t : ausentes) QVERIFY2(!recibo.contains(t), qPrintable(recibo));
    }

    // The month collected on the day the contract starts, then the owner
    // payment: fees and amount paid add up to what was collected, on the
    // window, in the store and on the owner's receipt.
    void pagoAlPropietario()
    {
        TBaseDePrueba base;
        RegistroCobranzas::Registrar();
        const int alquiler = Contrato();
        const int pago = PrimerMesCobrado(alquiler);
        QVERIFY(pago > 0);
        TFPagoAPropietarioABM w;
        AbrirParaElPropietario(w, alquiler);
        w.AgregarPagoAlquiler(pago);
        const Currency cobrado = Leido(w.LTotal->text());
        const Currency honorarios = Currency::FromDouble(w.MFEHonorarios->Value());
        const Currency pagar = Leido(w.LPagarAProp->text());
        QCOMPARE(cobrado, Currency::Parse(QStringLiteral("82258.06")));
        QCOMPARE(honorarios, Currency::Parse(QStringLiteral("8225.81")));
        QCOMPARE(pagar, cobrado - honorarios);
        {
            TGuion g;
            g.s().Esperar(TTipo::Confirmacion, QStringLiteral("Se generó correctamente el pago, desea imprimirlo?"), 0);
            w.AAceptarExecute();
        }
        const int id = w.IdPago();
        QVERIFY(id > 0);
        const TDatosReciboProp d = ReciboPropietario::DatosDelPago(id, QStringLiteral("B"));
        QCOMPARE(d.honorarios, honorarios);
        QCOMPARE(d.pagarAProp, Currency::Parse(QStringLiteral("74032.25")));
        QCOMPARE(d.total, cobrado);

        // The owner's receipt prints the same figures.
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("recibo.pdf"));
        TGeneradorReciboProp gen;
        GuardarPDF(gen.Crear(6, d)->Imprimir(), ruta);
        const QString texto = TextoDePdf(ruta);
        QVERIFY2(texto.contains(QStringLiteral("74.032,25")), qPrintable(texto));
        QVERIFY2(!texto.contains(QStringLiteral("74.032,26")), qPrintable(texto));
    }

    // The same month settled through the settlement window: its income lines
    // less its expense lines are what the owner is paid, to the cent, as
    // shown and as stored.
    void liquidacion()
    {
        TBaseDePrueba base;
        RegistroCobranzas::Registrar();
        const int alquiler = Contrato();
        const int pago = PrimerMesCobrado(alquiler);
        QVERIFY(pago > 0);
        TFLiquidacionPropABM w;
        AbrirParaElPropietario(w, alquiler);
        w.SetPeriodo({12, 2026, 0, 0});
        w.AgregarPagoAlquiler(pago);
        QVERIFY(w.GenerarLiquidacion());
        Currency ingresos, egresos;
        for (int f = 0; f < w.DBGIngresos->rowCount(); ++f) ingresos += Leido(w.DBGIngresos->item(f, 1)->text());
        for (int f = 0; f < w.DBGEgresos->rowCount(); ++f) egresos += Leido(w.DBGEgresos->item(f, 1)->text());
        QCOMPARE(Leido(w.LIngresos->text()), ingresos);
        QCOMPARE(Leido(w.LEgresos->text()), egresos);
        QCOMPARE(ingresos, Currency::Parse(QStringLiteral("82258.06")));
        QCOMPARE(egresos, Currency::Parse(QStringLiteral("8225.81")));
        QCOMPARE(Leido(w.LTotalACobrar->text()), ingresos - egresos);
        {
            TGuion g;
            w.AAceptarExecute();
        }
        const int id = w.GetIdLiquidacion();
        QVERIFY(id > 0);
        QCOMPARE(Currency::FromVariant(Escalar(QStringLiteral("SELECT total FROM LiquidacionesPropietarios WHERE idLiquidacion = :l"),
                                               {{QStringLiteral("l"), id}})),
                 Currency::Parse(QStringLiteral("74032.25")));
    }
};

HALVORIN_PRUEBA(TstPrimerMes)
#include "tst_primer_mes.moc"
