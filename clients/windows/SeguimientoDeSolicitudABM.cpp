#include "clients/windows/SeguimientoDeSolicitudABM.h"
#include "db/Consulta.h"
#include "session/Globales.h"
#include "clients/windows/RegistroClientes.h"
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

namespace {
const QString Puntos = QStringLiteral("..............................");

void Llenar(QComboBox *c, const QString &sql, const QVariantMap &p = {})
{
    TConsulta q(sql);
    for (auto i = p.cbegin(); i != p.cend(); ++i) q.Bind(i.key(), i.value());
    q.Exec();
    c->clear();
    while (q.Next()) c->addItem(q.Valor(1).toString(), q.Valor(0));
}
}

TFSeguimientoDeSolicitudABM::TFSeguimientoDeSolicitudABM(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    setObjectName(QStringLiteral("FSeguimientoDeSolicitudABM"));
    SetTitulo(Reglas::Titulo(u' '));
    auto *f = new QFormLayout(Cuerpo());
    DTPFecha = new QDateEdit(Cuerpo());
    DTPFecha->setCalendarPopup(true);
    f->addRow(QStringLiteral("Fecha:"), DTPFecha);
    MEDetalle = new QLineEdit(Cuerpo());
    MEDetalle->setMaxLength(255);
    f->addRow(QStringLiteral("Detalle:"), MEDetalle);
    auto *fila = new QHBoxLayout;
    ECodigoInm = new QLineEdit(Cuerpo());
    ECodigoInm->setMaxLength(6);
    connect(ECodigoInm, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t != t.toUpper()) ECodigoInm->setText(t.toUpper());
    });
    connect(ECodigoInm, &QLineEdit::editingFinished, this, [this] { ECodigoInmExit(); });
    BBuscarInmueble = new QToolButton(Cuerpo());
    BBuscarInmueble->setText(QStringLiteral("(F4)"));
    BBuscarInmueble->setShortcut(QKeySequence(Qt::Key_F4));
    connect(BBuscarInmueble, &QToolButton::clicked, this, [this] { ABuscarInmuebleExecute(); });
    LDescInmueble = new QLabel(Puntos, Cuerpo());
    fila->addWidget(ECodigoInm);
    fila->addWidget(BBuscarInmueble);
    fila->addWidget(LDescInmueble, 1);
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
    f->addRow(QStringLiteral("Respuesta:"), MRespuesta);
    CB_Activar = new QCheckBox(QStringLiteral("Activar Alarma"), Cuerpo());
    f->addRow(CB_Activar);
    GBRecordatorio = new QWidget(Cuerpo());
    auto *r = new QHBoxLayout(GBRecordatorio);
    r->setContentsMargins(0, 0, 0, 0);
    MSEDias = new QSpinBox(GBRecordatorio);
    MSEDias->setRange(Reglas::DiasMinimo, Reglas::DiasMaximo);
    MSEDias->setValue(Reglas::DiasPorDefecto);
    // Arrows only: the interval never leaves its range.
    if (auto *texto = MSEDias->findChild<QLineEdit *>()) texto->setReadOnly(true);
    r->addWidget(new QLabel(QStringLiteral("Recordando cada"), GBRecordatorio));
    r->addWidget(MSEDias);
    r->addWidget(new QLabel(QStringLiteral("Días."), GBRecordatorio));
    r->addStretch(1);
    GBRecordatorio->hide();
    f->addRow(GBRecordatorio);
    connect(CB_Activar, &QCheckBox::toggled, GBRecordatorio, &QWidget::setVisible);
}

