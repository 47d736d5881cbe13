/*
 * Runs one event dialog in several modes, with two separate ways to finish. Inicializar stores the
 * mode, loads the event unless it is a new one, and decides which button bar is visible. Modes
 * 'A', 'C' and 'M' end in AAceptarExecute, which writes the fields; mode 'X' adds a page where
 * receivers are gathered in m_receptores and ends in ADelegarExecute. Both store the event id in
 * m_idGuardado before accepting.
 */
#include "clients/windows/EventoAgendaABM.h"
#include "base/Error.h"
#include "clients/windows/CamposEvento.h"
#include "widgets/Mensajes.h"
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

TFEventoAgendaABM::TFEventoAgendaABM(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    Campos = new TCamposEvento(4, QStringLiteral("Título:"), QStringLiteral("Asignado a:"), Cuerpo());
    auto *raiz = new QVBoxLayout(Cuerpo());
    raiz->setContentsMargins(2, 2, 2, 2);
    raiz->addWidget(Campos);

    // The derivation page joins the tabs only to derive ('X'); until then it
    // is a hidden child of the dialog, never a loose panel over the tabs.
    TSDerivar = new QWidget(this);
    TSDerivar->hide();
    auto *g = new QGridLayout(TSDerivar);
    LBUsuarios = new QListWidget(TSDerivar);
    LBDelegar = new QListWidget(TSDerivar);
    Button1 = new QPushButton(QStringLiteral(">"), TSDerivar);
    Button2 = new QPushButton(QStringLiteral(">>"), TSDerivar);
    Button4 = new QPushButton(QStringLiteral("<<"), TSDerivar);
    auto *botones = new QVBoxLayout;
    botones->addStretch(1);
    for (QPushButton *b : {Button1, Button2, Button4}) botones->addWidget(b);
    botones->addStretch(1);
    g->addWidget(new QLabel(QStringLiteral("Usuarios"), TSDerivar), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Delegar tarea a:"), TSDerivar), 0, 2);
    g->addWidget(LBUsuarios, 1, 0);
    g->addLayout(botones, 1, 1);
    g->addWidget(LBDelegar, 1, 2);
    DTPFechaDerivacion = new QDateEdit(TSDerivar);
    DTPFechaDerivacion->setCalendarPopup(true);
    DTPFechaDerivacion->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DTPFechaDerivacion->setDate(QDate::currentDate());
    LSinUsuarios = new QLabel(QStringLiteral("No hay otros usuarios en la inmobiliaria a quienes delegar la tarea."), TSDerivar);
    LSinUsuarios->setWordWrap(true);
    LSinUsuarios->hide();
    CBRecibirRespuesta = new QCheckBox(QStringLiteral("Recibir Respuesta"), TSDerivar);
    CBRecibirRespuesta->setChecked(true);
    BDelegar = new QPushButton(QStringLiteral("Delegar tarea"), TSDerivar);
    auto *pie = new QHBoxLayout;
    pie->addWidget(new QLabel(QStringLiteral("Fecha:"), TSDerivar));
    pie->addWidget(DTPFechaDerivacion);
    pie->addWidget(CBRecibirRespuesta);
    pie->addStretch(1);
    pie->addWidget(BDelegar);
    g->addLayout(pie, 2, 0, 1, 3);
    g->addWidget(LSinUsuarios, 3, 0, 1, 3);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(BDelegar, &QPushButton::clicked, this, [this] { ADelegarExecute(); });

    // Stands in for the usual buttons in modes 'D' and 'X', where there is nothing to accept
    // through TBBotones.
    TBCerrar = new QToolBar(this);
    TBCerrar->addAction(ACerrar);
    TBCerrar->hide();
    LayoutRaiz()->addWidget(TBCerrar);
    // The assigned user is locked by default; Inicializar unlocks it only for mode 'A'.
    Campos->CBUsuario->setEnabled(false);
    resize(620, 560);
}

void TFEventoAgendaABM::Inicializar(QChar modo, int idEvento)
{
    m_modo = modo;
    Campos->SetModo(modo);
    SetTitulo(EventoAgendaABM::Titulo(modo));
    setWindowTitle(EventoAgendaABM::Titulo(modo));
    if (modo == u'A') {
        Campos->Nuevo();
        Campos->CBUsuario->setEnabled(true);
        return;
    }
    // Every mode except 'A' needs a stored event. The mode and titles are already set by now, so
    // if this raises, the dialog is only half prepared and should not be run.
    const TEvento e = Eventos::Cargar(idEvento);
    if (modo == u'C') {
        // The fields receive a copy built with today's date and the current time, not the loaded
        // event itself. Nothing is written until the user accepts.
        Campos->Cargar(Eventos::CopiaParaTarea(e, QDate::currentDate(), Eventos::HoraAhora()));
        return;
    }
    Campos->Cargar(e);
    if (modo == u'D') {
        Campos->SoloLectura();
        TBBotones->hide();
        TBCerrar->show();
    } else if (modo == u'X') {
        AbrirDerivacion();
    }
}

void TFEventoAgendaABM::SetFecha(const QDate &fecha) { Campos->SetFecha(fecha); }

void TFEventoAgendaABM::AbrirDerivacion()
{
    // LBUsuarios is filled in the same order as m_usuarios, and Button1Click relies on that to
    // turn a row into a user. Sorting or filtering one without the other would delegate to the
    // wrong person.
    m_usuarios = Eventos::Usuarios(true);
    LBUsuarios->clear();
    for (const TUsuarioAgenda &u : m_usuarios) LBUsuarios->addItem(u.nombre);
    if (!m_usuarios.isEmpty()) LBUsuarios->setCurrentRow(0);
    // A one-user agency has nobody to pass the task to: say so instead of an empty list.
    LSinUsuarios->setVisible(m_usuarios.isEmpty());
    DTPFechaDerivacion->setDate(QDate::currentDate());
    // addTab hands the page over from the dialog to the tab widget, and setCurrentWidget then
    // brings it to the front.
    Campos->PCPaginas->addTab(TSDerivar, QStringLiteral("Derivar"));
    Campos->PCPaginas->setCurrentWidget(TSDerivar);
    TBBotones->hide();
    TBCerrar->show();
}

void TFEventoAgendaABM::MostrarReceptores()
{
    // Rebuilds the whole list from m_receptores, which is the real record of who was chosen; the
    // widget is only its display.
    LBDelegar->clear();
    for (const TUsuarioAgenda &u : m_receptores.Lista()) LBDelegar->addItem(u.nombre);
}

void TFEventoAgendaABM::Button1Click()
{
    const int fila = LBUsuarios->currentRow();
    // With no row selected currentRow is -1, as when the user list is empty.
    if (fila < 0 || fila >= m_usuarios.size()) return;
    if (m_receptores.Agregar(m_usuarios[fila])) MostrarReceptores();
}

void TFEventoAgendaABM::Button2Click()
{
    m_receptores.AgregarTodos(m_usuarios);
    MostrarReceptores();
}

void TFEventoAgendaABM::Button4Click()
{
    m_receptores.Limpiar();
    MostrarReceptores();
}

void TFEventoAgendaABM::AAceptarExecute()
{
    // Modes 'D' and 'X' hide the accept bar, and this check also stops them from writing if the
    // action is triggered some other way.
    if (m_modo != u'A' && m_modo != u'C' && m_modo != u'M') return;
    const TEvento e = Campos->Leer();
    if (MostrarErrores(Eventos::Validar(e))) return;
    // The id is assigned inside the transaction, so IdGuardado should be read only after the
    // dialog was accepted.
    if (!GuardarEnTransaccion([&] { m_idGuardado = Eventos::Escribir(m_modo, e); })) return;
    accept();
}

void TFEventoAgendaABM::ADelegarExecute()
{
    if (m_modo != u'X') return;
    const TEvento e = Campos->Leer();
    // Only the description and the receivers are checked, since the remaining fields play no part
    // in deriving.
    if (MostrarErrores(EventoAgendaABM::ValidarDerivacion(e.descripcion, m_receptores.Ids()))) return;
    if (!Confirmar(EventoAgendaABM::PreguntaDerivar)) return;
    // The event's own fields are not saved here: deriving passes the event as it is stored.
    if (!GuardarEnTransaccion([&] {
            EventoAgendaABM::Derivar(e.idEvento, m_receptores.Ids(), DTPFechaDerivacion->date(), CBRecibirRespuesta->isChecked());
        }))
        return;
    MensajeInformacion(EventoAgendaABM::MensajeDerivada);
    // After deriving, IdGuardado gives the id of the event that was passed on, not that of a new
    // record.
    m_idGuardado = e.idEvento;
    accept();
}
