#include "widgets/FormBase.h"
#include "widgets/ColumnasDeGrilla.h"
#include "widgets/Colocacion.h"
#include "widgets/Mensajes.h"
#include "widgets/ReglaFecha.h"
#include "widgets/Teclado.h"
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include "session/Globales.h"
#include <QFrame>
#include <QLabel>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Whether the Esc being handled was pressed in an open list. The list may
// close itself before the window's Esc shortcut runs, so it is noted when
// the key is first offered (to the list, which then has the keyboard).
bool &EscEnLista()
{
    static bool e = false;
    return e;
}

class TVigiaEsc : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) {
            const auto *w = qobject_cast<QWidget *>(o);
            EscEnLista() = QApplication::activePopupWidget() || (w && w->window()->windowType() == Qt::Popup);
            // The note is about this key only: once the key has been handled
            // (a window's Esc runs while it is), it is forgotten, so an Esc
            // the list kept for itself (a list closed in a save dialog) does
            // not hold back a later "Cerrar".
            if (EscEnLista()) QTimer::singleShot(0, qApp, [] { EscEnLista() = false; });
        } else if (e->type() == QEvent::MouseButtonPress) {
            EscEnLista() = false; // a click is never that Esc
        }
        return false;
    }
};

void VigilarEsc()
{
    static QPointer<TVigiaEsc> v;
    if (!v && qApp) {
        v = new TVigiaEsc(qApp);
        qApp->installEventFilter(v);
    }
}

ControlSkin::TAplicador &Aplicador()
{
    static ControlSkin::TAplicador a;
    return a;
}
}

void ControlSkin::SetAplicador(TAplicador aplicador) { Aplicador() = std::move(aplicador); }
void ControlSkin::AplicarEsquemaColores(QWidget *ventana)
{
    if (Aplicador()) Aplicador()(ventana);
}

TFFormBase::TFFormBase(QWidget *parent) : QDialog(parent)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    m_raiz = new QVBoxLayout(this);
    m_raiz->setContentsMargins(0, 0, 0, 0);
    m_raiz->setSpacing(0);
    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setStyleSheet(QStringLiteral("#Panel2 { background: black; border: 1px solid black; }"));
    auto *l = new QHBoxLayout(Panel2);
    l->setContentsMargins(1, 1, 1, 1);
    Panel3 = new QLabel(QStringLiteral("Titulo Ventana"), Panel2);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setStyleSheet(QStringLiteral("background: #D3D3D3; font-weight: bold; padding: 4px;"));
    l->addWidget(Panel3, 1);
    m_raiz->addWidget(Panel2);
    m_cuerpo = new QWidget(this);
    m_raiz->addWidget(m_cuerpo, 1);
    ACerrar = new QAction(QStringLiteral("&Cerrar"), this);
    ACerrar->setShortcut(Qt::Key_Escape);
    VigilarEsc();
    ACerrar->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(ACerrar);
    connect(ACerrar, &QAction::triggered, this, [this] { ACerrarExecute(); });
    // While a window of the tree exists the mouse wheel moves as the arrow keys.
    Teclado::RetenerReglaRueda();
}

TFFormBase::~TFFormBase() { Teclado::LiberarReglaRueda(); }

void TFFormBase::EnterComoTab(QWidget *control) { Teclado::Instalar(control, Teclado::TFiltro::Tab); }
void TFFormBase::EnterComoTabNum(QWidget *control) { Teclado::Instalar(control, Teclado::TFiltro::Num); }
void TFFormBase::EnterComoTabNumNeg(QWidget *control) { Teclado::Instalar(control, Teclado::TFiltro::NumNeg); }
void TFFormBase::EnterComoTabDec(QWidget *control) { Teclado::Instalar(control, Teclado::TFiltro::Dec); }
void TFFormBase::EnterComoTabDecNeg(QWidget *control) { Teclado::Instalar(control, Teclado::TFiltro::DecNeg); }
void TFFormBase::SiguienteControl() { Teclado::SiguienteControl(focusWidget() ? focusWidget() : this); }

void TFFormBase::SetTitulo(const QString &texto) { Panel3->setText(texto); }
QString TFFormBase::Titulo() const { return Panel3->text(); }

bool TFFormBase::CerrarListaAbierta()
{
    QWidget *lista = QApplication::activePopupWidget();
    const bool enLista = std::exchange(EscEnLista(), false);
    if (!lista) return enLista; // the list already closed itself
    for (QWidget *w = lista; w; w = w->parentWidget())
        if (auto *c = qobject_cast<QComboBox *>(w)) {
            c->hidePopup();
            return true;
        }
    lista->close();
    return true;
}

void TFFormBase::VigilarGrabacion(std::function<bool()> incierta) { m_grabaciones << std::move(incierta); }

bool TFFormBase::HayGrabacionIncierta() const
{
    return std::any_of(m_grabaciones.cbegin(), m_grabaciones.cend(), [](const auto &f) { return f(); });
}

QString TFFormBase::PreguntaCierreIncierto()
{
    return QStringLiteral("La última operación de esta ventana puede haber quedado guardada: se perdió la conexión con el servidor "
                          "cuando se confirmaba y todavía no se sabe. Si cierra la ventana pierde el modo de averiguarlo con "
                          "\"Aceptar\" cuando el servidor responda (la misma operación cargada igual en otra ventana se "
                          "averigua antes de guardarse). ¿Desea cerrarla igualmente?");
}

void TFFormBase::reject()
{
    if (isVisible() && HayGrabacionIncierta() && !Confirmar(PreguntaCierreIncierto())) return;
    QDialog::reject();
}

void TFFormBase::ACerrarExecute()
{
    if (!CerrarListaAbierta()) close();
}

void TFFormBase::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!m_mostrada) {
        m_mostrada = true;
        NombrarVentana();
        FormShowPrimeraVez();
        ReglaFecha::Instalar(this);
        ColumnasDeGrilla::Instalar(this);
        Colocacion::Centrar(this);
    }
}

void TFFormBase::FormShowPrimeraVez() { ControlSkin::AplicarEsquemaColores(this); }

void TFFormBase::NombrarVentana()
{
    // A window that named itself keeps its name; one still called after the
    // company (the dialogs' starting caption) or nothing takes its heading,
    // so the title bar and the task bar say which dialog it is.
    const QString titulo = windowTitle().trimmed();
    const QString encabezado = Titulo().trimmed();
    const bool sinNombre = titulo.isEmpty() || (EmpresaActual() && titulo == EmpresaActual()->Nombre.trimmed());
    if (!sinNombre || encabezado.isEmpty() || encabezado == QLatin1String("Titulo Dialogo") || encabezado == QLatin1String("Titulo Ventana"))
        return;
    setWindowTitle(encabezado);
}

void TFFormBase::MensajeInformacion(const QString &texto) { Mensajes::Informacion(texto, QStringLiteral("Información")); }
bool TFFormBase::Confirmar(const QString &texto) { return Mensajes::Confirmar(texto, QStringLiteral("Confirmar")); }
void TFFormBase::MensajeAdvertencia(const QString &texto) { Mensajes::Advertencia(texto, QStringLiteral("Atención")); }

bool TFFormBase::MostrarErrores(const QStringList &lineas)
{
    if (lineas.isEmpty()) return false;
    Mensajes::ListaErrores(lineas);
    return true;
}
