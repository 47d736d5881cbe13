/*
 * Builds and drives the form that creates, edits or shows one rental contract: its property,
 * tenant, terms, expenses, price adjustments, guarantors and notes. A one-letter mode set by
 * Inicializar decides what is loaded, what can be edited and which buttons show. The contract's
 * fields live in m_datos and its three lists in m_listas, whose models feed the grids directly.
 * List edits change only those models and then call ActualizarListas, which refreshes totals and
 * buttons. On accept, LeerPantalla copies the screen into m_datos, and Reglas::Guardar receives
 * fields and lists together. Abrir is the modal entry point and applies its options only after
 * Inicializar.
 */
#include "contracts/windows/AlquilerABM.h"
#include "widgets/LargoTexto.h"
#include "widgets/GrillaDeLectura.h"
#include "contracts/rules/ReservasDeAlquiler.h"
#include "widgets/Escritura.h"
#include "contracts/rules/Alquiler.h"
#include "contracts/windows/AjusteABM.h"
#include "contracts/windows/ControlesContrato.h"
#include "contracts/windows/GaranteABM.h"
#include "contracts/windows/GastoContratoABM.h"
#include "clients/windows/CampoPersona.h"
#include "clients/windows/PersonaABM.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "widgets/CombosCatalogo.h"
#include "widgets/DBSortGrid.h"
#include "db/FuncionesBD.h"
#include "session/Globales.h"
#include "widgets/ZupelControles.h"
#include "widgets/ZupelFloatEdit.h"
#include "windows/ImpresionGenerica.h"
#include "widgets/Guardado.h"
#include "contracts/windows/HistorialRenegociaciones.h"
#include "windows/RegistroVentanas.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace Reglas = AlquilerABM;

namespace {
// Keys into RegistroVentanas for dialogs this form opens without including their classes.
// CrearInmueble enables the matching actions only when a dialog is registered under the key.
constexpr auto PickerInmueble = DialogosClientes::BuscarInmueble;
constexpr auto EditorInmueble = DialogosClientes::InmuebleABM;
// Shown in the property labels while no property is chosen; LimpiarInmueble puts it back.
const QString SinDato = QStringLiteral("..............................");

QToolButton *Boton(QAction *a, QWidget *padre)
{
    auto *b = new QToolButton(padre);
    b->setDefaultAction(a);
    return b;
}

QWidget *Botonera(QWidget *padre, std::initializer_list<QAction *> acciones)
{
    auto *w = new QWidget(padre);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    // A list's button shows while its entry applies (no "Eliminar" on an
    // empty list, no "Agregar" where the mode adds nothing): a tool button
    // follows its action's text and state, but not whether it is visible.
    for (QAction *a : acciones) {
        // The first setVisible is needed because changed() reports only later changes. The button
        // is the connection's context object, so the lambda can't run once the button is gone.
        QToolButton *b = Boton(a, w);
        b->setVisible(a->isVisible());
        QObject::connect(a, &QAction::changed, b, [a, b] { b->setVisible(a->isVisible()); });
        h->addWidget(b);
    }
    h->addStretch();
    return w;
}

QTableView *Grilla(QAbstractItemModel *modelo, QWidget *padre)
{
    return NuevaVistaDeLectura(padre, modelo, {.titulosEnteros = true});
}

// Accepts whole numbers from 0 to 9999. The validator still lets the box be left empty, so readers
// go through LeerEntero, which keeps "empty" apart from 0.
TZupelEdit *Entero(QWidget *padre, bool requerido)
{
    auto *e = new TZupelEdit(padre);
    e->setValidator(new QIntValidator(0, 9999, e));
    e->SetPermiteNulo(!requerido);
    return e;
}

// An empty box gives nullopt and a typed "0" gives 0, so a missing duration can be told from a
// duration of zero. Text that isn't a number would read as 0, which is why the boxes read here
// carry an integer validator.
std::optional<int> LeerEntero(const QLineEdit *e)
{
    const QString t = e->text().trimmed();
    if (t.isEmpty()) return std::nullopt;
    return t.toInt();
}

// QSpinBox clamps values outside its range, so a day above DiaVtoMaximo set from code shows as
// DiaVtoMaximo, and LeerPantalla then reads that clamped value.
QSpinBox *Dia(QWidget *padre)
{
    auto *s = new QSpinBox(padre);
    s->setRange(1, AlquilerABM::DiaVtoMaximo);
    return s;
}
}

