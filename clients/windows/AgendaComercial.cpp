/*
 * Shows commercial events and handed-over tasks in five tabs, beside a calendar and two counters
 * that lead to the task tabs. A Refrescar method queries the rules, keeps the rows in a list
 * member and fills the grid in the same order, so EventoDe and TareaDe can turn the grid's current
 * row into a record. The date flows from the calendar through ACambioFechaExecute to the day, week
 * and general lists. Event actions share a few helpers that take the refresher to run as a member
 * pointer, and ActualizarAcciones recomputes what is enabled after each reload.
 */
#include "clients/windows/AgendaComercial.h"
#include "widgets/CombosCatalogo.h"
#include "widgets/Escritura.h"
#include "base/Funciones.h"
#include "clients/rules/Agenda.h"
#include "clients/windows/DetallesDerivacionTarea.h"
#include "clients/windows/DevolverTarea.h"
#include "clients/windows/EventoAgendaABM.h"
#include "clients/windows/GrillaAgenda.h"
#include "session/Globales.h"
#include "widgets/DialogoBase.h"
#include "widgets/Guardado.h"
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Shared by the day, week, general and handed-over task deletions; the overdue list asks with its
// own wording.
const QString PreguntaEliminar = QStringLiteral("¿ Realmente desea ELIMINAR el evento seleccionado ?");
// An invalid date gives an empty string, so a task without an answer date shows a blank cell.
QString Texto(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// Being overdue changes the icon of a pending event only; a finished or cancelled one keeps its
// own. The switch mixes event and derivation states, so Devuelta must differ in value from the
// event states listed or it will not compile.
TGrillaAgenda::TIcono Icono(int idEstado, bool vencido)
{
    switch (idEstado) {
    case EstadoEvento::Pendiente: return vencido ? TGrillaAgenda::TIcono::Vencido : TGrillaAgenda::TIcono::Pendiente;
    case EstadoEvento::Finalizado: return TGrillaAgenda::TIcono::Finalizado;
    case EstadoEvento::Cancelado:
    case EstadoEvento::Derivada:
    case EstadoDerivacion::Devuelta: return TGrillaAgenda::TIcono::Otro;
    default: return TGrillaAgenda::TIcono::Defecto;
    }
}

// The cells of an event row for the given columns.
QList<TGrillaAgenda::TFila> FilasDeEventos(const QList<TFilaAgenda> &eventos, const QStringList &columnas)
{
    QList<TGrillaAgenda::TFila> r;
    r.reserve(eventos.size());
    for (const TFilaAgenda &e : eventos) {
        TGrillaAgenda::TFila f;
        // A marker row is a placeholder and not an event; the flag tells the grid so.
        f.marcador = e.EsMarcador();
        // Overdue is recognised by the state's display text, so rewording "Vencido" in the rules
        // would also lose the icon here.
        f.icono = Icono(e.idEstado, e.estadoTexto == QLatin1String("Vencido"));
        // Cells are chosen by column title, which lets grids with different columns share this
        // function. A title without a branch still adds an empty cell, so later cells stay under
        // their own headings.
        for (const QString &c : columnas) {
            if (c == QLatin1String("Día")) f.celdas << e.nombreDia;
            else if (c == QLatin1String("Estado")) f.celdas << e.estadoTexto;
            else if (c == QLatin1String("Fecha")) f.celdas << Texto(e.fecha);
            else if (c == QLatin1String("Días")) f.celdas << (e.EsMarcador() ? QString() : QString::number(e.dias));
            else if (c == QLatin1String("Hora")) f.celdas << e.hora;
            else if (c == QLatin1String("Evento")) f.celdas << e.descripcion;
            else if (c == QLatin1String("Usuario")) f.celdas << e.usuario;
            else if (c == QLatin1String("Persona relacionada")) f.celdas << e.persona;
            else if (c == QLatin1String("Inmueble relacionado")) f.celdas << e.inmueble;
            else f.celdas << QString();
        }
        r << f;
    }
    return r;
}

// Cells are placed by position, unlike the event rows. With derivadas true a row has nine cells,
// the days being fourth; with false it has eight. Both must match the headings given in
// CrearTareasDerivadas and CrearTareasQueTeDerivaron, where t.usuario falls under "Usuario" and
// "Derivada por" respectively.
QList<TGrillaAgenda::TFila> FilasDeTareas(const QList<TFilaTarea> &tareas, bool derivadas)
{
    QList<TGrillaAgenda::TFila> r;
    for (const TFilaTarea &t : tareas) {
        TGrillaAgenda::TFila f;
        // Tasks pass false, so a late pending task keeps the ordinary pending icon.
        f.icono = Icono(t.idEstado, false);
        f.celdas << t.estadoTexto << Texto(t.fechaAlta) << Texto(t.fecha);
        if (derivadas) f.celdas << QString::number(t.dias);
        f.celdas << t.usuario << t.evento << t.contacto << Texto(t.fechaRta) << t.respuesta;
        r << f;
    }
    return r;
}

const QStringList ColumnasDia = {QStringLiteral("Estado"), QStringLiteral("Fecha"), QStringLiteral("Hora"), QStringLiteral("Evento"),
                                 QStringLiteral("Usuario"), QStringLiteral("Persona relacionada")};
// Built from ColumnasDia, so it must stay below it: constants in one source file are initialised
// in the order they are written.
const QStringList ColumnasSemana = QStringList{QStringLiteral("Día")} + ColumnasDia;
const QStringList ColumnasGeneral = {QStringLiteral("Estado"), QStringLiteral("Fecha"), QStringLiteral("Días"), QStringLiteral("Hora"),
                                     QStringLiteral("Evento"), QStringLiteral("Usuario")};

// A row of right-aligned buttons, each bound to an action. Text and enabled state follow the
// action, so ActualizarAcciones only has to change actions and never the buttons.
QWidget *Botones(QWidget *padre, std::initializer_list<QAction *> acciones)
{
    auto *w = new QWidget(padre);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addStretch(1);
    for (QAction *a : acciones) {
        auto *b = new QToolButton(w);
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        h->addWidget(b);
    }
    return w;
}
}

