#include "widgets/EtiquetaEnlace.h"
#include <QMouseEvent>

TEtiquetaEnlace::TEtiquetaEnlace(const QString &texto, QWidget *parent) : QLabel(texto, parent)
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
    if (!m_activo || e->button() != Qt::LeftButton || !rect().contains(e->position().toPoint())) return QLabel::mouseReleaseEvent(e);
    e->accept();
    emit Clic();
}
