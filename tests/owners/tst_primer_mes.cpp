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
#include "owners/rules/DialogosPropietarios.h"
#include "owners/windows/DetalleDuedaPropietario.h"
#include "owners/windows/ImpresionReciboProp.h"
#include "owners/windows/LiquidacionPropABM.h"
#include "owners/windows/PagoAPropietarioABM.h"
#include "owners/windows/RegistroPropietarios.h"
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
#include <functional>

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

// The tenant pays the contract's next month on `dia`, through the registered
// payment window (which shows `avisos` as it opens), and its receipt is
// printed. Answers the tenant payment; `visto` is what the window showed,
// `recibo` the receipt's texts.
int CobrarPrimerMes(int alquiler, TVisto &visto, QString &recibo, const QDate &dia = Inicio, const QStringList &avisos = {})
{
    QList<TDocumentoImp> impresos;
    ImpresionRecibo::SetImpresora([&](const TDocumentoImp &d) { impresos << d; });
    {
        TGuion guion;
        for (const QString &a : avisos) guion.s().Esperar(TTipo::Informacion, a);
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

// A registered dialog about to open, worked by `trabajar` once it shows.
template <class TVentana> void CuandoSeMuestre(std::function<void(TVentana &)> trabajar)
{
    QTimer::singleShot(0, [trabajar] {
        if (auto *d = dynamic_cast<TVentana *>(QApplication::activeModalWidget())) trabajar(*d);
    });
}

// The three months: a contract from 15/01/2024, 24 months, due on the 10th,
// 100,000 a month and 110,000 from its third instalment, no late interest,
// 6 % commission of which 2.5 % is billed.
const QDate InicioTres(2024, 1, 15);

int ContratoTresMeses()
{
    const int a = FixturaAlquiler::Contrato({{QStringLiteral("fecha"), InicioTres},
                                             {QStringLiteral("fechaPrimerVto"), CalcularFechaPrimerVto(InicioTres, 10)},
                                             {QStringLiteral("diaVto"), 10},
                                             {QStringLiteral("montoAlquiler"), QStringLiteral("100000")},
                                             {QStringLiteral("porcMoraDiario"), QStringLiteral("0")},
                                             {QStringLiteral("porcComisionInmo"), QStringLiteral("6")},
                                             {QStringLiteral("porcComisionFacturable"), QStringLiteral("2.5")}});
    FixturaAlquiler::Ajuste(a, QStringLiteral("3-24:10000"));
    return a;
}

// The owner debt of the contract as its registered window shows it: one
// "nro|mes|año|total" per owed month, and its total.
QStringList DeudaAlPropietario(int alquiler, QString &total)
{
    QStringList filas;
    CuandoSeMuestre<TFDetalleDuedaPropietario>([&](TFDetalleDuedaPropietario &d) {
        for (int f = 0; f < d.DBGMeses->rowCount(); ++f) {
            QStringList c;
            for (int k = 0; k < 4; ++k) c << d.DBGMeses->item(f, k)->text();
            filas << c.join(u'|');
        }
        total = d.LDeudaTotal->text();
        d.reject();
    });
    RegistroVentanas::AbrirDialogo(DialogosPropietarios::DetalleDuedaPropietario, nullptr,
                                   {Propietario(alquiler), QStringLiteral("Dueño"), alquiler});
    return filas;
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

    // Three months of one contract followed from the tenant payment window
    // to the owner: the first (from the 15th), an ordinary one and the month
    // of a price step. Worked by hand (January and March have 31 days):
    //   January: 100,000 less 14/31 of it, a line of -45,161.29 (45,161.2903),
    //     so 54,838.71 collected and its rent after discounts;
    //   February: 100,000, no line;
    //   March: 110,000 with the 14 days before the start at the old price,
    //     a line of 100,000 x 14/31 - 110,000 x 14/31 = -4,516.13, so 105,483.87.
    // Owner payment of January and February: rents 54,838.71 + 100,000.00 =
    //   154,838.71; fees 2.5 % of each, 1,370.97 (1,370.96775) + 2,500.00 =
    //   3,870.97; paid 150,967.74. The commission of layout 1 (6 % of what
    //   each rent gives the owner): 3,290.32 + 6,000.00 = 9,290.32, so its
    //   subtotal is 154,838.71 - 9,290.32 = 145,548.39.
    // Settlement of March: invoice 105,483.87 less fees of 6 % (6,329.03),
    //   99,154.84 to the owner.
    // The owner debt before paying out: each month as its settlement would
    //   pay it: 54,838.71 - 3,290.32 = 51,548.39; 100,000.00 - 6,000.00 =
    //   94,000.00; 99,154.84; 244,703.23 in all.
    void tresMeses()
    {
        TBaseDePrueba base;
        RegistroCobranzas::Registrar();
        RegistroPropietarios::Registrar();
        const int alquiler = ContratoTresMeses();
        const int propietario = Propietario(alquiler);
        const auto M = [](const char *t) { return Currency::Parse(QString::fromLatin1(t)); };
        struct TMes {
            QDate dia;
            QStringList avisos;
            Currency alquiler;
            QList<Currency> lineas;
            Currency total;
        };
        const QList<TMes> meses{
            {QDate(2024, 1, 15), {}, M("100000"), {M("-45161.29")}, M("54838.71")},
            {QDate(2024, 2, 10), {}, M("100000"), {}, M("100000")},
            {QDate(2024, 3, 10),
             {QStringLiteral("Atención! este mes se produce un ajuste en el precio de : 100.000,00 a : 110.000,00\n"
                             "Se generará la diferencia por proporcional de días automáticamente.")},
             M("110000"), {M("-4516.13")}, M("105483.87")}};
        QList<int> pagos;
        for (const TMes &m : meses) {
            TVisto visto;
            QString recibo;
            const int pago = CobrarPrimerMes(alquiler, visto, recibo, m.dia, m.avisos);
            QVERIFY(pago > 0);
            QCOMPARE(visto.alquiler, m.alquiler);
            QCOMPARE(visto.lineas, m.lineas);
            QCOMPARE(visto.total, m.total);
            QCOMPARE(visto.total, visto.Suma());
            QVERIFY2(recibo.contains(FormatearImporte(m.total, 2)), qPrintable(recibo));
            // The rent after discounts the owner side is paid on: what the month charges for the rent.
            const QVariantMap p{{QStringLiteral("p"), pago}};
            QCOMPARE(Currency::FromVariant(Escalar(QStringLiteral("SELECT montoAlquilerConDesctos FROM PagosAlquilerEnc WHERE idPago = :p"), p)),
                     m.total);
            QCOMPARE(Currency::FromVariant(Escalar(QStringLiteral("SELECT total FROM PagosAlquilerEnc WHERE idPago = :p"), p)), m.total);
            pagos << pago;
        }

        // What the agency owes the owner: the three months.
        QString total;
        QCOMPARE(DeudaAlPropietario(alquiler, total),
                 (QStringList{"1|Enero|2024|51.548,39", "2|Febrero|2024|94.000,00", "3|Marzo|2024|99.154,84"}));
        QCOMPARE(total, QStringLiteral("244.703,23"));

        // "Generar Nuevo Pago": January and February paid to the owner.
        Currency cobrado, honorarios, pagar;
        int idPagoProp = 0;
        CuandoSeMuestre<TFPagoAPropietarioABM>([&](TFPagoAPropietarioABM &w) {
            w.SetPropietario(propietario);
            w.AgregarPagoAlquiler(pagos[0]);
            w.AgregarPagoAlquiler(pagos[1]);
            w.SetPeriodo(2, 2024);
            cobrado = Leido(w.LTotal->text());
            honorarios = Currency::FromDouble(w.MFEHonorarios->Value());
            pagar = Leido(w.LPagarAProp->text());
            w.AAceptarExecute();
            idPagoProp = w.IdPago();
        });
        {
            TGuion g;
            g.s().Esperar(TTipo::Confirmacion, QStringLiteral("Se generó correctamente el pago, desea imprimirlo?"), 0);
            QVERIFY(RegistroVentanas::AbrirDialogo(DialogosPropietarios::PagoAPropietarioABM, nullptr, {TModoPagoAPropietarioABM::Alta, 0})
                        .has_value());
            QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo));
        }
        QCOMPARE(cobrado, M("154838.71"));
        QCOMPARE(honorarios, M("3870.97"));
        QCOMPARE(pagar, M("150967.74"));
        QVERIFY(idPagoProp > 0);
        const QVariantMap pp{{QStringLiteral("p"), idPagoProp}};
        QCOMPARE(Currency::FromVariant(Escalar(QStringLiteral("SELECT total FROM PagosAlquilerPropEnc WHERE idPago = :p"), pp)), pagar);
        QCOMPARE(Currency::FromVariant(Escalar(QStringLiteral("SELECT honorariosInmo FROM PagosAlquilerPropEnc WHERE idPago = :p"), pp)),
                 honorarios);
        QCOMPARE(DeudaAlPropietario(alquiler, total), QStringList{"3|Marzo|2024|99.154,84"});
        QCOMPARE(total, QStringLiteral("99.154,84"));

        // The owner's receipts of that payment: each prints the rents as the
        // owner is paid them, their total, the fees and the amount paid.
        const TDatosReciboProp d = ReciboPropietario::DatosDelPago(idPagoProp, QStringLiteral("X"));
        TGeneradorReciboProp gen;
        const QStringList comunes{QStringLiteral("54.838,71"), QStringLiteral("100.000,00"), QStringLiteral("3.870,97"),
                                  QStringLiteral("150.967,74")};
        struct TFormato {
            int id;
            QStringList textos;
        };
        for (const TFormato &f : QList<TFormato>{
                 {1, {QStringLiteral("154.838,71"), QStringLiteral("145.548,39"), QStringLiteral("-45.161,29")}},
                 {6, {QStringLiteral("154.838,71"), QStringLiteral("17 días de Enero 2024 [ pago 1 / 24 ]"), QStringLiteral("Febrero 2024 [ pago 2 / 24 ]")}},
                 {10, {QStringLiteral("154.838,71")}}}) {
            const QString texto = gen.Crear(f.id, d)->Imprimir().Textos(0).join(u'|');
            for (const QString &t : comunes + f.textos) QVERIFY2(texto.contains(t), qPrintable(QStringLiteral("%1: %2 in %3").arg(f.id).arg(t, texto)));
        }

        // March settled through the settlement window.
        Currency ingresos, egresos, aCobrar;
        int idLiquidacion = 0;
        CuandoSeMuestre<TFLiquidacionPropABM>([&](TFLiquidacionPropABM &w) {
            w.AgregarPagoAlquiler(pagos[2]);
            if (!w.GenerarLiquidacion()) return;
            for (int f = 0; f < w.DBGIngresos->rowCount(); ++f) ingresos += Leido(w.DBGIngresos->item(f, 1)->text());
            for (int f = 0; f < w.DBGEgresos->rowCount(); ++f) egresos += Leido(w.DBGEgresos->item(f, 1)->text());
            aCobrar = Leido(w.LTotalACobrar->text());
            w.AAceptarExecute();
            idLiquidacion = w.GetIdLiquidacion();
        });
        {
            TGuion g;
            RegistroVentanas::AbrirDialogo(DialogosPropietarios::LiquidacionPropABM, nullptr,
                                           {.modo = TModoLiquidacionPropABM::Alta, .idPropietario = propietario, .mes = 3, .anio = 2024});
        }
        QCOMPARE(ingresos, M("105483.87"));
        QCOMPARE(egresos, M("6329.03"));
        QCOMPARE(aCobrar, M("99154.84"));
        QVERIFY(idLiquidacion > 0);
        QCOMPARE(Currency::FromVariant(Escalar(QStringLiteral("SELECT total FROM LiquidacionesPropietarios WHERE idLiquidacion = :l"),
                                               {{QStringLiteral("l"), idLiquidacion}})),
                 M("99154.84"));
        // Nothing is owed to the owner any more.
        QVERIFY(DeudaAlPropietario(alquiler, total).isEmpty());
        QCOMPARE(total, QStringLiteral("0,00"));
    }
};

HALVORIN_PRUEBA(TstPrimerMes)
#include "tst_primer_mes.moc"
