/*
 * Extends the base report form with a filter bar, a totals row and a row action, and feeds the
 * filters to the report query as parameters. A change in a filter widget goes through one reload
 * lambda to AProcesarExecute, which copies Filtro() into the query and opens it; qInformeAfterOpen
 * then fills the totals using that same query. AConfigurarInformeExecute has to set the SQL first,
 * because the lambda does nothing while the query text is empty. The row action opens the contract
 * of the current row and reloads when the dialog returns a result.
 */
#include "collections/windows/DepositosDeAlquiler.h"
#include "clients/rules/Dialogos.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/ConsultaLista.h"
#include "widgets/Mensajes.h"
#include "windows/RegistroVentanas.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace DEP = DepositosDeAlquiler;

namespace {
const QString TituloInforme = QStringLiteral("Listado de depósitos a devolver por alquiler");
}

TFDepositosDeAlquiler::TFDepositosDeAlquiler(QWidget *parent) : TFFormBaseInforme(parent)
{
    // Just the check boxes take their start values from here; the dates of the initial filter are
    // set in AConfigurarInformeExecute.
    const DEP::TFiltro inicial = DEP::FiltroInicial(QDate::currentDate());
    auto *filtros = new QGroupBox(Cuerpo());
    auto *f = new QHBoxLayout(filtros);
    CBRangoFechas = new QCheckBox(QStringLiteral("Analizar considerando rango de fechas:"), filtros);
    CBRangoFechas->setChecked(inicial.rangoFechas);
    CBSoloPendientes = new QCheckBox(QStringLiteral("Ver solo depósitos pendientes de devolución"), filtros);
    CBSoloPendientes->setChecked(inicial.soloPendientes);
    CBRetenido = new QComboBox(filtros);
    // Each entry carries its enum value as item data and Filtro() casts it back, so the texts and
    // the order of the entries can change without altering the filter.
    CBRetenido->addItem(QStringLiteral("   Todos"), int(DEP::TRetenido::Todos));
    CBRetenido->addItem(QStringLiteral("   Retenidos por inmobiliaria"), int(DEP::TRetenido::Inmobiliaria));
    CBRetenido->addItem(QStringLiteral("   Retenidos por propietario"), int(DEP::TRetenido::Propietario));
    for (QWidget *w : std::initializer_list<QWidget *>{CBRangoFechas, CBSoloPendientes, CBRetenido}) f->addWidget(w);
    f->addStretch(1);
    // Index 0 places the filter bar above whatever the base form already laid out in its body.
    if (auto *raiz = qobject_cast<QVBoxLayout *>(Cuerpo()->layout())) raiz->insertWidget(0, filtros);
    // The totals under the grid.
    for (QLabel *l : PTotales->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) l->hide();
    auto *totales = new QHBoxLayout;
    LTotalADevolver = new QLabel(PTotales);
    LTotalDevuelto = new QLabel(PTotales);
    LSaldo = new QLabel(PTotales);
    for (auto [titulo, valor] : {std::pair{"Total a devolver", LTotalADevolver}, std::pair{"Total devuelto", LTotalDevuelto},
                                 std::pair{"Saldo", LSaldo}}) {
        totales->addWidget(new QLabel(QString::fromUtf8(titulo) + u':', PTotales));
        totales->addWidget(valor);
        totales->addSpacing(16);
    }
    totales->addStretch(1);
    if (auto *l = qobject_cast<QBoxLayout *>(PTotales->layout())) l->addLayout(totales);
    const auto recargar = [this] {
        if (qInforme->Plantilla().SQL().isEmpty()) return; // not configured yet: the first show runs it
        // The date editors are hidden through their parent widget, so whatever shares that
        // container disappears with them. Unticking the range does not clear the dates; they keep
        // their values for when it is ticked again.
        if (auto *rango = dtpFechaDesde->parentWidget()) rango->setVisible(CBRangoFechas->isChecked());
        AProcesarExecute();
    };
    // Connected after the initial values are set: filling the combo and ticking the boxes above
    // would otherwise already call the reload.
    connect(CBRangoFechas, &QCheckBox::toggled, this, recargar);
    connect(CBSoloPendientes, &QCheckBox::toggled, this, recargar);
    connect(CBRetenido, &QComboBox::currentIndexChanged, this, recargar);
    connect(dtpFechaDesde, &QDateEdit::dateChanged, this, recargar);
    connect(dtpFechaHasta, &QDateEdit::dateChanged, this, recargar);
    AVerDetalles = new QAction(QStringLiteral("Ver Detalles"), this);
    connect(AVerDetalles, &QAction::triggered, this, [this] { AVerDetallesExecute(); });
    // With an empty menu value(0) gives a null action, and insertAction then appends instead of
    // inserting before the first entry.
    PMGrilla->insertAction(PMGrilla->actions().value(0), AVerDetalles);
    connect(DBSGInforme, &QAbstractItemView::doubleClicked, this, [this] { AVerDetallesExecute(); });
}

