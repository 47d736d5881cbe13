/*
 * Runs the dialog for a temporary stay: property, dates and prices, client and occupants, extra
 * services and payments, with the totals kept current on screen. Inicializar loads m_datos and the
 * two lists and fills the controls, so it comes before the calls that adjust the window, such as
 * PrepararOcupar, SetCodigoInmueble or MostrarPagos. From then on the controls hold the working
 * values, and Datos() lays them over a copy of m_datos whenever a figure, a check, a receipt or a
 * save needs them. Edits to dates, prices or list rows lead to Recalcular, which derives the
 * totals afresh. m_modo decides what may change: with 'A' the property can be chosen and brings
 * its price along, while a stored stay keeps its own. AAceptarExecute hands the result to
 * Reglas::Guardar under a guard against storing it twice.
 */
#include "contracts/windows/AlquilerTemporalABM.h"
#include "widgets/LargoTexto.h"
#include "widgets/Escritura.h"
#include "contracts/windows/ControlesContrato.h"
#include "contracts/windows/PagoAlquilerTmpABM.h"
#include "clients/windows/CampoPersona.h"
#include "clients/windows/PersonaABM.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/FuncionesBD.h"
#include "session/Globales.h"
#include "widgets/ZupelControles.h"
#include "widgets/ZupelFloatEdit.h"
#include "windows/ImpresionGenerica.h"
#include "contracts/rules/Dialogos.h"
#include "widgets/Guardado.h"
#include "windows/RegistroVentanas.h"
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace Reglas = AlquilerTemporalABM;