// Order matters here. The lists are created in the initializer because the grids take pointers to
// them, and CrearAcciones runs before the panels because their buttons read the actions. Signals
// such as dateChanged are connected before every widget they reach exists (MostrarPeriodo uses
// LFin), so no Crear method may set a value that fires them; Inicializar fills the form later.
TFAlquilerABM::TFAlquilerABM(QWidget *parent)
    : TFDialogoBaseMDI(parent), m_listas(std::make_unique<Reglas::TListasContrato>())
{
    CrearAcciones();
    auto *raiz = new QVBoxLayout(Cuerpo());
    raiz->setContentsMargins(2, 2, 2, 2);
    PRenegociado = new QWidget(Cuerpo());
    auto *r = new QHBoxLayout(PRenegociado);
    r->setContentsMargins(0, 0, 0, 0);
    r->addWidget(new QLabel(QStringLiteral("<b>El precio fué renegociado</b>"), PRenegociado));
    LVerRenegociaciones = new QLabel(QStringLiteral("<a href=\"#\">Ver Renegociaciones</a>"), PRenegociado);
    connect(LVerRenegociaciones, &QLabel::linkActivated, this, [this] { VerRenegociaciones(); });
    r->addWidget(LVerRenegociaciones);
    r->addStretch();
    PRenegociado->hide();
    raiz->addWidget(PRenegociado);
    auto *partes = new QHBoxLayout;
    partes->addWidget(CrearInmueble(), 1);
    partes->addWidget(CrearInquilino(), 1);
    raiz->addLayout(partes);
    PCContrato = new QTabWidget(Cuerpo());
    PCContrato->addTab(CrearDetalles(), QStringLiteral("Detalles del contrato"));
    PCContrato->addTab(CrearGastos(), QStringLiteral("Gastos del contrato"));
    PCContrato->addTab(CrearAjustes(), QStringLiteral("Ajustes de precios escalonados"));
    PCContrato->addTab(CrearGarantias(), QStringLiteral("Garantías"));
    PCContrato->addTab(CrearOpciones(), QStringLiteral("Opciones"));
    PObservaciones = new QWidget(PCContrato);
    auto *o = new QVBoxLayout(PObservaciones);
    MObs = new TZupelMemo(PObservaciones);
    LimitarTexto(MObs, QStringLiteral("Alquileres"), QStringLiteral("obsAlquiler"));
    connect(MObs, &QPlainTextEdit::textChanged, this, [this] {
        // setPlainText fires textChanged again, but the second pass finds 255 characters and
        // stops: 300 pasted characters are cut to 255 and the nested call does nothing. Without
        // the size test this would recurse forever.
        if (MObs->toPlainText().size() > 255) MObs->setPlainText(MObs->toPlainText().left(255));
    });
    o->addWidget(MObs);
    PCContrato->addTab(PObservaciones, QStringLiteral("Observaciones"));
    raiz->addWidget(PCContrato, 1);
    AAceptar->setText(QStringLiteral("Grabar Contrato"));
    connect(AAyuda, &QAction::triggered, this, [this] { MostrarAyuda(QStringLiteral("ALQ01")); });
    TBAyuda->setVisible(true);
    resize(820, 620);
}

// Defined here because destroying the unique_ptr needs the complete TListasContrato. The lists go
// before the grids, which are child widgets deleted later by the base class destructor.
TFAlquilerABM::~TFAlquilerABM() = default;

void TFAlquilerABM::CrearAcciones()
{
    // Each action belongs to the form and calls a member function; the lambda drops the "checked"
    // argument that triggered() carries.
    const auto accion = [this](const QString &texto, void (TFAlquilerABM::*f)()) {
        auto *a = new QAction(texto, this);
        connect(a, &QAction::triggered, this, [this, f] { (this->*f)(); });
        return a;
    };
    ABuscarInm = accion(QStringLiteral("(F4)"), &TFAlquilerABM::ABuscarInmExecute);
    ABuscarInm->setShortcut(QKeySequence(Qt::Key_F4));
    // Attached to the form itself so that F4 works whichever of its widgets has the focus. The key
    // can therefore arrive while the property box is locked, and ABuscarInmExecute tests for that.
    addAction(ABuscarInm);
    AAgregarInm = accion(QStringLiteral("Agregar"), &TFAlquilerABM::AAgregarInmExecute);
    AModificarInm = accion(QStringLiteral("Modificar"), &TFAlquilerABM::AModificarInmExecute);
    AAgregarInq = accion(QStringLiteral("Agregar"), &TFAlquilerABM::AAgregarInqExecute);
    AModificarInq = accion(QStringLiteral("Modificar"), &TFAlquilerABM::AModificarInqExecute);
    AAgregarGasto = accion(QStringLiteral("Agregar"), &TFAlquilerABM::AAgregarGastoExecute);
    AModificarGasto = accion(QStringLiteral("Modificar"), &TFAlquilerABM::AModificarGastoExecute);
    AEliminarGasto = accion(QStringLiteral("Eliminar"), &TFAlquilerABM::AEliminarGastoExecute);
    AAsentarPago = accion(QStringLiteral("Asentar Pago"), &TFAlquilerABM::AAsentarPagoExecute);
    AImprimirGasto = accion(QStringLiteral("Imprimir"), &TFAlquilerABM::AImprimirGastoExecute);
    AAgregarAjuste = accion(QStringLiteral("Agregar"), &TFAlquilerABM::AAgregarAjusteExecute);
    AEliminarAjuste = accion(QStringLiteral("Eliminar"), &TFAlquilerABM::AEliminarAjusteExecute);
    AAgregarGarante = accion(QStringLiteral("Agregar"), &TFAlquilerABM::AAgregarGaranteExecute);
    AEliminarGarante = accion(QStringLiteral("Eliminar"), &TFAlquilerABM::AEliminarGaranteExecute);
    // Lists the actions that change data. Searching for a property and printing a receipt are left
    // out because they write nothing; a new action that edits something belongs here.
    Escritura::Marcar({AAgregarInm, AModificarInm, AAgregarInq, AModificarInq, AAgregarGasto, AModificarGasto, AEliminarGasto,
                       AAsentarPago, AAgregarAjuste, AEliminarAjuste, AAgregarGarante, AEliminarGarante});
}

