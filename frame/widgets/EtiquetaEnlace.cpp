/*
 * Draws a label that can shrink below the width of its text, ending it in an ellipsis, and builds
 * on it a label that emits Clic when the left button is released over it.
 */
#include "widgets/EtiquetaEnlace.h"
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

void TEtiquetaRecortada::SetRecortar(bool recortar)
{
    // The label still asks for its whole text; it only accepts less.
    m_recortar = recortar;
    updateGeometry();
    update();
}

QSize TEtiquetaRecortada::minimumSizeHint() const
{
    const QSize s = QLabel::minimumSizeHint();
    // Only the width gives way, down to a single ellipsis; the height stays as QLabel computes it.
    return m_recortar ? QSize(fontMetrics().horizontalAdvance(QStringLiteral("…")), s.height()) : s;
}

void TEtiquetaRecortada::paintEvent(QPaintEvent *e)
{
    const QRect zona = contentsRect();
    // The shortened drawing handles one line of text, so wrapped text, a picture or a text that
    // fits is left to QLabel.
    if (!m_recortar || wordWrap() || !pixmap().isNull() || fontMetrics().horizontalAdvance(text()) <= zona.width())
        return QLabel::paintEvent(e);
    QPainter p(this);
    const QString recortado = fontMetrics().elidedText(text(), Qt::ElideRight, zona.width());
    style()->drawItemText(&p, zona, int(alignment()), palette(), isEnabled(), recortado, foregroundRole());
}

TEtiquetaEnlace::TEtiquetaEnlace(const QString &texto, QWidget *parent) : TEtiquetaRecortada(texto, parent)
{
    setCursor(Qt::PointingHandCursor);
}

void TEtiquetaEnlace::SetActivo(bool activo)
{
    m_activo = activo;
    setCursor(activo ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TEtiquetaEnlace::mouseReleaseEvent(QMouseEvent *e)
{
    // Dragging out of the label before releasing cancels the click, because the release point is
    // then outside rect().
    if (!m_activo || e->button() != Qt::LeftButton || !rect().contains(e->position().toPoint())) return TEtiquetaRecortada::mouseReleaseEvent(e);
    e->accept();
    emit Clic();
}
