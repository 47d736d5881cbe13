/*
 * Follows the payments of one sale in two dialogs: the instalments with their totals, and the
 * payments on account of a single instalment. Both keep a copy of what was read, draw it in a
 * grid, and read it again after an operation, so a pointer or row number taken from the copy does
 * not outlive the next refresh. Recording money goes through a save that is stored once: its
 * fingerprint is set first, an attempt with an unknown result is looked up, and the record is
 * renewed when the payment is known to be stored. Receipts are offered after that.
 */
#include "sales_cash/windows/SeguimientoDePagosVenta.h"
#include "sales_cash/windows/AjustePrecioVentaABM.h"
#include "sales_cash/windows/FormaDePagoVentaABM.h"
#include "widgets/GrillaDeLectura.h"
#include "clients/rules/Dialogos.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "session/Globales.h"
#include "widgets/Guardado.h"
#include "widgets/Escritura.h"
#include "widgets/ZupelFloatEdit.h"
#include "windows/ImpresionGenerica.h"
#include "windows/RegistroVentanas.h"
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <memory>

namespace {
namespace Seg = SeguimientoDePagosVenta;
QString Importe(Currency c) { return FormatearImporte(c, 2); }
// An invalid date becomes an empty text, so a date not set leaves its cell or label blank.
QString Fecha(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

}

TFSeguimientoDePagosVenta::TFSeguimientoDePagosVenta(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    SetTitulo(QStringLiteral("Seguimiento de pagos de la venta"));
    setWindowTitle(QStringLiteral("Seguimiento de pagos de la venta"));
    auto *raiz = new QVBoxLayout(Cuerpo());
    auto *cab = FCabecera = new QFormLayout;
    // The property and the buyer open their editors in detail mode.
    LComprador = new QLabel(Cuerpo());
    LInmueble = new QLabel(Cuerpo());
    for (QLabel *l : {LComprador, LInmueble}) l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The handlers read m_cabecera when the link is used, not now, so they can be connected before
    // Inicializar has filled it.
    connect(LInmueble, &QLabel::linkActivated, this, [this] {
        RegistroVentanas::AbrirDialogo(DialogosClientes::InmuebleABM, this,
                                       {.modo = TModoInmuebleABM::Detalle, .idInmueble = m_cabecera.idInmueble});
    });
    connect(LComprador, &QLabel::linkActivated, this, [this] {
        RegistroVentanas::AbrirDialogo(DialogosClientes::PersonaABM, this,
                                       {.modo = TModoPersonaABM::Detalle, .idPersona = m_cabecera.idComprador,
                                        .titulo = QStringLiteral("Comprador")});
    });
    LFechaVenta = new QLabel(Cuerpo());
    LMontoOriginal = new QLabel(Cuerpo());
    LSeniaCabecera = new QLabel(Cuerpo());
    LVerDetalles = new QLabel(QStringLiteral("<a href=\"cuenta\">ver detalles</a>"), Cuerpo());
    LVerDetalles->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    auto *comprador = new QHBoxLayout;
    comprador->addWidget(LComprador);
    comprador->addWidget(LVerDetalles);
    comprador->addStretch();
    auto *encabezado = new QLabel(QStringLiteral("SEGUIMIENTO DE PAGOS"), Cuerpo());
    auto *vendido = new QLabel(QStringLiteral("Inmueble Vendido"), Cuerpo());
    // Taken from the label's own font, so the headings differ from the other text in weight alone.
    QFont negrita = vendido->font();
    negrita.setBold(true);
    for (QLabel *l : {encabezado, vendido}) l->setFont(negrita);
    raiz->addWidget(encabezado);
    raiz->addWidget(vendido);
    cab->addRow(QStringLiteral("Inmueble:"), LInmueble);
    cab->addRow(QStringLiteral("Fecha Venta:"), LFechaVenta);
    cab->addRow(QStringLiteral("Comprador:"), comprador);
    cab->addRow(QStringLiteral("Monto original:"), LMontoOriginal);
    cab->addRow(QStringLiteral("Seña:"), LSeniaCabecera);
    raiz->addLayout(cab);
    auto *registrados = new QLabel(QStringLiteral("PAGOS REGISTRADOS"), Cuerpo());
    registrados->setFont(negrita);
    raiz->addWidget(registrados);
    // The order of the captions fixes the column numbers: Refrescar writes cells 0 to 8 by them,
    // and Inicializar hides number 8, the settlement to the owner. Moving a caption means changing
    // those numbers too. Column 0 has no title because it holds the tick of an instalment shown in
    // green.
    Grilla = NuevaGrillaDeLectura(Cuerpo(), {QString(), QStringLiteral("Fecha Pago"), QStringLiteral("Descripción"), QStringLiteral("Fecha Vto."),
                                    QStringLiteral("Monto"), QStringLiteral("Pagado"), QStringLiteral("Saldo"), QStringLiteral("Moneda"),
                                    QStringLiteral("Liquidado al propietario")}, {.numerosDeFila = false});
    raiz->addWidget(Grilla);
    auto *totales = new QHBoxLayout;
    LTotal = new QLabel(Cuerpo());
    LPagado = new QLabel(Cuerpo());
    LSaldo = new QLabel(Cuerpo());
    LSenia = new QLabel(Cuerpo());
    for (QLabel *l : {LSenia, LTotal, LPagado, LSaldo}) totales->addWidget(l);
    raiz->addLayout(totales);

    AAsentarPago = new QAction(QStringLiteral("Asentar Pago"), this);
    AModificarPago = new QAction(QStringLiteral("Modificar Pago"), this);
    APagosACuenta = new QAction(QStringLiteral("Pagos a cuenta "), this);
    AEliminarPagos = new QAction(QStringLiteral("Eliminar los pagos relacionados a la cuota"), this);
    AImprimirRecibo = new QAction(QStringLiteral("Imprimir recibo de pago"), this);
    ALiquidar = new QAction(QStringLiteral("Liquidar al propietario"), this);
    ADeshacerLiquidacion = new QAction(QStringLiteral("Eliminar liquidación al propietario"), this);
    AAjustes = new QAction(QStringLiteral("Historial de ajustes de precios"), this);
    AVerCtaCte = new QAction(QStringLiteral("ver detalles"), this);
    // Every entry runs guarded: whatever one meets (a connection lost on a
    // read, before or after a save) is told, and the window stays open.
    connect(AVerCtaCte, &QAction::triggered, this, [this] { Guardado::Intentar([this] { AVerCtaCteExecute(); }); });
    // The link goes through the action: Qt ignores trigger on an action that has been disabled, so
    // switching the action off stops the link as well.
    connect(LVerDetalles, &QLabel::linkActivated, AVerCtaCte, &QAction::trigger);
    // The two entries of an instalment without a payment are buttons too;
    // they stay pressable and say why when the instalment has one.
    BAsentarPago = new QPushButton(QStringLiteral("Asentar Pago"), Cuerpo());
    BModificarPago = new QPushButton(QStringLiteral("Modificar Pago"), Cuerpo());
    connect(BAsentarPago, &QPushButton::clicked, this, [this] { Guardado::Intentar([this] { AAsentarPagoExecute(); }); });
    connect(BModificarPago, &QPushButton::clicked, this, [this] { Guardado::Intentar([this] { AModificarPagoExecute(); }); });
    // The four total labels are already in the row at 0 to 3. Putting the buttons at 0 and 1 and
    // the stretch at 2 moves the labels to 3 to 6, at the right-hand end.
    totales->insertWidget(0, BAsentarPago);
    totales->insertWidget(1, BModificarPago);
    totales->insertStretch(2);
    // Marks the entries that store something. "Pagos a cuenta" is left out because it opens a
    // window that also serves for reading; that window marks its own writing actions.
    Escritura::Marcar({AAsentarPago, AModificarPago, AEliminarPagos, ALiquidar, ADeshacerLiquidacion});
    Escritura::Marcar(BAsentarPago);
    Escritura::Marcar(BModificarPago);
    connect(AAsentarPago, &QAction::triggered, this, [this] { Guardado::Intentar([this] { AAsentarPagoExecute(); }); });
    connect(AModificarPago, &QAction::triggered, this, [this] { Guardado::Intentar([this] { AModificarPagoExecute(); }); });
    connect(APagosACuenta, &QAction::triggered, this, [this] { Guardado::Intentar([this] { APagosACuentaExecute(); }); });
    connect(AEliminarPagos, &QAction::triggered, this, [this] { Guardado::Intentar([this] { AEliminarPagosExecute(); }); });
    connect(AImprimirRecibo, &QAction::triggered, this, [this] { Guardado::Intentar([this] { AImprimirReciboExecute(); }); });
    connect(ALiquidar, &QAction::triggered, this, [this] { Guardado::Intentar([this] { ALiquidarExecute(); }); });
    connect(ADeshacerLiquidacion, &QAction::triggered, this, [this] { Guardado::Intentar([this] { ADeshacerLiquidacionExecute(); }); });
    connect(AAjustes, &QAction::triggered, this, [this] { Guardado::Intentar([this] { AAjustesExecute(); }); });
    Popup = new QMenu(this);
    Popup->addActions({AAsentarPago, AModificarPago, APagosACuenta, AEliminarPagos, AImprimirRecibo});
    Popup->addSeparator();
    Popup->addActions({ALiquidar, ADeshacerLiquidacion});
    Grilla->setContextMenuPolicy(Qt::CustomContextMenu);
    // The rule runs just before the menu opens, for the row current then. The point arrives in the
    // coordinates of the grid's viewport, so it is the viewport that maps it to the screen.
    connect(Grilla, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        AplicarReglaPopup();
        Popup->exec(Grilla->viewport()->mapToGlobal(p));
    });
    Menu = new QMenuBar(this);
    MOpcionesVenta = Menu->addMenu(QStringLiteral("Opciones de la venta"));
    MOpcionesVenta->addAction(AAjustes);
    layout()->setMenuBar(Menu);
    // There is nothing to accept as a whole: each operation saves by itself.
    AAceptar->setVisible(false);
    // Passed as a question to be asked later, since the state of the saves changes while the
    // window is open. One uncertain save, of an initial payment or of a change, is enough to
    // answer yes.
    VigilarGrabacion([this] { return m_pagosIniciales.Incierta() || m_modificaciones.Incierta(); });
    resize(820, 520);
}

