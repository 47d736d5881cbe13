#pragma once
// The program's hints: once InstalarVentanaHint has run (the main window
// calls it at creation), every hint shows in TZupelHintWindow. A window may
// own one TZupelHint to set the colour, font, width, frame and picture of
// its hints, and to change a hint's text just before it shows.
#include "base/CapaVentanas.h"
#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>

class TZupelHint : public QObject {
    Q_OBJECT
public:
    enum class THintBevel { hbRaised, hbLowered, hbNone, hbEdgeBump, hbEdgeEtChed };
    // The hint text (which it may change) and the control under the mouse.
    using TActivateHintEvent = std::function<void(QString &hint, QWidget *control)>;

    // Only one per window: a second one raises EZupel.
    explicit TZupelHint(QWidget *ventana);

    QColor Color;
    QFont Font;
    int MaxSize = -1;
    THintBevel Bevel = THintBevel::hbNone;
    QPixmap Picture;
    TActivateHintEvent OnActivateHint;
    int AnchoBorde = 1;

    static TZupelHint *DeVentana(const QWidget *ventana);
    // Makes TZupelHintWindow the program's hint window (once).
    static void InstalarVentanaHint();
};

class TZupelHintWindow : public QWidget {
    Q_OBJECT
public:
    explicit TZupelHintWindow(QWidget *parent = nullptr);
    // Size of the window for a text: width limited by maxSize (above 0),
    // the picture to the left of the text.
    static QSize CalcHintRect(const QString &texto, const QFont &fuente, int maxSize, const QSize &imagen, int anchoPantalla);
    // Takes the settings of the hint component of the control's window
    // (defaults without one), runs its OnActivateHint and shows at `pos`.
    void ActivateHint(const QPoint &pos, QString texto, QWidget *control);
    QString Texto() const { return m_texto; }
    QColor Color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QString m_texto;
    QColor m_color{0xFF, 0xFF, 0x80};
    QFont m_fuente;
    QPixmap m_imagen;
    TZupelHint::THintBevel m_bevel = TZupelHint::THintBevel::hbNone;
    int m_borde = 0;
};
