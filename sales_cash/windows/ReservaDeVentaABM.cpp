/*
 * Builds the editor shared by the property sale dialogs, and on top of it the reservation dialog.
 * The base constructor makes the common widgets and the payment plan, while the derived
 * constructor adds the people and arranges the tabs. Choosing a property fills in the terms of its
 * sale operation; a stored reservation instead keeps its own property and terms. Inicializar moves
 * m_datos into the widgets, Datos gathers them again, and AAceptarExecute checks and stores the
 * result together with m_plan.
 */
#include "sales_cash/windows/ReservaDeVentaABM.h"
#include "sales_cash/windows/FormaDePagoVentaABM.h"
#include "clients/rules/Dialogos.h"
#include "clients/windows/CampoInmueble.h"
#include "clients/windows/CampoPersona.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "session/Catalogos.h"
#include "session/Globales.h"
#include "widgets/LargoTexto.h"
#include "widgets/CombosCatalogo.h"
#include "widgets/Escritura.h"
#include "widgets/Guardado.h"
#include "widgets/ZupelControles.h"
#include "widgets/ZupelFloatEdit.h"
#include "windows/RegistroVentanas.h"
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>


// Leaves the form unfinished on purpose: the person rows, the tabs and the place of CBRecaudadora
// come from calls the derived constructor makes to Persona and PaginaNegociacion.
TFEditorVentaBase::TFEditorVentaBase(FormaDePagoVentaABM::TPlan plan, QWidget *parent)
    : TFDialogoBaseMDI(parent), m_tipoPlan(plan), m_plan(FormaDePagoVentaABM::NuevoPlan(plan))
{
    auto *raiz = new QVBoxLayout(Cuerpo());
    auto *f = new QFormLayout;
    raiz->addLayout(f);
    DTPFecha = new QDateEdit(QDate::currentDate(), Cuerpo());
    DTPFecha->setCalendarPopup(true);
    DTPFecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    f->addRow(QStringLiteral("Fecha:"), DTPFecha);
    Inmueble = new TCampoInmueble(Cuerpo());
    Inmueble->SetAtajo(QKeySequence(Qt::Key_F4));
    AAgregarInmueble = new QAction(QStringLiteral("Agregar"), this);
    AModificarInmueble = new QAction(QStringLiteral("Modificar"), this);
    Escritura::Marcar({AAgregarInmueble, AModificarInmueble});
    connect(AAgregarInmueble, &QAction::triggered, this, [this] { AAgregarInmuebleExecute(); });
    connect(AModificarInmueble, &QAction::triggered, this, [this] { AModificarInmuebleExecute(); });
    // Clicking the description is a second way to modify the property, so it repeats the action's
    // conditions: a disabled action or detail mode makes the click do nothing.
    connect(Inmueble, &TCampoInmueble::DescripcionPulsada, this, [this] {
        if (AModificarInmueble->isEnabled() && !EsDetalle()) AModificarInmuebleExecute();
    });
    auto *filaInmueble = new QHBoxLayout;
    filaInmueble->addWidget(Inmueble, 1);
    // Each pair holds the address of a button member and its action. As default action it gives
    // the button its text and enabled state, so disabling the action later disables the button
    // too.
    for (auto [b, a] : {std::pair{&BAgregarInmueble, AAgregarInmueble}, std::pair{&BModificarInmueble, AModificarInmueble}}) {
        *b = new QToolButton(Cuerpo());
        (*b)->setDefaultAction(a);
        filaInmueble->addWidget(*b);
    }
    f->addRow(QStringLiteral("Inmueble:"), filaInmueble);
    LPropietario = new QLabel(Cuerpo());
    f->addRow(QStringLiteral("Propietario:"), LPropietario);
    PDerivador = new QFrame(Cuerpo());
    auto *fd = new QHBoxLayout(PDerivador);
    fd->setContentsMargins(0, 0, 0, 0);
    fd->addWidget(new QLabel(QStringLiteral("INMUEBLE DERIVADO POR:"), PDerivador));
    LDerivador = new QLabel(PDerivador);
    LDerivador->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(LDerivador, &QLabel::linkActivated, this, [this] { AVerDerivadorExecute(); });
    fd->addWidget(LDerivador, 1);
    PDerivador->hide();
    f->addRow(PDerivador);
    // From here on a change of property overwrites the negotiation terms through InmuebleElegido;
    // code that loads a stored deal has to block this signal.
    connect(Inmueble, &TCampoInmueble::Cambiado, this, [this] { InmuebleElegido(); });

    auto *personas = new QHBoxLayout;
    m_personas = new QFormLayout;
    personas->addLayout(m_personas, 1);
    MPersonas = new QMenu(this);
    BPersonas = new QToolButton(Cuerpo());
    BPersonas->setText(QStringLiteral("..."));
    BPersonas->setMenu(MPersonas);
    BPersonas->setPopupMode(QToolButton::InstantPopup);
    personas->addWidget(BPersonas, 0, Qt::AlignTop);
    raiz->addLayout(personas);

    Paginas = new QTabWidget(Cuerpo());
    raiz->addWidget(Paginas, 1);
    // Only created here: the derived dialog decides where its tab goes.
    Plan = new TPlanDePagos(plan, Paginas);
    // The widget gets a bare pointer to the rows owned by m_plan. A stored plan must therefore be
    // loaded into this same object, as Inicializar does, and not into a replacement.
    Plan->SetFilas(m_plan.get());
    CBRecaudadora = new QComboBox(Cuerpo());
    // The blank entry has the value 0, which is also what Elegido returns when nothing is
    // selected.
    LlenarCombo(CBRecaudadora, Catalogos::Recaudadoras(false), {{QVariant(0), QStringLiteral(" - ")}});
}

