#pragma once
// TFBuscarUnidadesFuncionales: from an owner to the units it holds in the
// company's condominiums; a double click on a unit opens its account.
#include "base/CapaVentanas.h"
#include "widgets/DialogoBase.h"
#include <memory>

class QLabel;
class TDBSortGrid;
class TFilasEnCache;

class TFBuscarUnidadesFuncionales : public TFDialogoBase {
    Q_OBJECT
public:
    explicit TFBuscarUnidadesFuncionales(QWidget *parent = nullptr);
    ~TFBuscarUnidadesFuncionales() override;

    // The person's units (none for a person id <= 0).
    void CargarUnidades(int idPersona);
    TFilasEnCache &Unidades() { return *m_unidades; }

    QLabel *LNombre, *LDireccion, *LTelefonos;
    TDBSortGrid *DBGUnidades;
    QAction *ABuscar;

    void ABuscarExecute();
    void AbrirUnidadActual();

private:
    std::unique_ptr<TFilasEnCache> m_unidades;
};
