/*
 * Drives one reservation from load to save. Inicializar fixes the mode, loads the record into
 * m_datos and the expense lines into m_gastos, and fills the widgets; AplicarModo then decides
 * what may be touched. While the dialog is open, the chosen property lives in m_inmueble and the
 * other edits stay in the widgets, until Datos() lays them over a copy of m_datos. AAceptarExecute
 * takes that copy, saves it together with m_gastos and keeps the resulting id. Inicializar has to
 * run before the dialog is shown, since the constructor builds the controls without a record.
 */
#include "contracts/windows/ReservaDeAlquilerABM.h"
#include "widgets/LargoTexto.h"
#include "widgets/Escritura.h"
#include "contracts/rules/ImpresionReservaAlq.h"
#include "contracts/windows/ControlesContrato.h"
#include "contracts/windows/GastoContratoABM.h"
#include "clients/windows/CampoPersona.h"
#include "clients/windows/PersonaABM.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "widgets/CombosCatalogo.h"
#include "session/Globales.h"
#include "widgets/Impresion.h"
#include "widgets/ImpresionDirecta.h"
#include "widgets/VistaPrevia.h"
#include "widgets/ZupelControles.h"
#include "widgets/ZupelFloatEdit.h"
#include "contracts/rules/Dialogos.h"
#include "widgets/Guardado.h"
#include "windows/RegistroVentanas.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace Reglas = ReservaDeAlquilerABM;

namespace {
// Placeholder for the property labels while no property is loaded: they start with it, and
// LimpiarInmueble puts it back.
const QString SinDato = QStringLiteral("...........................");
// One key serves both to ask whether the picker is registered (AplicarModo) and to open it
// (ABuscarInmExecute), so the button's state and the dialog it opens cannot drift apart.
constexpr auto PickerInmueble = DialogosClientes::BuscarInmueble;

// A QDateEdit has no empty state, so it starts at today; Inicializar falls back to the same day
// when the record carries no valid date.
QDateEdit *Fecha(QWidget *padre)
{
    auto *d = new QDateEdit(QDate::currentDate(), padre);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}
}

TFReservaDeAlquilerABM::TFReservaDeAlquilerABM(QWidget *parent)
    : TFDialogoBaseMDI(parent), m_gastos(Reglas::NuevosGastos())
{
    // The base class receives a question, not a value: the lambda reads m_grabacion at the moment
    // it is called, so the answer follows the latest save attempt.
    VigilarGrabacion([this] { return m_grabacion.Incierta(); });
    resize(720, 560);
    auto *v = new QVBoxLayout(Cuerpo());
    v->addWidget(CrearInmueble());
    v->addWidget(CrearPersonas());
    Tabs = new QTabWidget(Cuerpo());
    auto *pg = new QWidget(Tabs);
    auto *vg = new QVBoxLayout(pg);
    DBGGastos = new QTableView(pg);
    // setModel does not take ownership. The rows belong to m_gastos, which the save and the
    // receipt total read directly without going through the view.
    DBGGastos->setModel(m_gastos.get());
    DBGGastos->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGGastos->horizontalHeader()->setStretchLastSection(true);
    vg->addWidget(DBGGastos, 1);
    auto *bg = new QToolBar(pg);
    AAgregarGasto = bg->addAction(QStringLiteral("Agregar"), this, &TFReservaDeAlquilerABM::AAgregarGastoExecute);
    AEliminarGasto = bg->addAction(QStringLiteral("Eliminar"), this, &TFReservaDeAlquilerABM::AEliminarGastoExecute);
    Escritura::Marcar({AAgregarGasto, AEliminarGasto});
    vg->addWidget(bg);
    Tabs->addTab(pg, QStringLiteral("Gastos del contrato"));
    Tabs->addTab(CrearDetalle(), QStringLiteral("Detalle de reserva"));
    MObs = new QPlainTextEdit(Tabs);
    LimitarTexto(MObs, QStringLiteral("ReservasDeAlquiler"), QStringLiteral("obs"));
    Tabs->addTab(MObs, QStringLiteral("Observaciones"));
    v->addWidget(Tabs, 1);
    auto *pie = new QHBoxLayout;
    auto *imp = new QToolBar(Cuerpo());
    AVistaPrevia = imp->addAction(QStringLiteral("Vista Previa"), this, [this] { Imprimir(true); });
    AImprimir = imp->addAction(QStringLiteral("Imprimir"), this, [this] { Imprimir(false); });
    pie->addWidget(imp);
    pie->addStretch();
    pie->addWidget(new QLabel(QStringLiteral("Total a pagar:"), Cuerpo()));
    LTotal = new QLabel(QStringLiteral("0,00"), Cuerpo());
    pie->addWidget(LTotal);
    v->addLayout(pie);
    // The total is derived from the expense lines, so it hangs on the model's own signals. Methods
    // that add or remove a line, such as AgregarGasto, need not refresh LTotal themselves.
    connect(m_gastos.get(), &QAbstractItemModel::rowsInserted, this, [this] { Recalcular(); });
    connect(m_gastos.get(), &QAbstractItemModel::rowsRemoved, this, [this] { Recalcular(); });
    connect(m_gastos.get(), &QAbstractItemModel::modelReset, this, [this] { Recalcular(); });
}