namespace {
// Stands for "no value" in the labels. AImprimirReciboExecute compares LLocalidad with it to leave
// the locality blank on the receipt, so labels and comparison have to share this one constant.
const QString SinDato = QStringLiteral("...........................");
constexpr auto PickerInmueble = DialogosClientes::BuscarInmueble;
constexpr auto EditorInmueble = DialogosClientes::InmuebleABM;

QDateEdit *Fecha(QWidget *padre)
{
    auto *d = new QDateEdit(QDate::currentDate(), padre);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

// The mask keeps the colon in place and admits digits only, so Datos() can take text() as it
// stands.
QLineEdit *Hora(QWidget *padre)
{
    auto *e = new QLineEdit(padre);
    e->setInputMask(QStringLiteral("90:00;_"));
    e->setText(QStringLiteral("10:00"));
    e->setMaximumWidth(60);
    return e;
}

// The validator lets the box stay empty, which Opcional reads as "not stated".
QLineEdit *Cantidad(QWidget *padre)
{
    auto *e = new QLineEdit(padre);
    e->setValidator(new QIntValidator(0, 999, e));
    e->setMaximumWidth(60);
    return e;
}

// Keeps "not stated" apart from zero: an empty box gives no value, "0" gives 0 and "3" gives 3.
// Texto is the way back, showing no value as an empty box.
std::optional<int> Opcional(const QLineEdit *e)
{
    return e->text().trimmed().isEmpty() ? std::optional<int>() : e->text().toInt();
}

QString Texto(const std::optional<int> &v) { return v ? QString::number(*v) : QString(); }

// Blank or rejected text counts as a default Currency, so Recalcular can run while a box holds
// something unusable. The price is that the error is lost here; AAceptarExecute therefore checks
// the raw boxes before it saves.
Currency Importe(const TZupelFloatEdit *e)
{
    return e->text().trimmed().isEmpty() || !e->MotivoRechazo().isEmpty() ? Currency() : e->Importe();
}

// A label that acts when clicked.
class TEtiquetaClic : public QLabel {
public:
    // QLabel has no clicked signal, so the action is handed in as a function. It has to be a
    // callable one: invoking an empty std::function throws.
    TEtiquetaClic(const QString &texto, QWidget *padre, std::function<void()> accion)
        : QLabel(texto, padre), m_accion(std::move(accion))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Acts on the release of any mouse button, since the event is not examined.
    void mouseReleaseEvent(QMouseEvent *) override { m_accion(); }

private:
    std::function<void()> m_accion;
};
}

// m_listas is created before the body runs because CrearLineas hands the addresses of its models
// to the grids. Reload the lists in place, as Inicializar does; replacing the object would leave
// the grids pointing at destroyed models. The handlers connected here end in Recalcular, which
// writes to labels from several panels and the footer, so nothing may change a model or a date
// until the last label exists.
TFAlquilerTemporalABM::TFAlquilerTemporalABM(QWidget *parent)
    : TFDialogoBaseMDI(parent), m_listas(std::make_unique<Reglas::TListas>())
{
    // A function is passed rather than a value, so that the state of m_grabacion is read at the
    // moment the base class asks.
    VigilarGrabacion([this] { return m_grabacion.Incierta(); });
    resize(820, 680);
    SetTitulo(QStringLiteral("Alquiler Temporal"));
    auto *v = new QVBoxLayout(Cuerpo());
    PEstado = new QFrame(Cuerpo());
    // Without this the frame would not paint its own background, and the colour set by Preparar
    // would not show.
    PEstado->setAutoFillBackground(true);
    auto *he = new QHBoxLayout(PEstado);
    LEstado = new QLabel(PEstado);
    DTPEstado = Fecha(PEstado);
    he->addWidget(LEstado);
    he->addWidget(DTPEstado);
    he->addStretch();
    // Stays hidden for an ordinary entry or edit; Preparar shows it for a change of state.
    PEstado->hide();
    v->addWidget(PEstado);
    auto *fr = new QHBoxLayout;
    DTPReserva = Fecha(Cuerpo());
    fr->addWidget(new QLabel(QStringLiteral("Fecha reserva:"), Cuerpo()));
    fr->addWidget(DTPReserva);
    fr->addStretch();
    v->addLayout(fr);
    v->addWidget(CrearInmueble());
    v->addWidget(CrearEstadia());
    Tabs = new QTabWidget(Cuerpo());
    Tabs->addTab(CrearHuespedes(), QStringLiteral("Huéspedes"));
    AAgregarServicio = new QAction(QStringLiteral("Agregar"), this);
    AEliminarServicio = new QAction(QStringLiteral("Eliminar"), this);
    AModificarServicio = new QAction(QStringLiteral("Modificar"), this);
    // DBGServicios is assigned inside the call, through the reference parameter; the same goes for
    // DBGPagos below.
    TabServicios = CrearLineas(DBGServicios, &m_listas->servicios, {AAgregarServicio, AEliminarServicio, AModificarServicio});
    Tabs->addTab(TabServicios, QStringLiteral("Servicios adicionales"));
    MObs = new QPlainTextEdit(Tabs);
    LimitarTexto(MObs, QStringLiteral("AlquilerTemporalEnc"), QStringLiteral("obs"));
    Tabs->addTab(MObs, QStringLiteral("Detalles del alquiler temporal"));
    AAsentarPago = new QAction(QStringLiteral("Asentar pago"), this);
    AEliminarPago = new QAction(QStringLiteral("Eliminar"), this);
    AModificarPago = new QAction(QStringLiteral("Modificar"), this);
    TabPagos = CrearLineas(DBGPagos, &m_listas->pagos, {AAsentarPago, AEliminarPago, AModificarPago});
    Tabs->addTab(TabPagos, QStringLiteral("Pagos del Alquiler"));
    v->addWidget(Tabs, 1);
    Escritura::Marcar({AAgregarServicio, AEliminarServicio, AModificarServicio, AAsentarPago, AEliminarPago, AModificarPago});
    connect(AAgregarServicio, &QAction::triggered, this, [this] { AAgregarServicioExecute(); });
    connect(AEliminarServicio, &QAction::triggered, this, [this] { AEliminarServicioExecute(); });
    connect(AModificarServicio, &QAction::triggered, this, [this] { AModificarServicioExecute(); });
    connect(AAsentarPago, &QAction::triggered, this, [this] { AAsentarPagoExecute(); });
    connect(AEliminarPago, &QAction::triggered, this, [this] { AEliminarPagoExecute(); });
    connect(AModificarPago, &QAction::triggered, this, [this] { AModificarPagoExecute(); });
    auto *pie = new QHBoxLayout;
    BRecibo = new QToolButton(Cuerpo());
    BRecibo->setText(QStringLiteral("Imprimir Recibo"));
    connect(BRecibo, &QToolButton::clicked, this, [this] { AImprimirReciboExecute(); });
    pie->addWidget(BRecibo);
    pie->addStretch();
    LTotal = new QLabel(Cuerpo());
    LPagado = new QLabel(Cuerpo());
    LSaldo = new QLabel(Cuerpo());
    for (auto [rotulo, l] : {std::pair{"Total:", LTotal}, std::pair{"Pagado:", LPagado}, std::pair{"Saldo:", LSaldo}}) {
        pie->addWidget(new QLabel(QString::fromLatin1(rotulo), Cuerpo()));
        pie->addWidget(l);
    }
    v->addLayout(pie);
}

// Defined where TListas is a complete type, which std::unique_ptr needs in order to delete it.
TFAlquilerTemporalABM::~TFAlquilerTemporalABM() = default;

// Builds the property panel. Typing a code, the picker and the editor all end in ElegirInmueble or
// LimpiarInmueble, so m_inmueble and the labels change together.
QWidget *TFAlquilerTemporalABM::CrearInmueble()
{
    auto *g = new QGroupBox(QStringLiteral("Inmueble"), Cuerpo());
    auto *f = new QFormLayout(g);
    auto *fila = new QHBoxLayout;
    ECodigo = new TZupelEdit(g);
    ECodigo->SetPermiteNulo(false);
    ECodigo->setMaxLength(6);
    // textEdited fires for the user's typing but not for setText, so writing the capitals back
    // does not call this handler again. For the same reason, codes set by the program are left as
    // given.
    connect(ECodigo, &QLineEdit::textEdited, ECodigo, [this](const QString &t) { ECodigo->setText(t.toUpper()); });
    connect(ECodigo, &QLineEdit::editingFinished, this, [this] { SalirDelCodigo(); });
    BBuscarInm = new QToolButton(g);
    BBuscarInm->setText(QStringLiteral("(F4)"));
    BBuscarInm->setShortcut(Qt::Key_F4);
    connect(BBuscarInm, &QToolButton::clicked, this, [this] { ABuscarInmExecute(); });
    BDisponibilidad = new QToolButton(g);
    BDisponibilidad->setText(QStringLiteral("Chequear disponibilidad"));
    connect(BDisponibilidad, &QToolButton::clicked, this, [this] { AChequearDisponibilidadExecute(); });
    fila->addWidget(ECodigo);
    fila->addWidget(BBuscarInm);
    fila->addWidget(BDisponibilidad);
    fila->addStretch();
    f->addRow(QStringLiteral("Código:"), fila);
    // Shared by the type and address labels. An empty code means no property is chosen, as
    // LimpiarInmueble clears both together. After an accepted edit the property is loaded again to
    // show the new data; in mode 'A' that also repeats the availability check and takes the price
    // and commission from the property again, over anything typed.
    const auto editar = [this] {
        if (ECodigo->text().trimmed().isEmpty()) return;
        if (RegistroVentanas::AbrirDialogo(EditorInmueble, this,
                                           {.modo = TModoInmuebleABM::Modificacion, .idInmueble = m_inmueble.idInmueble}))
            ElegirInmueble(m_inmueble.idInmueble);
    };
    LTipo = new TEtiquetaClic(SinDato, g, editar);
    LDireccion = new TEtiquetaClic(SinDato, g, editar);
    LPropietario = new QLabel(SinDato, g);
    f->addRow(QStringLiteral("Tipo:"), LTipo);
    f->addRow(QStringLiteral("Dirección:"), LDireccion);
    f->addRow(QStringLiteral("Propietario:"), LPropietario);
    auto *precios = new QHBoxLayout;
    EPrecio = CajaDeImporte(g);
    EPrecio->ErrorMessage = QStringLiteral("Por favor ingrese un precio válido.");
    EPorcentaje = CajaDeImporte(g);
    EPorcentaje->ErrorMessage = QStringLiteral("Por favor ingrese una comisión válida.");
    LMoneda = new QLabel(SinDato, g);
    LComisionDia = new QLabel(g);
    precios->addWidget(EPrecio);
    precios->addWidget(LMoneda);
    precios->addWidget(new QLabel(QStringLiteral("% Comisión:"), g));
    precios->addWidget(EPorcentaje);
    precios->addWidget(new QLabel(QStringLiteral("Comisión por día:"), g));
    precios->addWidget(LComisionDia);
    f->addRow(QStringLiteral("Precio por día:"), precios);
    // Recalculates when the user finishes with the box, not at each keystroke, so half-typed
    // amounts do not flicker through the totals.
    for (TZupelFloatEdit *e : {EPrecio, EPorcentaje}) connect(e, &QLineEdit::editingFinished, this, [this] { Recalcular(); });
    return g;
}

QWidget *TFAlquilerTemporalABM::CrearEstadia()
{
    auto *g = new QGroupBox(QStringLiteral("Estadía"), Cuerpo());
    auto *f = new QFormLayout(g);
    DTPIngreso = Fecha(g);
    DTPEgreso = Fecha(g);
    EHoraIngreso = Hora(g);
    EHoraEgreso = Hora(g);
    for (auto [fecha, hora, rotulo] : {std::tuple{DTPIngreso, EHoraIngreso, "Fecha ingreso:"}, std::tuple{DTPEgreso, EHoraEgreso, "Fecha egreso:"}}) {
        auto *h = new QHBoxLayout;
        h->addWidget(fecha);
        h->addWidget(new QLabel(QStringLiteral("Hora:"), g));
        h->addWidget(hora);
        h->addStretch();
        f->addRow(QString::fromLatin1(rotulo), h);
    }
    // A new entry date is a one-night stay until the exit is moved.
    connect(DTPIngreso, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        // Moving the exit would fire its own dateChanged and recalculate a second time; the
        // blocker leaves the one call below. An entry of 30/04 sets the exit to 01/05, replacing
        // whatever exit was there.
        QSignalBlocker b(DTPEgreso);
        DTPEgreso->setDate(d.addDays(1));
        Recalcular();
    });
    connect(DTPEgreso, &QDateEdit::dateChanged, this, [this] { Recalcular(); });
    LNoches = new QLabel(g);
    LSubTotal = new QLabel(g);
    LMonedaSubTotal = new QLabel(g);
    auto *h = new QHBoxLayout;
    h->addWidget(LNoches);
    h->addWidget(new QLabel(QStringLiteral("Sub total:"), g));
    h->addWidget(LSubTotal);
    h->addWidget(LMonedaSubTotal);
    h->addStretch();
    f->addRow(QStringLiteral("Total noches:"), h);
    return g;
}

