#pragma once
// A helper server written in Python, started on 127.0.0.1 by /usr/bin/python3
// (Debian's interpreter, which sees Debian's modules). The server binds a
// port of its own choosing and says which, so two tests running at once
// never share one; a server that lost its port to another process at start
// is started again.
#include <QProcess>
#include <QStringList>

class TServidorPython {
public:
    ~TServidorPython();
    // Starts tests/support/<script> with "--puerto 0" plus args; empty on success.
    QString Iniciar(const QString &script, const QStringList &args = {});
    int Puerto() const { return m_puerto; }
    QString Url(const QString &ruta = {}) const;

    // One self-signed certificate for 127.0.0.1 per test run, made on first
    // use, which the program's network layer is told to trust: servers
    // given it offer TLS that the program accepts.
    struct TCertificado {
        QString certificado; // PEM certificate
        QString llave;       // PEM private key
        QString ambos;       // key and certificate in one PEM file
    };
    static const TCertificado &Certificado();

private:
    QString IniciarUnaVez(const QString &script, const QStringList &args, bool *reintentar);
    QProcess m_proceso;
    int m_puerto = 0;
};
