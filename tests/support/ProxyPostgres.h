#pragma once
// The network between the program and a test's PostgreSQL server, made to
// fail on purpose by tests/support/proxy_postgres.py (see there): a COMMIT
// whose answer is swallowed, a connection dropped just after that answer, a
// network that stops answering (at a COMMIT, or before a save), a session
// ended on the server or the server restarted while a save is under way.
// The program reaches the server through it once the primary alias points
// at Direccion():Puerto(). Needs root (a network of its own).
#include "ServidorPostgres.h"
#include <QDeadlineTimer>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

class TProxyPostgres {
public:
    ~TProxyPostgres()
    {
        if (m_proceso.state() == QProcess::NotRunning) return;
        m_proceso.kill();
        m_proceso.waitForFinished(5000);
    }
    // In front of the server listening on 127.0.0.1:puerto; empty on
    // success, else why not.
    QString Iniciar(int puertoServidor)
    {
        m_proceso.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_proceso.start(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral(HALVORIN_TESTS_DIR "/support/proxy_postgres.py"), QStringLiteral("--puerto"), QStringLiteral("0"),
                         QStringLiteral("--destino"), QStringLiteral("127.0.0.1:%1").arg(puertoServidor)});
        if (!m_proceso.waitForStarted(5000)) return QStringLiteral("No se pudo iniciar /usr/bin/python3 proxy_postgres.py");
        const QStringList partes = Linea(60000).split(u' ');
        if (partes.size() != 3 || partes[0] != QLatin1String("PUERTO"))
            return QStringLiteral("El proxy no dijo dónde escucha (¿corre como root, con el programa ip?)");
        m_puerto = partes[1].toInt();
        m_direccion = partes[2];
        return {};
    }
    int Puerto() const { return m_puerto; }
    QString Direccion() const { return m_direccion; }
    // One order of the script ("cortar", "caer", "silencio", "callar",
    // "matar", "reiniciar CMD...", "normal", "hecho"); empty when done, else
    // the proxy's error.
    QString Orden(const QString &orden)
    {
        m_proceso.write(orden.toUtf8() + '\n');
        const QString r = Linea(40000);
        return r == QLatin1String("OK") ? QString() : QStringLiteral("Orden «%1» del proxy: %2").arg(orden, r);
    }

private:
    QString Linea(int ms)
    {
        const QDeadlineTimer limite(ms);
        while (!m_proceso.canReadLine() && !limite.hasExpired() && m_proceso.state() != QProcess::NotRunning)
            m_proceso.waitForReadyRead(100);
        return QString::fromUtf8(m_proceso.readLine()).trimmed();
    }

    QProcess m_proceso;
    int m_puerto = 0;
    QString m_direccion;
};

// A PostgreSQL server without TLS (the network in front reads the COMMIT),
// which the primary alias reaches only through that network. `error` says
// what could not be started.
struct TServidorTrasRed {
    TServidorPostgres servidor;
    TProxyPostgres red;
    QTemporaryDir dir;
    QString error;
    TServidorTrasRed()
    {
        if ((error = servidor.IniciarPrimario(false)).isEmpty()) error = red.Iniciar(servidor.Puerto());
        if (!error.isEmpty()) return;
        TAlias a = servidor.Instalar(dir.path());
        a.servidor = red.Direccion();
        a.puerto = red.Puerto();
        TArchivoAlias().Guardar(a);
    }
};