// The order matters: actions first, because the pages attach them; then the left panel and the
// pages; then the settings, which look up the tabs; and the date last, which makes the first load
// once every widget exists.
TFAgendaComercial::TFAgendaComercial(QWidget *parent) : TFFormBaseMDI(parent)
{
    setWindowTitle(QStringLiteral("Agenda de eventos"));
    SetTitulo(QStringLiteral("Agenda de eventos"));
    using A = TFAgendaComercial;
    AAgregarEventoVistaDiaria = Accion(QStringLiteral("Agregar"), &A::AAgregarEventoVistaDiariaExecute);
    AModificarEventoVistaDiaria = Accion(QStringLiteral("Modificar"), &A::AModificarEventoVistaDiariaExecute);
    AEliminarEventoVistaDiaria = Accion(QStringLiteral("Eliminar"), &A::AEliminarEventoVistaDiariaExecute);
    AVerDetallesEventos = Accion(QStringLiteral("Ver detalles"), &A::AVerDetallesEventosExecute);
    ADerivarTareaAD = Accion(QStringLiteral("Derivar tarea"), &A::ADerivarTareaADExecute);
    AFinalizarEvento = Accion(QStringLiteral("Finalizar evento"), &A::AFinalizarEventoExecute);
    AModificarEventoVencido = Accion(QStringLiteral("Modificar"), &A::AModificarEventoVencidoExecute);
    ADerivarTareaVencida = Accion(QStringLiteral("Derivar tarea"), &A::ADerivarTareaVencidaExecute);
    AEliminarEventoVencido = Accion(QStringLiteral("Eliminar"), &A::AEliminarEventoVencidoExecute);
    AFinalizarEventoVencido = Accion(QStringLiteral("Finalizar evento"), &A::AFinalizarEventoVencidoExecute);
    AFinalizarTodosLosEventos = Accion(QStringLiteral("Finalizar todos los eventos"), &A::AFinalizarTodosLosEventosExecute);
    AAgregarEventoSemanal = Accion(QStringLiteral("Agregar"), &A::AAgregarEventoSemanalExecute);
    AModificarEventoSemanal = Accion(QStringLiteral("Modificar"), &A::AModificarEventoSemanalExecute);
    AEliminarEventoSEmanal = Accion(QStringLiteral("Eliminar"), &A::AEliminarEventoSEmanalExecute);
    AAgregarEventoGeneral = Accion(QStringLiteral("Agregar"), &A::AAgregarEventoGeneralExecute);
    AModificarEventoGeneral = Accion(QStringLiteral("Modificar"), &A::AModificarEventoGeneralExecute);
    AEliminarEventoGeneral = Accion(QStringLiteral("Eliminar"), &A::AEliminarEventoGeneralExecute);
    AVerDetallesDerivacion = Accion(QStringLiteral("Ver detalles"), &A::AVerDetallesDerivacionExecute);
    AFinalizarDerivacion = Accion(QStringLiteral("Finalizar derivación"), &A::AFinalizarDerivacionExecute);
    AReAbrirTarea = Accion(QStringLiteral("Reabrir tarea"), &A::AReAbrirTareaExecute);
    AEliminarTQMD = Accion(QStringLiteral("Eliminar"), &A::AEliminarTQMDExecute);
    ADetallesDerivacion = Accion(QStringLiteral("Historial de respuestas"), &A::ADetallesDerivacionExecute);
    AVerDetallesTQMD = Accion(QStringLiteral("Ver detalles"), &A::AVerDetallesTQMDExecute);
    AIngresarEnAgendaTQMD = Accion(QStringLiteral("Ingresar en agenda"), &A::AIngresarEnAgendaTQMDExecute);
    ADevolverTareaTQMD = Accion(QStringLiteral("Devolver tarea "), &A::ADevolverTareaTQMDExecute);
    ADetallesDerivacionTQTD = Accion(QStringLiteral("Historial de respuestas"), &A::ADetallesDerivacionTQTDExecute);
    AActualizar = Accion(QStringLiteral("Actualizar"), &A::AActualizarExecute);
    AActualizar->setShortcut(Qt::Key_F5);
    // With the window context and the action added to the form itself, F5 works on every tab and
    // not only in the task grids that also list it.
    AActualizar->setShortcutContext(Qt::WindowShortcut);
    addAction(AActualizar);
    AirAhoy = Accion(QStringLiteral("Ir a hoy"), &A::AirAhoyExecute);
    // The actions left out only show something or move the date: details, answer history, refresh
    // and go to today.
    Escritura::Marcar({AAgregarEventoVistaDiaria, AModificarEventoVistaDiaria, AEliminarEventoVistaDiaria, ADerivarTareaAD,
                       AFinalizarEvento, AModificarEventoVencido, ADerivarTareaVencida, AEliminarEventoVencido,
                       AFinalizarEventoVencido, AFinalizarTodosLosEventos, AAgregarEventoSemanal, AModificarEventoSemanal,
                       AEliminarEventoSEmanal, AAgregarEventoGeneral, AModificarEventoGeneral, AEliminarEventoGeneral,
                       AFinalizarDerivacion, AReAbrirTarea, AEliminarTQMD, AIngresarEnAgendaTQMD, ADevolverTareaTQMD});

    auto *h = new QHBoxLayout(Cuerpo());
    h->setContentsMargins(2, 2, 2, 2);
    // Runs before the tab pages exist, so the counters are created without a target page;
    // AplicarConfiguracion sets it later.
    h->addWidget(CrearIzquierda());
    PCAgenda = new QTabWidget(Cuerpo());
    TSVistaDiaria = CrearVistaDiaria();
    TSVistaSemanal = CrearVistaSemanal();
    TSVistaGeneral = CrearVistaGeneral();
    TSTareasDerivadas = CrearTareasDerivadas();
    TSTareasQueTeDerivaron = CrearTareasQueTeDerivaron();
    PCAgenda->addTab(TSVistaDiaria, QStringLiteral("Agenda del día : "));
    PCAgenda->addTab(TSVistaSemanal, QStringLiteral("Agenda semanal"));
    PCAgenda->addTab(TSVistaGeneral, QStringLiteral("Agenda general ( todos los eventos )"));
    PCAgenda->addTab(TSTareasDerivadas, QStringLiteral("Tareas derivadas"));
    PCAgenda->addTab(TSTareasQueTeDerivaron, QStringLiteral("Tareas que te derivaron"));
    h->addWidget(PCAgenda, 1);
    // Connected after the tabs are added, because adding the first one already changes the current
    // tab. Later, entering a tab rereads its list, which lets actions refresh only the tab they
    // belong to.
    connect(PCAgenda, &QTabWidget::currentChanged, this, [this](int i) {
        QWidget *w = PCAgenda->widget(i);
        if (w == TSVistaDiaria) RefrescarDia();
        else if (w == TSVistaSemanal) RefrescarSemana();
        else if (w == TSVistaGeneral) RefrescarGeneral();
        else if (w == TSTareasDerivadas) RefrescarTareasDerivadas();
        else if (w == TSTareasQueTeDerivaron) RefrescarTareasQueTeDerivaron();
    });

    // The combo was created empty by CrearVistaGeneral. It is filled before its signal is
    // connected so that filling it runs no query; the value -1 stands for all users and is also
    // what RefrescarGeneral passes on.
    CBUsuario->addItem(QStringLiteral(" -- TODOS -- "), -1);
    for (const TUsuarioAgenda &u : Eventos::Usuarios(false)) CBUsuario->addItem(u.nombre, u.idUsuario);
    CBUsuario->setCurrentIndex(std::max(0, CBUsuario->findData(UsuarioActual.idUsuario)));
    connect(CBUsuario, &QComboBox::currentIndexChanged, this, [this] { RefrescarGeneral(); });
    AplicarConfiguracion();
    resize(1000, 640);
    // The calendar starts on today's date, so SetFecha normally finds it already selected and
    // calls the change handler directly.
    SetFecha(QDate::currentDate());
}