void TFSeguimientoDeSolicitudABM::Inicializar(QChar modo, const QVariantMap &fila)
{
    m_modo = modo;
    Llenar(DBLUsuarios, QStringLiteral("SELECT idUsuario, Nombre FROM Usuarios WHERE idEmpresa = :e ORDER BY Nombre"),
           {{QStringLiteral("e"), UsuarioActual.idEmpresa}});
    Llenar(DBLEstados, QStringLiteral("SELECT idEstadoSeguimiento, Descripcion FROM SL_EstadosSeguimiento ORDER BY idEstadoSeguimiento"));
    SetTitulo(Reglas::Titulo(modo));
    setWindowTitle(Titulo());
    if (modo == u'A') {
        DTPFecha->setDate(QDate::currentDate());
        DBLUsuarios->setCurrentIndex(DBLUsuarios->findData(UsuarioActual.idUsuario));
        DBLEstados->setCurrentIndex(DBLEstados->findData(1));
        return;
    }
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
    if (v("idInmueble").toInt() > 0) {
        m_inmueble = ElegirInmueble::PorId(v("idInmueble").toInt());
        m_codigoResuelto = m_inmueble.codigo;
        ECodigoInm->setText(m_inmueble.codigo);
    }
    const int dias = v("diasRecordatorio").toInt();
    CB_Activar->setChecked(dias != 0);
    if (dias != 0) MSEDias->setValue(dias);
    MostrarInmueble();
    if (modo != u'D') return;
    DTPFecha->setEnabled(false);
    MEDetalle->setReadOnly(true);
    ECodigoInm->setReadOnly(true);
    MRespuesta->setReadOnly(true);
    BBuscarInmueble->hide();
    TBBotones->hide();
    CB_Activar->setEnabled(false);
    GBRecordatorio->setEnabled(false);
}

void TFSeguimientoDeSolicitudABM::MostrarInmueble()
{
    LDescInmueble->setText(m_inmueble.id > 0 ? m_inmueble.descripcion : Puntos);
}

// A code that finds nothing and a picker cancelled leave no property held:
// the follow-up cannot keep an earlier property under a code that no longer
// names it (OK then refuses the unresolved code).
void TFSeguimientoDeSolicitudABM::ECodigoInmExit()
{
    const QString codigo = ECodigoInm->text().trimmed();
    if (codigo.isEmpty()) {
        m_inmueble = {};
        m_codigoResuelto.clear();
        return MostrarInmueble();
    }
    if (m_inmueble.id > 0 && codigo.compare(m_codigoResuelto, Qt::CaseInsensitive) == 0) return MostrarInmueble();
    m_inmueble = ElegirInmueble::PorCodigo(this, codigo, m_modo);
    m_codigoResuelto = m_inmueble.id > 0 ? m_inmueble.codigo : QString();
    if (m_inmueble.id > 0) ECodigoInm->setText(m_inmueble.codigo);
    MostrarInmueble();
}

void TFSeguimientoDeSolicitudABM::SetCodigoInmueble(const QString &codigo)
{
    ECodigoInm->setText(codigo);
    ECodigoInmExit();
}

void TFSeguimientoDeSolicitudABM::ABuscarInmuebleExecute()
{
    const TInmuebleElegido e = ElegirInmueble::Elegir(this);
    if (e.id <= 0) return;
    m_inmueble = e;
    m_codigoResuelto = e.codigo;
    ECodigoInm->setText(e.codigo);
    MostrarInmueble();
}

void TFSeguimientoDeSolicitudABM::AVerDetalleInmuebleExecute()
{
    if (!TieneInmueble() || m_inmueble.id <= 0) return;
    RegistroClientes::AbrirInmuebleABM(this, {.modo = TModoInmuebleABM::Detalle, .idInmueble = m_inmueble.id});
}

bool TFSeguimientoDeSolicitudABM::TieneInmueble() const { return !ECodigoInm->text().trimmed().isEmpty(); }
int TFSeguimientoDeSolicitudABM::GetDiasRecordatorio() const { return CB_Activar->isChecked() ? MSEDias->value() : 0; }

Reglas::TSeguimiento TFSeguimientoDeSolicitudABM::Seguimiento() const
{
    Reglas::TSeguimiento s;
    s.fecha = DTPFecha->date();
    s.detalle = MEDetalle->text();
    s.idInmueble = TieneInmueble() ? m_inmueble.id : 0;
    s.codigo = m_inmueble.codigo;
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
    ECodigoInmExit();
    const int id = TieneInmueble() ? m_inmueble.id : 0;
    if (MostrarErrores(Reglas::Validar(MEDetalle->text(), ECodigoInm->text(), id))) return;
    accept();
}
