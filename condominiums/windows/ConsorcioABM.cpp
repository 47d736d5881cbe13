/*
 * Builds and drives the dialog in which one condominium is created, changed or shown read-only.
 * Inicializar loads the record into m_datos, MostrarDatos copies it into the fields, and Datos
 * reads the fields back over a copy of m_datos when the user accepts. The unit rows live in
 * m_unidades, which is the grid's model; the unit actions alter those rows, and Reglas::Guardar
 * receives them together with the record. Inicializar has to run before the dialog is shown,
 * because the constructor builds only the widgets and their connections.
 */
#include "condominiums/windows/ConsorcioABM.h"
#include "condominiums/rules/Dialogos.h"
#include "condominiums/rules/ImportarUnidades.h"
#include "condominiums/windows/EgresosConsorciosABM.h"
#include "condominiums/windows/UnidadFuncionalABM.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/EstadoConexion.h"
#include "session/Globales.h"
#include "widgets/LargoTexto.h"
#include "widgets/CombosCatalogo.h"
#include "widgets/DBSortGrid.h"
#include "widgets/Escritura.h"
#include "widgets/Guardado.h"
#include "widgets/Mensajes.h"
#include "widgets/ZupelControles.h"
#include "widgets/ZupelFloatEdit.h"
#include "windows/RegistroVentanas.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace Reglas = ConsorcioABM;

namespace {
// Key under which the movements dialog is looked up in RegistroVentanas. Going through the
// registry lets the menu test whether the dialog is there before offering it.
constexpr auto Movimientos = DialogosConsorcios::MovimientosUFABM;

// The validator belongs to the box and is freed with it. It filters typing but not setText, and
// the box can still be left empty, so the values are read through Entero.
QLineEdit *CajaEntera(QWidget *padre, int maximo)
{
    auto *e = new QLineEdit(padre);
    e->setValidator(new QIntValidator(0, maximo, e));
    return e;
}
// Blank or non-numeric text gives nullopt and not 0, so "not set" stays distinct from a typed
// zero: "" gives nullopt, " 15 " gives 15, "0" gives 0.
std::optional<int> Entero(const QLineEdit *e)
{
    bool ok = false;
    const int v = e->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}
QString TextoEntero(const std::optional<int> &v) { return v ? QString::number(*v) : QString(); }
// The same reading for the fields kept as QVariant: a blank box becomes an invalid QVariant, whose
// isNull() is true. MostrarDatos tests for that same state when it fills the box.
QVariant Contador(const QLineEdit *e)
{
    const std::optional<int> v = Entero(e);
    return v ? QVariant(*v) : QVariant();
}
// A blank percentage is nullopt, not zero, so the record can tell "no interest given" from "0 %".
// PonerPorcentaje is the inverse.
std::optional<Currency> Porcentaje(const TZupelFloatEdit *e)
{
    if (e->text().trimmed().isEmpty()) return std::nullopt;
    return e->Importe();
}
void PonerPorcentaje(TZupelFloatEdit *e, const std::optional<Currency> &v)
{
    if (v) e->SetImporte(*v);
    else e->clear();
}
// findData gives -1 for an id that is not in the list, and setCurrentIndex(-1) leaves the combo
// blank instead of pointing at an unrelated entry.
void Elegir(QComboBox *c, int id)
{
    const int i = c->findData(id);
    c->setCurrentIndex(i);
}
// -1 means that nothing is chosen; Datos stores it in the record as it is.
int Elegido(const QComboBox *c) { return c->currentIndex() >= 0 ? c->currentData().toInt() : -1; }
}

