/*
 * Shows a sale's price adjustments and lets the user draw up a new one. The history dialog lists
 * them and opens the adjustment dialog, either empty for a new one or read-only for a stored one.
 * There the user enters the final value directly or builds it from a chain of percentage lines,
 * each typed in a small third dialog. A preview of the instalments has to exist before the
 * adjustment can be confirmed, and m_vista records whether it does. Calculations and storage
 * belong to the AjustePrecioVentaABM namespace; the dialogs fill, read and guard the controls.
 */
#include "sales_cash/windows/AjustePrecioVentaABM.h"
#include "widgets/LargoTexto.h"
#include "widgets/GrillaDeLectura.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "session/Catalogos.h"
#include "widgets/CombosCatalogo.h"
#include "widgets/Escritura.h"
#include "widgets/ZupelControles.h"
#include "widgets/ZupelFloatEdit.h"
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
namespace Aj = AjustePrecioVentaABM;
QString Importe(Currency c) { return FormatearImporte(c, 2); }
// An invalid date shows as an empty cell, which is how an instalment without a payment date
// appears in the preview.
QString Fecha(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

}

// Only builds the controls; the dialog has no sale until Abrir is called. The empty-list label and
// the grid share the layout, and Refrescar shows one or the other.
TFHistorialDeAjustesVentas::TFHistorialDeAjustesVentas(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    SetTitulo(QStringLiteral("Historial de ajustes de la venta"));
    setWindowTitle(QStringLiteral("Historial de ajustes de la venta"));
    auto *raiz = new QVBoxLayout(Cuerpo());
    LVacio = new QLabel(Aj::TextoSinAjustes(), Cuerpo());
    Grilla = NuevaGrillaDeLectura(Cuerpo(), {QStringLiteral("Fecha"), QStringLiteral("Valor Origen"), QStringLiteral("Valor Final"),
                                    QStringLiteral("Usuario")}, {.numerosDeFila = false});
    raiz->addWidget(LVacio);
    raiz->addWidget(Grilla);
    ANuevo = new QAction(QStringLiteral("Nuevo ajuste de precios"), this);
    Escritura::Marcar(ANuevo);
    connect(ANuevo, &QAction::triggered, this, [this] { ANuevoExecute(); });
    connect(Grilla, &QTableWidget::cellDoubleClicked, this, [this] { AVerExecute(); });
    TBBotones->addAction(ANuevo);
    // Nothing here is saved: the only way out closes.
    AAceptar->setVisible(false);
    ACancelar->setText(QStringLiteral("Cerrar"));
    resize(560, 380);
}

// Has to run before the dialog is shown, since it sets the sale that both Refrescar and the
// new-adjustment action work on. permitirNuevo false leaves the history as a plain viewer.
void TFHistorialDeAjustesVentas::Abrir(int idVenta, bool permitirNuevo)
{
    m_idVenta = idVenta;
    ANuevo->setVisible(permitirNuevo);
    Refrescar();
}

// Reloads from the database and keeps grid row i equal to m_ajustes[i]. AVerExecute turns a
// clicked row into an adjustment by that index, so sorting the grid on its own would open the
// wrong one.
void TFHistorialDeAjustesVentas::Refrescar()
{
    m_ajustes = Aj::Historial(m_idVenta);
    Grilla->setRowCount(int(m_ajustes.size()));
    for (int i = 0; i < m_ajustes.size(); ++i) {
        PonerCelda(Grilla, i, 0, Fecha(m_ajustes[i].fecha), Qt::black);
        PonerCelda(Grilla, i, 1, Importe(m_ajustes[i].valorOrigen), Qt::black);
        PonerCelda(Grilla, i, 2, Importe(m_ajustes[i].valorFinal), Qt::black);
        PonerCelda(Grilla, i, 3, m_ajustes[i].usuario, Qt::black);
    }
    LVacio->setVisible(m_ajustes.isEmpty());
    Grilla->setVisible(!m_ajustes.isEmpty());
}

