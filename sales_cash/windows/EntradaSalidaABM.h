#pragma once
// TFEntradaSalidaABM ("Entrada/Salida"): one cash movement, new or
// changed. The caller fixes its kind (entry or exit), which the user
// sees but never edits; the dialog gathers date, time, concept, amount and
// collecting entity, and the cash writer saves it in one transaction.
// Accepted means saved.
#include "base/CapaVentanas.h"
#include "ledger/rules/DialogosCaja.h"
#include "ledger/rules/EntradaSalida.h"
#include "db/Transaccion.h"
#include "widgets/DialogoBase.h"
#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class TZupelFloatEdit;

class TFEntradaSalidaABM : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFEntradaSalidaABM(QWidget *parent = nullptr);

    // tipo 'E' or 'S'; idRecaudadora -1 for none. In Modificacion it loads the company's movement of that kind; raises EZupel "No se
    // pudieron encontrar los datos requeridos!" when there is none.
    void Inicializar(TModoEntradaSalidaABM modo, QChar tipo, int idRecaudadora, int idEntradaSalida = 0);
    // A partner's withdrawal: the entity, the concept "Retiro de Fondo" and the amount.
    void SetRetiroDeFondo(int idRecaudadora, Currency monto);
    // Preset concept and amount, and the fixed expense the movement pays (-1 none).
    void SetDatos(const QString &concepto, int idGastoFijoEmpresa, Currency monto);
    int IdEntradaSalida() const { return m_id; }
    // The movement as the fields hold it now.
    EntradaSalida::TMovimientoCaja Datos() const;

    // The registry's opener: the saved movement's id, nothing when cancelled.
    static std::optional<TRespuestaEntradaSalidaABM> Abrir(QWidget *padre, const TInicioEntradaSalidaABM &inicio);

    QDateEdit *DTPFecha;
    QLineEdit *MEHora;
    QRadioButton *RBEntrada, *RBSalida;
    QLineEdit *EConcepto;
    TZupelFloatEdit *EMonto;
    QComboBox *CBRecaudadora;
    QLabel *LBorrar;

    void AAceptarExecute() override;

private:
    void PonerMonto(Currency monto);

    TModoEntradaSalidaABM m_modo = TModoEntradaSalidaABM::Alta;
    QChar m_tipo = EntradaSalida::Entrada;
    int m_id = 0;
    int m_idGastoFijoEmpresa = -1;
    // A new movement is money that entered or left: stored at most once,
    // however many times its save is tried.
    TGrabacionUnica m_grabacion;
};