// m_unidades is created in the initialiser list because CrearUnidades, called from the body,
// already hands it to the grid.
TFConsorcioABM::TFConsorcioABM(QWidget *parent) : TFDialogoBase(parent), m_unidades(Reglas::NuevasUnidades())
{
    resize(760, 600);
    auto *v = new QVBoxLayout(Cuerpo());
    PDatos = CrearDatos();
    v->addWidget(PDatos);
    Tabs = new QTabWidget(Cuerpo());
    TSUnidades = CrearUnidades();
    Tabs->addTab(TSUnidades, QStringLiteral("Unidades Funcionales"));
    TSPrimerVto = CrearVencimientos();
    Tabs->addTab(TSPrimerVto, QStringLiteral("Primer Vencimiento"));
    TSSegundoVto = CrearSegundoVencimiento();
    Tabs->addTab(TSSegundoVto, QStringLiteral("2do Vencimiento"));
    TSOpciones = CrearOpciones();
    Tabs->addTab(TSOpciones, QStringLiteral("Opciones"));
    TSNroRecibo = CrearNroRecibo();
    Tabs->addTab(TSNroRecibo, QStringLiteral("Nro Recibo"));
    MPlantilla = new QPlainTextEdit(Tabs);
    LimitarTexto(MPlantilla, QStringLiteral("CO_Consorcios"), QStringLiteral("plantillaNotas"));
    // The notes editor is itself the tab page, so TSNotas and MPlantilla point to the same widget.
    TSNotas = MPlantilla;
    Tabs->addTab(TSNotas, QStringLiteral("Plantilla de Notas Liquidación"));
    v->addWidget(Tabs, 1);
    auto *pie = new QToolBar(Cuerpo());
    AVerGastos = pie->addAction(QStringLiteral("Ver gastos del consorcio"), this, [this] { AVerGastosExecute(); });
    v->addWidget(pie);
}

TFConsorcioABM::~TFConsorcioABM() = default;

QWidget *TFConsorcioABM::CrearDatos()
{
    auto *p = new QWidget(Cuerpo());
    auto *f = new QFormLayout(p);
    ENombre = new TZupelEdit(p);
    ENombre->SetPermiteNulo(false);
    LimitarTexto(ENombre, QStringLiteral("CO_Consorcios"), QStringLiteral("nombre"));
    EDireccion = new TZupelEdit(p);
    EDireccion->SetPermiteNulo(false);
    LimitarTexto(EDireccion, QStringLiteral("CO_Consorcios"), QStringLiteral("direccion"));
    CBPais = new QComboBox(p);
    CBProvincia = new QComboBox(p);
    CBLocalidad = new QComboBox(p);
    f->addRow(QStringLiteral("Nombre:"), ENombre);
    f->addRow(QStringLiteral("Dirección:"), EDireccion);
    f->addRow(QStringLiteral("País:"), CBPais);
    f->addRow(QStringLiteral("Provincia:"), CBProvincia);
    f->addRow(QStringLiteral("Localidad:"), CBLocalidad);
    // A new country refills the provinces and asks for the localities of province -1, since the
    // old ones belonged to the former country. The signal is activated, which only a user's choice
    // sends, so the selections MostrarDatos makes in code do not set off these refills.
    connect(CBPais, &QComboBox::activated, this, [this] { LlenarProvincias(Elegido(CBPais)); LlenarLocalidades(-1); });
    connect(CBProvincia, &QComboBox::activated, this, [this] { LlenarLocalidades(Elegido(CBProvincia)); });
    return p;
}

