// Deliberately wrong, never part of the build: a rule that declares the
// message service by hand instead of including it, so it compiles.
// tst_simbolo_prohibido builds it and expects the symbol check to refuse it.
#include <QString>

namespace Mensajes {
void Error(const QString &texto, const QString &titulo);
}

void AvisarDesdeUnaRegla()
{
    Mensajes::Error(QStringLiteral("Una regla no le habla al usuario."), QStringLiteral("Error"));
}
