/*
 * Shows the due follow-up alarms in a read-only grid and lets the user open, switch off or print
 * them. Inicializar fills m_filas and the grid together, so a grid row number is also an index
 * into m_filas, and the row actions rely on that through FilaActual. A change made from here is
 * followed by a full reload, never by editing the grid in place. The constructor loads nothing, so
 * the caller runs Inicializar before it asks TieneRecordatorios.
 */
#include "clients/windows/AlarmasActivasSeguimientos.h"
#include "widgets/GrillaDeLectura.h"
#include "widgets/Escritura.h"
#include "base/Error.h"
#include "clients/rules/AlarmasActivasSeguimientos.h"
#include "clients/windows/ImpresionSolicitudes.h"
#include "clients/windows/SolicitudABM.h"
#include "db/DM.h"
#include "session/Globales.h"
#include "widgets/Impresion.h"
#include "widgets/VistaPrevia.h"
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace Reglas = AlarmasActivasSeguimientos;

TFAlarmasActivasSeguimientos::TFAlarmasActivasSeguimientos(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    setObjectName(QStringLiteral("FAlarmasActivasSeguimientos"));
    SetTitulo(QStringLiteral("Alarmas activas de seguimientos"));
    setWindowTitle(Titulo());
    // The inherited button bar is hidden because the window builds its own bar at the bottom, with
    // printing and closing.
    TBBotones->hide();
    auto *l = new QVBoxLayout(Cuerpo());
    LSinAlarmas = new QLabel(QStringLiteral("No se detectaron alarmas de seguimientos"), Cuerpo());
    LAlarmas = new QLabel(QStringLiteral("Se activaron las siguientes alarmas de seguimientos"), Cuerpo());
    LAlarmas->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    l->addWidget(LSinAlarmas);
    l->addWidget(LAlarmas);
    DBSG = NuevaGrillaDeLectura(Cuerpo(),
                                {QStringLiteral("Fecha"), QStringLiteral("Solicitante"), QStringLiteral("Detalle"),
                                 QStringLiteral("Inmueble"), QStringLiteral("Respuesta"), QStringLiteral("Estado"),
                                 QStringLiteral("Atendido Por"), QStringLiteral("Recordando cada")},
                                {.unaFila = false});
    DBSG->setContextMenuPolicy(Qt::ActionsContextMenu);
    l->addWidget(DBSG, 1);
    // In the grid's place while it has nothing to show.
    LGrillaVacia = new QLabel(QStringLiteral("No se registran alarmas de seguimientos de solicitudes activas"), Cuerpo());
    LGrillaVacia->setAlignment(Qt::AlignCenter);
    LGrillaVacia->setFrameShape(QFrame::StyledPanel);
    // Grid and placeholder have the same stretch. Inicializar shows just one of them, and a hidden
    // widget takes no room in the layout, so the visible one fills the space.
    l->addWidget(LGrillaVacia, 1);
    AVerSeguimiento = new QAction(QStringLiteral("Ver Detalles"), this);
    ADesactivarAlarma = new QAction(QStringLiteral("Desactivar alarma"), this);
    Escritura::Marcar(ADesactivarAlarma);
    auto *separador = new QAction(this);
    separador->setSeparator(true);
    DBSG->addActions({AVerSeguimiento, separador, ADesactivarAlarma});
    connect(AVerSeguimiento, &QAction::triggered, this, [this] { AVerSeguimientoExecute(); });
    connect(ADesactivarAlarma, &QAction::triggered, this, [this] { ADesactivarAlarmaExecute(); });
    // A double click takes the same path as the menu entry, so both share the check for a current
    // row.
    connect(DBSG, &QTableWidget::cellDoubleClicked, this, [this] { AVerSeguimientoExecute(); });
    auto *barra = new QToolBar(Cuerpo());
    AImprimir = barra->addAction(QStringLiteral("Imprimir"));
    connect(AImprimir, &QAction::triggered, this, [this] { AImprimirExecute(); });
    connect(barra->addAction(QStringLiteral("Cerrar")), &QAction::triggered, this, &QDialog::reject);
    l->addWidget(barra);
    resize(900, 420);
}