// Loads the sale and shows it. The header is read first because Refrescar needs its deposit for
// the totals; a failed read leaves through the caller.
void TFSeguimientoDePagosVenta::Inicializar(int idVenta)
{
    m_idVenta = idVenta;
    m_cabecera = Seg::Cabecera(idVenta);
    // The text goes into a label as HTML, so it is escaped: a less-than sign in a description is
    // shown and does not start a tag. The link's target is a fixed word that the handlers do not
    // read.
    const auto enlace = [](const QString &texto) {
        return QStringLiteral("<a href=\"abrir\">%1</a>").arg(texto.toHtmlEscaped());
    };
    // Without an id there is no editor to open, so the name is shown without a link, still escaped
    // because a label may take its text for HTML.
    LComprador->setText(m_cabecera.idComprador > 0 ? enlace(m_cabecera.comprador) : m_cabecera.comprador.toHtmlEscaped());
    LInmueble->setText(m_cabecera.idInmueble > 0 ? enlace(m_cabecera.descripcionInmueble) : m_cabecera.descripcionInmueble.toHtmlEscaped());
    LFechaVenta->setText(Fecha(m_cabecera.fecha));
    LMontoOriginal->setText(Importe(m_cabecera.montoOriginal) + u' ' + m_cabecera.moneda);
    LSeniaCabecera->setText(Importe(m_cabecera.seniaReserva) + u' ' + m_cabecera.monedaSenia);
    // Hides the whole form row, caption included, when the sale has no deposit.
    FCabecera->setRowVisible(LSeniaCabecera, m_cabecera.conSenia);
    // The settlement column belongs to companies that number their sale receipts; the popup rule
    // receives the same setting.
    Grilla->setColumnHidden(8, !Sesion::ParametrosEmpresa.generarNroReciboVentas);
    // The account belongs to the collections; until its window is
    // registered the link stays off.
    AVerCtaCte->setEnabled(m_cabecera.idComprador > 0 && RegistroVentanas::DialogoRegistrado(DialogosPosteriores::CtaCteInquilino));
    LVerDetalles->setEnabled(AVerCtaCte->isEnabled());
    Refrescar();
}

