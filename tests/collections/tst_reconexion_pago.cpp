// Money saved through the program's windows while the database fails under
// them. On a real PostgreSQL server reached through a network made to fail
// (the answer to the COMMIT swallowed, the connection dropped just after
// that answer, a network that stops answering, the session ended on the
// server, the server restarted): a tenant payment, a
// cash entry, a credit on a tenant's account and a settlement are stored
// once, with the receipt number the user is told and printed, and the user
// is told the truth each time (stored, not stored, or not known yet); a
// retry never stores them twice. On the
// embedded database: a file the program may not write is worked read-only,
// a full disk and a database kept busy past the wait are told as such, and
// the retry stores once. Starts its own servers.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "FixturaCobranzas.h"
#include "MensajesGuionados.h"
#include "../support/ProxyPostgres.h"
#include "ServidorPostgres.h"
#include "collections/rules/DialogosCobranzas.h"
#include "collections/windows/CtaCteInquilino.h"
#include "collections/windows/ImpresionRecibo.h"
#include "collections/windows/PagoAlquilerABM.h"
#include "collections/windows/RegistroCobranzas.h"
#include "base/Configuracion.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "db/EstadoConexion.h"
#include "ledger/rules/EntradaSalida.h"
#include "owners/windows/LiquidacionPropABM.h"
#include "owners/windows/RegistroPropietarios.h"
#include "sales_cash/windows/EntradaSalidaABM.h"
#include "sales_cash/windows/RegistroVentasCaja.h"
#include "session/Globales.h"
#include "widgets/Escritura.h"
#include "widgets/ZupelFloatEdit.h"
#include "windows/RegistroVentanas.h"
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/fsuid.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace FixturaCobranzas;
using TTipo = IServicioMensajes::TTipo;

namespace {
const QString Perdida = QStringLiteral("Se perdió la conexión con el servidor de la base de datos.");
const QString SinServidor = QStringLiteral("Se perdió la conexión con el servidor de la base de datos");
const QString NadaGuardado = QStringLiteral("No se pudo realizar la operación.\rSe perdió la conexión con el servidor de la base de "
                                            "datos. Nada de esta operación quedó guardado: puede intentarla de nuevo");
const QString NoSeSabe = QStringLiteral("Se perdió la conexión con el servidor de la base de datos cuando confirmaba la operación, "
                                        "y no se pudo saber si quedó guardada. Vuelva a intentarla cuando el servidor responda");
const QString YaGuardada = QStringLiteral("Esta operación ya había quedado guardada");
const QString GuardadaAlTerminar = QStringLiteral("La operación quedó guardada, pero se perdió la conexión");

void Usuario()
{
    EjecutarSQL(QStringLiteral("INSERT INTO Usuarios (Nombre, Alias, Password, idGrupo, idEmpresa) VALUES ('Caja', 'caja@inmo.com', '', 1, 1)"));
    UsuarioActual.idUsuario = UsuarioActual.idGrupo = UsuarioActual.idEmpresa = 1;
    UsuarioActual.permiteAlta = UsuarioActual.permiteModificacion = UsuarioActual.permiteBaja = true;
    InicializarGlobales();
}

// The saves of money, each through its own window on data made for it.
enum class TGuardado { PagoInquilino, EntradaCaja, CreditoCuenta, Liquidacion };

class TVentanaDeGuardado {
public:
    explicit TVentanaDeGuardado(TGuardado g) : m_guardado(g)
    {
        EjecutarSQL(QStringLiteral("UPDATE SeriesRecibos SET sucursal = 3, recibo = 1249 WHERE idEmpresa = 1 AND tipo = 'I'"));
        EjecutarSQL(QStringLiteral("UPDATE SeriesRecibos SET sucursal = 1, recibo = 41 WHERE idEmpresa = 1 AND tipo = 'P'"));
        CargarParametros();
        switch (g) {
        case TGuardado::PagoInquilino: AbrirPago(); break;
        case TGuardado::EntradaCaja: AbrirEntrada(); break;
        case TGuardado::CreditoCuenta: AbrirCredito(); break;
        case TGuardado::Liquidacion: AbrirLiquidacion(); break;
        }
    }

