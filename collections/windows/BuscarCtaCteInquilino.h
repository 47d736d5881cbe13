#pragma once
// TFBuscarCtaCteInquilino ("Buscar Cta. Cte. de Inquilino"): picks a tenant
// by code (F4: the person picker on tenants) and opens the tenant's account.
#include "base/CapaVentanas.h"
#include "widgets/DialogoBase.h"

class TCampoPersona;

class TFBuscarCtaCteInquilino : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFBuscarCtaCteInquilino(QWidget *parent = nullptr);
    TCampoPersona *CPInquilino;
    QAction *AVerCtaCte;
    void AVerCtaCteExecute();
};
