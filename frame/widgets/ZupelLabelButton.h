#pragma once
// A label that acts as a flat button: hand cursor, its own colour and font
// while the mouse is over it, a pressed look while the button is held, a
// one-pixel frame and, while hovering, an optional shape around it.
#include "base/CapaVentanas.h"
#include <QLabel>

class TZupelLabelButton : public QLabel {
    Q_OBJECT
public:
    enum class TShapeAround { saNone, saRectangle, saLine, saFrame3DRaised, saFrame3DLowered };

    explicit TZupelLabelButton(QWidget *parent = nullptr);

    QColor ColorOver;
    QFont FontOver;
    QColor BorderColor;
    TShapeAround ShapeAround = TShapeAround::saNone;
    QColor ShapeAroundColor{Qt::black};
    bool Transparente = true;
    QColor Color;

    bool Sobre() const { return m_sobre; }
    bool Presionado() const { return m_presionado; }

signals:
    void clicked();

protected:
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    bool m_sobre = false;
    bool m_presionado = false;
    QColor m_colorGuardado;
    QFont m_fontGuardada;
};