void TFHistorialDeAjustesVentas::ANuevoExecute()
{
    TFAjustePrecioVentaABM d(this);
    // The -1 is not used as an id: in Alta mode Inicializar takes its data from the sale. The list
    // is reloaded only if the adjustment was accepted.
    d.Inicializar(TModoAjustePrecioVentaABM::Alta, -1, m_idVenta);
    if (d.exec() == QDialog::Accepted) Refrescar();
}

void TFHistorialDeAjustesVentas::AVerExecute()
{
    const int f = Grilla->currentRow();
    // currentRow is -1 when no cell is current, so the index is checked before it is used on
    // m_ajustes.
    if (f < 0 || f >= m_ajustes.size()) return;
    TFAjustePrecioVentaABM d(this);
    d.Inicializar(TModoAjustePrecioVentaABM::Detalle, m_ajustes[f].idAjuste, m_idVenta);
    d.exec();
}

// Builds four pages, the last being the preview, which stays hidden until AGenerarExecute fills
// it. Inicializar must follow, as it supplies the mode, the sale and the values.
TFAjustePrecioVentaABM::TFAjustePrecioVentaABM(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    auto *raiz = new QVBoxLayout(Cuerpo());
    Paginas = new QTabWidget(Cuerpo());
    raiz->addWidget(Paginas);

    auto *datos = new QWidget(Paginas);
    auto *f = new QFormLayout(datos);
    DTPFecha = new QDateEdit(QDate::currentDate(), datos);
    DTPFecha->setCalendarPopup(true);
    DTPFecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    FEOrigen = CajaDeImporte(datos);
    FEFinal = CajaDeImporte(datos);
    CBMonedaRef = new QComboBox(datos);
    LlenarCombo(CBMonedaRef, Catalogos::Monedas());
    FECotizacion = CajaDeImporte(datos);
    f->addRow(QStringLiteral("Fecha:"), DTPFecha);
    f->addRow(QStringLiteral("Valor Origen:"), FEOrigen);
    f->addRow(QStringLiteral("Valor Final:"), FEFinal);
    f->addRow(QStringLiteral("Moneda Ref:"), CBMonedaRef);
    f->addRow(QStringLiteral("Cotización:"), FECotizacion);
    Paginas->addTab(datos, QStringLiteral("Datos del ajuste"));

    // The chain of percentage lines, with their two buttons.
    auto *detalle = new QWidget(Paginas);
    auto *vl = new QVBoxLayout(detalle);
    GLineas = NuevaGrillaDeLectura(detalle, {QStringLiteral("Concepto"), QStringLiteral("Valor Base"), QStringLiteral("% Ajuste"),
                                    QStringLiteral("Valor Final")}, {.columnaAncha = 0, .numerosDeFila = false, .titulosEnteros = true});
    vl->addWidget(GLineas, 1);
    BarraLineas = new QToolBar(detalle);
    vl->addWidget(BarraLineas);
    Paginas->addTab(detalle, QStringLiteral("Detalle de ajustes aplicados"));

    auto *obs = new QWidget(Paginas);
    MObs = new TZupelMemo(obs);
    LimitarTexto(MObs, QStringLiteral("AjustesPrecioVenta"), QStringLiteral("obs"));
    (new QVBoxLayout(obs))->addWidget(MObs);
    Paginas->addTab(obs, QStringLiteral("Observaciones"));

    auto *vista = new QWidget(Paginas);
    auto *fv = new QFormLayout(vista);
    LFinal = new QLabel(vista);
    LCuotas = new QLabel(vista);
    LPorCuota = new QLabel(vista);
    fv->addRow(QStringLiteral("Valor Final:"), LFinal);
    fv->addRow(QStringLiteral("Cuotas pendientes:"), LCuotas);
    fv->addRow(QStringLiteral("Importe por cuota:"), LPorCuota);
    GVista = NuevaGrillaDeLectura(vista, {QStringLiteral("Fecha Pago"), QStringLiteral("Descripción"), QStringLiteral("Fecha Vto."), QStringLiteral("Monto"),
                                 QStringLiteral("Monto Ajustado")}, {.numerosDeFila = false});
    fv->addRow(GVista);
    // The tab's index is kept because the page is shown and hidden through it; hiding a tab does
    // not renumber the others.
    PaginaVista = Paginas->addTab(vista, QStringLiteral("Resultado preliminar del ajuste "));
    Paginas->setTabVisible(PaginaVista, false);

    AAgregarLinea = new QAction(QStringLiteral("Agregar"), this);
    AEliminarLinea = new QAction(QStringLiteral("Eliminar"), this);
    AGenerar = new QAction(QStringLiteral("Generar Ajuste"), this);
    connect(AAgregarLinea, &QAction::triggered, this, [this] { AAgregarLineaExecute(); });
    connect(AEliminarLinea, &QAction::triggered, this, [this] { AEliminarLineaExecute(); });
    connect(AGenerar, &QAction::triggered, this, [this] { AGenerarExecute(); });
    BarraLineas->addAction(AAgregarLinea);
    BarraLineas->addAction(AEliminarLinea);
    TBBotones->addAction(AGenerar);
    AAceptar->setText(QStringLiteral("Confirmar ajuste de precios"));
    // A changed value makes the preview stale: it must be generated again.
    connect(FEFinal, &TFloatEdit::ValorCambiado, this, [this] {
        // Clearing the flag is what makes AAceptarExecute generate again, so that a preview worked
        // out for another final value is not the one being confirmed.
        m_vista = false;
        Paginas->setTabVisible(PaginaVista, false);
    });
    resize(640, 520);
}

