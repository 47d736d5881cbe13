#pragma once
// TFInformeAlarmasAlquiler: the active alarms of every contract of the
// company. "Ver detalles " shows the alarms of the selected contract.
#include "widgets/FormBaseInforme.h"
#include <functional>

class TFInformeAlarmasAlquiler : public TFFormBaseInforme {
    Q_OBJECT
public:
    explicit TFInformeAlarmasAlquiler(QWidget *parent = nullptr);

    // How a contract's alarms are reached from here. The payments hub
    // installs itself (it shows the contract's alarms without showing
    // itself); until then the contract editor opens read-only ('D') through
    // the window registry, and the entry is disabled while neither exists.
    using TVerAlarmas = std::function<void(QWidget *padre, int idAlquiler)>;
    static void SetVerAlarmas(TVerAlarmas ver);
    static bool PuedeVerDetalles();

    QAction *AVerDetalles;
    void AProcesarExecute() override;
    void AVerDetallesExecute();

protected:
    void AConfigurarInformeExecute() override;
};