QWidget *TFConsorcioABM::CrearUnidades()
{
    auto *p = new QWidget(Cuerpo());
    auto *v = new QVBoxLayout(p);
    DBGUnidades = new TDBSortGrid(p);
    // A Qt view does not take ownership of its model; m_unidades keeps it and must live as long as
    // the grid uses it.
    DBGUnidades->setModel(m_unidades.get());
    DBGUnidades->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGUnidades->horizontalHeader()->setStretchLastSection(true);
    DBGUnidades->setContextMenuPolicy(Qt::CustomContextMenu);
    v->addWidget(DBGUnidades, 1);
    ADetalleMovimientos = new QAction(QStringLiteral("Detalle de movimientos"), this);
    connect(ADetalleMovimientos, &QAction::triggered, this, [this] { ADetalleMovimientosExecute(); });
    auto *menu = new QMenu(DBGUnidades);
    menu->addAction(ADetalleMovimientos);
    // The state is worked out each time the menu opens, as it depends on the current row. A row
    // whose idUnidadFuncional is null has no id to look movements up by.
    connect(menu, &QMenu::aboutToShow, this, [this] {
        const int f = FilaActual();
        ADetalleMovimientos->setEnabled(f >= 0 && !m_unidades->Valor(f, QStringLiteral("idUnidadFuncional")).isNull() &&
                                        RegistroVentanas::DialogoRegistrado(Movimientos));
    });
    // Item views report this position in viewport coordinates, so it is mapped through the
    // viewport; mapping it through the grid would shift the menu by the size of the headers.
    connect(DBGUnidades, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &pos) { menu->popup(DBGUnidades->viewport()->mapToGlobal(pos)); });
    // The mode is tested here because AModificarExecute does not test it: in Detalle the toolbar
    // action is hidden, but the grid still receives double clicks.
    connect(DBGUnidades, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_modo != TModoConsorcioABM::Detalle) AModificarExecute();
    });
    PGenerador = new QGroupBox(QStringLiteral("Generador automático"), p);
    auto *hg = new QHBoxLayout(PGenerador);
    hg->addWidget(new QLabel(QStringLiteral("Cantidad de Unidades"), PGenerador));
    SECantidad = new QSpinBox(PGenerador);
    SECantidad->setRange(0, 9999);
    SECantidad->setValue(10);
    hg->addWidget(SECantidad);
    BGenerar = new QToolButton(PGenerador);
    BGenerar->setText(QStringLiteral("Generar"));
    BCancelarGenerar = new QToolButton(PGenerador);
    BCancelarGenerar->setText(QStringLiteral("Cancelar"));
    hg->addWidget(BGenerar);
    hg->addWidget(BCancelarGenerar);
    hg->addStretch();
    connect(BGenerar, &QToolButton::clicked, this, [this] { GenerarUnidades(); });
    connect(BCancelarGenerar, &QToolButton::clicked, PGenerador, &QWidget::hide);
    // The panel stays hidden until AGenerarExecute shows it. Cancelling hides it again without
    // touching the units, and the quantity typed is still there the next time.
    PGenerador->hide();
    v->addWidget(PGenerador);
    auto *barra = new QToolBar(p);
    PBotonesUnidades = barra;
    AAgregar = barra->addAction(QStringLiteral("Agregar"), this, [this] { AAgregarExecute(); });
    AModificar = barra->addAction(QStringLiteral("Modificar"), this, [this] { AModificarExecute(); });
    AEliminar = barra->addAction(QStringLiteral("Eliminar"), this, [this] { AEliminarExecute(); });
    AGenerar = barra->addAction(QStringLiteral("Generar Unidades"), this, [this] { AGenerarExecute(); });
    AImportar = barra->addAction(QStringLiteral("Importar unidades funcionales"), this, [this] { AImportarExecute(); });
    // These are the five actions that change the unit rows. ADetalleMovimientos changes none of
    // them and is left out.
    Escritura::Marcar({AAgregar, AModificar, AEliminar, AGenerar, AImportar});
    v->addWidget(barra);
    return p;
}

QWidget *TFConsorcioABM::CrearVencimientos()
{
    auto *p = new QWidget(Cuerpo());
    auto *f = new QFormLayout(p);
    EInteres = new TZupelFloatEdit(p);
    EInteres->SetPermiteNulo(false);
    EInteres->SetMin(0);
    EDia = CajaEntera(p, 31);
    auto *fila = new QHBoxLayout;
    fila->addWidget(EInteres);
    fila->addWidget(new QLabel(QStringLiteral("%"), p));
    f->addRow(QStringLiteral("Interés mensual:"), fila);
    f->addRow(QStringLiteral("Día vencimiento:"), EDia);
    return p;
}

