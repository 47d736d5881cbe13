#pragma once
// TAtributoDinamicoDeSolicitud: a value a client request asks for (table
// SL_AtributosDinamicosDeSolicitud); the twin of the property's value.
#include "clients/rules/ValorAtributoDinamico.h"

class QSqlRecord;

class TAtributoDinamicoDeSolicitud : public TValorAtributoDinamico {
public:
    int idSolicitud = 0;

    // Any row positioned on a value (the request editor's cached rows too).
    void CargarDesdeQuery(const QVariantMap &fila);
    void CargarDesdeQuery(const QSqlRecord &fila);
};
