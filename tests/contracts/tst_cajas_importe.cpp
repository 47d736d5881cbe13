// Every amount box of the program's windows reads what is typed or pasted
// the same way, under the C and the Argentine locale: a digit beyond the
// two decimals is refused and never takes the separator with it, the
// thousands grouping people write is understood, letters and unreadable
// texts are refused with the reason and the previous value comes back,
// negatives only where the box takes them, one ceiling everywhere. Then
// what two windows store from their boxes: the request's price range and
// the commission percentage of an operation.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "../clients/FixturaSolicitudes.h"
#include "MensajesGuionados.h"
#include "clients/windows/AjustesPreciosInmuebles.h"
#include "clients/windows/CampoPersona.h"
#include "clients/windows/FiltrosInmuebles.h"
#include "clients/windows/GastoFijoDeInmuebleABM.h"
#include "clients/windows/OperacionInmuebleABM.h"
#include "clients/windows/SolicitudABM.h"
#include "contracts/windows/AjusteABM.h"
#include "contracts/windows/AlquilerABM.h"
#include "contracts/windows/AlquilerTemporalABM.h"
#include "contracts/windows/GastoContratoABM.h"
#include "contracts/windows/PagoAlquilerTmpABM.h"
#include "contracts/windows/RenegociacionABM.h"
#include "contracts/windows/ReservaDeAlquilerABM.h"
#include "db/Consulta.h"
#include "session/Globales.h"
#include "widgets/ZupelFloatEdit.h"
#include "windows/ImpresionGenerica.h"
#include "windows/ParametrosProyecto.h"
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QScopeGuard>
#include <QTest>
#include <functional>
#include <memory>

using Tipo = IServicioMensajes::TTipo;

