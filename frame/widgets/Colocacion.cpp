#include "widgets/Colocacion.h"
#include "widgets/VentanaPrincipal.h"
#include <QApplication>
#include <QFontMetrics>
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

QMargins Marco(const QWidget *w)
{
    const QRect f = w->frameGeometry(), g = w->geometry();
    return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
}

// The width a title bar needs to show the window's title whole: the title in
// the bold type title bars use, beside the window's picture and its three
// buttons. A frameless window has no title bar.
int AnchoDelTitulo(const QWidget *dialogo)
{
    if (dialogo->windowFlags() & Qt::FramelessWindowHint || dialogo->windowTitle().isEmpty()) return 0;
    QFont negrita = QApplication::font();
    negrita.setBold(true);
    return QFontMetrics(negrita).horizontalAdvance(dialogo->windowTitle()) + 160;
}

// Places the dialog and returns the frame it counted on (its own, or, not
// framed yet and `suponerMarco`, the one the program's framed windows have).
QMargins Colocar(QWidget *dialogo, bool suponerMarco)
{
    // Qt opens a window at most two thirds of the screen; a dialog gets the
    // size its content and its title ask for, and is shrunk below only when
    // the screen is smaller.
    const QSize deseado = dialogo->size().expandedTo(dialogo->sizeHint()).expandedTo(QSize(AnchoDelTitulo(dialogo), 0));
    if (deseado != dialogo->size()) dialogo->resize(deseado);
    const QRect area = Colocacion::AreaDe(dialogo);
    // Before a window manager has framed the dialog its frame is unknown:
    // it will get the frame the program's framed windows have (none for a
    // frameless one, like the login).
    QMargins marco = Marco(dialogo);
    const bool enmarcado = !marco.isNull();
    if (!enmarcado && suponerMarco && !(dialogo->windowFlags() & Qt::FramelessWindowHint))
        for (const QWidget *otra : {Referencia(dialogo), static_cast<const QWidget *>(GetVentanaPrincipal())})
            if (otra && Visible(otra) && !(marco = Marco(otra)).isNull()) break;
    const QSize exterior = dialogo->size().grownBy(marco);
    const QRect r = Colocacion::Ubicar(area, exterior, Pantalla(dialogo, area));
    if (r.size() != exterior) dialogo->resize(r.size().shrunkBy(marco));
    // A framed window moves by its frame; one not framed yet by its inside.
    dialogo->move(enmarcado ? r.topLeft() : r.topLeft() + QPoint(marco.left(), marco.top()));
    return marco;
}

// For a moment after it is shown a dialog may still change: its layout
// settles its size, and a window manager frames it (or not at all) and may
// nudge it. Each time it is not where it belongs it is placed again; a
// dialog still unframed at the end, where a frame was counted on, is placed
// as a frameless one.
void Seguir(const QPointer<QWidget> &d, QMargins supuesto, QSize tamanio, int restantes)
{
    QTimer::singleShot(50, d, [d, supuesto, tamanio, restantes] {
        if (!d || !d->isVisible()) return;
        QMargins ahora = supuesto;
        const QRect area = Colocacion::AreaDe(d);
        const bool enmarcado = !Marco(d).isNull();
        if (d->size() != tamanio
            || (enmarcado && d->frameGeometry() != Colocacion::Ubicar(area, d->frameGeometry().size(), Pantalla(d, area))))
            ahora = Colocar(d, true);
        else if (!enmarcado && restantes == 0 && !supuesto.isNull())
            ahora = Colocar(d, false);
        if (restantes > 0) Seguir(d, ahora, d->size(), restantes - 1);
    });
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
    Seguir(dialogo, Colocar(dialogo, true), dialogo->size(), 20);
}
