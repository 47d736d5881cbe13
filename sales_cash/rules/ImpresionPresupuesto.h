#pragma once
// The printed quote, on the tenant receipt base: the generic layout
// (TFImpresionPresupuestoGenerico: the agency's name, phones and logo, the
// amount in words with its cents) and the pre-printed form
// (TFImpresionPresupuestoFD: values only, the whole part in words). Each
// reads the quote and its client by id and never writes.
#include "collections/rules/ReciboInquilino.h"
#include <memory>

class TFImpresionPresupuesto : public TFImpresionPagoInqBase {
public:
    // Fills the layout from the stored quote of the current company; raises
    // EZupel when it does not exist.
    void Cargar(int idPresupuesto, const TCargaLogo &logo);

protected:
    TFImpresionPresupuesto();
    // "Pesos " + the total in words, as the layout prints it.
    virtual QString EnLetras(Currency total) const = 0;
    virtual void CargarEmpresa(const TCargaLogo &) {}
};

class TFImpresionPresupuestoGenerico : public TFImpresionPresupuesto {
public:
    TFImpresionPresupuestoGenerico();

protected:
    QString EnLetras(Currency total) const override;
    void CargarEmpresa(const TCargaLogo &logo) override;
};

class TFImpresionPresupuestoFD : public TFImpresionPresupuesto {
protected:
    QString EnLetras(Currency total) const override;
};

namespace ImpresionPresupuesto {
// The layout the company's tenant receipt setting gives, filled with the
// quote; none when that setting has no quote layout ("Impresion no
// disponible").
std::unique_ptr<TFImpresionPresupuesto> Armar(int idPresupuesto, const TCargaLogo &logo);
inline const QString NoDisponible = QStringLiteral("Impresion no disponible");
}
