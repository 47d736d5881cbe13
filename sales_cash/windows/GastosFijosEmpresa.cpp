/*
 * Keeps the agency's fixed expenses: a coloured list with an editing panel, totals below, payment
 * entry and a payment history. The description box is bound to RegistroEdicion, while the other
 * fields are copied by hand: MostrarFila takes them from the record to the controls, and accepting
 * the panel takes them back before the base class saves. AProcesarExecute refreshes the query's
 * parameters before each run, and the totals are worked out once the query has opened. A payment
 * is entered in the cash dialog, after which the list is read again; the history is a separate
 * modal dialog with its own query.
 */
#include "sales_cash/windows/GastosFijosEmpresa.h"
#include "sales_cash/rules/GastosFijosEmpresa.h"
#include "ledger/rules/DialogosCaja.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/ConsultaLista.h"
#include "session/Globales.h"
#include "widgets/AyudaEscritorio.h"
#include "widgets/CombosCatalogo.h"
#include "widgets/DBSortGrid.h"
#include "widgets/Escritura.h"
#include "widgets/ZupelControles.h"
#include "widgets/ZupelFloatEdit.h"
#include "windows/RegistroVentanas.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QStyleOptionViewItem>
#include <QToolBar>
#include <QVBoxLayout>

namespace R = GastosFijosEmpresa;


TFGastosFijosEmpresa::TFGastosFijosEmpresa(QWidget *parent) : TFFormBaseABMSimpleMaxId(parent)
{
    DBEDescripcion = new TDBZupelEdit(panelClient);
    DBEDescripcion->setMaxLength(100);
    CamposPanel->addRow(QStringLiteral("Descripción:"), DBEDescripcion);
    EMonto = CajaDeImporte(panelClient);
    CamposPanel->addRow(QStringLiteral("Monto:"), EMonto);
    CBPeriodicidad = new QComboBox(panelClient);
    // The number beside each text is what goes into the periodicidad field, so the texts may be
    // reordered or reworded but the codes must stay with their meaning.
    CBPeriodicidad->addItem(QStringLiteral("Mensual"), 1);
    CBPeriodicidad->addItem(QStringLiteral("Trimestral"), 2);
    CBPeriodicidad->addItem(QStringLiteral("Anual"), 3);
    CamposPanel->addRow(QStringLiteral("Periodicidad:"), CBPeriodicidad);
    CBRecaudadora = new QComboBox(panelClient);
    auto *borrar = new QLabel(QStringLiteral("<a href=\"#\"> Borrar </a>"), panelClient);
    // Index 0 is the blank entry that AConfigurarABMExecute puts at the head of the list; choosing
    // it means no collector.
    connect(borrar, &QLabel::linkActivated, this, [this] { CBRecaudadora->setCurrentIndex(0); });
    auto *rec = new QHBoxLayout;
    rec->addWidget(CBRecaudadora, 1);
    rec->addWidget(borrar);
    CamposPanel->addRow(QStringLiteral("Recaudadora:"), rec);
    SEDiaVto = new QSpinBox(panelClient);
    // QSpinBox holds any value set by code within this range too.
    SEDiaVto->setRange(1, 30);
    CamposPanel->addRow(QStringLiteral("Día Vto:"), SEDiaVto);
    CBCancelado = new QCheckBox(QStringLiteral("Cancelar temporalmente"), panelClient);
    CamposPanel->addRow(QString(), CBCancelado);

    CBVerCanceladas = new QCheckBox(QStringLiteral("Ver gastos cancelados"), this);
    LTotal = new QLabel(this);
    LDeuda = new QLabel(this);
    LAyuda = new QLabel(QStringLiteral("<a href=\"#\">¿cómo funciona el seguimiento de gastos fijos?</a>"), this);
    auto *pie = new QHBoxLayout;
    pie->addWidget(CBVerCanceladas);
    auto *leyenda = new QLabel(QStringLiteral("Mes actual no abonado"), this);
    leyenda->setStyleSheet(QStringLiteral("color: red"));
    pie->addWidget(leyenda);
    pie->addWidget(LAyuda);
    pie->addStretch();
    pie->addWidget(new QLabel(QStringLiteral("Deuda:"), this));
    pie->addWidget(LDeuda);
    pie->addWidget(new QLabel(QStringLiteral("Total:"), this));
    pie->addWidget(LTotal);
    LayoutRaiz()->addLayout(pie);
    // The tick is a query parameter, not a filter on loaded rows, so changing it has to run the
    // query again.
    connect(CBVerCanceladas, &QCheckBox::toggled, this, [this] { AProcesarExecute(); });
    connect(LAyuda, &QLabel::linkActivated, this, [] { Ayuda::MostrarAyuda(QStringLiteral("GFE01")); });

    AAsentarPago = new QAction(QStringLiteral("Asentar pago"), this);
    AVerDetallePagos = new QAction(QStringLiteral("Ver detalle de pagos"), this);
    // Entering a payment writes, so it is marked along with the other writing actions; viewing the
    // history only reads and stays unmarked.
    Escritura::Marcar(AAsentarPago);
    connect(AAsentarPago, &QAction::triggered, this, [this] { AAsentarPagoExecute(); });
    connect(AVerDetallePagos, &QAction::triggered, this, [this] { AVerDetallePagosExecute(); });
    PopupMenu->addSeparator();
    PopupMenu->addAction(AAsentarPago);
    PopupMenu->addAction(AVerDetallePagos);
}

