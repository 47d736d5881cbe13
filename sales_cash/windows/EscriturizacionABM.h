#pragma once
// TFEscriturizacionABM: the deed of a sale (date, the buyer's and the
// seller's fines, notes), new ('A'), changed ('M') or shown ('D').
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
    void Inicializar(QChar modo, int idVenta);

    QDateEdit *DTPFecha;
    TZupelFloatEdit *FEMultaComprador, *FEMultaVendedor;
    TZupelMemo *MObs;

    void AAceptarExecute() override;

private:
    QChar m_modo = u'A';
    int m_idVenta = 0;
    VentaABM::TEscriturizacion m_datos;
};