// Builds an action that calls a method of this form. Both the action and the connection are tied
// to the form, so neither outlives it.
QAction *TFAgendaComercial::Accion(const QString &texto, void (TFAgendaComercial::*metodo)())
{
    auto *a = new QAction(texto, this);
    connect(a, &QAction::triggered, this, [this, metodo] { (this->*metodo)(); });
    return a;
}

QWidget *TFAgendaComercial::CrearIzquierda()
{
    auto *w = new QWidget(Cuerpo());
    auto *v = new QVBoxLayout(w);
    Calendario = new QCalendarWidget(w);
    Calendario->setFirstDayOfWeek(Qt::Sunday);
    v->addWidget(Calendario);
    CBMes = ComboMeses(w);
    SEAnio = new QSpinBox(w);
    SEAnio->setRange(1900, 9999);
    auto *fila = new QHBoxLayout;
    fila->addWidget(CBMes, 1);
    fila->addWidget(SEAnio);
    v->addLayout(fila);
    auto *hoy = new QPushButton(QStringLiteral("Ir a hoy"), w);
    // Uses the action, so AirAhoy must exist before this panel is built.
    connect(hoy, &QPushButton::clicked, AirAhoy, &QAction::trigger);
    v->addWidget(hoy);
    LFecha = new QLabel(w);
    LFecha->setAlignment(Qt::AlignCenter);
    LFecha->setFrameShape(QFrame::Panel);
    v->addWidget(LFecha);
    // Creates a caption and a clickable number. The two label members are taken by reference
    // because the lambda assigns them.
    auto contador = [this, w, v](const QString &titulo, QLabel *&etiqueta, QLabel *&panel, QWidget *solapa) {
        etiqueta = new QLabel(titulo, w);
        panel = new QLabel(QStringLiteral("0"), w);
        panel->setAlignment(Qt::AlignCenter);
        panel->setFrameShape(QFrame::Panel);
        panel->setCursor(Qt::PointingHandCursor);
        // QLabel has no click signal, so the form watches the label's mouse events and eventFilter
        // opens the page stored in "solapa".
        panel->installEventFilter(this);
        panel->setProperty("solapa", QVariant::fromValue<QObject *>(solapa));
        v->addWidget(etiqueta);
        v->addWidget(panel);
    };
    contador(QStringLiteral("Tareas derivadas"), LTareasDerivadas, PCantDerivadas, nullptr);
    contador(QStringLiteral("Tareas que te derivaron"), LTareasQueTeDerivaron, PCantQueTeDerivaron, nullptr);
    v->addStretch(1);
    connect(Calendario, &QCalendarWidget::selectionChanged, this, [this] { ACambioFechaExecute(); });
    auto cambioMes = [this] {
        // Ignores the changes ACambioFechaExecute itself makes to the two boxes; only a change by
        // the user should move the calendar from here.
        if (m_cambiandoFecha) return;
        Calendario->setSelectedDate(Agenda::CambiarMes(Calendario->selectedDate(), CBMes->currentIndex() + 1, SEAnio->value()));
    };
    connect(CBMes, &QComboBox::currentIndexChanged, this, cambioMes);
    connect(SEAnio, &QSpinBox::valueChanged, this, cambioMes);
    return w;
}

