#pragma once
// TPaginaInmueblePublicos: the "Datos Públicos" tab of the property editor:
// the location (country, province, locality and neighbourhood, each list
// narrowed by the one above, and the address), the details page of the
// type's group and the free description.
#include "base/CapaVentanas.h"
#include "clients/windows/PaginaInmueble.h"

class QGridLayout;
class QStackedWidget;
class QTabWidget;
class QToolButton;
class TDBZupelEdit;
class TDBZupelLookupComboBox;
class TDBZupelMemo;
class TEtiquetaEnlace;
class TDM;
struct TDatosInmueble;

class TPaginaInmueblePublicos : public TPaginaInmueble {
    Q_OBJECT
public:
    TPaginaInmueblePublicos(TDM_Inmuebles *dm, QWidget *parent);
    // The location lists of the opened property.
    void AbrirListas();
    void Enlazar() override;
    void Mostrar(QChar modo, bool limitada) override;
    // The details page of the type's group.
    void MostrarDetalles();

    TDBZupelLookupComboBox *DBLCPais, *DBLCProvincia, *DBLCLocalidad, *DBLCBarrio;
    TDBZupelEdit *DBEDireccion, *DBETitulo;
    TDBZupelMemo *DBMDescripcion;
    QToolButton *BNuevoPais, *BNuevaProvincia, *BNuevaLocalidad, *BNuevoBarrio;
    QWidget *PEntreCalles;
    // The map picture of the location group: a click opens the map by address.
    TEtiquetaEnlace *IMapaUbicacion;
    QStackedWidget *PCDetalles;
    QWidget *TSDetalles, *TSCQL, *TSDeptos, *TSTerreno, *TSCampo;
    QTabWidget *PCDeptos; // the flat's "Superficie", "Detalles" and "Datos del Edificio / Complejo"

    QAction *ANuevoPais, *ANuevaProvincia, *ANuevaLocalidad, *ANuevoBarrio;
    void ANuevoPaisExecute();
    void ANuevaProvinciaExecute();
    void ANuevaLocalidadExecute();
    void ANuevoBarrioExecute();

private:
    QWidget *CrearUbicacion();
    void CrearOtrosDatosDeUbicacion(QWidget *padre, QGridLayout *f);
    QWidget *CrearDetalles();
    QWidget *CrearDescripcion();
    void PaisElegido();
    void ProvinciaElegida();
    void LocalidadElegida();
    void AgregarLugar(const QString &pregunta, void (*agregar)(TDM &, int, bool &, int &),
                      std::optional<int> TDatosInmueble::*arriba, std::optional<int> TDatosInmueble::*campo);
    // Runs a change of the location lists with the choice handlers held off.
    void SinElegir(const std::function<void()> &cambio);

    bool m_reabriendo = false;
};
