#pragma once
// TFInformeMejoresPropietarios ("Listado de los mejores propietarios por
// recaudación"): owners ranked by the commission their rents earned the
// agency, over the whole history or, ticking "Analizar considerando rango
// de fechas:", the tenant payments of a date range (this month when it
// opens). Every change reloads; the list exports to a spreadsheet only.
#include "base/CapaVentanas.h"
#include "owners/windows/TiraTotales.h"
#include "widgets/FormBaseInforme.h"

class QCheckBox;

class TFInformeMejoresPropietarios : public TFFormBaseInforme {
    Q_OBJECT
public:
    explicit TFInformeMejoresPropietarios(QWidget *parent = nullptr);

    QCheckBox *CBConsideraFechas;
    TTiraTotales Totales;

    void AProcesarExecute() override;

protected:
    void AConfigurarInformeExecute() override;
    void qInformeAfterOpen() override;
};