QWidget *TFAgendaComercial::CrearVistaDiaria()
{
    auto *w = new QWidget(this);
    auto *v = new QVBoxLayout(w);
    DBGDia = new TGrillaAgenda(ColumnasDia, QStringLiteral("No se registran eventos "), w);
    DBGDia->Tabla->addActions({AVerDetallesEventos, ADerivarTareaAD, AFinalizarEvento});
    // The double click triggers the action and not the method, so it does nothing while the action
    // is disabled.
    connect(DBGDia, &TGrillaAgenda::DobleClic, AModificarEventoVistaDiaria, &QAction::trigger);
    v->addWidget(DBGDia, 2);
    CBSoloPendientesDia = new QCheckBox(QStringLiteral("Mostrar solo eventos pendientes"), w);
    CBSoloPendientesDia->setChecked(true);
    // The clicked signal comes only from the user; the setChecked call above does not emit it and
    // so runs no query.
    connect(CBSoloPendientesDia, &QCheckBox::clicked, this, [this] { RefrescarDia(); });
    auto *fila = new QHBoxLayout;
    fila->addWidget(CBSoloPendientesDia);
    fila->addWidget(Botones(w, {AAgregarEventoVistaDiaria, AModificarEventoVistaDiaria, AEliminarEventoVistaDiaria}), 1);
    v->addLayout(fila);
    LVencidos = new QLabel(QStringLiteral("Eventos vencidos"), w);
    v->addWidget(LVencidos);
    DBGVencidos = new TGrillaAgenda(ColumnasDia, QStringLiteral("No se registran eventos vencidos"), w);
    DBGVencidos->Tabla->addActions({AModificarEventoVencido, ADerivarTareaVencida, AEliminarEventoVencido, AFinalizarEventoVencido,
                                    AFinalizarTodosLosEventos});
    connect(DBGVencidos, &TGrillaAgenda::DobleClic, AModificarEventoVencido, &QAction::trigger);
    v->addWidget(DBGVencidos, 1);
    // Both grids report their selection, because whether a day event can be handed over depends on
    // the selected row.
    for (TGrillaAgenda *g : {DBGDia, DBGVencidos}) connect(g, &TGrillaAgenda::SeleccionCambiada, this, [this] { ActualizarAcciones(); });
    return w;
}

// The selection signal of this grid is not connected, since the weekly actions depend only on the
// permission to write and not on the row.
QWidget *TFAgendaComercial::CrearVistaSemanal()
{
    auto *w = new QWidget(this);
    auto *v = new QVBoxLayout(w);
    LInicioSemana = new QLabel(w);
    LFinSemana = new QLabel(w);
    auto *fila = new QHBoxLayout;
    fila->addWidget(new QLabel(QStringLiteral("Inicio semana"), w));
    fila->addWidget(LInicioSemana);
    fila->addWidget(new QLabel(QStringLiteral("Fin semana"), w));
    fila->addWidget(LFinSemana);
    fila->addStretch(1);
    v->addLayout(fila);
    DBGSemana = new TGrillaAgenda(ColumnasSemana, QStringLiteral("No se registran eventos"), w);
    connect(DBGSemana, &TGrillaAgenda::DobleClic, AModificarEventoSemanal, &QAction::trigger);
    v->addWidget(DBGSemana, 1);
    CBSoloPendientesSemana = new QCheckBox(QStringLiteral("Mostrar solo eventos pendientes"), w);
    CBSoloPendientesSemana->setChecked(true);
    connect(CBSoloPendientesSemana, &QCheckBox::clicked, this, [this] { RefrescarSemana(); });
    auto *pie = new QHBoxLayout;
    pie->addWidget(CBSoloPendientesSemana);
    pie->addWidget(Botones(w, {AAgregarEventoSemanal, AModificarEventoSemanal, AEliminarEventoSEmanal}), 1);
    v->addLayout(pie);
    return w;
}

// Only creates the user combo; the constructor fills and connects it. As in the weekly tab, no
// action here depends on the selected row.
QWidget *TFAgendaComercial::CrearVistaGeneral()
{
    auto *w = new QWidget(this);
    auto *v = new QVBoxLayout(w);
    auto *fila = new QHBoxLayout;
    CBUsuario = new QComboBox(w);
    CBFinalizados = new QCheckBox(QStringLiteral("Mostrar eventos finalizados"), w);
    CBCancelados = new QCheckBox(QStringLiteral("Mostrar eventos cancelados"), w);
    fila->addWidget(new QLabel(QStringLiteral("Usuario:"), w));
    fila->addWidget(CBUsuario);
    fila->addWidget(CBFinalizados);
    fila->addWidget(CBCancelados);
    fila->addStretch(1);
    v->addLayout(fila);
    for (QCheckBox *c : {CBFinalizados, CBCancelados}) connect(c, &QCheckBox::clicked, this, [this] { RefrescarGeneral(); });
    DBGGeneral = new TGrillaAgenda(ColumnasGeneral, QStringLiteral("No se registran eventos"), w);
    connect(DBGGeneral, &TGrillaAgenda::DobleClic, AModificarEventoGeneral, &QAction::trigger);
    v->addWidget(DBGGeneral, 1);
    v->addWidget(Botones(w, {AAgregarEventoGeneral, AModificarEventoGeneral, AEliminarEventoGeneral}));
    return w;
}

QWidget *TFAgendaComercial::CrearTareasDerivadas()
{
    auto *w = new QWidget(this);
    auto *v = new QVBoxLayout(w);
    // These nine headings must keep the order of the cells FilasDeTareas adds when derivadas is
    // true.
    DBGTareasDerivadas = new TGrillaAgenda(
        {QStringLiteral("Estado"), QStringLiteral("Fecha Alta"), QStringLiteral("Fecha Tarea"), QStringLiteral("Días"),
         QStringLiteral("Usuario"), QStringLiteral("Evento"), QStringLiteral("Contacto"), QStringLiteral("Ultima Fecha Rta"),
         QStringLiteral("Ultima Respuesta")},
        QStringLiteral("No se registran tareas derivadas"), w);
    // In spite of its suffix, AEliminarTQMD belongs to this grid: its method reads the selected
    // row of TareasDerivadas.
    DBGTareasDerivadas->Tabla->addActions(
        {AVerDetallesDerivacion, AFinalizarDerivacion, AReAbrirTarea, AEliminarTQMD, ADetallesDerivacion, AActualizar});
    connect(DBGTareasDerivadas, &TGrillaAgenda::DobleClic, AVerDetallesDerivacion, &QAction::trigger);
    connect(DBGTareasDerivadas, &TGrillaAgenda::SeleccionCambiada, this, [this] { ActualizarAcciones(); });
    v->addWidget(DBGTareasDerivadas, 1);
    CBTDFinalizadas = new QCheckBox(QStringLiteral("Mostrar tareas finalizadas"), w);
    connect(CBTDFinalizadas, &QCheckBox::clicked, this, [this] { RefrescarTareasDerivadas(); });
    v->addWidget(CBTDFinalizadas);
    return w;
}

