#pragma once
#include "base/CapaVentanas.h"
#include <QLabel>

class QMouseEvent;

// A label that may give up width: with SetRecortar(true) a text longer than
// the room it gets ends in "…" instead of widening its window (a company
// name of any length in the title strip, the start screen, the status bar).
class TEtiquetaRecortada : public QLabel {
    Q_OBJECT
public:
    explicit TEtiquetaRecortada(const QString &texto = {}, QWidget *parent = nullptr) : QLabel(texto, parent) {}
    void SetRecortar(bool recortar);
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    bool m_recortar = false;
};

// A label that reacts to a click (company name, clock, panel links).
class TEtiquetaEnlace : public TEtiquetaRecortada {
    Q_OBJECT
public:
    explicit TEtiquetaEnlace(const QString &texto = {}, QWidget *parent = nullptr);
    // An inactive label keeps its look but ignores clicks.
    void SetActivo(bool activo);
    bool Activo() const { return m_activo; }
signals:
    void Clic();

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    bool m_activo = true;
};