QWidget *TFAlquilerABM::CrearInmueble()
{
    PInmueble = new QGroupBox(QStringLiteral("Inmueble"), Cuerpo());
    auto *f = new QFormLayout(PInmueble);
    ECodigoInm = new TZupelEdit(PInmueble);
    ECodigoInm->setMaxLength(6);
    ECodigoInm->SetPermiteNulo(false);
    // editingFinished comes on Enter and again when the focus leaves, so SalirDelCodigo returns
    // early when the code is already the loaded property's.
    connect(ECodigoInm, &QLineEdit::editingFinished, this, [this] { SalirDelCodigo(); });
    BBuscarInm = Boton(ABuscarInm, PInmueble);
    BAgregarInm = Boton(AAgregarInm, PInmueble);
    BModificarInm = Boton(AModificarInm, PInmueble);
    auto *codigo = new QWidget(PInmueble);
    auto *h = new QHBoxLayout(codigo);
    h->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : std::initializer_list<QWidget *>{ECodigoInm, BBuscarInm, BAgregarInm, BModificarInm}) h->addWidget(w);
    f->addRow(QStringLiteral("Código:"), codigo);
    DTPFecha = new QDateEdit(PInmueble);
    DTPFecha->setCalendarPopup(true);
    DTPFecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    connect(DTPFecha, &QDateEdit::dateChanged, this, [this] { MostrarPeriodo(); });
    f->addRow(QStringLiteral("(Inicio del contrato)"), DTPFecha);
    for (QLabel **l : {&LTipo, &LDireccion, &LPropietario, &LCondIva, &LPrecio}) *l = new QLabel(SinDato, PInmueble);
    f->addRow(QStringLiteral("Tipo:"), LTipo);
    f->addRow(QStringLiteral("Dirección:"), LDireccion);
    f->addRow(QStringLiteral("Propietario:"), LPropietario);
    f->addRow(QStringLiteral("Cond. I.V.A.:"), LCondIva);
    f->addRow(QStringLiteral("Precio inicial de alquiler:"), LPrecio);
    // The picker and the property editor belong to the properties part.
    ABuscarInm->setEnabled(RegistroVentanas::DialogoRegistrado(PickerInmueble));
    AAgregarInm->setEnabled(RegistroVentanas::DialogoRegistrado(EditorInmueble));
    AModificarInm->setEnabled(RegistroVentanas::DialogoRegistrado(EditorInmueble));
    return PInmueble;
}

QWidget *TFAlquilerABM::CrearInquilino()
{
    PInquilino = new QGroupBox(QStringLiteral("Inquilino"), Cuerpo());
    auto *v = new QVBoxLayout(PInquilino);
    Inquilino = new TCampoPersona(PInquilino);
    Inquilino->SetTitulo(QStringLiteral("Buscar Persona"));
    Inquilino->SetTipoPersona(QStringLiteral("ALL"));
    Inquilino->MostrarDireccion(true);
    Inquilino->BBuscar->setText(QStringLiteral("Buscar"));
    // Keeps m_datos in step with the person picked in the field; LeerPantalla reads the same id
    // again before saving.
    connect(Inquilino, &TCampoPersona::Cambiado, this, [this] { m_datos.idInquilino = Inquilino->IdPersona(); });
    v->addWidget(Inquilino);
    BAgregarInq = Boton(AAgregarInq, PInquilino);
    BModificarInq = Boton(AModificarInq, PInquilino);
    auto *h = new QHBoxLayout;
    h->addWidget(BAgregarInq);
    h->addWidget(BModificarInq);
    h->addStretch();
    v->addLayout(h);
    v->addStretch();
    return PInquilino;
}

QWidget *TFAlquilerABM::CrearDetalles()
{
    PDetalles = new QWidget(Cuerpo());
    auto *h = new QHBoxLayout(PDetalles);
    GBDuracion = new QGroupBox(QStringLiteral("Duración del contrato"), PDetalles);
    auto *d = new QFormLayout(GBDuracion);
    CBSinLimite = new QCheckBox(QStringLiteral("Contrato especial sin límite"), GBDuracion);
    connect(CBSinLimite, &QCheckBox::toggled, this, [this](bool m) { SinLimiteCambiado(m); });
    d->addRow(CBSinLimite);
    EDuracion = Entero(GBDuracion, true);
    connect(EDuracion, &QLineEdit::textChanged, this, [this] { MostrarPeriodo(); });
    d->addRow(QStringLiteral("Meses:"), EDuracion);
    LInicio = new QLabel(QStringLiteral("../../.."), GBDuracion);
    LFin = new QLabel(QStringLiteral("../../.."), GBDuracion);
    d->addRow(QStringLiteral("Desde:"), LInicio);
    d->addRow(QStringLiteral("Hasta:"), LFin);
    h->addWidget(GBDuracion);
    auto *config = new QGroupBox(QStringLiteral("Configuración"), PDetalles);
    auto *c = new QFormLayout(config);
    ENumCarpeta = Entero(config, false);
    c->addRow(QStringLiteral("Número de carpeta:"), ENumCarpeta);
    ECantMesesDeposito = Entero(config, true);
    c->addRow(QStringLiteral("Cant. meses depósito:"), ECantMesesDeposito);
    MFEPorcMora = CajaDeImporte(config);
    MFEPorcMora->SetDigits(4);
    MFEPorcMora->SetPermiteNulo(false);
    MFEPorcMora->SetCeroEsValor(true); // no late interest is a choice, not a gap
    c->addRow(QStringLiteral("Porcentaje mora diario:"), MFEPorcMora);
    SEDiaVto = Dia(config);
    c->addRow(QStringLiteral("Día de vencimiento ( Inquilino ):"), SEDiaVto);
    SEDiaVtoPropietario = Dia(config);
    c->addRow(QStringLiteral("Día de vencimiento ( Propietario ):"), SEDiaVtoPropietario);
    h->addWidget(config);
    return PDetalles;
}

QWidget *TFAlquilerABM::CrearGastos()
{
    PGastos = new QWidget(Cuerpo());
    auto *v = new QVBoxLayout(PGastos);
    DBGGastos = Grilla(&m_listas->gastos, PGastos);
    DBGGastos->setContextMenuPolicy(Qt::ActionsContextMenu);
    DBGGastos->addActions({AAgregarGasto, AModificarGasto, AEliminarGasto, AAsentarPago, AImprimirGasto});
    // The double click calls the method directly instead of triggering the action, so it has to
    // check for itself that ActualizarListas left "Modificar" visible.
    connect(DBGGastos, &QAbstractItemView::doubleClicked, this, [this] {
        if (AModificarGasto->isVisible()) AModificarGastoExecute();
    });
    v->addWidget(DBGGastos, 1);
    auto *totales = new QHBoxLayout;
    for (auto [l, t] : {std::pair{&LTotalAPagar, "Total a pagar:"}, {&LTotalPagado, "Total pagado:"}, {&LDeuda, "Deuda:"}}) {
        totales->addWidget(new QLabel(QString::fromUtf8(t), PGastos));
        *l = new QLabel(FormatearImporte(Currency(), 2), PGastos);
        totales->addWidget(*l);
    }
    totales->addStretch();
    v->addLayout(totales);
    v->addWidget(Botonera(PGastos, {AAgregarGasto, AModificarGasto, AEliminarGasto, AAsentarPago, AImprimirGasto}));
    return PGastos;
}

