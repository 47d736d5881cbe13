/*
 * Creates window-bound actions, buttons that mirror an action, and a progress gauge. A
 * TBotonAccion copies its action's state on every change and combines it with two flags of its
 * own, m_propio for enabling and m_oculto for hiding. TProgreso counts items from Iniciar on and
 * turns the count into a percentage.
 */
#include "widgets/Acciones.h"
#include <QProgressBar>
#include <cmath>

QAction *CrearAccion(QWidget *ventana, const QString &texto, const QList<QKeySequence> &atajos,
                     const std::function<void()> &alEjecutar)
{
    auto *a = new QAction(texto, ventana);
    a->setShortcuts(atajos);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    ventana->addAction(a);
    QObject::connect(a, &QAction::triggered, ventana, [alEjecutar] { alEjecutar(); });
    return a;
}

TBotonAccion::TBotonAccion(QAction *accion, QWidget *parent) : QToolButton(parent), m_accion(accion)
{
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setAutoRaise(true);
    connect(accion, &QAction::changed, this, [this] { Actualizar(); });
    connect(this, &QToolButton::clicked, accion, [this] {
        if (m_accion->isEnabled() && m_propio) m_accion->trigger();
    });
    Actualizar();
}

void TBotonAccion::SetHabilitadoPropio(bool habilitado)
{
    m_propio = habilitado;
    Actualizar();
}

void TBotonAccion::Actualizar()
{
    setText(m_accion->text());
    setIcon(m_accion->icon());
    setToolTip(m_accion->toolTip());
    setEnabled(m_accion->isEnabled() && m_propio);
    // Calls the base version on purpose: the override would record this as the window's own choice
    // in m_oculto, and the button would stay hidden after the action became visible again.
    QToolButton::setVisible(m_accion->isVisible() && !m_oculto);
}

void TBotonAccion::setVisible(bool visible)
{
    m_oculto = !visible;
    QToolButton::setVisible(visible && m_accion->isVisible());
}

int TProgreso::Porcentaje(int contador, int total)
{
    if (total <= 0) return 100;
    // With 8 items, the first gives 12.5 and shows 12, the third gives 37.5 and shows 38. The
    // clamp holds the bar at 100 if more items arrive than announced.
    const double p = std::nearbyint(double(contador) * 100.0 / double(total));
    return std::clamp(int(p), 0, 100);
}

void TProgreso::Iniciar(int total)
{
    m_total = total;
    m_contador = 0;
    m_panel->setVisible(true);
    m_barra->setRange(0, 100);
    m_barra->setValue(0);
}

void TProgreso::Avanzar()
{
    ++m_contador;
    m_barra->setValue(Porcentaje(m_contador, m_total));
}

void TProgreso::Fijar(int porcentaje) { m_barra->setValue(porcentaje); }

void TProgreso::Ocultar()
{
    m_panel->setVisible(false);
    m_barra->setValue(0);
    m_contador = 0;
}