void TFGastosFijosEmpresa::AConfigurarABMExecute()
{
    setWindowTitle(QStringLiteral("Altas, bajas y modificaciones de gastos fijos de la inmobiliaria"));
    SetTitulo(QStringLiteral("Listado de gastos fijos de la inmobiliaria"));
    NombreEntidad = QStringLiteral("Gasto Fijo");
    TituloListado = QStringLiteral("Listado de gastos fijos de la inmobiliaria");
    // The SQL goes in before its parameters. AProcesarExecute later sets the same parameters again
    // with the values of that moment.
    QTabla->Plantilla().SetSQL(R::SQLListado());
    const QVariantMap p = R::Parametros(CBVerCanceladas->isChecked(), QDate::currentDate());
    for (auto it = p.cbegin(); it != p.cend(); ++it) QTabla->Plantilla().SetParametro(it.key(), it.value());
    DBSG->SetColumnas({{QStringLiteral("descripcion"), QStringLiteral("Descripción del gasto"), 250},
                       {QStringLiteral("monto"), QStringLiteral("Monto"), 100, TTipoColumna::Importe},
                       {QStringLiteral("DescPeriocididad"), QStringLiteral("Periodicidad"), 90},
                       {QStringLiteral("diaVto"), QStringLiteral("Día Vto"), 60, TTipoColumna::Entero},
                       {QStringLiteral("Recaudadora"), QStringLiteral("Recaudadora"), 150},
                       {QStringLiteral("UltimoPago"), QStringLiteral("Ultima fecha de pago"), 300},
                       {QStringLiteral("idGastoFijo"), QStringLiteral("Código"), 0, TTipoColumna::Entero, false}});
    // Vencido is read from the query by name and needs no column in the grid. Any value other than
    // 0 paints the text red; 0 or null gives dark green.
    DBSG->ColorearCelda = [this](const QModelIndex &i, QStyleOptionViewItem &o) {
        const bool vencido = QTabla->Valor(i.row(), QStringLiteral("Vencido")).toInt() != 0;
        o.palette.setColor(QPalette::Text, vencido ? Qt::red : QColor(0, 128, 0));
    };
    CamposBusqueda = {QStringLiteral("G.descripcion")};
    DescripcionesBusqueda = {QStringLiteral("Descripción")};
    CampoBusqueda = CamposBusqueda.first();
    dbeCodigo->SetCampo(RegistroEdicion, QStringLiteral("idGastoFijo"));
    // The code is of no use to the user, so its box and label are both hidden. With ValidarCodigo
    // off and the overrides in the header, this screen neither proposes a code nor looks for a
    // repeated one.
    dbeCodigo->hide();
    if (auto *etiqueta = CamposPanel->labelForField(dbeCodigo)) etiqueta->hide();
    ValidarCodigo = false;
    DBEDescripcion->SetCampo(RegistroEdicion, QStringLiteral("descripcion"));
    // Three of these have no bound control, so they reach the record only when
    // AAceptarPanelABMExecute copies them, which is why it does so before calling the base.
    CamposObligatorios = QStringList{QStringLiteral("descripcion"), QStringLiteral("monto"), QStringLiteral("periodicidad"),
                                     QStringLiteral("diaVto")};
    uTabla = R::Sentencias();
    // The extra entry has a null value and no text. It must stay first, because the "Borrar" link
    // and MostrarFila use index 0 for no collector.
    LlenarCombo(CBRecaudadora, Catalogos::Recaudadoras(Catalogos::TRecaudadoras::Todas), {{QVariant(), QString()}});
    TB_Imprimir->hide();
    AImprimir->setVisible(false);
}