TFReservaDeAlquilerABM::~TFReservaDeAlquilerABM() = default;

QWidget *TFReservaDeAlquilerABM::CrearInmueble()
{
    auto *p = new QWidget(Cuerpo());
    auto *f = new QFormLayout(p);
    auto *fila = new QHBoxLayout;
    ECodigo = new TZupelEdit(p);
    ECodigo->SetPermiteNulo(false);
    ECodigo->setMaxLength(6);
    // textEdited fires for the user's typing and not for setText, so rewriting the text here does
    // not call the handler again: typing "ab1" leaves "AB1". A code set from the program skips
    // this conversion.
    connect(ECodigo, &QLineEdit::textEdited, ECodigo, [this](const QString &t) { ECodigo->setText(t.toUpper()); });
    // editingFinished comes with Enter and again when focus leaves, so SalirDelCodigo may run
    // twice for one code; its early return for the property already loaded absorbs the second
    // call.
    connect(ECodigo, &QLineEdit::editingFinished, this, [this] { SalirDelCodigo(); });
    BBuscarInm = new QToolButton(p);
    BBuscarInm->setText(QStringLiteral("(F4)"));
    BBuscarInm->setShortcut(Qt::Key_F4);
    connect(BBuscarInm, &QToolButton::clicked, this, [this] { ABuscarInmExecute(); });
    DTPFecha = Fecha(p);
    fila->addWidget(ECodigo);
    fila->addWidget(BBuscarInm);
    fila->addStretch();
    fila->addWidget(new QLabel(QStringLiteral("Fecha:"), p));
    fila->addWidget(DTPFecha);
    f->addRow(QStringLiteral("Inmueble:"), fila);
    LDescripcion = new QLabel(SinDato, p);
    LPropietario = new QLabel(SinDato, p);
    LPrecio = new QLabel(SinDato, p);
    f->addRow(QString(), LDescripcion);
    f->addRow(QStringLiteral("Propietario:"), LPropietario);
    f->addRow(QStringLiteral("Precio Inicial de Alquiler:"), LPrecio);
    return p;
}

QWidget *TFReservaDeAlquilerABM::CrearPersonas()
{
    auto *p = new QWidget(Cuerpo());
    auto *f = new QFormLayout(p);
    Inquilino = new TCampoPersona(p);
    Inquilino->SetTitulo(QStringLiteral("Buscar Inquilino"));
    Inquilino->SetAtajo(Qt::Key_F5);
    Martillero = new TCampoPersona(p);
    Martillero->SetTitulo(QStringLiteral("Buscar Martillero"));
    Martillero->SetAtajo(Qt::Key_F6);
    BPersona = new QToolButton(p);
    BPersona->setText(QStringLiteral("..."));
    BPersona->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(BPersona);
    menu->addAction(QStringLiteral("Agregar Inquilino"), this, [this] { EditarInquilino(u'A'); });
    menu->addAction(QStringLiteral("Modificar Inquilino"), this, [this] { EditarInquilino(u'M'); });
    BPersona->setMenu(menu);
    Escritura::Marcar(menu->actions()); // new and changed persons are saved at once
    auto *fila = new QHBoxLayout;
    fila->addWidget(Inquilino, 1);
    fila->addWidget(BPersona);
    f->addRow(QStringLiteral("Inquilino:"), fila);
    f->addRow(QStringLiteral("Martillero:"), Martillero);
    return p;
}

