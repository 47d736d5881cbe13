#pragma once
// Root of every own window of the program. Windows are built in two steps:
// the constructor makes widgets and actions; the caller then configures and
// opens the window (Inicializar, or the list window's own opener), so that a
// subclass's overrides are in place before anything calls them.
#include "base/CapaVentanas.h"
#include <QAction>
#include <QDialog>
#include <QList>
#include <functional>

class QLabel;
class QVBoxLayout;
class QFrame;

class TFFormBase : public QDialog {
    Q_OBJECT
public:
    explicit TFFormBase(QWidget *parent = nullptr);
    ~TFFormBase() override;

    // The title strip ("Titulo Ventana" until set).
    void SetTitulo(const QString &texto);
    QString Titulo() const;
    // The area that descendants fill with their controls.
    QWidget *Cuerpo() const { return m_cuerpo; }
    QVBoxLayout *LayoutRaiz() const { return m_raiz; }

    // Standard message boxes, through the program's message service.
    static void MensajeInformacion(const QString &texto);
    static bool Confirmar(const QString &texto);
    static void MensajeAdvertencia(const QString &texto);
    // Shows the validation lines ("- ...") in TFMensajes; returns true when
    // there were any (and so the save must not start).
    static bool MostrarErrores(const QStringList &lineas);

    QAction *ACerrar;

    // A once-only save of this window (db/Transaccion.h), asked whether an
    // attempt's outcome is unknown: closing the window then asks first, since
    // the window is where the user finds out (its "Aceptar" looks the save
    // up). The user may still close it.
    void VigilarGrabacion(std::function<bool()> incierta);
    bool HayGrabacionIncierta() const;
    static QString PreguntaCierreIncierto();
    void reject() override;

    // Key filters for edit controls: Enter moves to the next control; the
    // others also limit what can be typed (digits; digits and a leading
    // minus; an amount with two decimals; the same with a leading minus).
    // The colour scheme wires EnterComoTab by itself on the edit controls
    // with Tag 0 and no key handler of their own.
    static void EnterComoTab(QWidget *control);
    static void EnterComoTabNum(QWidget *control);
    static void EnterComoTabNumNeg(QWidget *control);
    static void EnterComoTabDec(QWidget *control);
    static void EnterComoTabDecNeg(QWidget *control);
    // Moves the focus to the next control in tab order.
    void SiguienteControl();

protected:
    QFrame *Panel2;   // title strip
    QLabel *Panel3;   // title text
    // Runs once, the first time the window is shown: by then every control
    // of the descendant exists (the colour scheme is applied here).
    virtual void FormShowPrimeraVez();
    void showEvent(QShowEvent *e) override;
    virtual void ACerrarExecute();
    // Esc on an open list (a combo box's drop-down, a menu) closes the list
    // only, never the window under it with what was typed in it: true when
    // a list was open and is now closed.
    static bool CerrarListaAbierta();
    // At the first show: a window whose title bar still carries no name of
    // its own is named after its heading.
    void NombrarVentana();

private:
    QList<std::function<bool()>> m_grabaciones;
    QWidget *m_cuerpo;
    QVBoxLayout *m_raiz;
    bool m_mostrada = false;
};

// Hook for the colour scheme and Enter-as-Tab wiring of a window; the
// window family installs it, the root calls it on first show.
namespace ControlSkin {
using TAplicador = std::function<void(QWidget *ventana)>;
void SetAplicador(TAplicador aplicador);
void AplicarEsquemaColores(QWidget *ventana);
}