QWidget *TFConsorcioABM::CrearSegundoVencimiento()
{
    auto *p = new QWidget(Cuerpo());
    auto *f = new QFormLayout(p);
    CBAplicaVto2 = new QCheckBox(QStringLiteral("Habilitar 2do vencimiento"), p);
    f->addRow(CBAplicaVto2);
    EInteres2 = new TZupelFloatEdit(p);
    // SetPermiteNulo(false) is not called here as it is for EInteres, because the second due date
    // is optional and its interest may stay blank.
    EInteres2->SetMin(0);
    EDia2 = CajaEntera(p, 31);
    // The labels are members, not plain strings given to addRow, so that AplicarSegundoVto can
    // hide them along with their boxes.
    LInteres2 = new QLabel(QStringLiteral("Interés mensual 2do vto:"), p);
    LPorcentaje2 = new QLabel(QStringLiteral("%"), p);
    LDia2 = new QLabel(QStringLiteral("Día 2do vencimiento:"), p);
    auto *fila = new QHBoxLayout;
    fila->addWidget(EInteres2);
    fila->addWidget(LPorcentaje2);
    f->addRow(LInteres2, fila);
    f->addRow(LDia2, EDia2);
    connect(CBAplicaVto2, &QCheckBox::toggled, this, [this] { AplicarSegundoVto(); });
    return p;
}

QWidget *TFConsorcioABM::CrearOpciones()
{
    auto *p = new QWidget(Cuerpo());
    auto *f = new QFormLayout(p);
    SEDecimales = new QSpinBox(p);
    // The range is set before valueChanged is connected, so a value adjusted to fit the range does
    // not call AplicarDecimales while the dialog is still being built.
    SEDecimales->setRange(Reglas::DecimalesMinimos, Reglas::DecimalesMaximos);
    LCodInterno = new QLabel(p);
    f->addRow(QStringLiteral("Cantidad de decimales en coeficiente:"), SEDecimales);
    f->addRow(QStringLiteral("Cod. Interno:"), LCodInterno);
    connect(SEDecimales, &QSpinBox::valueChanged, this, [this] { AplicarDecimales(); });
    return p;
}

QWidget *TFConsorcioABM::CrearNroRecibo()
{
    auto *p = new QWidget(Cuerpo());
    auto *f = new QFormLayout(p);
    // Up to four digits for the branch and eight for the receipt. Both limits fit an int, which
    // Entero relies on when it converts the text.
    ENroSucursal = CajaEntera(p, 9999);
    ENroRecibo = CajaEntera(p, 99999999);
    f->addRow(QStringLiteral("Número de Sucursal:"), ENroSucursal);
    f->addRow(QStringLiteral("Número de Recibo:"), ENroRecibo);
    // Display only: MostrarDatos fills it once from the rules unit, and typing in the two boxes
    // above does not update it.
    LProximoRecibo = new QLabel(p);
    f->addRow(QStringLiteral("Próximo recibo:"), LProximoRecibo);
    return p;
}

void TFConsorcioABM::LlenarProvincias(int idPais) { LlenarCombo(CBProvincia, Catalogos::Provincias(idPais), {}, TEleccionCombo::Ninguna); }
void TFConsorcioABM::LlenarLocalidades(int idProvincia)
{
    LlenarCombo(CBLocalidad, Catalogos::Localidades(idProvincia), {}, TEleccionCombo::Ninguna);
}

// False covers a failed load, after its warning, as well as a dialog closed without saving.
// Callers can therefore refresh their lists on true alone.
bool TFConsorcioABM::Abrir(QWidget *padre, TModoConsorcioABM modo, int idConsorcio)
{
    TFConsorcioABM d(padre);
    try {
        d.Inicializar(modo, idConsorcio);
    } catch (const EZupel &e) {
        Mensajes::Advertencia(e.Mensaje());
        return false;
    }
    return d.exec() == QDialog::Accepted;
}

