/*
 * Runs the settlement window of a condominium and the small dialogs it opens for adjusting
 * amounts, choosing coupon options and seeing the previous balance. A single copy of the
 * settlement, m_liq, is generated or loaded by the rules, changed by adjustments and imports, and
 * then posted, exported or printed. Mostrar redraws the grids, totals, notes and action states
 * from m_liq, so it has to run after a change to the lines. The constructor only builds widgets:
 * one of the two Inicializar methods must follow it to set m_modo and fill m_liq. The dialogs
 * return their values by position, in the same fixed order as the grid columns.
 */
#include "condominiums/windows/LiquidacionConsorcioABM.h"
#include "condominiums/rules/Dialogos.h"
#include "condominiums/rules/PlanillaLiquidacion.h"
#include "condominiums/rules/SaldoAnteriorLiqConsorcio.h"
#include "condominiums/rules/SaldoCargoUF.h"
#include "condominiums/windows/AccionesConsorcios.h"
#include "widgets/LargoTexto.h"
#include "widgets/GrillaDeLectura.h"
#include "clients/rules/Dialogos.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "session/Globales.h"
#include "report/ExportarPlanilla.h"
#include "widgets/Escritura.h"
#include "widgets/Impresion.h"
#include "widgets/Mensajes.h"
#include "widgets/VistaPrevia.h"
#include "widgets/ZupelFloatEdit.h"
#include "windows/RegistroVentanas.h"
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace Reglas = LiquidacionConsorcioABM;
using namespace AccionesConsorcios;

namespace {

// The order is a contract: index c here is the same amount as index c in
// TFAjusteImportes::Importes, in its Inicializar and in the assignments of AAjustarExecute. For
// example, index 4 is the debt in all of them, so moving a label alone would put amounts under the
// wrong heading.
const QStringList Rotulos = {QStringLiteral("Comunes:"), QStringLiteral("Extras:"), QStringLiteral("Fondo:"),
                            QStringLiteral("Otros:"), QStringLiteral("Deudas:"), QStringLiteral("Mora:")};
}

