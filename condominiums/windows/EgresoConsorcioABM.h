#pragma once
// TFEgresoConsorcioABM: one expense of a condominium, new or changed. It
// only checks what it gathered; the expenses window writes it.
#include "base/CapaVentanas.h"
#include "condominiums/rules/EgresosConsorciosABM.h"
#include "widgets/DialogoBase.h"

class QCheckBox;
class QDateEdit;
class TZupelEdit;
class TZupelFloatEdit;

class TFEgresoConsorcioABM : public TFDialogoBase {
    Q_OBJECT
public:
    explicit TFEgresoConsorcioABM(QWidget *parent = nullptr);

    void Inicializar(TModoEgresoConsorcioABM modo, const EgresosConsorciosABM::TGasto &gasto = {});
    // The expense as the fields hold it now.
    EgresosConsorciosABM::TGasto Gasto() const;

    QDateEdit *DTPFecha;
    TZupelEdit *EConcepto;
    TZupelFloatEdit *EComunes, *EExtra, *EFondo, *EOtros;
    QCheckBox *CBExcluido;

    void AAceptarExecute() override;

private:
    EgresosConsorciosABM::TGasto m_gasto;
};
