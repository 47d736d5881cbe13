#pragma once
// TFInformeSeguimientosPersonas: every follow-up of the company's persons,
// of any date, narrowed by state; rows in the colour of their state, and
// "Ver detalles" opens the person on its follow-ups page.
#include "base/CapaVentanas.h"
#include "widgets/FormBaseInforme.h"

class QComboBox;

class TFInformeSeguimientosPersonas : public TFFormBaseInforme {
    Q_OBJECT
public:
    explicit TFInformeSeguimientosPersonas(QWidget *parent = nullptr);

    QComboBox *DBLCEstado;
    QAction *AVerDetalles;

    // The chosen state; -1 every state.
    int IdEstado() const;
    void AProcesarExecute() override;
    void AVerDetallesExecute();

protected:
    void AConfigurarInformeExecute() override;
};
