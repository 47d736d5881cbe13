/*
 * Shows the alarms of a contract in a grid over a row cache. Adding, modifying and deleting change
 * only the cached rows, which are written together on accept, while deactivating an alarm writes
 * at once. Inicializar has to supply the contract first; until then the handlers that need it do
 * nothing. The same window also serves as a read-only notice of activated alarms, and the
 * ListaDeAlarmas functions at the end build its panel, grid and buttons.
 */
#include "contracts/windows/AlarmasDeAlquiler.h"
#include "widgets/GrillaDeLectura.h"
#include "widgets/Guardado.h"
#include "contracts/windows/AlarmaAlquilerABM.h"
#include "contracts/windows/FormatoContratos.h"
#include "contracts/rules/AlarmasDeAlquiler.h"
#include "contracts/rules/Alquiler.h"
#include "contracts/rules/FuncionesAlquiler.h"
#include "db/EstadoConexion.h"
#include "db/FilasEnCache.h"
#include "base/Funciones.h"
#include "widgets/Escritura.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace A = AlarmasDeAlquiler;

TFAlarmasDeAlquiler::TFAlarmasDeAlquiler(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    SetTitulo(QStringLiteral("Alarmas"));
    setWindowTitle(Titulo());
    m_filas = new TFilasEnCache(this);
    A::Configurar(*m_filas);
    auto *raiz = new QVBoxLayout(Cuerpo());
    PAlarmasActivadas = ListaDeAlarmas::Panel(Cuerpo());
    raiz->addWidget(PAlarmasActivadas);
    auto *f = new QFormLayout;
    LInmueble = new QLabel(Cuerpo());
    LPropietario = new QLabel(Cuerpo());
    LInquilino = new QLabel(Cuerpo());
    f->addRow(QStringLiteral("Inmueble:"), LInmueble);
    f->addRow(QStringLiteral("Propietario:"), LPropietario);
    f->addRow(QStringLiteral("Inquilino:"), LInquilino);
    raiz->addLayout(f);
    DBGAlarmas = ListaDeAlarmas::Grilla(Cuerpo(), m_filas, 1);
    DBGAlarmas->setContextMenuPolicy(Qt::ActionsContextMenu);
    ADesactivarAlarma = new QAction(QStringLiteral("Desactivar Alarma"), this);
    DBGAlarmas->addAction(ADesactivarAlarma);
    Escritura::Marcar(ADesactivarAlarma); // writes at once
    raiz->addWidget(DBGAlarmas, 1);
    const auto botones = ListaDeAlarmas::Botones(Cuerpo(), [this] { AAgregarExecute(); }, [this] { AModificarExecute(); },
                                                 [this] { AEliminarExecute(); });
    BAgregar = botones.agregar;
    BModificar = botones.modificar;
    BEliminar = botones.eliminar;
    raiz->addLayout(botones.fila);
    connect(DBGAlarmas, &QAbstractItemView::doubleClicked, this, [this] { AVerDetalleExecute(); });
    connect(ADesactivarAlarma, &QAction::triggered, this, [this] { ADesactivarAlarmaExecute(); });
    // Whether an alarm can be deactivated depends on the current row and on its content, so both
    // are watched. Changing the current alarm from active to inactive, for example, alters the
    // data without moving the selection.
    connect(m_filas, &QAbstractItemModel::modelReset, this, [this] { ActualizarDesactivar(); });
    connect(m_filas, &QAbstractItemModel::dataChanged, this, [this] { ActualizarDesactivar(); });
    connect(m_filas, &QAbstractItemModel::rowsInserted, this, [this] { ActualizarDesactivar(); });
    connect(m_filas, &QAbstractItemModel::rowsRemoved, this, [this] { ActualizarDesactivar(); });
    // Connected after the grid has its model, because a view gets a new selection model whenever a
    // model is set and a connection to the earlier one would be lost.
    connect(DBGAlarmas->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { ActualizarDesactivar(); });
    resize(560, 400);
}