// The parameters are set before the base runs the query. Taking the date each time keeps a window
// left open past midnight, or into a new month, from asking with the old day.
void TFGastosFijosEmpresa::AProcesarExecute()
{
    const QVariantMap p = R::Parametros(CBVerCanceladas->isChecked(), QDate::currentDate());
    for (auto it = p.cbegin(); it != p.cend(); ++it) QTabla->Plantilla().SetParametro(it.key(), it.value());
    TFFormBaseABMSimpleMaxId::AProcesarExecute();
}

// Hooked here so that the totals follow each opening of the query, whatever caused it.
void TFGastosFijosEmpresa::QTablaAfterOpen()
{
    TFFormBaseABMSimpleMaxId::QTablaAfterOpen();
    CalcularTotales();
}

// Reading up to the largest int brings in all remaining rows, so FilasLeidas() then covers the
// whole list. Without it the sums would change as the user scrolls. The description is left blank
// in the rows passed to Totales.
void TFGastosFijosEmpresa::CalcularTotales()
{
    // The totals are over every listed row, however far the grid has read.
    QTabla->LeerHasta(std::numeric_limits<int>::max());
    QList<R::TGastoFijo> filas;
    for (int f = 0; f < QTabla->FilasLeidas(); ++f)
        filas.append({QTabla->Valor(f, QStringLiteral("idGastoFijo")).toInt(), QString(),
                      Currency::FromVariant(QTabla->Valor(f, QStringLiteral("monto"))),
                      QTabla->Valor(f, QStringLiteral("Vencido")).toInt() != 0});
    const R::TTotales t = R::Totales(filas);
    LTotal->setText(FormatearImporte(t.total, 2));
    LDeuda->setText(FormatearImporte(t.deuda, 2));
}

// Fills the controls that are not bound to the record; the description shows itself. Nulls get the
// same defaults that AAgregarExecute writes: monthly, day 10, not cancelled.
void TFGastosFijosEmpresa::MostrarFila()
{
    EMonto->SetImporte(Currency::FromVariant(RegistroEdicion->Valor(QStringLiteral("monto"))));
    // findData gives the position of the code, or -1 if unknown, which max turns into 0. Code 3
    // selects index 2, Anual; an unlisted 7 would give -1 and select Mensual.
    CBPeriodicidad->setCurrentIndex(std::max(0, CBPeriodicidad->findData(NVL(RegistroEdicion->Valor(QStringLiteral("periodicidad")), 1).toInt())));
    const QVariant r = RegistroEdicion->Valor(QStringLiteral("idRecaudadora"));
    // A null collector and one that is not in the list both show the blank entry.
    CBRecaudadora->setCurrentIndex(r.isNull() ? 0 : std::max(0, CBRecaudadora->findData(r.toInt())));
    SEDiaVto->setValue(NVL(RegistroEdicion->Valor(QStringLiteral("diaVto")), 10).toInt());
    CBCancelado->setChecked(ComoBool(NVL(RegistroEdicion->Valor(QStringLiteral("cancelado")), false)));
}

