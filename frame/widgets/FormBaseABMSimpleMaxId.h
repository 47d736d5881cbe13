#pragma once
// TFFormBaseABMSimpleMaxId: the base of every code table. A new row gets the
// highest code of the table plus one (1 for an empty table), and a code that
// already exists is refused before saving, both among the current company's
// rows when each company numbers its own codes (CodigosPorEmpresa: by default
// when the table filters by company); the code of an existing row cannot
// change. The code column is the field of dbeCodigo.
#include "base/CapaVentanas.h"
#include "widgets/FormBaseABMSimple.h"
#include <optional>

class TFFormBaseABMSimpleMaxId : public TFFormBaseABMSimple {
    Q_OBJECT
public:
    explicit TFFormBaseABMSimpleMaxId(QWidget *parent = nullptr);

    bool ValidarCodigo = true;
    QString MensajeCodigoExistente = QStringLiteral("El código ya existe. Por favor elija otro código.");

    void AAgregarExecute() override;
    void AModificarExecute() override;
    void AAceptarPanelABMExecute() override;

protected:
    // Whether a row of the table already has the code of the panel.
    virtual bool CodigoExistente();
    virtual QVariant GetProximoCodigo();
    // Whether each company numbers its own codes (the table's key holds the
    // company); a catalogue shared by every company numbers them once.
    virtual bool CodigosPorEmpresa() { return FiltraPorEmpresa(); }

private:
    std::optional<int> EmpresaDeLosCodigos();
};