QWidget *TFAlquilerABM::CrearAjustes()
{
    PAjustes = new QWidget(Cuerpo());
    auto *v = new QVBoxLayout(PAjustes);
    DBGAjustes = Grilla(&m_listas->ajustes, PAjustes);
    v->addWidget(DBGAjustes, 1);
    v->addWidget(Botonera(PAjustes, {AAgregarAjuste, AEliminarAjuste}));
    return PAjustes;
}

QWidget *TFAlquilerABM::CrearGarantias()
{
    PGarantias = new QWidget(Cuerpo());
    auto *v = new QVBoxLayout(PGarantias);
    DBGGarantias = Grilla(&m_listas->garantias, PGarantias);
    // A guarantor's details, read-only, from the list.
    connect(DBGGarantias, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        // The guarantor is looked up by the id held in the clicked row, since the list keeps only
        // a copy of the person's details.
        TFPersonaABM d(this);
        d.Inicializar(u'D', m_listas->garantias.Valor(i.row(), QStringLiteral("idGarante")).toInt(), QStringLiteral("Garante"));
        d.MostrarBotonModificar(false);
        d.exec();
    });
    v->addWidget(DBGGarantias, 1);
    v->addWidget(Botonera(PGarantias, {AAgregarGarante, AEliminarGarante}));
    return PGarantias;
}

QWidget *TFAlquilerABM::CrearOpciones()
{
    POpciones = new QWidget(Cuerpo());
    auto *f = new QFormLayout(POpciones);
    CBEntidad = new QCheckBox(QStringLiteral("Indicar Entidad Recaudadora"), POpciones);
    CBRecaudadora = new QComboBox(POpciones);
    // toggled() fires only on a change, so the combo must start disabled to match the unticked
    // box; from then on the connection keeps the two together.
    CBRecaudadora->setEnabled(false);
    LlenarCombo(CBRecaudadora, Catalogos::Recaudadoras(true));
    connect(CBEntidad, &QCheckBox::toggled, CBRecaudadora, &QWidget::setEnabled);
    f->addRow(CBEntidad, CBRecaudadora);
    CBGarantizado = new QCheckBox(QStringLiteral("Este contrato será garantizado"), POpciones);
    f->addRow(CBGarantizado);
    return POpciones;
}

// Modes: 'A' new contract, 'M' modify, 'D' view only, 'X' expenses only, 'Y' price adjustments
// only. m_modo is set first because filling the screen fires SinLimiteCambiado, which reads it.
// The lists must be loaded before ElegirInmueble, which recalculates the adjustment totals.
// PrepararModo and ActualizarListas come last, once the data they depend on is in place.
void TFAlquilerABM::Inicializar(QChar modo, int idAlquiler)
{
    m_modo = modo;
    SetTitulo(Reglas::Titulo(modo, idAlquiler));
    if (modo == u'A') {
        m_datos = Reglas::DatosNuevos();
        m_listas->Cargar(0);
        MostrarDatos();
        LimpiarInmueble();
        Inquilino->Limpiar();
    } else {
        m_datos = Reglas::CargarDatos(idAlquiler);
        m_listas->Cargar(idAlquiler);
        MostrarDatos();
        // ElegirInmueble loads the property afresh and checks it for this mode; if it is refused,
        // the user gets a warning and the property box is left blank.
        if (!m_datos.codigoInmueble.isEmpty()) ElegirInmueble(m_datos.idInmueble);
        if (m_datos.idInquilino > 0) Inquilino->SetIdPersona(m_datos.idInquilino);
        // Only the id is filled in, as the renegotiation query is all that is wanted from this
        // object. The answer also decides in AModificarInmExecute whether the property's
        // operations can be edited.
        TAlquiler a;
        a.idAlquiler = idAlquiler;
        m_renegociado = a.FueRenegociado();
        PRenegociado->setVisible(m_renegociado);
    }
    PrepararModo();
    ActualizarListas();
}

// Only the field panels are disabled in the 'D', 'X' and 'Y' modes. The list tabs stay enabled so
// they can be read and printed from; ActualizarListas hides the editing buttons that don't apply.
void TFAlquilerABM::PrepararModo()
{
    const bool detalle = m_modo == u'D', gastos = m_modo == u'X', ajustes = m_modo == u'Y';
    const bool soloLista = detalle || gastos || ajustes;
    PInmueble->setEnabled(!soloLista);
    PInquilino->setEnabled(!soloLista);
    PDetalles->setEnabled(!soloLista);
    POpciones->setEnabled(!soloLista);
    MObs->setReadOnly(soloLista);
    // While modifying, the contract keeps its property: the code, the search and "Agregar" are
    // closed, but "Modificar" still lets the property's own data be edited.
    if (m_modo == u'M') {
        ECodigoInm->setEnabled(false);
        BBuscarInm->setEnabled(false);
        BAgregarInm->hide();
    }
    if (m_modo != u'A') ABuscarInm->setEnabled(false);
    if (detalle) TBBotones->hide();
    if (gastos || ajustes) AAceptar->setText(QStringLiteral("Aplicar Cambios"));
    if (gastos) PCContrato->setCurrentWidget(PGastos);
    if (ajustes) PCContrato->setCurrentWidget(PAjustes);
}

