/*
 * Builds the form for one agenda event and converts between its controls and a TEvento. Cargar
 * spreads an event over the controls and Leer gathers it again, with the event's id kept aside in
 * m_idEvento because no control shows it. The property and the four people live in their own field
 * widgets, which do their own lookups and are asked only for ids. SetModo must come before a code
 * is typed, since it decides how that code is searched and which warning is given.
 */
#include "clients/windows/CamposEvento.h"
#include "base/Error.h"
#include "clients/windows/CampoInmueble.h"
#include "clients/windows/CampoPersona.h"
#include "clients/windows/ElegirInmueble.h"
#include "session/Globales.h"
#include "widgets/LargoTexto.h"
#include "widgets/Mensajes.h"
#include "clients/rules/Dialogos.h"
#include "windows/RegistroVentanas.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The property picker and editor belong to the property windows; they are
// reached by name, so these buttons come alive once those are registered.

QWidget *Fila(QWidget *padre, std::initializer_list<QWidget *> controles, bool estirar = true)
{
    auto *w = new QWidget(padre);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    for (QWidget *c : controles) h->addWidget(c);
    // The stretch takes the spare width, so the controls stay together on the left.
    if (estirar) h->addStretch(1);
    return w;
}
}

TCamposEvento::TCamposEvento(int estados, const QString &tituloDescripcion, const QString &tituloUsuario, QWidget *parent)
    : QWidget(parent)
{
    auto *f = new QFormLayout(this);
    DTPFecha = new QDateEdit(this);
    DTPFecha->setCalendarPopup(true);
    DTPFecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    LHora = new QLabel(QStringLiteral("Hora:"), this);
    EHora = new QLineEdit(this);
    // The first hour digit is optional and the other three are required, so 9:30 and 19:30 both
    // fit. With nothing typed, text() returns ":" and not an empty string, which CBTodoElDiaClick
    // relies on.
    EHora->setInputMask(QStringLiteral("90:00;_"));
    EHora->setMaximumWidth(60);
    CBTodoElDia = new QCheckBox(QStringLiteral("Todo el día"), this);
    // clicked comes only from the user, not from setChecked, so Cargar has to call
    // CBTodoElDiaClick itself.
    connect(CBTodoElDia, &QCheckBox::clicked, this, [this] { CBTodoElDiaClick(); });
    f->addRow(QStringLiteral("Fecha:"), Fila(this, {DTPFecha, LHora, EHora, CBTodoElDia}));
    ETitulo = new QLineEdit(this);
    LimitarTexto(ETitulo, QStringLiteral("Eventos"), QStringLiteral("descripcion"));
    f->addRow(tituloDescripcion, ETitulo);

    CInmueble = new TCampoInmueble(this);
    CInmueble->SetAtajo(QKeySequence(Qt::Key_F4));
    CInmueble->SetMarcador(QString());
    // The picker offers what the code box would accept; an unknown code is
    // refused with a warning.
    CInmueble->SetSelectorConEstado(true);
    // These pointers are shortcuts to controls that CInmueble created and owns.
    ECodigo = CInmueble->ECodigo;
    ECodigo->setMaximumWidth(80);
    ABuscarInmueble = CInmueble->ABuscar;
    BBuscarInmueble = CInmueble->BBuscar;
    LInmueble = CInmueble->LDescripcion;
    // Applies the default mode 'A' at once, so the lookup and its warning are set even if the
    // dialog never calls SetModo. CInmueble must already exist.
    SetModo(m_modo);
    AVerDetalles = new QAction(QStringLiteral("ver detalles"), this);
    connect(AVerDetalles, &QAction::triggered, this, [this] { AVerDetallesExecute(); });
    BVerDetalles = new QToolButton(this);
    BVerDetalles->setDefaultAction(AVerDetalles);
    BVerDetalles->setAutoRaise(true);
    // Tested once, while the form is built, so both dialogs must be registered before then for
    // their actions to be enabled.
    ABuscarInmueble->setEnabled(RegistroVentanas::DialogoRegistrado(DialogosClientes::BuscarInmueble));
    AVerDetalles->setEnabled(RegistroVentanas::DialogoRegistrado(DialogosClientes::InmuebleABM));
    CInmueble->AgregarBoton(BVerDetalles);
    f->addRow(QStringLiteral("Inmueble:"), CInmueble);

    CBEstado = new QComboBox(this);
    // The state number travels as item data and the rest of the code finds items by it, not by
    // position: with 3 states, index 0 holds 1 and index 2 holds 3.
    for (int e = 1; e <= estados; ++e) CBEstado->addItem(u' ' + Eventos::TextoEstado(e) + u' ', e);
    f->addRow(QStringLiteral("Estado:"), CBEstado);
    CBUsuario = new QComboBox(this);
    for (const TUsuarioAgenda &u : Eventos::Usuarios(false)) CBUsuario->addItem(u.nombre, u.idUsuario);
    f->addRow(tituloUsuario, CBUsuario);

    PCPaginas = new QTabWidget(this);
    MDetalle = new QPlainTextEdit(PCPaginas);
    LimitarTexto(MDetalle, QStringLiteral("Eventos"), QStringLiteral("detalle"));
    PCPaginas->addTab(MDetalle, QStringLiteral("Detalles del evento"));
    auto *personas = new QWidget(PCPaginas);
    auto *v = new QVBoxLayout(personas);
    for (int i = 0; i < 4; ++i) {
        auto *g = new QGroupBox(QStringLiteral("Persona %1").arg(i + 1), personas);
        auto *gl = new QVBoxLayout(g);
        Personas[i] = new TCampoPersona(g);
        Personas[i]->SetTitulo(QStringLiteral("Buscar Persona"));
        Personas[i]->SetTipoPersona(Sesion::TiposPersona.Todas);
        // Consecutive keys, F5 for the first person to F8 for the fourth, following the property's
        // F4.
        Personas[i]->SetAtajo(QKeySequence(Qt::Key_F5 + i));
        gl->addWidget(Personas[i]);
        v->addWidget(g);
    }
    PCPaginas->addTab(personas, QStringLiteral("Personas relacionadas"));
    f->addRow(PCPaginas);
    // Comes last because it writes to controls created throughout the constructor.
    Nuevo();
}