// Reads the instalments again and redraws the grid, the totals and the buttons. m_cuotas is
// replaced here, so pointers obtained from CuotaActual or CuotaDe before this call must not be
// used after it.
void TFSeguimientoDePagosVenta::Refrescar()
{
    // The row is remembered by number, not by instalment. With row 4 current and three rows left
    // after the reading, 4 is out of range and row 0 is selected.
    const int fila = Grilla->currentRow();
    m_cuotas = Seg::Cuotas(m_idVenta);
    // Taken once, so that the rows are judged by the same day even if midnight passes during the
    // loop.
    const QDate hoy = QDate::currentDate();
    Grilla->setRowCount(int(m_cuotas.size()));
    for (int i = 0; i < m_cuotas.size(); ++i) {
        const Seg::TCuota &c = m_cuotas[i];
        const Seg::TColor color = Seg::Color(c, hoy);
        // Green and red come from the rule; whatever else it answers is drawn in black. The colour
        // applies to the full row, and green also puts the tick in column 0.
        const QColor qc = color == Seg::TColor::Verde ? Qt::darkGreen : color == Seg::TColor::Rojo ? Qt::red : Qt::black;
        PonerCelda(Grilla, i, 0, color == Seg::TColor::Verde ? QStringLiteral("✔") : QString(), qc);
        PonerCelda(Grilla, i, 1, Seg::DisplayFechaPago(c, hoy), qc);
        PonerCelda(Grilla, i, 2, c.descripcion, qc);
        PonerCelda(Grilla, i, 3, Fecha(c.fechaVto), qc);
        PonerCelda(Grilla, i, 4, Importe(c.monto), qc);
        PonerCelda(Grilla, i, 5, Importe(c.TotalPagado()), qc);
        PonerCelda(Grilla, i, 6, Importe(c.saldo), qc);
        PonerCelda(Grilla, i, 7, c.moneda, qc);
        PonerCelda(Grilla, i, 8, c.liquidado ? QStringLiteral("Sí") : QStringLiteral("No"), qc);
    }
    if (fila >= 0 && fila < Grilla->rowCount()) Grilla->selectRow(fila);
    else if (Grilla->rowCount() > 0) Grilla->selectRow(0);
    // The buttons depend on there being instalments, not on the state of the current one; their
    // handlers explain a refusal.
    for (QPushButton *b : {BAsentarPago, BModificarPago}) b->setEnabled(!m_cuotas.isEmpty());
    // The deposit is handed over apart from the instalments, and the rule also decides whether it
    // is worth showing.
    const Seg::TTotales t = Seg::Totales(m_cuotas, m_cabecera.seniaReserva);
    LTotal->setText(QStringLiteral("Total: ") + Importe(t.total));
    LPagado->setText(QStringLiteral("Pagado: ") + Importe(t.pagado));
    LSaldo->setText(QStringLiteral("Saldo: ") + Importe(t.saldo));
    LSenia->setText(QStringLiteral("Seña: ") + Importe(t.senia));
    LSenia->setVisible(t.mostrarSenia);
    AAjustes->setEnabled(t.saldo > Currency() || !m_cuotas.isEmpty());
}

// The grid's rows and m_cuotas share their order, so the row number is the index. Qt gives -1 with
// no current row, which becomes null. The pointer looks into m_cuotas and lasts until the next
// Refrescar.
const Seg::TCuota *TFSeguimientoDePagosVenta::CuotaActual() const
{
    const int f = Grilla->currentRow();
    return f >= 0 && f < m_cuotas.size() ? &m_cuotas[f] : nullptr;
}

// Searches by id, for use after a refresh, when the row current before may hold another
// instalment. Null when the id is no longer in the list.
const Seg::TCuota *TFSeguimientoDePagosVenta::CuotaDe(int idFormaDePago) const
{
    for (const Seg::TCuota &c : m_cuotas)
        if (c.idFormaDePago == idFormaDePago) return &c;
    return nullptr;
}

void TFSeguimientoDePagosVenta::AplicarReglaPopup()
{
    // The rule is also asked when no instalment is current, with a null pointer. The two
    // settlement entries get visibility and enabling separately, so one can be shown and still be
    // off.
    const Seg::TMenu m = Seg::Menu(CuotaActual(), Sesion::ParametrosEmpresa.generarNroReciboVentas);
    AAsentarPago->setEnabled(m.asentarPago);
    AModificarPago->setEnabled(m.modificarPago);
    APagosACuenta->setEnabled(m.pagosACuenta);
    AEliminarPagos->setEnabled(m.eliminarPagos);
    AImprimirRecibo->setEnabled(m.imprimirRecibo);
    ALiquidar->setVisible(m.verLiquidar);
    ADeshacerLiquidacion->setVisible(m.verDeshacerLiquidacion);
    ALiquidar->setEnabled(m.liquidar);
    ADeshacerLiquidacion->setEnabled(m.deshacerLiquidacion);
}

