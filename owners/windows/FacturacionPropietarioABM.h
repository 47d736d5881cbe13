#pragma once
// TFFacturacionPropietarioABM: a new fee invoice to an owner (Alta: the owner,
// one of the owner's properties, the currency and a date limit list the
// owner payments whose fees it bills; "Facturar" saves it in one
// transaction) or the detail of a stored one (MostrarFactura, read only).
// The payments window of a contract opens it with the owner preset.
#include "base/CapaVentanas.h"
#include "owners/rules/DialogosPropietarios.h"
#include "owners/rules/FacturacionPropietarios.h"
#include "db/Transaccion.h"
#include "widgets/DialogoBase.h"

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;
class TZupelEdit;

class TFFacturacionPropietarioABM : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFFacturacionPropietarioABM(QWidget *parent = nullptr);

    // Alta: a new invoice, the next number proposed.
    void Inicializar(TModoFacturacionPropietarioABM modo);
    void MostrarFactura(int idFactura);
    // The owner by code, as when the code field is left.
    void SetPropietario(int idPropietario);
    int IdFactura() const { return m_idFactura; }

    QFrame *PPropietario, *PHasta;
    TZupelEdit *ECodigo;
    QPushButton *BBuscar;
    QLabel *LNombrePropietario, *LDireccion, *LInmuebles, *LSeleccione, *LRecibos, *lbTotal;
    QComboBox *DBLMoneda;
    QDateEdit *DTPFecha, *DTPHasta;
    QSpinBox *MFESucursal, *MFENroComprobante;
    QTableWidget *DBGInmuebles, *DBGRecibos;

    void ECodigoExit();
    void BuscarPropietario();
    // Lists the owner payments of the current property again.
    void CargarRecibos();
    void AAceptarExecute() override;

private:
    void MostrarPropietario(int idPersona);
    void LimpiarPropietario();
    void MostrarRecibos(const QList<FacturacionPropietarios::TReciboFacturable> &recibos, Currency total);
    int IdMoneda() const;
    int IdInmueble() const;

    TModoFacturacionPropietarioABM m_modo = TModoFacturacionPropietarioABM::Alta;
    int m_idPropietario = 0;
    int m_numeroPropuesto = 0;
    int m_idFactura = 0;
    TGrabacionUnica m_grabacion; // the new invoice, stored once
    QList<FacturacionPropietarios::TInmuebleAlquilado> m_inmuebles;
    QList<FacturacionPropietarios::TReciboFacturable> m_recibos;
};