QWidget *TFAgendaComercial::CrearTareasQueTeDerivaron()
{
    auto *w = new QWidget(this);
    auto *v = new QVBoxLayout(w);
    // Eight headings, for the rows FilasDeTareas builds with derivadas false: there is no days
    // column.
    DBGTareasQueTeDerivaron = new TGrillaAgenda(
        {QStringLiteral("Estado"), QStringLiteral("Fecha Alta"), QStringLiteral("Fecha Tarea"), QStringLiteral("Derivada por"),
         QStringLiteral("Evento"), QStringLiteral("Contacto"), QStringLiteral("Fecha Rta"), QStringLiteral("Respuesta")},
        QStringLiteral("No se registran tareas derivadas"), w);
    DBGTareasQueTeDerivaron->Tabla->addActions(
        {AVerDetallesTQMD, AIngresarEnAgendaTQMD, ADevolverTareaTQMD, ADetallesDerivacionTQTD, AActualizar});
    connect(DBGTareasQueTeDerivaron, &TGrillaAgenda::DobleClic, AVerDetallesTQMD, &QAction::trigger);
    connect(DBGTareasQueTeDerivaron, &TGrillaAgenda::SeleccionCambiada, this, [this] { ActualizarAcciones(); });
    v->addWidget(DBGTareasQueTeDerivaron, 1);
    CBTQTDFinalizadas = new QCheckBox(QStringLiteral("Mostrar tareas finalizadas"), w);
    connect(CBTQTDFinalizadas, &QCheckBox::clicked, this, [this] { RefrescarTareasQueTeDerivaron(); });
    v->addWidget(CBTQTDFinalizadas);
    return w;
}

// One company setting hides the whole task side together: counters, the two hand-over actions and
// both task tabs. It needs the pages already added, since it looks up their tab indexes.
void TFAgendaComercial::AplicarConfiguracion()
{
    const bool tareas = ParametrosEmpresa.verTareasDerivadas;
    for (QWidget *w : std::initializer_list<QWidget *>{LTareasDerivadas, LTareasQueTeDerivaron, PCantDerivadas, PCantQueTeDerivaron})
        w->setVisible(tareas);
    ADerivarTareaAD->setVisible(tareas);
    ADerivarTareaVencida->setVisible(tareas);
    PCAgenda->setTabVisible(PCAgenda->indexOf(TSTareasDerivadas), tareas);
    PCAgenda->setTabVisible(PCAgenda->indexOf(TSTareasQueTeDerivaron), tareas);
    // Gives the counters their target pages, which did not exist when CrearIzquierda made the
    // labels.
    PCantDerivadas->setProperty("solapa", QVariant::fromValue<QObject *>(TSTareasDerivadas));
    PCantQueTeDerivaron->setProperty("solapa", QVariant::fromValue<QObject *>(TSTareasQueTeDerivaron));
}

// A mouse release on a counter switches to its page and is consumed; every other event goes on to
// the base class.
bool TFAgendaComercial::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonRelease && (o == PCantDerivadas || o == PCantQueTeDerivaron)) {
        PCAgenda->setCurrentWidget(qobject_cast<QWidget *>(o->property("solapa").value<QObject *>()));
        return true;
    }
    return TFFormBaseMDI::eventFilter(o, e);
}

QDate TFAgendaComercial::Hoy() const { return m_hoy.isValid() ? m_hoy : QDate::currentDate(); }

// Selecting the date already shown emits no signal, so the handler is called directly and the
// lists are still reread.
void TFAgendaComercial::SetFecha(const QDate &fecha)
{
    if (Calendario->selectedDate() == fecha) ACambioFechaExecute();
    else Calendario->setSelectedDate(fecha);
}

QDate TFAgendaComercial::Fecha() const { return Calendario->selectedDate(); }

void TFAgendaComercial::ACambioFechaExecute()
{
    const QDate d = Calendario->selectedDate();
    // Setting the month and the year fires two separate signals. Going from 10 January 2024 to 5
    // February 2025, the first would ask for February 2024 while the year box was still old; the
    // flag makes cambioMes ignore both.
    m_cambiandoFecha = true;
    CBMes->setCurrentIndex(d.month() - 1);
    SEAnio->setValue(d.year());
    m_cambiandoFecha = false;
    LFecha->setText(Texto(d));
    // The task lists need no call here: RefrescarDia reads them when the company uses them.
    RefrescarDia();
    RefrescarSemana();
    RefrescarGeneral();
}

void TFAgendaComercial::AirAhoyExecute() { SetFecha(Hoy()); }

// Refreshes more than the day grid: also the overdue list, the tab title and, if the setting is
// on, both task lists with their counters. That is why actions on overdue events and tasks taken
// into the agenda use it as their refresher.
void TFAgendaComercial::RefrescarDia()
{
    const QDate d = Fecha();
    EventosDia = AgendaComercial::EventosDelDia(d, CBSoloPendientesDia->isChecked(), Hoy());
    DBGDia->SetTextoVacio(QStringLiteral("No se registran eventos para el día ") + Texto(d));
    DBGDia->Llenar(FilasDeEventos(EventosDia, ColumnasDia));
    // Overdue is measured against Hoy(), not the calendar date, so moving through the calendar
    // does not change which events count as overdue.
    EventosVencidos = AgendaComercial::EventosVencidos(Hoy());
    DBGVencidos->Llenar(FilasDeEventos(EventosVencidos, ColumnasDia));
    PCAgenda->setTabText(PCAgenda->indexOf(TSVistaDiaria), QStringLiteral("Agenda del día: ") + Texto(d));
    LVencidos->setText(QStringLiteral("Eventos vencidos al ") + Texto(Hoy()));
    if (ParametrosEmpresa.verTareasDerivadas) {
        RefrescarTareasDerivadas();
        RefrescarTareasQueTeDerivaron();
    }
    ActualizarAcciones();
}

