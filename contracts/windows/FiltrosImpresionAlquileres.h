#pragma once
#include "base/CapaVentanas.h"
#include "widgets/FormBase.h"

class QCheckBox;

// TFFiltrosImpresionAlquileres: whether the printed list carries each
// contract's payments.
class TFFiltrosImpresionAlquileres : public TFFormBase {
    Q_OBJECT
public:
    explicit TFFiltrosImpresionAlquileres(QWidget *parent = nullptr);
    QCheckBox *chkDetallePagos;
};