void TFDepositosDeAlquiler::AConfigurarInformeExecute()
{
    setWindowTitle(TituloInforme);
    SetTitulo(TituloInforme);
    TituloListado = TituloInforme;
    // From here on the query text is no longer empty, so the reload lambda's guard lets changes
    // through.
    qInforme->Plantilla().SetSQL(DEP::SQLInforme());
    // This month, over the base's last 30 days.
    const DEP::TFiltro inicial = DEP::FiltroInicial(QDate::currentDate());
    // Without the blockers each setDate that changes a date would emit dateChanged and run the
    // query, the first time with the new start date and the old end date, and before the columns
    // below are defined. They last until the end of the method.
    const QSignalBlocker b1(dtpFechaDesde), b2(dtpFechaHasta);
    dtpFechaDesde->setDate(inicial.desde);
    dtpFechaHasta->setDate(inicial.hasta);
    // The first text of each entry is the field name in the query result and the second the
    // heading. AImprimirExecute looks up ADevolver, Devuelto and Saldo by field name, so renaming
    // one of them means changing it there too.
    DBSGInforme->SetColumnas({{QStringLiteral("Vencimiento"), QStringLiteral("Vencimiento"), 80, TTipoColumna::Fecha},
                              {QStringLiteral("TipoGasto"), QStringLiteral("Tipo de gasto"), 90},
                              {QStringLiteral("Descripcion"), QStringLiteral("Descripción"), 160},
                              {QStringLiteral("ADevolver"), QStringLiteral("A Devolver"), 90, TTipoColumna::Importe},
                              {QStringLiteral("Devuelto"), QStringLiteral("Devuelto"), 90, TTipoColumna::Importe},
                              {QStringLiteral("Saldo"), QStringLiteral("Saldo"), 90, TTipoColumna::Importe},
                              {QStringLiteral("FechaDevolucion"), QStringLiteral("Fecha de Devolución"), 90, TTipoColumna::Fecha},
                              {QStringLiteral("Estado"), QStringLiteral("Estado"), 150},
                              {QStringLiteral("Propietario"), QStringLiteral("Propietario"), 150},
                              {QStringLiteral("Inquilino"), QStringLiteral("Inquilino"), 150},
                              {QStringLiteral("FechaPago"), QStringLiteral("Fecha de Pago"), 80, TTipoColumna::Fecha},
                              {QStringLiteral("NroCarpeta"), QStringLiteral("Nro de Carpeta"), 70, TTipoColumna::Entero},
                              {QStringLiteral("CodigoInmueble"), QStringLiteral("Código Inmueble"), 80},
                              {QStringLiteral("Direccion"), QStringLiteral("Dirección"), 180},
                              {QStringLiteral("RetenidoPor"), QStringLiteral("Retenido por"), 90}});
    CamposBusqueda = DEP::CamposBusqueda();
    DescripcionesBusqueda = DEP::DescripcionesBusqueda();
    // first() needs a list with at least one element, so DEP::CamposBusqueda() must not return an
    // empty one.
    CampoBusqueda = CamposBusqueda.first();
}

// Reads the widgets afresh on each call. The dates are filled in even when the range is unticked,
// so whoever uses the result must look at rangoFechas before relying on them.
DEP::TFiltro TFDepositosDeAlquiler::Filtro() const
{
    DEP::TFiltro f;
    f.rangoFechas = CBRangoFechas->isChecked();
    f.desde = dtpFechaDesde->date();
    f.hasta = dtpFechaHasta->date();
    f.soloPendientes = CBSoloPendientes->isChecked();
    f.retenido = DEP::TRetenido(CBRetenido->currentData().toInt());
    return f;
}

void TFDepositosDeAlquiler::AProcesarExecute()
{
    // The parameters go in before Abrir(), which would otherwise run with the values of the
    // previous load. Names come from the map's keys, so a new filter needs changes in the rules
    // and in Filtro(), not here.
    const QVariantMap p = DEP::ParametrosInforme(Filtro());
    for (auto it = p.begin(); it != p.end(); ++it) qInforme->Plantilla().SetParametro(it.key(), it.value());
    Abrir();
}

void TFDepositosDeAlquiler::qInformeAfterOpen()
{
    // The base handling runs first, then the totals are requested with the query and connection of
    // the rows just opened.
    TFFormBaseInforme::qInformeAfterOpen();
    try {
        const DEP::TTotales t = DEP::Totales(qInforme->Plantilla(), qInforme->Conexion());
        LTotalADevolver->setText(FormatearImporte(t.aDevolver, 2));
        LTotalDevuelto->setText(FormatearImporte(t.devuelto, 2));
        LSaldo->setText(FormatearImporte(t.saldo, 2));
    } catch (const EZupel &e) {
        // The labels are blanked on failure so that the totals of an earlier load do not stay
        // under the new rows. The rows themselves remain, since the error is handled here.
        for (QLabel *l : {LTotalADevolver, LTotalDevuelto, LSaldo}) l->clear();
        Mensajes::Error(e.Mensaje());
    }
}

void TFDepositosDeAlquiler::AImprimirExecute()
{
    // The grid as it stands, with the three money columns summed.
    const QList<int> sumar{qInforme->ColumnaDeCampo(QStringLiteral("ADevolver")), qInforme->ColumnaDeCampo(QStringLiteral("Devuelto")),
                           qInforme->ColumnaDeCampo(QStringLiteral("Saldo"))};
    // The column positions are looked up by field name, so reordering the columns does not change
    // which ones are summed.
    ImprimirListado(sumar);
}

void TFDepositosDeAlquiler::AVerDetallesExecute()
{
    const int fila = DBSGInforme->FilaActual();
    // Covers both an empty result and a grid with no current row, for instance when the action is
    // triggered from the menu without a selection.
    if (qInforme->EstaVacia() || fila < 0) return;
    // idAlquiler is not a grid column; it is read from the query's row, so the SQL has to keep
    // returning it.
    const int idAlquiler = qInforme->Valor(fila, QStringLiteral("idAlquiler")).toInt();
    const auto r = RegistroVentanas::AbrirDialogo(DialogosPosteriores::AlquilerABM, this,
                                                  {.modo = TModoAlquilerABM::ModificacionGastos, .idAlquiler = idAlquiler});
    if (!r) return;
    // The position is saved before the reload and restored after it, because reopening the query
    // replaces the rows the grid was standing on.
    GuardarPosicion(DBSGInforme);
    AProcesarExecute();
    RestaurarPosicion(DBSGInforme);
}
