#pragma once
// TFModificarNumerosRecibos ("Números de Recibos"): corrects the branches and
// last numbers of the tenant and owner series, the company's (Inicializar)
// or a collecting entity's (InicializarRecaudadora). The save writes only
// what the user changed, over what the window read.
#include "base/CapaVentanas.h"
#include "collections/rules/NumerosRecibos.h"
#include "widgets/DialogoBase.h"
#include <array>

class QTabWidget;
class TZupelSpinEdit;

class TFModificarNumerosRecibos : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFModificarNumerosRecibos(QWidget *parent = nullptr);
    void Inicializar();
    void InicializarRecaudadora(int idRecaudadora);

    QTabWidget *PCSolapas;
    // Per tab (0 company, 1 entity): tenant branch, tenant number, owner branch, owner number.
    std::array<std::array<TZupelSpinEdit *, 4>, 2> SE{};

    void AAceptarExecute() override;

private:
    void Mostrar(int solapa);
    int m_idRecaudadora = -1;
    NumerosRecibos::TNumeros m_leidos;
};
