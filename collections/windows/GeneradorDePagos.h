#pragma once
// TFGeneradorDePagos ("Generador de pagos previos de Inquilino"): the months
// a tenant already paid, generated for a range of instalments and written
// as paid in one transaction. The window owns its payment engine.
#include "base/CapaVentanas.h"
#include "collections/rules/DMPagoAlquiler.h"
#include "widgets/DialogoBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class QTableWidget;

class TFGeneradorDePagos : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFGeneradorDePagos(QWidget *parent = nullptr);
    void Inicializar(int idAlquiler);

    QLabel *LInmueble, *LInquilino, *LPropietario, *LMesHasta, *LVacio;
    QSpinBox *SENroDesde, *SENroHasta, *SEAnioDesde;
    QComboBox *CBMesDesde;
    QCheckBox *CBLiquidar;
    QTableWidget *Grilla;
    QAction *AGenerarPagos;

    void AGenerarPagosExecute();
    void AAceptarExecute() override;
    TFDMPagoAlquiler &Motor() { return m_motor; }
    // The box "Generar la correspondiente liquidación al propietario para
    // cada pago del inquilino." shown and ticked.
    bool GenerarLiquidaciones() const;

private:
    void ActualizarHasta();
    void MostrarGenerados();
    TFDMPagoAlquiler m_motor;
    // The months written as paid are money recorded: stored once.
    TGrabacionUnica m_grabacion;
};
