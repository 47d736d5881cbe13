/*
 * Captures one follow-up of a request in a modal dialog. The constructor only builds the controls;
 * Inicializar then fills the lists, selects the values for the mode and, for 'D', locks the
 * inputs. The caller runs exec() and, once it is accepted, reads the result as one struct through
 * Seguimiento(). Property handling is delegated to the CInmueble field, and the methods that
 * concern the property forward to it. Inicializar must run before exec(), because the user and
 * state lists have no entries until then.
 */
#include "clients/windows/SeguimientoDeSolicitudABM.h"
#include "clients/windows/CampoInmueble.h"
#include "db/Consulta.h"
#include "session/Globales.h"
#include "clients/windows/InmuebleABM.h"
#include "widgets/LargoTexto.h"
#include "widgets/CombosCatalogo.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>

namespace Reglas = SeguimientoDeSolicitudABM;

TFSeguimientoDeSolicitudABM::TFSeguimientoDeSolicitudABM(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    setObjectName(QStringLiteral("FSeguimientoDeSolicitudABM"));
    SetTitulo(Reglas::Titulo(u' '));
    auto *f = new QFormLayout(Cuerpo());
    DTPFecha = new QDateEdit(Cuerpo());
    DTPFecha->setCalendarPopup(true);
    f->addRow(QStringLiteral("Fecha:"), DTPFecha);
    MEDetalle = new QLineEdit(Cuerpo());
    LimitarTexto(MEDetalle, QStringLiteral("SL_SeguimientosDeSolicitud"), QStringLiteral("detalle"));
    f->addRow(QStringLiteral("Detalle:"), MEDetalle);
    auto *fila = new QHBoxLayout;
    CInmueble = new TCampoInmueble(Cuerpo());
    CInmueble->SetAtajo(QKeySequence(Qt::Key_F4));
    // These three pointers are aliases of widgets that belong to the property field, so they are
    // valid only after CInmueble is created and must not be deleted or laid out separately.
    ECodigoInm = CInmueble->ECodigo;
    BBuscarInmueble = CInmueble->BBuscar;
    LDescInmueble = CInmueble->LDescripcion;
    fila->addWidget(CInmueble, 1);
    BVerDetalleInmueble = new QToolButton(Cuerpo());
    BVerDetalleInmueble->setText(QStringLiteral("ver detalles"));
    BVerDetalleInmueble->setAutoRaise(true);
    connect(BVerDetalleInmueble, &QToolButton::clicked, this, [this] { AVerDetalleInmuebleExecute(); });
    fila->addWidget(BVerDetalleInmueble);
    f->addRow(QStringLiteral("Inmueble:"), fila);
    DBLUsuarios = new QComboBox(Cuerpo());
    f->addRow(QStringLiteral("Atendido por:"), DBLUsuarios);
    DBLEstados = new QComboBox(Cuerpo());
    f->addRow(QStringLiteral("Estado:"), DBLEstados);
    MRespuesta = new QPlainTextEdit(Cuerpo());
    MRespuesta->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    LimitarTexto(MRespuesta, QStringLiteral("SL_SeguimientosDeSolicitud"), QStringLiteral("respuesta"));
    f->addRow(QStringLiteral("Respuesta:"), MRespuesta);
    CB_Activar = new QCheckBox(QStringLiteral("Activar Alarma"), Cuerpo());
    f->addRow(CB_Activar);
    GBRecordatorio = new QWidget(Cuerpo());
    auto *r = new QHBoxLayout(GBRecordatorio);
    r->setContentsMargins(0, 0, 0, 0);
    MSEDias = new QSpinBox(GBRecordatorio);
    // The range goes in before the value because QSpinBox clamps setValue to the range in force,
    // which is 0 to 99 until it is changed.
    MSEDias->setRange(Reglas::DiasMinimo, Reglas::DiasMaximo);
    MSEDias->setValue(Reglas::DiasPorDefecto);
    // Arrows only: the interval never leaves its range.
    if (auto *texto = MSEDias->findChild<QLineEdit *>()) texto->setReadOnly(true);
    r->addWidget(new QLabel(QStringLiteral("Recordando cada"), GBRecordatorio));
    r->addWidget(MSEDias);
    r->addWidget(new QLabel(QStringLiteral("Días."), GBRecordatorio));
    r->addStretch(1);
    // The toggled signal fires only on a change, so the starting state, box unchecked and row
    // hidden, has to be set by hand.
    GBRecordatorio->hide();
    f->addRow(GBRecordatorio);
    connect(CB_Activar, &QCheckBox::toggled, GBRecordatorio, &QWidget::setVisible);
}

