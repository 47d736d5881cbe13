/*
 * Keeps one list of events in step with three choices: the calendar date, the user combo and the
 * view. A date change from the calendar, the month and year boxes or the today button ends in
 * ACambioFechaExecute, which aligns the date widgets and calls AProcesarExecute, where the query
 * runs and the grid is refilled. EventosListados and the grid share row indexes, so an action
 * finds its event through the grid's current row. Writes run inside GuardarEnTransaccion, and
 * Releer then reads the list again.
 */
#include "clients/windows/Agenda.h"
#include "widgets/CombosCatalogo.h"
#include "widgets/Escritura.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "clients/windows/CamposEvento.h"
#include "clients/windows/EventoABM.h"
#include "clients/windows/GrillaAgenda.h"
#include "db/EstadoConexion.h"
#include "session/Globales.h"
#include "widgets/DialogoBase.h"
#include "widgets/Guardado.h"
#include <QCalendarWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// The order must match the cells AProcesarExecute builds for a row. AplicarVista also finds the
// "Fecha" column by this title, so a renamed heading has to change there too.
const QStringList Columnas = {QStringLiteral("Estado"), QStringLiteral("Fecha"), QStringLiteral("Hora"), QStringLiteral("Evento"),
                              QStringLiteral("Usuario"), QStringLiteral("Persona relacionada"), QStringLiteral("Inmueble relacionado")};

TGrillaAgenda::TIcono Icono(int idEstado)
{
    switch (idEstado) {
    case EstadoEvento::Pendiente: return TGrillaAgenda::TIcono::Pendiente;
    case EstadoEvento::Finalizado: return TGrillaAgenda::TIcono::Finalizado;
    case EstadoEvento::Cancelado: return TGrillaAgenda::TIcono::Otro;
    default: return TGrillaAgenda::TIcono::Defecto;
    }
}
}

