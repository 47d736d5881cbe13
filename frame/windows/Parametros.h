#pragma once
// The company settings dialog: the company's own data and the system
// settings. TFParametrosProyecto (ParametrosProyecto.h) adds the rental,
// sales and condominium settings and is the one the program opens.
//
// Built in two steps: the constructor makes the controls, Inicializar()
// creates the data module, loads the rows and fills the controls. On
// Aceptar the values are checked, both rows are written in one transaction
// and the session settings are reloaded (TFModuleMain::Reinicializar).
#include "base/CapaVentanas.h"
#include "widgets/DialogoBase.h"
#include <QList>
#include <QPair>
#include <QVariantMap>
#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolButton;
class QUrl;
class QVBoxLayout;
class TFDMParametros;

// Ties columns of a row of `tabla` (a QVariantMap) to the controls that
// edit them; a text box takes what its column holds.
class TEnlaceCampos {
public:
    explicit TEnlaceCampos(const QString &tabla) : m_tabla(tabla) {}
    void Enlazar(const QString &columna, QObject *control);
    void Mostrar(const QVariantMap &valores) const;
    void Tomar(QVariantMap &valores) const;
    QObject *Control(const QString &columna) const;

private:
    QString m_tabla;
    QList<QPair<QString, QObject *>> m_campos;
};

// Selects the item whose data equals the value (compared as text); -1 when none.
void ElegirPorDato(QComboBox *combo, const QVariant &valor);

class TFParametros : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFParametros(QWidget *parent = nullptr);
    ~TFParametros() override;

    // Creates the data module and fills the controls (the creation step of
    // the dialog). Call once, before showing.
    virtual void Inicializar();
    // Tab visibility, applied when the dialog is shown.
    void MostrarSolapas(bool miEmpresa, bool sistema);

    bool MostrarMiEmpresa = true;
    bool MostrarSistema = true;

    TFDMParametros *DataModule() const { return m_dm.get(); }

    // Set by the program: the add-province and add-locality dialogs. Each gets
    // the chosen country / province (-1 when none) and answers the id of the
    // row it added, or -1. While unset the "+" buttons stay hidden.
    static inline std::function<int(int idPais)> AgregarProvincia;
    static inline std::function<int(int idProvincia)> AgregarLocalidad;
    // Opens a link in the user's browser; replaced by the tests.
    static std::function<bool(const QUrl &)> AbrirEnlace;
    // Opens a page of the maker's web site ("/Ayuda/..."); on failure says
    // where to look instead.
    static void AbrirPaginaWeb(const QString &ruta);
    // The maker's web address, contact e-mail and phone (settings of the
    // program, section "Halvorin": UrlFabricante, EmailFabricante,
    // TelefonoFabricante).
    static QString WebFabricante();
    static QString EmailFabricante();
    static QString TelefonoFabricante();
    // The lines shown when a transfer to the image server fails.
    static QStringList LineasErrorServidor(const QString &titulo, const QString &detalle);

    // Controls (the names the tests and subclasses use).
    QTabWidget *PageControl;
    QWidget *TSMiEmpresa, *TSSistema;
    QLineEdit *ENombre, *EDireccion, *ECodPostal, *ETelefonos, *EFax, *EEmail, *ECuit, *EWeb, *EHorarios, *EDias,
        *EIngBrutos, *EInicioActividad;
    QComboBox *CBPais, *CBProvincia, *CBLocalidad, *CBCondIva;
    QToolButton *BNuevaProvincia, *BNuevaLocalidad;
    QLabel *ImgLogo;
    QLabel *LSinTls; // shown while plain mail and FTP logins are allowed
    QPushButton *BCargarLogo, *BQuitarLogo, *BEjemploLogo, *BSincronizarLogo;
    QProgressBar *PBLogo;
    QLineEdit *ERutaInstalacion, *ERutaBackup;
    // Letterhead of the second sheet and appraisal layout, and this user's agent telephone.
    QLineEdit *EMembreteRutaLogo, *EMembreteNombre, *EMembreteSubtitulo, *EMembreteTasador, *ETelefonoAgente;
    QButtonGroup *RGOpcionBackup;
    QLineEdit *EFtpHost, *EFtpUser, *EFtpPassword, *ERutaBackupRemoto, *ESmtpServer, *ESmtpUser, *ESmtpPassword;
    QToolButton *BQuitarClaveFtp, *BQuitarClaveSmtp;
    QVBoxLayout *LayoutSistema; // subclasses add their groups here

    // Actions of the dialog.
    void ANuevaProvinciaExecute();
    void ANuevaLocalidadExecute();
    void ACargarLogoExecute();
    void AQuitarLogoExecute();
    void ASincronizarLogoExecute();
    QString RutaLogo() const { return m_rutaLogo; }

protected:
    void AAceptarExecute() override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

    // The data module; TFParametrosProyecto makes its own.
    virtual std::unique_ptr<TFDMParametros> CrearDataModule();
    // Applies the tab flags.
    virtual void AplicarSolapas();
    // Moves the controls' values into the data module before the checks.
    virtual void TomarValores();
    // The subclass's settings, saved inside the save transaction.
    virtual void GuardarProyecto() {}
    // The subclass's validation lines, shown after the module's.
    virtual QStringList GetErroresProyecto() { return {}; }
    // Asked once the data is valid, before saving: false keeps the dialog
    // open without saving (the user did not confirm a consequence).
    virtual bool ConfirmarGuardado() { return true; }

    void SetSolapaVisible(QWidget *pagina, bool visible);

    std::unique_ptr<TFDMParametros> m_dm;
    TEnlaceCampos m_enlaceEmpresa{QStringLiteral("Empresa")};
    TEnlaceCampos m_enlaceParametros{QStringLiteral("Parametros")};

private:
    void CrearSolapaMiEmpresa();
    void CrearSolapaSistema();
    QWidget *CrearLogo();
    void CargarUbicacion();
    void LlenarProvincias(int idPais);
    void LlenarLocalidades(int idProvincia);
    void CargarVistaLogo();
    bool MostrarImagen(const QString &archivo);
    void PrepararClave(QLineEdit *campo, QToolButton *quitar, bool hayClave);

    QString m_rutaLogo;
    bool m_quitarClaveFtp = false, m_quitarClaveSmtp = false;
};