// Shows a receipt for the buyer or for the owner. The owner is the one recorded in the sale's
// header and goes without address; the buyer's address comes from the same header. The flag opens
// both date and amount to editing: payments pass false, the settlement true.
void TFSeguimientoDePagosVenta::ImprimirRecibo(bool alComprador, const QString &concepto, const QDate &fecha, Currency monto,
                                               const QString &moneda, const QString &nroRecibo, bool editable)
{
    const QString destinatario = alComprador ? m_cabecera.comprador : m_cabecera.propietarioAlaFecha;
    TFImpresionGenerica r(this);
    if (alComprador) r.SetDestinatario(destinatario, m_cabecera.domicilioComprador, m_cabecera.localidadComprador);
    else r.SetDestinatario(destinatario, QString(), QString());
    r.SetDatos(concepto, fecha, monto);
    r.SetMoneda(moneda);
    r.SetNombreArchivo(QStringLiteral("ReciboVenta_") + NombreDeArchivoLimpio(destinatario));
    // Without a number the receipt's own is left untouched, not set to an empty text.
    if (!nroRecibo.isEmpty()) r.SetNroRecibo(nroRecibo);
    r.HabilitarFecha(editable);
    r.HabilitarMonto(editable);
    r.exec();
}

// Records the first payment of an instalment: a dialog filled from it, a save stored once, the
// refresh, then the receipt if wanted. Each early return before the save leaves the sale as it
// was.
void TFSeguimientoDePagosVenta::AAsentarPagoExecute()
{
    const Seg::TCuota *c = CuotaActual();
    if (!c) return;
    // A valid payment date is what marks an instalment as paid. The button can be pressed on a
    // paid one, so the reason is given here.
    if (c->fechaPago.isValid()) {
        MensajeInformacion(Seg::MensajeYaAsentado());
        return;
    }
    FormaDePagoVentaABM::TItemPlan item;
    item.descripcion = c->descripcion;
    item.monto = c->monto;
    item.idMoneda = c->idMoneda;
    item.honorariosInmo = c->honorariosInmo;
    item.fechaVto = c->fechaVto;
    item.interesMoraDiario = c->interesMoraDiario;
    // A copy, because the refresh further down replaces m_cuotas and would leave c pointing to
    // nothing, while the receipt still needs the description and the currency.
    const Seg::TCuota cuota = *c;
    std::unique_ptr<TFFormaDePagoVentaABM> d;
    // Building and filling the dialog are guarded together, so a failure in either is told and
    // ends the operation. The pointer is declared outside because the dialog is used after the
    // guarded step.
    if (!Guardado::Intentar([&] {
            d = std::make_unique<TFFormaDePagoVentaABM>(this);
            d->Inicializar(TModoFormaDePagoVentaABM::Modificacion, item);
            d->ModoAsentarPago();
        }))
        return;
    if (d->exec() != QDialog::Accepted) return;
    const FormaDePagoVentaABM::TItemPlan pago = d->Item();
    // Read once, so the save and the printed receipt follow the same choice.
    const bool numerar = Sesion::ParametrosEmpresa.generarNroReciboVentas;
    // Money taken in with a receipt number: stored once, an attempt whose
    // answer was lost looked up before the instalment's own check (which
    // would say it was paid already).
    TGrabacionUnica &g = m_pagosIniciales.De(cuota.idFormaDePago);
    // The fingerprint joins the instalment, the date and the amount paid. Typing another amount
    // gives another fingerprint, and so a different payment from the one tried before.
    g.SetHuella(TGrabacionUnica::Huella(QStringLiteral("PagoInicialVenta"),
                                        {cuota.idFormaDePago, pago.fechaPago, pago.pagado.ToVariant()}));
    QString numero;
    bool asentado = false;
    // Runs when an earlier attempt turns out to be stored: the payment counts as made, and the
    // receipt takes the number given then, not a new one.
    const Guardado::TTrasGuardar tras{.yaGuardada = [&](const TConstancia &k) {
        asentado = true;
        numero = k.recibo;
    }};
    // The second function builds the proof of the save from numero, which the first one fills in;
    // as a function and not a value it can be read after the number exists.
    if (Guardado::GuardarUnaVez(g, [&] { numero = Seg::AsentarPago(cuota.idFormaDePago, pago, numerar); },
                                [&] { return TConstancia{cuota.idFormaDePago, numero}; }, tras))
        asentado = true;
    // The list is read again whether or not the payment was stored; the flag tells the reading
    // which of the two it follows.
    Guardado::Releer([this] { Refrescar(); }, asentado);
    if (!asentado) return;
    // Reached with the payment known to be stored. Renewing the record lets a later payment on the
    // same instalment start as a new one, even with equal data.
    g.Nueva();
    if (!Confirmar(QStringLiteral("Se generó correctamente el pago, desea imprimir un comprobante?"))) return;
    // What was stored, when the list could be read again (a payment found
    // stored by an earlier attempt may differ from what was typed now).
    const Seg::TCuota *guardada = CuotaDe(cuota.idFormaDePago);
    // If the list could not be read again, m_cuotas still holds the unpaid instalment with its
    // invalid date, and the typed values are printed. Otherwise the stored ones win: with 500
    // typed now and 450 stored by an earlier attempt, the receipt says 450.
    const bool leida = guardada && guardada->fechaPago.isValid();
    ImprimirRecibo(true, QStringLiteral("Venta: ") + m_cabecera.descripcionInmueble + QStringLiteral(" - ") + cuota.descripcion,
                   leida ? guardada->fechaPago : pago.fechaPago, leida ? guardada->pagado : pago.pagado, cuota.moneda,
                   numerar ? numero : QString(), false);
}