// Copies m_datos to the screen, relying on signals that fire on the way, so the order of the lines
// counts.
void TFAlquilerABM::MostrarDatos()
{
    DTPFecha->setDate(m_datos.fecha);
    // Must come before the duration is set. If the tick changes, SinLimiteCambiado overwrites
    // EDuracion with "0" or blank, and the setText below then restores the contract's own value.
    CBSinLimite->setChecked(m_datos.sinLimite);
    // Set explicitly because setChecked emits nothing when the box already had that state, as with
    // an ordinary contract on a new form.
    EDuracion->setVisible(!m_datos.sinLimite);
    EDuracion->setText(m_datos.duracionContrato ? QString::number(*m_datos.duracionContrato) : QString());
    ENumCarpeta->setText(QString::number(m_datos.numCarpeta));
    ECantMesesDeposito->setText(m_datos.cantMesesDeposito ? QString::number(*m_datos.cantMesesDeposito) : QString());
    if (m_datos.porcMoraDiario) MFEPorcMora->SetImporte(*m_datos.porcMoraDiario);
    else MFEPorcMora->clear();
    SEDiaVto->setValue(m_datos.diaVto);
    SEDiaVtoPropietario->setValue(m_datos.diaVtoPropietario);
    CBEntidad->setChecked(m_datos.idRecaudadora > 0);
    // findData returns -1 for an id that isn't in the combo, and max turns that into the first
    // entry. With no collecting entity the box above is unticked, so the entry shown is disabled
    // and isn't read back.
    CBRecaudadora->setCurrentIndex(std::max(0, CBRecaudadora->findData(m_datos.idRecaudadora)));
    CBGarantizado->setChecked(m_datos.alquilerGarantizado);
    MObs->setPlainText(m_datos.obsAlquiler);
    MostrarPeriodo();
}

// Copies the screen into m_datos, keeping empty boxes as nullopt where a blank differs from zero
// (duration, deposit months, late interest). It validates nothing; callers pass m_datos on to the
// rules.
void TFAlquilerABM::LeerPantalla()
{
    // The code comes from the loaded property and not from the typed text, so only a property that
    // ElegirInmueble accepted can reach the contract. A blank box gives an empty code and id 0.
    m_datos.codigoInmueble = ECodigoInm->text().trimmed().isEmpty() ? QString() : m_inmueble.GetCodigo();
    m_datos.idInmueble = m_datos.codigoInmueble.isEmpty() ? 0 : m_inmueble.idInmueble;
    m_datos.idInquilino = Inquilino->IdPersona();
    m_datos.fecha = DTPFecha->date();
    m_datos.sinLimite = CBSinLimite->isChecked();
    // An unlimited contract is stored with duration 0, while an ordinary one left blank stays
    // nullopt. The two cases must not be merged, since 0 means "no limit" here.
    m_datos.duracionContrato = m_datos.sinLimite ? std::optional<int>(0) : LeerEntero(EDuracion);
    m_datos.numCarpeta = LeerEntero(ENumCarpeta).value_or(0);
    m_datos.cantMesesDeposito = LeerEntero(ECantMesesDeposito);
    m_datos.porcMoraDiario = MFEPorcMora->text().trimmed().isEmpty() ? std::optional<Currency>() : MFEPorcMora->Importe();
    m_datos.diaVto = SEDiaVto->value();
    m_datos.diaVtoPropietario = SEDiaVtoPropietario->value();
    // -1 stands for "no collecting entity", and MostrarDatos ticks the box only for ids above 0,
    // so the value survives a round trip.
    m_datos.idRecaudadora = CBEntidad->isChecked() && CBRecaudadora->currentIndex() >= 0 ? CBRecaudadora->currentData().toInt() : -1;
    m_datos.alquilerGarantizado = CBGarantizado->isChecked();
    m_datos.obsAlquiler = MObs->toPlainText();
}

// Recalculates the start and end labels from what is on screen, not from m_datos, so they follow
// each keystroke and date change. Without a duration the start shows as "../../..", even though a
// date is chosen.
void TFAlquilerABM::MostrarPeriodo()
{
    const std::optional<int> duracion = CBSinLimite->isChecked() ? std::optional<int>(0) : LeerEntero(EDuracion);
    LInicio->setText(duracion ? DTPFecha->date().toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("../../.."));
    LFin->setText(Reglas::TextoFechaFin(DTPFecha->date(), duracion));
}

void TFAlquilerABM::SinLimiteCambiado(bool marcado)
{
    EDuracion->setVisible(!marcado);
    // In view mode the tick changes only because MostrarDatos is filling the form, so the data is
    // left alone.
    if (m_modo != u'D') {
        m_datos.sinLimite = marcado;
        // Unticked, the duration must be typed again.
        EDuracion->setText(marcado ? QStringLiteral("0") : QString());
    }
    MostrarPeriodo();
}

void TFAlquilerABM::SetCodigoInmueble(const QString &codigo)
{
    ECodigoInm->setText(codigo);
    // setText doesn't emit editingFinished, so the lookup has to be called by hand.
    SalirDelCodigo();
}

void TFAlquilerABM::SalirDelCodigo()
{
    const QString codigo = ECodigoInm->text().trimmed();
    if (codigo.isEmpty()) {
        LimpiarInmueble();
        return;
    }
    // Avoids looking up and reloading the same property when the user just passes through the box.
    // This works because ElegirInmueble rewrites the box with the property's own code, making the
    // next comparison match.
    if (codigo == m_inmueble.GetCodigo() && m_inmueble.idInmueble > 0) return;
    const int id = ControlesContrato::InmueblePorCodigo(this, m_modo, codigo, -1, BuscarInmueble::TTrato::Alquiler);
    if (id > 0) ElegirInmueble(id);
    else LimpiarInmueble();
}

