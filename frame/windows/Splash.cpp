/*
 * Draws the start-up window by hand and shows progress over it with two labels and a bar. The
 * labels and the bar are child widgets, so Qt paints them on top of what paintEvent draws.
 * Coordinates are fixed for a window of 500 by 302 pixels, and changing the size means changing
 * them all.
 */
#include "windows/Splash.h"
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>

namespace {
// White lettering over the picture, set on the label itself: a style sheet
// would bring the style-sheet engine into the start for two labels.
void LetraBlanca(QLabel *l, int puntos, bool negrita, const QString &familia = {})
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    QFont f = l->font();
    // An empty family keeps the label's own font and changes just its size and weight.
    if (!familia.isEmpty()) f.setFamily(familia);
    f.setPointSize(puntos);
    f.setBold(negrita);
    l->setFont(f);
}
}

TFSplash::TFSplash(QWidget *parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setFixedSize(500, 302);
    // The picture covers every pixel: no background is filled beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    LBModulo = new QLabel(this);
    LBModulo->setGeometry(12, 10, 476, 30);
    LetraBlanca(LBModulo, 15, true, QStringLiteral("Arial"));
    LLeyenda = new QLabel(this);
    LLeyenda->setGeometry(12, 276, 476, 18);
    LetraBlanca(LLeyenda, 8, false);
    PBProgreso = new QProgressBar(this);
    PBProgreso->setGeometry(12, 258, 476, 14);
    PBProgreso->setRange(0, 100);
    PBProgreso->setValue(0);
    PBProgreso->setTextVisible(false);
    // The screen's geometry is in desktop coordinates, so the window is centred on its own screen
    // even when several are connected.
    if (auto *s = screen()) move(s->geometry().center() - rect().center());
}

void TFSplash::paintEvent(QPaintEvent *)
{
    // The picture: a drawn skyline over a dusk gradient in the top 300 pixels.
    QPainter g(this);
    QLinearGradient cielo(0, 1, 0, 300);
    cielo.setColorAt(0, QColor(20, 30, 60));
    cielo.setColorAt(1, QColor(110, 60, 40));
    g.fillRect(0, 1, 500, 300, cielo);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(15, 15, 20));
    // Each entry is left edge, width and height. The first, {20, 60, 120}, is drawn from y = 300 -
    // 120 - 50 = 130 down to 250.
    const int edificios[][3] = {{20, 60, 120}, {85, 50, 170}, {140, 70, 90}, {215, 45, 200}, {265, 80, 140},
                                {350, 55, 180}, {410, 70, 110}};
    for (const auto &e : edificios) g.drawRect(e[0], 300 - e[2] - 50, e[1], e[2]);
    g.setBrush(QColor(240, 200, 90));
    for (const auto &e : edificios)
        for (int y = 300 - e[2] - 40; y < 240; y += 18)
            for (int x = e[0] + 6; x < e[0] + e[1] - 8; x += 14)
                if (((x * 7 + y * 3) / 11) % 3 == 0) g.drawRect(x, y, 6, 8);
    // Rows 0 and 301 complete the 300 rows of sky to the full height of 302, as
    // WA_OpaquePaintEvent requires.
    g.fillRect(0, 0, 500, 1, Qt::black);
    g.fillRect(0, 301, 500, 1, Qt::black);
    m_pintado = true;
}

void TFSplash::SetModulo(const QString &texto) { LBModulo->setText(texto); }
void TFSplash::SetLeyenda(const QString &texto) { LLeyenda->setText(texto); }
// Five calls take the bar from 0 to 100; further ones leave it there.
void TFSplash::Avanzar() { PBProgreso->setValue(std::min(100, PBProgreso->value() + 20)); }
int TFSplash::Posicion() const { return PBProgreso->value(); }
QString TFSplash::Modulo() const { return LBModulo->text(); }
QString TFSplash::Leyenda() const { return LLeyenda->text(); }
