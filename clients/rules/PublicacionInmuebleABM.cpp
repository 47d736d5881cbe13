/*
 * Checks each text on its own, so both messages can come back together; blanks alone count as
 * missing.
 */
#include "clients/rules/PublicacionInmuebleABM.h"

QStringList PublicacionInmuebleABM::Validar(const QString &portal, const QString &link)
{
    QStringList r;
    if (portal.trimmed().isEmpty()) r << QStringLiteral("- Debe indicar el nombre del Portal Web.");
    if (link.trimmed().isEmpty()) r << QStringLiteral("- Debe indicar el link a la publicación.");
    return r;
}