// Expects a freshly built dialog, since nothing here undoes the locks set for 'D'. The lists are
// filled before any selection because findData searches only entries already loaded.
void TFSeguimientoDeSolicitudABM::Inicializar(QChar modo, const QVariantMap &fila)
{
    m_modo = modo;
    // A new follow-up looks a code up among available properties only.
    BuscarInmueble::TBusquedaPorCodigo busqueda;
    busqueda.idEstado = modo == u'A' ? 1 : -1;
    CInmueble->SetBusqueda(busqueda);
    LlenarCombo(DBLUsuarios, Catalogos::Usuarios());
    LlenarCombo(DBLEstados, Catalogos::EstadosSeguimiento());
    SetTitulo(Reglas::Titulo(modo));
    setWindowTitle(Titulo());
    if (modo == u'A') {
        DTPFecha->setDate(QDate::currentDate());
        // If the current user is not in the list, findData gives -1, the combo shows no selection
        // and Seguimiento() returns user id 0 with an empty name.
        DBLUsuarios->setCurrentIndex(DBLUsuarios->findData(UsuarioActual.idUsuario));
        DBLEstados->setCurrentIndex(DBLEstados->findData(1));
        return;
    }
    // Finds a column whatever the case of its key, so "idUsuario" also matches "idusuario". A
    // missing column gives an invalid QVariant, which reads as 0 or as empty text below.
    const auto v = [&fila](const char *c) {
        for (auto i = fila.cbegin(); i != fila.cend(); ++i)
            if (i.key().compare(QLatin1String(c), Qt::CaseInsensitive) == 0) return i.value();
        return QVariant();
    };
    DTPFecha->setDate(v("fecha").toDate());
    MEDetalle->setText(v("detalle").toString());
    DBLUsuarios->setCurrentIndex(DBLUsuarios->findData(v("idUsuario").toInt()));
    DBLEstados->setCurrentIndex(DBLEstados->findData(v("idEstado").toInt()));
    MRespuesta->setPlainText(v("respuesta").toString());
    if (v("idInmueble").toInt() > 0) CInmueble->SetIdInmueble(v("idInmueble").toInt());
    // One number carries both the switch and the interval. A stored 0 leaves the alarm off and the
    // default interval in place; a 7 ticks the box, which shows the row through toggled, and puts
    // 7 in the spin box if its range allows it.
    const int dias = v("diasRecordatorio").toInt();
    CB_Activar->setChecked(dias != 0);
    if (dias != 0) MSEDias->setValue(dias);
    if (modo != u'D') return;
    DTPFecha->setEnabled(false);
    MEDetalle->setReadOnly(true);
    CInmueble->SetSoloLectura(true);
    MRespuesta->setReadOnly(true);
    TBBotones->hide();
    CB_Activar->setEnabled(false);
    GBRecordatorio->setEnabled(false);
}

void TFSeguimientoDeSolicitudABM::ECodigoInmExit() { CInmueble->SalirDeLaCaja(); }
void TFSeguimientoDeSolicitudABM::SetCodigoInmueble(const QString &codigo) { CInmueble->SetCodigo(codigo); }
void TFSeguimientoDeSolicitudABM::ABuscarInmuebleExecute() { CInmueble->ABuscarExecute(); }

void TFSeguimientoDeSolicitudABM::AVerDetalleInmuebleExecute()
{
    // Needs both a code and a positive id, so an empty or unresolved property opens nothing.
    if (!TieneInmueble() || GetIdInmueble() <= 0) return;
    TFInmuebleABM::Abrir(this, {.modo = TModoInmuebleABM::Detalle, .idInmueble = GetIdInmueble()});
}

int TFSeguimientoDeSolicitudABM::GetIdInmueble() const { return CInmueble->Inmueble().id; }
bool TFSeguimientoDeSolicitudABM::TieneInmueble() const { return CInmueble->TieneCodigo(); }
// The reverse of the loading step in Inicializar: an unticked box gives 0 even though the hidden
// spin box still holds a number.
int TFSeguimientoDeSolicitudABM::GetDiasRecordatorio() const { return CB_Activar->isChecked() ? MSEDias->value() : 0; }

Reglas::TSeguimiento TFSeguimientoDeSolicitudABM::Seguimiento() const
{
    Reglas::TSeguimiento s;
    s.fecha = DTPFecha->date();
    s.detalle = MEDetalle->text();
    // Without a code the id is forced to 0, so an id the field may still hold is not attached to
    // the follow-up.
    s.idInmueble = TieneInmueble() ? GetIdInmueble() : 0;
    s.codigo = CInmueble->Inmueble().codigo;
    s.idUsuario = DBLUsuarios->currentData().toInt();
    s.usuario = DBLUsuarios->currentText();
    s.idEstado = DBLEstados->currentData().toInt();
    s.estado = DBLEstados->currentText();
    s.respuesta = MRespuesta->toPlainText();
    s.diasRecordatorio = GetDiasRecordatorio();
    return s;
}

void TFSeguimientoDeSolicitudABM::AAceptarExecute()
{
    // Accepting can happen while the cursor is still in the code box, so the field's exit step is
    // run here before the id is read.
    ECodigoInmExit();
    const int id = TieneInmueble() ? GetIdInmueble() : 0;
    // The typed text is passed along with the id because text with id 0 is a different case from
    // an empty box. When errors are shown the dialog stays open with its input.
    if (MostrarErrores(Reglas::Validar(MEDetalle->text(), ECodigoInm->text(), id))) return;
    accept();
}