// Builds the guests page. The client field owns some of the labels, so clicks on them are caught
// with an event filter instead of TEtiquetaClic.
QWidget *TFAlquilerTemporalABM::CrearHuespedes()
{
    auto *p = new QWidget(Cuerpo());
    auto *f = new QFormLayout(p);
    Cliente = new TCampoPersona(p);
    Cliente->SetAtajo(Qt::Key_F5);
    Cliente->MostrarDireccion(true);
    connect(Cliente, &TCampoPersona::Cambiado, this, [this] { ClienteCambiado(); });
    f->addRow(QStringLiteral("Cliente principal:"), Cliente);
    LLocalidad = new QLabel(SinDato, p);
    LProvincia = new QLabel(SinDato, p);
    // The same five labels are listed in eventFilter; a label added here but not there would show
    // the hand cursor and do nothing.
    for (QLabel *l : {Cliente->LNombre, Cliente->LTelefonos, Cliente->LDireccion, LLocalidad, LProvincia}) {
        l->installEventFilter(this);
        l->setCursor(Qt::PointingHandCursor);
    }
    f->addRow(QStringLiteral("Localidad:"), LLocalidad);
    f->addRow(QStringLiteral("Provincia:"), LProvincia);
    auto *g = new QGroupBox(QStringLiteral("Detalles de ocupación"), p);
    auto *fg = new QFormLayout(g);
    EOcupantes = Cantidad(g);
    EMayores = Cantidad(g);
    EMenores = Cantidad(g);
    fg->addRow(QStringLiteral("Cantidad total de ocupantes:"), EOcupantes);
    fg->addRow(QStringLiteral("Cantidad de adultos:"), EMayores);
    fg->addRow(QStringLiteral("Cantidad de menores:"), EMenores);
    f->addRow(g);
    return p;
}

