#pragma once
// TFBuscarAlquilerDeInquilino: picks a tenant with the person picker and
// lists the tenant's active contracts; F2 or a double click opens the
// payments hub of the chosen one (the contract in detail mode while the
// hub is not installed).
#include "base/CapaVentanas.h"
#include "widgets/FormBase.h"

class QLabel;
class TConsultaLista;
class TDBSortGrid;

class TFBuscarAlquilerDeInquilino : public TFFormBase {
    Q_OBJECT
public:
    explicit TFBuscarAlquilerDeInquilino(QWidget *parent = nullptr);

    QLabel *lbNombre, *lbDireccion, *lbTelefonos, *lbAyuda, *LSinRegistros;
    TConsultaLista *qAlquileres;
    TDBSortGrid *DBGAlquileres;
    QAction *ABuscar, *AVerDetalle;

    void ABuscarExecute();
    // Lists the active contracts of a person (-1: none chosen, an empty list).
    void MostrarInquilino(int idPersona);
    void AVerDetalleExecute();
};
