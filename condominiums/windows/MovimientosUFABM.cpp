/*
 * Shows the account of one condominium unit and records, prints and deletes the payments of its
 * charges. The main window keeps the account rows in m_filas; the current row decides which
 * actions are enabled and which charge they act on. The total payment dialog only collects figures
 * that its caller stores, while the payments window stores partial payments itself and reports
 * through HuboPagos. Both saves use a TGrabacionUnica, so an attempt whose answer was lost is
 * looked up before it is repeated. After a payment the account is read again, so handlers copy
 * what they still need from a row beforehand.
 */
#include "condominiums/windows/MovimientosUFABM.h"
#include "condominiums/rules/Dialogos.h"
#include "condominiums/windows/AccionesConsorcios.h"
#include "widgets/GrillaDeLectura.h"
#include "clients/rules/Dialogos.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "session/Globales.h"
#include "widgets/Escritura.h"
#include "widgets/Guardado.h"
#include "widgets/Mensajes.h"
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
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace Reglas = MovimientosUFABM;
using namespace AccionesConsorcios;

namespace {

// Makes an amount box that takes negative values by default, because charges and debts are handled
// here as negative amounts. With negativo false the minimum stays as CajaDeImporte left it, which
// is what the amount paid on account uses.
TZupelFloatEdit *Importe(QWidget *padre, bool negativo = true)
{
    TZupelFloatEdit *e = CajaDeImporte(padre);
    if (negativo) e->SetMin(-999999999);
    e->SetMax(999999999);
    return e;
}

void PonerImporte(TZupelFloatEdit *e, Currency c) { e->SetValue(c.ToDouble()); }

// The generic receipt of a unit payment: the owner at the building's street
// and the unit, the building's locality, the amount in the local currency,
// the condominium's heading, date and amount editable, the number when there
// is one.
void ImprimirComprobante(QWidget *padre, const Reglas::TEncabezado &u, const QString &concepto, const QDate &fecha, Currency monto,
                         const QString &numero)
{
    TFImpresionGenerica d(padre);
    d.SetDestinatario(u.propietario, Reglas::DomicilioRecibo(u), u.localidad);
    d.SetDatos(concepto, fecha, monto);
    d.SetMoneda(u.moneda);
    d.HabilitarFecha(true);
    d.HabilitarMonto(true);
    d.SetUsarEncabezadoAlternativo(true);
    d.SetEncabezadoAlternativo(QStringLiteral("Consorcio: ") + u.consorcio);
    d.SetNombreArchivo(NombreDeArchivoLimpio(QStringLiteral("ReciboConsorcio_") + u.ubicacion + u'_' + u.propietario));
    if (!numero.isEmpty()) d.SetNroRecibo(numero);
    d.exec();
}

// A stored payment as its receipt prints it: as read back (one found stored
// by an earlier attempt may differ from what was typed now), else as sent.
Reglas::TPago PagoGuardado(int idMovimiento, const TConstancia &c, const QDate &fecha, Currency total)
{
    // The fallback is prepared first, from what was sent and the number given by the save. If the
    // payment cannot be read back, the receipt is still printed from these values.
    Reglas::TPago enviado;
    enviado.idPagoMovimiento = int(c.id);
    enviado.fecha = fecha;
    enviado.total = total;
    enviado.nroRecibo = c.recibo;
    // The payment is already stored at this point, so a failed reading must not look like a failed
    // payment: the exception is dropped on purpose and the fallback returned.
    try {
        for (const Reglas::TPago &p : Reglas::Pagos(idMovimiento))
            if (p.idPagoMovimiento == c.id) return p;
    } catch (const std::exception &) {
    }
    return enviado;
}
}