// Builds a grid with its toolbar over one of the lists and returns the page. The model still
// belongs to m_listas: setModel does not take ownership.
QWidget *TFAlquilerTemporalABM::CrearLineas(QTableView *&grilla, QAbstractItemModel *modelo, const QList<QAction *> &acciones)
{
    auto *p = new QWidget(Cuerpo());
    auto *v = new QVBoxLayout(p);
    grilla = new QTableView(p);
    grilla->setModel(modelo);
    grilla->setSelectionBehavior(QAbstractItemView::SelectRows);
    grilla->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(grilla, 1);
    auto *b = new QToolBar(p);
    b->addActions(acciones);
    v->addWidget(b);
    // Together with the two connections below, this covers rows added, removed or changed and a
    // full reload. That is why the service and payment handlers do not call Recalcular themselves.
    // The two signals here share a signature, which lets them go through one loop; dataChanged and
    // modelReset have others.
    for (auto sig : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(modelo, sig, this, [this] { Recalcular(); });
    connect(modelo, &QAbstractItemModel::dataChanged, this, [this] { Recalcular(); });
    connect(modelo, &QAbstractItemModel::modelReset, this, [this] { Recalcular(); });
    return p;
}

// Returning true ends the handling of the release, so the label does not process it as well.
// Everything else goes on to the base class.
bool TFAlquilerTemporalABM::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonRelease &&
        (o == Cliente->LNombre || o == Cliente->LTelefonos || o == Cliente->LDireccion || o == LLocalidad || o == LProvincia)) {
        EditarCliente();
        return true;
    }
    return TFDialogoBaseMDI::eventFilter(o, e);
}

// Opens the client's record from a click on one of the labels; with no client chosen the click
// does nothing.
void TFAlquilerTemporalABM::EditarCliente()
{
    const int id = Cliente->IdPersona();
    if (id <= 0) return;
    TFPersonaABM d(this);
    d.Inicializar(u'M', id, QStringLiteral("Cliente"));
    if (d.exec() != QDialog::Accepted) return;
    // The id is the same, but setting it again lets the field take up the edited data.
    // ClienteCambiado is then called directly, so locality and province are refreshed whether or
    // not the field signals a change for an unchanged id.
    Cliente->SetIdPersona(id);
    ClienteCambiado();
}