void TFConsorcioABM::Inicializar(TModoConsorcioABM modo, int idConsorcio)
{
    m_modo = modo;
    // For Alta the idConsorcio argument is ignored and the record starts from DatosNuevos.
    // Otherwise CargarDatos may raise EZupel, which Abrir turns into a warning before anything is
    // shown.
    m_datos = modo == TModoConsorcioABM::Alta ? Reglas::DatosNuevos() : Reglas::CargarDatos(idConsorcio);
    const QString titulo = Reglas::Titulo(modo);
    setWindowTitle(titulo);
    SetTitulo(titulo);
    MostrarDatos();
    if (modo != TModoConsorcioABM::Alta) Reglas::CargarUnidades(*m_unidades, m_datos.idConsorcio);
    // This call is needed although SEDecimales is connected to the same method: setValue in
    // MostrarDatos sends no signal when the value is unchanged, and when it does send one the rows
    // are not loaded yet.
    AplicarDecimales();
    AplicarModo();
}

void TFConsorcioABM::MostrarDatos()
{
    ENombre->setText(m_datos.nombre);
    EDireccion->setText(m_datos.direccion);
    // Each combo is filled before its id is chosen, and the provinces and localities are filled
    // from the ids in the record. Choosing first would find nothing and leave the combo blank.
    LlenarCombo(CBPais, Catalogos::Paises(), {}, TEleccionCombo::Ninguna);
    Elegir(CBPais, m_datos.idPais);
    LlenarProvincias(m_datos.idPais);
    Elegir(CBProvincia, m_datos.idProvincia);
    LlenarLocalidades(m_datos.idProvincia);
    Elegir(CBLocalidad, m_datos.idLocalidad);
    PonerPorcentaje(EInteres, m_datos.interesVto);
    EDia->setText(TextoEntero(m_datos.primerVto));
    CBAplicaVto2->setChecked(m_datos.aplicaVto2);
    PonerPorcentaje(EInteres2, m_datos.interesVto2);
    EDia2->setText(TextoEntero(m_datos.segundoVto));
    SEDecimales->setValue(m_datos.decimalesCoef);
    LCodInterno->setText(m_datos.idConsorcio > 0 ? QString::number(m_datos.idConsorcio) : QString());
    MPlantilla->setPlainText(m_datos.plantillaNotas);
    // A null counter is shown as a blank box, never as 0, which matches Contador: null becomes ""
    // and reads back as null, while 25 becomes "25" and reads back as 25.
    ENroSucursal->setText(m_datos.nroSucursal.isNull() ? QString() : m_datos.nroSucursal.toString());
    ENroRecibo->setText(m_datos.nroRecibo.isNull() ? QString() : m_datos.nroRecibo.toString());
    LProximoRecibo->setText(Reglas::ReciboProvisional(m_datos.idConsorcio));
    // toggled is sent only on a change. For a record without a second due date the box is already
    // unticked and setChecked stays silent, so the fields have to be hidden by this call.
    AplicarSegundoVto();
}

// The fields are hidden, not cleared. With 3 % and day 20 entered, unticking the box makes Datos
// return aplicaVto2 as false while still carrying the 3 and the 20, and ticking it again shows
// them.
void TFConsorcioABM::AplicarSegundoVto()
{
    const bool si = CBAplicaVto2->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(EInteres2), static_cast<QWidget *>(EDia2), static_cast<QWidget *>(LInteres2),
                       static_cast<QWidget *>(LDia2), static_cast<QWidget *>(LPorcentaje2)})
        w->setVisible(si);
}

void TFConsorcioABM::AplicarDecimales() { Reglas::SetDecimales(*m_unidades, SEDecimales->value()); }

