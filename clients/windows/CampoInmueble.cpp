/*
 * Keeps a code box, a description label and the property held in step. Typed codes, ids and picker
 * choices all end in Mostrar, the one place that changes the property held and announces it with
 * Cambiado. Leaving the box runs SalirDeLaCaja, which skips a code already resolved and passes
 * others to Buscar; that tries the lookup first and then falls back on a reason, a warning or the
 * picker. The lookup options are read at that moment, so they must be set before a code is looked
 * up.
 */
#include "clients/windows/CampoInmueble.h"
#include "clients/rules/FiltrosInmuebles.h"
#include "widgets/Mensajes.h"
#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

TCampoInmueble::TCampoInmueble(QWidget *parent) : QWidget(parent)
{
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    ECodigo = new QLineEdit(this);
    ECodigo->setMaxLength(6);
    connect(ECodigo, &QLineEdit::textEdited, this, [this](const QString &t) {
        // setText does not emit textEdited, so this does not call itself. It runs only when a
        // letter changes, as "ab1" to "AB1", because setText also moves the cursor to the end.
        if (t != t.toUpper()) ECodigo->setText(t.toUpper());
    });
    connect(ECodigo, &QLineEdit::editingFinished, this, [this] { SalirDeLaCaja(); });
    ABuscar = new QAction(QStringLiteral("..."), this);
    ABuscar->setShortcutContext(Qt::WindowShortcut);
    addAction(ABuscar);
    connect(ABuscar, &QAction::triggered, this, [this] { ABuscarExecute(); });
    BBuscar = new QToolButton(this);
    BBuscar->setDefaultAction(ABuscar);
    LDescripcion = new QLabel(Marcador, this);
    // QLabel has no click signal, so eventFilter watches for the mouse release.
    LDescripcion->installEventFilter(this);
    h->addWidget(ECodigo);
    h->addWidget(BBuscar);
    h->addWidget(LDescripcion, 1);
}

void TCampoInmueble::SetAtajo(const QKeySequence &atajo)
{
    ABuscar->setShortcut(atajo);
    ABuscar->setText(QStringLiteral("(%1)").arg(atajo.toString()));
}

void TCampoInmueble::SetSoloLectura(bool soloLectura)
{
    ECodigo->setReadOnly(soloLectura);
    BBuscar->setVisible(!soloLectura);
    // Hiding the button would leave its function key working; disabling the action stops both.
    ABuscar->setEnabled(!soloLectura);
}

void TCampoInmueble::SetMarcador(const QString &marcador)
{
    m_marcador = marcador;
    if (m_inmueble.id <= 0) LDescripcion->setText(marcador);
}

void TCampoInmueble::AgregarBoton(QWidget *boton)
{
    // Inserting at the label's own index pushes the label right, so successive buttons stand in
    // the order they were added.
    if (auto *h = qobject_cast<QHBoxLayout *>(layout())) h->insertWidget(h->indexOf(LDescripcion), boton);
}

bool TCampoInmueble::TieneCodigo() const { return !ECodigo->text().trimmed().isEmpty(); }

void TCampoInmueble::Mostrar(const TInmuebleElegido &inmueble)
{
    m_inmueble = inmueble;
    m_codigoResuelto = inmueble.id > 0 ? inmueble.codigo.trimmed() : QString();
    // With no property the box is left as it is, so a refused code can stay visible. Callers that
    // want it empty clear it before calling Mostrar.
    if (inmueble.id > 0) ECodigo->setText(m_codigoResuelto);
    LDescripcion->setText(inmueble.id > 0 ? inmueble.descripcion : m_marcador);
    emit Cambiado();
}

// A property deleted since is shown as none.
void TCampoInmueble::SetIdInmueble(int idInmueble)
{
    ECodigo->clear();
    Mostrar(ElegirInmueble::PorId(idInmueble));
}

void TCampoInmueble::SetCodigo(const QString &codigo)
{
    ECodigo->setText(codigo);
    Buscar(codigo.trimmed());
}

bool TCampoInmueble::eventFilter(QObject *o, QEvent *e)
{
    if (o == LDescripcion && e->type() == QEvent::MouseButtonRelease) emit DescripcionPulsada();
    return QWidget::eventFilter(o, e);
}

void TCampoInmueble::Limpiar()
{
    ECodigo->clear();
    Mostrar({});
}

void TCampoInmueble::SalirDeLaCaja()
{
    const QString codigo = ECodigo->text().trimmed();
    if (codigo.isEmpty()) return Mostrar({});
    // editingFinished can come twice for one entry, on Enter and again on losing focus. A property
    // held as "AB12" is not looked up again for "ab12"; with none held, the same code is tried
    // each time.
    if (m_inmueble.id > 0 && codigo.compare(m_codigoResuelto, Qt::CaseInsensitive) == 0) return;
    Buscar(codigo);
}

void TCampoInmueble::Buscar(const QString &codigo)
{
    if (codigo.isEmpty()) return Mostrar({});
    const BuscarInmueble::TEncontrado r = BuscarInmueble::PorCodigo(codigo, m_busqueda);
    if (r.encontrado) {
        TInmuebleElegido e = ElegirInmueble::PorId(r.idInmueble);
        // The property is read again by id alone, so the operation the code lookup matched has to
        // be carried over.
        e.idOperacion = r.idOperacion;
        return Mostrar(e);
    }
    if (r.sinOperacion) {
        // Said at once: the picker would not list it either.
        ECodigo->clear();
        Mostrar({});
        Mensajes::Advertencia(BuscarInmueble::MensajeSinOperacion(codigo, m_busqueda.trato));
        return;
    }
    if (!m_aviso.isEmpty()) {
        // An unknown code never reaches the row: the box empties, so what is
        // saved is what the dialog shows.
        ECodigo->clear();
        // Emptied before the warning opens: the message takes the focus, which can fire
        // editingFinished again, and that call then finds a blank box instead of repeating the
        // search.
        Mostrar({});
        Mensajes::Advertencia(m_aviso.arg(codigo));
        return;
    }
    // A code that finds nothing opens the picker on the lookup's state, or
    // on every state where the dialog asks.
    const TInmuebleElegido elegido = Elegir(!m_selectorTodosLosEstados);
    if (elegido.id <= 0 && m_vaciarAlCancelar) ECodigo->clear();
    Mostrar(elegido);
}

TInmuebleElegido TCampoInmueble::Elegir(bool estadoDeLaBusqueda)
{
    TFiltrosInmuebles criterios;
    InicializarFiltrosInmuebles(criterios);
    // A negative state in the lookup means no restriction, so the initial criteria keep their own;
    // 0 and above replace it.
    if (estadoDeLaBusqueda && m_busqueda.idEstado >= 0) criterios.idEstado = m_busqueda.idEstado;
    const int operacion = BuscarInmueble::OperacionDelSelector(m_busqueda.trato);
    if (operacion != -1) criterios.idOperacion = operacion;
    return ElegirInmueble::Elegir(this, TInicioBuscarInmueble{.criterios = criterios,
                                                              .soloVenta = BuscarInmueble::SoloVentaEnSelector(m_busqueda.trato)});
}

// The button's picker starts on the usual criteria; cancelling it keeps the
// property held.
void TCampoInmueble::ABuscarExecute()
{
    // A cancelled picker gives id 0 and skips Mostrar, so Cambiado is not emitted either.
    if (const TInmuebleElegido e = Elegir(m_selectorConEstado); e.id > 0) Mostrar(e);
}