TFEditorVentaBase::~TFEditorVentaBase() = default;

// Adds one person to the deal: a search field in the form and its two entries in the menu of the
// "..." button. Rows and entries appear in the order of the calls. The handlers copy the field
// pointer and the role, so one EditarPersona serves every role.
TCampoPersona *TFEditorVentaBase::Persona(const QString &rol, const QKeySequence &tecla)
{
    auto *p = new TCampoPersona(Cuerpo());
    p->SetTitulo(QStringLiteral("Buscar ") + rol);
    p->SetAtajo(tecla);
    m_personas->addRow(rol + u':', p);
    QAction *agregar = MPersonas->addAction(QStringLiteral("Agregar ") + rol);
    QAction *modificar = MPersonas->addAction(QStringLiteral("Modificar ") + rol);
    Escritura::Marcar({agregar, modificar});
    connect(agregar, &QAction::triggered, this, [this, p, rol] { EditarPersona(p, rol, true); });
    connect(modificar, &QAction::triggered, this, [this, p, rol] { EditarPersona(p, rol, false); });
    return p;
}

void TFEditorVentaBase::EditarPersona(TCampoPersona *campo, const QString &rol, bool agregar)
{
    if (!agregar && campo->IdPersona() <= 0) {
        MensajeInformacion(QStringLiteral("No seleccionó ningún %1.").arg(rol));
        return;
    }
    // Both uses share one dialog: a new person is opened with the id -1, a change with the id in
    // the field. The role becomes the title, so the user sees whether a buyer or a notary is being
    // edited.
    const auto r = RegistroVentanas::AbrirDialogo(
        DialogosClientes::PersonaABM, this,
        {.modo = agregar ? TModoPersonaABM::Alta : TModoPersonaABM::Modificacion, .idPersona = agregar ? -1 : campo->IdPersona(),
         .titulo = rol});
    // A cancelled dialog, or a reply with modificar set, leaves the field as it was.
    if (!r || r->modificar) return;
    // Found again by its id, as if typed: the name and phones as saved.
    campo->SetIdPersona(agregar ? r->idPersona : campo->IdPersona());
}

