// A month is collected once and paid out once, whatever two users do.
//
// Each race is a pair of saves through the program's own save paths (the
// tenant payment window's rules, the owner payment, the settlement), both
// opened before either saves, then saved one after the other or at once on
// two connections: the second is refused and no month and no instalment of
// the contract ends up in two payments. The same guaranteed month twice in
// one window is refused when added. And the marks a payment sets on an
// advance, a scheduled concept or a contract expense: set once, never taken
// over from the payment that set them.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "Carrera.h"
#include "../collections/FixturaCobranzas.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "collections/rules/PagoAlquilerABM.h"
#include "owners/rules/MDLiquidacionPropABM.h"
#include "owners/rules/MDPagoAPropietario.h"
#include "session/Globales.h"
#include <QTest>
#include <functional>
#include <map>
#include <memory>

using namespace FixturaCobranzas;

namespace {
const QDate Hoy(2024, 2, 20);

// A contract from 01/01/2024 at 1,000 a month, no late interest, its
// January already collected (instalment 1) when asked.
int Contrato(bool eneroCobrado)
{
    const int a = FixturaAlquiler::Contrato({{QStringLiteral("fecha"), QDate(2024, 1, 1)},
                                             {QStringLiteral("fechaPrimerVto"), QDate(2024, 1, 10)},
                                             {QStringLiteral("montoAlquiler"), QStringLiteral("1000")},
                                             {QStringLiteral("porcMoraDiario"), QStringLiteral("0")}});
    if (eneroCobrado)
        Pago(a, {{QStringLiteral("NroPago"), 1}, {QStringLiteral("NroMesPagado"), 1}, {QStringLiteral("AnioPagado"), 2024},
                 {QStringLiteral("fecha"), QDate(2024, 1, 10)}, {QStringLiteral("fechaProxVto"), QDate(2024, 2, 10)},
                 {QStringLiteral("total"), QStringLiteral("1000")}, {QStringLiteral("aCuenta"), QStringLiteral("1000")},
                 {QStringLiteral("idMoneda"), 1}});
    return a;
}

// One user's save, opened before either user saves.
using TGuardado = std::function<void()>;

// The tenant payment window's rules on the contract's next instalment; the
// user may then move it to another month, or make it a range up to an
// instalment. Saving validates first, as "Asentar pago" does.
TGuardado PagoDelInquilino(int alquiler, int mes = 0, int hasta = 0)
{
    auto dm = std::make_shared<TFDMPagoAlquiler>();
    dm->GetAlquiler().Cargar(alquiler);
    auto reglas = std::make_shared<TPagoAlquilerABM>(*dm);
    reglas->Inicializar(TModoPagoAlquilerABM::Alta, 0, Hoy);
    if (mes) reglas->CambiarMes(mes);
    if (hasta) {
        reglas->CambiarRango(true);
        reglas->CambiarNroPagoHasta(hasta);
    }
    return [dm, reglas] {
        const QStringList errores = reglas->Validar();
        if (!errores.isEmpty()) throw EValidacion(errores);
        reglas->GrabarPago(QStringLiteral("10:00"));
    };
}

TPagoGarantizado Garantizado(int alquiler, int mes) { return TPagoAlquilerABM::GenerarPagoGarantizado(alquiler, 2024, mes, mes, Hoy); }

// The owner payment of February with what its rows add up to.
TDMPagoAPropietario::TDatosPago DatosDeFebrero(int alquiler, const TDMPagoAPropietario &m)
{
    TDMPagoAPropietario::TDatosPago d;
    d.idPropietario = Propietario(alquiler);
    d.fecha = Hoy;
    d.mes = 2;
    d.anio = 2024;
    d.total = m.TotalAlquileres();
    return d;
}

// February paid out to the owner as a guaranteed month by an owner payment.
TGuardado PagoAlPropietario(int alquiler)
{
    auto m = std::make_shared<TDMPagoAPropietario>();
    m->AgregarAlquilerGarantizado(Garantizado(alquiler, 2));
    const TDMPagoAPropietario::TDatosPago d = DatosDeFebrero(alquiler, *m);
    return [m, d] { m->Guardar(d); };
}

// The same by the owner's settlement of February.
TGuardado Liquidacion(int alquiler)
{
    auto m = std::make_shared<TFDMLiquidacionPropABM>();
    m->Inicializar(TModoLiquidacionPropABM::Alta, 0);
    m->SetPropietario(Propietario(alquiler));
    m->SetPeriodo({2, 2024, 0, 0});
    m->SetFecha(Hoy);
    m->AgregarAlquilerGarantizado(Garantizado(alquiler, 2));
    m->GenerarLiquidacion();
    return [m] { m->AsentarLiquidacion(); };
}

// The tenant settling February, a guaranteed month already paid out.
TGuardado AsentarGarantizado(int alquiler)
{
    const int idPago = Escalar(QStringLiteral("SELECT idPago FROM PagosAlquilerEnc WHERE idAlquiler = :a AND pagado = 0"),
                               {{QStringLiteral("a"), alquiler}}).toInt();
    auto dm = std::make_shared<TFDMPagoAlquiler>();
    dm->GetAlquiler().Cargar(alquiler);
    auto reglas = std::make_shared<TPagoAlquilerABM>(*dm);
    reglas->Inicializar(TModoPagoAlquilerABM::AsentarGarantizado, idPago, Hoy);
    return [dm, reglas] { reglas->GrabarPago(QStringLiteral("10:00")); };
}

bool DelInquilino(const QString &quien) { return !quien.contains(QLatin1String("propietario")) && quien != QStringLiteral("liquidación"); }

TGuardado Abrir(const QString &quien, int alquiler)
{
    if (quien == QLatin1String("asentar garantizado")) return AsentarGarantizado(alquiler);
    if (quien == QLatin1String("inquilino")) return PagoDelInquilino(alquiler);
    // The next instalment read before another user's payment, with the
    // month after it: what reading the two apart gave.
    if (quien == QLatin1String("inquilino, mes siguiente")) return PagoDelInquilino(alquiler, 3);
    if (quien == QLatin1String("enero a marzo")) return PagoDelInquilino(alquiler, 0, 3);
    if (quien == QLatin1String("febrero")) return PagoDelInquilino(alquiler, 2);
    if (quien == QLatin1String("pago al propietario")) return PagoAlPropietario(alquiler);
    if (quien == QStringLiteral("liquidación")) return Liquidacion(alquiler);
    qFatal("caso desconocido");
}

// Months (year * 12 + month) and instalments stored in more than one payment of the contract.
QStringList Repetidos(int alquiler)
{
    TConsulta q(QStringLiteral("SELECT NroPago, COALESCE(NroPagoHasta, NroPago), AnioPagado * 12 + NroMesPagado, "
                               "COALESCE(AnioPagadoHasta * 12 + NroMesPagadoHasta, AnioPagado * 12 + NroMesPagado) "
                               "FROM PagosAlquilerEnc WHERE idAlquiler = :a"));
    q.Bind(QStringLiteral("a"), alquiler).Exec();
    std::map<int, int> cuotas, meses;
    while (q.Next()) {
        for (int n = q.Valor(0).toInt(); n <= q.Valor(1).toInt(); ++n) ++cuotas[n];
        for (int m = q.Valor(2).toInt(); m <= q.Valor(3).toInt(); ++m) ++meses[m];
    }
    QStringList r;
    for (const auto &[n, veces] : cuotas)
        if (veces > 1) r << QStringLiteral("cuota %1").arg(n);
    for (const auto &[m, veces] : meses)
        if (veces > 1) r << QStringLiteral("%1/%2").arg((m - 1) % 12 + 1).arg((m - 1) / 12);
    return r;
}
}