void TFAlarmasActivasSeguimientos::Inicializar()
{
    m_filas = Reglas::Cargar(UsuarioActual.idUsuario, UsuarioActual.idEmpresa, Reglas::Hoy(TDM::Conexion()));
    // Resizing first drops the surplus rows of an earlier load and makes room for setItem, which
    // ignores rows outside the table.
    DBSG->setRowCount(int(m_filas.size()));
    for (int i = 0; i < m_filas.size(); ++i) {
        const QVariantMap &f = m_filas[i];
        // The order here must match the headings given in the constructor, since the position in
        // this list is the column number. A key missing from the row, or a null date, gives an
        // empty cell.
        const QStringList textos = {f.value(QStringLiteral("fecha")).toDate().toString(QStringLiteral("dd/MM/yyyy")),
                                    f.value(QStringLiteral("solicitante")).toString(), f.value(QStringLiteral("detalle")).toString(),
                                    f.value(QStringLiteral("inmueble")).toString(), f.value(QStringLiteral("respuesta")).toString(),
                                    f.value(QStringLiteral("descripcion")).toString(), f.value(QStringLiteral("nombre")).toString(),
                                    f.value(QStringLiteral("diasrecordatorio")).toString()};
        // The table owns the items and deletes the one it replaces, so reloading does not leak.
        for (int c = 0; c < textos.size(); ++c) DBSG->setItem(i, c, new QTableWidgetItem(textos[c]));
    }
    // Asked after m_filas is replaced, because TieneRecordatorios looks at that list.
    const bool hay = TieneRecordatorios();
    DBSG->setVisible(hay);
    LAlarmas->setVisible(hay);
    LSinAlarmas->setVisible(!hay);
    LGrillaVacia->setVisible(!hay);
    AImprimir->setEnabled(hay);
}

// Gives -1 when no row is current, which callers must test before indexing m_filas.
int TFAlarmasActivasSeguimientos::FilaActual() const
{
    const int f = DBSG->currentRow();
    return f >= 0 && f < m_filas.size() ? f : -1;
}

void TFAlarmasActivasSeguimientos::AVerSeguimientoExecute()
{
    const int f = FilaActual();
    if (f < 0) return;
    TFSolicitudABM editor(this);
    editor.Inicializar(u'M', m_filas[f].value(QStringLiteral("idsolicitud")).toInt());
    editor.MostrarSeguimientos();
    if (editor.exec() != QDialog::Accepted) return;
    Inicializar();
    // The reload may have shortened the list, so the old position is capped at the last row: with
    // f = 2 and two rows left, row 1 is chosen. With no rows left it becomes -1, which selects
    // nothing.
    DBSG->setCurrentCell(qMin(f, DBSG->rowCount() - 1), 0);
}

void TFAlarmasActivasSeguimientos::ADesactivarAlarmaExecute()
{
    const int f = FilaActual();
    // The row is tested first, so no question is asked when nothing is selected.
    if (f < 0 || !Confirmar(QStringLiteral("¿Confirma DESACTIVAR la alarma seleccionada?"))) return;
    try {
        Reglas::Desactivar(m_filas[f].value(QStringLiteral("idseguimiento")).toInt());
    } catch (const EZupel &e) {
        // On failure the list stays as it was, with the same row selected, and the user can try
        // again.
        return MensajeAdvertencia(e.Mensaje());
    }
    Inicializar();
}

void TFAlarmasActivasSeguimientos::AImprimirExecute()
{
    // The report is built from the rows already in memory, so it lists what the grid shows.
    // Building and previewing both run inside the error wrapper.
    Impresion::ConAvisoDeError([&] { Impresion::VistaPrevia(ImpresionSolicitudes::Alarmas(m_filas)->Preparar(), this); });
}
