// A tenant payment saved through the registered payment window while the
// office's server restarts: the save is refused in Spanish (the server was
// lost, nothing of it written, try again), the window stays open with what
// the user typed, and the same save from the same window then goes through
// with the next receipt number. Starts its own server.
#include "FixturaCobranzas.h"
#include "MensajesGuionados.h"
#include "ServidorPostgres.h"
#include "collections/rules/DialogosCobranzas.h"
#include "collections/windows/ImpresionRecibo.h"
#include "collections/windows/PagoAlquilerABM.h"
#include "collections/windows/RegistroCobranzas.h"
#include "db/DM.h"
#include "session/Globales.h"
#include "windows/RegistroVentanas.h"
#include <QApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace FixturaCobranzas;
using TTipo = IServicioMensajes::TTipo;

class TstReconexionPago : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        RegistroCobranzas::Registrar();
        ImpresionRecibo::SetImpresora([](const TDocumentoImp &) {});
    }

    // The server restarted before the save, or still down at the first try
    // and back before the second.
    void reintentoTrasPerderElServidor_data()
    {
        QTest::addColumn<bool>("vuelveAntes");
        QTest::newRow("reiniciado") << true;
        QTest::newRow("detenido durante el primer intento") << false;
    }
    void reintentoTrasPerderElServidor()
    {
        QFETCH(bool, vuelveAntes);
        TPrimarioConectado pg;
        const QString e = pg.Iniciar();
        QVERIFY2(e.isEmpty(), qPrintable(e));
        EjecutarSQL(QStringLiteral("INSERT INTO Usuarios (Nombre, Alias, Password, idGrupo, idEmpresa) "
                                   "VALUES ('Caja', 'caja@inmo.com', '', 1, 1)"));
        UsuarioActual.idUsuario = UsuarioActual.idGrupo = UsuarioActual.idEmpresa = 1;
        InicializarGlobales();
        const int alquiler = FixturaAlquiler::Contrato({{QStringLiteral("fecha"), QDate(2024, 1, 1)},
                                                        {QStringLiteral("fechaPrimerVto"), QDate(2024, 1, 10)},
                                                        {QStringLiteral("montoAlquiler"), QStringLiteral("1000")},
                                                        {QStringLiteral("porcMoraDiario"), QStringLiteral("0")}});
        EjecutarSQL(QStringLiteral("UPDATE SeriesRecibos SET sucursal = 3, recibo = 1249 WHERE idEmpresa = 1 AND tipo = 'I'"));

        TGuion guion;
        guion.s()
            .Esperar(TTipo::Error, QStringLiteral("No se pudo realizar la operación.\rSe perdió la conexión con el servidor de la "
                                                  "base de datos. Nada de esta operación quedó guardado: puede intentarla de nuevo"))
            .Esperar(TTipo::Confirmacion, QStringLiteral("desea imprimirlo"), 0);
        const QString obs = QStringLiteral("Pagó en efectivo, en la caja");
        bool abiertaTrasLaFalla = false;
        QString tipeadoTrasLaFalla, totalTrasLaFalla;
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<TFPagoAlquilerABM *>(QApplication::activeModalWidget());
            if (!d) return;
            d->MObs->setPlainText(obs);
            pg.servidor.Detener();
            if (vuelveAntes) QVERIFY(pg.servidor.Reanudar().isEmpty());
            d->AAceptarExecute();
            abiertaTrasLaFalla = d->isVisible() && d->result() != QDialog::Accepted;
            tipeadoTrasLaFalla = d->MObs->toPlainText();
            totalTrasLaFalla = d->lbTotal->text();
            if (!vuelveAntes) {
                QCoreApplication::processEvents(); // the cashier reads the message
                QVERIFY(pg.servidor.Reanudar().isEmpty());
            }
            d->AAceptarExecute();
        });
        const auto r = RegistroVentanas::AbrirDialogo(DialogosCobranzas::PagoAlquilerABM, nullptr, {.modo = TModoPagoAlquilerABM::Alta, .idAlquiler = alquiler});
        QVERIFY2(guion.s().Completo(), qPrintable(guion.s().fallo + u'|' + guion.s().mostrados.join(u'|')));
        QVERIFY(abiertaTrasLaFalla);
        QCOMPARE(tipeadoTrasLaFalla, obs);
        QCOMPARE(totalTrasLaFalla, QStringLiteral("1.000,00"));
        QVERIFY(r.has_value());
        const QVariantMap pago{{QStringLiteral("p"), r->idPago}};
        QCOMPARE(Escalar(QStringLiteral("SELECT numRecibo FROM PagosAlquilerEnc WHERE idPago = :p"), pago).toString(),
                 QStringLiteral("0003-00001250"));
        QCOMPARE(Escalar(QStringLiteral("SELECT obs FROM PagosAlquilerEnc WHERE idPago = :p"), pago).toString(), obs);
        QCOMPARE(Contar(QStringLiteral("PagosAlquilerEnc")), 1);
        QCOMPARE(Escalar(QStringLiteral("SELECT recibo FROM SeriesRecibos WHERE idEmpresa = 1 AND tipo = 'I'")).toInt(), 1250);
    }
};

QTEST_MAIN(TstReconexionPago)
#include "tst_reconexion_pago.moc"
