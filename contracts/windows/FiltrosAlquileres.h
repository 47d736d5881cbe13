#pragma once
// TFFiltrosAlquileres: the contract list's filter. It starts from a copy of
// the list's record and, on "Aplicar Filtros ( F2 )", hands back the whole
// record in Filtro.
#include "base/CapaVentanas.h"
#include "widgets/FormBase.h"
#include "contracts/rules/Alquileres.h"

class QCheckBox;
class QComboBox;

class TFFiltrosAlquileres : public TFFormBase {
    Q_OBJECT
public:
    explicit TFFiltrosAlquileres(QWidget *parent = nullptr);

    Alquileres::TFiltrosAlquileres Filtro;
    QComboBox *DBLCPropietarios, *DBLCInquilinos, *DBLCRecaudadoras;
    QCheckBox *chkVigentes, *chkArchivados, *chkFacturacionesPendientes, *chkGarantizadosPendientes, *chkVencidos, *chkMeses;
    QAction *AAplicarFiltros;

    void Inicializar(const Alquileres::TFiltrosAlquileres &filtro);
    void AAplicarFiltrosExecute();
};