// The labels show the bounds Eventos::Semana gives for the selected date, while the query receives
// the date itself; both must agree on where a week starts.
void TFAgendaComercial::RefrescarSemana()
{
    const auto [inicio, fin] = Eventos::Semana(Fecha());
    LInicioSemana->setText(Texto(inicio));
    LFinSemana->setText(Texto(fin));
    EventosSemana = AgendaComercial::EventosDeLaSemana(Fecha(), CBSoloPendientesSemana->isChecked(), Hoy());
    DBGSemana->Llenar(FilasDeEventos(EventosSemana, ColumnasSemana));
    ActualizarAcciones();
}

// Depends on the user, the two check boxes and today, but not on the calendar date; a date change
// simply rereads the same selection.
void TFAgendaComercial::RefrescarGeneral()
{
    EventosGenerales = AgendaComercial::EventosGenerales(CBUsuario->currentData().toInt(), CBFinalizados->isChecked(),
                                                         CBCancelados->isChecked(), Hoy());
    DBGGeneral->Llenar(FilasDeEventos(EventosGenerales, ColumnasGeneral));
    ActualizarAcciones();
}

void TFAgendaComercial::RefrescarTareasDerivadas()
{
    TareasDerivadas = AgendaComercial::TareasDerivadas(CBTDFinalizadas->isChecked(), Hoy());
    DBGTareasDerivadas->Llenar(FilasDeTareas(TareasDerivadas, true));
    // Counts the rows listed, so showing finished tasks can raise the number in the side panel
    // too.
    MostrarContador(PCantDerivadas, int(TareasDerivadas.size()));
    ActualizarAcciones();
}

void TFAgendaComercial::RefrescarTareasQueTeDerivaron()
{
    TareasQueTeDerivaron = AgendaComercial::TareasQueTeDerivaron(CBTQTDFinalizadas->isChecked(), Hoy());
    DBGTareasQueTeDerivaron->Llenar(FilasDeTareas(TareasQueTeDerivaron, false));
    MostrarContador(PCantQueTeDerivaron, int(TareasQueTeDerivaron.size()));
    ActualizarAcciones();
}

// Reads every tab, including the hidden ones. The two task lists are called explicitly because
// RefrescarDia skips them when the setting is off.
void TFAgendaComercial::AActualizarExecute()
{
    RefrescarDia();
    RefrescarSemana();
    RefrescarGeneral();
    RefrescarTareasDerivadas();
    RefrescarTareasQueTeDerivaron();
}

// A count above zero is shown white on red to draw attention; zero goes back to a plain white
// background.
void TFAgendaComercial::MostrarContador(QLabel *panel, int cantidad)
{
    panel->setText(AgendaComercial::TextoContador(cantidad));
    panel->setStyleSheet(cantidad > 0 ? QStringLiteral("background-color: red; color: white;") : QStringLiteral("background-color: white;"));
}

// Called after each reload and on selection changes in the day, overdue and task grids. It must
// run after the list members are replaced, since it reads the state of the current row from them.
void TFAgendaComercial::ActualizarAcciones()
{
    const bool escribe = AgendaComercial::PuedeEscribir();
    // These depend only on the permission to write; their methods deal with a missing selection
    // themselves.
    for (QAction *a : {AAgregarEventoVistaDiaria, AModificarEventoVistaDiaria, AEliminarEventoVistaDiaria, AModificarEventoVencido,
                       AEliminarEventoVencido, AFinalizarEventoVencido, AFinalizarTodosLosEventos, ADerivarTareaVencida,
                       AAgregarEventoSemanal, AModificarEventoSemanal, AEliminarEventoSEmanal, AAgregarEventoGeneral,
                       AModificarEventoGeneral, AEliminarEventoGeneral, AEliminarTQMD})
        a->setEnabled(escribe);
    const int dia = DBGDia->FilaActual();
    const bool diaPendiente = dia >= 0 && dia < EventosDia.size() && EventosDia[dia].idEstado == EstadoEvento::Pendiente;
    // With no row selected the action stays enabled, so using it gives the message that nothing is
    // selected. With a row, only a pending event can be handed over: a finished one disables it.
    ADerivarTareaAD->setEnabled(escribe && (dia < 0 || diaPendiente));
    AFinalizarEvento->setEnabled(escribe);
    const TFilaTarea *td = TareaDe(DBGTareasDerivadas, TareasDerivadas);
    // A missing selection again leaves the action enabled. A finished derivation cannot be
    // finished twice, and only a returned one can be reopened: a pending task enables the first
    // and disables the second.
    AFinalizarDerivacion->setEnabled(escribe && (!td || td->idEstado != EstadoDerivacion::Finalizado));
    AReAbrirTarea->setEnabled(escribe && (!td || td->idEstado == EstadoDerivacion::Devuelta));
    const TFilaTarea *tq = TareaDe(DBGTareasQueTeDerivaron, TareasQueTeDerivaron);
    // Taking a received task into the agenda and returning it share this condition: any state but
    // finished.
    const bool tqAbierta = !tq || tq->idEstado != EstadoDerivacion::Finalizado;
    AIngresarEnAgendaTQMD->setEnabled(escribe && tqAbierta);
    ADevolverTareaTQMD->setEnabled(escribe && tqAbierta);
}

// Gives 0 when there is no current row or the index is outside the list. Callers treat zero or
// less as no event, so they need no separate test.
int TFAgendaComercial::EventoDe(const TGrillaAgenda *grilla, const QList<TFilaAgenda> &filas) const
{
    const int f = grilla->FilaActual();
    return f >= 0 && f < filas.size() ? filas[f].idEvento : 0; // a placeholder row is no event
}

// The pointer leads into the list member and is valid only until a refresher replaces that list.
// Callers therefore use it, or copy the ids they need, before refreshing.
const TFilaTarea *TFAgendaComercial::TareaDe(const TGrillaAgenda *grilla, const QList<TFilaTarea> &filas) const
{
    const int f = grilla->FilaActual();
    return f >= 0 && f < filas.size() ? &filas[f] : nullptr;
}

