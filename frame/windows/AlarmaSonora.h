#pragma once
// The day-events alarm sound: a wave file played in a loop until stopped,
// without the system's default sound when the file is missing. Playback is
// handed to the desktop's own player (paplay or aplay) so the program needs
// no sound library; tests install a recorder instead.
#include "base/CapaVentanas.h"
#include <QString>
#include <functional>

namespace AlarmaSonora {
void Iniciar(const QString &archivo);
void Detener();
// Replace the player (tests): called with true and the file on start, false on stop.
using TReproductor = std::function<void(bool sonar, const QString &archivo)>;
void Instalar(TReproductor reproductor);
}
