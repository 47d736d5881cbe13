/*
 * Declares the start-up window, whose texts and progress are set from outside and can be read
 * back.
 */
#pragma once
#include "base/CapaVentanas.h"
#include <QWidget>

class QLabel;
class QProgressBar;

// Borderless start-up window shown while the program connects.
class TFSplash : public QWidget {
    Q_OBJECT
public:
    explicit TFSplash(QWidget *parent = nullptr);
    void SetModulo(const QString &texto);
    void SetLeyenda(const QString &texto);
    void Avanzar();
    int Posicion() const;
    QString Modulo() const;
    QString Leyenda() const;
    // Turns true at the end of the first paintEvent and stays so.
    bool Pintado() const { return m_pintado; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    // Children of the window, which deletes them.
    QLabel *LBModulo;
    QLabel *LLeyenda;
    QProgressBar *PBProgreso;
    bool m_pintado = false;
};