// A new adjustment takes its starting values from the sale and begins without lines, whereas a
// stored one is loaded by its id along with its lines. Detail mode then locks the inputs and hides
// every action that would change something, leaving just the way out.
void TFAjustePrecioVentaABM::Inicializar(TModoAjustePrecioVentaABM modo, int idAjuste, int idVenta)
{
    m_modo = modo;
    m_idVenta = idVenta;
    SetTitulo(Aj::Titulo(modo));
    setWindowTitle(Aj::Titulo(modo));
    const Aj::TAjuste a = modo == TModoAjustePrecioVentaABM::Alta ? Aj::Nuevo(idVenta) : Aj::Cargar(idAjuste);
    // QDateEdit cannot show an empty date, so an adjustment without a valid one displays today.
    DTPFecha->setDate(a.fecha.isValid() ? a.fecha : QDate::currentDate());
    FEOrigen->SetImporte(a.valorOrigen);
    FEFinal->SetImporte(a.valorFinal);
    FECotizacion->SetImporte(a.cotizacionRef);
    // findData returns -1 when the currency is not in the list, which leaves the combo without a
    // selection; AAceptarExecute turns that back into 0.
    CBMonedaRef->setCurrentIndex(CBMonedaRef->findData(a.idMonedaRef));
    MObs->setPlainText(a.obs);
    if (modo == TModoAjustePrecioVentaABM::Detalle) {
        m_lineas = Aj::Lineas(idAjuste);
        // The casts give both widgets one common type, which the braced list in the loop needs.
        for (QWidget *w : {static_cast<QWidget *>(DTPFecha), static_cast<QWidget *>(CBMonedaRef)}) w->setEnabled(false);
        for (TZupelFloatEdit *e : {FEOrigen, FEFinal, FECotizacion}) e->setReadOnly(true);
        MObs->setReadOnly(true);
        AAgregarLinea->setVisible(false);
        AEliminarLinea->setVisible(false);
        AGenerar->setVisible(false);
        AAceptar->setVisible(false);
        ACancelar->setText(QStringLiteral("Cerrar"));
    } else {
        Escritura::Marcar({AAgregarLinea, AEliminarLinea, AGenerar});
    }
    MostrarLineas();
}