TFMovimientosUFABM::TFMovimientosUFABM(QWidget *parent) : TFFormBase(parent)
{
    setWindowTitle(QStringLiteral("Movimientos de Unidad Funcional"));
    SetTitulo(QStringLiteral("Detalle de movimientos de la Unidad Funcional"));
    resize(980, 600);
    auto *v = new QVBoxLayout(Cuerpo());
    auto *cab = new QHBoxLayout;
    auto *datos = new QFormLayout;
    LUnidad = new QLabel(Cuerpo());
    LPropietario = new QLabel(Cuerpo());
    LConsorcio = new QLabel(Cuerpo());
    LDireccion = new QLabel(Cuerpo());
    datos->addRow(QStringLiteral("Unidad F.:"), LUnidad);
    datos->addRow(QStringLiteral("Propietario:"), LPropietario);
    datos->addRow(QStringLiteral("Consorcio:"), LConsorcio);
    datos->addRow(QStringLiteral("Dirección:"), LDireccion);
    cab->addLayout(datos, 1);
    GBCtaCte = new QGroupBox(Cuerpo());
    auto *cc = new QVBoxLayout(GBCtaCte);
    cc->addWidget(new QLabel(QStringLiteral("El saldo se utilizará automáticamente en la prox. liquidación"), GBCtaCte));
    LSaldoCtaCte = new QLabel(GBCtaCte);
    auto *filaCc = new QHBoxLayout;
    filaCc->addWidget(new QLabel(QStringLiteral("Saldo Cta Cte:"), GBCtaCte));
    filaCc->addWidget(LSaldoCtaCte);
    cc->addLayout(filaCc);
    auto *enlaces = new QToolBar(GBCtaCte);
    AVerCtaCte = enlaces->addAction(QStringLiteral("ver detalles"), this, [this] { AVerCtaCteExecute(false); });
    AAgregarSaldo = enlaces->addAction(QStringLiteral("agregar saldo"), this, [this] { AVerCtaCteExecute(true); });
    cc->addWidget(enlaces);
    // A company setting decides whether the current account box is shown, and Inicializar reads
    // the balance only when it is.
    GBCtaCte->setVisible(Sesion::ParametrosEmpresa.verSaldoCtaCteConsorcios);
    // Both links open a dialog through the registry, so they are enabled only when one is
    // registered under that key.
    const bool hayCuenta = RegistroVentanas::DialogoRegistrado(DialogosPosteriores::CtaCteInquilino);
    AVerCtaCte->setEnabled(hayCuenta);
    AAgregarSaldo->setEnabled(hayCuenta);
    Escritura::Marcar(AAgregarSaldo);
    cab->addWidget(GBCtaCte);
    v->addLayout(cab);

    TWMovimientos = NuevaGrillaDeLectura(Cuerpo(), {QStringLiteral("Fecha"), QStringLiteral("Concepto"), QStringLiteral("Monto"),
                                           QStringLiteral("Pagado"), QStringLiteral("Vencimiento"), QStringLiteral("Intereses"),
                                           QStringLiteral("Saldo"), QStringLiteral("Interés mensual"), QStringLiteral("Meses Aduedados"),
                                           QStringLiteral("Segundo Vto"), QStringLiteral("Interés 2do Vto")},
                                   {.columnaAncha = 1, .titulosEnteros = true});
    // Which actions are allowed depends on the selected charge, so each change of the current cell
    // evaluates them again.
    connect(TWMovimientos, &QTableWidget::currentCellChanged, this, [this] { ActualizarBotones(); });
    // The base form receives a test and not a value, so each time it asks it learns whether the
    // outcome of a total payment is unknown at that moment.
    VigilarGrabacion([this] { return m_pagosTotales.Incierta(); });
    v->addWidget(TWMovimientos, 1);

    auto *pie = new QHBoxLayout;
    auto *barra = new QToolBar(Cuerpo());
    ADetallePagos = barra->addAction(QStringLiteral("Detalle de Pagos"), this, [this] { ADetallePagosExecute(); });
    APagoParcial = barra->addAction(QStringLiteral("Asentar pago PARCIAL"), this, [this] { APagoParcialExecute(); });
    APagoTotal = barra->addAction(QStringLiteral("Asentar pago TOTAL "), this, [this] { APagoTotalExecute(); });
    AMarcar = barra->addAction(QStringLiteral("Marcar como saldado"), this, [this] { AMarcarExecute(); });
    AVerLiquidacion = barra->addAction(QStringLiteral("Ver liquidación asociada"), this, [this] { AVerLiquidacionExecute(); });
    Escritura::Marcar({APagoParcial, APagoTotal, AMarcar});
    pie->addWidget(barra);
    pie->addStretch();
    pie->addWidget(new QLabel(QStringLiteral("Saldo Total:"), Cuerpo()));
    LSaldoTotal = new QLabel(QStringLiteral("0,00"), Cuerpo());
    pie->addWidget(LSaldoTotal);
    v->addLayout(pie);
    auto *cerrar = new QToolBar(Cuerpo());
    ACerrar->setText(QStringLiteral("Cerrar"));
    cerrar->addAction(ACerrar);
    v->addWidget(cerrar, 0, Qt::AlignRight);
}

// Loads the unit and then its account. The heading must come first, because the readings of the
// balance and of the charges take their ids from m_unidad.
void TFMovimientosUFABM::Inicializar(int idUnidadFuncional)
{
    m_unidad = Reglas::Encabezado(idUnidadFuncional);
    LUnidad->setText(m_unidad.ubicacion);
    LPropietario->setText(m_unidad.propietario);
    LConsorcio->setText(m_unidad.consorcio);
    LDireccion->setText(m_unidad.direccion);
    // isVisibleTo tells whether the box would show once its window does. isVisible would be false
    // here for a window not yet on screen, and the balance would not be read.
    if (GBCtaCte->isVisibleTo(this)) LeerSaldoCtaCte();
    Recargar();
}

