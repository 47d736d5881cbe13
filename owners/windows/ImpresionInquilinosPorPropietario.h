#pragma once
// TFImpresionInquilinosPorPropietario: the printed tenants per owner, A4
// landscape: one band per owner with the name, the phones and the tenant
// list (the last two wrapped), under the title "Inquilinos por
// Propietario" and, when only active contracts were listed, a note saying so.
#include "base/CapaVentanas.h"
#include "owners/rules/InquilinosPorPropietario.h"
#include "report/BaseImpInformes.h"

class TFImpresionInquilinosPorPropietario : public TQBaseImpInformes {
public:
    TFImpresionInquilinosPorPropietario(QList<InquilinosPorPropietario::TFila> filas, bool soloActivos);

private:
    QList<InquilinosPorPropietario::TFila> m_filas;
};
