/*
 * A label that paints itself from its public colours and fonts, swapping Color and font on enter
 * and restoring them on leave. A press shifts the widget one pixel right and down, and
 * m_presionado records that shift so that either the release or the leave undoes it, once.
 */
#include "widgets/ZupelLabelButton.h"
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

TZupelLabelButton::TZupelLabelButton(QWidget *parent) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
    // paintEvent draws text() literally, so the label must not measure it as rich text either.
    setTextFormat(Qt::PlainText);
    Color = palette().color(QPalette::Window);
    ColorOver = Color;
    FontOver = font();
    BorderColor = Color;
}

void TZupelLabelButton::enterEvent(QEnterEvent *e)
{
    QLabel::enterEvent(e);
    m_sobre = true;
    // Saved at each entry, so a Color or font assigned while the mouse is over the label is lost
    // when it leaves.
    m_colorGuardado = Color;
    m_fontGuardada = font();
    Color = ColorOver;
    setFont(FontOver);
    update();
}

void TZupelLabelButton::leaveEvent(QEvent *e)
{
    QLabel::leaveEvent(e);
    if (m_presionado) {
        // Dropping the press here also means that a release arriving later emits no clicked.
        m_presionado = false;
        move(pos() - QPoint(1, 1));
    }
    if (m_sobre) {
        Color = m_colorGuardado;
        setFont(m_fontGuardada);
    }
    m_sobre = false;
    update();
}

void TZupelLabelButton::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && !m_presionado) {
        m_presionado = true;
        move(pos() + QPoint(1, 1));
    }
    QLabel::mousePressEvent(e);
}

void TZupelLabelButton::mouseReleaseEvent(QMouseEvent *e)
{
    QLabel::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton || !m_presionado) return;
    m_presionado = false;
    move(pos() - QPoint(1, 1));
    // Emitted last, with the label back in place and the press cleared, so a slot finds it at
    // rest. A release outside the label is no click.
    if (rect().contains(e->position().toPoint())) emit clicked();
}

void TZupelLabelButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = rect();
    // Color, and so ColorOver, fills the background only when Transparente is false; otherwise
    // hovering shows just in the font and the shape.
    if (!Transparente) p.fillRect(r, Color);
    p.setPen(BorderColor);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    if (m_sobre) {
        p.setPen(ShapeAroundColor);
        switch (ShapeAround) {
        case TShapeAround::saRectangle: p.drawRect(r.adjusted(0, 0, -1, -1)); break;
        case TShapeAround::saLine: p.drawLine(r.bottomLeft(), r.bottomRight()); break;
        case TShapeAround::saFrame3DRaised:
        case TShapeAround::saFrame3DLowered: {
            QStyleOptionFrame o;
            o.initFrom(this);
            o.rect = r;
            o.lineWidth = 1;
            o.state |= ShapeAround == TShapeAround::saFrame3DRaised ? QStyle::State_Raised : QStyle::State_Sunken;
            style()->drawPrimitive(QStyle::PE_Frame, &o, &p, this);
            break;
        }
        case TShapeAround::saNone: break;
        }
    }
    p.setPen(palette().color(QPalette::WindowText));
    p.setFont(font());
    int banderas = int(alignment());
    if (wordWrap()) banderas |= Qt::TextWordWrap;
    // The ampersand is a character here, not an accelerator.
    p.drawText(r.adjusted(2, 1, -2, -1), banderas, text());
}
