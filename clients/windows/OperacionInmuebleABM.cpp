/*
 * Edits the terms of one operation and shows the commission amounts that follow from them.
 * Inicializar must run before the dialog is shown: it fills the combos, loads the terms through
 * Mostrar and then sets up the tab and the amounts. From there each edit of a price or percentage
 * leads to ACalcularComisionExecute, which passes a snapshot from Controles to the rules and
 * writes the results back. m_calculando is shared by these methods and keeps writes made by the
 * code from being taken for the user's. Accepting validates another snapshot and turns it into
 * m_terminos.
 */
#include "clients/windows/OperacionInmuebleABM.h"
#include "base/Redondeo.h"
#include "base/Funciones.h"
#include "clients/rules/MDInmuebles.h"
#include "db/DM.h"
#include "session/Globales.h"
#include "widgets/LargoTexto.h"
#include "widgets/CombosCatalogo.h"
#include "widgets/ZupelControles.h"
#include "widgets/ZupelFloatEdit.h"
#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace Reglas = OperacionInmuebleABM;

void PonerImporte(TFloatEdit *edit, Currency valor) { edit->SetImporte(valor); }

QString TextoImporte2(Currency valor) { return FormatearImporte(Centavos(valor), 2); }

namespace {
// Builds an amount box with zero as its minimum. Money boxes keep the default of two decimals,
// while percentage boxes pass the company's setting.
TZupelFloatEdit *Importe(QWidget *padre, int decimales = 2)
{
    auto *e = new TZupelFloatEdit(padre);
    e->SetDigits(decimales);
    e->SetMin(0);
    return e;
}
}