// Keeps the address of the contract, not a copy, so the contract must outlive the window.
void TFAlarmasDeAlquiler::Inicializar(const TAlquiler &contrato, bool soloActivas)
{
    m_alquiler = &contrato;
    LInmueble->setText(contrato.GetDescripcionInmueble());
    LPropietario->setText(contrato.GetNombrePropietario());
    LInquilino->setText(contrato.Inquilino.Nombre);
    A::Cargar(*m_filas, contrato.idAlquiler, soloActivas);
    if (m_filas->Filas() > 0) DBGAlarmas->selectRow(0);
    // The alarms of an ended contract are kept to read, not to change; so
    // are all of them while the program runs on the read-only server.
    if (Sesion::ModoLectura || !EsAlquilerActivo(contrato.idAlquiler)) SoloMirar();
    ActualizarDesactivar();
}

bool TFAlarmasDeAlquiler::TieneAlarmas() const { return m_filas->Filas() > 0; }

// Removes the ways to change rows but leaves the double click, which opens the detail read-only.
// Nothing here shows the buttons again, so the window stays in this mode.
void TFAlarmasDeAlquiler::SoloMirar()
{
    for (QPushButton *b : {BAgregar, BModificar, BEliminar}) b->hide();
    ADesactivarAlarma->setVisible(false);
    SoloCerrar(this);
}

void TFAlarmasDeAlquiler::MostrarAlarmasActivadas()
{
    SetTitulo(QStringLiteral(" Se activaron las siguientes alarmas"));
    setWindowTitle(Titulo());
    PAlarmasActivadas->show();
    // The column is named by its position, so a change in the order of the model's columns would
    // hide a different one.
    DBGAlarmas->setColumnHidden(2, true);
    SoloMirar();
}

// Gives -1 when there is no current row, since an invalid index has row -1, and also when the
// index lies past the end: with 3 rows, index 3 gives -1. Callers need only test for a negative
// value.
int TFAlarmasDeAlquiler::FilaActual() const
{
    const int fila = DBGAlarmas->currentIndex().row();
    return fila < m_filas->Filas() ? fila : -1;
}

// EstaActiva is handed -1 when no row is current, so it has to accept that value.
void TFAlarmasDeAlquiler::ActualizarDesactivar() { ADesactivarAlarma->setEnabled(A::EstaActiva(*m_filas, FilaActual())); }

void TFAlarmasDeAlquiler::AAgregarExecute()
{
    if (!m_alquiler) return;
    TFAlarmaAlquilerABM d(this);
    d.Inicializar(u'A', 0, QString(), true);
    if (d.exec() != QDialog::Accepted) return;
    // The new row is only pending in the cache; its index comes back so that it can be selected.
    const int fila = m_filas->Agregar(A::Fila(m_alquiler->idAlquiler, d.IdAlarmaGenerica(), d.DescAlarmaGenerica(), d.Detalle(), d.Activa()));
    DBGAlarmas->selectRow(fila);
}

void TFAlarmasDeAlquiler::AModificarExecute()
{
    const int fila = FilaActual();
    if (!m_alquiler || fila < 0) return;
    TFAlarmaAlquilerABM d(this);
    // The cached column "descripcion" holds the alarm's own detail text, which is what Inicializar
    // takes as its third argument. The type is passed by id.
    d.Inicializar(u'M', m_filas->Valor(fila, QStringLiteral("idAlarmaGenerica")).toInt(),
                  ComoTexto(m_filas->Valor(fila, QStringLiteral("descripcion"))), A::EstaActiva(*m_filas, fila));
    if (d.exec() != QDialog::Accepted) return;
    m_filas->Modificar(fila, A::Fila(m_alquiler->idAlquiler, d.IdAlarmaGenerica(), d.DescAlarmaGenerica(), d.Detalle(), d.Activa()));
}