// Actions come first because the buttons and the grid connect to them. The date and user signals
// are connected only after the combos are filled, so filling them runs no query; the first load
// comes from SetFecha at the end.
TFAgenda::TFAgenda(QWidget *parent) : TFFormBaseMDI(parent)
{
    setWindowTitle(QStringLiteral("Agenda de Eventos"));
    SetTitulo(QStringLiteral("Agenda de Eventos"));
    AAgregar = new QAction(QStringLiteral("Agregar"), this);
    AModificar = new QAction(QStringLiteral("Modificar"), this);
    AEliminar = new QAction(QStringLiteral("Eliminar"), this);
    AFinalizar = new QAction(QStringLiteral("Finalizar evento"), this);
    Escritura::Marcar({AAgregar, AModificar, AEliminar, AFinalizar});
    connect(AAgregar, &QAction::triggered, this, [this] { AAgregarExecute(); });
    connect(AModificar, &QAction::triggered, this, [this] { AModificarExecute(); });
    connect(AEliminar, &QAction::triggered, this, [this] { AEliminarExecute(); });
    connect(AFinalizar, &QAction::triggered, this, [this] { AFinalizarExecute(); });

    auto *h = new QHBoxLayout(Cuerpo());
    auto *izq = new QVBoxLayout;
    Calendario = new QCalendarWidget(Cuerpo());
    Calendario->setFirstDayOfWeek(Qt::Sunday);
    izq->addWidget(Calendario);
    CBMes = ComboMeses(Cuerpo());
    SEAnio = new QSpinBox(Cuerpo());
    SEAnio->setRange(1900, 9999);
    auto *fila = new QHBoxLayout;
    fila->addWidget(CBMes, 1);
    fila->addWidget(SEAnio);
    izq->addLayout(fila);
    auto *hoy = new QPushButton(QStringLiteral("Ir a hoy"), Cuerpo());
    connect(hoy, &QPushButton::clicked, this, [this] { AIrAHoyExecute(); });
    izq->addWidget(hoy);
    LDia = new QLabel(Cuerpo());
    LDia->setAlignment(Qt::AlignCenter);
    LDia->setFrameShape(QFrame::Panel);
    izq->addWidget(LDia);
    izq->addStretch(1);
    h->addLayout(izq);

    auto *der = new QVBoxLayout;
    auto *usuarios = new QHBoxLayout;
    CBUsuario = new QComboBox(Cuerpo());
    CBUsuario->addItem(QStringLiteral(" -- TODOS -- "), -1);
    for (const TUsuarioAgenda &u : Eventos::Usuarios(false)) CBUsuario->addItem(u.nombre, u.idUsuario);
    CBUsuario->setCurrentIndex(std::max(0, CBUsuario->findData(UsuarioActual.idUsuario)));
    usuarios->addWidget(new QLabel(QStringLiteral("Usuario:"), Cuerpo()));
    usuarios->addWidget(CBUsuario);
    usuarios->addStretch(1);
    der->addLayout(usuarios);
    LTitulo = new QLabel(Cuerpo());
    LTitulo->setAutoFillBackground(true);
    der->addWidget(LTitulo);
    DBGEventos = new TGrillaAgenda(Columnas, QStringLiteral("No se encontraron registros"), Cuerpo());
    // Finishing has no button of its own in this window; it is offered only through the table's
    // actions.
    DBGEventos->Tabla->addAction(AFinalizar);
    // The double click calls the method directly and not its action, so a disabled action does not
    // stop it; the ModoLectura test inside AModificarExecute does.
    connect(DBGEventos, &TGrillaAgenda::DobleClic, this, [this] { AModificarExecute(); });
    // Finishing is offered only for a pending row. The bounds test comes before the list is
    // indexed because FilaActual can be negative, or stale against a list that has just been
    // replaced by a shorter one.
    connect(DBGEventos, &TGrillaAgenda::SeleccionCambiada, this, [this] {
        const int f = DBGEventos->FilaActual();
        AFinalizar->setEnabled(!Sesion::ModoLectura && f >= 0 && f < EventosListados.size()
                               && EventosListados[f].idEstado == EstadoEvento::Pendiente);
    });
    der->addWidget(DBGEventos, 1);
    auto *botones = new QHBoxLayout;
    BAgregar = new QPushButton(QStringLiteral("Agregar"), Cuerpo());
    BEliminar = new QPushButton(QStringLiteral("Eliminar"), Cuerpo());
    BModificar = new QPushButton(QStringLiteral("Modificar"), Cuerpo());
    BOpciones = new QPushButton(QStringLiteral("Opciones"), Cuerpo());
    // Going through trigger means a disabled action also ignores its button.
    connect(BAgregar, &QPushButton::clicked, AAgregar, &QAction::trigger);
    connect(BEliminar, &QPushButton::clicked, AEliminar, &QAction::trigger);
    connect(BModificar, &QPushButton::clicked, AModificar, &QAction::trigger);
    connect(BOpciones, &QPushButton::clicked, this, [this] { AOpcionesExecute(); });
    for (QPushButton *b : {BAgregar, BEliminar, BModificar}) {
        Escritura::Marcar(b);
        botones->addWidget(b);
    }
    botones->addStretch(1);
    botones->addWidget(BOpciones);
    der->addLayout(botones);

    auto *opciones = new QGroupBox(QStringLiteral("Opciones"), Cuerpo());
    POpciones = opciones;
    auto *ov = new QHBoxLayout(opciones);
    CBVista = new QComboBox(opciones);
    // The item order is a contract: the combo index is cast straight to Agenda::TVista and back,
    // so a new view must take the same place here as in the enum.
    CBVista->addItems({QStringLiteral("Ver eventos del día"), QStringLiteral("Ver eventos del mes"), QStringLiteral("Ver eventos vencidos"),
                       QStringLiteral("Ver eventos a vencer")});
    auto *aceptar = new QPushButton(QStringLiteral("Aceptar"), opciones);
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), opciones);
    connect(aceptar, &QPushButton::clicked, this, [this] { AAceptarOpcionesExecute(); });
    Escritura::NoEscribe(aceptar); // the view's options
    connect(cancelar, &QPushButton::clicked, this, [this] { ACancelarOpcionesExecute(); });
    ov->addWidget(new QLabel(QStringLiteral("Eventos:"), opciones));
    ov->addWidget(CBVista, 1);
    ov->addWidget(aceptar);
    ov->addWidget(cancelar);
    opciones->hide();
    der->addWidget(opciones);
    h->addLayout(der, 1);

    connect(Calendario, &QCalendarWidget::selectionChanged, this, [this] { ACambioFechaExecute(); });
    // Only moves the calendar; its selectionChanged signal does the rest. Combo indexes start at
    // 0, hence the + 1: index 2 asks for month 3.
    auto cambioMes = [this] {
        if (m_cambiandoFecha) return;
        Calendario->setSelectedDate(Agenda::CambiarMes(Calendario->selectedDate(), CBMes->currentIndex() + 1, SEAnio->value()));
    };
    connect(CBMes, &QComboBox::currentIndexChanged, this, cambioMes);
    connect(SEAnio, &QSpinBox::valueChanged, this, cambioMes);
    connect(CBUsuario, &QComboBox::currentIndexChanged, this, [this] { AProcesarExecute(); });

    const int modo = Sesion::ModoInicialAgenda;
    // A stored mode outside Dia to AVencer falls back to the day view, so the cast and the combo
    // index below stay in range.
    m_vista = modo >= Agenda::Dia && modo <= Agenda::AVencer ? Agenda::TVista(modo) : Agenda::Dia;
    CBVista->setCurrentIndex(m_vista);
    AplicarVista();
    resize(1000, 600);
    SetFecha(QDate::currentDate());
}

