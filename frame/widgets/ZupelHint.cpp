/*
 * Turns the program's tooltip events into one shared popup through an event filter on the
 * application. ActivateHint takes the look from the TZupelHint of the control's window, lets its
 * callback change the text, then measures, stores and shows it, and paintEvent draws only from
 * what was stored. Until InstalarVentanaHint has run with an application object in place, Qt's own
 * tooltips stay in use.
 */
#include "widgets/ZupelHint.h"
#include "base/Error.h"
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QToolTip>

namespace {
QWidget *VentanaDe(QWidget *control)
{
    // The climb stops at the first window or TFFormBase, so a form embedded in another window
    // answers with its own hint settings.
    QWidget *w = control;
    while (w && !w->isWindow() && !w->inherits("TFFormBase")) w = w->parentWidget();
    return w;
}

// Shows every hint of the program in one TZupelHintWindow and hides it on
// the next mouse press, key, wheel or when the mouse leaves the control.
class TInterceptorHints : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::ToolTip: {
            auto *w = qobject_cast<QWidget *>(o);
            // False lets the event go on to the widget itself, so one that builds its tooltip in
            // its own handler still shows it.
            if (!w || w->toolTip().isEmpty()) return false;
            if (!m_ventana) m_ventana = new TZupelHintWindow;
            m_control = w;
            const QPoint pos = static_cast<QHelpEvent *>(e)->globalPos() + QPoint(2, 18);
            m_ventana->ActivateHint(pos, w->toolTip(), w);
            // Starting a running timer restarts it, so moving to another control gives the new
            // hint its full ten seconds.
            m_reloj.start(10000);
            return true;
        }
        case QEvent::Leave:
            if (o == m_control) Ocultar();
            return false;
        // False again: the click, key or wheel that hides the hint must still reach its target.
        case QEvent::MouseButtonPress: case QEvent::KeyPress: case QEvent::Wheel: Ocultar(); return false;
        default: return false;
        }
    }
    void Ocultar()
    {
        if (m_ventana) m_ventana->hide();
        m_control = nullptr;
    }
    QPointer<TZupelHintWindow> m_ventana;
    QPointer<QWidget> m_control;
    QTimer m_reloj;
};

TInterceptorHints *&Interceptor()
{
    static TInterceptorHints *i = nullptr;
    return i;
}
}

TZupelHint::TZupelHint(QWidget *ventana) : QObject(ventana)
{
    // The base constructor has already put this object among the children, hence the test against
    // this. The window must not be null.
    for (QObject *o : ventana->children())
        if (o != this && qobject_cast<TZupelHint *>(o))
            throw EZupel(QStringLiteral("Ya existe un Componente HintComponent\nen el Form"));
    Color = QToolTip::palette().color(QPalette::ToolTipBase);
    Font = QToolTip::font();
}

TZupelHint *TZupelHint::DeVentana(const QWidget *ventana)
{
    // Direct children only, or the component of an embedded form could be taken for that of the
    // outer window.
    return ventana ? ventana->findChild<TZupelHint *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void TZupelHint::InstalarVentanaHint()
{
    if (Interceptor() || !qApp) return;
    Interceptor() = new TInterceptorHints(qApp);
    QObject::connect(&Interceptor()->m_reloj, &QTimer::timeout, Interceptor(), [] { Interceptor()->Ocultar(); });
    Interceptor()->m_reloj.setSingleShot(true);
    qApp->installEventFilter(Interceptor());
}

TZupelHintWindow::TZupelHintWindow(QWidget *parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_fuente(QToolTip::font())
{
    setAttribute(Qt::WA_ShowWithoutActivating);
}

QSize TZupelHintWindow::CalcHintRect(const QString &texto, const QFont &fuente, int maxSize, const QSize &imagen, int anchoPantalla)
{
    int limite = anchoPantalla;
    // Picture and text share maxSize. With 200 and a picture 32 wide, the text wraps at 168; a
    // text filling that gives 168 + 32 + 6, and 6 more of margin: 212 in all. A picture of 200 or
    // wider still leaves the text 50.
    if (maxSize > 0) limite = imagen.isEmpty() ? maxSize : (imagen.width() < maxSize ? maxSize - imagen.width() : 50);
    const QRect r = QFontMetrics(fuente).boundingRect(QRect(0, 0, limite, 100000), Qt::TextWordWrap, texto);
    int ancho = r.width(), alto = r.height();
    if (!imagen.isEmpty()) {
        ancho += imagen.width() + 6;
        alto = std::max(alto, imagen.height()) + 2;
    }
    return {ancho + 6, alto + 2};
}

void TZupelHintWindow::ActivateHint(const QPoint &pos, QString texto, QWidget *control)
{
    // The popup is reused, so each setting goes back to its default first; otherwise a window
    // without a TZupelHint would show the look of the previous one.
    int maxSize = -1;
    m_imagen = {};
    m_bevel = TZupelHint::THintBevel::hbNone;
    m_borde = 0;
    m_color = QColor(0xFF, 0xFF, 0x80);
    m_fuente = QToolTip::font();
    if (TZupelHint *h = TZupelHint::DeVentana(VentanaDe(control))) {
        m_color = h->Color;
        m_fuente = h->Font;
        m_imagen = h->Picture;
        m_bevel = h->Bevel;
        m_borde = h->AnchoBorde;
        maxSize = h->MaxSize;
        // The callback edits this function's copy of the text, before it is measured and stored;
        // the control's own toolTip stays as it was.
        if (h->OnActivateHint) h->OnActivateHint(texto, control);
    }
    m_texto = texto;
    QScreen *pantalla = QGuiApplication::screenAt(pos);
    const int anchoPantalla = pantalla ? pantalla->geometry().width() : 1024;
    resize(CalcHintRect(texto, m_fuente, maxSize, m_imagen.size(), anchoPantalla));
    move(pos);
    show();
    // If the popup was already visible at the same size, show and resize cause no repaint, and the
    // old text would stay.
    update();
}

void TZupelHintWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_color);
    int x = 2;
    if (!m_imagen.isNull()) {
        p.drawPixmap(2, 2, m_imagen);
        x = m_imagen.width() + 6;
    }
    p.setFont(m_fuente);
    p.setPen(palette().color(QPalette::ToolTipText));
    p.drawText(rect().adjusted(x, 2, -2, -1), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, m_texto);
    if (m_bevel == TZupelHint::THintBevel::hbNone) {
        p.setPen(Qt::black);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        return;
    }
    QStyleOptionFrame o;
    o.initFrom(this);
    o.rect = rect();
    o.lineWidth = std::max(1, m_borde);
    // The two edge styles add a middle line, and lowered and etched are sunken below; the two
    // choices together give the four framed looks.
    o.midLineWidth = m_bevel == TZupelHint::THintBevel::hbEdgeBump || m_bevel == TZupelHint::THintBevel::hbEdgeEtChed ? 1 : 0;
    o.state |= (m_bevel == TZupelHint::THintBevel::hbLowered || m_bevel == TZupelHint::THintBevel::hbEdgeEtChed)
                   ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_Frame, &o, &p, this);
}