    void Aceptar()
    {
        if (m_pago) m_pago->AAceptarExecute();
        if (m_entrada) m_entrada->AAceptarExecute();
        if (m_credito) m_credito->AAceptarExecute();
        if (m_liquidacion) m_liquidacion->AAceptarExecute();
    }
    bool Aceptada() const { return Ventana()->result() == QDialog::Accepted; }
    // The receipt printed by the save, if the save prints one.
    QStringList impresos;
    // The rows the save stores, in its own table.
    int Filas() const
    {
        switch (m_guardado) {
        case TGuardado::PagoInquilino: return Contar(QStringLiteral("PagosAlquilerEnc"), QStringLiteral("idAlquiler = %1").arg(m_alquiler));
        case TGuardado::EntradaCaja: return Contar(QStringLiteral("ENTRADA_SALIDA"), QStringLiteral("Concepto = '%1'").arg(m_concepto));
        case TGuardado::CreditoCuenta: return Contar(QStringLiteral("MovimientosCtaCte"), QStringLiteral("idPersona = %1").arg(m_persona));
        case TGuardado::Liquidacion:
            return Contar(QStringLiteral("LiquidacionesPropietarios"), QStringLiteral("idPropietario = %1").arg(m_propietario));
        }
        return -1;
    }
    // Its receipt numbers as stored, and the id the window answers.
    QString Recibos() const
    {
        const QString sql = m_guardado == TGuardado::PagoInquilino
                                ? QStringLiteral("SELECT numRecibo FROM PagosAlquilerEnc WHERE idAlquiler = %1").arg(m_alquiler)
                                : QStringLiteral("SELECT E.numRecibo FROM PagosAlquilerPropEnc E JOIN LiquidacionesPropietarios L "
                                                 "ON L.idLiquidacion = E.idLiquidacion WHERE L.idPropietario = %1").arg(m_propietario);
        if (m_guardado == TGuardado::EntradaCaja || m_guardado == TGuardado::CreditoCuenta) return {};
        QStringList r;
        TConsulta q(sql);
        q.Exec();
        while (q.Next()) r << q.Valor(0).toString();
        return r.join(QStringLiteral(", "));
    }
    int IdRespuesta() const
    {
        if (m_pago) return m_pago->GetIdPago();
        if (m_entrada) return m_entrada->IdEntradaSalida();
        if (m_credito) return m_credito->Datos().idMovimiento;
        return m_liquidacion->GetIdLiquidacion();
    }
    int IdGuardado() const
    {
        switch (m_guardado) {
        case TGuardado::PagoInquilino:
            return Escalar(QStringLiteral("SELECT idPago FROM PagosAlquilerEnc WHERE idAlquiler = %1").arg(m_alquiler)).toInt();
        case TGuardado::EntradaCaja:
            return Escalar(QStringLiteral("SELECT idEntradaSalida FROM ENTRADA_SALIDA WHERE Concepto = '%1'").arg(m_concepto)).toInt();
        case TGuardado::CreditoCuenta:
            return Escalar(QStringLiteral("SELECT idMovimiento FROM MovimientosCtaCte WHERE idPersona = %1").arg(m_persona)).toInt();
        case TGuardado::Liquidacion:
            return Escalar(QStringLiteral("SELECT idLiquidacion FROM LiquidacionesPropietarios WHERE idPropietario = %1").arg(m_propietario))
                .toInt();
        }
        return -1;
    }
    // What the user reads once the save is stored, receipt numbers aside.
    void EsperarGuardado(TMensajesGuionados &g) const
    {
        if (m_guardado == TGuardado::PagoInquilino) g.Esperar(TTipo::Confirmacion, TPagoAlquilerABM::PreguntaImprimir, 1);
    }
    // The same when the connection dropped just after the COMMIT was
    // answered: a save that reads back what it stored (the settlement, its
    // invoices) meets the loss there, and says it is stored.
    void EsperarGuardadoTrasCaida(TMensajesGuionados &g) const
    {
        if (m_guardado == TGuardado::Liquidacion) g.Esperar(TTipo::Informacion, GuardadaAlTerminar);
        EsperarGuardado(g);
    }
    QString Recibo() const
    {
        switch (m_guardado) {
        case TGuardado::PagoInquilino: return QStringLiteral("0003-00001250");
        case TGuardado::EntradaCaja:
        case TGuardado::CreditoCuenta: return {};
        case TGuardado::Liquidacion: return QStringLiteral("0001-00000042");
        }
        return {};
    }

private:
    QDialog *Ventana() const
    {
        if (m_pago) return m_pago.get();
        if (m_entrada) return m_entrada.get();
        if (m_credito) return m_credito.get();
        return m_liquidacion.get();
    }
    void AbrirPago()
    {
        m_alquiler = FixturaAlquiler::Contrato({{QStringLiteral("fecha"), QDate(2024, 1, 1)},
                                                {QStringLiteral("fechaPrimerVto"), QDate(2024, 1, 10)},
                                                {QStringLiteral("montoAlquiler"), QStringLiteral("1000")},
                                                {QStringLiteral("porcMoraDiario"), QStringLiteral("0")}});
        m_pago = std::make_unique<TFPagoAlquilerABM>();
        m_pago->SetImpresor([this](const TDatosRecibo &d, const TAlquiler &, bool) { impresos << d.nroRecibo; });
        m_pago->Inicializar(TModoPagoAlquilerABM::Alta, 0, m_alquiler);
        m_pago->MObs->setPlainText(QStringLiteral("Pagó en efectivo, en la caja"));
    }
    void AbrirEntrada()
    {
        static int n = 0;
        m_concepto = QStringLiteral("Aporte de caja %1").arg(++n);
        m_entrada = std::make_unique<TFEntradaSalidaABM>();
        m_entrada->Inicializar(TModoEntradaSalidaABM::Alta, EntradaSalida::Entrada, -1);
        m_entrada->EConcepto->setText(m_concepto);
        m_entrada->EMonto->setText(QStringLiteral("350"));
    }
    // A credit of 500 on a tenant's account, without a voucher.
    void AbrirCredito()
    {
        m_persona = FixturaAlquiler::Persona(QStringLiteral("Inquilina"));
        m_credito = std::make_unique<TFMovimientoABM>();
        m_credito->Inicializar(TModoMovimientoABM::Alta, 0);
        m_credito->SetPersona(m_persona);
        m_credito->SetDatosMovimiento(MovimientoABM::Credito, QStringLiteral("Saldo a favor"), false, Currency::FromInt(500),
                                      QDate::currentDate());
    }
    // An owner's contract with January's rent of 20,000 collected.
    void AbrirLiquidacion()
    {
        const int alquiler = FixturaAlquiler::Contrato({{QStringLiteral("montoAlquiler"), QStringLiteral("20000")}});
        m_propietario = Propietario(alquiler);
        const int pago = Pago(alquiler, {{QStringLiteral("NroPago"), 1}, {QStringLiteral("NroMesPagado"), 1},
                                         {QStringLiteral("AnioPagado"), 2024}, {QStringLiteral("fecha"), QDate(2024, 1, 10)},
                                         {QStringLiteral("montoAlquiler"), QStringLiteral("20000")},
                                         {QStringLiteral("montoAlquilerConDesctos"), QStringLiteral("20000")},
                                         {QStringLiteral("idMoneda"), 1}, {QStringLiteral("porcComisionInmo"), QStringLiteral("6")},
                                         {QStringLiteral("porcComisionFacturable"), QStringLiteral("5")},
                                         {QStringLiteral("total"), QStringLiteral("20000")}});
        m_liquidacion = std::make_unique<TFLiquidacionPropABM>();
        m_liquidacion->SetHoy(QDate(2024, 2, 5));
        m_liquidacion->Inicializar(TModoLiquidacionPropABM::Alta, 0);
        m_liquidacion->SetPropietario(m_propietario);
        m_liquidacion->SetPeriodo({1, 2024, 0, 0});
        m_liquidacion->AgregarPagoAlquiler(pago);
        m_liquidacion->SetPreguntarImprimirResumen(false);
        QVERIFY(m_liquidacion->GenerarLiquidacion());
    }

