#pragma once
// The units a person owns in the company's condominiums, for the lookup that
// leads from an owner to a unit's account.
#include "db/FilasEnCache.h"
#include <memory>

namespace BuscarUnidadesFuncionales {
// Columns "Consorcio" and "Unidad Funcional"; each row also holds
// idUnidadFuncional and idConsorcio.
std::unique_ptr<TFilasEnCache> NuevaLista();
// The person's units (none for a person id <= 0), by condominium and order.
void Cargar(TFilasEnCache &lista, int idPropietario);
}