// Makes a property the contract's, whether it came from a typed code, the picker or a saved
// contract. It loads into a local object and replaces m_inmueble only after the load and the
// availability check succeed; either failure warns and clears the property, so a rejected one
// never stays half shown.
void TFAlquilerABM::ElegirInmueble(int idInmueble)
{
    TInmueble i;
    try {
        i.Cargar(idInmueble);
    } catch (const EZupel &e) {
        MensajeAdvertencia(e.Mensaje());
        LimpiarInmueble();
        return;
    }
    const QString rechazo = Reglas::ControlarDisponible(m_modo, i);
    if (!rechazo.isEmpty()) {
        MensajeAdvertencia(rechazo);
        LimpiarInmueble();
        return;
    }
    m_inmueble = i;
    const TOperacion o = i.GetOperacionAlquiler();
    ECodigoInm->setText(i.GetCodigo());
    LTipo->setText(i.GetNombreTipoInmueble());
    LDireccion->setText(i.GetDireccionCompleta());
    LPropietario->setText(i.GetPropietario().Nombre);
    LCondIva->setText(GetDescripcionCondicionIva(i.GetPropietario().idCondIVA));
    LPrecio->setText(FormatearImporte(o.precio, 2) + u' ' + o.Moneda);
    // The flag follows the owner's VAT condition, and is refreshed only where the contract itself
    // is being edited; the other modes keep the stored value.
    if (m_modo == u'A' || m_modo == u'M')
        m_datos.facturacionElectronica = UsaFacturacionElectronica(i.GetPropietario().idCondIVA);
    // Uses the same property type test that makes AAgregarAjusteExecute offer the cap.
    DBGAjustes->setColumnHidden(4, !AplicaTopeFacturableAlq(i.idTipoInmueble));
    // The step totals follow the rent the property offers now; an ended
    // contract's property may be offered again at another price.
    if (m_datos.activo && (m_modo == u'A' || m_modo == u'M' || m_modo == u'Y')) {
        for (int f = 0; f < m_listas->ajustes.Filas(); ++f) {
            // Total = current rent + the step's amount: with a rent of 1000 and a step of 200 the
            // row must read 1200, so a stored 1150 is replaced and a stored 1200 is left
            // untouched.
            const Currency total = o.precio + Currency::FromVariant(m_listas->ajustes.Valor(f, QStringLiteral("monto")));
            if (Currency::FromVariant(m_listas->ajustes.Valor(f, QStringLiteral("totalAlq"))) != total)
                m_listas->ajustes.Modificar(f, {{QStringLiteral("totalAlq"), total.ToVariant()}});
        }
    }
    // A new contract takes its due days and the first day of late interest from the property type,
    // replacing any days already typed. In the other modes the contract's own values stand.
    if (m_modo == u'A') {
        SEDiaVto->setValue(GetDiaVtoTipoInmueble(i.idTipoInmueble, false));
        m_datos.diaInicialCalculoMora = GetDiaInicialCalculoMoraTipoInmueble(i.idTipoInmueble);
        SEDiaVtoPropietario->setValue(GetDiaVtoPropTipoInmueble(i.idTipoInmueble));
    }
}

// Resets the loaded property and its labels but not m_datos; the blank code makes LeerPantalla
// store id 0 later.
void TFAlquilerABM::LimpiarInmueble()
{
    m_inmueble = TInmueble();
    ECodigoInm->clear();
    for (QLabel *l : {LTipo, LDireccion, LPropietario, LCondIva, LPrecio}) l->setText(SinDato);
}

void TFAlquilerABM::ABuscarInmExecute()
{
    // F4 can fire even when its button is hidden. isEnabled() is also false when the surrounding
    // group is disabled, so this covers the lock set by BloquearPartes.
    if (m_modo != u'A' || !ECodigoInm->isEnabled()) return;
    const auto elegido = RegistroVentanas::AbrirDialogo(PickerInmueble, this, ControlesContrato::SelectorDelTrato(BuscarInmueble::TTrato::Alquiler, -1, true));
    if (elegido) ElegirInmueble(elegido->idInmueble);
}

void TFAlquilerABM::AAgregarInmExecute()
{
    const auto nuevo = RegistroVentanas::AbrirDialogo(EditorInmueble, this);
    // Goes through the code box, so a property just created passes the same lookup and checks as a
    // typed one.
    if (nuevo) SetCodigoInmueble(nuevo->codigoInmueble);
}

void TFAlquilerABM::AModificarInmExecute()
{
    if (m_inmueble.idInmueble <= 0) {
        MensajeAdvertencia(QStringLiteral("No seleccionó ningún inmueble."));
        return;
    }
    // A renegotiated contract's rent changes only through a new negotiation
    // (which keeps the old terms): its property's operations are not edited here.
    const auto r = RegistroVentanas::AbrirDialogo(EditorInmueble, this,
                                                  {.modo = TModoInmuebleABM::ModificacionDesdeContrato,
                                                   .idInmueble = m_inmueble.idInmueble,
                                                   .operaciones = !m_renegociado});
    // Reloads by id to pick up the edited owner, address and rent, and to recalculate the
    // adjustment totals. SetCodigoInmueble wouldn't do, because SalirDelCodigo returns early when
    // the code hasn't changed.
    if (r) ElegirInmueble(m_inmueble.idInmueble);
}

void TFAlquilerABM::SetInquilino(int idPersona)
{
    Inquilino->SetIdPersona(idPersona);
    m_datos.idInquilino = Inquilino->IdPersona();
}

void TFAlquilerABM::AAgregarInqExecute()
{
    // Answering "no" opens the person search instead, to avoid entering the same person twice.
    if (!Confirmar(QStringLiteral("Se aseguró que la persona no esté ya cargada en su agenda?"))) {
        Inquilino->ABuscarExecute();
        return;
    }
    TFPersonaABM d(this);
    d.Inicializar(u'A', -1, QStringLiteral("Inquilino"));
    if (d.exec() == QDialog::Accepted) SetInquilino(d.GetIdPersona());
}