// The -1 takes the place of an event id for a new event, which starts on the calendar's date.
// Nothing is written here: an accepted dialog is reported to Refrescar as already saved.
void TFAgendaComercial::AgregarEvento(void (TFAgendaComercial::*refrescar)())
{
    TFEventoAgendaABM d(this);
    d.Inicializar(u'A', -1);
    d.SetFecha(Fecha());
    if (d.exec() == QDialog::Accepted) Refrescar(refrescar, true);
}

// Opens the dialog in the mode of the letter: 'M' to modify, 'D' for details, 'X' to hand over,
// 'C' to take a received task into the agenda. A null refrescar skips the reread, and a null
// grilla leaves the selection alone.
void TFAgendaComercial::AbrirEvento(QChar modo, int idEvento, TGrillaAgenda *grilla, void (TFAgendaComercial::*refrescar)())
{
    if (idEvento <= 0) {
        MensajeInformacion(Eventos::MensajeNoSeleccion);
        return;
    }
    // Taken before the dialog, because a refresh refills the grid; the row is put back by position
    // even after a cancel.
    const int posicion = grilla ? grilla->FilaActual() : -1;
    TFEventoAgendaABM d(this);
    d.Inicializar(modo, idEvento);
    if (d.exec() == QDialog::Accepted && refrescar) Refrescar(refrescar, true);
    if (grilla) grilla->SetFilaActual(posicion);
}

// Without an event it returns silently, where AbrirEvento would show a message.
void TFAgendaComercial::EliminarEvento(int idEvento, const QString &pregunta, void (TFAgendaComercial::*refrescar)())
{
    if (idEvento <= 0) return;
    if (!Confirmar(pregunta)) return;
    // The transaction runs first, as an argument, and its result tells Refrescar whether a save
    // came before; the list is reread even if the deletion failed.
    Refrescar(refrescar, TFDialogoBase::GuardarEnTransaccion([&] { Eventos::Eliminar(idEvento); }));
}

void TFAgendaComercial::Refrescar(void (TFAgendaComercial::*refrescar)(), bool guardado)
{
    // Read again once connected when the connection was lost just after
    // the save; a failure is told, never let out of the action.
    Guardado::Releer([this, refrescar] { (this->*refrescar)(); }, guardado);
}

// Serves both the day and the overdue grid. RefrescarDia reloads the two, so an overdue event
// finished here is read again in either list.
void TFAgendaComercial::FinalizarEvento(int idEvento)
{
    if (idEvento <= 0) return;
    if (!Confirmar(QStringLiteral("¿Confirma FINALIZAR el evento seleccionado?"))) return;
    const bool finalizado = TFDialogoBase::GuardarEnTransaccion([&] { Eventos::Finalizar(idEvento); });
    if (finalizado) MensajeInformacion(Eventos::MensajeFinalizado);
    Refrescar(&TFAgendaComercial::RefrescarDia, finalizado);
}

void TFAgendaComercial::AAgregarEventoVistaDiariaExecute() { AgregarEvento(&TFAgendaComercial::RefrescarDia); }
void TFAgendaComercial::AModificarEventoVistaDiariaExecute()
{
    AbrirEvento(u'M', EventoDe(DBGDia, EventosDia), DBGDia, &TFAgendaComercial::RefrescarDia);
}
void TFAgendaComercial::AEliminarEventoVistaDiariaExecute()
{
    EliminarEvento(EventoDe(DBGDia, EventosDia), PreguntaEliminar, &TFAgendaComercial::RefrescarDia);
}
// Details change nothing, so neither a grid nor a refresher is passed.
void TFAgendaComercial::AVerDetallesEventosExecute() { AbrirEvento(u'D', EventoDe(DBGDia, EventosDia), nullptr, nullptr); }
void TFAgendaComercial::ADerivarTareaADExecute()
{
    AbrirEvento(u'X', EventoDe(DBGDia, EventosDia), DBGDia, &TFAgendaComercial::RefrescarDia);
}
void TFAgendaComercial::AFinalizarEventoExecute() { FinalizarEvento(EventoDe(DBGDia, EventosDia)); }
void TFAgendaComercial::AModificarEventoVencidoExecute()
{
    // No grid is passed, so the overdue selection is not put back after the refresh, unlike in the
    // day grid.
    AbrirEvento(u'M', EventoDe(DBGVencidos, EventosVencidos), nullptr, &TFAgendaComercial::RefrescarDia);
}
void TFAgendaComercial::ADerivarTareaVencidaExecute()
{
    AbrirEvento(u'X', EventoDe(DBGVencidos, EventosVencidos), DBGVencidos, &TFAgendaComercial::RefrescarDia);
}
void TFAgendaComercial::AEliminarEventoVencidoExecute()
{
    EliminarEvento(EventoDe(DBGVencidos, EventosVencidos), QStringLiteral("¿Confirma ELIMINAR el evento seleccionado?"),
                   &TFAgendaComercial::RefrescarDia);
}
void TFAgendaComercial::AFinalizarEventoVencidoExecute() { FinalizarEvento(EventoDe(DBGVencidos, EventosVencidos)); }
// Acts on every overdue event listed, whatever row is selected.
void TFAgendaComercial::AFinalizarTodosLosEventosExecute()
{
    if (EventosVencidos.isEmpty()) return;
    if (!Confirmar(QStringLiteral("¿Confirma FINALIZAR TODOS los eventos vencidos?"))) return;
    QList<int> ids;
    // The ids are copied out first, so the write does not depend on the list that the refresh
    // replaces.
    for (const TFilaAgenda &e : EventosVencidos) ids << e.idEvento;
    int fallidos = 0;
    // FinalizarTodos returns how many could not be finished. That is separate from the
    // transaction's own result: it can succeed with fallidos at 2, and the message then reports
    // those two.
    const bool finalizados = TFDialogoBase::GuardarEnTransaccion([&] { fallidos = Eventos::FinalizarTodos(ids); });
    if (finalizados) MensajeInformacion(Eventos::MensajeFinalizarTodos(fallidos));
    Refrescar(&TFAgendaComercial::RefrescarDia, finalizados);
}
// Refreshes only the weekly list; the other tabs reread theirs when they are entered.
void TFAgendaComercial::AAgregarEventoSemanalExecute() { AgregarEvento(&TFAgendaComercial::RefrescarSemana); }
void TFAgendaComercial::AModificarEventoSemanalExecute()
{
    AbrirEvento(u'M', EventoDe(DBGSemana, EventosSemana), DBGSemana, &TFAgendaComercial::RefrescarSemana);
}
void TFAgendaComercial::AEliminarEventoSEmanalExecute()
{
    EliminarEvento(EventoDe(DBGSemana, EventosSemana), PreguntaEliminar, &TFAgendaComercial::RefrescarSemana);
}
void TFAgendaComercial::AAgregarEventoGeneralExecute() { AgregarEvento(&TFAgendaComercial::RefrescarGeneral); }
void TFAgendaComercial::AModificarEventoGeneralExecute()
{
    AbrirEvento(u'M', EventoDe(DBGGeneral, EventosGenerales), DBGGeneral, &TFAgendaComercial::RefrescarGeneral);
}
void TFAgendaComercial::AEliminarEventoGeneralExecute()
{
    EliminarEvento(EventoDe(DBGGeneral, EventosGenerales), PreguntaEliminar, &TFAgendaComercial::RefrescarGeneral);
}