QWidget *TFReservaDeAlquilerABM::CrearDetalle()
{
    auto *p = new QWidget(Cuerpo());
    auto *f = new QFormLayout(p);
    EMonto = new TZupelFloatEdit(p);
    EMonto->SetDigits(2);
    connect(EMonto, &QLineEdit::editingFinished, this, [this] { Recalcular(); });
    f->addRow(QStringLiteral("Monto Reserva:"), EMonto);
    DTPFirma = Fecha(p);
    f->addRow(QStringLiteral("Fecha Firma Contrato:"), DTPFirma);
    auto *fila = new QHBoxLayout;
    CBRecaudadora = new QComboBox(p);
    // The extra entry has id 0 and no text and stands for no choice. The Borrar link and the
    // fallback in Inicializar both reach it as index 0, so it must stay first.
    LlenarCombo(CBRecaudadora, Catalogos::Recaudadoras(false), {{0, QString()}});
    LBorrar = new QLabel(QStringLiteral("<a href=\"#\"> Borrar </a>"), p);
    connect(LBorrar, &QLabel::linkActivated, this, [this] { CBRecaudadora->setCurrentIndex(0); });
    fila->addWidget(CBRecaudadora, 1);
    fila->addWidget(LBorrar);
    f->addRow(QStringLiteral("Recaudadora:"), fila);
    CBCaja = new QCheckBox(QStringLiteral("Generar movimiento de  caja"), p);
    f->addRow(QString(), CBCaja);
    LNotaReserva = new QLabel(QStringLiteral("Si se deja dinero a modo de reserva, usted puede definir en qué número de pago del contrato "
                                "le descontará el importe adelantado."), p);
    LNotaReserva->setWordWrap(true);
    f->addRow(LNotaReserva);
    auto *b = new QToolBar(p);
    ADescontarReserva = b->addAction(QStringLiteral("Descontar reserva "), this, &TFReservaDeAlquilerABM::ADescontarReservaExecute);
    f->addRow(b);
    return p;
}

// Loading can throw EZupel, which is not caught here; TFReservasDeAlquiler::AbrirDialogo catches
// it and never shows the dialog. For 'A' the id is ignored: the data come from DatosNuevos and the
// expenses are loaded with id 0.
void TFReservaDeAlquilerABM::Inicializar(QChar modo, int idReserva)
{
    m_modo = modo;
    m_datos = modo == u'A' ? Reglas::DatosNuevos() : Reglas::CargarDatos(idReserva);
    setWindowTitle(Reglas::Titulo(modo));
    SetTitulo(Reglas::Titulo(modo));
    Reglas::CargarGastos(*m_gastos, modo == u'A' ? 0 : idReserva);
    DTPFecha->setDate(m_datos.fecha.isValid() ? m_datos.fecha : QDate::currentDate());
    DTPFirma->setDate(m_datos.fechaFirmaContrato.isValid() ? m_datos.fechaFirmaContrato : QDate::currentDate());
    // Chosen by id and not through the code field, so the state check in SalirDelCodigo is not
    // applied to the property the reservation already holds. It also fills m_inmueble, whose state
    // later decides which replacements 'M' accepts.
    if (m_datos.idInmueble > 0) ElegirInmueble(m_datos.idInmueble);
    if (m_datos.idPersona > 0) Inquilino->SetIdPersona(m_datos.idPersona);
    if (m_datos.idMartillero > 0) Martillero->SetIdPersona(m_datos.idMartillero);
    EMonto->SetImporte(m_datos.montoReserva);
    CBCaja->setChecked(m_datos.incluirEnCaja);
    // findData gives -1 for an id that is not in the list; max(0, -1) turns that into 0, the blank
    // entry, where -1 would leave the combo without a current row.
    CBRecaudadora->setCurrentIndex(std::max(0, CBRecaudadora->findData(m_datos.idRecaudadora)));
    MObs->setPlainText(m_datos.obs);
    AplicarModo();
    Tabs->setCurrentIndex(0);
    Recalcular();
}

