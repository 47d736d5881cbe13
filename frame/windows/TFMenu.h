#pragma once
// TFMenu: the program's main window over the frame TFModuleMain. It fills the
// frame with the main menu, the side-bar groups and the start-screen panels
// (all from the tables of MenuPrincipal.h), runs every entry, and applies the
// visibility that the group's rights, the company settings and the
// read-only mode give them (TVisibilidadMenu).
#include "windows/ModuleMain.h"
#include <QHash>
#include <QPointer>

class QMenu;
class QFrame;

class TFMenu : public TFModuleMain {
    Q_OBJECT
public:
    explicit TFMenu(QWidget *parent = nullptr);

    // The creation sequence: the frame's (login, rights), then the settings.
    bool Iniciar() override;

    void AplicarPermisos() override;
    void AplicarConfiguracion();
    void AplicarModoLectura();
    void RefrescarAccesos();

    // Runs an entry by name (MenuPrincipal's action names).
    void Ejecutar(const QString &accion);
    // Whether an entry has something to open now.
    bool Disponible(const QString &accion) const;
    // The rules as they stand now (rights of this login, current settings).
    TVisibilidadMenu Visibilidad() const;
    // The menu item, button, panel or label of that name (nullptr if none).
    QObject *Elemento(const QString &nombre) const { return m_elementos.value(nombre); }
    // The window's actions that no menu item shows (ANuevoPagoAPropietario...).
    QAction *Accion(const QString &nombre) const { return m_acciones.value(nombre); }
    // Where the dashboard puts its figures on a start-screen panel.
    QVBoxLayout *LayoutCifras(const QString &panel) const { return m_cifras.value(panel); }

protected:
    void AParametrosExecute() override;
    void ABackupExecute() override;
    void lbHoraClick() override;
    void PAccesoDashboardClick() override;
    void Image8Click() override;
    void changeEvent(QEvent *e) override;

private:
    struct TPropia {
        std::function<void()> ejecutar;
        std::function<bool()> disponible;
    };
    struct TPasos {
        std::function<void()> antes;   // start filters
        std::function<void()> despues; // after a modal dialog saved
    };
    void ConstruirMenu();
    void ConstruirBarraLateral();
    void ConstruirPantallaInicial();
    QFrame *ConstruirPanel(const MenuPrincipal::TPanel &panel);
    void DefinirPropias();
    void DefinirPasos();
    void AplicarVisibilidad();
    void AplicarA(QObject *elemento, const QString &nombre, const TVisibilidadMenu &v);
    void AbrirSiPuede(const QString &item);
    void CerrarSesin1Click();
    void AConctactoExecute();
    void AGeneradorDeComprobantesExecute();
    void AbrirDireccion(const QString &direccion);
    static bool AlgunaUsable(QMenu *menu);
    // A maker's address: when it is not set, says which setting gives it.
    void AbrirDelFabricante(const QString &direccion, const QString &que, const QString &clave);
    void OutlookButton9Click();

    QHash<QString, QPointer<QObject>> m_elementos;
    QHash<QString, QAction *> m_acciones;
    QHash<QString, QString> m_accionDe; // element -> entry
    QHash<QString, TPropia> m_propias;
    QHash<QString, TPasos> m_pasos;
    QHash<QString, QVBoxLayout *> m_cifras;
    QHash<QString, TEtiquetaEnlace *> m_clics; // elements whose click follows the rules, not their look
    std::function<bool(const QString &)> m_acceso;
};