void TFEditorVentaBase::AAgregarInmuebleExecute()
{
    // A property can only be added while the deal is new; afterwards FijarInmueble has tied the
    // deal to one and disabled the action.
    if (!EsAlta() || !AAgregarInmueble->isEnabled()) return;
    const auto r = RegistroVentanas::AbrirDialogo(DialogosClientes::InmuebleABM, this, {.modo = TModoInmuebleABM::Alta});
    if (r && !r->codigoInmueble.isEmpty()) Inmueble->SetCodigo(r->codigoInmueble);
}

void TFEditorVentaBase::AModificarInmuebleExecute()
{
    if (EsDetalle()) return;
    const TInmuebleElegido actual = Inmueble->Inmueble();
    // Needs both an id and a code, because the property is looked up again by its code after the
    // change.
    if (actual.id <= 0 || !Inmueble->TieneCodigo()) {
        MensajeInformacion(QStringLiteral("No seleccionó ningún inmueble."));
        return;
    }
    const auto r = RegistroVentanas::AbrirDialogo(
        DialogosClientes::InmuebleABM, this,
        {.modo = m_modificarEnOperacion ? TModoInmuebleABM::ModificacionDesdeContrato : TModoInmuebleABM::Modificacion,
         .idInmueble = actual.id});
    if (!r || r->modificar) return;
    // A stored deal (or one drawn up from a reservation) keeps the property
    // it was made on, whatever its operations now are: it is not looked up
    // again as a new deal's property would be.
    if (m_inmuebleFijo) return;
    // The code itself may have been changed in the dialog, so the returned one is preferred; an
    // empty one falls back to the code held before.
    Inmueble->SetCodigo(r->codigoInmueble.isEmpty() ? actual.codigo : r->codigoInmueble);
}

void TFEditorVentaBase::AVerDerivadorExecute()
{
    // m_idDerivador is 0 while the property has no referrer to show. The person opens in detail
    // mode, so the reply is of no interest.
    if (m_idDerivador <= 0) return;
    RegistroVentanas::AbrirDialogo(DialogosClientes::PersonaABM, this,
                                   {.modo = TModoPersonaABM::Detalle, .idPersona = m_idDerivador, .titulo = QStringLiteral("Derivador")});
}

QSpinBox *TFEditorVentaBase::Dias(QWidget *padre)
{
    auto *s = new QSpinBox(padre);
    s->setRange(0, 9999);
    return s;
}

// Builds the pair of day boxes and returns them through desde and hasta, which are written
// unconditionally and so may not be null. The boxes belong to the returned widget and are
// destroyed with it. Nothing here compares the two values.
QWidget *TFEditorVentaBase::RangoEscrituracion(QWidget *padre, QSpinBox **desde, QSpinBox **hasta)
{
    auto *w = new QWidget(padre);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(new QLabel(QStringLiteral("Rango de días desde la firma del boleto de Compra-Venta para la Escriturización:"), w));
    auto *h = new QHBoxLayout;
    *desde = Dias(w);
    *hasta = Dias(w);
    h->addWidget(new QLabel(QStringLiteral("De :"), w));
    h->addWidget(*desde);
    h->addWidget(new QLabel(QStringLiteral("a"), w));
    h->addWidget(*hasta);
    h->addWidget(new QLabel(QStringLiteral("Días"), w));
    h->addStretch();
    v->addLayout(h);
    return w;
}