// Three sets of rights: 'A' edits everything, 'M' everything except the cash movement and the
// collector, and 'D' nothing, but it gains the two print actions. It reads m_modo, so Inicializar
// sets that first.
void TFReservaDeAlquilerABM::AplicarModo()
{
    const bool detalle = m_modo == u'D';
    BBuscarInm->setEnabled(!detalle && RegistroVentanas::DialogoRegistrado(PickerInmueble));
    // The cash flag and the collector are fixed once the reservation exists. A disabled control
    // keeps its value, so Datos() still returns what was loaded.
    CBCaja->setEnabled(m_modo == u'A');
    CBRecaudadora->setEnabled(m_modo == u'A');
    // Hidden and not left in place, because its handler calls setCurrentIndex, which changes a
    // combo even while that combo is disabled.
    LBorrar->setVisible(m_modo == u'A');
    // The casts give the braced list one element type; the widgets are of different classes and
    // the loop could not deduce it otherwise.
    for (QWidget *w : {static_cast<QWidget *>(ECodigo), static_cast<QWidget *>(Inquilino), static_cast<QWidget *>(Martillero),
                       static_cast<QWidget *>(DTPFecha)})
        w->setEnabled(!detalle);
    BBuscarInm->setVisible(!detalle);
    BPersona->setVisible(!detalle);
    AAgregarGasto->setVisible(!detalle);
    AEliminarGasto->setVisible(!detalle);
    ADescontarReserva->setVisible(!detalle);
    LNotaReserva->setVisible(!detalle);
    // Read-only instead of disabled, so the amount and the notes can still be selected, copied and
    // scrolled in 'D'.
    EMonto->setReadOnly(detalle);
    MObs->setReadOnly(detalle);
    DTPFirma->setEnabled(!detalle);
    AVistaPrevia->setVisible(detalle);
    AImprimir->setVisible(detalle);
    AAceptar->setVisible(!detalle);
    ACancelar->setText(detalle ? QStringLiteral("Cerrar") : QStringLiteral("Cancelar"));
}

void TFReservaDeAlquilerABM::SetCodigoInmueble(const QString &codigo)
{
    // setText emits neither textEdited nor editingFinished, so the lookup has to be called by hand
    // on the next line.
    ECodigo->setText(codigo);
    SalirDelCodigo();
}

void TFReservaDeAlquilerABM::SalirDelCodigo()
{
    const QString codigo = ECodigo->text().trimmed();
    if (codigo.isEmpty()) {
        LimpiarInmueble();
        return;
    }
    // Leaving the field with the loaded property's code changes nothing. Without this, passing
    // through the field would repeat the lookup and could clear the property if that lookup
    // failed.
    if (codigo == m_inmueble.GetCodigo() && m_inmueble.idInmueble > 0) return;
    // A new reservation takes only available properties; a changed one,
    // properties in the state of the one it holds.
    const int estado = m_modo == u'A' ? Sesion::EstadosInmueble.Disponible
                                      : (m_inmueble.idInmueble > 0 ? m_inmueble.idEstado : Sesion::EstadosInmueble.ReservadoParaAlquiler);
    // An id of 0 or less means no property was obtained, and the one shown before is dropped too.
    // In 'M', once the field has been emptied there is no held property to take a state from, so
    // the search uses ReservadoParaAlquiler.
    const int id = ControlesContrato::InmueblePorCodigo(this, m_modo, codigo, estado, BuscarInmueble::TTrato::Alquiler);
    if (id > 0) ElegirInmueble(id);
    else LimpiarInmueble();
}

void TFReservaDeAlquilerABM::ABuscarInmExecute()
{
    const auto elegido = RegistroVentanas::AbrirDialogo(
        PickerInmueble, this, ControlesContrato::SelectorDelTrato(BuscarInmueble::TTrato::Alquiler, Sesion::EstadosInmueble.Disponible, m_modo == u'A'));
    // An empty result means nothing was picked; the current property then stays as it was.
    if (elegido) ElegirInmueble(elegido->idInmueble);
}