// Changes the terms of an unpaid instalment. It opens the same dialog as the first payment but
// without ModoAsentarPago, and it prints nothing afterwards.
void TFSeguimientoDePagosVenta::AModificarPagoExecute()
{
    const Seg::TCuota *c = CuotaActual();
    if (!c) return;
    // The button stays pressable on a paid instalment, so the refusal is explained and not silent.
    if (c->fechaPago.isValid()) {
        MensajeInformacion(QStringLiteral("No es posible modificar una cuota con pagos imputados"));
        return;
    }
    FormaDePagoVentaABM::TItemPlan item;
    item.descripcion = c->descripcion;
    item.monto = c->monto;
    item.idMoneda = c->idMoneda;
    item.honorariosInmo = c->honorariosInmo;
    item.fechaVto = c->fechaVto;
    item.interesMoraDiario = c->interesMoraDiario;
    // The id is all that is needed once the dialog closes, so it is copied here and c is not used
    // again.
    const int id = c->idFormaDePago;
    std::unique_ptr<TFFormaDePagoVentaABM> d;
    if (!Guardado::Intentar([&] {
            d = std::make_unique<TFFormaDePagoVentaABM>(this);
            d->Inicializar(TModoFormaDePagoVentaABM::Modificacion, item);
        }))
        return;
    if (d->exec() != QDialog::Accepted) return;
    const FormaDePagoVentaABM::TItemPlan cambio = d->Item();
    // With "Indicar Pagado" it records money paid: stored once, as the
    // initial payment is.
    TGrabacionUnica &g = m_modificaciones.De(id);
    // Covers the description, the amounts, and both dates, so an attempt that differs in one of
    // them is not taken for the earlier one.
    g.SetHuella(TGrabacionUnica::Huella(QStringLiteral("ModificarCuotaVenta"),
                                        {id, cambio.descripcion, cambio.monto.ToVariant(), cambio.pagado.ToVariant(), cambio.fechaPago,
                                         cambio.fechaVto}));
    bool guardada = false;
    const Guardado::TTrasGuardar tras{.yaGuardada = [&](const TConstancia &) { guardada = true; }};
    // A change has no receipt number, so the proof of the save carries the id and an empty text.
    if (Guardado::GuardarUnaVez(g, [&] { Seg::ModificarFormaDePago(id, cambio); }, [id] { return TConstancia{id, {}}; }, tras))
        guardada = true;
    // The record is renewed when the change is known to be stored. Otherwise it stays, and with it
    // the uncertainty that the window watches for.
    if (guardada) g.Nueva();
    Guardado::Releer([this] { Refrescar(); }, guardada);
}

void TFSeguimientoDePagosVenta::APagosACuentaExecute()
{
    const Seg::TCuota *c = CuotaActual();
    // Payments on account come after the first payment, so an instalment without a payment date is
    // left alone.
    if (!c || !c->fechaPago.isValid()) return;
    TFPagosACuentaVenta d(this);
    // The texts are built from c before the other window runs; nothing reads c after the refresh
    // that follows.
    if (!Guardado::Intentar([&] {
            d.Inicializar(c->idFormaDePago, m_cabecera.comprador, m_cabecera.descripcionInmueble + QStringLiteral(" - ") + c->descripcion);
        }))
        return;
    d.exec();
    // The balance and the colours here depend on those payments; the window reports whether it
    // changed something.
    Guardado::Releer([this] { Refrescar(); }, d.HuboCambios());
}

void TFSeguimientoDePagosVenta::AEliminarPagosExecute()
{
    const Seg::TCuota *c = CuotaActual();
    // Nothing to delete without a first payment. The menu's rule has its own say, but the handler
    // does not rely on it.
    if (!c || !c->fechaPago.isValid()) return;
    if (!Confirmar(QStringLiteral("¿ Realmente desea ELIMINAR los pagos relacionados a la cuota selccionada ?"))) return;
    const bool eliminados = Guardado::Guardar([&] { Seg::EliminarPagos(c->idFormaDePago); });
    Guardado::Releer([this] { Refrescar(); }, eliminados);
}

// Prints the receipt of the first payment again: the amount is pagado, not TotalPagado, which the
// settlement uses. The stored number is printed while the company numbers its receipts, and date
// and amount are closed to editing.
void TFSeguimientoDePagosVenta::AImprimirReciboExecute()
{
    const Seg::TCuota *c = CuotaActual();
    if (!c || !c->fechaPago.isValid()) return;
    ImprimirRecibo(true, QStringLiteral("Venta: ") + m_cabecera.descripcionInmueble + QStringLiteral(" - ") + c->descripcion,
                   c->fechaPago, c->pagado, c->moneda, Sesion::ParametrosEmpresa.generarNroReciboVentas ? c->nroRecibo : QString(), false);
}

void TFSeguimientoDePagosVenta::ALiquidarExecute()
{
    const Seg::TCuota *c = CuotaActual();
    if (!c) return;
    // A copy, since the refresh comes before the receipt and replaces the list that c points into.
    const Seg::TCuota cuota = *c;
    // If the mark is not stored the operation ends here, so no receipt is offered for a settlement
    // that was not recorded.
    if (!Guardado::Guardar([&] { Seg::SetLiquidado(cuota.idFormaDePago, true); })) return;
    Guardado::Releer([this] { Refrescar(); }, true);
    if (!Confirmar(QStringLiteral("Se generó correctamente la liquidación, desea imprimir un comprobante?"))) return;
    // Goes to the owner, for everything paid on the instalment, dated today and without a number.
    // Date and amount can still be changed before printing.
    ImprimirRecibo(false, QStringLiteral("Venta: ") + m_cabecera.descripcionInmueble + QStringLiteral(" - "),
                   QDate::currentDate(), cuota.TotalPagado(), cuota.moneda, QString(), true);
}