// Creates the price, currency and commission widgets that Recalcular, InmuebleElegido and
// Inicializar use, so the derived constructor has to call it once before any of them runs.
// CBRecaudadora was made in the base constructor and moves into this page when its row is added.
QWidget *TFEditorVentaBase::PaginaNegociacion(const QString &rotuloObservacion)
{
    auto *pg = new QWidget(Paginas);
    auto *f = new QFormLayout(pg);
    FEPrecio = CajaDeImporte(pg);
    CBMoneda = new QComboBox(pg);
    LlenarCombo(CBMoneda, Catalogos::Monedas());
    // Starts without a currency so that one has to be chosen deliberately; done before the
    // connection below, so the plan is not notified.
    CBMoneda->setCurrentIndex(-1);
    FEPorcentaje = CajaDeImporte(pg);
    FEAjuste = CajaDeImporte(pg, true);
    LMontoComision = new QLabel(pg);
    LTotalComision = new QLabel(pg);
    MObsOperacion = new TZupelMemo(pg);
    f->addRow(QStringLiteral("Precio Venta:"), FEPrecio);
    f->addRow(QStringLiteral("Moneda:"), CBMoneda);
    f->addRow(QStringLiteral("% Comisión:"), FEPorcentaje);
    f->addRow(QStringLiteral("Ajuste:"), FEAjuste);
    f->addRow(QStringLiteral("Monto Comisión:"), LMontoComision);
    f->addRow(QStringLiteral("Total Comisión:"), LTotalComision);
    f->addRow(rotuloObservacion, MObsOperacion);
    f->addRow(QStringLiteral("Recaudadora:"), CBRecaudadora);
    for (TZupelFloatEdit *e : {FEPrecio, FEPorcentaje, FEAjuste}) connect(e, &TFloatEdit::ValorCambiado, this, [this] { Recalcular(); });
    // Keeps the plan in the currency of the price; with none selected it receives 0.
    connect(CBMoneda, &QComboBox::currentIndexChanged, this, [this] { Plan->SetMoneda(Elegido(CBMoneda)); });
    return pg;
}

// Derives both commission texts from the price, the percentage and the adjustment, the adjustment
// counting only in the total. The labels are for display: Datos reads the three boxes and not
// these texts.
void TFEditorVentaBase::Recalcular()
{
    LMontoComision->setText(FormatearImporte(ReservaDeVentaABM::MontoComision(FEPrecio->Importe(), FEPorcentaje->Importe()), 2));
    LTotalComision->setText(
        FormatearImporte(ReservaDeVentaABM::TotalComision(FEPrecio->Importe(), FEPorcentaje->Importe(), FEAjuste->Importe()), 2));
}

// An id of 0 or less, or one missing from the combo, leaves nothing selected. Elegido is the
// reverse and turns no selection into 0, so an unset currency survives loading and saving as 0.
void TFEditorVentaBase::ElegirMoneda(QComboBox *c, int id) { c->setCurrentIndex(id > 0 ? c->findData(id) : -1); }
int TFEditorVentaBase::Elegido(const QComboBox *c) { return c->currentIndex() < 0 ? 0 : c->currentData().toInt(); }

void TFEditorVentaBase::PrepararBusqueda()
{
    BuscarInmueble::TBusquedaPorCodigo b;
    // Only a new deal asks for available properties. A stored one passes -1, since its property
    // need not be available any longer.
    b.idEstado = EsAlta() ? Sesion::EstadosInmueble.Disponible : -1;
    b.sinEstadoEsDisponible = true;
    b.trato = BuscarInmueble::TTrato::Venta;
    Inmueble->SetBusqueda(b);
    // A typed code that finds nothing opens the picker on every state: a
    // property reserved for sale, or rented, is sold too. Cancelled, the
    // picker leaves the box empty: no code stays that names no property.
    Inmueble->SetSelectorTodosLosEstados(true);
    Inmueble->SetVaciarAlCancelar(true);
}

// Ties the form to the property of a stored deal: it can no longer be swapped, though its own data
// can still be modified outside detail mode.
void TFEditorVentaBase::FijarInmueble(int idInmueble, const QString &descripcion)
{
    {
        // Without the blocker, setting the id could emit Cambiado and run InmuebleElegido, which
        // would replace the agreed price, currency and commission with the property's present
        // ones. The inner block ends the silence as soon as the id is set.
        const QSignalBlocker bloqueo(Inmueble);
        Inmueble->SetIdInmueble(idInmueble);
    }
    Inmueble->SetSoloLectura(true);
    // Written after the id so that the description kept with the deal stands, not one found by the
    // lookup.
    Inmueble->LDescripcion->setText(descripcion);
    m_inmuebleFijo = true;
    BAgregarInmueble->hide();
    AAgregarInmueble->setEnabled(false);
}

