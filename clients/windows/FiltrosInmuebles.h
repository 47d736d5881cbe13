#pragma once
// TFFiltrosInmuebles ("Filtrar Inmuebles"): the property filter of the
// property list, the price list and the sales list. Inicializar shows a
// criteria record; after OK the caller copies Filtro back.
#include "base/CapaVentanas.h"
#include "widgets/DialogoBase.h"
#include "clients/rules/FiltrosInmuebles.h"

class QCheckBox;
class QComboBox;
class QSpinBox;
class TEtiquetaEnlace;
class TFloatEdit;
class TZupelEdit;

class TFFiltrosInmuebles : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFFiltrosInmuebles(QWidget *parent = nullptr);

    void Inicializar(const TFiltrosInmuebles &criterios);
    TFiltrosInmuebles Filtro;

    QComboBox *CBTipo, *CBPais, *CBProvincia, *CBLocalidad, *CBBarrio, *CBPropietario, *CBOperacion, *CBEstado, *CBMoneda;
    QCheckBox *CHRangoPrecios, *CHSoloWeb, *CHDormitorios, *CHArchivados, *CHDestacados;
    TFloatEdit *FEDesde, *FEHasta;
    TZupelEdit *EDormitorios;
    TEtiquetaEnlace *LMiZona;

    void AAceptarExecute() override;
    void LMiZonaClick();

private:
    void CargarProvincias();
    void CargarLocalidades();
    void CargarBarrios();
    static void Elegir(QComboBox *c, int id);
    static int Elegido(const QComboBox *c);
};