void TFAlquilerABM::AModificarInqExecute()
{
    if (Inquilino->IdPersona() == 0) {
        MensajeAdvertencia(QStringLiteral("No seleccionó ningún inquilino."));
        return;
    }
    TFPersonaABM d(this);
    d.Inicializar(u'M', Inquilino->IdPersona(), QStringLiteral("Inquilino"));
    // Sets the same id again so that the field shows the person's edited details.
    if (d.exec() == QDialog::Accepted) SetInquilino(Inquilino->IdPersona());
}

// Fixes property, tenant and duration. Call it after Inicializar, because PrepararModo enables the
// property and tenant groups again in the 'A' and 'M' modes.
void TFAlquilerABM::BloquearPartes()
{
    m_partesBloqueadas = true;
    PInmueble->setEnabled(false);
    PInquilino->setEnabled(false);
    for (QWidget *b : std::initializer_list<QWidget *>{BBuscarInm, BAgregarInm, BModificarInm, Inquilino->BBuscar, BAgregarInq,
                                                       BModificarInq})
        b->hide();
    GBDuracion->setEnabled(false);
}

// Call after every change to a list. It recalculates the expense totals, hides empty grids and
// sets which actions are visible; the buttons follow through the connections made in Botonera.
void TFAlquilerABM::ActualizarListas()
{
    const Reglas::TTotalesGastos t = Reglas::Totales(m_listas->gastos);
    LTotalAPagar->setText(FormatearImporte(t.aPagar, 2));
    LTotalPagado->setText(FormatearImporte(t.pagado, 2));
    LDeuda->setText(FormatearImporte(t.Deuda(), 2));
    const int gastos = m_listas->gastos.Filas(), garantias = m_listas->garantias.Filas(), ajustes = m_listas->ajustes.Filas();
    DBGGastos->setVisible(gastos > 0);
    DBGGarantias->setVisible(garantias > 0);
    DBGAjustes->setVisible(ajustes > 0);
    const Reglas::TBotonesListas b = Reglas::Botones(m_modo, gastos > 0, garantias > 0, ajustes > 0);
    AModificarGasto->setVisible(b.gastosModificar);
    AEliminarGasto->setVisible(b.gastosEliminar);
    AAsentarPago->setVisible(b.gastosPago);
    AImprimirGasto->setVisible(b.gastosImprimir);
    AEliminarGarante->setVisible(b.garantiasEliminar);
    AEliminarAjuste->setVisible(b.ajustesEliminar);
    // Adding depends on the mode alone, since it must work on an empty list: 'A' and 'M' may add
    // to all three lists, 'X' only expenses, 'Y' only adjustments and 'D' nothing.
    AAgregarGasto->setVisible(m_modo != u'D' && m_modo != u'Y');
    AAgregarAjuste->setVisible(m_modo != u'D' && m_modo != u'X');
    AAgregarGarante->setVisible(m_modo != u'D' && m_modo != u'X' && m_modo != u'Y');
}

// Without a current row it falls back to the first one, so the buttons work before anything is
// clicked; -1 comes back only for an empty list.
int TFAlquilerABM::FilaActual(QTableView *grilla) const
{
    const int f = grilla->currentIndex().row();
    return f >= 0 ? f : (grilla->model()->rowCount() > 0 ? 0 : -1);
}

// Shared by adding ('A'), modifying ('M') and recording a payment ('P'). The dialog works on a
// copy of the row, so cancelling leaves the list as it was. The change stays in memory until the
// contract is saved.
void TFAlquilerABM::EditarGasto(QChar modo)
{
    const int fila = modo == u'A' ? -1 : FilaActual(DBGGastos);
    if (modo != u'A' && fila < 0) return;
    TFGastoContratoABM d(this);
    d.Inicializar(modo, fila < 0 ? QVariantMap() : m_listas->gastos.Fila(fila));
    if (d.exec() != QDialog::Accepted) return;
    const QVariantMap valores = Reglas::FilaGasto(modo, d.Gasto());
    if (modo == u'A') m_listas->gastos.Agregar(valores);
    else m_listas->gastos.Modificar(fila, valores);
    // Read by reject, which asks before dropping expense changes in 'X' mode.
    m_gastosCambiados = true;
    ActualizarListas();
}

void TFAlquilerABM::AAgregarGastoExecute() { EditarGasto(u'A'); }
void TFAlquilerABM::AModificarGastoExecute() { EditarGasto(u'M'); }
void TFAlquilerABM::AAsentarPagoExecute() { EditarGasto(u'P'); }

void TFAlquilerABM::AEliminarGastoExecute()
{
    const int fila = FilaActual(DBGGastos);
    // The row is tested first, so an empty list raises no question.
    if (fila < 0 || !Confirmar(QStringLiteral("¿ Realmente desea ELIMINAR el Gasto seleccionado ?"))) return;
    m_listas->gastos.Eliminar(fila);
    m_gastosCambiados = true;
    ActualizarListas();
}

void TFAlquilerABM::AImprimirGastoExecute()
{
    const int fila = FilaActual(DBGGastos);
    if (fila < 0) return;
    const QVariantMap gasto = m_listas->gastos.Fila(fila);
    // The rules decide whether this expense can be printed, and any text they return is the reason
    // shown to the user.
    const QString rechazo = Reglas::ControlarImprimible(gasto);
    if (!rechazo.isEmpty()) {
        MensajeAdvertencia(rechazo);
        return;
    }
    const Reglas::TGasto g = Reglas::GastoDeFila(gasto);
    TFImpresionGenerica d(this);
    d.SetDestinatario(Inquilino->Persona().Nombre, Inquilino->Persona().Direccion, QString());
    // Prints the amount paid, not the amount owed. Without a payment date it proposes today, and
    // both date and amount can be corrected in the dialog.
    d.SetDatos(g.descripcion, g.fechaPago.value_or(QDate::currentDate()), g.montoPagado);
    d.HabilitarFecha(true);
    d.HabilitarMonto(true);
    if (ExisteEnteFiscal(UsuarioActual.idEmpresa)) d.MostrarRecaudadoras();
    d.exec();
}