    TGuardado m_guardado;
    int m_alquiler = 0, m_propietario = 0, m_persona = 0;
    QString m_concepto;
    std::unique_ptr<TFPagoAlquilerABM> m_pago;
    std::unique_ptr<TFEntradaSalidaABM> m_entrada;
    std::unique_ptr<TFMovimientoABM> m_credito;
    std::unique_ptr<TFLiquidacionPropABM> m_liquidacion;
};

void FilasPorGuardado(std::function<void(const char *, TGuardado)> fila)
{
    fila("pago del inquilino", TGuardado::PagoInquilino);
    fila("entrada de caja", TGuardado::EntradaCaja);
    fila("crédito en cuenta corriente", TGuardado::CreditoCuenta);
    fila("liquidación", TGuardado::Liquidacion);
}

// A PostgreSQL server without TLS (the network in front reads the COMMIT),
// reached only through that network, with waits of a few seconds on a
// silent one. Made once for the rows that need it.
struct TServidorPorRed {
    TServidorPostgres servidor;
    TProxyPostgres red;
    QTemporaryDir dir;
    std::unique_ptr<TDM> dm;
    QString error;
    TServidorPorRed()
    {
        if ((error = servidor.IniciarPrimario(false)).isEmpty()) error = red.Iniciar(servidor.Puerto());
        if (!error.isEmpty()) return;
        TAlias a = servidor.Instalar(dir.path());
        a.servidor = red.Direccion();
        a.puerto = red.Puerto();
        TArchivoAlias().Guardar(a);
        for (const auto &[clave, valor] : {std::pair{"EsperaConexion", "20"}, {"KeepAliveInactividad", "1"}, {"KeepAliveIntervalo", "1"},
                                           {"KeepAliveIntentos", "2"}, {"EsperaRespuesta", "2"}})
            GuardarConfiguracion(Config::Seccion, QString::fromLatin1(clave), QString::fromLatin1(valor));
        dm = std::make_unique<TDM>();
        try {
            if (dm->Conectar() != TDM::TResultado::Primario) error = QStringLiteral("No se conectó al primario a través de la red.");
            else Usuario();
        } catch (const EZupel &e) {
            error = e.Mensaje();
        }
    }
    // Whether the program's connection answers, made again when a fault
    // left it lost (the program hears of a dropped connection at the first
    // statement it sends, as here).
    static bool Conectada()
    {
        QSqlDatabase db = QSqlDatabase::database(TDM::NombreConexion, false);
        QSqlQuery q(db);
        if (db.isOpen() && q.exec(QStringLiteral("SELECT 1"))) return true;
        TDM::AnotarFalla(db, q.lastError());
        return TDM::VolverAConectar(db);
    }
    // Restarts the server in place, as an administrator would.
    QStringList Reinicio() const
    {
        const QString carpeta = QFileInfo(servidor.ArchivoCA()).path();
        return {QStringLiteral("runuser"), QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"),
                TServidorPostgres::Binarios() + QStringLiteral("pg_ctl"), QStringLiteral("-D"), carpeta + QStringLiteral("/datos"),
                QStringLiteral("-l"), carpeta + QStringLiteral("/log"), QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("-w"),
                QStringLiteral("restart")};
    }
};

// A file system of a few megabytes of memory, mounted for one test, that the
// test can fill.
class TDiscoPequenio {
public:
    TDiscoPequenio()
    {
        if (::mount("tmpfs", QFile::encodeName(m_punto.path()).constData(), "tmpfs", 0, "size=64m") != 0)
            m_error = QStringLiteral("no se pudo montar un sistema de archivos pequeño (%1)").arg(QString::fromLocal8Bit(strerror(errno)));
    }
    ~TDiscoPequenio()
    {
        if (m_error.isEmpty()) ::umount2(QFile::encodeName(m_punto.path()).constData(), MNT_DETACH);
    }
    QString Error() const { return m_error; }
    QString Ruta() const { return m_punto.path(); }
    void Llenar()
    {
        QFile relleno(m_punto.filePath(QStringLiteral("relleno")));
        relleno.open(QIODevice::WriteOnly);
        const QByteArray bloque(64 * 1024, '\0');
        while (relleno.write(bloque) == bloque.size() && relleno.flush()) {
        }
    }
    void Vaciar() { QFile::remove(m_punto.filePath(QStringLiteral("relleno"))); }

private:
    QTemporaryDir m_punto;
    QString m_error;
};

// The files beside the database, with their modes.
QStringList Archivos(const QString &carpeta)
{
    QStringList r;
    for (const QFileInfo &f : QDir(carpeta).entryInfoList(QDir::Files | QDir::Hidden))
        r << QStringLiteral("%1 %2").arg(f.fileName()).arg(int(f.permissions()), 0, 16);
    return r;
}
}

