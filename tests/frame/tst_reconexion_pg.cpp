// The program's connection to a real PostgreSQL server that stops or
// restarts under it: the statement that meets the lost session fails in
// Spanish, and the next one finds the program connected again (to the
// primary, or read-only to the standby when the primary stays down), with
// the lists and the entries of open windows following; a network that stops
// answering is told within one bound. Starts its own servers.
#include "Prueba.h"
#include "StandbyDePrueba.h"
#include "../support/ProxyPostgres.h"
#include "base/Configuracion.h"
#include "base/Error.h"
#include "db/Consulta.h"
#include "db/ConsultaLista.h"
#include "db/DM.h"
#include "db/EstadoConexion.h"
#include "db/Transaccion.h"
#include "widgets/Escritura.h"
#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

namespace {
const QString Perdida = QStringLiteral("Se perdió la conexión con el servidor de la base de datos.");

// The text a statement was refused with, empty when it ran.
QString Falla(const std::function<void()> &f)
{
    try {
        f();
    } catch (const EZupel &e) {
        return e.Mensaje();
    }
    return {};
}

int Paises() { return TConsulta(QStringLiteral("SELECT COUNT(*) FROM Paises")).Escalar().toInt(); }

void AgregarPais(int id, const QString &nombre)
{
    TTransaccion t;
    EjecutarSQL(QStringLiteral("INSERT INTO Paises (idPais, Nombre) VALUES (:id, :n)"),
                {{QStringLiteral("id"), id}, {QStringLiteral("n"), nombre}});
    t.Confirmar();
}

// Ends, from another session, every session of the program on the server,
// as an administrator would, and waits until they are gone.
void TerminarSesiones()
{
    const QString nombre = QStringLiteral("administrador");
    {
        QSqlDatabase otro = QSqlDatabase::cloneDatabase(TDM::Conexion(), nombre);
        QVERIFY(otro.open());
        QSqlQuery q(otro);
        QVERIFY(q.exec(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = current_database() "
                                      "AND pid <> pg_backend_pid() AND backend_type = 'client backend'")));
        QTRY_VERIFY_WITH_TIMEOUT(q.exec(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                                                       "AND pid <> pg_backend_pid() AND backend_type = 'client backend'"))
                                     && q.next() && q.value(0).toInt() == 0,
                                 10000);
    }
    QSqlDatabase::removeDatabase(nombre);
}

// A server reached only through a network that can be made to stop
// answering (support/proxy_postgres.py), without TLS (the network reads the
// COMMIT), with the secondary's address on the same network.
struct TRedDePrueba : TServidorTrasRed {
    TRedDePrueba()
    {
        if (error.isEmpty())
            GuardarConfiguracion(Config::Seccion, QStringLiteral("IpSecundario"), red.Direccion() + QStringLiteral(":1"));
    }
};

// A list long enough that, once the grid asks for more, the rest is read on
// a reading connection of its own.
void AbrirLarga(TConsultaLista &lista)
{
    lista.Plantilla().SetSQL(QStringLiteral("SELECT i FROM (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                            "WHERE i < 1000) SELECT i FROM n) q WHERE __FILTRO_DE_BUSQUEDA__ ORDER BY i"));
    lista.Abrir();
    lista.fetchMore({});
}
}

class TstReconexionPg : public QObject {
    Q_OBJECT
    std::unique_ptr<TRedDePrueba> m_red;

private slots:
    void init() { Sesion::ModoLectura = false; }
    void cleanupTestCase() { m_red.reset(); }