// The order matters. m_modo comes first because ElegirInmueble, LimpiarInmueble and Datos all
// branch on it, and the dates are set before the property because a new stay is checked for
// availability against them. It replaces m_datos and the title and returns to the first tab, so
// anything set by Preparar or the Mostrar methods has to come afterwards.
void TFAlquilerTemporalABM::Inicializar(QChar modo, int idAlquiler)
{
    m_modo = modo;
    m_datos = modo == u'A' ? Reglas::DatosNuevos() : Reglas::CargarDatos(idAlquiler);
    setWindowTitle(Reglas::Titulo(modo));
    SetTitulo(Reglas::Titulo(modo));
    m_listas->Cargar(modo == u'A' ? 0 : idAlquiler);
    // Held to the end of the method. Otherwise setting the entry would move the exit to the
    // following day, and each date would recalculate over a half-filled screen.
    QSignalBlocker b1(DTPIngreso), b2(DTPEgreso);
    DTPReserva->setDate(m_datos.fechaReserva);
    DTPIngreso->setDate(m_datos.fechaInicio);
    DTPEgreso->setDate(m_datos.fechaFin);
    EHoraIngreso->setText(m_datos.horaInicio);
    EHoraEgreso->setText(m_datos.horaFin);
    EPrecio->SetImporte(m_datos.precioDia);
    EPorcentaje->SetImporte(m_datos.porcComisionInmo);
    const QString moneda = m_datos.idMoneda > 0 ? GetNombreMoneda(m_datos.idMoneda) : SinDato;
    LMoneda->setText(moneda);
    LMonedaSubTotal->setText(moneda);
    // For a stored stay neither branch touches the price, commission or currency just shown. For a
    // new one, ElegirInmueble takes them from the property and LimpiarInmueble blanks them.
    if (m_datos.idInmueble > 0) ElegirInmueble(m_datos.idInmueble);
    else LimpiarInmueble();
    if (m_datos.idInquilino > 0) Cliente->SetIdPersona(m_datos.idInquilino);
    ClienteCambiado();
    EOcupantes->setText(Texto(m_datos.cantOcupantes));
    EMayores->setText(Texto(m_datos.cantMayores));
    EMenores->setText(Texto(m_datos.cantMenores));
    MObs->setPlainText(m_datos.obs);
    const bool nuevo = modo == u'A';
    // The property can be chosen for a new stay only; in the other modes the code is read-only and
    // the picker and the availability button are hidden.
    BBuscarInm->setVisible(nuevo);
    BBuscarInm->setEnabled(nuevo && RegistroVentanas::DialogoRegistrado(PickerInmueble));
    BDisponibilidad->setVisible(nuevo);
    ECodigo->setReadOnly(!nuevo);
    Tabs->setCurrentIndex(0);
    // Needed at the end: the blocked dates did not recalculate, and any totals worked out during
    // the load used fields that were still being filled.
    Recalcular();
}

// Turns the loaded window into a change of state. The new idEstado goes into m_datos and reaches
// the save through Datos(), so this must follow Inicializar, which would overwrite it.
void TFAlquilerTemporalABM::Preparar(Reglas::TCambioEstado cambio, const QColor &color)
{
    const Reglas::TPreset p = Reglas::Preset(cambio);
    setWindowTitle(p.titulo);
    SetTitulo(p.titulo);
    m_datos.idEstado = p.idEstado;
    LEstado->setText(p.leyenda);
    DTPEstado->setDate(QDate::currentDate());
    QPalette pal = PEstado->palette();
    pal.setColor(QPalette::Window, color);
    // Child widgets inherit the frame's palette, so this turns the caption in LEstado white as
    // well.
    pal.setColor(QPalette::WindowText, Qt::white);
    PEstado->setPalette(pal);
    PEstado->show();
}

void TFAlquilerTemporalABM::PrepararOcupar() { Preparar(Reglas::TCambioEstado::Ocupar, Qt::red); }
void TFAlquilerTemporalABM::PrepararFinalizar() { Preparar(Reglas::TCambioEstado::Finalizar, QColor(0xC0, 0xDC, 0xC0)); }
void TFAlquilerTemporalABM::PrepararCancelar() { Preparar(Reglas::TCambioEstado::Cancelar, Qt::blue); }
// Call it after Inicializar, which goes back to the first tab.
void TFAlquilerTemporalABM::MostrarServicios() { Tabs->setCurrentWidget(TabServicios); }
void TFAlquilerTemporalABM::MostrarPagos() { Tabs->setCurrentWidget(TabPagos); }

// Follows the same route as leaving a typed code, so an unknown or unavailable property ends with
// the panel cleared.
void TFAlquilerTemporalABM::SetCodigoInmueble(const QString &codigo)
{
    ECodigo->setText(codigo);
    SalirDelCodigo();
}