// The balance has its own Intentar, so a failure here does not keep the caller from going on to
// load the charges.
void TFMovimientosUFABM::LeerSaldoCtaCte()
{
    Intentar([&] { LSaldoCtaCte->setText(Texto(Reglas::SaldoCtaCte(m_unidad))); });
}

// Reads the charges again and redraws the grid, keeping row i equal to m_filas[i], on which the
// handlers rely. The reading comes before the grid is touched, so an error there leaves the former
// rows and the former m_filas together.
void TFMovimientosUFABM::Recargar()
{
    const int anterior = TWMovimientos->currentRow();
    m_filas = Reglas::Cuenta(m_unidad.idUnidadFuncional, m_hoy);
    TWMovimientos->setRowCount(int(m_filas.size()));
    for (int i = 0; i < m_filas.size(); ++i) {
        const Reglas::TFila &f = m_filas[i];
        // A charge with a zero balance is dark green and any other is red, whether the balance is
        // above or below zero.
        const QColor color = f.calculo.saldo == Currency() ? QColor(Qt::darkGreen) : QColor(Qt::red);
        PonerCelda(TWMovimientos, i, 0, Fecha(f.fecha), color);
        PonerCelda(TWMovimientos, i, 1, f.concepto, color);
        PonerCelda(TWMovimientos, i, 2, Texto(f.cargo.monto), color);
        PonerCelda(TWMovimientos, i, 3, Texto(f.cargo.pagado), color);
        PonerCelda(TWMovimientos, i, 4, Fecha(f.cargo.primerVto), color);
        PonerCelda(TWMovimientos, i, 5, Texto(f.calculo.intereses), color);
        PonerCelda(TWMovimientos, i, 6, Texto(f.calculo.saldo), color);
        PonerCelda(TWMovimientos, i, 7, Texto(f.cargo.interes), color);
        PonerCelda(TWMovimientos, i, 8, QString::number(f.calculo.meses), color);
        // The second due date and its interest exist only for charges that use them; for the rest
        // the cells are left blank so that unused values are not shown.
        PonerCelda(TWMovimientos, i, 9, f.cargo.aplicaVto2 ? Fecha(f.cargo.segundoVto) : QString(), color);
        PonerCelda(TWMovimientos, i, 10, f.cargo.aplicaVto2 ? Texto(f.cargo.interesVto2) : QString(), color);
    }
    LSaldoTotal->setText(Texto(Reglas::SaldoTotal(m_filas)));
    // Keeps the user near the same charge: with row 7 before and 6 rows now it selects row 5, and
    // with none before it selects row 0. An empty account is skipped, since clamp needs a lower
    // limit no greater than the upper one.
    if (!m_filas.isEmpty()) TWMovimientos->setCurrentCell(std::clamp(anterior, 0, int(m_filas.size()) - 1), 0);
    // Called directly as well, because no change signal comes when the account is empty or the
    // current cell stays the same, while the charge in that row may now allow other actions.
    ActualizarBotones();
}

// Gives the index in m_filas of the selected charge, or -1 when there is none, so the handlers can
// test a single value before indexing.
int TFMovimientosUFABM::FilaActual() const
{
    const int f = TWMovimientos->currentRow();
    return f >= 0 && f < m_filas.size() ? f : -1;
}

// Asks the rules what the selected charge allows and passes it on to the actions. Botones is also
// called with -1 when no row is selected, while the last line, which indexes m_filas itself,
// checks the row first.
void TFMovimientosUFABM::ActualizarBotones()
{
    const int f = FilaActual();
    const Reglas::TBotones b = Reglas::Botones(m_filas, f);
    ADetallePagos->setEnabled(b.detallePagos);
    APagoParcial->setEnabled(b.pagos);
    APagoTotal->setEnabled(b.pagos);
    // One action serves both directions: it is enabled when either change is allowed, and its text
    // tells which one.
    AMarcar->setEnabled(b.marcarSaldado || b.marcarNoSaldado);
    AMarcar->setText(b.marcarNoSaldado ? QStringLiteral("Marcar como NO saldado") : QStringLiteral("Marcar como saldado"));
    AVerLiquidacion->setEnabled(f >= 0 && m_filas[f].idLiquidacion > 0);
}

