#pragma once
#include <QString>
#include <QStringList>
#include <stdexcept>

// The one exception type of the program: its text is already Spanish and fit
// to show to the user.
class EZupel : public std::runtime_error {
public:
    explicit EZupel(const QString &mensaje)
        : std::runtime_error(mensaje.toStdString()), m_mensaje(mensaje) {}
    const QString &Mensaje() const { return m_mensaje; }

private:
    QString m_mensaje;
};

// A save refused by its checks: the missing or wrong items, one line each,
// in the order the user reads them (the message joins them).
class EValidacion : public EZupel {
public:
    explicit EValidacion(const QStringList &lineas) : EZupel(lineas.join(u'\n')), m_lineas(lineas) {}
    const QStringList &Lineas() const { return m_lineas; }

private:
    QStringList m_lineas;
};