TFOperacionInmuebleABM::TFOperacionInmuebleABM(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    auto *v = new QVBoxLayout(Cuerpo());
    auto *f = new QFormLayout;
    v->addLayout(f);
    DBLOperacion = new TDBZupelLookupComboBox(Cuerpo());
    DBLOperacion->SetPermiteNulo(false);
    f->addRow(QStringLiteral("Operación:"), DBLOperacion);
    FEPrecio = Importe(Cuerpo());
    LXDia = new QLabel(QStringLiteral("x día"), Cuerpo());
    auto *precio = new QHBoxLayout;
    precio->addWidget(FEPrecio);
    precio->addWidget(LXDia);
    f->addRow(QStringLiteral("Precio:"), precio);
    DBLMoneda = new TDBZupelLookupComboBox(Cuerpo());
    DBLMoneda->SetPermiteNulo(false);
    f->addRow(QStringLiteral("Moneda:"), DBLMoneda);
    CBPrecioAConsultar = new QCheckBox(QStringLiteral("Si este inmueble se publica en internet, no publicar su precio. "), Cuerpo());
    f->addRow(CBPrecioAConsultar);
    LTituloTope = new QLabel(QStringLiteral("Tope a Facturar:"), Cuerpo());
    LTopeFacturar = new QLabel(Cuerpo());
    f->addRow(LTituloTope, LTopeFacturar);
    LTituloTopeActual = new QLabel(QStringLiteral("Tope actual:"), Cuerpo());
    FETopeActual = Importe(Cuerpo());
    f->addRow(LTituloTopeActual, FETopeActual);
    // Kept on the form but not shown: the adjustment and its total.
    FEAjuste = Importe(Cuerpo());
    // The hidden box still counts: Mostrar loads the adjustment into it and Controles hands it to
    // the calculation.
    FEAjuste->hide();
    LTotalComision = new QLabel(Cuerpo());
    LTotalComision->hide();

    PCPaginas = new QTabWidget(Cuerpo());
    TSAlquiler = new QWidget(PCPaginas);
    auto *a = new QFormLayout(TSAlquiler);
    // Keeps the company's setting within 0 to 4 decimals: a setting of 6 gives 4, and -1 gives 0.
    const int dec = std::clamp(ParametrosEmpresa.decimalesComision, 0, 4);
    FEPorcComision = Importe(TSAlquiler, dec);
    a->addRow(QStringLiteral("% Comisión:"), FEPorcComision);
    LTituloPorcFacturable = new QLabel(QStringLiteral("% A facturar:"), TSAlquiler);
    FEPorcFacturable = Importe(TSAlquiler, dec);
    a->addRow(LTituloPorcFacturable, FEPorcFacturable);
    FEMontoComision = Importe(TSAlquiler);
    LMontoComision = new QLabel(TSAlquiler);
    auto *monto = new QHBoxLayout;
    monto->addWidget(FEMontoComision);
    monto->addWidget(LMontoComision);
    a->addRow(QStringLiteral("Monto Comisión:"), monto);
    LTituloAFacturar = new QLabel(QStringLiteral("Monto a Facturar:"), TSAlquiler);
    LMontoAFacturar = new QLabel(TSAlquiler);
    a->addRow(LTituloAFacturar, LMontoAFacturar);
    a->addRow(new QLabel(QStringLiteral("Comisión: Importe que le cobrará al propietario por la administración."), TSAlquiler));
    LAyudaFacturar = new QLabel(QStringLiteral("A Facturar: Importe de comisión que saldrá impreso en recibo."), TSAlquiler);
    a->addRow(LAyudaFacturar);
    TSVenta = new QWidget(PCPaginas);
    auto *s = new QFormLayout(TSVenta);
    FEPorcVendedor = Importe(TSVenta, dec);
    LMontoVendedor = new QLabel(TSVenta);
    s->addRow(QStringLiteral("% Comisión vendedor:"), FEPorcVendedor);
    s->addRow(QStringLiteral("Monto:"), LMontoVendedor);
    FEPorcComprador = Importe(TSVenta, dec);
    LMontoComprador = new QLabel(TSVenta);
    s->addRow(QStringLiteral("% Comisión comprador:"), FEPorcComprador);
    s->addRow(QStringLiteral("Monto:"), LMontoComprador);
    FEPrecioCierre = Importe(TSVenta);
    s->addRow(QStringLiteral("Precio cierre:"), FEPrecioCierre);
    MObs2 = new QPlainTextEdit(TSVenta);
    LimitarTexto(MObs2, QStringLiteral("OperacionesDeInmueble"), QStringLiteral("obs2"));
    s->addRow(QStringLiteral("Comentarios:"), MObs2);
    s->addRow(new QLabel(QStringLiteral("(gastos,financiación,etc.)"), TSVenta));
    TSObservaciones = new QWidget(PCPaginas);
    auto *o = new QVBoxLayout(TSObservaciones);
    MObs = new QPlainTextEdit(TSObservaciones);
    LimitarTexto(MObs, QStringLiteral("OperacionesDeInmueble"), QStringLiteral("obs"));
    o->addWidget(MObs);
    // The first two tabs share a title because DBLOperacionClick shows just one of them at a time.
    PCPaginas->addTab(TSAlquiler, QStringLiteral("Detalles"));
    PCPaginas->addTab(TSVenta, QStringLiteral("Detalles"));
    PCPaginas->addTab(TSObservaciones, QStringLiteral("Observaciones"));
    v->addWidget(PCPaginas);

    // These boxes are inputs of the calculation and recalculate on each change of text.
    // FEMontoComision is left out because the calculation writes to it, and recalculating while
    // the user types there would overwrite the number being typed.
    for (TFloatEdit *e : {FEPrecio, FEAjuste, FETopeActual, FEPorcComision, FEPorcFacturable, FEPorcVendedor, FEPorcComprador,
                          FEPrecioCierre})
        connect(e, &QLineEdit::textChanged, this, [this] { ACalcularComisionExecute(); });
    // The commission amount is taken when editing ends, by Enter or by leaving the box, and not at
    // each keystroke.
    connect(FEMontoComision, &QLineEdit::editingFinished, this, [this] { FEMontoComisionExit(); });
    connect(DBLOperacion, &TDBZupelLookupComboBox::ValorCambiado, this, [this] { DBLOperacionClick(); });
    resize(480, 520);
}