// The calendar emits selectionChanged only when the date really changes. Asking for the date
// already selected therefore calls the handler directly, which is how the constructor gets its
// first load for today.
void TFAgenda::SetFecha(const QDate &fecha)
{
    if (Calendario->selectedDate() == fecha) ACambioFechaExecute();
    else Calendario->setSelectedDate(fecha);
}

// Adjusts the looks of the view without querying; callers load the list afterwards. The title
// colour shows only because the constructor turned on autoFillBackground for the label.
void TFAgenda::AplicarVista()
{
    LTitulo->setText(Agenda::Titulo(m_vista, Hoy()));
    QPalette p = LTitulo->palette();
    p.setColor(QPalette::Window, m_vista == Agenda::Vencidos ? QColor(Qt::red)
                                 : m_vista == Agenda::AVencer ? QColor(0xC0, 0xDC, 0xC0)
                                                              : QColor(Qt::white));
    LTitulo->setPalette(p);
    // The day label and the "Fecha" column replace each other: in the day view all rows belong to
    // the date in the label, while the other views need a date per row.
    LDia->setVisible(m_vista == Agenda::Dia);
    DBGEventos->SetColumnaVisible(QStringLiteral("Fecha"), m_vista != Agenda::Dia);
}

void TFAgenda::AProcesarExecute()
{
    // The list is replaced before the grid is filled, since the selection handler looks up the
    // state of the current row in it.
    EventosListados = Agenda::Eventos(m_vista, Calendario->selectedDate(), CBUsuario->currentData().toInt(), Hoy());
    QList<TGrillaAgenda::TFila> filas;
    for (const TFilaAgenda &e : EventosListados)
        filas << TGrillaAgenda::TFila{{e.estadoTexto, e.fecha.toString(QStringLiteral("dd/MM/yyyy")), e.hora, e.descripcion, e.usuario,
                                       e.persona, e.inmueble},
                                      Icono(e.idEstado), false};
    DBGEventos->Llenar(filas);
    const bool escribe = !Sesion::ModoLectura;
    // AFinalizar is left out because it depends on the selected row as well, and the selection
    // handler sets it.
    for (QAction *a : {AAgregar, AModificar, AEliminar}) a->setEnabled(escribe);
    for (QPushButton *b : {BAgregar, BModificar, BEliminar}) b->setEnabled(escribe);
}