TFLiquidacionConsorcioABM::TFLiquidacionConsorcioABM(QWidget *parent) : TFFormBase(parent)
{
    resize(1100, 680);
    auto *v = new QVBoxLayout(Cuerpo());
    auto *cab = new QFormLayout;
    LConsorcio = new QLabel(Cuerpo());
    LPeriodoGastos = new QLabel(Cuerpo());
    LPeriodoLiquidacion = new QLabel(Cuerpo());
    LSaldoAnterior = new QLabel(Cuerpo());
    cab->addRow(QStringLiteral("Consorcio:"), LConsorcio);
    cab->addRow(QStringLiteral("Periodo Gastos:"), LPeriodoGastos);
    cab->addRow(QStringLiteral("Periodo Liquidación:"), LPeriodoLiquidacion);
    auto *saldo = new QHBoxLayout;
    saldo->addWidget(LSaldoAnterior);
    auto *ver = new QToolBar(Cuerpo());
    // The lambda captures the window, not the values, so it reads the condominium, month and year
    // from m_liq when clicked. That is why it can be connected here, before any settlement has
    // been loaded.
    AVerSaldoAnterior = ver->addAction(QStringLiteral("ver detalles"), this, [this] {
        Intentar([&] {
            TFSaldoAnteriorLiqConsorcio d(this);
            d.Inicializar(m_liq.p.idConsorcio, m_liq.p.mes, m_liq.p.anio);
            d.exec();
        });
    });
    saldo->addWidget(ver);
    saldo->addStretch();
    cab->addRow(QStringLiteral("Saldo mes anterior:"), saldo);
    v->addLayout(cab);

    TCDetalle = new QTabWidget(Cuerpo());
    auto *pDetalle = new QWidget(TCDetalle);
    auto *vd = new QVBoxLayout(pDetalle);
    // The column positions are fixed numbers elsewhere: Mostrar writes cells 0 to 11 and hides
    // column 11 for a new settlement, column 2 is the wide one, and AExportarExecute casts the
    // index to PlanillaLiquidacion::TColumna. Inserting or moving a column means changing all of
    // these together.
    TWLineas = NuevaGrillaDeLectura(pDetalle, {QStringLiteral("#"), QStringLiteral("Ubicación"), QStringLiteral("Propietario"), QStringLiteral("COEF."),
                                 QStringLiteral("Comunes"), QStringLiteral("Extra"), QStringLiteral("Fondo"), QStringLiteral("Otros"),
                                 QStringLiteral("Deudas"), QStringLiteral("Mora"), QStringLiteral("Total"), QStringLiteral("Saldo")},
                                 {.columnaAncha = 2, .numerosDeFila = false, .titulosEnteros = true});
    // Qt emits customContextMenuRequested only under this policy; without it the popup connected
    // further down would not open.
    TWLineas->setContextMenuPolicy(Qt::CustomContextMenu);
    // The clicked row and column are dropped: the handler works from the grid's current row
    // through FilaActual, so the menu entry and the double click share one path.
    connect(TWLineas, &QTableWidget::cellDoubleClicked, this, [this] { AVerUnidadExecute(); });
    vd->addWidget(TWLineas, 1);
    LTotales = new QLabel(pDetalle);
    vd->addWidget(LTotales);
    // The colours of a posted settlement's lines, by the unit's balance.
    PLeyenda = new QWidget(pDetalle);
    auto *ley = new QHBoxLayout(PLeyenda);
    ley->setContentsMargins(0, 0, 0, 0);
    // These two colours repeat the ones Mostrar gives the lines, dark green for a zero balance and
    // red for any other, and must be changed together with them.
    for (const auto &[texto, color] :
         {std::pair{QStringLiteral("Al día"), QColor(Qt::darkGreen)}, std::pair{QStringLiteral("Unidad con saldo"), QColor(Qt::red)}}) {
        auto *l = new QLabel(texto, PLeyenda);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, color);
        l->setPalette(pal);
        ley->addWidget(l);
    }
    ley->addWidget(new QLabel(QStringLiteral("(Doble clic sobre la unidad para ver detalles)"), PLeyenda));
    ley->addStretch();
    vd->addWidget(PLeyenda);
    TCDetalle->addTab(pDetalle, QStringLiteral("Detalle"));
    auto *pEgresos = new QWidget(TCDetalle);
    auto *ve = new QVBoxLayout(pEgresos);
    // Mostrar fills these six columns by number, date and concept first and then the four amounts,
    // so their order is fixed too.
    TWEgresos = NuevaGrillaDeLectura(pEgresos, {QStringLiteral("Fecha"), QStringLiteral("Concepto"), QStringLiteral("Monto Comunes"),
                                  QStringLiteral("Monto Extra"), QStringLiteral("Monto Fondo"), QStringLiteral("Monto Otros")});
    ve->addWidget(TWEgresos, 1);
    LTotalesEgresos = new QLabel(pEgresos);
    ve->addWidget(LTotalesEgresos);
    TCDetalle->addTab(pEgresos, QStringLiteral("Detalle de Egresos"));
    MNotas = new QPlainTextEdit(TCDetalle);
    LimitarTexto(MNotas, QStringLiteral("CO_Liquidaciones"), QStringLiteral("notas"));
    TCDetalle->addTab(MNotas, QStringLiteral("Notas"));
    v->addWidget(TCDetalle, 1);

    auto *barra = new QToolBar(Cuerpo());
    AAsentar = barra->addAction(QStringLiteral("Asentar Liquidación"), this, [this] { AAsentarExecute(); });
    // AAplicarNotas is created on the next statement, yet the lambda may name it: it reads the
    // member through the captured window at the moment of the click, when the constructor has long
    // finished.
    AModificarNotas = barra->addAction(QStringLiteral("Modificar"), this, [this] {
        MNotas->setReadOnly(false);
        AAplicarNotas->setEnabled(true);
    });
    AAplicarNotas = barra->addAction(QStringLiteral("Aplicar"), this, [this] { AAplicarNotasExecute(); });
    // This action and the others made with new QAction are not put on the toolbar. They belong to
    // the window and reach the user through the grid's context menu below.
    AVerUnidad = new QAction(QStringLiteral("Detalle de movimientos de la unidad funcional"), this);
    connect(AVerUnidad, &QAction::triggered, this, [this] { AVerUnidadExecute(); });
    AAjustar = new QAction(QStringLiteral("Ajustar importes"), this);
    connect(AAjustar, &QAction::triggered, this, [this] { AAjustarExecute(false); });
    AAjusteMasivo = new QAction(QStringLiteral("Ajuste masivo ( modifica los importes de todas las unidades funcionales )"), this);
    connect(AAjusteMasivo, &QAction::triggered, this, [this] { AAjustarExecute(true); });
    AExportar = new QAction(QStringLiteral("Exportar a excel"), this);
    connect(AExportar, &QAction::triggered, this, [this] { AExportarExecute(); });
    AImportar = new QAction(QStringLiteral("Importar liquidación"), this);
    connect(AImportar, &QAction::triggered, this, [this] { AImportarExecute(); });
    AVerCtaCte = new QAction(QStringLiteral("Ver cuenta corriente del propietario"), this);
    connect(AVerCtaCte, &QAction::triggered, this, [this] { AVerCtaCteExecute(); });
    // The account window is opened by key through the registry, so the action is offered only when
    // a dialog is registered under that key. Mostrar does not touch this action, so the state set
    // here stays.
    AVerCtaCte->setEnabled(RegistroVentanas::DialogoRegistrado(DialogosPosteriores::CtaCteInquilino));
    AImprimirResumen = barra->addAction(QStringLiteral("Imprimir resumen liquidación"), this, [this] { AImprimirExecute(TImpresion::Resumen); });
    AImprimirDetalles = barra->addAction(QStringLiteral("Imprimir detalles liquidación"), this, [this] { AImprimirExecute(TImpresion::Detalles); });
    AImprimirRecibos = barra->addAction(QStringLiteral("Imprimir recibos propietarios"), this, [this] { AImprimirExecute(TImpresion::Recibos); });
    AImprimirPersonalizados = new QAction(QStringLiteral("Imprimir recibos personalizados"), this);
    connect(AImprimirPersonalizados, &QAction::triggered, this, [this] { AImprimirPersonalizadosExecute(); });
    // A new settlement's adjustments and import only change the one being
    // prepared, saved by "Asentar Liquidación".
    Escritura::Marcar({AAsentar, AModificarNotas, AAplicarNotas, AAjustar, AAjusteMasivo, AImportar});
    auto *menu = new QMenu(TWLineas);
    menu->addActions({AAjustar, AAjusteMasivo, AVerUnidad, AExportar, AImprimirPersonalizados, AImportar, AVerCtaCte});
    // For a scrolling widget such as a table the position arrives in viewport coordinates, hence
    // the viewport's mapToGlobal; mapping from the table itself would shift the menu by the size
    // of the headers. The menu is a child of the grid and is reused at each request.
    connect(TWLineas, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &p) { menu->popup(TWLineas->viewport()->mapToGlobal(p)); });
    ACerrar->setText(QStringLiteral("Cerrar"));
    barra->addAction(ACerrar);
    v->addWidget(barra, 0, Qt::AlignRight);
}