// Resolves the code in the box to a property. An empty code, or one that yields no positive id,
// clears the panel, so the box does not keep a code that has no property behind it.
void TFAlquilerTemporalABM::SalirDelCodigo()
{
    const QString codigo = ECodigo->text().trimmed();
    if (codigo.isEmpty()) {
        LimpiarInmueble();
        return;
    }
    // Leaving the box with the code unchanged must not load the property again: for a new stay
    // that would overwrite a price the user has already adjusted.
    if (codigo == m_inmueble.GetCodigo() && m_inmueble.idInmueble > 0) return;
    const int id = ControlesContrato::InmueblePorCodigo(this, m_modo, codigo, -1, BuscarInmueble::TTrato::AlquilerTemporario);
    if (id > 0) ElegirInmueble(id);
    else LimpiarInmueble();
}

void TFAlquilerTemporalABM::ABuscarInmExecute()
{
    if (m_modo != u'A') return;
    const auto elegido = RegistroVentanas::AbrirDialogo(PickerInmueble, this,
                                                        ControlesContrato::SelectorDelTrato(BuscarInmueble::TTrato::AlquilerTemporario, -1, m_modo == u'A'));
    // Without a choice in the picker, the current property stays.
    if (elegido) ElegirInmueble(elegido->idInmueble);
}

// Loads into a local object and assigns m_inmueble only after the load and the availability check
// succeed. On failure the user is told why and the panel is cleared; the earlier property is not
// restored.
void TFAlquilerTemporalABM::ElegirInmueble(int idInmueble)
{
    TInmueble i;
    try {
        i.Cargar(idInmueble);
    } catch (const EZupel &e) {
        MensajeAdvertencia(e.Mensaje());
        LimpiarInmueble();
        return;
    }
    // Only a new stay is checked here, with 0 as it has no id yet. An empty reason means
    // available. After the dates move, AChequearDisponibilidadExecute runs the same query on
    // demand.
    if (m_modo == u'A') {
        if (const QString motivo = Reglas::MotivoNoDisponible(i.idInmueble, DTPIngreso->date(), DTPEgreso->date(), 0);
            !motivo.isEmpty()) {
            MensajeInformacion(Reglas::NoDisponible() + u'\n' + motivo);
            LimpiarInmueble();
            return;
        }
    }
    m_inmueble = i;
    ECodigo->setText(i.GetCodigo());
    LTipo->setText(i.GetNombreTipoInmueble());
    LDireccion->setText(i.direccion);
    LPropietario->setText(i.Propietario.Nombre);
    // A new stay starts from the property's terms, which TomarOperacion writes into m_datos. Price
    // and commission then live in their boxes, while the currency has no editable control and
    // stays in m_datos.
    if (m_modo == u'A') {
        Reglas::TomarOperacion(m_datos, i);
        EPrecio->SetImporte(m_datos.precioDia);
        EPorcentaje->SetImporte(m_datos.porcComisionInmo);
        const QString moneda = m_datos.idMoneda > 0 ? GetNombreMoneda(m_datos.idMoneda) : SinDato;
        LMoneda->setText(moneda);
        LMonedaSubTotal->setText(moneda);
    }
    Recalcular();
}

// Reads through Datos(), so it tests the dates now on screen, not those loaded, and passes the
// stay's own id along with them.
void TFAlquilerTemporalABM::AChequearDisponibilidadExecute()
{
    const auto d = Datos();
    if (d.idInmueble <= 0) {
        MensajeInformacion(QStringLiteral("Primero seleccione el inmueble."));
        return;
    }
    const QString motivo = Reglas::MotivoNoDisponible(d.idInmueble, d.fechaInicio, d.fechaFin, d.idAlquiler);
    MensajeInformacion(motivo.isEmpty() ? QStringLiteral("El inmueble está disponible para las fechas indicadas.")
                                        : Reglas::NoDisponible() + u'\n' + motivo);
}

// Leaves the window with no property: m_inmueble returns to its default and the code is emptied,
// which SalirDelCodigo and the label clicks take as "none chosen".
void TFAlquilerTemporalABM::LimpiarInmueble()
{
    m_inmueble = TInmueble();
    ECodigo->clear();
    for (QLabel *l : {LTipo, LDireccion, LPropietario}) l->setText(SinDato);
    // In the other modes the price and currency belong to the stored stay, so they survive even
    // when its property cannot be loaded.
    if (m_modo == u'A') {
        EPrecio->SetImporte(Currency());
        EPorcentaje->SetImporte(Currency());
        LMoneda->setText(SinDato);
        LMonedaSubTotal->setText(SinDato);
    }
    Recalcular();
}