void TFAgenda::ACambioFechaExecute()
{
    const QDate d = Calendario->selectedDate();
    // Blocks cambioMes while both boxes are set. Without it, moving from January 2024 to 15 March
    // 2025 would fire on the month while the year box still said 2024, and pull the calendar back
    // to that year.
    m_cambiandoFecha = true;
    CBMes->setCurrentIndex(d.month() - 1);
    SEAnio->setValue(d.year());
    m_cambiandoFecha = false;
    LDia->setText(FechaLarga(d));
    AProcesarExecute();
}

void TFAgenda::AIrAHoyExecute() { SetFecha(Hoy()); }

void TFAgenda::AOpcionesExecute() { POpciones->show(); }

void TFAgenda::AAceptarOpcionesExecute()
{
    m_vista = Agenda::TVista(CBVista->currentIndex());
    // The constructor reads this value, so an agenda opened later starts with the view accepted
    // here.
    Sesion::ModoInicialAgenda = m_vista;
    POpciones->hide();
    AplicarVista();
    AProcesarExecute();
}

// Puts the combo back to the view in use, so a discarded choice is not still selected when the
// panel is shown again.
void TFAgenda::ACancelarOpcionesExecute()
{
    CBVista->setCurrentIndex(m_vista);
    POpciones->hide();
}

bool TFAgenda::Guardar(QChar modo, const TEvento &evento)
{
    return TFDialogoBase::GuardarEnTransaccion([&] { Eventos::Escribir(modo, evento); });
}

void TFAgenda::Releer(bool guardado)
{
    // Read again once connected when the connection was lost just after
    // the save; a failure is told, never let out of the action.
    Guardado::Releer([this] { AProcesarExecute(); }, guardado);
}

void TFAgenda::AAgregarExecute()
{
    if (Sesion::ModoLectura) return;
    TFEventoABM d(this);
    d.Inicializar(u'A');
    d.Campos->SetFecha(Calendario->selectedDate());
    // The save runs only if the dialog was accepted. The list is read again even after a cancel,
    // with guardado false.
    Releer(d.exec() == QDialog::Accepted && Guardar(u'A', d.Evento()));
}

void TFAgenda::AModificarExecute()
{
    const int f = DBGEventos->FilaActual();
    if (Sesion::ModoLectura || f < 0 || f >= EventosListados.size()) return;
    TEvento e;
    try {
        // The dialog edits a freshly loaded event, not the list row. If loading throws, the
        // message is shown, the list is reread and no dialog opens.
        e = Eventos::Cargar(EventosListados[f].idEvento);
    } catch (const EZupel &x) {
        MensajeAdvertencia(x.Mensaje());
        Releer(false);
        return;
    }
    TFEventoABM d(this);
    d.Inicializar(u'M', &e);
    Releer(d.exec() == QDialog::Accepted && Guardar(u'M', d.Evento()));
    // Rereading refills the grid, so the selection is put back by position, not by event id.
    DBGEventos->SetFilaActual(f);
}

// Every path ends in Releer: a refused question or a missing row still refreshes the list, with
// guardado false.
void TFAgenda::AEliminarExecute()
{
    const int f = DBGEventos->FilaActual();
    if (!Sesion::ModoLectura && f >= 0 && f < EventosListados.size() && Confirmar(Agenda::PreguntaEliminar)) {
        const int id = EventosListados[f].idEvento;
        Releer(TFDialogoBase::GuardarEnTransaccion([&] { Eventos::Eliminar(id); }));
        return;
    }
    Releer(false);
}

// Asks for no confirmation and does not test the state itself; the selection handler is what
// limits the action to pending rows.
void TFAgenda::AFinalizarExecute()
{
    const int f = DBGEventos->FilaActual();
    if (Sesion::ModoLectura || f < 0 || f >= EventosListados.size()) return;
    const int id = EventosListados[f].idEvento;
    const bool finalizado = TFDialogoBase::GuardarEnTransaccion([&] { Eventos::Finalizar(id); });
    if (finalizado) MensajeInformacion(Eventos::MensajeFinalizado);
    Releer(finalizado);
}