// Prepares a settlement that is not stored yet. An EZupel from Generar goes on to the caller
// before m_liq is assigned, so Mostrar does not draw a half-built settlement.
void TFLiquidacionConsorcioABM::InicializarAlta(const Reglas::TParametros &p)
{
    m_modo = TModoLiquidacionConsorcioABM::Alta;
    setWindowTitle(QStringLiteral("Nueva liquidación de consorcio"));
    SetTitulo(QStringLiteral("Nueva liquidación de consorcio"));
    m_liq = Reglas::Generar(p);
    // A new settlement shows no balances: their column is hidden and the lines are not coloured.
    // Clearing the table keeps figures of an earlier load from lingering.
    m_saldos.clear();
    Mostrar();
}

// Opens a posted settlement. The order matters: LeerSaldos takes the condominium and the date from
// the m_liq just loaded, and Mostrar needs m_saldos to colour the lines and fill the balance
// column.
void TFLiquidacionConsorcioABM::InicializarDetalle(int idLiquidacion)
{
    m_modo = TModoLiquidacionConsorcioABM::Detalle;
    setWindowTitle(QStringLiteral("Detalle de la liquidación de consorcio"));
    SetTitulo(QStringLiteral("Detalle de la liquidación de consorcio"));
    m_liq = Reglas::Cargar(idLiquidacion);
    LeerSaldos();
    Mostrar();
}

// Reads the balance of the condominium's units as of the settlement's date and keeps it by unit
// id. A unit missing from the result is not an error: the lookups in Mostrar give it a default
// Currency, so it shows as zero and in green.
void TFLiquidacionConsorcioABM::LeerSaldos()
{
    m_saldos.clear();
    const auto saldos = SaldoCargoUF::SaldosUnidades(m_liq.p.idConsorcio, m_liq.p.fecha);
    for (auto it = saldos.cbegin(); it != saldos.cend(); ++it) m_saldos.insert(it.key(), it->saldo);
}

// Turns the grid's current row into an index of m_liq.lineas, relying on Mostrar having put line i
// in row i. It gives -1 when nothing is selected or the row has no line behind it, and the callers
// must test for that before indexing.
int TFLiquidacionConsorcioABM::FilaActual() const
{
    const int f = TWLineas->currentRow();
    return f >= 0 && f < m_liq.lineas.size() ? f : -1;
}