// Opens the payments of the selected charge, with the new payment panel already showing when
// pagoParcial is true. The account is read again when the window closes, whatever was done in it.
void TFMovimientosUFABM::AbrirPagos(const QString &conceptoRecibo, bool pagoParcial)
{
    const int f = FilaActual();
    if (f < 0) return;
    // A copy and not a reference, so the payments window has its own charge and does not depend on
    // m_filas, which Recargar replaces.
    const Reglas::TFila fila = m_filas[f];
    bool huboPagos = false;
    Intentar([&] {
        TFPagosMovimiento d(this);
        d.SetHoy(m_hoy);
        d.Inicializar(m_unidad, fila, conceptoRecibo);
        if (pagoParcial) d.NuevoPagoParcial();
        d.exec();
        huboPagos = d.HuboPagos();
    });
    // After a payment stored there, a connection lost meanwhile is made
    // again before the account is read.
    Guardado::Releer([&] { Recargar(); }, huboPagos);
}

void TFMovimientosUFABM::ADetallePagosExecute()
{
    const int f = FilaActual();
    if (f < 0) return;
    AbrirPagos(Reglas::ConceptoRecibo(m_filas[f].concepto, m_unidad.consorcio, m_unidad.direccion), false);
}

// The rule is asked again and not left to the enabled state of the button, because the method can
// also be called from code.
void TFMovimientosUFABM::APagoParcialExecute()
{
    const int f = FilaActual();
    if (f < 0 || !Reglas::Botones(m_filas, f).pagos) return;
    // A partial payment's receipt names the charge's own concept.
    AbrirPagos(m_filas[f].concepto, true);
}

// Takes the full payment of a charge: the dialog collects the figures, the save runs at most once,
// the account is read again and a receipt is offered. The receipt is offered also when the payment
// turns out to have been stored by an earlier attempt.
void TFMovimientosUFABM::APagoTotalExecute()
{
    const int f = FilaActual();
    if (f < 0 || !Reglas::Botones(m_filas, f).pagos) return;
    TFPagoUnidadFuncional d(this);
    d.Inicializar(m_filas[f], m_hoy);
    if (d.exec() != QDialog::Accepted) return;
    const Reglas::TPagoTotal p = d.Pago();
    // Worked out now because Recargar below replaces m_filas, after which row f may be another
    // charge or may not exist.
    const QString concepto = Reglas::ConceptoRecibo(m_filas[f].concepto, m_unidad.consorcio, m_unidad.direccion);
    // Money taken in with a receipt number: stored once. An attempt whose
    // answer was lost is looked up before the charge's checks (which would
    // blame another user for it).
    TGrabacionUnica &g = m_pagosTotales.De(p.idMovimiento);
    // The fingerprint joins the charge, the date and the three amounts, which identify this
    // payment when it is tried again with the same figures.
    g.SetHuella(TGrabacionUnica::Huella(QStringLiteral("PagoTotalUF"), {p.idMovimiento, p.fecha, p.monto.ToVariant(),
                                                                       p.intereses.ToVariant(), p.total.ToVariant()}));
    TConstancia hecho;
    bool asentado = false;
    // Runs when an earlier attempt proves to be stored already. It keeps that payment's id and
    // receipt number, so what follows treats it as done without storing a second one.
    const Guardado::TTrasGuardar tras{.yaGuardada = [&](const TConstancia &k) {
        asentado = true;
        hecho = k;
    }};
    int id = 0;
    QString numero;
    // The first lambda stores the payment and fills id and numero; the second builds the proof
    // from them. Both capture by reference, since the values exist only once the save has run.
    if (Guardado::GuardarUnaVez(g, [&] { numero = Reglas::AsentarPagoTotal(p, &id); }, [&] { return TConstancia{id, numero}; }, tras)) {
        asentado = true;
        hecho = TConstancia{id, numero};
    }
    Guardado::Releer([&] { Recargar(); }, asentado);
    // Nothing is reset when the payment was not stored: g keeps its state, so a new try for the
    // same charge can still find out what became of this one.
    if (!asentado) return;
    // The attempt is finished, so a later payment of the same charge must begin with a new one and
    // not be taken for this one.
    g.Nueva();
    const Reglas::TPago pago = PagoGuardado(p.idMovimiento, hecho, p.fecha, p.total);
    OfrecerComprobante(QStringLiteral("Se generó correctamente el pago, desea imprimir un comprobante?"), concepto, pago.fecha, pago.total,
                       pago.nroRecibo);
}

// Asks and prints. The payment has been stored by then, so refusing, or an error while printing,
// does not change it.
void TFMovimientosUFABM::OfrecerComprobante(const QString &pregunta, const QString &concepto, const QDate &fecha, Currency monto,
                                            const QString &numero)
{
    if (!Confirmar(pregunta)) return;
    Intentar([&] { ImprimirComprobante(this, m_unidad, concepto, fecha, monto, numero); });
}

