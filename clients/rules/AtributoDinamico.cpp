/*
 * Loads one catalogue attribute, either by id or from a row already read. The constructor fetches
 * the row and passes it to CargarDesdeQuery, so both ways apply the same checks.
 */
#include "clients/rules/AtributoDinamico.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/Consulta.h"

TAtributoDinamico::TAtributoDinamico(int id)
{
    TConsulta q(QStringLiteral("SELECT idAtributoDinamico, descAtributo, idTipoAtributo FROM AtributosDinamicos "
                               "WHERE idAtributoDinamico = :id"));
    q.Bind(QStringLiteral("id"), id).Exec();
    // Without this check an unknown id would go on to be read as a row.
    if (!q.Next()) throw EZupel(QStringLiteral("No se encontró el atributo dinámico %1.").arg(id));
    CargarDesdeQuery(FilaDeRegistro(q.Registro()));
}

void TAtributoDinamico::CargarDesdeQuery(const QVariantMap &fila)
{
    idAtributoDinamico = NVL(CampoDeFila(fila, QStringLiteral("idAtributoDinamico")), 0).toInt();
    // Read before the type, because the error below quotes it.
    descAtributo = ComoTexto(CampoDeFila(fila, QStringLiteral("descAtributo"))).trimmed();
    // A definition without a type cannot hold a value: say so rather than
    // pretend it has none.
    const QVariant tipo = CampoDeFila(fila, QStringLiteral("idTipoAtributo"));
    if (tipo.isNull())
        throw EZupel(QStringLiteral("El atributo dinámico «%1» no tiene tipo de atributo.").arg(descAtributo));
    TipoDeAtributo = TTipoDeAtributo(tipo.toInt());
}