    // A network that stops answering in the middle of the day is told
    // within one bound, whatever the user was doing: the time the
    // connection takes to be taken as lost (EsperaRespuesta, or the first
    // keep-alive due after it), then EsperaConexion to connect again, the
    // secondary (silent too, on the same network) included. Never a whole
    // wait twice.
    void redSilenciosa_data()
    {
        QTest::addColumn<QString>("accion");
        // EsperaConexion, KeepAliveInactividad, KeepAliveIntervalo, EsperaRespuesta (s)
        QTest::addColumn<QStringList>("esperas");
        QTest::addColumn<int>("tope"); // s, from the settings by hand
        QTest::addColumn<QString>("mensaje");
        // Its statement unacknowledged at 8 s; a connection only waiting,
        // at the keep-alive due at 8 + 2; then 2 to connect again.
        QTest::newRow("lista leída aparte") << "aparte" << QStringList{"2", "8", "2", "8"} << 12 << Perdida;
        // Lost at 4 s (at 1 + 3 × 1 for one only waiting), then 5 to connect
        // again for the next statement of the same action.
        QTest::newRow("dos lecturas en la misma acción") << "dos" << QStringList{"5", "1", "1", "4"} << 9 << Perdida;
        // The COMMIT unacknowledged at 4 s, then 5 to connect again and
        // look its key up.
        QTest::newRow("grabación única") << "grabacion" << QStringList{"5", "1", "1", "4"} << 9
                                         << QStringLiteral("Se perdió la conexión con el servidor de la base de datos cuando "
                                                           "confirmaba la operación, y no se pudo saber si quedó guardada.");
    }
    void redSilenciosa()
    {
        QFETCH(QString, accion);
        QFETCH(QStringList, esperas);
        QFETCH(int, tope);
        QFETCH(QString, mensaje);
        if (!m_red) m_red = std::make_unique<TRedDePrueba>();
        QVERIFY2(m_red->error.isEmpty(), qPrintable(m_red->error));
        QCOMPARE(m_red->red.Orden(QStringLiteral("normal")), QString());
        const QStringList claves{"EsperaConexion", "KeepAliveInactividad", "KeepAliveIntervalo", "EsperaRespuesta"};
        for (int i = 0; i < claves.size(); ++i) GuardarConfiguracion(Config::Seccion, claves[i], esperas[i]);
        TDM dm;
        QCOMPARE(dm.Conectar(), TDM::TResultado::Primario);
        // A list whose first page sorts every row: it is read in the list's
        // thread, once before (its thread and connection are there).
        TConsultaLista lista;
        lista.Plantilla().SetSQL(QStringLiteral("SELECT i FROM (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                                "WHERE i < 100) SELECT i FROM n) q WHERE __FILTRO_DE_BUSQUEDA__ ORDER BY i % 7, i"));
        lista.Abrir();
        QCOMPARE(lista.FilasLeidas(), 100);
        QVERIFY(lista.Hilo());
        TGrabacionUnica grabacion;
        QCOMPARE(m_red->red.Orden(accion == QLatin1String("grabacion") ? QStringLiteral("silencio") : QStringLiteral("callar")), QString());
        QElapsedTimer reloj;
        reloj.start();
        const QString texto = Falla([&] {
            if (accion == QLatin1String("grabacion")) {
                TTransaccion t;
                t.UnaSolaVez(grabacion, [] { return TConstancia{}; });
                AgregarPais(7, QStringLiteral("Paraguay"));
                t.Confirmar();
                return;
            }
            if (accion == QLatin1String("dos")) {
                Falla([] { Paises(); });
                Paises();
            }
            lista.Abrir();
        });
        const qint64 ms = reloj.elapsed();
        QVERIFY2(texto.startsWith(mensaje), qPrintable(texto));
        // A generous margin: the client library counts its wait to connect
        // in whole seconds.
        QVERIFY2(ms < (tope + 2) * 1000, qPrintable(QStringLiteral("%1 ms, con un tope de %2 s").arg(ms).arg(tope)));
        QCOMPARE(m_red->red.Orden(QStringLiteral("normal")), QString());
    }

    // The primary goes away under an open session and comes back: stopped
    // and started again before the next statement, or still stopped when
    // the next statement asks (that one is told the same, and the one after
    // the server is back runs).
    void elPrimarioVuelve_data()
    {
        QTest::addColumn<bool>("vuelveAntes");
        QTest::newRow("reiniciado") << true;
        QTest::newRow("detenido un rato") << false;
    }
    void elPrimarioVuelve()
    {
        QFETCH(bool, vuelveAntes);
        TPrimarioConectado primario;
        const QString e = primario.Iniciar();
        QVERIFY2(e.isEmpty(), qPrintable(e));
        AgregarPais(2, QStringLiteral("Uruguay")); // a statement kept prepared in the session
        const int antes = Paises();
        TConsultaLista lista;
        AbrirLarga(lista);
        QVERIFY(lista.FilasLeidas() > TConsultaLista::PaginaInicial);

        primario.servidor.Detener();
        if (vuelveAntes) QVERIFY(primario.servidor.Reanudar().isEmpty());
        // The statement that meets the lost session: Spanish first, the
        // engine's words only as the detail.
        const QString primera = Falla([] { AgregarPais(3, QStringLiteral("Chile")); });
        QVERIFY2(primera.startsWith(Perdida), qPrintable(primera));
        QVERIFY2(primera.contains(QStringLiteral("Nada de esta operación quedó guardado")), qPrintable(primera));
        if (!vuelveAntes) {
            // Still down: the next try is told the same, not an empty error.
            const QString segunda = Falla([] { AgregarPais(3, QStringLiteral("Chile")); });
            QVERIFY2(segunda.startsWith(Perdida), qPrintable(segunda));
            QCoreApplication::processEvents(); // the user's next action
            QVERIFY(primario.servidor.Reanudar().isEmpty());
        }
        // The next try runs on a new session, the same statements again.
        QCOMPARE(Falla([] { AgregarPais(3, QStringLiteral("Chile")); }), QString());
        QCOMPARE(Paises(), antes + 1);
        QVERIFY(!Sesion::ModoLectura);
        QCOMPARE(Sesion::EstadoServidor, QStringLiteral("Primario - Varentis"));
        // The list that was reading when the session was lost opens and
        // reads to its end again.
        QCOMPARE(Falla([&] { AbrirLarga(lista); }), QString());
        lista.LeerHasta(999);
        QCOMPARE(lista.FilasLeidas(), 1000);
        QCOMPARE(lista.Valor(999, QStringLiteral("i")).toInt(), 1000);
    }

