/*
 * Shows the follow-ups of persons in a report grid, filtered by state, and opens the person behind
 * a row for editing. The constructor adds the state selector, the menu action and the cell colours
 * to the report base; AConfigurarInformeExecute sets the query and its columns. AProcesarExecute
 * passes the filter to that query and opens it, both when a state is picked and after an accepted
 * edit, so the query has to be configured before either happens.
 */
#include "clients/windows/InformeSeguimientosPersonas.h"
#include "widgets/ControlSkin.h"
#include "base/Error.h"
#include "session/Globales.h"
#include "clients/rules/InformeSeguimientosPersonas.h"
#include "clients/rules/SeguimientoDePersonaABM.h"
#include "clients/windows/PersonaABM.h"
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStyleOptionViewItem>
#include <QVBoxLayout>

namespace Reglas = InformeSeguimientosPersonas;

TFInformeSeguimientosPersonas::TFInformeSeguimientosPersonas(QWidget *parent) : TFFormBaseInforme(parent)
{
    // Follow-ups of every date: the date range of the report base does not apply.
    if (auto *rango = dtpFechaDesde->parentWidget()) rango->hide();
    auto *fila = new QHBoxLayout;
    fila->addWidget(new QLabel(QStringLiteral("Estado:"), Cuerpo()));
    DBLCEstado = new QComboBox(Cuerpo());
    // Being the first item added, it is the current one until the user picks another, so the
    // filter starts on all states.
    DBLCEstado->addItem(QStringLiteral("-- Todos --"), Reglas::TodosLosEstados);
    for (const auto &e : SeguimientoDePersonaABM::Estados()) DBLCEstado->addItem(e.descripcion, e.id);
    fila->addWidget(DBLCEstado);
    fila->addStretch(1);
    if (auto *raiz = qobject_cast<QVBoxLayout *>(Cuerpo()->layout())) raiz->insertLayout(0, fila);
    // Qt emits activated only on a choice by the user, even of the same item again, so filling the
    // selector above runs no query.
    connect(DBLCEstado, &QComboBox::activated, this, [this] { AProcesarExecute(); });

    AVerDetalles = new QAction(QStringLiteral("Ver detalles"), this);
    connect(AVerDetalles, &QAction::triggered, this, [this] { AVerDetallesExecute(); });
    // value(0) is null for an empty menu, and insertAction then appends; otherwise the action goes
    // on top.
    PMGrilla->insertAction(PMGrilla->actions().value(0), AVerDetalles);
    connect(DBSGInforme, &QAbstractItemView::doubleClicked, this, [this] { AVerDetallesExecute(); });

    DBSGInforme->ColorearCelda = [this](const QModelIndex &indice, QStyleOptionViewItem &opcion) {
        // Read from the query's row, not from a grid column: idEstado is not among the columns
        // shown, so the query must keep returning it.
        const int estado = qInforme->Valor(indice.row(), QStringLiteral("idEstado")).toInt();
        const QColor texto = estado == SeguimientoDePersonaABM::Activo       ? QColor(Qt::darkGreen)
                             : estado == SeguimientoDePersonaABM::Finalizado ? QColor(Qt::red)
                             : estado == SeguimientoDePersonaABM::Archivado  ? QColor(Qt::blue)
                                                                             : opcion.palette.color(QPalette::Text);
        const bool elegida = DBSGInforme->hasFocus() && indice.row() == DBSGInforme->FilaActual();
        // The current row keeps the colours it came with while the grid has the focus; without the
        // focus it is coloured by state like the others.
        if (!elegida) {
            opcion.palette.setColor(QPalette::Text, texto);
            opcion.backgroundBrush = ControlSkin::Colores().DBGRID_FONDO;
        }
        PintarFilaActual(DBSGInforme, opcion, indice);
    };
}

int TFInformeSeguimientosPersonas::IdEstado() const { return DBLCEstado->currentData().toInt(); }

void TFInformeSeguimientosPersonas::AConfigurarInformeExecute()
{
    setWindowTitle(QStringLiteral("Listado de seguimientos de personas"));
    SetTitulo(QStringLiteral("Listado de seguimientos de personas"));
    TituloListado = QStringLiteral("Listado de seguimientos de personas");
    qInforme->Plantilla().SetSQL(Reglas::SQLInforme());
    DBSGInforme->SetColumnas({{QStringLiteral("fecha"), QStringLiteral("Fecha"), 90, TTipoColumna::Fecha},
                              {QStringLiteral("Persona"), QStringLiteral("Persona"), 200},
                              {QStringLiteral("detalle"), QStringLiteral("Detalles del seguimiento"), 320},
                              {QStringLiteral("telefonos"), QStringLiteral("Teléfonos"), 130},
                              {QStringLiteral("DescEstado"), QStringLiteral("Estado"), 90},
                              {QStringLiteral("usuario"), QStringLiteral("Usuario"), 120}});
    // Search fields carry the query's own prefix, unlike the grid columns, which use the names of
    // the result's fields.
    CamposBusqueda = {QStringLiteral("P.Nombre")};
    DescripcionesBusqueda = {QStringLiteral("Persona")};
    CampoBusqueda = CamposBusqueda.first();
}

void TFInformeSeguimientosPersonas::AProcesarExecute()
{
    const int estado = IdEstado();
    qInforme->Plantilla().SetParametro(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa);
    qInforme->Plantilla().SetParametro(QStringLiteral("todosLosEstados"), estado == Reglas::TodosLosEstados ? 1 : 0);
    qInforme->Plantilla().SetParametro(QStringLiteral("idEstado"), estado);
    Abrir();
}

void TFInformeSeguimientosPersonas::AVerDetallesExecute()
{
    const int fila = DBSGInforme->FilaActual();
    if (qInforme->EstaVacia() || fila < 0) {
        MensajeInformacion(QStringLiteral("No se seleccionó ningun seguimiento."));
        return;
    }
    const int idPersona = qInforme->Valor(fila, QStringLiteral("idPersona")).toInt();
    TFPersonaABM d(this);
    try {
        // A failure to load the person is shown as a warning and ends here, before the dialog
        // opens and with the list untouched.
        d.Inicializar(u'M', idPersona, QStringLiteral("Persona"));
    } catch (const EZupel &e) {
        MensajeAdvertencia(e.Mensaje());
        return;
    }
    d.SetSolapaInicial(1);
    if (d.exec() != QDialog::Accepted) return;
    AProcesarExecute();
    // Rows are read up to the old position before going back to it. The position is kept, not the
    // follow-up: if row 7 was edited and only 7 rows remain, min(7, 6) selects row 6, the last
    // one.
    qInforme->LeerHasta(fila);
    DBSGInforme->IrAFila(std::min(fila, qInforme->rowCount() - 1));
}
