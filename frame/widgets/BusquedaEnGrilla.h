#pragma once
// The search dialog of list and report windows: a field chosen from the
// window's own list of search fields and a text. With the company setting
// buscarConClic off the window is filtered at every keystroke; with it on,
// only by the Buscar button or Enter.
#include "base/CapaVentanas.h"
#include "widgets/DialogoBase.h"

class QStandardItemModel;
class TDBZupelLookupComboBox;
class TZupelEdit;

// What the dialog filters: a list or report window.
class IListaBuscable {
public:
    virtual ~IListaBuscable() = default;
    // `campo` is one of the window's own search fields (or empty for none).
    virtual void SetCampoBusqueda(const QString &campo) = 0;
    virtual void SetPatronBusqueda(const QString &patron) = 0;
    virtual void AplicarFiltro() = 0;
};

class TFBusquedaEnGrilla : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFBusquedaEnGrilla(QWidget *parent = nullptr);

    TDBZupelLookupComboBox *DBMLCamposDeBusqueda;
    QStandardItemModel *CDSCamposDeBusqueda; // columns campo, Descripcion
    TZupelEdit *MEPatron;
    QToolBar *TB_Buscar;
    QAction *ABuscar;

    // The window the dialog filters.
    void SetListado(IListaBuscable *lista) { m_lista = lista; }
    void SetPatronBusqueda(const QString &patron);
    // Selects the entry whose field is `campo` (none when it is not listed).
    void SetCampoBusqueda(const QString &campo);
    void AgregarCampoBusqueda(const QString &campo, const QString &descripcion);
    void CargarCamposBusqueda(const QStringList &campos, const QStringList &descripciones);
    QString CampoSeleccionado() const;
    QString Patron() const;

protected:
    // The text or the field changed; nothing in the base.
    virtual void MEPatronChange();
    virtual void ABuscarExecute();
    // Applies the dialog's field and text to the window it filters.
    void Buscar();
    bool BuscaAlEscribir() const;
    void showEvent(QShowEvent *e) override;

    IListaBuscable *m_lista = nullptr;
    bool m_listo = false;
};