// Repaints the whole grid from m_lineas, which is the real data; row i stays line i, and
// AEliminarLineaExecute depends on that. It must be called after each change to the list.
void TFAjustePrecioVentaABM::MostrarLineas()
{
    GLineas->setRowCount(int(m_lineas.size()));
    for (int i = 0; i < m_lineas.size(); ++i) {
        PonerCelda(GLineas, i, 0, m_lineas[i].descripcion, Qt::black);
        PonerCelda(GLineas, i, 1, Importe(m_lineas[i].valorBase), Qt::black);
        PonerCelda(GLineas, i, 2, FormatearImporte(m_lineas[i].ajuste, 2), Qt::black);
        PonerCelda(GLineas, i, 3, Importe(m_lineas[i].valorFinal), Qt::black);
    }
}

// The new line starts from the value reached by the lines so far, with the origin value passed
// along for when there are none. Once the line is accepted, the same call over the longer list
// gives the adjustment's final value.
void TFAjustePrecioVentaABM::AAgregarLineaExecute()
{
    TFAjustePrecioVentaDetABM d(this);
    d.Inicializar(Aj::UltimoValorFinal(m_lineas, FEOrigen->Importe()));
    if (d.exec() != QDialog::Accepted) return;
    m_lineas << d.Linea();
    MostrarLineas();
    FEFinal->SetImporte(Aj::UltimoValorFinal(m_lineas, FEOrigen->Importe()));
}

// Does nothing without a current row or when the question is declined. The final value is derived
// again from the remaining lines, and with the last one gone the origin value is what is left to
// work from.
void TFAjustePrecioVentaABM::AEliminarLineaExecute()
{
    const int f = GLineas->currentRow();
    if (f < 0 || f >= m_lineas.size()) return;
    if (!Confirmar(Aj::PreguntaEliminarLinea())) return;
    m_lineas.removeAt(f);
    MostrarLineas();
    FEFinal->SetImporte(Aj::UltimoValorFinal(m_lineas, FEOrigen->Importe()));
}

// Works out the effect on the instalments without storing anything. The flag and the tab are set
// only after the grid is full, so m_vista true means there is a preview to look at.
void TFAjustePrecioVentaABM::AGenerarExecute()
{
    const Currency final = FEFinal->Importe();
    const Aj::TVistaPrevia v = Aj::VistaPrevia(m_idVenta, final);
    // With no pending instalment there is nothing to spread the value over. m_vista is not set, so
    // an accept that had no preview stops there too.
    if (v.cuotasPendientes == 0) return;
    LFinal->setText(Importe(final));
    LCuotas->setText(QString::number(v.cuotasPendientes));
    LPorCuota->setText(Importe(v.importePorCuota));
    GVista->setRowCount(int(v.cuotas.size()));
    for (int i = 0; i < v.cuotas.size(); ++i) {
        const Aj::TCuotaAjustada &c = v.cuotas[i];
        // Pending instalments are black and the rest dark green, which tells the user at a glance
        // which rows the adjustment can affect.
        const QColor color = c.pendiente ? Qt::black : Qt::darkGreen;
        PonerCelda(GVista, i, 0, Fecha(c.fechaPago), color);
        PonerCelda(GVista, i, 1, c.descripcion, color);
        PonerCelda(GVista, i, 2, Fecha(c.fechaVto), color);
        PonerCelda(GVista, i, 3, Importe(c.monto), color);
        PonerCelda(GVista, i, 4, FormatearImporte(c.nuevoMonto, 0), color);
    }
    m_vista = true;
    Paginas->setTabVisible(PaginaVista, true);
    Paginas->setCurrentIndex(PaginaVista);
}