// Refreshes the two labels that the client field does not show itself. The id tests avoid name
// lookups when there is no client, locality or province.
void TFAlquilerTemporalABM::ClienteCambiado()
{
    const TPersona &p = Cliente->Persona();
    const bool hay = Cliente->IdPersona() > 0;
    LLocalidad->setText(hay && p.idLocalidad > 0 ? GetNombreLocalidad(p.idLocalidad) : SinDato);
    LProvincia->setText(hay && p.idProvincia > 0 ? GetNombreProvincia(p.idProvincia) : SinDato);
}

// Keeps no running totals: each call works out all the figures again from the screen and the
// lists, so repeated or out-of-order calls do no harm.
void TFAlquilerTemporalABM::Recalcular()
{
    const Reglas::TFiguras f = Figuras();
    LNoches->setText(QString::number(f.noches));
    LSubTotal->setText(FormatearImporte(f.subTotal, 2));
    LComisionDia->setText(FormatearImporte(f.comisionDia, 2));
    LTotal->setText(FormatearImporte(f.total, 2));
    LPagado->setText(FormatearImporte(f.pagado, 2));
    LSaldo->setText(FormatearImporte(f.saldo, 2));
}

Reglas::TFiguras TFAlquilerTemporalABM::Figuras() const { return Reglas::Figuras(Datos(), m_listas->servicios, m_listas->pagos); }

// Starts from a copy of m_datos so that values without a control here, such as idAlquiler,
// idEstado and idMoneda, are carried through, then overlays what is on screen. It is const and
// writes nothing back, so m_datos may lag behind the controls; use this method for current values.
Reglas::TDatosEstadia TFAlquilerTemporalABM::Datos() const
{
    Reglas::TDatosEstadia d = m_datos;
    d.fechaReserva = DTPReserva->date();
    d.fechaInicio = DTPIngreso->date();
    d.fechaFin = DTPEgreso->date();
    d.horaInicio = EHoraIngreso->text();
    d.horaFin = EHoraEgreso->text();
    // The id comes from the loaded property, not from the text in the code box.
    d.idInmueble = m_inmueble.idInmueble;
    d.codigoInmueble = ECodigo->text().trimmed();
    d.idInquilino = Cliente->IdPersona();
    d.precioDia = Importe(EPrecio);
    d.porcComisionInmo = Importe(EPorcentaje);
    d.cantOcupantes = Opcional(EOcupantes);
    d.cantMayores = Opcional(EMayores);
    d.cantMenores = Opcional(EMenores);
    d.obs = MObs->toPlainText();
    // The state date is taken from the screen in mode 'C' alone; in other modes the loaded
    // fechaUltimoEstado stands, whatever DTPEstado shows.
    if (m_modo == u'C') d.fechaUltimoEstado = DTPEstado->date();
    return d;
}

// Picks the row an action works on: the current one, else the first, else -1 for an empty grid.
// With three rows and none current, currentIndex().row() is -1 and the result is 0.
int TFAlquilerTemporalABM::FilaDe(QTableView *grilla)
{
    const int f = grilla->currentIndex().row();
    return f >= 0 ? f : (grilla->model()->rowCount() > 0 ? 0 : -1);
}

// Services reuse the payment dialog, switched over by ComoServicioAdicional after Inicializar. The
// line goes into the list in memory and is stored when the stay is accepted.
void TFAlquilerTemporalABM::AAgregarServicioExecute()
{
    TFPagoAlquilerTmpABM d(this);
    d.Inicializar(u'A');
    d.ComoServicioAdicional();
    if (d.exec() == QDialog::Accepted) m_listas->servicios.Agregar(Reglas::FilaServicio(u'A', d.Descripcion(), d.Monto()));
}

void TFAlquilerTemporalABM::AModificarServicioExecute()
{
    const int f = FilaDe(DBGServicios);
    if (f < 0) return;
    TFPagoAlquilerTmpABM d(this);
    d.Inicializar(u'E', m_listas->servicios.Fila(f));
    d.ComoServicioAdicional();
    // The row is built with 'M' although the dialog was opened with 'E'; the two letters are
    // separate arguments and do not have to match.
    if (d.exec() == QDialog::Accepted) m_listas->servicios.Modificar(f, Reglas::FilaServicio(u'M', d.Descripcion(), d.Monto()));
}

void TFAlquilerTemporalABM::AEliminarServicioExecute()
{
    const int f = FilaDe(DBGServicios);
    // The row test comes first, so an empty grid asks for no confirmation.
    if (f < 0 || !Confirmar(QStringLiteral("¿ Confirma ELIMINAR el servicio adicional ?"))) return;
    m_listas->servicios.Eliminar(f);
}

