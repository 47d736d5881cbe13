#pragma once
// TFAlquileresTemporales: the company's temporary rentals whose entry falls
// in a date window, active ones by default, each with its state picture and
// its figures; the menu moves a stay through its states and opens its
// services and payments.
#include "base/CapaVentanas.h"
#include "widgets/FormBaseInforme.h"

class QCheckBox;

class TFAlquileresTemporales : public TFFormBaseInforme {
    Q_OBJECT
public:
    explicit TFAlquileresTemporales(QWidget *parent = nullptr);

    QCheckBox *CBSoloActivas;
    QAction *AModificar, *ANuevo, *AEliminar, *AOcupar, *AFinalizar, *ACancelar, *AAgregarServicio, *AAsentarPagos;

    void AProcesarExecute() override;
    void AplicarReglaPopup();
    void ANuevoExecute();
    void AModificarExecute();
    void AEliminarExecute();
    // Opens the stay in a mode with a preset; reloads in place on a save.
    bool AbrirEstadia(QChar modo, const std::function<void(class TFAlquilerTemporalABM &)> &preset, const QString &aviso);

protected:
    void AConfigurarInformeExecute() override;

private:
    int IdActual() const;
    int EstadoActual() const;
};