// Detalle makes most boxes read-only instead of disabling them, so a long notes template can still
// be scrolled and copied. The general data and the receipt page are disabled as a whole.
void TFConsorcioABM::AplicarModo()
{
    const bool detalle = m_modo == TModoConsorcioABM::Detalle;
    PDatos->setEnabled(!detalle);
    CBAplicaVto2->setEnabled(!detalle);
    for (QLineEdit *e : {static_cast<QLineEdit *>(EInteres), EDia, static_cast<QLineEdit *>(EInteres2), EDia2}) e->setReadOnly(detalle);
    SEDecimales->setReadOnly(detalle);
    MPlantilla->setReadOnly(detalle);
    for (QAction *a : {AAgregar, AModificar, AEliminar, AGenerar}) a->setVisible(!detalle);
    // Importing is kept out of the loop above because it also depends on a company parameter,
    // which would be overruled there.
    AImportar->setVisible(!detalle && ParametrosEmpresa.permiteImportarConsorcios);
    AAceptar->setVisible(!detalle);
    ACancelar->setText(detalle ? QStringLiteral("Cerrar") : QStringLiteral("Cancelar"));
    AVerGastos->setVisible(detalle);
    // Hiding the tab does not take its boxes out of use: MostrarDatos still fills them and Datos
    // still reads them, so the stored counters pass through when the company does not use them.
    Tabs->setTabVisible(Tabs->indexOf(TSNroRecibo), ParametrosEmpresa.nroReciboPorConsorcio);
    TSNroRecibo->setEnabled(!detalle);
}

// Gives -1 when no row is current or the index lies beyond the rows held, as on an empty grid. The
// callers must test for a negative value before using it as a row of m_unidades.
int TFConsorcioABM::FilaActual() const
{
    const QModelIndex i = DBGUnidades->currentIndex();
    return i.isValid() && i.row() < m_unidades->Filas() ? i.row() : -1;
}

ConsorcioABM::TDatosConsorcio TFConsorcioABM::Datos() const
{
    // Starting from m_datos keeps whatever has no editable field, above all idConsorcio, which
    // tells the save which record is meant.
    Reglas::TDatosConsorcio d = m_datos;
    d.nombre = ENombre->text();
    d.direccion = EDireccion->text();
    d.idPais = Elegido(CBPais);
    d.idProvincia = Elegido(CBProvincia);
    d.idLocalidad = Elegido(CBLocalidad);
    d.interesVto = Porcentaje(EInteres);
    d.primerVto = Entero(EDia);
    d.aplicaVto2 = CBAplicaVto2->isChecked();
    d.interesVto2 = Porcentaje(EInteres2);
    d.segundoVto = Entero(EDia2);
    d.decimalesCoef = SEDecimales->value();
    d.plantillaNotas = MPlantilla->toPlainText();
    d.nroSucursal = Contador(ENroSucursal);
    d.nroRecibo = Contador(ENroRecibo);
    return d;
}

// Blank percentages pass the loop, since they mean nullopt; only typed text that the box rejects
// stops the save. The remaining checks belong to Reglas::Guardar.
void TFConsorcioABM::AAceptarExecute()
{
    for (TZupelFloatEdit *e : {EInteres, EInteres2}) {
        if (!e->text().trimmed().isEmpty() && !e->MotivoRechazo().isEmpty()) {
            MensajeAdvertencia(e->MotivoRechazo());
            return;
        }
    }
    Reglas::TDatosConsorcio d = Datos();
    // On failure the dialog stays open with the fields as typed and m_datos untouched. Only a
    // successful save replaces m_datos and closes the dialog.
    if (!Guardado::Guardar([&] { Reglas::Guardar(m_modo, d, *m_unidades); })) return;
    m_datos = d;
    accept();
}