void TFGastosFijosEmpresa::AAgregarExecute()
{
    TFFormBaseABMSimpleMaxId::AAgregarExecute();
    // The base may decline to open the panel; there is then no new record to fill with defaults.
    if (!PanelAbierto()) return;
    RegistroEdicion->SetValor(QStringLiteral("cancelado"), 0);
    RegistroEdicion->SetValor(QStringLiteral("periodicidad"), 1);
    RegistroEdicion->SetValor(QStringLiteral("diaVto"), 10);
    EMonto->clear();
    MostrarFila();
    // MostrarFila has just written the record's amount into the box. Clearing it again leaves a
    // new expense with an empty box, so the user has to type the amount instead of accepting one.
    EMonto->clear();
}

void TFGastosFijosEmpresa::AModificarExecute()
{
    TFFormBaseABMSimpleMaxId::AModificarExecute();
    // The base has to open the panel first, since MostrarFila reads the record being edited.
    if (PanelAbierto()) MostrarFila();
}

// Validation comes before any copying, so on errors the panel stays open and the unbound fields of
// the record are untouched. The base call goes last because it works on the record filled here.
void TFGastosFijosEmpresa::AAceptarPanelABMExecute()
{
    if (!PanelAbierto()) return;
    // The amount goes as typed text, which lets an empty box be told apart from a zero. The errors
    // come back in one string, one per line, hence the split below.
    const QString errores = R::Validar(DBEDescripcion->text(), EMonto->text());
    if (!errores.isEmpty()) {
        MostrarErrores(errores.split(u'\n'));
        return;
    }
    RegistroEdicion->SetValor(QStringLiteral("monto"), EMonto->Importe().ToVariant());
    RegistroEdicion->SetValor(QStringLiteral("periodicidad"), CBPeriodicidad->currentData());
    // The blank entry carries an invalid QVariant; in its place goes a null of type int, so the
    // field is written as null and not as 0.
    RegistroEdicion->SetValor(QStringLiteral("idRecaudadora"), CBRecaudadora->currentData().isValid() ? CBRecaudadora->currentData()
                                                                                                      : QVariant(QMetaType(QMetaType::Int)));
    RegistroEdicion->SetValor(QStringLiteral("diaVto"), SEDiaVto->value());
    RegistroEdicion->SetValor(QStringLiteral("cancelado"), CBCancelado->isChecked() ? 1 : 0);
    TFFormBaseABMSimpleMaxId::AAceptarPanelABMExecute();
}

void TFGastosFijosEmpresa::AEliminarExecute()
{
    if (!GrillaHabilitada() || QTabla->EstaVacia() || FilaActual() < 0) return;
    // The payments keep naming the expense: its history must stay readable.
    if (R::TienePagos(ValorActual(QStringLiteral("idGastoFijo")).toInt())) {
        MensajeInformacion(QStringLiteral("No se puede eliminar el item ya que tiene relaciones con otras entidades del sistema."));
        return;
    }
    TFFormBaseABMSimpleMaxId::AEliminarExecute();
    // The base call returns nothing to test, so the totals are worked out again whether or not a
    // row was removed.
    CalcularTotales();
}