void TFReservaDeAlquilerABM::ElegirInmueble(int idInmueble)
{
    // Loaded into a local object so that m_inmueble is replaced only after Cargar succeeds. On
    // failure the user sees the reason and the selection is cleared, so the labels never describe
    // a property other than the one in m_inmueble.
    TInmueble i;
    try {
        i.Cargar(idInmueble);
    } catch (const EZupel &e) {
        MensajeAdvertencia(e.Mensaje());
        LimpiarInmueble();
        return;
    }
    m_inmueble = i;
    ECodigo->setText(i.GetCodigo());
    LDescripcion->setText(i.GetDescripcionInterna());
    LPropietario->setText(i.Propietario.Nombre);
    LPrecio->setText(FormatearImporte(i.GetOperacionAlquiler().precio, 2));
}

void TFReservaDeAlquilerABM::LimpiarInmueble()
{
    // The object is reset along with the labels; otherwise Datos() would go on sending the
    // previous property's id behind an empty code field.
    m_inmueble = TInmueble();
    ECodigo->clear();
    for (QLabel *l : {LDescripcion, LPropietario, LPrecio}) l->setText(SinDato);
}

void TFReservaDeAlquilerABM::EditarInquilino(QChar modo)
{
    if (modo == u'M' && Inquilino->IdPersona() <= 0) {
        MensajeInformacion(QStringLiteral("No seleccionó ningún Inquilino."));
        return;
    }
    TFPersonaABM d(this);
    d.Inicializar(modo, modo == u'A' ? 0 : Inquilino->IdPersona(), QStringLiteral("Inquilino"));
    if (d.exec() != QDialog::Accepted) return;
    // For 'A' the field takes the id of the person just created; for 'M' it is given the same id
    // again after the edit. A cancelled dialog returns earlier and leaves the field alone.
    Inquilino->SetIdPersona(modo == u'A' ? d.GetIdPersona() : Inquilino->IdPersona());
}

void TFReservaDeAlquilerABM::AgregarGasto(const AlquilerABM::TGasto &g)
{
    // The line goes into m_gastos and no further; it reaches storage when Reglas::Guardar receives
    // the whole set, so cancelling the reservation discards it.
    m_gastos->Agregar(AlquilerABM::FilaGasto(u'A', g));
}

void TFReservaDeAlquilerABM::AAgregarGastoExecute()
{
    TFGastoContratoABM d(this);
    d.Inicializar(u'A');
    if (d.exec() == QDialog::Accepted) AgregarGasto(d.Gasto());
}

void TFReservaDeAlquilerABM::AEliminarGastoExecute()
{
    // With no current row the first line is taken, and -1 marks an empty list: three lines and no
    // selection give row 0, no lines give -1 and nothing is removed.
    const int f = DBGGastos->currentIndex().isValid() ? DBGGastos->currentIndex().row() : (m_gastos->Filas() > 0 ? 0 : -1);
    if (f >= 0) m_gastos->Eliminar(f);
}

void TFReservaDeAlquilerABM::ADescontarReservaExecute()
{
    // Brings the expenses tab forward first, so the user sees the line this adds.
    Tabs->setCurrentIndex(0);
    TFGastoContratoABM d(this);
    d.Inicializar(u'A');
    // The amount goes through Datos(), so a blank or unreadable text opens the expense dialog with
    // a zero Currency instead of failing.
    d.CargarReserva(Datos().montoReserva);
    if (d.exec() == QDialog::Accepted) AgregarGasto(d.Gasto());
}

void TFReservaDeAlquilerABM::Recalcular() { LTotal->setText(TextoTotal()); }

// Computed from the expense lines alone. The amount in EMonto does not enter by itself; it has to
// become a line, for instance through ADescontarReservaExecute.
QString TFReservaDeAlquilerABM::TextoTotal() const { return FormatearImporte(Reglas::TotalAPagar(*m_gastos), 2); }

