#pragma once
// TAtributoDinamico: one attribute of the catalogue (AtributosDinamicos),
// with its value type. The catalogue is shared by every company, so nothing
// here filters by company.
#include "clients/rules/TipoDeAtributo.h"

class TAtributoDinamico {
public:
    int idAtributoDinamico = 0; // 0: no attribute chosen
    QString descAtributo;
    TTipoDeAtributo TipoDeAtributo;

    TAtributoDinamico() = default;
    // Reads the catalogue row and its type. Raises EZupel with a Spanish
    // text when the attribute does not exist or has no type.
    explicit TAtributoDinamico(int id);
    void CargarDesdeQuery(const QVariantMap &fila);
    int IdTipo() const { return TipoDeAtributo.idTipoAtributo; }
};
