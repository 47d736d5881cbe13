#pragma once
// TAtributoDinamicoDeInmueble: a value a property has (table
// AtributosDinamicosDeInmueble). The property editor keeps a list of them.
#include "clients/rules/ValorAtributoDinamico.h"

class QSqlRecord;

class TAtributoDinamicoDeInmueble : public TValorAtributoDinamico {
public:
    int idInmueble = 0;

    // A row of the value table, as SQLValores reads it or as the editor
    // caches it: idDetalle, idInmueble, then the definition and the values.
    void CargarDesdeQuery(const QVariantMap &fila);
    void CargarDesdeQuery(const QSqlRecord &fila);
};