// Shows the owner's name as given, which lets a stored deal show the owner of its time instead of
// today's. The referrer is read from the property itself, and only in dialogs that set
// m_conDerivador.
void TFEditorVentaBase::MostrarPartes(int idInmueble, const QString &propietario)
{
    // Reset first so that the referrer of the previous property does not stay behind when the new
    // one has none.
    m_idDerivador = 0;
    LPropietario->setText(propietario);
    if (idInmueble > 0 && m_conDerivador) {
        TInmueble i;
        i.Cargar(idInmueble);
        if (i.TieneDerivador() && i.idDerivador > 0) m_idDerivador = i.idDerivador;
        // The label holds rich text, so the name is escaped: a name such as "A <B>" would
        // otherwise lose the part read as a tag. The link target is never used, as the handler
        // works with m_idDerivador.
        LDerivador->setText(QStringLiteral("<a href=\"derivador\">%1</a>").arg(i.GetDerivador().Nombre.toHtmlEscaped()));
    }
    PDerivador->setVisible(m_idDerivador > 0);
}

// Reacts to a change in the property field. An emptied field clears the owner and the referrer but
// leaves the terms as typed. An EZupel on the way is shown as a warning, and the terms not yet
// reached stay as they were.
void TFEditorVentaBase::InmuebleElegido()
{
    const TInmuebleElegido elegido = Inmueble->Inmueble();
    try {
        if (elegido.id <= 0) {
            MostrarPartes(0, QString());
            return;
        }
        TInmueble i;
        i.Cargar(elegido.id);
        MostrarPartes(elegido.id, i.GetPropietario().Nombre);
        // The terms of the sale operation the property was chosen under.
        ReservaDeVentaABM::TDatosReservaVenta d;
        // Uses the operation the property was picked under; when the field carries none, with an
        // id of 0 or less, the sale operation is taken.
        ReservaDeVentaABM::CargarOperacion(d, i.GetOperacion(elegido.idOperacion > 0 ? elegido.idOperacion : int(TIdOperacion::Venta)));
        ElegirMoneda(CBMoneda, d.idMoneda);
        FEPrecio->SetImporte(d.montoTotalVenta);
        FEPorcentaje->SetImporte(d.porcComisionInmo);
        FEAjuste->SetImporte(d.ajusteComision);
        MObsOperacion->setPlainText(d.obsOperacion);
        // Called directly so that the commission labels do not depend on the boxes announcing a
        // change.
        Recalcular();
    } catch (const EZupel &e) {
        MensajeAdvertencia(e.Mensaje());
    }
}

// Walks the whole widget tree instead of a list of names, so fields that derived dialogs add are
// covered too. It must run after they are built and filled, and there is no way back to editing.
void TFEditorVentaBase::SoloLectura()
{
    for (QWidget *w : findChildren<QWidget *>()) {
        // Line edits and memos become read-only and stay selectable; combos, dates, checks and day
        // boxes are disabled, since their value could otherwise still be changed with the mouse or
        // the arrows.
        if (auto *e = qobject_cast<QLineEdit *>(w)) e->setReadOnly(true);
        else if (auto *m = qobject_cast<QPlainTextEdit *>(w)) m->setReadOnly(true);
        else if (qobject_cast<QComboBox *>(w) || qobject_cast<QDateEdit *>(w) || qobject_cast<QCheckBox *>(w) ||
                 qobject_cast<QSpinBox *>(w))
            w->setEnabled(false);
    }
    Inmueble->SetSoloLectura(true);
    for (QToolButton *b : {BAgregarInmueble, BModificarInmueble, BPersonas}) b->hide();
    for (QAction *a : {AAgregarInmueble, AModificarInmueble}) a->setEnabled(false);
    for (QAction *a : MPersonas->actions()) a->setEnabled(false);
    Plan->SetSoloLectura(true);
    AAceptar->setVisible(false);
    ACancelar->setText(QStringLiteral("Cerrar"));
}