// Redraws the whole window from m_liq, m_saldos and m_modo, and sets which actions can be seen and
// used. It changes no settlement data, so it can be called again after an adjustment, an import or
// a new reading of the balances.
void TFLiquidacionConsorcioABM::Mostrar()
{
    const bool alta = m_modo == TModoLiquidacionConsorcioABM::Alta;
    LConsorcio->setText(m_liq.nombreConsorcio);
    LPeriodoGastos->setText(QStringLiteral("Desde: ") + Fecha(m_liq.p.desde) + QStringLiteral(" - Hasta: ") + Fecha(m_liq.p.hasta));
    LPeriodoLiquidacion->setText(Reglas::TextoPeriodo(m_liq.p.mes, m_liq.p.anio));
    LSaldoAnterior->setText(Texto(m_liq.saldoAnterior));
    // Read before setRowCount, because shrinking the grid can move the current cell by itself. The
    // value is used further down to put the user back on the same line.
    const int anterior = TWLineas->currentRow();
    TWLineas->setRowCount(int(m_liq.lineas.size()));
    TWLineas->setColumnHidden(11, alta);
    // The coefficients with the decimals they are stored with, one format
    // for the column and its total.
    const int decimales = Reglas::DecimalesCoeficientes(m_liq, m_liq.decimalesCoef);
    for (int i = 0; i < m_liq.lineas.size(); ++i) {
        const Reglas::TLinea &x = m_liq.lineas[i];
        QColor color;
        // In a new settlement the colour stays a default, invalid QColor, since there is no
        // balance to judge by.
        if (!alta) color = m_saldos.value(x.idUnidadFuncional) == Currency() ? QColor(Qt::darkGreen) : QColor(Qt::red);
        PonerCelda(TWLineas, i, 0, QString::number(x.numero), color);
        PonerCelda(TWLineas, i, 1, x.ubicacion, color);
        PonerCelda(TWLineas, i, 2, x.propietario, color);
        PonerCelda(TWLineas, i, 3, FormatearImporte(x.coeficiente, decimales), color);
        // The array follows the grid's headings from column 4 on: index 0, the common expenses,
        // goes to column 4, and index 6, the total, to column 10.
        const Currency montos[7] = {x.comunes, x.extra, x.fondo, x.otros, x.deuda, x.mora, x.total};
        for (int c = 0; c < 7; ++c) PonerCelda(TWLineas, i, 4 + c, Texto(montos[c]), color);
        if (!alta) PonerCelda(TWLineas, i, 11, Texto(m_saldos.value(x.idUnidadFuncional)), color);
    }
    // Every column in sight at once, the owner's taking what is left.
    for (int c = 0; c < TWLineas->columnCount(); ++c)
        if (c != 2) TWLineas->resizeColumnToContents(c);
    const Reglas::TLinea total = ImpresionLiqConsorcio::Totales(m_liq);
    // Goes back to the row that was current, or the nearest one left: with row 9 before and 5
    // lines now the result is row 4, and with no row before (-1) it is row 0. The empty case must
    // be kept out, because std::clamp is undefined when its upper limit, here -1, is below the
    // lower one.
    if (!m_liq.lineas.isEmpty()) TWLineas->setCurrentCell(std::clamp(anterior, 0, int(m_liq.lineas.size()) - 1), 0);
    // All eight texts go into a single arg call, which replaces the markers in one pass. Chained
    // calls would search the already inserted text again, and the first value carries a percent
    // sign of its own.
    LTotales->setText(QStringLiteral("Coef.: %1   Comunes: %2   Extra: %3   Fondo: %4   Otros: %5   Deudas: %6   Mora: %7   Total: %8")
                          .arg(FormatearImporte(total.coeficiente, decimales) + QStringLiteral(" %"), Texto(total.comunes), Texto(total.extra), Texto(total.fondo),
                               Texto(total.otros), Texto(total.deuda), Texto(total.mora), Texto(total.total)));
    TWEgresos->setRowCount(int(m_liq.egresos.size()));
    for (int i = 0; i < m_liq.egresos.size(); ++i) {
        const Reglas::TEgresoLiquidado &e = m_liq.egresos[i];
        // An excluded expense is still listed, in red, so the user can see that it exists.
        const QColor color = e.excluido ? QColor(Qt::red) : QColor();
        PonerCelda(TWEgresos, i, 0, Fecha(e.fecha), color);
        PonerCelda(TWEgresos, i, 1, e.concepto, color);
        PonerCelda(TWEgresos, i, 2, Texto(e.comunes), color);
        PonerCelda(TWEgresos, i, 3, Texto(e.extra), color);
        PonerCelda(TWEgresos, i, 4, Texto(e.fondo), color);
        PonerCelda(TWEgresos, i, 5, Texto(e.otros), color);
    }
    const ImpresionLiqConsorcio::TTotalesEgresos eg = ImpresionLiqConsorcio::TotalesEgresos(m_liq);
    LTotalesEgresos->setText(
        QStringLiteral("Total Comunes: %1   Total Extra: %2   Total Fondo: %3   Total Otros: %4   Total: %5   Egresos: %6 ( Comunes + Extra + Otros )")
            .arg(Texto(eg.comunes), Texto(eg.extra), Texto(eg.fondo), Texto(eg.otros), Texto(eg.Total()), Texto(eg.Egresos())));
    MNotas->setPlainText(m_liq.notas);
    // The notes of a new settlement can be typed at once and are collected on posting. Those of a
    // posted one stay locked until "Modificar" unlocks the box and enables "Aplicar".
    MNotas->setReadOnly(!alta);
    AAsentar->setVisible(alta);
    AAsentar->setEnabled(alta);
    AAjustar->setEnabled(alta);
    AAjusteMasivo->setEnabled(alta);
    AExportar->setEnabled(!alta);
    for (QAction *a : {AImprimirResumen, AImprimirDetalles, AImprimirRecibos}) a->setVisible(!alta);
    AImprimirPersonalizados->setEnabled(!alta);
    // Importing needs both a new settlement and the company's permission. AImportarExecute tests
    // the same two conditions, so the two places must agree.
    AImportar->setVisible(alta && Sesion::ParametrosEmpresa.permiteImportarConsorcios);
    PLeyenda->setVisible(!alta);
    AModificarNotas->setVisible(!alta);
    AModificarNotas->setEnabled(!alta);
    AAplicarNotas->setVisible(!alta);
    AAplicarNotas->setEnabled(false);
}

