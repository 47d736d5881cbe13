/*
 * Builds and runs a disposable PostgreSQL cluster by calling its command-line tools as the
 * postgres user. Both ways of starting prepare a folder, fill its datos subfolder (initdb for a
 * primary, pg_basebackup for a standby) and end in Arrancar, which picks a port and starts the
 * server. Errors travel as strings, empty meaning success, so the first failing step ends the
 * sequence. m_dir, m_puerto and m_activo carry the state that stopping, resuming and installing
 * the alias rely on.
 */
#include "ServidorPostgres.h"
#include "db/DM.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QUuid>
#include <unistd.h>

int PuertoLibre()
{
    // Listening on port 0 lets the system choose a free port. The socket closes on return, so the
    // number is a candidate and not a reservation.
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

QString TServidorPostgres::Binarios() { return QStringLiteral("/usr/lib/postgresql/15/bin/"); }

TServidorPostgres::~TServidorPostgres()
{
    // The server must be down before its folder goes, since it keeps files open there.
    Detener();
    if (!m_dir.isEmpty()) QDir(m_dir).removeRecursively();
}

QString TServidorPostgres::Ejecutar(const QStringList &args, int msTimeout)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--")} + args);
    // waitForFinished also returns false when the program could not be started or ran out of time.
    // Standard output and error are merged, so the message carries whatever the tool printed on
    // either.
    if (!p.waitForFinished(msTimeout) || p.exitCode() != 0)
        return QStringLiteral("%1 falló: %2").arg(args.first(), QString::fromLocal8Bit(p.readAll()));
    return {};
}

QString TServidorPostgres::ArrancarEn(int puerto)
{
    // Kept even if the start fails; after a stop, Reanudar reads it to come back on the port that
    // clients already know.
    m_puerto = puerto;
    // The Unix socket goes into the cluster's own folder, so clusters running side by side don't
    // share a socket directory. fsync=off trades durability after a machine crash for speed, which
    // data thrown away with the test can afford.
    const QString opciones = QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off").arg(m_puerto).arg(m_dir);
    const QString e = Ejecutar({Binarios() + QStringLiteral("pg_ctl"), QStringLiteral("-D"), m_dir + QStringLiteral("/datos"),
                                QStringLiteral("-l"), m_dir + QStringLiteral("/log"), QStringLiteral("-o"), opciones,
                                QStringLiteral("-w"), QStringLiteral("start")});
    // With -w, pg_ctl returns success once the server accepts connections, so an active server can
    // be connected to at once.
    m_activo = e.isEmpty();
    return e;
}

QString TServidorPostgres::Arrancar()
{
    // The port is free when picked but another test may take it before the
    // server binds it: the server then fails to start and tries another.
    QString e;
    for (int intento = 0; intento < 5; ++intento)
        if ((e = ArrancarEn(PuertoLibre())).isEmpty()) break;
    return e;
}

QString TServidorPostgres::Reanudar() { return m_activo ? QString() : ArrancarEn(m_puerto); }

static QString PrepararCarpeta(QString &dir)
{
    if (geteuid() != 0) return QStringLiteral("Las pruebas con PostgreSQL deben correr como root (para usar el usuario postgres).");
    if (!QFile::exists(TServidorPostgres::Binarios() + QStringLiteral("initdb")))
        return QStringLiteral("Falta PostgreSQL 15 (paquete postgresql-15).");
    dir = QStringLiteral("/tmp/halvorin-pg-") + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
    QDir().mkpath(dir);
    // The folder is created by root, but initdb, pg_basebackup and the server run as postgres and
    // have to write in it.
    QProcess::execute(QStringLiteral("chown"), {QStringLiteral("postgres:postgres"), dir});
    return {};
}