class TstReconexionPago : public QObject {
    Q_OBJECT
    std::unique_ptr<TServidorPorRed> m_red;

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        RegistroCobranzas::Registrar();
        RegistroPropietarios::Registrar();
        RegistroVentasCaja::Registrar();
        ImpresionRecibo::SetImpresora([](const TDocumentoImp &) {});
    }
    void cleanupTestCase() { m_red.reset(); }
    void init() { Sesion::ModoLectura = false; }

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
        Usuario();
        const int alquiler = FixturaAlquiler::Contrato({{QStringLiteral("fecha"), QDate(2024, 1, 1)},
                                                        {QStringLiteral("fechaPrimerVto"), QDate(2024, 1, 10)},
                                                        {QStringLiteral("montoAlquiler"), QStringLiteral("1000")},
                                                        {QStringLiteral("porcMoraDiario"), QStringLiteral("0")}});
        EjecutarSQL(QStringLiteral("UPDATE SeriesRecibos SET sucursal = 3, recibo = 1249 WHERE idEmpresa = 1 AND tipo = 'I'"));

        TGuion guion;
        guion.s().Esperar(TTipo::Error, NadaGuardado).Esperar(TTipo::Confirmacion, QStringLiteral("desea imprimirlo"), 0);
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

    // Each save of money, with the network failing at its COMMIT. Stored by
    // the server and its answer lost with the connection: the program,
    // connected again, finds it stored and goes on as saved (the receipt
    // printed with its number). Stored, and the network silent past the
    // waits: the user is told it is not known whether it was stored; once
    // the network answers, the retry finds it and says so with its receipt,
    // and writes nothing. Stored and answered, and the connection dropped
    // just after: told as stored, the receipt printed. The session ended or
    // the server restarted before
    // the COMMIT reached it: not stored, said so, and the retry stores it
    // once with the same number.
    void fallaAlConfirmar_data()
    {
        QTest::addColumn<int>("guardado");
        QTest::addColumn<QString>("falla");
        FilasPorGuardado([](const char *nombre, TGuardado g) {
            for (const char *falla : {"cortar", "caer", "silencio", "matar", "reiniciar"})
                QTest::addRow("%s, %s", nombre, falla) << int(g) << QString::fromLatin1(falla);
        });
    }
    void fallaAlConfirmar()
    {
        QFETCH(int, guardado);
        QFETCH(QString, falla);
        if (!m_red) m_red = std::make_unique<TServidorPorRed>();
        QVERIFY2(m_red->error.isEmpty(), qPrintable(m_red->error));
        // Whatever a row that failed left behind (a silent network, a lost
        // connection), this one starts connected.
        QCOMPARE(m_red->red.Orden(QStringLiteral("normal")), QString());
        QTRY_VERIFY_WITH_TIMEOUT(m_red->Conectada(), 20000);
        TVentanaDeGuardado v(TGuardado{guardado});
        const QString orden = falla == QLatin1String("reiniciar") ? falla + u' ' + m_red->Reinicio().join(u' ') : falla;
        QCOMPARE(m_red->red.Orden(orden), QString());
        const bool confirmada = falla == QLatin1String("cortar") || falla == QLatin1String("caer");
        const bool guardadaAlConfirmar = confirmada || falla == QLatin1String("silencio");
        const QElapsedTimer reloj = [] { QElapsedTimer r; r.start(); return r; }();
        {
            TGuion g;
            if (falla == QLatin1String("cortar")) v.EsperarGuardado(g.s());
            else if (falla == QLatin1String("caer")) v.EsperarGuardadoTrasCaida(g.s());
            else if (falla == QLatin1String("reiniciar"))
                // A restart may outlast the wait for the connection on a busy
                // machine: then the outcome is told as not known yet. Either
                // way nothing is stored (below) and the retry stores it once.
                g.s().Esperar(TTipo::Error, SinServidor);
            else g.s().Esperar(TTipo::Error, falla == QLatin1String("silencio") ? NoSeSabe : NadaGuardado);
            v.Aceptar();
            QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo + u'|' + g.s().mostrados.join(u'|')));
            if (falla == QLatin1String("caer") && !g.s().mostrados.isEmpty() && !v.Recibo().isEmpty()
                && g.s().mostrados.first().startsWith(GuardadaAlTerminar))
                QVERIFY2(g.s().mostrados.first().endsWith(QStringLiteral("Recibo: ") + v.Recibo()), qPrintable(g.s().mostrados.first()));
        }
        // A silent network is given up on within the waits of the settings
        // file (about 22 s here: 2 s for the COMMIT unacknowledged, then 20 s
        // to connect again, what a server restarting on a busy two-core
        // machine may need), not after minutes.
        QVERIFY2(reloj.elapsed() < 40000, qPrintable(QString::number(reloj.elapsed())));
        QCOMPARE(m_red->red.Orden(QStringLiteral("hecho")), QString());
        QCOMPARE(v.Aceptada(), confirmada);
        // The network answers again (the rows are read through it), and the
        // user reads the message.
        QCOMPARE(m_red->red.Orden(QStringLiteral("normal")), QString());
        QTRY_VERIFY_WITH_TIMEOUT(m_red->Conectada(), 20000);
        QCOMPARE(v.Filas(), guardadaAlConfirmar ? 1 : 0);
        if (!v.Aceptada()) {
            TGuion g;
            if (guardadaAlConfirmar) g.s().Esperar(TTipo::Informacion, YaGuardada);
            v.EsperarGuardado(g.s());
            v.Aceptar();
            QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo + u'|' + g.s().mostrados.join(u'|')));
            if (guardadaAlConfirmar && !v.Recibo().isEmpty())
                QVERIFY2(g.s().mostrados.first().endsWith(QStringLiteral("Recibo: ") + v.Recibo()), qPrintable(g.s().mostrados.first()));
            QVERIFY(v.Aceptada());
        }
        QCOMPARE(v.Filas(), 1);
        QCOMPARE(v.Recibos(), v.Recibo());
        QCOMPARE(v.IdRespuesta(), v.IdGuardado());
        if (TGuardado{guardado} == TGuardado::PagoInquilino) QCOMPARE(v.impresos, QStringList{v.Recibo()});
        // A second window of the same kind stores its own save anew.
        TVentanaDeGuardado otra(TGuardado{guardado});
        TGuion g;
        otra.EsperarGuardado(g.s());
        otra.Aceptar();
        QVERIFY(otra.Aceptada());
        QCOMPARE(otra.Filas(), 1);
    }

    // The embedded database on a disk with no space left, or kept by another
    // user's save past the wait: the save is refused saying so, nothing of
    // it is written (the receipt number is not spent), and once the disk has
    // room or the other save ended the retry stores it once.
    void fallaDelArchivo_data()
    {
        QTest::addColumn<int>("guardado");
        QTest::addColumn<QString>("falla");
        FilasPorGuardado([](const char *nombre, TGuardado g) {
            QTest::addRow("%s, disco lleno", nombre) << int(g) << QStringLiteral("lleno");
            QTest::addRow("%s, archivo ocupado", nombre) << int(g) << QStringLiteral("ocupado");
        });
    }
    void fallaDelArchivo()
    {
        QFETCH(int, guardado);
        QFETCH(QString, falla);
        if (TBaseDePrueba::EsPostgres()) QSKIP("Solo para la base embebida");
        const bool lleno = falla == QLatin1String("lleno");
        std::unique_ptr<TDiscoPequenio> disco;
        if (lleno) {
            disco = std::make_unique<TDiscoPequenio>();
            if (!disco->Error().isEmpty()) QSKIP(qPrintable(QStringLiteral("Sin disco que llenar: ") + disco->Error()));
        }
        const QByteArray tmp = qgetenv("TMPDIR");
        if (disco) qputenv("TMPDIR", disco->Ruta().toUtf8());
        auto base = std::make_unique<TBaseDePrueba>();
        qputenv("TMPDIR", tmp);
        {
            TVentanaDeGuardado v(TGuardado{guardado});
            QSqlDatabase otro;
            if (lleno) {
                // The log emptied, so that the save must make it grow.
                QVERIFY(QSqlQuery(TDM::Conexion()).exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")));
                disco->Llenar();
            } else {
                otro = QSqlDatabase::cloneDatabase(TDM::Conexion(), QStringLiteral("otro_usuario"));
                QVERIFY(otro.open());
                QVERIFY(QSqlQuery(otro).exec(QStringLiteral("BEGIN IMMEDIATE")));
                QVERIFY(QSqlQuery(TDM::Conexion()).exec(QStringLiteral("PRAGMA busy_timeout = 300")));
            }
            {
                TGuion g;
                g.s().Esperar(TTipo::Error, QStringLiteral("No se pudo realizar la operación.\r")
                                               + (lleno ? QStringLiteral("No queda espacio en el disco donde está la base de datos")
                                                        : QStringLiteral("La base de datos está ocupada")));
                v.Aceptar();
                QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo + u'|' + g.s().mostrados.join(u'|')));
            }
            QVERIFY(!v.Aceptada());
            QCOMPARE(v.Filas(), 0);
            if (lleno) {
                disco->Vaciar();
            } else {
                QSqlQuery(otro).exec(QStringLiteral("ROLLBACK"));
                otro.close();
            }
            {
                TGuion g;
                v.EsperarGuardado(g.s());
                v.Aceptar();
                QVERIFY2(g.s().Completo(), qPrintable(g.s().fallo + u'|' + g.s().mostrados.join(u'|')));
            }
            QVERIFY(v.Aceptada());
            QCOMPARE(v.Filas(), 1);
            QCOMPARE(v.Recibos(), v.Recibo());
        }
        QSqlDatabase::removeDatabase(QStringLiteral("otro_usuario"));
        base.reset();
    }

    // An embedded database file the program may not write (its mode, or a
    // read-only disk) is worked read-only, as the secondary: the session
    // says so, the write entries are disabled and a save is refused as on a
    // read-only database; nothing is made beside the file, so once its mode
    // is mended the program works on it as before.
    void archivoSoloLectura()
    {
        if (TBaseDePrueba::EsPostgres()) QSKIP("Solo para la base embebida");
        if (geteuid() != 0) QSKIP("Hace falta root para leer el archivo como otro usuario");
        TBaseDePrueba base;
        const QString ruta = TArchivoAlias().Leer(QStringLiteral("Varentis"))->RutaSQLite();
        base.Dm()->Desconectar();
        // Another user's file, which that user may only read.
        constexpr uid_t Otro = 65534;
        for (const QFileInfo &f : QDir(base.Carpeta()).entryInfoList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotDot))
            QVERIFY(::chown(QFile::encodeName(f.absoluteFilePath()).constData(), Otro, Otro) == 0);
        QVERIFY(QFile::setPermissions(ruta, QFileDevice::ReadOwner));
        const QStringList antes = Archivos(base.Carpeta());
        struct TComoOtro {
            TComoOtro() { setfsuid(Otro); }
            ~TComoOtro() { setfsuid(0); }
        };
        {
            TComoOtro comoOtro;
            QCOMPARE(base.Dm()->Conectar(), TDM::TResultado::Secundario);
            QVERIFY(Sesion::ModoLectura);
            QCOMPARE(Sesion::EstadoServidor, QStringLiteral("Secundario - ") + ruta);
            QAction guardar(QStringLiteral("Guardar"));
            Escritura::Marcar(&guardar);
            QVERIFY(!guardar.isEnabled());
            EntradaSalida::TMovimientoCaja m;
            m.fecha = QDate::currentDate();
            m.concepto = QStringLiteral("Aporte");
            m.monto = Currency::FromInt(350);
            try {
                EntradaSalida::Insertar(m);
                QFAIL("se guardó en un archivo de solo lectura");
            } catch (const EZupel &e) {
                QVERIFY2(e.Mensaje().startsWith(QStringLiteral("La base de datos está abierta solo para lectura")), qPrintable(e.Mensaje()));
            }
            QCOMPARE(Contar(QStringLiteral("Usuarios")), 1); // it reads
            base.Dm()->Desconectar();
        }
        QCOMPARE(Archivos(base.Carpeta()), antes);
        QVERIFY(QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        {
            TComoOtro comoOtro;
            Sesion::ModoLectura = false;
            QCOMPARE(base.Dm()->Conectar(), TDM::TResultado::Primario);
            QCOMPARE(Sesion::EstadoServidor, QStringLiteral("Primario - Varentis"));
            EntradaSalida::TMovimientoCaja m;
            m.fecha = QDate::currentDate();
            m.concepto = QStringLiteral("Aporte");
            m.monto = Currency::FromInt(350);
            QVERIFY(EntradaSalida::Insertar(m) > 0);
            base.Dm()->Desconectar();
        }
    }
};

HALVORIN_PRUEBA(TstReconexionPago)
#include "tst_reconexion_pago.moc"
