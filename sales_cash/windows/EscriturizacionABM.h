#pragma once
// TFEscriturizacionABM: the deed of a sale (date, the buyer's and the
// seller's fines, notes), recorded, changed or shown.
#include "base/CapaVentanas.h"
#include "sales_cash/rules/VentaABM.h"
#include "widgets/DialogoBase.h"

class QDateEdit;
class TZupelFloatEdit;
class TZupelMemo;

class TFEscriturizacionABM : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFEscriturizacionABM(QWidget *parent = nullptr);
    // Raises EZupel when the sale is not found.
    void Inicializar(TModoEscriturizacionABM modo, int idVenta);

    QDateEdit *DTPFecha;
    TZupelFloatEdit *FEMultaComprador, *FEMultaVendedor;
    TZupelMemo *MObs;

    void AAceptarExecute() override;

private:
    TModoEscriturizacionABM m_modo = TModoEscriturizacionABM::Alta;
    int m_idVenta = 0;
    VentaABM::TEscriturizacion m_datos;
};
