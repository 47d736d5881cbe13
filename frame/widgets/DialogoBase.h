#pragma once
// A modal record dialog with Aceptar / Cancelar. The convention every record
// dialog follows: the caller creates it, calls Inicializar(modo, id), shows it
// modally; Accepted means it saved and the caller refreshes what shows the
// record.
//
// Closing it any other way (Cancelar, Esc, the window's close button) after
// the user changed what it showed asks before the changes are discarded;
// what it showed is taken once it is on the screen, after Inicializar.
#include "base/CapaVentanas.h"
#include "widgets/FormBase.h"
#include <QStringList>
#include <optional>

class QToolBar;

class TFDialogoBase : public TFFormBase {
    Q_OBJECT
public:
    explicit TFDialogoBase(QWidget *parent = nullptr);

    QAction *AAceptar;
    QAction *ACancelar;
    QToolBar *TBBotones;

    // Runs `guardar` in one transaction on the program's connection. On any
    // failure rolls back, shows "No se pudo realizar la operación.\r" and the
    // error text, and returns false.
    static bool GuardarEnTransaccion(const std::function<void()> &guardar);

    // True when the editable controls no longer show what they showed when
    // the dialog opened.
    bool HayCambiosSinGuardar() const;
    // What the controls show now counts as unchanged: a window that stays
    // open after a save takes what it shows then as saved.
    void TomarComoGuardado();
    void reject() override;

protected:
    // The accept action. The base commits the focused editor's text; dialogs
    // override it with their validation and save, and call accept() when saved.
    virtual void AAceptarExecute();
    virtual void ACancelarExecute();
    void showEvent(QShowEvent *e) override;

private:
    QStringList Foto() const;
    std::optional<QStringList> m_foto;
};

// A record dialog with a help button (hidden unless a dialog shows TBAyuda).
// Like every dialog it opens centred over the main window's work area.
class TFDialogoBaseMDI : public TFDialogoBase {
    Q_OBJECT
public:
    explicit TFDialogoBaseMDI(QWidget *parent = nullptr);
    QAction *AAyuda;
    QToolBar *TBAyuda;
    // Opens the help link of a code from table Ayuda (see Ayuda.h).
    void MostrarAyuda(const QString &codigo);
};
