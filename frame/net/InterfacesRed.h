#pragma once
// The machine's network interfaces, read from the operating system
// (getifaddrs) without loading a network library at start-up.
#include <QStringList>

namespace InterfacesRed {
// Whether an interface other than the loopback is up and running with an
// address that is neither a loopback nor a link-local one.
bool HayDireccionExterna();
// The hardware addresses ("AA:BB:CC:DD:EE:FF") of the interfaces that are
// not the loopback, in the system's order, each once.
QStringList DireccionesFisicas();
}
