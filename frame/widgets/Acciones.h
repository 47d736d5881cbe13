#pragma once
// Small pieces the list and report windows share: actions whose shortcuts
// belong to their own window (two open windows never fight over a key), a
// toolbar button with an enabled state of its own on top of its action's,
// and the progress gauge of long work.
#include "base/CapaVentanas.h"
#include <QAction>
#include <QKeySequence>
#include <QToolButton>
#include <functional>

class QProgressBar;

// An action on `ventana`, its shortcuts live while the focus is inside it.
QAction *CrearAccion(QWidget *ventana, const QString &texto, const QList<QKeySequence> &atajos,
                     const std::function<void()> &alEjecutar);

// A button that runs an action and is enabled only when the action is
// enabled and its own flag allows it (a rule for the buttons only, such as
// "nothing selected to modify"). It shows while the action is visible,
// unless its window hid the button itself (hide(), setVisible(false)): a
// window that has no use for a base's button keeps it hidden whatever the
// base later does with its enabled state.
class TBotonAccion : public QToolButton {
    Q_OBJECT
public:
    TBotonAccion(QAction *accion, QWidget *parent);
    QAction *Accion() const { return m_accion; }
    void SetHabilitadoPropio(bool habilitado);
    bool HabilitadoPropio() const { return m_propio; }
    void setVisible(bool visible) override;

private:
    void Actualizar();
    QAction *m_accion;
    bool m_propio = true;
    bool m_oculto = false; // hidden by its window
};

// The gauge of a long loop: Iniciar(total), one Avanzar per item, Ocultar.
class TProgreso {
public:
    TProgreso(QWidget *panel, QProgressBar *barra) : m_panel(panel), m_barra(barra) {}
    void Iniciar(int total);
    void Avanzar();
    void Fijar(int porcentaje); // the bar at a percentage worked out elsewhere
    void Ocultar();
    int Contador() const { return m_contador; }
    // The percentage shown: counter / total * 100 rounded to the nearest
    // integer (ties to even); with nothing to do (total 0) the work is done.
    static int Porcentaje(int contador, int total);

private:
    QWidget *m_panel;
    QProgressBar *m_barra;
    int m_total = 0;
    int m_contador = 0;
};
