#include "ServidorPython.h"
#include "ServidorPostgres.h"
#include <QTcpSocket>
#include <QThread>

TServidorPython::~TServidorPython()
{
    if (m_proceso.state() != QProcess::NotRunning) {
        m_proceso.kill();
        m_proceso.waitForFinished(3000);
    }
}

QString TServidorPython::Iniciar(const QString &script, const QStringList &args)
{
    m_puerto = PuertoLibre();
    m_proceso.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_proceso.start(QStringLiteral("/usr/bin/python3"),
                    QStringList{QStringLiteral(HALVORIN_TESTS_DIR "/support/") + script, QStringLiteral("--puerto"),
                                QString::number(m_puerto)} + args);
    if (!m_proceso.waitForStarted(5000)) return QStringLiteral("No se pudo iniciar /usr/bin/python3 ") + script;
    for (int i = 0; i < 100; ++i) {
        QTcpSocket s;
        s.connectToHost(QStringLiteral("127.0.0.1"), quint16(m_puerto));
        if (s.waitForConnected(100)) return {};
        if (m_proceso.state() == QProcess::NotRunning)
            return QStringLiteral("El servidor %1 terminó al iniciar (¿falta un módulo de Python?)").arg(script);
        QThread::msleep(50);
    }
    return QStringLiteral("El servidor %1 no respondió").arg(script);
}

QString TServidorPython::Url(const QString &ruta) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_puerto).arg(ruta);
}