// Posts the new settlement: confirmation, notes, check of the lines, then the save. Each way out
// other than success returns false and leaves the window open, so the user can correct something
// and try again; success closes it as accepted.
bool TFLiquidacionConsorcioABM::AAsentarExecute()
{
    if (m_modo != TModoLiquidacionConsorcioABM::Alta) return false;
    if (!Confirmar(QStringLiteral("¿ Confirma asentar la liquidación generada ?"))) return false;
    // Until this point the typed notes live only in the text box, so they must be copied into
    // m_liq before Asentar receives it.
    m_liq.notas = MNotas->toPlainText();
    // One line without a unit or an owner stops the whole posting: with 40 lines and a single
    // idPropietario of 0, nothing is sent to Asentar. The as_const keeps the loop from detaching
    // the shared Qt list.
    for (const Reglas::TLinea &x : std::as_const(m_liq.lineas))
        if (x.idUnidadFuncional <= 0 || x.idPropietario <= 0) {
            MensajeInformacion(Reglas::MensajeLineasSinUnidad());
            return false;
        }
    if (!Intentar([&] { Reglas::Asentar(m_liq); })) return false;
    MensajeInformacion(Reglas::MensajeGenerada());
    accept();
    return true;
}

// Adjusts the selected line, or all of them when masivo is true. Even the bulk form needs a
// current row, because the panel starts from that line's amounts. Cancelling the panel or refusing
// the second question leaves m_liq as it was.
void TFLiquidacionConsorcioABM::AAjustarExecute(bool masivo)
{
    const int f = FilaActual();
    if (m_modo != TModoLiquidacionConsorcioABM::Alta || f < 0) return;
    TFAjusteImportes d(this, masivo);
    d.Inicializar(masivo ? QStringLiteral("Los importes aplicaran a todas las UF") : m_liq.lineas[f].propietario, m_liq.lineas[f]);
    if (d.exec() != QDialog::Accepted) return;
    if (masivo) {
        if (!Confirmar(QStringLiteral("¿ Confirma aplicar los ajustes seleccionados a todas las unidades funcionales ?"))) return;
        // The two arrays run in parallel: Clases tells which of the six amounts to apply and
        // Importes gives their values, so with only index 0 ticked just the common expenses are
        // selected.
        Reglas::AjusteMasivo(m_liq, d.Clases(), d.Importes());
    } else {
        Reglas::TLinea &x = m_liq.lineas[f];
        // Positions follow Rotulos, from the common expenses at 0 to the late interest at 5.
        // Recalcular comes last, once the six amounts are in place, so that it works on the new
        // values.
        const auto m = d.Importes();
        x.comunes = m[0];
        x.extra = m[1];
        x.fondo = m[2];
        x.otros = m[3];
        x.deuda = m[4];
        x.mora = m[5];
        x.Recalcular();
    }
    Mostrar();
}

// Opens the account of the line's unit; a line with no unit id has no account to open. In a posted
// settlement the balances are read again afterwards, because payments may have been recorded there
// and both the colours and the last column depend on them.
void TFLiquidacionConsorcioABM::AVerUnidadExecute()
{
    const int f = FilaActual();
    if (f < 0) return;
    const int unidad = m_liq.lineas[f].idUnidadFuncional;
    if (unidad <= 0) return;
    Intentar([&] {
        RegistroVentanas::AbrirDialogo(DialogosConsorcios::MovimientosUFABM, this, {unidad});
        if (m_modo == TModoLiquidacionConsorcioABM::Detalle) {
            LeerSaldos();
            Mostrar();
        }
    });
}

// Opens the owner's account limited to this condominium. The values are matched by position:
// owner, condominium and heading, the same order that TFMovimientosUFABM uses when it opens the
// dialog.
void TFLiquidacionConsorcioABM::AVerCtaCteExecute()
{
    const int f = FilaActual();
    if (f < 0 || m_liq.lineas[f].idPropietario <= 0) return;
    const int propietario = m_liq.lineas[f].idPropietario;
    Intentar([&] {
        RegistroVentanas::AbrirDialogo(DialogosPosteriores::CtaCteInquilino, this,
                                       {propietario, m_liq.p.idConsorcio, QStringLiteral("Consorcio: ") + m_liq.nombreConsorcio});
    });
}