ReservaDeAlquilerABM::TDatosReserva TFReservaDeAlquilerABM::Datos() const
{
    // Starts from the loaded record so that values without a widget, idReserva among them,
    // survive. m_datos itself is not changed, so this can be called at any moment.
    Reglas::TDatosReserva d = m_datos;
    d.fecha = DTPFecha->date();
    d.fechaFirmaContrato = DTPFirma->date();
    d.idInmueble = m_inmueble.idInmueble;
    d.codigoInmueble = ECodigo->text().trimmed();
    d.idPersona = Inquilino->IdPersona();
    d.idMartillero = Martillero->IdPersona();
    // A blank or unreadable amount counts as none; accepting refuses the unreadable one first.
    d.montoReserva = !EMonto->text().trimmed().isEmpty() && EMonto->MotivoRechazo().isEmpty() ? EMonto->Importe() : Currency();
    d.incluirEnCaja = CBCaja->isChecked();
    d.idRecaudadora = CBRecaudadora->currentData().toInt();
    d.obs = MObs->toPlainText();
    return d;
}

void TFReservaDeAlquilerABM::AAceptarExecute()
{
    // Must come before Datos(), which treats an unreadable amount as none: without this stop the
    // reservation would be saved with no money while the field shows some text. A blank amount is
    // allowed through.
    if (!EMonto->text().trimmed().isEmpty() && !EMonto->MotivoRechazo().isEmpty()) {
        MensajeAdvertencia(EMonto->MotivoRechazo());
        return;
    }
    const Reglas::TDatosReserva d = Datos();
    // The reservation's money (and its cash row, its expense lines) is
    // stored once: an attempt whose answer was lost is looked up before the
    // checks (the property would be taken as reserved by someone else).
    m_grabacion.SetHuella(TGrabacionUnica::Huella(
        QStringLiteral("ReservaAlquiler"), {QString(m_modo), d.idReserva, d.idInmueble, d.idPersona, d.fecha, d.montoReserva.ToVariant(),
                                            d.incluirEnCaja, d.idRecaudadora, Reglas::TotalAPagar(*m_gastos).ToVariant(), m_gastos->Filas()}));
    // Shared by the two lambdas below: the first writes it when the save runs, the second reads it
    // to build the record of that save.
    int id = 0;
    // Runs when an earlier attempt turns out to have been stored: the id comes from that record,
    // and the dialog closes as after an ordinary save.
    const Guardado::TTrasGuardar tras{.yaGuardada = [this](const TConstancia &c) {
        m_datos.idReserva = int(c.id);
        accept();
    }};
    // A false result stops here, so id, which may still be 0, is not copied into m_datos.
    if (!Guardado::GuardarUnaVez(m_grabacion, [&] { id = Reglas::Guardar(m_modo, d, *m_gastos); }, [&] { return TConstancia{id, {}}; }, tras))
        return;
    // Kept so that IdReserva() gives the caller the stored id after the dialog has closed.
    m_datos.idReserva = id;
    accept();
}

// Prints the stored reservation: the ids come from m_datos, not from the fields. Its two actions
// are visible in 'D' alone, where the fields cannot be edited and so still match the record.
void TFReservaDeAlquilerABM::Imprimir(bool vistaPrevia)
{
    Impresion::ConAvisoDeError([&] {
        TPersona inquilino;
        inquilino.Cargar(m_datos.idPersona);
        TFImpresionReservaAlqGenerico r;
        r.CargarReserva(m_datos.idReserva);
        r.SetTotal(Reglas::TotalAPagar(*m_gastos));
        r.SetDatosCliente(inquilino, DTPFecha->date());
        const TDocumentoImp doc = r.Preparar();
        if (vistaPrevia) Impresion::VistaPrevia(doc, this);
        else Impresion::ImprimirEnPredeterminada(doc, this);
    });
}

void TFReservaDeAlquilerABM::Inicializar(TModoReservaDeAlquilerABM modo, int idReserva)
{
    // The enum's numeric value is the index into the letters: 0 gives 'A', 1 gives 'M', 2 gives
    // 'D'. The enumerators must keep that order and stay within 0 to 2.
    static constexpr char16_t letras[] = u"AMD";
    Inicializar(QChar(letras[int(modo)]), idReserva);
}