// Switches the selected charge between settled and not settled, as the rules allow. The direction
// is fixed before the question, so the text the user confirms and the value sent are the same.
void TFMovimientosUFABM::AMarcarExecute()
{
    const int f = FilaActual();
    if (f < 0) return;
    const Reglas::TBotones b = Reglas::Botones(m_filas, f);
    if (!b.marcarSaldado && !b.marcarNoSaldado) return;
    const bool saldar = b.marcarSaldado;
    if (!Confirmar(saldar ? QStringLiteral("¿ Confirma asentar como saldado al mes seleccionado ?")
                          : QStringLiteral("¿ Confirma asentar como No saldado al mes seleccionado ?")))
        return;
    Intentar([&] { Reglas::MarcarSaldado(m_filas[f].cargo.idMovimiento, saldar); });
    // Runs even when the change above failed, so the grid shows what is really stored, for example
    // after another user changed the charge.
    Intentar([&] { Recargar(); });
}

void TFMovimientosUFABM::AVerLiquidacionExecute()
{
    const int f = FilaActual();
    // Charges with no settlement id did not come from one that can be opened, so there is nothing
    // to show for them.
    if (f < 0 || m_filas[f].idLiquidacion <= 0) return;
    const int id = m_filas[f].idLiquidacion;
    Intentar([&] { RegistroVentanas::AbrirDialogo(DialogosConsorcios::LiquidacionConsorcioABM, this, {id}); });
}

// Opens the owner's account for this condominium; the fourth value tells the dialog whether it was
// opened to add a balance. The balance is read again afterwards in both cases, even when the
// dialog could not be opened.
void TFMovimientosUFABM::AVerCtaCteExecute(bool agregarSaldo)
{
    Intentar([&] {
        const auto r = RegistroVentanas::AbrirDialogo(
            DialogosPosteriores::CtaCteInquilino, this,
            {m_unidad.idPropietario, m_unidad.idConsorcio, QStringLiteral("Consorcio: ") + m_unidad.consorcio, agregarSaldo});
        (void)r;
    });
    LeerSaldoCtaCte();
}

// ---- TFPagoUnidadFuncional

TFPagoUnidadFuncional::TFPagoUnidadFuncional(QWidget *parent) : TFFormBase(parent)
{
    setWindowTitle(QStringLiteral("Pago Total"));
    SetTitulo(QStringLiteral("Pago Total"));
    auto *f = new QFormLayout(Cuerpo());
    DTPFecha = new QDateEdit(Cuerpo());
    DTPFecha->setCalendarPopup(true);
    FEMontoOriginal = Importe(Cuerpo());
    FEMontoOriginal->setEnabled(false);
    FESaldo = Importe(Cuerpo());
    FESaldo->setEnabled(false);
    FEIntereses = Importe(Cuerpo());
    // The total can also be typed by hand. Such a figure lasts until the interest changes, because
    // RecalcularTotal then writes over it.
    FETotal = Importe(Cuerpo());
    LMontoOriginal = new QLabel(QStringLiteral("Monto Original:"), Cuerpo());
    LSaldo = new QLabel(QStringLiteral("Saldo:"), Cuerpo());
    f->addRow(QStringLiteral("Fecha:"), DTPFecha);
    f->addRow(LMontoOriginal, FEMontoOriginal);
    f->addRow(LSaldo, FESaldo);
    f->addRow(QStringLiteral("Intereses:"), FEIntereses);
    f->addRow(QStringLiteral("Total:"), FETotal);
    connect(FEIntereses, &TFloatEdit::ValorCambiado, this, [this] { RecalcularTotal(); });
    auto *b = new QToolBar(Cuerpo());
    AAceptar = b->addAction(QStringLiteral("Aceptar"), this, [this] {
        // MostrarErrores returns true when there was something to show, so the dialog closes only
        // with a payment that passed the checks, and otherwise stays open with the typed values.
        if (!MostrarErrores(MovimientosUFABM::ValidarTotal(Pago()))) accept();
    });
    Escritura::Marcar(AAceptar); // the caller saves the payment accepted here
    ACerrar->setText(QStringLiteral("Cancelar"));
    b->addAction(ACerrar);
    f->addRow(b);
}

// Loads the proposed payment for a charge. m_conBase has to be set before the boxes are filled,
// because a change of the interest calls RecalcularTotal, which reads it. The total is written
// last, so the proposed figure replaces whatever was calculated on the way.
void TFPagoUnidadFuncional::Inicializar(const MovimientosUFABM::TFila &fila, const QDate &hoy)
{
    m_pago = MovimientosUFABM::PagoTotal(fila, hoy);
    m_conBase = fila.cargo.baseCalIntereses != Currency();
    DTPFecha->setDate(m_pago.fecha);
    // The sign is turned for display: a charge of -12000 appears as an original amount of 12000.
    PonerImporte(FEMontoOriginal, -fila.cargo.monto);
    // Hidden without a partial payment's base, "Saldo:" still holds the
    // charge's balance: it is the debt the payment records.
    PonerImporte(FESaldo, m_pago.monto);
    PonerImporte(FEIntereses, m_pago.intereses);
    PonerImporte(FETotal, m_pago.total);
    LMontoOriginal->setVisible(!m_conBase);
    FEMontoOriginal->setVisible(!m_conBase);
    LSaldo->setVisible(m_conBase);
    FESaldo->setVisible(m_conBase);
}