void TFAgendaComercial::AVerDetallesDerivacionExecute()
{
    const TFilaTarea *t = TareaDe(DBGTareasDerivadas, TareasDerivadas);
    // With no task selected the id is 0, and AbrirEvento answers with the message that nothing is
    // selected.
    AbrirEvento(u'D', t ? t->idEvento : 0, nullptr, nullptr);
}

void TFAgendaComercial::AFinalizarDerivacionExecute()
{
    const TFilaTarea *t = TareaDe(DBGTareasDerivadas, TareasDerivadas);
    if (!t) {
        MensajeInformacion(Eventos::MensajeNoSeleccion);
        return;
    }
    if (!Confirmar(QStringLiteral("¿Confirma Finalizar la derivación?"))) return;
    // Two results are kept apart: guardada says whether the transaction went through, finalizada
    // whether the rule accepted the change. Saved but not finished means there are still pending
    // items, which gets its own message; a failed transaction skips that message.
    bool finalizada = false;
    // Copied before the transaction, so the lambda does not hold on to the row pointer.
    const int id = t->idDerivacion;
    const bool guardada = TFDialogoBase::GuardarEnTransaccion([&] { finalizada = AgendaComercial::FinalizarDerivacion(id); });
    if (guardada && !finalizada) MensajeInformacion(AgendaComercial::MensajeConPendientes);
    Refrescar(&TFAgendaComercial::RefrescarTareasDerivadas, guardada);
}

// Reopening uses the same dialog as returning a task, with Pendiente as the new state and the
// answer left optional.
void TFAgendaComercial::AReAbrirTareaExecute()
{
    const TFilaTarea *t = TareaDe(DBGTareasDerivadas, TareasDerivadas);
    if (!t) {
        MensajeInformacion(Eventos::MensajeNoSeleccion);
        return;
    }
    TFDevolverTarea d(this);
    d.Inicializar(t->idDerivacion, EstadoDerivacion::Pendiente);
    d.SetRespuestaObligatoria(false);
    if (d.exec() == QDialog::Accepted) Refrescar(&TFAgendaComercial::RefrescarTareasDerivadas, true);
}

// Deletes the derivation by its own id and not by the event's. A missing selection and a refused
// question both end quietly, without a refresh.
void TFAgendaComercial::AEliminarTQMDExecute()
{
    const TFilaTarea *t = TareaDe(DBGTareasDerivadas, TareasDerivadas);
    if (!t || !Confirmar(PreguntaEliminar)) return;
    const int id = t->idDerivacion;
    Refrescar(&TFAgendaComercial::RefrescarTareasDerivadas,
              TFDialogoBase::GuardarEnTransaccion([&] { AgendaComercial::EliminarDerivacion(id); }));
}

// Shared by both task grids. It only shows the answers, so no list is reread, and without a task
// it does nothing.
void TFAgendaComercial::Historial(const TFilaTarea *t)
{
    if (!t) return;
    TFDetallesDerivacionTarea d(this);
    d.Inicializar(t->idDerivacion, t->evento);
    d.exec();
}

void TFAgendaComercial::ADetallesDerivacionExecute() { Historial(TareaDe(DBGTareasDerivadas, TareasDerivadas)); }
void TFAgendaComercial::ADetallesDerivacionTQTDExecute() { Historial(TareaDe(DBGTareasQueTeDerivaron, TareasQueTeDerivaron)); }

void TFAgendaComercial::AVerDetallesTQMDExecute()
{
    const TFilaTarea *t = TareaDe(DBGTareasQueTeDerivaron, TareasQueTeDerivaron);
    AbrirEvento(u'D', t ? t->idEvento : 0, nullptr, nullptr);
}

void TFAgendaComercial::AIngresarEnAgendaTQMDExecute()
{
    const TFilaTarea *t = TareaDe(DBGTareasQueTeDerivaron, TareasQueTeDerivaron);
    // RefrescarDia is the refresher because the event may now belong to the day list; it also
    // rereads the task lists when the setting is on.
    AbrirEvento(u'C', t ? t->idEvento : 0, nullptr, &TFAgendaComercial::RefrescarDia);
}

void TFAgendaComercial::ADevolverTareaTQMDExecute()
{
    const TFilaTarea *t = TareaDe(DBGTareasQueTeDerivaron, TareasQueTeDerivaron);
    if (!t) {
        MensajeInformacion(Eventos::MensajeNoSeleccion);
        return;
    }
    TFDevolverTarea d(this);
    d.Inicializar(t->idDerivacion, EstadoDerivacion::Devuelta);
    // Whether an answer must be written depends on the task itself, through recibirRta, whereas
    // reopening never requires one.
    d.SetRespuestaObligatoria(t->recibirRta);
    if (d.exec() == QDialog::Accepted) RefrescarTareasQueTeDerivaron();
}
