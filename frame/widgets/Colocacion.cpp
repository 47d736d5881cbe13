#include "widgets/Colocacion.h"
#include "widgets/VentanaPrincipal.h"
#include <QApplication>
#include <QMdiArea>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {
bool Visible(const QWidget *w) { return w && w->isVisible() && !w->isMinimized(); }

const QWidget *Referencia(const QWidget *dialogo)
{
    const QWidget *padre = dialogo->parentWidget() ? dialogo->parentWidget()->window() : nullptr;
    if (Visible(padre)) return padre;
    const QWidget *modal = QApplication::activeModalWidget();
    if (modal != dialogo && Visible(modal)) return modal;
    const QWidget *principal = GetVentanaPrincipal();
    return Visible(principal) ? principal : nullptr;
}

QRect Pantalla(const QWidget *dialogo, const QRect &area)
{
    QScreen *s = QGuiApplication::screenAt(area.center());
    if (!s) s = dialogo->screen();
    if (!s) s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : area;
}

void Colocar(QWidget *dialogo)
{
    // Qt opens a window at most two thirds of the screen; a dialog gets the
    // size its content asks for, and is shrunk below only when the screen is smaller.
    if (const QSize deseado = dialogo->size().expandedTo(dialogo->sizeHint()); deseado != dialogo->size()) dialogo->resize(deseado);
    const QRect area = Colocacion::AreaDe(dialogo);
    const QSize marco = dialogo->frameGeometry().size();
    const QRect r = Colocacion::Ubicar(area, marco, Pantalla(dialogo, area));
    if (r.size() != marco) dialogo->resize(dialogo->size() - (marco - r.size()));
    dialogo->move(r.topLeft());
}
}

QRect Colocacion::Ubicar(const QRect &area, const QSize &tamanio, const QRect &pantalla)
{
    const int ancho = std::min(tamanio.width(), pantalla.width());
    const int alto = std::min(tamanio.height(), pantalla.height());
    const QPoint centro = area.center();
    const int x = std::clamp(centro.x() - (ancho - 1) / 2, pantalla.left(), pantalla.right() - ancho + 1);
    const int y = std::clamp(centro.y() - (alto - 1) / 2, pantalla.top(), pantalla.bottom() - alto + 1);
    return {x, y, ancho, alto};
}

QRect Colocacion::AreaDe(const QWidget *dialogo)
{
    const QWidget *ref = Referencia(dialogo);
    if (!ref) return Pantalla(dialogo, dialogo->frameGeometry());
    if (ref == GetVentanaPrincipal())
        // The work area: where the module windows open, or the start screen that takes its place.
        if (const QWidget *mdi = ref->findChild<QMdiArea *>())
            for (const QWidget *w = mdi; w && w != ref; w = w->parentWidget())
                if (w->isVisible()) return {w->mapToGlobal(QPoint(0, 0)), w->size()};
    return ref->frameGeometry();
}

void Colocacion::Centrar(QWidget *dialogo)
{
    if (!dialogo || !dialogo->isWindow() || (dialogo->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) return;
    Colocar(dialogo);
    // A window manager adds its frame once the window is mapped: place it
    // again with the real size.
    QTimer::singleShot(0, dialogo, [d = QPointer<QWidget>(dialogo), antes = dialogo->frameGeometry().size()] {
        if (d && d->isVisible() && d->frameGeometry().size() != antes) Colocar(d);
    });
}
