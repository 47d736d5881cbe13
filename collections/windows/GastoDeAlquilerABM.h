#pragma once
// TFGastoDeAlquilerABM: one line of money for a tenant payment, a rescission
// or an owner's item: a description, an amount (negative for a credit) and
// how the line travels to the owner's settlement. It writes nothing: the
// caller reads Linea() after it returns OK.
#include "base/CapaVentanas.h"
#include "collections/rules/FuncionesCobranzas.h"
#include "collections/rules/GastoDeAlquilerABM.h"
#include "widgets/DialogoBase.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QPushButton;
class TZupelEdit;
class TZupelFloatEdit;

class TFGastoDeAlquilerABM : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFGastoDeAlquilerABM(QWidget *parent = nullptr);

    // Alta: "Nuevo Gasto", empty and 0, neither delivered paid nor carried;
    // Modificacion: "Modificacion del Gasto" with the given values.
    void Inicializar(TModoGastoDeAlquilerABM modo, const QString &descripcion = {}, bool entregaPagado = false, const Currency &monto = {});
    // Edits a stored line of a payment, restoring its flags.
    void CargarDesdeDetalle(const TLineaPago &linea);
    void CargarDesdeDetalle(const TLineaGastoDeAlquiler &linea);
    void SetTitulo(const QString &titulo);
    void SetDescripcion(const QString &descripcion);
    void SetMonto(const Currency &monto);
    void MostrarEntregaPagado(bool visible);
    void MostrarTraslado(bool visible);
    void SetTrasladarALiquidacion(bool valor);
    void MostrarAvisoFactura();
    // The contract the line belongs to: the transfer is not asked, and its
    // owner concepts can be scheduled from here when the company shows them.
    void SetAlquiler(int idAlquiler);
    // Applies every start value of the registry's opener.
    void Iniciar(const TInicioGastoDeAlquilerABM &inicio);

    TRespuestaGastoDeAlquilerABM Linea() const;

    TZupelEdit *MEDescripcion;
    TZupelFloatEdit *FEMonto;
    QCheckBox *CBtrasladarALiquidacion;
    QGroupBox *GBTraslado;
    QCheckBox *CBPagado, *CBTrasladar, *CBIncluirEnHonorarios, *CBImprimible;
    QFrame *PAviso;
    QPushButton *BB_ProgCon;

    void AAceptarExecute() override;
    void BB_ProgConClick();

private:
    // The check boxes from the rules' state.
    void Mostrar();
    GastoDeAlquilerABM::TTraslado m_traslado;
    int m_idAlquiler = 0;
};