void TFConsorcioABM::AAgregarExecute()
{
    TFUnidadFuncionalABM d(this);
    // The unit dialog gets the decimals now in the box, even if that setting has not been saved
    // yet, so that its coefficient agrees with the grid.
    d.Inicializar(TModoUnidadFuncionalABM::Alta, {}, SEDecimales->value());
    // The number is worked out from the rows in memory, which include units added since the dialog
    // was opened.
    d.SetNumero(Reglas::NumeroSiguiente(*m_unidades));
    if (d.exec() != QDialog::Accepted) return;
    const int fila = m_unidades->Agregar(Reglas::FilaUnidad(TModoUnidadFuncionalABM::Alta, d.Unidad()));
    DBGUnidades->IrAFila(fila);
}

// The row number taken at the start is still good after exec, because the modal unit dialog keeps
// the user from changing this grid meanwhile.
void TFConsorcioABM::AModificarExecute()
{
    const int f = FilaActual();
    if (f < 0) return;
    TFUnidadFuncionalABM d(this);
    d.Inicializar(TModoUnidadFuncionalABM::Modificacion, Reglas::Unidad(*m_unidades, f), SEDecimales->value());
    if (d.exec() != QDialog::Accepted) return;
    m_unidades->Modificar(f, Reglas::FilaUnidad(TModoUnidadFuncionalABM::Modificacion, d.Unidad()));
}

void TFConsorcioABM::AEliminarExecute()
{
    const int f = FilaActual();
    if (f < 0) return;
    if (!Confirmar(QStringLiteral("¿ Confirma ELIMINAR la unidad funcional ?"))) return;
    // Only the cached row goes; the removal takes effect when the condominium is accepted and is
    // dropped if the dialog is cancelled.
    m_unidades->Eliminar(f);
}

void TFConsorcioABM::AGenerarExecute() { PGenerador->show(); }

void TFConsorcioABM::GenerarUnidades()
{
    // The warning is about the units there are: with none, nothing is lost.
    if (m_unidades->Filas() > 0 && !Confirmar(Reglas::PreguntaGenerar())) return;
    // Refusing the question above leaves the panel open with its quantity, while a completed run
    // hides it.
    Reglas::Generar(*m_unidades, SECantidad->value(), SEDecimales->value());
    PGenerador->hide();
}

void TFConsorcioABM::AImportarExecute()
{
    if (!Confirmar(ImportarUnidades::Pregunta())) return;
    const QString ruta = Mensajes::ElegirArchivo(IServicioMensajes::TTipo::AbrirArchivo, QStringLiteral("Importar unidades funcionales"),
                                                 QString(), QStringLiteral("Planillas (*.xlsx *.csv *.xls)"));
    // An empty path means that the user closed the file chooser, so nothing is reported.
    if (ruta.isEmpty()) return;
    // The grid changes only once the whole file was read and mapped.
    try {
        const TPlanilla planilla = LectorPlanilla::Leer(ruta);
        // The argument Filas(...) is evaluated before Reemplazar is entered, so an EZupel from
        // reading or mapping jumps to the warning with the old rows still in place.
        ImportarUnidades::Reemplazar(*m_unidades, ImportarUnidades::Filas(planilla, QFileInfo(ruta).fileName()));
    } catch (const EZupel &e) {
        MensajeAdvertencia(e.Mensaje());
    }
}

void TFConsorcioABM::ADetalleMovimientosExecute()
{
    const int f = FilaActual();
    if (f < 0) return;
    const QVariant id = m_unidades->Valor(f, QStringLiteral("idUnidadFuncional"));
    // Repeats the menu's test, as this public method can be called without the menu. Without it
    // toInt() would turn the null into 0 and open the dialog for a unit id that does not exist.
    if (id.isNull()) return;
    RegistroVentanas::AbrirDialogo(Movimientos, this, {.idUnidadFuncional = id.toInt()});
}

// AplicarModo shows this action only in Detalle, so m_datos holds the id of a loaded record here
// and not that of a new one.
void TFConsorcioABM::AVerGastosExecute() { TFEgresosConsorciosABM::Abrir(this, TModoEgresosConsorciosABM::Detalle, m_datos.idConsorcio); }
