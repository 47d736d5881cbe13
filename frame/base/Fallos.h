#pragma once
// How every failed action is told to the user: "No se pudo realizar la
// operación." and, on the next line, the reason.
#include "base/Error.h"
#include <QString>
#include <exception>

inline QString FalloDeOperacion(const QString &motivo = {})
{
    return QStringLiteral("No se pudo realizar la operación.\r") + motivo;
}

// The reason an exception carries: an EZupel's own Spanish text, else what().
inline QString MotivoDe(const std::exception &e)
{
    if (const auto *z = dynamic_cast<const EZupel *>(&e)) return z->Mensaje();
    return QString::fromUtf8(e.what());
}

inline QString FalloDeOperacion(const std::exception &e) { return FalloDeOperacion(MotivoDe(e)); }
