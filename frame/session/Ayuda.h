#pragma once
// Help pages: table Ayuda gives each help code ("PER01", "INM01", "ALQ01",
// "ALQ02" ...) the address of its page. Opening it is the desktop's job
// (widgets/AyudaEscritorio.h).
#include <QString>
#include <optional>

namespace Ayuda {
// The address of a code's page; nothing when the table has no row for it.
// Raises EZupel when the table cannot be read.
std::optional<QString> BuscarEnlace(const QString &codigo);
// The maker's web address named when a page cannot be opened (setting "UrlFabricante").
QString WebFabricante();
}
