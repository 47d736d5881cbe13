#pragma once
// TFFiltrosSolicitudes: the request list's filter by a property offered in
// a follow-up and by the agent of a follow-up.
#include "base/CapaVentanas.h"
#include "clients/rules/SolicitudesABM.h"
#include "clients/windows/ElegirInmueble.h"
#include "widgets/DialogoBase.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

class TFFiltrosSolicitudes : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFFiltrosSolicitudes(QWidget *parent = nullptr);
    void Inicializar(const TFiltrosSolicitudes &filtros);
    const TFiltrosSolicitudes &Filtros() const { return m_filtros; }

    QLineEdit *ECodigoInm;
    QToolButton *BBuscarInmueble;
    QLabel *LDescInmueble;
    QComboBox *DBLUsuarios;

    void ECodigoInmExit();
    void ABuscarInmuebleExecute();
    void AAplicarFiltrosExecute();

private:
    TFiltrosSolicitudes m_filtros;
    TInmuebleElegido m_inmueble;
};
