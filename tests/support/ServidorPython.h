#pragma once
// A helper server written in Python, started on 127.0.0.1 with a free port
// by /usr/bin/python3 (Debian's interpreter, which sees Debian's modules).
#include <QProcess>
#include <QStringList>

class TServidorPython {
public:
    ~TServidorPython();
    // Starts tests/support/<script> with "--puerto N" plus args; empty on success.
    QString Iniciar(const QString &script, const QStringList &args = {});
    int Puerto() const { return m_puerto; }
    QString Url(const QString &ruta = {}) const;

private:
    QProcess m_proceso;
    int m_puerto = 0;
};