// Two examples: an original amount of 12000 with 500 of interest gives 12500. After a partial
// payment, a balance of -4000 with 300 of interest gives 300 - (-4000) = 4300.
void TFPagoUnidadFuncional::RecalcularTotal()
{
    // With a partial payment's base shown, the total is the interest less the
    // (negative) balance; otherwise the original amount plus the interest.
    PonerImporte(FETotal, m_conBase ? FEIntereses->Importe() - FESaldo->Importe() : FEMontoOriginal->Importe() + FEIntereses->Importe());
}

// Starts from the proposed payment, so fields with no box, such as the charge's id, are kept. The
// amount comes from the balance box even while it is hidden, which is why Inicializar fills it in
// both cases.
MovimientosUFABM::TPagoTotal TFPagoUnidadFuncional::Pago() const
{
    MovimientosUFABM::TPagoTotal p = m_pago;
    p.fecha = DTPFecha->date();
    p.monto = FESaldo->Importe();
    p.intereses = FEIntereses->Importe();
    p.total = FETotal->Importe();
    return p;
}

// ---- TFPagosMovimiento

TFPagosMovimiento::TFPagosMovimiento(QWidget *parent) : TFFormBase(parent)
{
    setWindowTitle(QStringLiteral("Pagos"));
    SetTitulo(QStringLiteral("Pagos del movimiento"));
    resize(720, 420);
    auto *v = new QVBoxLayout(Cuerpo());
    auto *datos = new QFormLayout;
    LUnidad = new QLabel(Cuerpo());
    LPropietario = new QLabel(Cuerpo());
    LConcepto = new QLabel(Cuerpo());
    datos->addRow(QStringLiteral("Unidad Funcional:"), LUnidad);
    datos->addRow(QStringLiteral("Propietario:"), LPropietario);
    datos->addRow(QStringLiteral("Concepto:"), LConcepto);
    v->addLayout(datos);
    TWPagos = NuevaGrillaDeLectura(Cuerpo(), {QStringLiteral("Fecha"), QStringLiteral("Monto"), QStringLiteral("Intereses"), QStringLiteral("Pagado"),
                                     QStringLiteral("Saldo"), QStringLiteral("Nro de Recibo")},
                                   {.titulosEnteros = true});
    v->addWidget(TWPagos, 1);

    GBPagoParcial = new QGroupBox(QStringLiteral("Nuevo Pago Parcial"), Cuerpo());
    auto *pp = new QFormLayout(GBPagoParcial);
    DTPFechaParcial = new QDateEdit(GBPagoParcial);
    DTPFechaParcial->setCalendarPopup(true);
    DTPFechaParcial->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DTPFechaParcial->setEnabled(false);
    FEDeuda = Importe(GBPagoParcial);
    FEInteresesParcial = Importe(GBPagoParcial);
    // What the owner hands over does not get the negative minimum that the debt and interest boxes
    // have.
    FEACuenta = Importe(GBPagoParcial, false);
    FEDeuda->setEnabled(false);
    FEInteresesParcial->setEnabled(false);
    LSaldoParcial = new QLabel(GBPagoParcial);
    CBEdicionManual = new QCheckBox(QStringLiteral("Edición manual"), GBPagoParcial);
    // The date, debt and interest are calculated and locked by default. Ticking the box unlocks
    // the three together; unticking it locks them again but does not restore the calculated
    // figures.
    connect(CBEdicionManual, &QCheckBox::toggled, this, [this](bool on) {
        DTPFechaParcial->setEnabled(on);
        FEDeuda->setEnabled(on);
        FEInteresesParcial->setEnabled(on);
    });
    // "Saldo:" is what the save stores as the charge's new base: the debt
    // plus the amount, followed when either changes (the debt by hand too).
    for (TFloatEdit *e : {FEDeuda, FEACuenta})
        connect(e, &TFloatEdit::ValorCambiado, this, [this] { LSaldoParcial->setText(Texto(FEDeuda->Importe() + FEACuenta->Importe())); });
    pp->addRow(QStringLiteral("Fecha Pago:"), DTPFechaParcial);
    pp->addRow(QStringLiteral("Deuda a la fecha:"), FEDeuda);
    pp->addRow(QStringLiteral("Intereses:"), FEInteresesParcial);
    pp->addRow(QStringLiteral("Monto a cuenta:"), FEACuenta);
    pp->addRow(QStringLiteral("Saldo:"), LSaldoParcial);
    pp->addRow(CBEdicionManual);
    auto *bp = new QToolBar(GBPagoParcial);
    AAceptarParcial = bp->addAction(QStringLiteral("Aceptar"), this, [this] { AAceptarParcialExecute(); });
    // Only hides the panel. NuevoPagoParcial loads all its figures again the next time, so nothing
    // has to be cleared here.
    ACancelarParcial = bp->addAction(QStringLiteral("Cancelar"), this, [this] { GBPagoParcial->hide(); });
    pp->addRow(bp);
    GBPagoParcial->hide();
    v->addWidget(GBPagoParcial);

    auto *b = new QToolBar(Cuerpo());
    AEliminar = b->addAction(QStringLiteral("Eliminar pago seleccionado"), this, [this] { AEliminarExecute(); });
    AImprimir = b->addAction(QStringLiteral("Imprimir Comprobante"), this, [this] { AImprimirExecute(); });
    Escritura::Marcar({AEliminar, AAceptarParcial});
    ACerrar->setText(QStringLiteral("Cerrar"));
    b->addAction(ACerrar);
    v->addWidget(b);
    VigilarGrabacion([this] { return m_grabacion.Incierta(); });
}