TFReservaDeVentaABM::TFReservaDeVentaABM(QWidget *parent) : TFEditorVentaBase(FormaDePagoVentaABM::TPlan::Reserva, parent)
{
    VigilarGrabacion([this] { return m_grabacion.Incierta(); });
    // Set before a property can be chosen, because MostrarPartes reads it to decide whether to
    // look for a referrer.
    m_conDerivador = true;
    Comprador = Persona(QStringLiteral("Comprador"), QKeySequence(Qt::Key_F5));
    Martillero = Persona(QStringLiteral("Martillero"), QKeySequence(Qt::Key_F6));
    Escribano = Persona(QStringLiteral("Escribano"), QKeySequence(Qt::Key_F7));
    // Has to come before the LimitarTexto call on MObsOperacion at the end, as that memo is
    // created in here.
    Paginas->addTab(PaginaNegociacion(QStringLiteral("Observación:")), QStringLiteral("Negociación"));

    // "Detalles de la reserva": the signing of the sale agreement (shown
    // first) and the deed's deadlines.
    PaginasDetalle = new QTabWidget(Paginas);
    auto *boleto = new QWidget(PaginasDetalle);
    auto *fb = new QFormLayout(boleto);
    CHActivarEdicion = new QCheckBox(QStringLiteral("Activar Edición"), boleto);
    DTPFirma = new QDateEdit(QDate::currentDate(), boleto);
    DTPFirma->setCalendarPopup(true);
    DTPFirma->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    EHora = new TZupelEdit(boleto);
    // Two digits, a colon and two digits. With nothing typed, text() still returns the colon,
    // which Datos has to recognise as no time.
    EHora->setInputMask(QStringLiteral("99:99;_"));
    ELugar = new TZupelEdit(boleto);
    LimitarTexto(ELugar, QStringLiteral("ReservasDeVenta"), QStringLiteral("lugarFirmaBoleto"));
    SEAceptacion = Dias(boleto);
    auto *aceptacion = new QHBoxLayout;
    aceptacion->addWidget(SEAceptacion);
    aceptacion->addWidget(new QLabel(QStringLiteral("Días"), boleto));
    aceptacion->addStretch();
    fb->addRow(CHActivarEdicion);
    fb->addRow(QStringLiteral("Fecha :"), DTPFirma);
    fb->addRow(QStringLiteral("Hora :"), EHora);
    fb->addRow(QStringLiteral("Lugar :"), ELugar);
    fb->addRow(QStringLiteral("Plazo aceptación:"), aceptacion);
    // The check decides more than whether the three fields can be edited: Datos stores the signing
    // date, time and place only while it is on.
    connect(CHActivarEdicion, &QCheckBox::toggled, this, [this](bool on) {
        for (QWidget *w : {static_cast<QWidget *>(DTPFirma), static_cast<QWidget *>(EHora), static_cast<QWidget *>(ELugar)})
            w->setEnabled(on);
        CHActivarEdicion->setText(on ? QStringLiteral("Desactivar Edición") : QStringLiteral("Activar Edición"));
    });
    // A new checkbox is off, so turning it on after connecting runs the handler once and brings
    // the caption and the fields into line.
    CHActivarEdicion->setChecked(true);
    Escritura::Marcar(CHActivarEdicion);
    PaginasDetalle->addTab(boleto, QStringLiteral("Firma Boleto de Compra-Venta"));
    auto *plazos = new QWidget(PaginasDetalle);
    auto *vp = new QVBoxLayout(plazos);
    vp->addWidget(RangoEscrituracion(plazos, &SEEscrituraDesde, &SEEscrituraHasta));
    vp->addStretch();
    PaginasDetalle->addTab(plazos, QStringLiteral("Plazos Escriturización"));
    Paginas->addTab(PaginasDetalle, QStringLiteral("Detalles de la reserva"));
    Paginas->addTab(Plan, QStringLiteral("Forma de Pago"));

    auto *obs = new QWidget(Paginas);
    MObsReserva = new TZupelMemo(obs);
    LimitarTexto(MObsReserva, QStringLiteral("ReservasDeVenta"), QStringLiteral("obsReserva"));
    (new QVBoxLayout(obs))->addWidget(MObsReserva);
    Paginas->addTab(obs, QStringLiteral("Observaciones"));
    LimitarTexto(MObsOperacion, QStringLiteral("ReservasDeVenta"), QStringLiteral("obsOperacion"));
    resize(760, 680);
}