// Saves the notes of a posted settlement. The copy in m_liq changes only after the save has
// worked; on failure the box stays editable and "Aplicar" enabled, so the typed text can be sent
// again.
void TFLiquidacionConsorcioABM::AAplicarNotasExecute()
{
    const QString notas = MNotas->toPlainText();
    if (!Intentar([&] { Reglas::GuardarNotas(m_liq.idLiquidacion, notas); })) return;
    m_liq.notas = notas;
    MNotas->setReadOnly(true);
    AAplicarNotas->setEnabled(false);
}

// Writes the posted settlement to a spreadsheet with the columns the user has in view. The figures
// come from m_liq and m_saldos; the grid only decides which columns appear, in which order and
// under which headings.
void TFLiquidacionConsorcioABM::AExportarExecute()
{
    if (m_modo != TModoLiquidacionConsorcioABM::Detalle) return;
    const QString propuesto = QDir(Impresion::CarpetaDocumentos()).filePath(PlanillaLiquidacion::NombrePropuesto(m_liq));
    const QString elegido =
        Mensajes::GuardarComo(QStringLiteral("Exportar a excel"), propuesto, QStringLiteral("Planillas Excel (*.xls)"), QStringLiteral("xls"));
    if (elegido.trimmed().isEmpty()) return;
    // The columns as the grid shows them now, moved or hidden.
    QList<PlanillaLiquidacion::TColumnaExportada> columnas;
    // The loop goes by visual position and logicalIndex turns it into the column's own number: if
    // "Total", number 10, has been dragged to the front, v = 0 gives c = 10. The cast holds only
    // while TColumna numbers its values like the grid's columns.
    for (int v = 0; v < TWLineas->columnCount(); ++v) {
        const int c = TWLineas->horizontalHeader()->logicalIndex(v);
        if (TWLineas->isColumnHidden(c)) continue;
        columnas.append({PlanillaLiquidacion::TColumna(c), TWLineas->horizontalHeaderItem(c)->text()});
    }
    // Override cursors are stacked, so this call needs its matching restore. The error text is
    // kept and shown only after that, to avoid a message box under the wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    try {
        PlanillaLiquidacion::Exportar(PlanillaLiquidacion::Celdas(m_liq, windowTitle(), columnas, m_saldos), elegido);
    } catch (const EZupel &e) {
        error = ExportarPlanilla::MensajeErrorGrabar + e.Mensaje();
    }
    QApplication::restoreOverrideCursor();
    if (!error.isEmpty()) MensajeAdvertencia(error);
}

// Replaces the lines of the new settlement with those of a file. Reading and interpreting happen
// on a separate object, so a file that cannot be read gives a warning and leaves m_liq as it was.
void TFLiquidacionConsorcioABM::AImportarExecute()
{
    if (m_modo != TModoLiquidacionConsorcioABM::Alta || !Sesion::ParametrosEmpresa.permiteImportarConsorcios) return;
    if (!Confirmar(PlanillaLiquidacion::Pregunta())) return;
    const QString ruta = Mensajes::ElegirArchivo(IServicioMensajes::TTipo::AbrirArchivo, QStringLiteral("Importar liquidación"), QString(),
                                                 QStringLiteral("Planillas (*.xlsx *.csv *.xls)"));
    if (ruta.isEmpty()) return;
    // The lines change only once the whole file was read.
    PlanillaLiquidacion::TImportacion i;
    try {
        i = PlanillaLiquidacion::Importar(LectorPlanilla::Leer(ruta), QFileInfo(ruta).fileName(), m_liq.p.idConsorcio);
    } catch (const EZupel &e) {
        MensajeAdvertencia(e.Mensaje());
        return;
    }
    PlanillaLiquidacion::Reemplazar(m_liq, i);
    Mostrar();
    // These errors do not undo the import: the lines are already replaced and redrawn when the
    // messages appear, one for each problem.
    for (const QString &e : std::as_const(i.errores)) MensajeAdvertencia(e);
}

// Lays out a printout from the stored settlement, read again by its id, and not from m_liq; it
// therefore needs one that has been posted. The options affect only the receipts.
TDocumentoImp TFLiquidacionConsorcioABM::PrepararImpresion(TImpresion cual, const ImpresionLiqConsorcio::TOpcionesCupon &opciones) const
{
    const ImpresionLiqConsorcio::TDatos d = ImpresionLiqConsorcio::Leer(m_liq.idLiquidacion);
    switch (cual) {
    case TImpresion::Resumen: return TFImpresionLiqConsorcioStandard(d).Preparar();
    case TImpresion::Detalles: return TFImpresionLiqConsDetallesStandard(d).Preparar();
    // The receipts leave the switch and use the return below it, so the function returns a
    // document on each path.
    case TImpresion::Recibos: break;
    }
    return TFImpresionRecibosPropConsorcioStd(d, opciones).Preparar();
}

void TFLiquidacionConsorcioABM::AImprimirExecute(TImpresion cual)
{
    if (m_modo != TModoLiquidacionConsorcioABM::Detalle) return;
    Impresion::ConAvisoDeError([&] { Impresion::VistaPrevia(PrepararImpresion(cual), this); });
}