void TFOperacionInmuebleABM::Inicializar(QChar modo, int, const Reglas::TTerminos &terminos, bool aplicaTope)
{
    m_modo = modo;
    m_aplicaTope = aplicaTope;
    // The lists are filled before Mostrar selects values in them.
    LlenarCombo(DBLOperacion, Catalogos::Operaciones(Catalogos::TOrden::PorId));
    LlenarCombo(DBLMoneda, Catalogos::Monedas());
    LTopeFacturar->setText(TextoImporte2(ParametrosEmpresa.topeFacturableAlq));
    if (modo == u'A') {
        SetTitulo(QStringLiteral("Nueva Operación"));
        // A new operation starts with operation 1 and currency 1 selected and with the company's
        // cap and percentages; the price is left for the user.
        Reglas::TTerminos t;
        t.idOperacion = 1;
        t.idMoneda = 1;
        t.topeFacturable = ParametrosEmpresa.topeFacturableAlq;
        t.porcComisionInmo = Currency::FromDouble(ParametrosEmpresa.porcComisionAlq);
        t.porcComisionFacturable = Currency::FromDouble(ParametrosEmpresa.porcFacturableAlq);
        Mostrar(t);
    } else {
        SetTitulo(modo == u'D' ? QStringLiteral("Detalle de la Operación") : QStringLiteral("Modificación de la Operación"));
        Mostrar(terminos);
    }
    // Hiding a box does not clear it: Controles still reads the percentage and the cap, and the
    // rules are told separately whether each one applies.
    const bool facturable = ParametrosEmpresa.comisionFacturable;
    for (QWidget *w : {static_cast<QWidget *>(LTituloPorcFacturable), static_cast<QWidget *>(FEPorcFacturable),
                       static_cast<QWidget *>(LTituloAFacturar), static_cast<QWidget *>(LMontoAFacturar),
                       static_cast<QWidget *>(LAyudaFacturar)})
        w->setVisible(facturable);
    for (QWidget *w : {static_cast<QWidget *>(LTituloTope), static_cast<QWidget *>(LTopeFacturar),
                       static_cast<QWidget *>(LTituloTopeActual), static_cast<QWidget *>(FETopeActual)})
        w->setVisible(aplicaTope);
    // The search for children is recursive, so it reaches the boxes inside the tabs, and it needs
    // all widgets to exist already. Read-only boxes still accept text from code, so the
    // calculation below can fill in the amount.
    if (modo == u'D') {
        for (auto *e : findChildren<QLineEdit *>()) e->setReadOnly(true);
        for (auto *c : findChildren<QComboBox *>()) c->setEnabled(false);
        for (auto *t : findChildren<QPlainTextEdit *>()) t->setReadOnly(true);
        CBPrecioAConsultar->setEnabled(false);
        TBBotones->removeAction(AAceptar);
        ACancelar->setText(QStringLiteral("Cerrar"));
    }
    // Both calls are needed: Mostrar holds back the recalculation while it loads, and the tab must
    // fit the operation even if loading it sent no change signal.
    DBLOperacionClick();
    ACalcularComisionExecute();
}

void TFOperacionInmuebleABM::Mostrar(const Reglas::TTerminos &t)
{
    // Each box written below sends textChanged. Without the flag the amounts would be worked out
    // from a mix of new and old values, such as the new price with the previous percentage.
    m_calculando = true;
    // An id of 0 or less becomes a null value, meaning nothing is selected; Controles later turns
    // that null into -1.
    DBLOperacion->SetValor(t.idOperacion > 0 ? QVariant(t.idOperacion) : QVariant());
    DBLMoneda->SetValor(t.idMoneda > 0 ? QVariant(t.idMoneda) : QVariant());
    PonerImporte(FEPrecio, t.precio);
    PonerImporte(FEPrecioCierre, t.precioCierre);
    // The terms hold a single percentage for the agency, so it fills both the rental box and the
    // seller's box; just one of those two tabs is visible.
    PonerImporte(FEPorcComision, t.porcComisionInmo);
    PonerImporte(FEPorcVendedor, t.porcComisionInmo);
    PonerImporte(FEPorcComprador, t.porcComComprador);
    PonerImporte(FEPorcFacturable, t.porcComisionFacturable);
    PonerImporte(FEAjuste, t.ajuste);
    PonerImporte(FETopeActual, t.topeFacturable);
    MObs->setPlainText(t.obs);
    MObs2->setPlainText(t.obs2);
    CBPrecioAConsultar->setChecked(t.precioAConsultarEnWeb);
    m_calculando = false;
}

// Takes a snapshot of the boxes for the rules, including those on the hidden tab. It changes
// nothing, so it can be called at any moment, even in the middle of editing.
Reglas::TControles TFOperacionInmuebleABM::Controles() const
{
    Reglas::TControles c;
    // With nothing selected the value is null and becomes -1, which is below the valid ids.
    c.idOperacion = NVL(DBLOperacion->Valor(), -1).toInt();
    c.idMoneda = NVL(DBLMoneda->Valor(), -1).toInt();
    c.precio = FEPrecio->Importe();
    c.precioCierre = FEPrecioCierre->Importe();
    c.ajuste = FEAjuste->Importe();
    c.topeActual = FETopeActual->Importe();
    c.porcComision = FEPorcComision->Importe();
    c.porcFacturable = FEPorcFacturable->Importe();
    c.porcVendedor = FEPorcVendedor->Importe();
    c.porcComprador = FEPorcComprador->Importe();
    c.obs = MObs->toPlainText();
    c.obs2 = MObs2->toPlainText();
    c.precioAConsultarEnWeb = CBPrecioAConsultar->isChecked();
    return c;
}