void TFSeguimientoDePagosVenta::ADeshacerLiquidacionExecute()
{
    const Seg::TCuota *c = CuotaActual();
    if (!c) return;
    if (!Confirmar(QStringLiteral("Confirma eliminar la liquidación al propietario?"))) return;
    // Clears the same mark that ALiquidarExecute sets; the question above comes first because
    // there is no receipt or later step at which to turn back.
    const bool deshecha = Guardado::Guardar([&] { Seg::SetLiquidado(c->idFormaDePago, false); });
    Guardado::Releer([this] { Refrescar(); }, deshecha);
}

void TFSeguimientoDePagosVenta::AAjustesExecute()
{
    TFHistorialDeAjustesVentas d(this);
    // The totals are taken without the deposit. The history receives the answer to one question:
    // whether a balance is still owed.
    Seg::TTotales t = Seg::Totales(m_cuotas, {});
    if (!Guardado::Intentar([&] { d.Abrir(m_idVenta, t.saldo > Currency()); })) return;
    d.exec();
    // An adjustment may have changed the instalments, so they are read again in any case. The flag
    // is false because this window saved nothing itself.
    Guardado::Releer([this] { Refrescar(); }, false);
}

TFPagosACuentaVenta::TFPagosACuentaVenta(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    SetTitulo(QStringLiteral("Pagos a Cuenta"));
    setWindowTitle(QStringLiteral("Pagos a Cuenta"));
    auto *raiz = new QVBoxLayout(Cuerpo());
    auto *cabecera = new QFormLayout;
    LTotalAPagar = new QLabel(Cuerpo());
    LACuenta = new QLabel(Cuerpo());
    LFechaPago = new QLabel(Cuerpo());
    LSaldoTotal = new QLabel(Cuerpo());
    cabecera->addRow(QStringLiteral("Total a pagar:"), LTotalAPagar);
    auto *inicial = new QGroupBox(QStringLiteral("Pago Inicial"), Cuerpo());
    auto *fi = new QFormLayout(inicial);
    fi->addRow(QStringLiteral("A Cuenta:"), LACuenta);
    fi->addRow(QStringLiteral("Fecha:"), LFechaPago);
    cabecera->addRow(inicial);
    cabecera->addRow(QStringLiteral("Saldo Total Unificado:"), LSaldoTotal);
    raiz->addLayout(cabecera);
    // Refrescar fills these columns by number, 0 to 5, in this order.
    Grilla = NuevaGrillaDeLectura(Cuerpo(), {QStringLiteral("Fecha de Pago"), QStringLiteral("Saldo a la fecha"), QStringLiteral("Mora a la fecha"),
                                    QStringLiteral("Monto a Cuenta"), QStringLiteral("Saldo Unificado"), QStringLiteral("Depositado en Banco")}, {.numerosDeFila = false});
    raiz->addWidget(Grilla, 1);
    // Takes the grid's place when there are no payments. Both have the same stretch, so whichever
    // is visible gets the free space.
    LSinPagos = new QLabel(QStringLiteral("No se registran otros pagos a cuenta para esta cuota"), Cuerpo());
    LSinPagos->setAlignment(Qt::AlignCenter);
    raiz->addWidget(LSinPagos, 1);

    GBNuevoPago = new QGroupBox(QStringLiteral("Nuevo Pago a Cuenta"), Cuerpo());
    auto *f = new QFormLayout(GBNuevoPago);
    DTPFecha = new QDateEdit(QDate::currentDate(), GBNuevoPago);
    DTPFecha->setCalendarPopup(true);
    DTPFecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    LSaldo = new QLabel(GBNuevoPago);
    FEMora = CajaDeImporte(GBNuevoPago);
    FEACuenta = CajaDeImporte(GBNuevoPago);
    LSaldoUnificado = new QLabel(GBNuevoPago);
    CHDepositado = new QCheckBox(QStringLiteral("El pago fue depositado en Banco"), GBNuevoPago);
    f->addRow(QStringLiteral("Fecha pago:"), DTPFecha);
    f->addRow(QStringLiteral("Saldo a la fecha"), LSaldo);
    f->addRow(QStringLiteral("Mora a la fecha"), FEMora);
    f->addRow(QStringLiteral("Monto a cuenta"), FEACuenta);
    f->addRow(QStringLiteral("Saldo unificado"), LSaldoUnificado);
    f->addRow(CHDepositado);
    auto *botones = new QHBoxLayout;
    BAceptarPago = new QPushButton(QStringLiteral("Aceptar"), GBNuevoPago);
    BCancelarPago = new QPushButton(QStringLiteral("Cancelar"), GBNuevoPago);
    Escritura::Marcar(BAceptarPago);
    botones->addStretch();
    botones->addWidget(BAceptarPago);
    botones->addWidget(BCancelarPago);
    f->addRow(botones);
    // The panel for a new payment stays hidden until ANuevoPagoExecute shows it.
    GBNuevoPago->hide();
    raiz->addWidget(GBNuevoPago);
    // Uses the balance from the last reading together with what the two boxes hold now, so the
    // unified balance follows the typing without another read.
    const auto recalcular = [this] {
        LSaldoUnificado->setText(Importe(Seg::SaldoUnificado(m_cuota.saldo, FEMora->Importe(), FEACuenta->Importe())));
    };
    connect(FEMora, &TFloatEdit::ValorCambiado, this, recalcular);
    connect(FEACuenta, &TFloatEdit::ValorCambiado, this, recalcular);
    // Another date proposes the amounts again.
    connect(DTPFecha, &QDateEdit::dateChanged, this, [this] { Proponer(); });
    connect(BAceptarPago, &QPushButton::clicked, this, [this] { Guardado::Intentar([this] { AAceptarPagoExecute(); }); });
    connect(BCancelarPago, &QPushButton::clicked, this, [this] { ACancelarPagoExecute(); });
    ANuevoPago = new QAction(QStringLiteral("Nuevo Pago"), this);
    AEliminar = new QAction(QStringLiteral("Eliminar"), this);
    AImprimirRecibo = new QAction(QStringLiteral("Imprimir Recibo"), this);
    AVistaPrevia = new QAction(QStringLiteral("Vista Previa"), this);
    AGenerarRecibo = new QAction(QStringLiteral("Generar recibo genérico"), this);
    Escritura::Marcar({ANuevoPago, AEliminar});
    Escritura::NoEscribe(AGenerarRecibo); // a receipt to print or save, nothing stored
    connect(ANuevoPago, &QAction::triggered, this, [this] { Guardado::Intentar([this] { ANuevoPagoExecute(); }); });
    connect(AEliminar, &QAction::triggered, this, [this] { Guardado::Intentar([this] { AEliminarExecute(); }); });
    // The three show the same receipt of the current payment, where it is
    // printed, previewed or saved.
    for (QAction *a : {AImprimirRecibo, AVistaPrevia, AGenerarRecibo})
        connect(a, &QAction::triggered, this, [this] { Guardado::Intentar([this] { AImprimirReciboExecute(); }); });
    for (QAction *a : {ANuevoPago, AEliminar, AImprimirRecibo, AVistaPrevia, AGenerarRecibo}) TBBotones->addAction(a);
    Grilla->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The grid's own menu offers the receipt alone; deleting is reached from the toolbar.
    Grilla->addAction(AImprimirRecibo);
    AAceptar->setVisible(false);
    // Payments are stored one by one, so the inherited cancel button undoes nothing and is
    // labelled as closing.
    ACancelar->setText(QStringLiteral("Cerrar"));
    VigilarGrabacion([this] { return m_grabacion.Incierta(); });
    resize(680, 560);
}