// Opens the cash dialog with a new exit already filled from the current row; the user can still
// review it there. It tests read-only mode itself, besides the marking of the action.
void TFGastosFijosEmpresa::AAsentarPagoExecute()
{
    if (Sesion::ModoLectura || QTabla->EstaVacia() || FilaActual() < 0) return;
    TInicioEntradaSalidaABM inicio;
    inicio.modo = TModoEntradaSalidaABM::Alta;
    inicio.tipo = u'S';
    // -1 stands for an expense without collector.
    inicio.idRecaudadora = NVL(ValorActual(QStringLiteral("idRecaudadora")), -1).toInt();
    inicio.concepto = ValorActual(QStringLiteral("descripcion")).toString();
    inicio.monto = Currency::FromVariant(ValorActual(QStringLiteral("monto")));
    // Ties the movement to this expense, beyond the concept text, which is only a copy of the
    // description.
    inicio.idGastoFijoEmpresa = ValorActual(QStringLiteral("idGastoFijo")).toInt();
    // A true result means the dialog was accepted. Running the query again brings the row's new
    // colour and the new totals; after a cancel the list is left as it was.
    if (RegistroVentanas::AbrirDialogo(DialogosCaja::EntradaSalidaABM, this, inicio)) AProcesarExecute();
}

// Has no read-only test because it changes nothing: it needs only a current row.
void TFGastosFijosEmpresa::AVerDetallePagosExecute()
{
    if (QTabla->EstaVacia() || FilaActual() < 0) return;
    TFDetalleGastosFijosEmpresa d(this);
    d.Inicializar(ValorActual(QStringLiteral("idGastoFijo")).toInt(), ValorActual(QStringLiteral("descripcion")).toString());
    d.exec();
}

// Prepares the query without opening it; Inicializar must follow before exec(), as it supplies the
// parameters and the rows.
TFDetalleGastosFijosEmpresa::TFDetalleGastosFijosEmpresa(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    setWindowTitle(QStringLiteral("Historial de pagos del gasto"));
    SetTitulo(QStringLiteral("Historial de pagos del gasto"));
    auto *v = new QVBoxLayout(Cuerpo());
    LGasto = new QLabel(Cuerpo());
    v->addWidget(LGasto);
    qPagos = new TConsultaLista(this);
    qPagos->Plantilla().SetSQL(R::SQLPagos());
    DBGPagos = new TDBSortGrid(Cuerpo());
    DBGPagos->setModel(qPagos);
    DBGPagos->SetColumnas({{QStringLiteral("Fecha"), QStringLiteral("Fecha"), 80, TTipoColumna::Fecha},
                           {QStringLiteral("Hora"), QStringLiteral("Hora"), 50, TTipoColumna::Texto},
                           {QStringLiteral("Concepto"), QStringLiteral("Concepto"), 250, TTipoColumna::Texto},
                           {QStringLiteral("Monto"), QStringLiteral("Monto"), 100, TTipoColumna::Importe}});
    v->addWidget(DBGPagos, 1);
    LSinRegistros = new QLabel(QStringLiteral("No se encontraron registros"), Cuerpo());
    v->addWidget(LSinRegistros);
    // There is nothing to accept in a history, so only the cancel button remains, renamed to
    // close.
    AAceptar->setVisible(false);
    ACancelar->setText(QStringLiteral("Cerrar"));
}

void TFDetalleGastosFijosEmpresa::Inicializar(int idGastoFijo, const QString &descripcion)
{
    LGasto->setText(QStringLiteral("Gasto Fijo: ") + descripcion);
    qPagos->Plantilla().SetParametro(QStringLiteral("idGastoFijo"), idGastoFijo);
    // The payments are asked for by the session user's company as well as by expense. Both
    // parameters must be set before Abrir.
    qPagos->Plantilla().SetParametro(QStringLiteral("idEmpresa"), Sesion::UsuarioActual.idEmpresa);
    qPagos->Abrir();
    // The grid and the notice exclude each other: an expense without payments shows the notice in
    // place of an empty grid.
    DBGPagos->setVisible(!qPagos->EstaVacia());
    LSinRegistros->setVisible(qPagos->EstaVacia());
}