class TstCobroUnico : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        Sesion::UsuarioActual.idEmpresa = 1;
    }

    void carreras_data()
    {
        QTest::addColumn<QString>("antes"); // "", "enero cobrado", or also "febrero garantizado"
        QTest::addColumn<QString>("primero");
        QTest::addColumn<QString>("segundo");
        QTest::addColumn<bool>("aLaVez");
        QTest::addColumn<QString>("rechazo"); // what the second user reads
        const QString febrero = QStringLiteral("Otro usuario ya registró el pago de Febrero de 2024");
        QTest::newRow("rango, luego un mes dentro") << "" << "enero a marzo" << "febrero" << false
                                                    << "asentar un mes que ya fue previamente generado";
        QTest::newRow("rango y un mes dentro a la vez") << "" << "enero a marzo" << "febrero" << true << febrero;
        QTest::newRow("garantizado: dos pagos al propietario") << "enero cobrado" << "pago al propietario" << "pago al propietario" << true << febrero;
        QTest::newRow("garantizado: dos liquidaciones") << "enero cobrado" << "liquidación" << "liquidación" << true << febrero;
        QTest::newRow("garantizado: pago al propietario y liquidación") << "enero cobrado" << "pago al propietario" << "liquidación" << true
                                                                          << febrero;
        QTest::newRow("inquilino, luego garantizado preparado antes") << "enero cobrado" << "inquilino" << "pago al propietario" << false << febrero;
        QTest::newRow("inquilino y garantizado a la vez") << "enero cobrado" << "inquilino" << "liquidación" << true << febrero;
        QTest::newRow("garantizado y luego el inquilino") << "enero cobrado" << "pago al propietario" << "inquilino" << false
                                                          << "asentar un mes que ya fue previamente generado";
        QTest::newRow("garantizado e inquilino a la vez") << "enero cobrado" << "liquidación" << "inquilino" << true << febrero;
        QTest::newRow("cuota leída antes del pago de otro") << "enero cobrado" << "inquilino" << "inquilino, mes siguiente" << true
                                                            << "Otro usuario ya registró la cuota 2 de este alquiler";
        QTest::newRow("cuota leída antes, guardada después") << "enero cobrado" << "inquilino" << "inquilino, mes siguiente" << false
                                                             << "Otro usuario ya registró la cuota 2 de este alquiler";
        QTest::newRow("el inquilino asienta dos veces un mes garantizado")
            << "febrero garantizado" << "asentar garantizado" << "asentar garantizado" << true
            << "Otro usuario ya asentó el pago del inquilino de Febrero de 2024";
        QTest::newRow("asentado, luego asentado otra vez") << "febrero garantizado" << "asentar garantizado" << "asentar garantizado" << false
                                                           << "Otro usuario ya asentó el pago del inquilino de Febrero de 2024";
    }
    void carreras()
    {
        QFETCH(QString, antes);
        QFETCH(QString, primero);
        QFETCH(QString, segundo);
        QFETCH(bool, aLaVez);
        QFETCH(QString, rechazo);
        TBaseDePrueba base;
        EjecutarSQL(QStringLiteral("UPDATE SeriesRecibos SET sucursal = 1, recibo = 0 WHERE idEmpresa = 1"));
        const int alquiler = Contrato(!antes.isEmpty());
        const bool garantizado = antes == QLatin1String("febrero garantizado");
        if (garantizado) PagoAlPropietario(alquiler)();
        const TGuardado uno = Abrir(primero, alquiler), otro = Abrir(segundo, alquiler);
        QString error;
        if (aLaVez) {
            error = Carrera::SegundoUsuario(uno, otro);
        } else {
            uno();
            try {
                otro();
            } catch (const EZupel &e) {
                error = e.Mensaje();
            }
        }
        QVERIFY2(error.contains(rechazo), qPrintable(error));
        QCOMPARE(Repetidos(alquiler), QStringList());
        // The refused save spent no receipt number of either series.
        const bool inquilino = DelInquilino(primero);
        QCOMPARE(Escalar(QStringLiteral("SELECT recibo FROM SeriesRecibos WHERE idEmpresa = 1 AND tipo = 'I'")).toInt(), inquilino ? 1 : 0);
        QCOMPARE(ContadorProp().toInt(), (inquilino ? 0 : 1) + (garantizado ? 1 : 0));
    }

    // One window lists a guaranteed month once: adding it again is refused
    // and the save pays it out once.
    void garantizadoDosVecesEnUnaVentana_data()
    {
        QTest::addColumn<bool>("liquidacion");
        QTest::newRow("pago al propietario") << false;
        QTest::newRow("liquidación") << true;
    }
    void garantizadoDosVecesEnUnaVentana()
    {
        QFETCH(bool, liquidacion);
        TBaseDePrueba base;
        const int alquiler = Contrato(true);
        const TPagoGarantizado g = Garantizado(alquiler, 2);
        TDMPagoAPropietario pago;
        TFDMLiquidacionPropABM liq;
        liq.Inicializar(TModoLiquidacionPropABM::Alta, 0);
        liq.SetPropietario(Propietario(alquiler));
        liq.SetPeriodo({2, 2024, 0, 0});
        liq.SetFecha(Hoy);
        auto agregar = [&] {
            if (liquidacion) liq.AgregarAlquilerGarantizado(g);
            else pago.AgregarAlquilerGarantizado(g);
        };
        agregar();
        try {
            agregar();
            QFAIL("the same month was listed twice");
        } catch (const EZupel &e) {
            QVERIFY2(e.Mensaje().contains(QStringLiteral("Febrero de 2024 de este alquiler ya está en la lista")), qPrintable(e.Mensaje()));
        }
        if (liquidacion) {
            QCOMPARE(int(liq.Alquileres().size()), 1);
            liq.AsentarLiquidacion();
        } else {
            QCOMPARE(int(pago.Alquileres().size()), 1);
            QCOMPARE(pago.TotalAlquileres(), g.total);
            pago.Guardar(DatosDeFebrero(alquiler, pago));
        }
        QCOMPARE(Contar(QStringLiteral("PagosAlquilerEnc"), QStringLiteral("pagado = 0")), 1);
    }

    // The marks a save sets on what its lines collect: one another user's
    // payment set meanwhile is not taken over; the save fails whole.
    void marcas_data()
    {
        QTest::addColumn<QString>("marca");
        QTest::addColumn<bool>("garantizado");
        for (const bool g : {false, true})
            for (const char *m : {"adelanto", "concepto", "gasto del contrato"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(m), g ? QStringLiteral("mes garantizado")
                                                                                           : QStringLiteral("pago del inquilino"))))
                    << QString::fromLatin1(m) << g;
    }
    void marcas()
    {
        QFETCH(QString, marca);
        QFETCH(bool, garantizado);
        TBaseDePrueba base;
        const int alquiler = Contrato(true);
        const QVariantMap v{{QStringLiteral("a"), alquiler}};
        const int adelanto = Insertar(QStringLiteral("INSERT INTO AdelantosAlquiler (idAlquiler, descripcion, monto, mes, anio, idEmpresa) "
                                                     "VALUES (:a, 'Adelanto Febrero', 300, 2, 2024, 1) RETURNING idAdelanto"), v);
        const int concepto = Insertar(QStringLiteral("INSERT INTO ConceptosProgramadosInquilinos (idAlquiler, descripcion, mes, anio, "
                                                     "monto, idEmpresa) VALUES (:a, 'Pintura', 2, 2024, 700, 1) RETURNING idConcepto"), v);
        const int gasto = Insertar(QStringLiteral("INSERT INTO GastosNuevoAlquiler (idAlquiler, descripcion, monto, cobrarEnNroPago, "
                                                  "idEmpresa) VALUES (:a, 'Sellado', 200, 2, 1) RETURNING idGasto"), v);
        // February opened with its three lines (a guaranteed month as the
        // owner payment window prepares it).
        TFDMPagoAlquiler dm;
        dm.GetAlquiler().Cargar(alquiler);
        TPagoAlquilerABM reglas(dm);
        if (garantizado) reglas.SetModoGarantizado(false);
        reglas.Inicializar(TModoPagoAlquilerABM::Alta, 0, Hoy);
        QCOMPARE(int(dm.Lineas().size()), 3);
        TDMPagoAPropietario pagoProp;
        if (garantizado) pagoProp.AgregarAlquilerGarantizado(reglas.AsentarPagoGarantizado());
        // Meanwhile another user's payment took it.
        const int ajeno = Pago(alquiler, {});
        QString tabla, clave, columna;
        int id = 0;
        if (marca == QLatin1String("adelanto")) {
            tabla = QStringLiteral("AdelantosAlquiler"), clave = QStringLiteral("idAdelanto"), columna = QStringLiteral("idPagoAplicado");
            id = adelanto;
        } else if (marca == QLatin1String("concepto")) {
            tabla = QStringLiteral("ConceptosProgramadosInquilinos"), clave = QStringLiteral("idConcepto");
            columna = QStringLiteral("idPagoAplicado");
            id = concepto;
        } else {
            tabla = QStringLiteral("GastosNuevoAlquiler"), clave = QStringLiteral("idGasto"), columna = QStringLiteral("idPagoCobrado");
            id = gasto;
        }
        EjecutarSQL(QStringLiteral("UPDATE %1 SET %2 = :p WHERE %3 = :id").arg(tabla, columna, clave),
                    {{QStringLiteral("p"), ajeno}, {QStringLiteral("id"), id}});
        const int pagos = Contar(QStringLiteral("PagosAlquilerEnc"));
        try {
            if (garantizado) {
                pagoProp.Guardar(DatosDeFebrero(alquiler, pagoProp));
            } else {
                reglas.GrabarPago(QStringLiteral("10:00"));
            }
            QFAIL("the mark was taken over");
        } catch (const EZupel &e) {
            QVERIFY2(e.Mensaje().startsWith(QStringLiteral("Otro usuario ya ")) && e.Mensaje().contains(QStringLiteral("en otro pago")),
                     qPrintable(e.Mensaje()));
        }
        QCOMPARE(Contar(QStringLiteral("PagosAlquilerEnc")), pagos);
        QCOMPARE(Escalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :id").arg(columna, tabla, clave), {{QStringLiteral("id"), id}}).toInt(),
                 ajeno);
    }
};

HALVORIN_PRUEBA_SIN_VENTANAS(TstCobroUnico)
#include "tst_cobro_unico.moc"