// The id has to be set before Refrescar, which reads by it. A failed read leaves through the
// caller, which runs this guarded.
void TFPagosACuentaVenta::Inicializar(int idFormaDePago, const QString &comprador, const QString &concepto)
{
    m_idFormaDePago = idFormaDePago;
    m_comprador = comprador;
    m_concepto = concepto;
    Refrescar();
}

// Reads the instalment and its payments together, so the balance shown agrees with the rows, and
// then proposes a new payment from that balance.
void TFPagosACuentaVenta::Refrescar()
{
    m_cuota = Seg::Cuota(m_idFormaDePago);
    m_pagos = Seg::PagosACuenta(m_idFormaDePago);
    LTotalAPagar->setText(Importe(m_cuota.monto) + u' ' + m_cuota.moneda);
    LACuenta->setText(Importe(m_cuota.pagado));
    LFechaPago->setText(Fecha(m_cuota.fechaPago));
    LSaldoTotal->setText(Importe(m_cuota.saldo));
    Grilla->setRowCount(int(m_pagos.size()));
    for (int i = 0; i < m_pagos.size(); ++i) {
        const Seg::TPagoACuenta &p = m_pagos[i];
        PonerCelda(Grilla, i, 0, Fecha(p.fecha), Qt::black);
        PonerCelda(Grilla, i, 1, Importe(p.saldoAlafecha), Qt::black);
        PonerCelda(Grilla, i, 2, Importe(p.moraAlafecha), Qt::black);
        PonerCelda(Grilla, i, 3, Importe(p.aCuenta), Qt::black);
        PonerCelda(Grilla, i, 4, Importe(p.saldoUnificado), Qt::black);
        PonerCelda(Grilla, i, 5, p.depositadoEnBanco ? QStringLiteral("Sí") : QStringLiteral("No"), Qt::black);
    }
    const bool conPagos = !m_pagos.isEmpty();
    Grilla->setVisible(conPagos);
    LSinPagos->setVisible(!conPagos);
    // The balance decides whether another payment can be added, whatever the number of payments
    // already made.
    ANuevoPago->setEnabled(Seg::PuedePagarACuenta(m_cuota.saldo));
    // Deleting and the receipts need a payment to work on, so they disappear along with the grid.
    for (QAction *a : {AEliminar, AImprimirRecibo, AVistaPrevia, AGenerarRecibo}) {
        a->setVisible(conPagos);
        a->setEnabled(conPagos);
    }
    // Overwrites the boxes of the new payment panel, so whatever is needed from them must be taken
    // before a refresh.
    Proponer();
}

void TFPagosACuentaVenta::Proponer()
{
    // The balance to the date, no late charge, and the whole balance to pay.
    LSaldo->setText(Importe(m_cuota.saldo));
    FEMora->SetImporte({});
    // The proposal never goes below zero: a balance of 300 proposes 300, one of -20 proposes 0.
    FEACuenta->SetImporte(m_cuota.saldo > Currency() ? m_cuota.saldo : Currency());
    // Set here directly, so the label is right even when the amounts were already the proposed
    // ones and the boxes have no change to announce.
    LSaldoUnificado->setText(Importe(Seg::SaldoUnificado(m_cuota.saldo, FEMora->Importe(), FEACuenta->Importe())));
}

void TFPagosACuentaVenta::ANuevoPagoExecute()
{
    if (!ANuevoPago->isEnabled()) return;
    {
        // Blocks the date's signal, which would call Proponer by itself. The explicit call below
        // then does it once, also when the date was already today's. The braces end the blocking
        // before the user gets the panel.
        const QSignalBlocker b(DTPFecha);
        DTPFecha->setDate(QDate::currentDate());
    }
    CHDepositado->setChecked(false);
    Proponer();
    GBNuevoPago->show();
    DTPFecha->setFocus();
}

// Hides the panel without clearing it; the next new payment sets the date, the box and the amounts
// again.
void TFPagosACuentaVenta::ACancelarPagoExecute() { GBNuevoPago->hide(); }