// Keeps its own copies of the unit, the charge and the receipt text, so the window does not depend
// on the caller's rows. Recargar goes last because it needs the charge's id from m_fila.
void TFPagosMovimiento::Inicializar(const MovimientosUFABM::TEncabezado &unidad, const MovimientosUFABM::TFila &fila,
                                    const QString &conceptoRecibo)
{
    m_unidad = unidad;
    m_fila = fila;
    m_conceptoRecibo = conceptoRecibo;
    LUnidad->setText(unidad.ubicacion);
    LPropietario->setText(unidad.propietario);
    LConcepto->setText(fila.concepto);
    Recargar();
}

void TFPagosMovimiento::Recargar()
{
    m_pagos = MovimientosUFABM::Pagos(m_fila.cargo.idMovimiento);
    TWPagos->setRowCount(int(m_pagos.size()));
    for (int i = 0; i < m_pagos.size(); ++i) {
        const MovimientosUFABM::TPago &p = m_pagos[i];
        PonerCelda(TWPagos, i, 0, Fecha(p.fecha));
        PonerCelda(TWPagos, i, 1, Texto(p.monto));
        PonerCelda(TWPagos, i, 2, Texto(p.intereses));
        PonerCelda(TWPagos, i, 3, Texto(p.total));
        PonerCelda(TWPagos, i, 4, Texto(p.base));
        PonerCelda(TWPagos, i, 5, p.nroRecibo);
    }
    if (!m_pagos.isEmpty()) TWPagos->setCurrentCell(0, 0);
    AImprimir->setEnabled(!m_pagos.isEmpty());
    // Only the unit's latest charge loses a payment (an older one's balance
    // is already carried into the charges after it), and only one it has.
    AEliminar->setEnabled(m_fila.esUltimo && !m_pagos.isEmpty());
}

// Opens the panel with figures calculated from the charge up to m_hoy, so SetHoy and Inicializar
// must have been called before. m_parcial is kept as the base for the payment that "Aceptar"
// builds.
void TFPagosMovimiento::NuevoPagoParcial()
{
    CBEdicionManual->setChecked(false);
    m_parcial = MovimientosUFABM::PagoParcial(m_fila, m_hoy);
    DTPFechaParcial->setDate(m_parcial.fecha);
    PonerImporte(FEDeuda, m_parcial.deuda);
    PonerImporte(FEInteresesParcial, m_parcial.intereses);
    PonerImporte(FEACuenta, m_parcial.aCuenta);
    // Written directly, so the label matches the new figures even if the boxes already held the
    // same values and signalled no change. With a debt of -5000 and 2000 on account, the handler
    // of the boxes would show -3000.
    LSaldoParcial->setText(Texto(m_parcial.Saldo()));
    GBPagoParcial->show();
    FEACuenta->setFocus();
}