// Runs through preview, question and save, and a stop at any of them leaves the dialog open with
// its data. Outside Alta mode it returns before doing any of this.
void TFAjustePrecioVentaABM::AAceptarExecute()
{
    TFDialogoBaseMDI::AAceptarExecute();
    if (m_modo != TModoAjustePrecioVentaABM::Alta) return;
    // Without a current preview one is generated now, which also brings its tab forward, so the
    // user has the new instalments in view when the question appears.
    if (!m_vista) {
        AGenerarExecute();
        if (!m_vista) return;
    }
    if (!Confirmar(Aj::PreguntaConfirmar())) return;
    Aj::TAjuste a;
    a.idVenta = m_idVenta;
    a.fecha = DTPFecha->date();
    a.valorOrigen = FEOrigen->Importe();
    a.valorFinal = FEFinal->Importe();
    // An empty selection has index -1 and is stored as currency 0.
    a.idMonedaRef = CBMonedaRef->currentIndex() < 0 ? 0 : CBMonedaRef->currentData().toInt();
    a.cotizacionRef = FECotizacion->Importe();
    a.obs = MObs->toPlainText();
    // The lines go along with the header in one call, so they are saved together. On a false
    // result the dialog does not close and the user can try again.
    if (!GuardarEnTransaccion([&] { Aj::Confirmar(a, m_lineas); })) return;
    accept();
}

// One percentage line: concept, base, percentage and final value. It stores nothing itself; the
// caller reads Linea() after the dialog is accepted.
TFAjustePrecioVentaDetABM::TFAjustePrecioVentaDetABM(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    SetTitulo(QStringLiteral("Nuevo ajuste"));
    setWindowTitle(QStringLiteral("Nuevo ajuste"));
    auto *f = new QFormLayout(Cuerpo());
    EConcepto = new TZupelEdit(Cuerpo());
    LimitarTexto(EConcepto, QStringLiteral("AjustesPrecioVentaDet"), QStringLiteral("descripcion"));
    FEBase = CajaDeImporte(Cuerpo());
    FEPorcentaje = CajaDeImporte(Cuerpo(), true);
    FEFinal = CajaDeImporte(Cuerpo());
    f->addRow(QStringLiteral("Concepto:"), EConcepto);
    f->addRow(QStringLiteral("Valor Base:"), FEBase);
    f->addRow(QStringLiteral("% ajuste:"), FEPorcentaje);
    f->addRow(QStringLiteral("Valor Final:"), FEFinal);
    connect(FEPorcentaje, &TFloatEdit::ValorCambiado, this, [this] {
        // The line is built with an empty concept merely to obtain its valorFinal, so the
        // percentage rule lives in NuevaLinea alone and not in the dialog too.
        FEFinal->SetImporte(Aj::NuevaLinea({}, FEBase->Importe(), FEPorcentaje->Importe()).valorFinal);
    });
    resize(400, 220);
}

// The final value starts equal to the base, as befits a line with no percentage yet.
void TFAjustePrecioVentaDetABM::Inicializar(Currency valorBase)
{
    FEBase->SetImporte(valorBase);
    FEFinal->SetImporte(valorBase);
}

// The values are given by position, so their order must follow the fields of TLinea: description,
// base, percentage, final. Trimming makes a concept of blanks an empty one before ValidarLinea
// sees it.
AjustePrecioVentaABM::TLinea TFAjustePrecioVentaDetABM::Linea() const
{
    return {EConcepto->text().trimmed(), FEBase->Importe(), FEPorcentaje->Importe(), FEFinal->Importe()};
}

void TFAjustePrecioVentaDetABM::AAceptarExecute()
{
    TFDialogoBaseMDI::AAceptarExecute();
    // MostrarErrores returns true when there was something to show, and the dialog then stays open
    // for the user to correct the line.
    if (MostrarErrores(Aj::ValidarLinea(Linea()))) return;
    accept();
}