void TFAlarmasDeAlquiler::AEliminarExecute()
{
    const int fila = FilaActual();
    if (fila < 0) return;
    // Takes the row out of the cache only; the database is changed when the window is accepted.
    m_filas->Eliminar(fila);
}

void TFAlarmasDeAlquiler::AVerDetalleExecute()
{
    const int fila = FilaActual();
    if (fila < 0) return;
    TFAlarmaAlquilerABM d(this);
    d.Inicializar(u'D', m_filas->Valor(fila, QStringLiteral("idAlarmaGenerica")).toInt(),
                  ComoTexto(m_filas->Valor(fila, QStringLiteral("descripcion"))), A::EstaActiva(*m_filas, fila));
    d.exec();
}

// Does not wait for the window's accept. The state is tested here again, apart from the enabling
// of the action, and a failed save returns before the rows are marked as confirmed or read again.
void TFAlarmasDeAlquiler::ADesactivarAlarmaExecute()
{
    const int fila = FilaActual();
    if (!m_alquiler || !A::EstaActiva(*m_filas, fila)) return;
    if (!GuardarEnTransaccion([&] { A::Desactivar(*m_filas, fila); })) return;
    m_filas->Confirmado();
    MensajeInformacion(QStringLiteral("Alarma desactivada correctamente."));
    // Read again once connected when the connection was lost just after the save.
    Guardado::Releer([this] { A::Cargar(*m_filas, m_alquiler->idAlquiler, true); }, true);
    // The reload asked for active alarms only, so the one just deactivated leaves the list and the
    // first remaining row is selected.
    if (m_filas->Filas() > 0) DBGAlarmas->selectRow(0);
}

void TFAlarmasDeAlquiler::AAceptarExecute()
{
    // A failed save leaves the window open with the changes still pending, so the user can try
    // again. Confirmado must follow the successful transaction; before it, unsaved rows would
    // count as stored.
    if (!GuardarEnTransaccion([&] { A::Aplicar(*m_filas); })) return;
    m_filas->Confirmado();
    accept();
}

// Created hidden, because the ordinary alarm list does not use it; MostrarAlarmasActivadas brings
// it up.
QLabel *ListaDeAlarmas::Panel(QWidget *padre)
{
    auto *panel = new QLabel(QStringLiteral("ALARMAS ACTIVADAS"), padre);
    panel->setAlignment(Qt::AlignCenter);
    panel->setStyleSheet(QStringLiteral("QLabel { background: red; color: white; font-weight: bold; padding: 6px; }"));
    panel->hide();
    return panel;
}

// estirar is the index of the column handed on as the wide one.
QTableView *ListaDeAlarmas::Grilla(QWidget *padre, QAbstractItemModel *modelo, int estirar)
{
    return NuevaVistaDeLectura(padre, modelo, {.columnaAncha = estirar, .numerosDeFila = false});
}

// The buttons belong to padre, but the row layout is created without a parent: the caller must add
// it to a layout, which then owns it. padre is also the context of the connections, so the
// callbacks are no longer called once it is destroyed.
ListaDeAlarmas::TBotones ListaDeAlarmas::Botones(QWidget *padre, const std::function<void()> &agregar,
                                                 const std::function<void()> &modificar, const std::function<void()> &eliminar)
{
    // Filled by position, so the order must follow the member order of TBotones.
    TBotones b{new QPushButton(QStringLiteral("Agregar"), padre), new QPushButton(QStringLiteral("Modificar"), padre),
               new QPushButton(QStringLiteral("Eliminar"), padre), new QHBoxLayout};
    // The rows they change are written with the list's accept.
    for (QPushButton *boton : {b.agregar, b.modificar, b.eliminar}) {
        b.fila->addWidget(boton);
        Escritura::Marcar(boton);
    }
    b.fila->addStretch(1);
    QObject::connect(b.agregar, &QPushButton::clicked, padre, agregar);
    QObject::connect(b.modificar, &QPushButton::clicked, padre, modificar);
    QObject::connect(b.eliminar, &QPushButton::clicked, padre, eliminar);
    return b;
}
