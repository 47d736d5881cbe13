#pragma once
// TFReservasDeAlquiler: the company's rental reservations, active ones by
// default. Adds, changes, shows, cancels and deletes them, and draws up the
// contract a reservation turns into.
#include "base/CapaVentanas.h"
#include "widgets/FormBaseABM.h"

class QCheckBox;

class TFReservasDeAlquiler : public TFFormBaseABM {
    Q_OBJECT
public:
    explicit TFReservasDeAlquiler(QWidget *parent = nullptr);

    QCheckBox *CBSoloActivas;
    QAction *AVerDetalles, *ACancelarReserva, *AGenerarContrato;

    void AAgregarExecute() override;
    void AModificarExecute() override;
    void AEliminarExecute() override;
    void AProcesarExecute() override;
    void AVerDetallesExecute();
    void ACancelarReservaExecute();
    void AGenerarContratoExecute();
    void AplicarReglaPopup();

protected:
    void AConfigurarABMExecute() override;

private:
    int IdActual() const;
    bool ActivaActual() const;
    // The reservation dialog in a mode; true when it saved.
    bool AbrirDialogo(QChar modo, int idReserva);
};
