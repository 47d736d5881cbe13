// Start-up against a real PostgreSQL primary and its streaming hot standby:
// with the primary down the program lands on the standby, read-only; the
// login window lets the user in there, and a write is refused in Spanish. A
// server that takes no writes reached at the primary's own address (the
// standby, or a primary set read-only) is worked read-only too.
#include "Prueba.h"
#include "base/AliasBD.h"
#include "base/Claves.h"
#include "base/Configuracion.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "base/Error.h"
#include "session/Cuentas.h"
#include "session/Globales.h"
#include "windows/LoginUsuario.h"
#include "MensajesGuionados.h"
#include "ServidorPostgres.h"
#include "StandbyDePrueba.h"
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

class TstFallbackPg : public QObject {
    Q_OBJECT

private slots:
    void caeAlSecundario()
    {
        TServidorPostgres primario, standby;
        QString e = primario.IniciarPrimario();
        QVERIFY2(e.isEmpty(), qPrintable(e));
        QTemporaryDir dir;
        primario.Instalar(dir.path());
        {
            TDM dm;
            QCOMPARE(dm.Conectar(), TDM::TResultado::Primario);
            QCOMPARE(Sesion::EstadoServidor, QStringLiteral("Primario - Varentis"));
            EjecutarSQL(QStringLiteral("INSERT INTO Paises (idPais, Nombre) VALUES (2, 'Uruguay')"));
            EjecutarSQL(QStringLiteral("INSERT INTO Usuarios (idUsuario, Nombre, Alias, Password, idGrupo, idEmpresa) "
                                       "VALUES (10, 'Ana', 'ana@inmo.com', :p, 1, 1)"),
                        {{QStringLiteral("p"), Claves::Hash(QStringLiteral("secreto1"))}});
            EjecutarSQL(QStringLiteral("UPDATE ParametrosSistema SET conectToDefault = 1"));
        }
        e = standby.IniciarStandbyDe(primario);
        QVERIFY2(e.isEmpty(), qPrintable(e));
        const QString ip = QStringLiteral("127.0.0.1:%1").arg(standby.Puerto());
        GuardarConfiguracion(Config::Seccion, QStringLiteral("IpSecundario"), ip);
        primario.Detener();

        TDM dm;
        QCOMPARE(dm.Conectar(), TDM::TResultado::Secundario);
        QVERIFY(Sesion::ModoLectura);
        QCOMPARE(Sesion::EstadoServidor, QStringLiteral("Secundario - ") + ip);
        QCOMPARE(TArchivoAlias().Leer(QStringLiteral("VarentisAlternativo"))->puerto, standby.Puerto());
        QCOMPARE(TConsulta(QStringLiteral("SELECT pg_is_in_recovery()")).Escalar().toBool(), true);
        QCOMPARE(TConsulta(QStringLiteral("SELECT Nombre FROM Paises WHERE idPais = 2")).Escalar().toString(), QStringLiteral("Uruguay"));
        // A write is refused with a Spanish message; the engine's words only as the detail.
        try {
            EjecutarSQL(QStringLiteral("INSERT INTO Paises (idPais, Nombre) VALUES (3, 'Chile')"));
            QFAIL("el secundario no debía aceptar escrituras");
        } catch (const EZupel &err) {
            QVERIFY2(err.Mensaje().startsWith(QStringLiteral("La base de datos está abierta solo para lectura")), qPrintable(err.Mensaje()));
            QVERIFY2(err.Mensaje().contains(QStringLiteral("\n\nDetalle técnico: ")), qPrintable(err.Mensaje()));
        }
        // A recovery cannot store its temporary password there: nothing is mailed.
        bool enviado = false;
        QVERIFY_THROWS_EXCEPTION(EZupel, Cuentas::RecuperarClave(QStringLiteral("ana@inmo.com"), [&](const Cuentas::TMailRecuperacion &) {
            enviado = true;
            return QString();
        }));
        QVERIFY(!enviado);

        // The login window, as the program shows it, lets the user in.
        GuardarConfiguracion(Config::Seccion, QStringLiteral("controlMac"), QStringLiteral("0"));
        TFLoginUsuario login(nullptr, QStringLiteral("Halvorin"));
        login.Inicializar({QStringLiteral("Halvorin"), QStringLiteral("ana@inmo.com"), QStringLiteral("secreto1")});
        QVERIFY(!login.ARecuperar->isEnabled());
        QVERIFY(!login.ACrearCuenta->isEnabled());
        {
            TGuion sinCajas;
            login.ALoguearse->trigger();
        }
        QCOMPARE(login.result(), int(QDialog::Accepted));
        QCOMPARE(UsuarioActual.idUsuario, 10);
        QVERIFY(EmpresaActual());
        Sesion::ModoLectura = false;
    }

    void sinEscrituraEnLaDireccionDelPrimario_data()
    {
        QTest::addColumn<bool>("standby");
        QTest::newRow("standby") << true;
        QTest::newRow("primario de solo lectura") << false;
    }
    void sinEscrituraEnLaDireccionDelPrimario()
    {
        QFETCH(bool, standby);
        TStandbyDePrueba s;
        const QString e = s.Iniciar();
        QVERIFY2(e.isEmpty(), qPrintable(e));
        const TServidorPostgres &servidor = standby ? s.standby : s.primario;
        if (!standby) {
            TDM dm;
            QCOMPARE(dm.Conectar(), TDM::TResultado::Primario);
            QVERIFY(QSqlQuery(TDM::Conexion()).exec(QStringLiteral("ALTER DATABASE postgres SET default_transaction_read_only = on")));
        }
        s.Apuntar(servidor);
        Sesion::ModoLectura = false;
        {
            TDM dm;
            QCOMPARE(dm.Conectar(), TDM::TResultado::Secundario);
            QVERIFY(Sesion::ModoLectura);
            QCOMPARE(Sesion::EstadoServidor, QStringLiteral("Secundario - 127.0.0.1:%1").arg(servidor.Puerto()));
        }
        Sesion::ModoLectura = false;
    }
};

HALVORIN_PRUEBA(TstFallbackPg)
#include "tst_fallback_pg.moc"
