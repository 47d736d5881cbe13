#pragma once
// TFGastoContratoABM: one expense of a contract or of a reservation: new
// ('A'), changed ('M'), or its payment recorded ('P', where only the payment
// date, the paid amount and the payment number are open). It only gathers
// and checks; its caller keeps the row.
#include "base/CapaVentanas.h"
#include "contracts/rules/AlquilerABM.h"
#include "widgets/DialogoBase.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QRadioButton;
class QSpinBox;
class TZupelEdit;
class TZupelFloatEdit;

class TFGastoContratoABM : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFGastoContratoABM(QWidget *parent = nullptr);

    void Inicializar(QChar modo, const QVariantMap &fila = {});
    // A reservation's credit: the amount the tenant already paid, negative.
    void CargarReserva(Currency montoReserva);
    QStringList Validar() const;
    AlquilerABM::TGasto Gasto() const;

    QComboBox *CBTipo;
    TZupelEdit *MEDescripcion;
    TZupelFloatEdit *MFEMonto, *MFEMontoPagado;
    QCheckBox *CBFechaVto, *CBFechaPago;
    QDateEdit *DTPFechaVto, *DTPFechaPago;
    QSpinBox *SENroPago;
    QGroupBox *RGRetiene;
    QRadioButton *RBInmobiliaria, *RBPropietario;

    void AAceptarExecute() override;

private:
    void Mostrar(const AlquilerABM::TGasto &g);
    void TipoElegido();
    void FechaPagoMarcada(bool marcada);
};
