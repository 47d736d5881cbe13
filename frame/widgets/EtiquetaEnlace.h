#pragma once
#include <QLabel>

class QMouseEvent;

// A label that reacts to a click (company name, clock, panel links).
class TEtiquetaEnlace : public QLabel {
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
