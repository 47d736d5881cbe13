/*
 * Builds an empty row cache for an owner lookup and fills it with the units that owner has in the
 * session company's condominiums; the aliases Cargar selects must match the fields NuevaLista
 * shows.
 */
#include "condominiums/rules/BuscarUnidadesFuncionales.h"
#include "db/DM.h"
#include "session/Globales.h"

std::unique_ptr<TFilasEnCache> BuscarUnidadesFuncionales::NuevaLista()
{
    auto l = std::make_unique<TFilasEnCache>();
    l->SetCampoClave(QStringLiteral("idUnidadFuncional"));
    l->SetColumnas({{QStringLiteral("Consorcio"), QStringLiteral("Consorcio")},
                    {QStringLiteral("UnidadFuncional"), QStringLiteral("Unidad Funcional")}});
    return l;
}

void BuscarUnidadesFuncionales::Cargar(TFilasEnCache &lista, int idPropietario)
{
    // The company is tested on the condominium, hence the join. A person without units leaves no
    // rows.
    lista.Cargar(TDM::Conexion(),
                 QStringLiteral("SELECT U.idUnidadFuncional, U.idConsorcio, C.nombre AS Consorcio, U.ubicacion AS UnidadFuncional "
                                "FROM CO_UnidadFuncional U JOIN CO_Consorcios C ON C.idConsorcio = U.idConsorcio "
                                "WHERE U.idPropietario = :p AND C.idEmpresa = :e ORDER BY C.nombre, U.numero"),
                 {{QStringLiteral("p"), idPropietario}, {QStringLiteral("e"), Sesion::UsuarioActual.idEmpresa}});
}
