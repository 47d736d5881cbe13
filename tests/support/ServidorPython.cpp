/*
 * Runs a Python helper script as a child process for a test and learns from its output which port
 * it took. Iniciar repeats IniciarUnaVez while the script dies early; once a port is read, Url
 * builds addresses from it. The destructor ends the process. Certificado is independent of any one
 * server: it makes a single certificate and shares it across the test program.
 */
#include "ServidorPython.h"
#include "net/Red.h"
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>

TServidorPython::~TServidorPython()
{
    if (m_proceso.state() != QProcess::NotRunning) {
        m_proceso.kill();
        m_proceso.waitForFinished(3000);
    }
}

// Sets reintentar only when the script exits before announcing its port. A failed launch or a full
// minute of silence is final, so Iniciar doesn't multiply that wait by five.
QString TServidorPython::IniciarUnaVez(const QString &script, const QStringList &args, bool *reintentar)
{
    *reintentar = false;
    m_proceso.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_proceso.start(QStringLiteral("/usr/bin/python3"),
                    QStringList{QStringLiteral(HALVORIN_TESTS_DIR "/support/") + script, QStringLiteral("--puerto"),
                                QStringLiteral("0")} + args);
    if (!m_proceso.waitForStarted(5000)) return QStringLiteral("No se pudo iniciar /usr/bin/python3 ") + script;
    // A loaded machine may take a while to load Python and its modules.
    const QDeadlineTimer limite(60000);
    QByteArray leido;
    while (!limite.hasExpired()) {
        // canReadLine comes first because waitForReadyRead reports only new data: a second line
        // that arrived together with the first would otherwise sit unread.
        if (m_proceso.canReadLine() || m_proceso.waitForReadyRead(200)) {
            // readLine can return part of a line, so pieces add up until the newline: "PUER" and
            // then "TO 8123\n" give port 8123, read after the 7 characters of "PUERTO ". Other
            // complete lines are dropped.
            leido += m_proceso.readLine();
            if (leido.endsWith('\n')) {
                if (leido.startsWith("PUERTO ")) {
                    m_puerto = leido.mid(7).trimmed().toInt();
                    return {};
                }
                leido.clear();
            }
            continue;
        }
        if (m_proceso.state() == QProcess::NotRunning) {
            *reintentar = true;
            return QStringLiteral("El servidor %1 terminó al iniciar (¿falta un módulo de Python?)").arg(script);
        }
    }
    m_proceso.kill();
    m_proceso.waitForFinished(3000);
    return QStringLiteral("El servidor %1 no dijo en qué puerto escucha").arg(script);
}

QString TServidorPython::Iniciar(const QString &script, const QStringList &args)
{
    QString error;
    bool reintentar = true;
    for (int intento = 0; intento < 5 && reintentar; ++intento) {
        error = IniciarUnaVez(script, args, &reintentar);
        if (error.isEmpty()) return {};
    }
    return error;
}

QString TServidorPython::Url(const QString &ruta) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_puerto).arg(ruta);
}

const TServidorPython::TCertificado &TServidorPython::Certificado()
{
    // Declared before c so that the folder exists when the lambda writes to it; being static, it
    // lasts until the program exits, as do the paths handed out.
    static QTemporaryDir carpeta;
    static const TCertificado c = [] {
        TCertificado r{carpeta.filePath(QStringLiteral("servidor.crt")), carpeta.filePath(QStringLiteral("servidor.key")),
                       carpeta.filePath(QStringLiteral("servidor.pem"))};
        QProcess openssl;
        openssl.setProcessChannelMode(QProcess::MergedChannels);
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                       QStringLiteral("-nodes"), QStringLiteral("-keyout"), r.llave, QStringLiteral("-out"), r.certificado,
                       QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-days"), QStringLiteral("2"),
                       QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
        if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
            qFatal("openssl no generó el certificado de prueba: %s", openssl.readAll().constData());
        QFile ambos(r.ambos), llave(r.llave), cert(r.certificado);
        if (!ambos.open(QIODevice::WriteOnly) || !llave.open(QIODevice::ReadOnly) || !cert.open(QIODevice::ReadOnly))
            qFatal("No se pudo armar el certificado de prueba");
        // Key and certificate joined in one PEM file, for servers that load both from a single
        // path.
        ambos.write(llave.readAll() + cert.readAll());
        Red::ConfiarEnCertificados(r.certificado);
        return r;
    }();
    return c;
}