QString TServidorPostgres::CrearCertificados(const QString &datos)
{
    // openssl x509 -req doesn't take extensions from the request by default, so the names the
    // certificate is valid for are passed in this file.
    QFile ext(m_dir + QStringLiteral("/san.ext"));
    ext.open(QIODevice::WriteOnly);
    ext.write("subjectAltName=IP:127.0.0.1,DNS:localhost\n");
    ext.close();
    const QString clave = QStringLiteral("ec:") + m_dir + QStringLiteral("/curva.pem");
    // The order matters: the curve file feeds both key generations, and the CA and the request
    // must exist before the last step signs. Running as postgres makes that user the owner of
    // server.key, as the server demands of a private key it loads. server.key and server.crt in
    // the data folder are PostgreSQL's default names, so "ssl = on" needs no paths.
    const QStringList pasos[] = {
        {QStringLiteral("openssl"), QStringLiteral("ecparam"), QStringLiteral("-name"), QStringLiteral("prime256v1"),
         QStringLiteral("-out"), m_dir + QStringLiteral("/curva.pem")},
        {QStringLiteral("openssl"), QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), clave,
         QStringLiteral("-nodes"), QStringLiteral("-keyout"), m_dir + QStringLiteral("/ca.key"), QStringLiteral("-out"),
         m_dir + QStringLiteral("/ca.crt"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
         QStringLiteral("/CN=CA de prueba")},
        {QStringLiteral("openssl"), QStringLiteral("req"), QStringLiteral("-newkey"), clave, QStringLiteral("-nodes"),
         QStringLiteral("-keyout"), datos + QStringLiteral("/server.key"), QStringLiteral("-out"),
         m_dir + QStringLiteral("/server.csr"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")},
        {QStringLiteral("openssl"), QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
         m_dir + QStringLiteral("/server.csr"), QStringLiteral("-CA"), m_dir + QStringLiteral("/ca.crt"),
         QStringLiteral("-CAkey"), m_dir + QStringLiteral("/ca.key"), QStringLiteral("-CAcreateserial"),
         QStringLiteral("-out"), datos + QStringLiteral("/server.crt"), QStringLiteral("-days"), QStringLiteral("2"),
         QStringLiteral("-extfile"), m_dir + QStringLiteral("/san.ext")}};
    for (const QStringList &p : pasos)
        if (QString e = Ejecutar(p); !e.isEmpty()) return e;
    return {};
}

QString TServidorPostgres::IniciarPrimario(bool conTls)
{
    if (QString e = PrepararCarpeta(m_dir); !e.isEmpty()) return e;
    const QString datos = m_dir + QStringLiteral("/datos");
    if (QString e = Ejecutar({Binarios() + QStringLiteral("initdb"), QStringLiteral("-D"), datos, QStringLiteral("-U"),
                              QStringLiteral("postgres"), QStringLiteral("-A"), QStringLiteral("trust"),
                              QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C.UTF-8")});
        !e.isEmpty())
        return e;
    QFile conf(datos + QStringLiteral("/postgresql.conf"));
    conf.open(QIODevice::Append);
    // A standby's base backup copies this file too, so hot_standby, which matters only there, is
    // set here.
    conf.write("wal_level = replica\nmax_wal_senders = 5\nhot_standby = on\n");
    if (conTls) conf.write("ssl = on\n");
    conf.close();
    // This has to follow initdb, which refuses a data folder that already has files in it.
    if (conTls)
        if (QString e = CrearCertificados(datos); !e.isEmpty()) return e;
    QFile hba(datos + QStringLiteral("/pg_hba.conf"));
    hba.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // The first matching line decides. A TCP login as postgres stops at the second line and needs
    // no password, while another user falls through to the last one and must give it. Replication
    // has its own line because "all" as a database doesn't cover it; pg_basebackup and the
    // standby's streaming enter there.
    hba.write("local all all trust\n"
              "host all postgres 127.0.0.1/32 trust\n"
              "host replication all 127.0.0.1/32 trust\n"
              "host all all 127.0.0.1/32 scram-sha-256\n");
    hba.close();
    return Arrancar();
}

QString TServidorPostgres::IniciarStandbyDe(const TServidorPostgres &primario)
{
    if (QString e = PrepararCarpeta(m_dir); !e.isEmpty()) return e;
    // The primary must be running. -R writes the standby signal and the connection settings into
    // the copy, so the ordinary start in Arrancar brings it up as a standby of that primary.
    if (QString e = Ejecutar({Binarios() + QStringLiteral("pg_basebackup"), QStringLiteral("-h"), QStringLiteral("127.0.0.1"),
                              QStringLiteral("-p"), QString::number(primario.Puerto()), QStringLiteral("-U"),
                              QStringLiteral("postgres"), QStringLiteral("-D"), m_dir + QStringLiteral("/datos"), QStringLiteral("-R"),
                              // An immediate checkpoint: a spread one waits minutes on a primary
                              // that has just written a whole schema.
                              QStringLiteral("--checkpoint=fast")});
        !e.isEmpty())
        return e;
    return Arrancar();
}

void TServidorPostgres::Detener()
{
    if (!m_activo) return;
    // Immediate mode doesn't wait for sessions to end or write a checkpoint; the next start
    // recovers from the write-ahead log.
    Ejecutar({Binarios() + QStringLiteral("pg_ctl"), QStringLiteral("-D"), m_dir + QStringLiteral("/datos"),
              QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")});
    m_activo = false;
}

TAlias TServidorPostgres::Instalar(const QString &carpeta) const
{
    // The folder is set first because the alias is saved in it, and the alias is saved before the
    // schema update, which is given no host or port.
    qputenv("HALVORIN_CARPETA", carpeta.toUtf8());
    TAlias a;
    a.nombre = QStringLiteral("Varentis");
    a.driver = TDriverBD::Postgres;
    a.servidor = QStringLiteral("127.0.0.1");
    a.puerto = m_puerto;
    a.baseDeDatos = QStringLiteral("postgres");
    a.usuario = QStringLiteral("postgres");
    TArchivoAlias().Guardar(a);
    TDM::ActualizarEsquema(a.usuario, {});
    return a;
}