// Sets the date, hour, state, user and first tab only. The title, details, property, people,
// all-day box and event id keep what they hold, which on a form just built is empty.
void TCamposEvento::Nuevo()
{
    SetFecha(QDate::currentDate());
    EHora->setText(Eventos::HoraAhora());
    CBEstado->setCurrentIndex(CBEstado->findData(EstadoEvento::Pendiente));
    CBUsuario->setCurrentIndex(CBUsuario->findData(UsuarioActual.idUsuario));
    PCPaginas->setCurrentIndex(0);
}

void TCamposEvento::SetFecha(const QDate &fecha) { DTPFecha->setDate(fecha); }

void TCamposEvento::Cargar(const TEvento &e)
{
    m_idEvento = e.idEvento;
    DTPFecha->setDate(e.fecha);
    // An event without an hour is an all-day one; Leer writes the same rule back.
    CBTodoElDia->setChecked(e.hora.isEmpty());
    EHora->setText(e.hora);
    // Needs both the tick and the hour in place: it shows or hides the hour box and would fill a
    // blank one with the current time if the event were not all-day.
    CBTodoElDiaClick();
    ETitulo->setText(e.descripcion);
    for (int i = 0; i < 4; ++i) {
        if (e.idPersona[i] > 0) Personas[i]->SetIdPersona(e.idPersona[i]);
        else Personas[i]->Limpiar();
    }
    if (e.idInmueble > 0) CInmueble->SetIdInmueble(e.idInmueble);
    else CInmueble->Limpiar();
    // findData gives -1 for a value the list does not offer, such as state 4 in a list of 3. The
    // box is then blank and Leer reads 0 from it.
    CBEstado->setCurrentIndex(CBEstado->findData(e.idEstado));
    CBUsuario->setCurrentIndex(CBUsuario->findData(e.idUsuario));
    MDetalle->setPlainText(e.detalle);
}

TEvento TCamposEvento::Leer() const
{
    TEvento e;
    e.idEvento = m_idEvento;
    e.fecha = DTPFecha->date();
    // The tick decides, not the hour box, which may still hold a time while hidden.
    e.hora = CBTodoElDia->isChecked() ? QString() : EHora->text();
    e.descripcion = ETitulo->text();
    for (int i = 0; i < 4; ++i) e.idPersona[i] = Personas[i]->IdPersona();
    e.idInmueble = IdInmueble();
    e.idEstado = CBEstado->currentData().toInt();
    e.idUsuario = CBUsuario->currentData().toInt();
    e.detalle = MDetalle->toPlainText();
    return e;
}

void TCamposEvento::SoloLectura()
{
    DTPFecha->setEnabled(false);
    EHora->setEnabled(false);
    CBTodoElDia->setEnabled(false);
    // Text fields become read-only instead of disabled, so their contents can still be selected,
    // copied and scrolled.
    ETitulo->setReadOnly(true);
    ECodigo->setReadOnly(true);
    MDetalle->setReadOnly(true);
    BBuscarInmueble->hide();
    CBEstado->setEnabled(false);
    CBUsuario->setEnabled(false);
    // Each person field is disabled whole. The property field is not, which leaves its details
    // button usable.
    for (TCampoPersona *p : Personas) p->setEnabled(false);
}

void TCamposEvento::CBTodoElDiaClick()
{
    const bool conHora = !CBTodoElDia->isChecked();
    LHora->setVisible(conHora);
    EHora->setVisible(conHora);
    // Unticking all day on an event loaded without an hour finds the bare mask and proposes the
    // current time; an hour already typed is kept.
    if (conHora && EHora->text() == QLatin1String(":")) EHora->setText(Eventos::HoraAhora());
}

// Affects later lookups only: a property already held is not checked again under the new mode.
void TCamposEvento::SetModo(QChar modo)
{
    m_modo = modo;
    CInmueble->SetBusqueda(Eventos::BusquedaDeInmueble(modo));
    CInmueble->SetAvisoSiNoEncuentra(modo == u'A' ? QStringLiteral("No se encontró un inmueble disponible con el código %1.")
                                                  : QStringLiteral("No se encontró el inmueble con el código %1."));
}

// Between emptying the box and leaving it, the field still holds the old property. Testing the
// text first makes the result 0 at once, so an event read in that moment has no property.
int TCamposEvento::IdInmueble() const { return CInmueble->TieneCodigo() ? CInmueble->Inmueble().id : 0; }

void TCamposEvento::SalirDeCodigo() { CInmueble->SalirDeLaCaja(); }
void TCamposEvento::ABuscarInmuebleExecute() { CInmueble->ABuscarExecute(); }

void TCamposEvento::AVerDetallesExecute()
{
    // Nothing to open without a property; this also covers a code box just emptied.
    if (IdInmueble() <= 0) return;
    RegistroVentanas::AbrirDialogo(DialogosClientes::InmuebleABM, this,
                                   {.modo = TModoInmuebleABM::Detalle, .idInmueble = IdInmueble()});
}