void TFAlquilerABM::AAgregarAjusteExecute()
{
    // The duration just typed must be in m_datos before it is checked, because the step's months
    // are entered against it.
    LeerPantalla();
    const QString falta = Reglas::ControlarDuracionParaAjuste(m_datos);
    if (!falta.isEmpty()) {
        MensajeAdvertencia(falta);
        return;
    }
    TFAjusteABM d(this);
    d.Inicializar(u'A', m_datos.duracionContrato.value_or(0));
    if (m_datos.sinLimite) d.SetSinLimite();
    if (m_inmueble.idInmueble > 0 && AplicaTopeFacturableAlq(m_inmueble.idTipoInmueble)) d.MostrarTopeFacturable();
    if (d.exec() != QDialog::Accepted) return;
    // With no property chosen yet the rent counts as zero; ElegirInmueble corrects the row's total
    // once there is one.
    const Currency precio = m_inmueble.idInmueble > 0 ? m_inmueble.GetOperacionAlquiler().precio : Currency();
    m_listas->ajustes.Agregar(Reglas::FilaAjuste(d.Desde(), d.Hasta(), d.Monto(), d.Tope(), precio));
    ActualizarListas();
}

void TFAlquilerABM::AEliminarAjusteExecute()
{
    const int fila = FilaActual(DBGAjustes);
    if (fila < 0 || !Confirmar(QStringLiteral("¿ Realmente desea ELIMINAR el Ajuste seleccionado ?"))) return;
    m_listas->ajustes.Eliminar(fila);
    ActualizarListas();
}

void TFAlquilerABM::AAgregarGaranteExecute()
{
    TFGaranteABM d(this);
    d.Inicializar(u'A');
    // Lets the dialog test a person against the guarantors already listed before it accepts.
    // Capturing this is sound because the dialog ends within this method.
    d.SetControl([this](int id) { return Reglas::ControlarGaranteRepetido(m_listas->garantias, id); });
    if (d.exec() != QDialog::Accepted) return;
    m_listas->garantias.Agregar(Reglas::FilaGarantia(d.IdGarante(), d.Nombre(), d.Telefonos(), d.Direccion(), d.Obs()));
    ActualizarListas();
}

void TFAlquilerABM::AEliminarGaranteExecute()
{
    const int fila = FilaActual(DBGGarantias);
    if (fila < 0 || !Confirmar(QStringLiteral("¿ Realmente desea ELIMINAR el garante seleccionado ?"))) return;
    m_listas->garantias.Eliminar(fila);
    ActualizarListas();
}

void TFAlquilerABM::CopiarGastosDeReserva(const QList<QVariantMap> &filas)
{
    Reglas::CopiarGastosDeReserva(m_listas->gastos, filas);
    ActualizarListas();
}

void TFAlquilerABM::VerRenegociaciones()
{
    TFHistorialRenegociaciones::Abrir(this, {.idAlquiler = m_datos.idAlquiler, .soloLectura = true});
}

void TFAlquilerABM::AAceptarExecute()
{
    TFDialogoBaseMDI::AAceptarExecute(); // the focused editor's text reaches the screen
    LeerPantalla();
    int id = 0;
    // If saving fails the form stays open with everything the user entered, and nothing below
    // runs.
    if (!Guardado::Guardar([&] { id = Reglas::Guardar(m_modo, m_datos, *m_listas); })) return;
    // Only a new contract gets its id from the save; for the others Abrir answers with the id they
    // were loaded with.
    if (m_modo == u'A') m_nuevoId = id;
    m_gastosCambiados = false;
    accept();
}

void TFAlquilerABM::reject()
{
    // Asks only in 'X' mode and only if an expense was added, changed or deleted. Answering "no"
    // returns without closing, so the edits are kept.
    if (m_modo == u'X' && m_gastosCambiados
        && !Confirmar(QStringLiteral("ATENCIÓN! Desea salir sin aplicar los cambios realizados ?")))
        return;
    TFDialogoBaseMDI::reject();
}

void TFAlquilerABM::Inicializar(TModoAlquilerABM modo, int idAlquiler)
{
    // Indexed by the enum's numeric value (0 gives 'A', 1 gives 'M', 4 gives 'Y'), so the letters
    // must keep the order of TModoAlquilerABM, and a new mode needs its letter here.
    static constexpr char16_t letras[] = u"AMDXY";
    Inicializar(QChar(letras[int(modo)]), idAlquiler);
}

// Opens the form modally and returns the contract's id, or nullopt if the user cancels.
// Inicializar goes first because it loads the data and lists and would overwrite the starting
// property, tenant and expenses; the lock goes last for the reason given at BloquearPartes.
std::optional<TRespuestaAlquilerABM> TFAlquilerABM::Abrir(QWidget *padre, const TInicioAlquilerABM &inicio)
{
    TFAlquilerABM d(padre);
    d.Inicializar(inicio.modo, inicio.idAlquiler);
    if (!inicio.codigoInmueble.isEmpty()) d.SetCodigoInmueble(inicio.codigoInmueble);
    if (inicio.idInquilino > 0) d.SetInquilino(inicio.idInquilino);
    if (const int reserva = inicio.idReserva; reserva > 0) {
        // A contract drawn up from a reservation carries the expenses agreed on it.
        d.SetReserva(reserva);
        d.CopiarGastosDeReserva(ReservasDeAlquiler::GastosDeReserva(reserva));
    }
    // A contract with payments keeps its property and tenant.
    if (inicio.bloquearPartes) d.BloquearPartes();
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    return TRespuestaAlquilerABM{d.Modo() == u'A' ? d.GetNuevoIdAlquiler() : d.Datos().idAlquiler};
}
