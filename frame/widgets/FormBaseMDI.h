#pragma once
// A module window shown as a child of the main window's work area: opened
// maximised, freed when closed. The main window follows its children through
// two signals: Activada (the caption, for the status bar) and Cerrada.
#include "base/CapaVentanas.h"
#include "widgets/FormBase.h"

class QMdiSubWindow;

class TFFormBaseMDI : public TFFormBase {
    Q_OBJECT
public:
    explicit TFFormBaseMDI(QWidget *parent = nullptr);

    // The title of the listing: "Listado de " until a window sets it; the
    // spreadsheet export and the reports use it as file name and sheet title.
    QString TituloListado;
    void SetTituloListado(const QString &texto) { TituloListado = texto; }
    QString GetTituloListado() const { return TituloListado; }

    // The work-area frame that holds the window (nullptr when shown alone).
    QMdiSubWindow *SubVentana() const;

signals:
    void Activada(const QString &titulo);
    void Cerrada();

protected:
    void FormShowPrimeraVez() override;
    // The window became the active one: tells the main window its caption.
    virtual void FormActivate();
    // The close of the window; a window that must not close yet ignores the event.
    virtual void FormClose(QCloseEvent *e);
    void ACerrarExecute() override;
    void closeEvent(QCloseEvent *e) override;
    void changeEvent(QEvent *e) override;
    // Esc never hides the window behind the user's back: only ACerrar
    // closes, where a window gives it that key.
    void keyPressEvent(QKeyEvent *e) override;
};