void TFLiquidacionConsorcioABM::AImprimirPersonalizadosExecute()
{
    if (m_modo != TModoLiquidacionConsorcioABM::Detalle) return;
    TFImpresionRecibosConsorcioCustom d(this);
    if (d.exec() != QDialog::Accepted) return;
    const ImpresionLiqConsorcio::TOpcionesCupon o = d.Opciones();
    Impresion::ConAvisoDeError([&] { Impresion::VistaPrevia(PrepararImpresion(TImpresion::Recibos, o), this); });
}

// ---- TFImpresionRecibosConsorcioCustom

TFImpresionRecibosConsorcioCustom::TFImpresionRecibosConsorcioCustom(QWidget *parent) : TFFormBase(parent)
{
    setWindowTitle(QStringLiteral("Recibos personalizados"));
    SetTitulo(QStringLiteral("Recibos personalizados"));
    auto *v = new QVBoxLayout(Cuerpo());
    auto *g = new QGroupBox(QStringLiteral("Imprimir los siguientes conceptos"), Cuerpo());
    auto *gl = new QGridLayout(g);
    // Opciones reads the boxes back by index, so this order must stay equal to that of its array
    // of fields.
    const QStringList rotulos{QStringLiteral("Comunes:"), QStringLiteral("Extras:"), QStringLiteral("Fondo:"), QStringLiteral("Otros:"),
                              QStringLiteral("Deudas:"), QStringLiteral("Mora:"), QStringLiteral("Total:"), QStringLiteral("Vencimientos:")};
    for (int i = 0; i < 8; ++i) {
        CBConceptos[i] = new QCheckBox(rotulos[i], g);
        CBConceptos[i]->setChecked(true);
        // Places the eight boxes in two columns, row by row: index 5, "Mora:", goes to row 2,
        // column 1.
        gl->addWidget(CBConceptos[i], i / 2, i % 2);
    }
    v->addWidget(g);
    auto *largo = new QHBoxLayout;
    largo->addWidget(new QLabel(QStringLiteral("Largo del cupón"), Cuerpo()));
    SELargo = new QSpinBox(Cuerpo());
    SELargo->setRange(ImpresionLiqConsorcio::LargoMinimoCm, ImpresionLiqConsorcio::LargoMaximoCm);
    SELargo->setValue(ImpresionLiqConsorcio::LargoMinimoCm);
    SELargo->setSuffix(QStringLiteral(" cm"));
    largo->addWidget(SELargo);
    largo->addStretch();
    v->addLayout(largo);
    auto *b = new QToolBar(Cuerpo());
    b->addAction(QStringLiteral("Aceptar"), this, [this] { accept(); });
    ACerrar->setText(QStringLiteral("Cancelar"));
    b->addAction(ACerrar);
    v->addWidget(b, 0, Qt::AlignRight);
}

ImpresionLiqConsorcio::TOpcionesCupon TFImpresionRecibosConsorcioCustom::Opciones() const
{
    ImpresionLiqConsorcio::TOpcionesCupon o;
    // Each pointer leads to the option ruled by the box with the same index, so box 6, "Total:",
    // sets o.total. A new concept needs an entry here, a label in the constructor and a larger
    // array.
    bool *campos[8] = {&o.comunes, &o.extras, &o.fondo, &o.otros, &o.deudas, &o.mora, &o.total, &o.vencimientos};
    for (int i = 0; i < 8; ++i) *campos[i] = CBConceptos[i]->isChecked();
    o.largoCm = SELargo->value();
    return o;
}

// ---- TFAjusteImportes

TFAjusteImportes::TFAjusteImportes(QWidget *parent, bool masivo) : TFFormBase(parent), m_masivo(masivo)
{
    setWindowTitle(QStringLiteral("Ajustar Importes"));
    SetTitulo(QStringLiteral("Ajustar Importes"));
    auto *g = new QGridLayout(Cuerpo());
    LPropietario = new QLabel(Cuerpo());
    g->addWidget(LPropietario, 0, 0, 1, 3);
    // Row 0 holds the owner's name, so amount c sits in row c + 1; the sixth ends in row 6, which
    // leaves row 7 for the total and row 8 for the buttons.
    for (int c = 0; c < 6; ++c) {
        if (masivo) {
            CBClases[c] = new QCheckBox(Cuerpo());
            // A bulk adjustment starts with the first three amounts ticked, common, extra and
            // fund; the others change only if the user ticks them. Without masivo these boxes are
            // not created and their pointers stay null.
            CBClases[c]->setChecked(c < 3);
            g->addWidget(CBClases[c], c + 1, 0);
        }
        g->addWidget(new QLabel(Rotulos[c], Cuerpo()), c + 1, 1);
        FEImportes[c] = new TZupelFloatEdit(Cuerpo());
        FEImportes[c]->SetDigits(2);
        FEImportes[c]->SetMin(-999999);
        FEImportes[c]->SetMax(999999999);
        // Connected after the box has its digits and limits, because the handler reads all six
        // boxes and LTotal, and some of those do not exist yet while this loop runs.
        connect(FEImportes[c], &TFloatEdit::ValorCambiado, this, [this] {
            Currency t;
            for (const Currency &m : Importes()) t += m;
            LTotal->setText(Texto(t));
        });
        g->addWidget(FEImportes[c], c + 1, 2);
    }
    g->addWidget(new QLabel(QStringLiteral("Total:"), Cuerpo()), 7, 1);
    LTotal = new QLabel(Cuerpo());
    g->addWidget(LTotal, 7, 2);
    auto *b = new QToolBar(Cuerpo());
    b->addAction(QStringLiteral("Aceptar"), this, [this] { accept(); });
    ACerrar->setText(QStringLiteral("Cancelar"));
    b->addAction(ACerrar);
    g->addWidget(b, 8, 0, 1, 3);
}

