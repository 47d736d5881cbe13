#pragma once
#include <QString>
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
