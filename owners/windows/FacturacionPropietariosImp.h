#pragma once
// TFFacturacionPropietariosImp: the printed list of fee invoices of a date
// range ("Liquidación de honorarios"): date, owner, property, total and
// currency of each, under the company's name and the range.
#include "base/CapaVentanas.h"
#include "report/BaseImpInformes.h"

class TConsultaLista;

class TFFacturacionPropietariosImp : public TQBaseImpInformes {
public:
    TFFacturacionPropietariosImp(const TConsultaLista &lista, const QDate &desde, const QDate &hasta);
};
