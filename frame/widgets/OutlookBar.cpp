/*
 * Builds a column of groups in which opening one closes the others. AgregarGrupo comes first;
 * AgregarBoton then fills the panel made for that name. Header clicks go to AbrirGrupo, while
 * button clicks leave as BotonPulsado with the button's name. m_grupos finds a group by name,
 * m_orden keeps the order they were added in, and m_abierto names the open one.
 */
#include "widgets/OutlookBar.h"
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// On the dark bar Qt's greyed icon hardly differs from a live one: a button
// that cannot be used is faded the way the menus grey their entries, shows
// no hand and says why in its hint.
class TBotonBarra : public QToolButton {
public:
    TBotonBarra(const QString &hint, QWidget *padre) : QToolButton(padre), m_hint(hint)
    {
        // The effect has to be set before Reflejar runs, which uses graphicsEffect() unchecked. It
        // stays switched off while the button is enabled, so a live icon is drawn at full
        // strength.
        auto *efecto = new QGraphicsOpacityEffect(this);
        efecto->setOpacity(0.3);
        efecto->setEnabled(false);
        setGraphicsEffect(efecto);
        Reflejar();
    }

protected:
    void changeEvent(QEvent *e) override
    {
        QToolButton::changeEvent(e);
        if (e->type() == QEvent::EnabledChange) Reflejar();
    }

private:
    void Reflejar()
    {
        graphicsEffect()->setEnabled(!isEnabled());
        setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
        setToolTip(isEnabled() ? m_hint : m_hint + QStringLiteral(" (no disponible)"));
    }
    QString m_hint;
};
}

TOutlookBar::TOutlookBar(QWidget *parent) : QWidget(parent), m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("OutlookBar"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(1);
    // This stretch stays the last item, pushing the groups to the top; AgregarGrupo relies on it
    // when it picks its index.
    m_layout->addStretch(1);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("TOutlookBar { background: #5a5a5a; }"
                                 "QPushButton[cabecera=\"true\"] { background: #d3d3d3; border: 1px solid #8c8c8c;"
                                 " font-weight: bold; padding: 5px; }"
                                 "QToolButton { border: none; border-radius: 4px; }"
                                 "QToolButton:hover:enabled { background: #7a7a7a; }"));
}

QWidget *TOutlookBar::AgregarGrupo(const QString &nombre, const QString &caption)
{
    TGrupo g;
    g.contenedor = new QWidget(this);
    g.contenedor->setObjectName(nombre);
    auto *l = new QVBoxLayout(g.contenedor);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    g.cabecera = new QPushButton(caption, g.contenedor);
    g.cabecera->setProperty("cabecera", true);
    g.cabecera->setCursor(Qt::PointingHandCursor);
    g.botones = new QWidget(g.contenedor);
    g.layoutBotones = new QVBoxLayout(g.botones);
    g.layoutBotones->setContentsMargins(4, 8, 4, 8);
    g.layoutBotones->setSpacing(10);
    g.layoutBotones->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    l->addWidget(g.cabecera);
    l->addWidget(g.botones);
    g.botones->setVisible(false);
    // Goes in just above the closing stretch: with two groups present count() is 3, so the third
    // enters at index 2.
    m_layout->insertWidget(m_layout->count() - 1, g.contenedor);
    connect(g.cabecera, &QPushButton::clicked, this, [this, nombre] { AbrirGrupo(nombre); });
    m_grupos.insert(nombre, g);
    m_orden << nombre;
    // The first group added opens itself. It must already be in m_grupos, because AbrirGrupo
    // ignores a name it does not find there.
    if (m_abierto.isEmpty()) AbrirGrupo(nombre);
    return g.contenedor;
}

QToolButton *TOutlookBar::AgregarBoton(const QString &grupo, const QString &nombre, const QIcon &icono, const QString &hint)
{
    const TGrupo g = m_grupos.value(grupo);
    auto *b = new TBotonBarra(hint, g.botones);
    b->setObjectName(nombre);
    b->setIcon(icono);
    b->setIconSize(QSize(40, 40));
    b->setFixedSize(56, 56);
    g.layoutBotones->addWidget(b, 0, Qt::AlignHCenter);
    connect(b, &QToolButton::clicked, this, [this, nombre] { emit BotonPulsado(nombre); });
    return b;
}

void TOutlookBar::AbrirGrupo(const QString &nombre)
{
    if (!m_grupos.contains(nombre)) return;
    m_abierto = nombre;
    for (auto it = m_grupos.cbegin(); it != m_grupos.cend(); ++it) it->botones->setVisible(it.key() == nombre);
}

void TOutlookBar::SetGrupoVisible(const QString &nombre, bool visible)
{
    if (!m_grupos.contains(nombre)) return;
    m_grupos[nombre].contenedor->setVisible(visible);
    // Showing a group changes nothing while the open one is still shown, and hiding one matters
    // only if it is the open one. isHidden() is asked instead of isVisible() because it answers
    // for the group alone, even before the window is on screen. If no group is left, m_abierto
    // keeps its old name.
    if (visible ? !m_abierto.isEmpty() && !m_grupos[m_abierto].contenedor->isHidden() : nombre != m_abierto) return;
    // The open group went away (or none was open): open the first one still shown.
    for (const QString &g : m_orden)
        if (!m_grupos[g].contenedor->isHidden()) return AbrirGrupo(g);
}