// Stores the payment in the panel. First it finds out whether an earlier attempt was stored, then
// it validates and saves, and then it reads the charge again to decide whether the panel stays
// open. Only a stored payment reaches the receipt.
void TFPagosMovimiento::AAceptarParcialExecute()
{
    if (!GBPagoParcial->isVisibleTo(this)) return;
    // Starts from the figures prepared when the panel opened, which keeps the charge's id and the
    // id of its last payment; the boxes then replace the four values the user can see.
    MovimientosUFABM::TPagoParcial p = m_parcial;
    p.fecha = DTPFechaParcial->date();
    p.deuda = FEDeuda->Importe();
    p.intereses = FEInteresesParcial->Importe();
    p.aCuenta = FEACuenta->Importe();
    // Money taken in with a receipt number: stored once. An attempt whose
    // answer was lost is looked up before the checks.
    m_grabacion.SetHuella(TGrabacionUnica::Huella(QStringLiteral("PagoParcialUF"), {p.idMovimiento, p.fecha, p.aCuenta.ToVariant()}));
    TConstancia hecho;
    bool asentado = false;
    const Guardado::TTrasGuardar tras{.yaGuardada = [&](const TConstancia &k) {
        asentado = true;
        hecho = k;
    }};
    // Stops when the earlier attempt could not be cleared up. If it was found stored, tras has
    // already set asentado, and the checks and the save below are skipped.
    if (!Guardado::Averiguar(m_grabacion, tras) && !asentado) return;
    if (!asentado) {
        if (MostrarErrores(MovimientosUFABM::ValidarParcial(p))) return;
        int id = 0;
        QString numero;
        if (Guardado::GuardarUnaVez(m_grabacion, [&] { numero = MovimientosUFABM::AsentarPagoParcial(p, &id); },
                                    [&] { return TConstancia{id, numero}; }, tras)) {
            asentado = true;
            hecho = TConstancia{id, numero};
        }
    }
    // An attempt whose outcome is unknown is found out by trying it again:
    // the panel stays as it is.
    if (!asentado && m_grabacion.Incierta()) return;
    // The payments and the charge are read again. A refusal of the save
    // left the panel's figures old (the charge settled, or its payments
    // changed): the panel closes and a new payment starts from them. Any
    // other failure (the network, the server, the disk) leaves what was
    // typed valid: the panel stays for "Aceptar" to try again.
    const bool leida = Guardado::Releer([&] {
        // Takes the charge's current state from the account, so the comparison below works with
        // fresh data. If the charge is no longer listed, m_fila keeps its former value.
        for (const MovimientosUFABM::TFila &f : MovimientosUFABM::Cuenta(m_unidad.idUnidadFuncional, m_hoy))
            if (f.cargo.idMovimiento == m_fila.cargo.idMovimiento) m_fila = f;
        Recargar();
    }, asentado);
    if (!asentado) {
        // Compares the charge with the one the panel was prepared from: if the last payment was 41
        // then and is 42 now, the debt shown is out of date and the panel closes. When the reading
        // failed there is nothing to compare, so it stays open.
        if (leida && (m_fila.cargo.saldado || m_fila.idUltimoPago != p.idUltimoPago)) GBPagoParcial->hide();
        return;
    }
    GBPagoParcial->hide();
    // Closes this attempt, so the next partial payment of the charge counts as a new one even with
    // the same date and amount.
    m_grabacion.Nueva();
    // Tells the caller, through HuboPagos, that the account changed and must be read again.
    m_huboPagos = true;
    const Reglas::TPago pago = PagoGuardado(p.idMovimiento, hecho, p.fecha, p.aCuenta);
    if (!Confirmar(QStringLiteral("Se generó correctamente el pago parcial, desea imprimir un comprobante?"))) return;
    const QString concepto = MovimientosUFABM::ConceptoReciboParcial(m_conceptoRecibo);
    Intentar([&] { ImprimirComprobante(this, m_unidad, concepto, pago.fecha, pago.total, pago.nroRecibo); });
}

// Prints the receipt of the selected payment with its stored date, total and number. The row is
// checked against m_pagos because the grid may have no current row.
void TFPagosMovimiento::AImprimirExecute()
{
    const int f = TWPagos->currentRow();
    if (f < 0 || f >= m_pagos.size()) return;
    const MovimientosUFABM::TPago p = m_pagos[f];
    Intentar([&] { ImprimirComprobante(this, m_unidad, m_conceptoRecibo, p.fecha, p.total, p.nroRecibo); });
}

void TFPagosMovimiento::AEliminarExecute()
{
    const int f = TWPagos->currentRow();
    if (f < 0 || f >= m_pagos.size()) return;
    if (!Confirmar(QStringLiteral("¿ Confirma ELIMINAR el pago ?"))) return;
    // The mark is set only when the deletion worked, and from then on the window reports a change
    // to its caller. The list is read again in either case, so it shows what is stored even after
    // a refusal.
    if (Intentar([&] { MovimientosUFABM::EliminarPago(m_pagos[f].idPagoMovimiento); })) m_huboPagos = true;
    Intentar([&] { Recargar(); });
}