// Recomputes the derived amounts from the boxes. It writes the commission amount and the labels
// but no percentage, so what the user types in a percentage box is not rewritten under the cursor.
void TFOperacionInmuebleABM::ACalcularComisionExecute()
{
    if (m_calculando) return;
    m_calculando = true;
    // The amounts of both tabs are computed and written together, whichever tab is visible.
    const Reglas::TMontos m = Reglas::Calcular(Controles(), m_aplicaTope);
    PonerImporte(FEMontoComision, m.montoComision);
    LMontoComision->setText(TextoImporte2(m.montoComision));
    LMontoVendedor->setText(TextoImporte2(m.montoVendedor));
    LMontoComprador->setText(TextoImporte2(m.montoComprador));
    LTotalComision->setText(TextoImporte2(m.totalComision));
    LMontoAFacturar->setText(TextoImporte2(m.montoAFacturar));
    m_calculando = false;
}

// Adapts the form to the chosen operation: rentals show their own details tab and everything else
// shows the sale one. The tabs are hidden and not removed, so the values on the other one survive
// a change of operation and back.
void TFOperacionInmuebleABM::DBLOperacionClick()
{
    const int id = NVL(DBLOperacion->Valor(), -1).toInt();
    const bool alquiler = Reglas::EsAlquiler(id);
    PCPaginas->setTabVisible(PCPaginas->indexOf(TSAlquiler), alquiler);
    PCPaginas->setTabVisible(PCPaginas->indexOf(TSVenta), !alquiler);
    // Selected explicitly, so the details come to the front even if the notes tab was open.
    PCPaginas->setCurrentWidget(alquiler ? TSAlquiler : TSVenta);
    // Operation 8 is the one priced by the day.
    LXDia->setVisible(id == 8);
}

// Turns a typed commission amount into the percentage that gives it. It runs when the user leaves
// the box and again from AAceptarExecute, so it must do no harm when nothing was typed.
void TFOperacionInmuebleABM::FEMontoComisionExit()
{
    if (m_calculando) return;
    // An amount the box refuses is explained and put back by the box itself.
    if (!FEMontoComision->MotivoRechazo().isEmpty()) return;
    Currency porc;
    // Without a usable price there is no percentage to work out, so the user is asked for one and
    // the percentage stays as it was.
    if (!Reglas::PorcentajeDeMonto(FEPrecio->Importe(), FEMontoComision->Importe(), porc)) {
        MensajeInformacion(QStringLiteral("Por favor indique un precio"));
        return;
    }
    // The amount still the one the percentage gives: the percentage typed
    // stays as typed, not turned back from the rounded amount (5 % of
    // 1500,50 is 75,03, which is 5,0003 %).
    if (FEMontoComision->Importe() == Reglas::Calcular(Controles(), m_aplicaTope).montoComision) return;
    // With a price of 1000, a typed amount of 60 becomes 6 %. The flag is not set here on purpose
    // of the signal: the change of text runs ACalcularComisionExecute, which brings the amounts
    // into line with the new percentage.
    PonerImporte(FEPorcComision, porc);
}

void TFOperacionInmuebleABM::AAceptarExecute()
{
    TFDialogoBaseMDI::AAceptarExecute();
    // A click on the toolbar need not take the focus from the amount box, so its editingFinished
    // may not have been sent yet. The typed amount is converted here, before Controles is read, or
    // the old percentage would be accepted.
    FEMontoComisionExit();
    const Reglas::TControles c = Controles();
    // The duplicate question is asked for new operations alone, once one is chosen. The callback
    // is tested before the call because calling an empty std::function throws.
    const bool repetida = m_modo == u'A' && c.idOperacion > 0 && YaAgregada && YaAgregada(c.idOperacion);
    // With errors shown the dialog stays open and m_terminos keeps its previous content.
    if (MostrarErrores(Reglas::Validar(c, m_modo, repetida))) return;
    m_terminos = Reglas::Terminos(c, m_aplicaTope, ParametrosEmpresa.comisionFacturable);
    accept();
}

// These three read the controls and not m_terminos, so the caller must use them while the dialog
// still exists.
QString TFOperacionInmuebleABM::Operacion() const { return DBLOperacion->currentText(); }
QString TFOperacionInmuebleABM::Moneda() const { return DBLMoneda->currentText(); }
Currency TFOperacionInmuebleABM::MontoAFacturar() const { return Reglas::Calcular(Controles(), m_aplicaTope).montoAFacturar; }