// Fills the form from a new or a stored reservation. The mode is kept before PrepararBusqueda,
// whose search depends on EsAlta(). For a stored one the property is fixed first and the agreed
// terms are written over it afterwards.
void TFReservaDeVentaABM::Inicializar(TModoReservaDeVentaABM modo, int idReserva)
{
    m_modo = modo;
    SetTitulo(ReservaDeVentaABM::Titulo(modo));
    setWindowTitle(ReservaDeVentaABM::Titulo(modo));
    PrepararBusqueda();
    m_datos = modo == TModoReservaDeVentaABM::Alta ? ReservaDeVentaABM::DatosNuevos() : ReservaDeVentaABM::CargarDatos(idReserva);
    DTPFecha->setDate(m_datos.fecha.isValid() ? m_datos.fecha : QDate::currentDate());
    ElegirMoneda(CBMoneda, m_datos.idMoneda);
    // Needed besides ElegirMoneda: the combo signals only when its index changes, so a reservation
    // without currency, already at -1, would tell the plan nothing.
    Plan->SetMoneda(m_datos.idMoneda);
    // A new reservation ends here: people and price stay empty until the user fills them or picks
    // a property, and the signing starts enabled with today's date.
    if (modo == TModoReservaDeVentaABM::Alta) return;
    FormaDePagoVentaABM::CargarPlan(*m_plan, FormaDePagoVentaABM::TPlan::Reserva, idReserva);
    // What the property was and whose it was when the reservation was made.
    FijarInmueble(m_datos.idInmueble, m_datos.descripcionInmueble);
    MostrarPartes(m_datos.idInmueble, m_datos.propietarioAlaFecha);
    Comprador->SetIdPersona(m_datos.idComprador);
    Martillero->SetIdPersona(m_datos.idMartillero);
    // The notary is optional, so the field is set only when an id is stored.
    if (m_datos.idEscribano > 0) Escribano->SetIdPersona(m_datos.idEscribano);
    FEPrecio->SetImporte(m_datos.montoTotalVenta);
    FEPorcentaje->SetImporte(m_datos.porcComisionInmo);
    FEAjuste->SetImporte(m_datos.ajusteComision);
    MObsOperacion->setPlainText(m_datos.obsOperacion);
    CBRecaudadora->setCurrentIndex(qMax(0, CBRecaudadora->findData(m_datos.idRecaudadora)));
    // There is no stored flag for the check: a valid signing date stands for it, matching Datos,
    // which clears the date when the check is off. Without a date the box keeps showing today,
    // disabled.
    CHActivarEdicion->setChecked(m_datos.fechaFirmaBoleto.isValid());
    if (m_datos.fechaFirmaBoleto.isValid()) DTPFirma->setDate(m_datos.fechaFirmaBoleto);
    EHora->setText(m_datos.horaFirmaBoleto);
    ELugar->setText(m_datos.lugarFirmaBoleto);
    SEAceptacion->setValue(m_datos.plazoAceptacionOferta);
    SEEscrituraDesde->setValue(m_datos.plazoEscriturizacionDesde);
    SEEscrituraHasta->setValue(m_datos.plazoEscriturizacionHasta);
    MObsReserva->setPlainText(m_datos.obsReserva);
    Recalcular();
    // Must stay last: setting CHActivarEdicion enables the date, time and place again through its
    // handler, which would undo part of the read-only state.
    if (modo == TModoReservaDeVentaABM::Detalle) SoloLectura();
}

