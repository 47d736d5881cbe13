#pragma once
// The settings dialog the program opens: the company and system tabs of
// TFParametros plus the rental, sales and condominium settings, the receipt
// layouts and the computers allowed to log in ("Seguridad").
//
// Entry points:
//   TFParametrosProyecto::Abrir(parent)            every tab (main window)
//   TFParametrosProyecto::AbrirAlquileres(parent)  the rental tab only (payment windows)
//   TFParametrosProyecto::AbrirEmpresaYAlquileres(parent)  the company and rental tabs (a contract's payments)
// Both answer true when the settings were saved; the session settings are
// already reloaded by then (TFModuleMain::Reinicializar), the caller only refreshes
// what it shows.
#include "base/CapaVentanas.h"
#include "windows/Parametros.h"

class QFrame;
class QSpinBox;
class QTableWidget;
class TFDMParametrosProyecto;
class TZupelFloatEdit;

class TFParametrosProyecto : public TFParametros {
    Q_OBJECT
public:
    explicit TFParametrosProyecto(QWidget *parent = nullptr);

    static bool Abrir(QWidget *parent);
    static bool AbrirAlquileres(QWidget *parent);
    static bool AbrirEmpresaYAlquileres(QWidget *parent);

    void Inicializar() override;
    void MostrarSolapas(bool miEmpresa, bool sistema, bool alquileres, bool ventas);

    bool MostrarAlquileres = true;
    bool MostrarVentas = true;

    TFDMParametrosProyecto *DMProyecto() const;

    // The sample page of a receipt layout on the maker's site; empty when
    // the layout has none.
    static QString EjemploFormatoInq(int idFormato);
    static QString EjemploFormatoProp(int idFormato);

    QWidget *TSAlquileres, *TSVentasConsorcios, *TSSeguridad;
    QTabWidget *PCAlquileres, *PCVentasConsorcios;
    QSpinBox *SECantCopiasInq, *SEMargenTopInq, *SEMargenLeftInq, *SENumSucursalInq, *SENumReciboInq;
    QSpinBox *SECantCopiasProp, *SEMargenTopProp, *SEMargenLeftProp, *SENumSucursalProp, *SENumReciboProp;
    QComboBox *CBFormatoInq, *CBFormatoProp;
    QPushButton *BEjemploInq, *BEjemploProp, *BMasDetalles, *BMasInfo;
    TZupelFloatEdit *SEPorcMora, *SETopeFacturable, *SEPorcComision, *SEPorcFacturable, *SEPorcIva;
    QWidget *PComisionFacturable; // the billable percentage with its note
    QCheckBox *CBFacturaIva, *CBAlqGarantizados, *CBGastoFijoPorcentaje, *CBCajaDiaria;
    QSpinBox *SEMesesAviso, *SEMesesVenta, *SEMesesReserva;
    QCheckBox *CBCajaVentas, *CBTasaciones, *CBAtributosDinamicos, *CBTareasDerivadas, *CBInteresesParciales, *CBCtaCteConsorcios,
        *CBNoCapitalizar;
    QCheckBox *CBADAlquileres, *CBADVentas, *CBADConsorcios, *CBADSolicitudes, *CBADInternet, *CBADCuentas, *CBADAgenda;
    QLabel *LMacLocal, *LSinAccesos;
    QTableWidget *GAccesos;
    QPushButton *BAgregarAcceso, *BEliminarAcceso;
    QGroupBox *PNuevoAcceso;
    QLineEdit *EMacPermitida, *EDescripcionAcceso;
    QPushButton *BAceptarAcceso, *BCancelarAcceso;
    QToolButton *BCerrarAcceso;

    void AVerEjemploInqExecute();
    void AVerEjemploPropExecute();
    void AAgregarAccesoExecute();
    void AAceptarAccesoExecute();
    void ACancelarAccesoExecute();
    void AEliminarAccesoExecute();

protected:
    std::unique_ptr<TFDMParametros> CrearDataModule() override;
    void AplicarSolapas() override;
    void TomarValores() override;
    void GuardarProyecto() override;
    bool ConfirmarGuardado() override;

private:
    static bool AbrirSolapas(QWidget *parent, bool miEmpresa, bool alquileres);
    void CrearSolapaAlquileres();
    QWidget *CrearImpresiones();
    QWidget *CrearCalculos();
    QWidget *CrearOpciones();
    void CrearSolapaVentasConsorcios();
    void CrearAccesosDirectos();
    void CrearSolapaSeguridad();
    void MostrarAccesos();

    TEnlaceCampos m_enlaceProyecto{QStringLiteral("Parametros")};
};