namespace {
// Every window that holds amount boxes, built as the program builds them.
std::vector<std::pair<const char *, std::function<QWidget *()>>> Ventanas()
{
    return {
        {"parámetros", [] { return new TFParametrosProyecto; }},
        {"comprobante genérico", [] { return new TFImpresionGenerica; }},
        {"operación del inmueble", [] { return new TFOperacionInmuebleABM; }},
        {"gasto fijo del inmueble", [] { return new TFGastoFijoDeInmuebleABM; }},
        {"ajuste de precios", [] { return new TFAjustesPreciosInmuebles; }},
        {"filtros de inmuebles", [] { return new TFFiltrosInmuebles; }},
        {"solicitud", [] { return new TFSolicitudABM; }},
        {"contrato", [] { return new TFAlquilerABM; }},
        {"gasto del contrato", [] { return new TFGastoContratoABM; }},
        {"escalón", [] { return new TFAjusteABM; }},
        {"renegociación", [] { return new TFRenegociacionABM; }},
        {"reserva", [] { return new TFReservaDeAlquilerABM; }},
        {"alquiler temporal", [] { return new TFAlquilerTemporalABM; }},
        {"pago de alquiler temporal", [] { return new TFPagoAlquilerTmpABM; }},
    };
}

void Foco(QWidget *w, QEvent::Type tipo)
{
    QFocusEvent e(tipo, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
}
}

class TstCajasImporte : public QObject {
    Q_OBJECT
    std::unique_ptr<TBaseDePrueba> base;

private slots:
    void initTestCase() { base = std::make_unique<TBaseDePrueba>(); }
    void cleanupTestCase() { base.reset(); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // Each row: what is typed or pasted into a box showing 2 decimals that
    // holds 7,00, and what it holds after the user leaves it: the value in C
    // notation, or "" when it is refused (a message with the reason, 7
    // back). `negativo` is what a box that takes negatives holds instead.
    void cadaCajaDeImporte_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("pegado");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("negativo");
        QTest::addColumn<QString>("motivo");
        const QString decimales = QStringLiteral("más decimales");
        for (const char *loc : {"C", "es_AR"}) {
            const QString l = QString::fromLatin1(loc);
            const bool ar = l == QLatin1String("es_AR");
            auto fila = [&](const char *nombre, bool pegado, const QString &texto, const QString &valor, QString negativo = {},
                            const QString &motivo = {}) {
                if (negativo.isNull()) negativo = valor;
                QTest::addRow("%s %s %s", loc, pegado ? "pegado" : "tipeado", nombre) << l << pegado << texto << valor << negativo << motivo;
            };
            fila("coma decimal", false, "1500,50", "1500.5");
            fila("punto decimal", false, "1500.50", "1500.5");
            // The third decimal typed is refused; the separator stays.
            fila("tercer decimal", false, ar ? "12,3456" : "12.3456", "12.34");
            fila("miles y decimales", false, ar ? "1.500,50" : "1,500.50", "1500.5");
            fila("miles", false, ar ? "1.500" : "1,500", "1500");
            // The other separator with more than three digits is neither a group nor two decimals.
            fila("separador ajeno largo", false, ar ? "12.3456" : "12,3456", "12345");
            fila("letras", false, "15x00,5", "1500.5");
            fila("menos", false, "-5", "5", "-5");
            fila("sobre el tope", false, "1000000000000", "", "", "El valor debe estar entre");
            fila("el tope", false, ar ? "999999999999,99" : "999999999999.99", "999999999999.99");
            fila("miles y decimales", true, "1.500,50", "1500.5");
            fila("miles y decimales en inglés", true, "1,500.50", "1500.5");
            fila("con espacios", true, " 2 500,75 ", "2500.75");
            fila("cuatro decimales", true, "12,3456", "", "", decimales);
            // Where the point is the decimal separator, "1.500" has three decimals.
            fila("miles", true, "1.500", ar ? "1500" : "", ar ? "1500" : "", ar ? QString() : decimales);
            fila("letras", true, "abc", "", "", "no es un número válido");
            fila("negativo", true, "-5", "", "-5", "no admite importes negativos");
            fila("sobre el tope", true, "1.000.000.000.000", "", "", "El valor debe estar entre");
        }
    }
    void cadaCajaDeImporte()
    {
        QFETCH(QString, locale);
        QFETCH(bool, pegado);
        QFETCH(QString, texto);
        QFETCH(QString, valor);
        QFETCH(QString, negativo);
        QFETCH(QString, motivo);
        QLocale::setDefault(QLocale(locale));
        QStringList fallas;
        int cajas = 0;
        for (const auto &[nombre, crear] : Ventanas()) {
            std::unique_ptr<QWidget> ventana(crear());
            int indice = 0;
            for (TFloatEdit *caja : ventana->findChildren<TFloatEdit *>()) {
                ++indice;
                if (caja->Digits() != 2) continue; // percentages with their own decimals
                ++cajas;
                QString esperado = caja->Min() < 0 ? negativo : valor, porque = motivo;
                // A percentage ends at 100; every amount at the one ceiling.
                const QString donde = QStringLiteral("%1, caja %2: ").arg(QString::fromUtf8(nombre)).arg(indice);
                QVERIFY2(caja->Max() == TFloatEdit::ImporteMaximo || caja->Max() <= 100, qPrintable(donde + QStringLiteral("otro tope")));
                if (!esperado.isEmpty() && (esperado.toDouble() > caja->Max() || esperado.toDouble() < caja->Min())) {
                    esperado.clear();
                    porque = QStringLiteral("El valor debe estar entre");
                }
                // A box the window enables later (a paid amount once "paid" is ticked) is tested as enabled.
                for (QWidget *w = caja; w && w != ventana.get(); w = w->parentWidget()) w->setEnabled(true);
                caja->setReadOnly(false);
                caja->SetValue(7);
                Foco(caja, QEvent::FocusIn);
                caja->selectAll();
                if (pegado) {
                    QGuiApplication::clipboard()->setText(texto);
                    QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
                } else {
                    QTest::keyClicks(caja, texto);
                }
                auto guion = std::make_shared<TMensajesGuionados>();
                if (esperado.isEmpty()) guion->Esperar(Tipo::Informacion, porque);
                const auto previo = Mensajes::Instalar(guion);
                Foco(caja, QEvent::FocusOut);
                Mensajes::Instalar(previo);
                const Currency leido = caja->Importe();
                const Currency debido = Currency::Parse(esperado.isEmpty() ? QStringLiteral("7") : esperado);
                if (!guion->fallo.isEmpty() || !guion->Completo())
                    fallas << donde + (guion->fallo.isEmpty() ? QStringLiteral("no explicó el rechazo") : guion->fallo);
                else if (leido != debido)
                    fallas << donde + QStringLiteral("«%1» quedó %2, se esperaba %3").arg(caja->text(), leido.ToString(), debido.ToString());
            }
        }
        QVERIFY(cajas > 0);
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(u'\n')));
    }

    // The request's price range is read by the amount box and stored exactly.
    void rangoDePreciosDeLaSolicitud()
    {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        FixturaSolicitudes::Base();
        const int ana = Fixtura::Persona(QStringLiteral("Ana"));
        TFSolicitudABM d;
        d.Inicializar(u'A', 0);
        d.CampoSolicitante->SetIdPersona(ana);
        d.DBMLCBTipo->setCurrentIndex(d.DBMLCBTipo->findData(1));
        d.CBRangoDePrecios->setChecked(true);
        for (auto [caja, texto] : {std::pair{d.MFEPrecioDesde, "200.000"}, std::pair{d.MFEPrecioHasta, "300000,50"}}) {
            Foco(caja, QEvent::FocusIn);
            caja->selectAll();
            QTest::keyClicks(caja, QString::fromLatin1(texto));
            Foco(caja, QEvent::FocusOut);
        }
        QTest::keyClicks(d.MFEPrecioHasta, QStringLiteral("x")); // letters never get in
        d.AAceptarExecute();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        TConsulta q(QStringLiteral("SELECT precioDesde, precioHasta FROM SL_Solicitudes WHERE idSolicitud = :id"));
        q.Bind(QStringLiteral("id"), d.IdSolicitud());
        q.Exec();
        QVERIFY(q.Next());
        QCOMPARE(Currency::FromVariant(q.Valor(0)), Currency::FromInt(200000));
        QCOMPARE(Currency::FromVariant(q.Valor(1)), Currency::Parse(QStringLiteral("300000.5")));
    }

    // The percentage typed is the one kept, not the one the rounded amount gives back.
    void porcentajeDeComisionTipeado()
    {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        TFOperacionInmuebleABM d;
        d.Inicializar(u'A', 0, {}, false);
        const auto tipear = [](TFloatEdit *caja, const QString &texto) {
            Foco(caja, QEvent::FocusIn);
            caja->selectAll();
            QTest::keyClicks(caja, texto);
            Foco(caja, QEvent::FocusOut);
        };
        tipear(d.FEPrecio, QStringLiteral("1500,50"));
        tipear(d.FEPorcComision, QStringLiteral("5"));
        QCOMPARE(d.FEMontoComision->Importe(), Currency::Parse(QStringLiteral("75.03")));
        d.FEMontoComisionExit(); // leaving the amount untouched
        d.AAceptarExecute();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.Terminos().porcComisionInmo, Currency::FromInt(5));
    }
};

HALVORIN_PRUEBA(TstCajasImporte)
#include "tst_cajas_importe.moc"