// Starts from m_datos so that values this function does not set, such as idReserva, are carried
// into the save.
ReservaDeVentaABM::TDatosReservaVenta TFReservaDeVentaABM::Datos() const
{
    ReservaDeVentaABM::TDatosReservaVenta d = m_datos;
    d.fecha = DTPFecha->date();
    d.idInmueble = Inmueble->Inmueble().id;
    d.codigoInmueble = Inmueble->Inmueble().codigo;
    d.idComprador = Comprador->IdPersona();
    d.idMartillero = Martillero->IdPersona();
    d.idEscribano = Escribano->IdPersona();
    d.montoTotalVenta = FEPrecio->Importe();
    d.idMoneda = Elegido(CBMoneda);
    d.porcComisionInmo = FEPorcentaje->Importe();
    d.ajusteComision = FEAjuste->Importe();
    d.obsOperacion = MObsOperacion->toPlainText();
    d.idRecaudadora = Elegido(CBRecaudadora);
    const bool firma = CHActivarEdicion->isChecked();
    d.fechaFirmaBoleto = firma ? DTPFirma->date() : QDate();
    const QString hora = EHora->text().trimmed();
    // An untouched mask gives ":" and is stored as an empty time, while "09:30" is kept; with the
    // check off the time is dropped whatever it holds.
    d.horaFirmaBoleto = firma && hora != QStringLiteral(":") ? hora : QString();
    d.lugarFirmaBoleto = firma ? ELugar->text() : QString();
    d.plazoAceptacionOferta = SEAceptacion->value();
    d.plazoEscriturizacionDesde = SEEscrituraDesde->value();
    d.plazoEscriturizacionHasta = SEEscrituraHasta->value();
    d.obsReserva = MObsReserva->toPlainText();
    return d;
}

// Works on a single snapshot: the values in the fingerprint are the ones checked and stored.
// Settling a doubtful attempt comes before validation because, if it did succeed, the reservation
// already exists and the checks would judge it as a new one.
void TFReservaDeVentaABM::AAceptarExecute()
{
    TFDialogoBaseMDI::AAceptarExecute();
    if (m_modo == TModoReservaDeVentaABM::Detalle) {
        accept();
        return;
    }
    const ReservaDeVentaABM::TDatosReservaVenta d = Datos();
    // The deposit and the plan are stored once: an attempt whose answer was
    // lost is looked up before the checks.
    m_grabacion.SetHuella(TGrabacionUnica::Huella(
        QStringLiteral("ReservaVenta"), {int(m_modo), d.idReserva, d.idInmueble, d.idComprador, d.fecha, d.senia.ToVariant(),
                                         d.honorariosInmo.ToVariant(), d.montoTotalVenta.ToVariant(), m_plan->Filas()}));
    // Ends the dialog as a normal save would, with the id recorded by the earlier attempt.
    const Guardado::TTrasGuardar tras{.yaGuardada = [this](const TConstancia &c) {
        m_datos.idReserva = int(c.id);
        accept();
    }};
    // A false answer stops here, either because the earlier attempt already closed the dialog or
    // because saving may not go on.
    if (!Guardado::Averiguar(m_grabacion, tras)) return;
    // MostrarErrores answers true when there was something to show; the dialog then stays open for
    // correction.
    if (MostrarErrores(ReservaDeVentaABM::Validar(d))) return;
    int id = 0;
    // The first lambda stores the data and sets id; the second reads it for the record of the
    // attempt, so it is meaningful only after the first. On failure m_datos keeps its old id and
    // the dialog stays open.
    if (!Guardado::GuardarUnaVez(m_grabacion, [&] { id = ReservaDeVentaABM::Guardar(m_modo, d, *m_plan); },
                                 [&] { return TConstancia{id, {}}; }, tras))
        return;
    // Set before accept() because that ends exec(), and the code that opened the dialog then asks
    // for the id.
    m_datos.idReserva = id;
    accept();
}
