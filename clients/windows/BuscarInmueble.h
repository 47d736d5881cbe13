#pragma once
// TFBuscarInmueble: the property picker of every window that needs a
// property. The caller gives it a criteria record (SetCriterios, once, before
// showing it), may narrow the state or operation, and either shows it or
// looks a typed code up without showing it (BuscarPorCodigo). After OK, or a
// code found, Inmueble() is the property and GetIdOperacion() the operation
// of its row (-1 when the row has none).
#include "base/CapaVentanas.h"
#include "widgets/FormBaseBuscar.h"
#include "clients/rules/FiltrosInmuebles.h"
#include "clients/rules/Inmueble.h"

class QToolButton;

class TFBuscarInmueble : public TFFormBaseBuscar {
    Q_OBJECT
public:
    explicit TFBuscarInmueble(QWidget *parent = nullptr);

    void SetCriterios(const TFiltrosInmuebles &criterios);
    TFiltrosInmuebles GetCriterios() const { return m_criterios; }
    void InicializarCriterios() { SetCriterios(GetCriteriosPorDefecto()); }
    void SetIdOperacion(int id) { m_criterios.idOperacion = id; }
    void SetIdEstado(int id) { m_criterios.idEstado = id; }
    // Only the rows of the sale operations (2, 3 and 9) remain after each open.
    void FiltrarOperacionesDeVenta() { m_soloVentas = true; }
    // Mode 'A' looks only among available properties; otherwise `idEstado`
    // (-1 any). The stored criteria's operation applies.
    bool BuscarPorCodigo(const QString &codigo, int idEstado, QChar modo);
    const TInmueble &Inmueble() const { return m_inmueble; }
    int GetIdOperacion() const { return m_idOperacion; }

    QToolButton *BAgregar;
    QAction *AAgregar, *ASeleccionar, *AVerDetalles;

    void AprocesarExecute();
    void AAceptarExecute() override;
    void AverDetallesExecute();
    void AAgregarExecute();

protected:
    void AConfigurarBusquedaExecute() override;
    void AbrirTabla() override;

private:
    TFiltrosInmuebles m_criterios = GetCriteriosPorDefecto();
    bool m_soloVentas = false;
    TInmueble m_inmueble;
    int m_idOperacion = -1;
};
