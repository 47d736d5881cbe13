#pragma once
// TFInformeAlarmasAlquiler: the active alarms of every contract of the
// company. "Ver detalles " shows the alarms of the selected contract.
#include "base/CapaVentanas.h"
#include "widgets/FormBaseInforme.h"

class TFInformeAlarmasAlquiler : public TFFormBaseInforme {
    Q_OBJECT
public:
    explicit TFInformeAlarmasAlquiler(QWidget *parent = nullptr);

    // A contract's alarms are reached through the contract's payments window
    // (registered dialog; it shows the alarms without showing itself); while
    // it is not registered the contract editor opens read-only ('D'), and
    // the entry is disabled while neither exists.
    static bool PuedeVerDetalles();

    QAction *AVerDetalles;
    void AProcesarExecute() override;
    void AVerDetallesExecute();

protected:
    void AConfigurarInformeExecute() override;
};