void TFAjusteImportes::Inicializar(const QString &propietario, const Reglas::TLinea &l)
{
    LPropietario->setText(propietario);
    const Currency m[6] = {l.comunes, l.extra, l.fondo, l.otros, l.deuda, l.mora};
    for (int c = 0; c < 6; ++c) FEImportes[c]->SetValue(m[c].ToDouble());
    // The total is written from the line itself, so the label is right whether or not loading the
    // boxes signalled a change.
    LTotal->setText(Texto(l.comunes + l.extra + l.fondo + l.otros + l.deuda + l.mora));
}

std::array<Currency, 6> TFAjusteImportes::Importes() const
{
    std::array<Currency, 6> r{};
    for (int c = 0; c < 6; ++c) r[c] = FEImportes[c]->Importe();
    return r;
}

std::array<bool, 6> TFAjusteImportes::Clases() const
{
    std::array<bool, 6> r{};
    // m_masivo is tested first because the check boxes exist only in a bulk adjustment; for a
    // single line the result is six false values and no null pointer is followed.
    for (int c = 0; c < 6; ++c) r[c] = m_masivo && CBClases[c]->isChecked();
    return r;
}

// ---- TFSaldoAnteriorLiqConsorcio

TFSaldoAnteriorLiqConsorcio::TFSaldoAnteriorLiqConsorcio(QWidget *parent) : TFFormBase(parent)
{
    setWindowTitle(QStringLiteral("Saldo mes anterior"));
    SetTitulo(QStringLiteral("LIQUIDACIÓN ANTERIOR"));
    auto *f = new QFormLayout(Cuerpo());
    LMes = new QLabel(Cuerpo());
    LAnio = new QLabel(Cuerpo());
    LPeriodo = new QLabel(Cuerpo());
    LSaldoAnterior = new QLabel(Cuerpo());
    LEgresos = new QLabel(Cuerpo());
    LIngresos = new QLabel(Cuerpo());
    LSaldo = new QLabel(Cuerpo());
    f->addRow(QStringLiteral("Mes:"), LMes);
    f->addRow(QStringLiteral("Año:"), LAnio);
    f->addRow(QStringLiteral("Periodo:"), LPeriodo);
    f->addRow(QStringLiteral("Saldo anterior:"), LSaldoAnterior);
    f->addRow(QStringLiteral("Total egresos:"), LEgresos);
    f->addRow(QStringLiteral("Total ingresos:"), LIngresos);
    f->addRow(QStringLiteral("Saldo:"), LSaldo);
    auto *b = new QToolBar(Cuerpo());
    ACerrar->setText(QStringLiteral("Cerrar"));
    b->addAction(ACerrar);
    f->addRow(b);
}

// Calcular runs before any label is written, so an error leaves the window without a mix of old
// and new figures. The month and year shown are those of the result, not the ones passed in.
void TFSaldoAnteriorLiqConsorcio::Inicializar(int idConsorcio, int mes, int anio)
{
    const auto s = SaldoAnteriorLiqConsorcio::Calcular(idConsorcio, mes, anio);
    LMes->setText(MesEnLetras(s.mes));
    LAnio->setText(QString::number(s.anio));
    // Without a previous settlement there is no period to show, so a sentence takes the place of
    // the dates.
    LPeriodo->setText(s.hayLiquidacion ? QStringLiteral("Desde ") + Fecha(s.desde) + QStringLiteral(" - Hasta ") + Fecha(s.hasta)
                                       : QStringLiteral("No se registran liquidaciones"));
    LSaldoAnterior->setText(Texto(s.saldoAnterior));
    // The expenses are shown with their sign turned, so a value of 1500 reads as -1500 beside the
    // income.
    LEgresos->setText(Texto(-s.egresos));
    LIngresos->setText(Texto(s.ingresos));
    LSaldo->setText(Texto(s.saldo));
}