// Stores a payment on account and offers its receipt. An earlier attempt is settled first, then
// the amounts are checked, then the save is made; changing that order would check a payment
// already stored against the balance it left behind.
void TFPagosACuentaVenta::AAceptarPagoExecute()
{
    // Copied at once, because the refresh after the save puts new proposals in these boxes and the
    // receipt still needs what was typed.
    const Currency mora = FEMora->Importe(), aCuenta = FEACuenta->Importe();
    const QDate fecha = DTPFecha->date();
    const bool depositado = CHDepositado->isChecked();
    // Money taken in: stored once. An attempt whose answer was lost is
    // looked up before the balance is checked (it would leave none).
    m_grabacion.SetHuella(TGrabacionUnica::Huella(QStringLiteral("PagoACuentaVenta"),
                                                  {m_idFormaDePago, fecha, mora.ToVariant(), aCuenta.ToVariant(), depositado}));
    int id = 0;
    bool guardado = false;
    // Called when the payment is found stored by an earlier attempt, from the lookup or from the
    // save itself. The id is kept to find the row for the receipt.
    const Guardado::TTrasGuardar tras{.yaGuardada = [&](const TConstancia &k) {
        guardado = true;
        id = int(k.id);
    }};
    // Stops when the earlier attempt can neither be cleared up nor be found stored: saving again
    // then might record the money twice. Found stored, it skips the check and the save and goes on
    // to the receipt.
    if (!Guardado::Averiguar(m_grabacion, tras) && !guardado) return;
    if (!guardado) {
        // Checked against the balance last read. With errors shown, the panel stays open with its
        // values.
        if (MostrarErrores(Seg::ValidarPagoACuenta(m_cuota.saldo, mora, aCuenta))) return;
        // Not stored, or not known: the panel keeps what was typed, and
        // "Aceptar" tries again.
        if (Guardado::GuardarUnaVez(m_grabacion, [&] { id = Seg::AgregarPagoACuenta(m_idFormaDePago, fecha, mora, aCuenta, depositado); },
                                    [&] { return TConstancia{id, {}}; }, tras))
            guardado = true;
        if (!guardado) return;
    }
    // Past this point the payment is stored, by this attempt or an earlier one, so the next one
    // must count as new even with the same date and amounts.
    m_grabacion.Nueva();
    m_cambios = true;
    GBNuevoPago->hide();
    Guardado::Releer([this] { Refrescar(); }, true);
    // Comes after the refresh, which has just changed the amount boxes with its proposals.
    TomarComoGuardado();
    if (!Confirmar(QStringLiteral("Se generó correctamente el pago, desea imprimir un comprobante?"))) return;
    // The payment as stored, when the list could be read again.
    Currency monto = aCuenta;
    // The typed values are the fallback: they stay if the list could not be read again or does not
    // hold the id.
    QDate dia = fecha;
    for (const Seg::TPagoACuenta &p : std::as_const(m_pagos))
        if (p.idDetalle == id) {
            monto = p.aCuenta;
            dia = p.fecha;
        }
    TFImpresionGenerica r(this);
    r.SetDestinatario(m_comprador, QString(), QString());
    r.SetDatos(QStringLiteral("Pago a cuenta de Venta"), dia, monto);
    r.SetMoneda(m_cuota.moneda);
    r.SetNombreArchivo(QStringLiteral("ReciboVenta_") + NombreDeArchivoLimpio(m_comprador));
    r.exec();
}

void TFPagosACuentaVenta::AImprimirReciboExecute()
{
    // With no current row the last payment is taken: of three payments, index 2. An empty list
    // gives -1 and ends on the next line.
    const int f = Grilla->currentRow() >= 0 ? Grilla->currentRow() : int(m_pagos.size()) - 1;
    if (f < 0 || f >= m_pagos.size()) return;
    // The receipt of a payment on account names no recipient and no number;
    // its date and amount stay editable.
    TFImpresionGenerica r(this);
    // The date proposed is today's and not that of the payment; the amount is the payment's own.
    r.SetDatos(QStringLiteral("Pago a cuenta de Venta"), QDate::currentDate(), m_pagos[f].aCuenta);
    r.SetMoneda(m_cuota.moneda);
    r.SetNombreArchivo(QStringLiteral("ReciboVenta_") + NombreDeArchivoLimpio(m_comprador));
    r.HabilitarFecha(true);
    r.HabilitarMonto(true);
    r.exec();
}

void TFPagosACuentaVenta::AEliminarExecute()
{
    const int f = Grilla->currentRow();
    // Here a row must be current: unlike the receipt, a deletion does not fall back on the last
    // payment.
    if (f < 0 || f >= m_pagos.size()) return;
    if (!Confirmar(QStringLiteral("¿ Realmente desea ELIMINAR el pago a cuenta del alquiler seleccionado ?"))) return;
    // Kept apart from the row, since the refresh replaces m_pagos and the numbers may then stand
    // for other payments.
    const int idDetalle = m_pagos[f].idDetalle;
    // If the deletion fails, m_cambios is left as it was and the list is not read again.
    if (!Guardado::Intentar([&] { Seg::EliminarPagoACuenta(m_idFormaDePago, idDetalle); })) return;
    m_cambios = true;
    Guardado::Releer([this] { Refrescar(); }, true);
    TomarComoGuardado();
}

void TFSeguimientoDePagosVenta::AVerCtaCteExecute()
{
    // Repeats the condition set in Inicializar: a buyer with an id and the account window
    // registered.
    if (!AVerCtaCte->isEnabled()) return;
    // Only shown here: the answer (the balance at today) changes nothing of the sale.
    RegistroVentanas::AbrirDialogo(DialogosPosteriores::CtaCteInquilino, this, {.idPersona = m_cabecera.idComprador});
}