    // A list reopened after the server restarted or the program's sessions
    // were ended on the server: the first reopen may meet the lost session
    // (and says so), the next one opens. Never two failures in a row, time
    // after time.
    void listaTrasPerderLaSesion_data()
    {
        QTest::addColumn<bool>("reiniciar");
        QTest::newRow("servidor reiniciado") << true;
        QTest::newRow("sesiones terminadas") << false;
    }
    void listaTrasPerderLaSesion()
    {
        QFETCH(bool, reiniciar);
        TPrimarioConectado pg;
        const QString e = pg.Iniciar();
        QVERIFY2(e.isEmpty(), qPrintable(e));
        TConsultaLista lista;
        AbrirLarga(lista);
        for (int vez = 0; vez < 6; ++vez) {
            if (reiniciar) {
                pg.servidor.Detener();
                QVERIFY(pg.servidor.Reanudar().isEmpty());
            } else {
                TerminarSesiones();
            }
            const QString primera = Falla([&] { lista.Abrir(); });
            if (!primera.isEmpty()) {
                QVERIFY2(primera.startsWith(Perdida), qPrintable(primera));
                const QString segunda = Falla([&] { lista.Abrir(); });
                QVERIFY2(segunda.isEmpty(), qPrintable(QStringLiteral("vez %1: %2").arg(vez).arg(segunda)));
            }
            QVERIFY(lista.FilasLeidas() > 0);
            QCOMPARE(lista.Valor(0, QStringLiteral("i")).toInt(), 1);
        }
    }

    // The waits on a network that stops answering come from the settings
    // file, and the server's end of the session takes them too (a value that
    // is not a whole number above 0 takes the default).
    void esperasDeLaConfiguracion_data()
    {
        QTest::addColumn<QStringList>("valores"); // idle, interval, count, answer (s)
        QTest::addColumn<QStringList>("servidor"); // as the server shows them (s, s, -, ms)
        QTest::newRow("de la configuración") << QStringList{"7", "3", "4", "9"} << QStringList{"7", "3", "4", "9000"};
        QTest::newRow("por defecto") << QStringList{"", "0", "x", "-2"} << QStringList{"5", "2", "3", "15000"};
    }
    void esperasDeLaConfiguracion()
    {
        QFETCH(QStringList, valores);
        QFETCH(QStringList, servidor);
        TPrimarioConectado pg;
        QString e = pg.Iniciar();
        QVERIFY2(e.isEmpty(), qPrintable(e));
        const QStringList claves{"KeepAliveInactividad", "KeepAliveIntervalo", "KeepAliveIntentos", "EsperaRespuesta"};
        for (int i = 0; i < claves.size(); ++i) GuardarConfiguracion(Config::Seccion, claves[i], valores[i]);
        QStringList vistos;
        e = Falla([&] {
            pg.dm.Desconectar();
            pg.dm.Conectar();
            for (const char *v : {"tcp_keepalives_idle", "tcp_keepalives_interval", "tcp_keepalives_count", "tcp_user_timeout"})
                vistos << TConsulta(QStringLiteral("SELECT current_setting('%1')").arg(QLatin1String(v))).Escalar().toString();
        });
        QVERIFY2(e.isEmpty(), qPrintable(e));
        QCOMPARE(vistos, servidor);
    }