void TFAlquilerTemporalABM::AAsentarPagoExecute()
{
    TFPagoAlquilerTmpABM d(this);
    d.Inicializar(u'A');
    if (d.exec() != QDialog::Accepted) return;
    // The row is built with the commission percentage on screen at this moment. Changing the
    // percentage later updates the figures through Recalcular, which does not rebuild the rows
    // already in the list.
    m_listas->pagos.Agregar(Reglas::FilaPago(u'A', d.Fecha(), d.Descripcion(), d.Monto(), d.Liquidar(), Importe(EPorcentaje)));
}

void TFAlquilerTemporalABM::AModificarPagoExecute()
{
    const int f = FilaDe(DBGPagos);
    if (f < 0) return;
    // Asked before the dialog opens, so the user does not fill in a change that would be refused.
    // An empty text means the payment may be changed; otherwise it is the reason to show.
    if (const QString r = Reglas::ControlarPagoLiquidado(m_listas->pagos.Fila(f), false); !r.isEmpty()) {
        MensajeInformacion(r);
        return;
    }
    TFPagoAlquilerTmpABM d(this);
    d.Inicializar(u'M', m_listas->pagos.Fila(f));
    if (d.exec() != QDialog::Accepted) return;
    m_listas->pagos.Modificar(f, Reglas::FilaPago(u'M', d.Fecha(), d.Descripcion(), d.Monto(), d.Liquidar(), Importe(EPorcentaje)));
}

void TFAlquilerTemporalABM::AEliminarPagoExecute()
{
    const int f = FilaDe(DBGPagos);
    if (f < 0 || !Confirmar(QStringLiteral("¿ Confirma ELIMINAR el pago ?"))) return;
    // The second argument is true for a deletion and false for a modification. A refused payment
    // stays in the list.
    if (const QString r = Reglas::ControlarPagoLiquidado(m_listas->pagos.Fila(f), true); !r.isEmpty()) {
        MensajeInformacion(r);
        return;
    }
    m_listas->pagos.Eliminar(f);
}

// Prints from the current screen and lists, including changes not yet saved. The amount is the
// total paid so far, not a single payment.
void TFAlquilerTemporalABM::AImprimirReciboExecute()
{
    const Reglas::TDatosEstadia d = Datos();
    const Reglas::TFiguras f = Figuras();
    TFImpresionGenerica r(this);
    r.SetDestinatario(Cliente->IdPersona() > 0 ? Cliente->Persona().Nombre : QString(),
                      Cliente->IdPersona() > 0 ? Cliente->Persona().Direccion : QString(),
                      LLocalidad->text() == SinDato ? QString() : LLocalidad->text());
    r.SetDatos(Reglas::ConceptoRecibo(LTipo->text(), LDireccion->text(), d, f), QDate::currentDate(), f.pagado);
    // The amount in words names the stay's currency.
    if (m_datos.idMoneda > 0) r.SetMoneda(GetNombreMoneda(m_datos.idMoneda));
    r.HabilitarFecha(true);
    r.HabilitarMonto(true);
    r.exec();
}

// Validates the amounts, saves once and closes. If the save does not go through, the window stays
// open with its contents.
void TFAlquilerTemporalABM::AAceptarExecute()
{
    // Importe would turn rejected text into a default amount, so a mistyped price has to be
    // stopped here, before Datos() is read. A blank box is let through.
    for (TZupelFloatEdit *e : {EPrecio, EPorcentaje})
        if (!e->text().trimmed().isEmpty() && !e->MotivoRechazo().isEmpty()) {
            MensajeAdvertencia(e->ErrorMessage);
            return;
        }
    const Reglas::TDatosEstadia d = Datos();
    // The stay's payments are money taken in: stored once, its new payment
    // lines never written twice.
    const Reglas::TFiguras f = Figuras();
    // Set just before saving, from the content as it is now, so the key follows any change to the
    // lines between two attempts. It covers the mode, the ids, the amount paid and the rows of
    // both lists.
    m_grabacion.SetHuella(TGrabacionUnica::Huella(QStringLiteral("AlquilerTemporal"),
                                                  {QString(m_modo), d.idAlquiler, d.idInmueble, d.idInquilino, f.pagado.ToVariant(),
                                                   m_listas->pagos.Filas(), m_listas->servicios.Filas()}));
    // Filled by the saving function and read by the one that builds the TConstancia, both by
    // reference, so the second gives the real id only after the first has run.
    int id = 0;
    // For a stay already stored by an earlier attempt. The id comes from the record of that save,
    // because the local id is still 0 when Guardar has not run this time, and the window closes as
    // after a normal save.
    const Guardado::TTrasGuardar tras{.yaGuardada = [this](const TConstancia &c) {
        m_datos.idAlquiler = int(c.id);
        accept();
    }};
    if (!Guardado::GuardarUnaVez(m_grabacion, [&] { id = Reglas::Guardar(m_modo, d, *m_listas); }, [&] { return TConstancia{id, {}}; }, tras))
        return;
    m_datos.idAlquiler = id;
    accept();
}
