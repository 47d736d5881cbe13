// Start-up against a real PostgreSQL primary and its streaming hot standby:
// with the primary down the program lands on the standby, read-only.
#include "base/AliasBD.h"
#include "base/Configuracion.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "base/Error.h"
#include "session/Globales.h"
#include "ServidorPostgres.h"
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
        qputenv("HALVORIN_CARPETA", dir.path().toUtf8());
        TAlias a;
        a.nombre = QStringLiteral("Varentis");
        a.driver = TDriverBD::Postgres;
        a.servidor = QStringLiteral("127.0.0.1");
        a.puerto = primario.Puerto();
        a.baseDeDatos = QStringLiteral("postgres");
        a.usuario = QStringLiteral("postgres");
        TArchivoAlias().Guardar(a);
        TDM::ActualizarEsquema(a.usuario, {});
        {
            TDM dm;
            QCOMPARE(dm.Conectar(), TDM::TResultado::Primario);
            QCOMPARE(Sesion::EstadoServidor, QStringLiteral("Primario - Varentis"));
            EjecutarSQL(QStringLiteral("INSERT INTO Paises (idPais, Nombre) VALUES (2, 'Uruguay')"));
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
        try {
            EjecutarSQL(QStringLiteral("INSERT INTO Paises (idPais, Nombre) VALUES (3, 'Chile')"));
            QFAIL("el secundario no debía aceptar escrituras");
        } catch (const EZupel &err) {
            QVERIFY2(err.Mensaje().contains(QStringLiteral("read-only")), qPrintable(err.Mensaje()));
        }
        Sesion::ModoLectura = false;
    }
};

QTEST_MAIN(TstFallbackPg)
#include "tst_fallback_pg.moc"