    // A statement the server stops waiting for (a row another session holds
    // past the lock time-out, a statement past the statement time-out) is
    // told in Spanish as such, and the connection goes on.
    void tiempoAgotado_data()
    {
        QTest::addColumn<QString>("ajuste");
        QTest::addColumn<QString>("sentencia");
        QTest::newRow("bloqueo retenido por otro usuario")
            << "SET lock_timeout = '200ms'" << "UPDATE Paises SET Nombre = 'Uruguay' WHERE idPais = 2";
        QTest::newRow("sentencia demasiado larga") << "SET statement_timeout = '200ms'" << "SELECT pg_sleep(5)";
    }
    void tiempoAgotado()
    {
        QFETCH(QString, ajuste);
        QFETCH(QString, sentencia);
        TPrimarioConectado pg;
        const QString e = pg.Iniciar();
        QVERIFY2(e.isEmpty(), qPrintable(e));
        AgregarPais(2, QStringLiteral("Uruguay"));
        {
            QSqlDatabase otro = QSqlDatabase::cloneDatabase(TDM::Conexion(), QStringLiteral("otro_usuario"));
            QVERIFY(otro.open());
            QSqlQuery bloqueo(otro);
            QVERIFY(otro.transaction());
            QVERIFY(bloqueo.exec(QStringLiteral("SELECT Nombre FROM Paises WHERE idPais = 2 FOR UPDATE")));
            QVERIFY(QSqlQuery(TDM::Conexion()).exec(ajuste));
            const QString texto = Falla([&] {
                TTransaccion t;
                EjecutarSQL(sentencia);
                t.Confirmar();
            });
            QVERIFY2(texto.startsWith(QStringLiteral("El servidor de la base de datos no respondió a tiempo")), qPrintable(texto));
            QVERIFY2(texto.contains(QStringLiteral("Nada de esta operación quedó guardado")), qPrintable(texto));
            otro.rollback();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("otro_usuario"));
        QCOMPARE(Paises(), 2);
    }

    // The primary stays down: the next statement finds the program on the
    // standby, read-only, and the write entries of the windows already open
    // are disabled there. When the standby goes in turn and the primary is
    // back, the program is on the primary again and the entries come back.
    void caeAlSecundarioYVuelve()
    {
        TStandbyDePrueba s;
        const QString e = s.Iniciar([] { AgregarPais(2, QStringLiteral("Uruguay")); });
        QVERIFY2(e.isEmpty(), qPrintable(e));
        const QString ip = QStringLiteral("127.0.0.1:%1").arg(s.standby.Puerto());
        GuardarConfiguracion(Config::Seccion, QStringLiteral("IpSecundario"), ip);
        TDM dm;
        QCOMPARE(dm.Conectar(), TDM::TResultado::Primario);
        QAction guardar(QStringLiteral("Guardar"));
        Escritura::Marcar(&guardar);
        QVERIFY(guardar.isEnabled());

        s.primario.Detener();
        const QString primera = Falla([] { AgregarPais(3, QStringLiteral("Chile")); });
        QVERIFY2(primera.startsWith(Perdida), qPrintable(primera));
        QTRY_COMPARE_WITH_TIMEOUT(TConsulta(QStringLiteral("SELECT Nombre FROM Paises WHERE idPais = 2")).Escalar().toString(),
                                  QStringLiteral("Uruguay"), 10000);
        QVERIFY(Sesion::ModoLectura);
        QCOMPARE(Sesion::EstadoServidor, QStringLiteral("Secundario - ") + ip);
        QVERIFY(!guardar.isEnabled());
        const QString escritura = Falla([] { AgregarPais(3, QStringLiteral("Chile")); });
        QVERIFY2(escritura.startsWith(QStringLiteral("La base de datos está abierta solo para lectura")), qPrintable(escritura));

        QVERIFY(s.primario.Reanudar().isEmpty());
        s.standby.Detener();
        const QString perdida = Falla([] { Paises(); });
        QVERIFY2(perdida.startsWith(Perdida), qPrintable(perdida));
        QCOMPARE(Falla([] { AgregarPais(3, QStringLiteral("Chile")); }), QString());
        QVERIFY(!Sesion::ModoLectura);
        QCOMPARE(Sesion::EstadoServidor, QStringLiteral("Primario - Varentis"));
        QVERIFY(guardar.isEnabled());
    }
};

HALVORIN_PRUEBA(TstReconexionPg)
#include "tst_reconexion_pg.moc"
