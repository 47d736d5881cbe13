/*
 * Edits one fixed expense through a plain snapshot of its boxes, Reglas::TCajas. Mostrar writes a
 * snapshot into the widgets and Cajas reads one back, so the rules never touch a widget. The
 * caller fills the dialog with PrepararNuevo, CargarParaModificar or CargarParaDetalle. While the
 * user edits, the click handlers take a snapshot, let a rule change it and put back only the boxes
 * that rule concerns. Accepting turns the last snapshot into m_gasto, which the caller collects
 * with GetGastoFijo.
 */
#include "clients/windows/GastoFijoDeInmuebleABM.h"
#include "base/Funciones.h"
#include "clients/windows/OperacionInmuebleABM.h"
#include "db/DM.h"
#include "session/Globales.h"
#include "widgets/CombosCatalogo.h"
#include "widgets/ZupelControles.h"
#include "widgets/ZupelFloatEdit.h"
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace Reglas = GastoFijoDeInmuebleABM;

TFGastoFijoDeInmuebleABM::TFGastoFijoDeInmuebleABM(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    auto *v = new QVBoxLayout(Cuerpo());
    auto *f = new QFormLayout;
    v->addLayout(f);
    DBLGasto = new TDBZupelLookupComboBox(Cuerpo());
    DBLGasto->SetPermiteNulo(false);
    LlenarCombo(DBLGasto, Catalogos::GastosFijosGenericos());
    f->addRow(QStringLiteral("Gasto fijo:"), DBLGasto);
    FEMonto = new TZupelFloatEdit(Cuerpo());
    FEMonto->SetDigits(2);
    f->addRow(QStringLiteral("Monto:"), FEMonto);

    PCOpciones = new QTabWidget(Cuerpo());
    TSOpciones = new QWidget(PCOpciones);
    auto *o = new QVBoxLayout(TSOpciones);
    CBTrasladar = new QCheckBox(QStringLiteral("Trasladar el gasto a la liquidación del propietario."), TSOpciones);
    o->addWidget(CBTrasladar);
    GBComoSeTraslada = new QGroupBox(QStringLiteral("Cómo se traslada el gasto a la liquidación ?"), TSOpciones);
    auto *g = new QVBoxLayout(GBComoSeTraslada);
    CBPagado = new QCheckBox(QStringLiteral("Se entrega pagado al propietario"), GBComoSeTraslada);
    CBTrasladarMonto = new QCheckBox(QStringLiteral("Trasladar monto a liquidación del propietario"), GBComoSeTraslada);
    CBIncluirComision = new QCheckBox(QStringLiteral("Incluir al calcular la comisión"), GBComoSeTraslada);
    for (QCheckBox *c : {CBPagado, CBTrasladarMonto, CBIncluirComision}) g->addWidget(c);
    o->addWidget(GBComoSeTraslada);
    o->addStretch(1);
    TSAplicaEn = new QWidget(PCOpciones);
    auto *m = new QGridLayout(TSAplicaEn);
    // Two columns of six, filled downwards: i = 7, the eighth month, lands in row 1, column 1.
    // MesEnLetras counts from 1, while CBMeses and TCajas::meses count from 0.
    for (int i = 0; i < 12; ++i) {
        CBMeses[i] = new QCheckBox(MesEnLetras(i + 1), TSAplicaEn);
        m->addWidget(CBMeses[i], i % 6, i / 6);
    }
    // The action has to exist before the box, which borrows its text.
    AAplicaTodosLosMeses = new QAction(QStringLiteral("Aplica en todos los meses"), this);
    CBTodosLosMeses = new QCheckBox(AAplicaTodosLosMeses->text(), TSAplicaEn);
    m->addWidget(CBTodosLosMeses, 6, 0, 1, 2);
    TSAvanzado = new QWidget(PCOpciones);
    auto *a = new QFormLayout(TSAvanzado);
    FEPorcentaje = new TZupelFloatEdit(TSAvanzado);
    FEPorcentaje->SetDigits(2);
    a->addRow(QStringLiteral("Porcentaje:"), FEPorcentaje);
    CBCalculaPorcentaje = new QCheckBox(QStringLiteral(" El monto se calculará como porcentaje del alquiler vigente"), TSAvanzado);
    CBComprobante = new QCheckBox(QStringLiteral(" Solo solicitar entrega de comprobante pagado al inquilino"), TSAvanzado);
    a->addRow(CBCalculaPorcentaje);
    a->addRow(CBComprobante);
    PCOpciones->addTab(TSOpciones, QStringLiteral("Opciones "));
    PCOpciones->addTab(TSAplicaEn, QStringLiteral("Aplica en"));
    PCOpciones->addTab(TSAvanzado, QStringLiteral("Avanzado"));
    // Index 2 is TSAvanzado, the third tab added, so a tab inserted before it changes this number.
    // Hiding the tab leaves its widgets alive: Mostrar and Cajas still carry the percentage and
    // both options through an edit.
    PCOpciones->setTabVisible(2, ParametrosEmpresa.permiteGastoFijoPorcetaje);
    v->addWidget(PCOpciones);

    connect(AAplicaTodosLosMeses, &QAction::triggered, this, [this] { AAplicaTodosLosMesesExecute(); });
    // The box works as a button for the action. Its own tick is not part of TCajas, so checking
    // and unchecking it both run the same rule.
    connect(CBTodosLosMeses, &QCheckBox::clicked, AAplicaTodosLosMeses, &QAction::trigger);
    // These use clicked, which setChecked does not emit. Mostrar and the handlers can therefore
    // set boxes without setting off another round of rules; toggled would not allow that.
    connect(CBPagado, &QCheckBox::clicked, this, [this] { CBPagado1Click(); });
    connect(CBTrasladar, &QCheckBox::clicked, this, [this] { CBtrasladarALiquidacionClick(); });
    resize(460, 380);
}

Reglas::TCajas TFGastoFijoDeInmuebleABM::Cajas() const
{
    Reglas::TCajas c;
    // With no kind chosen the id becomes 0, the value AAceptarExecute refuses, and the description
    // stays empty instead of taking whatever text the combo shows.
    c.idGastoFijoGenerico = NVL(DBLGasto->Valor(), 0).toInt();
    c.descripcion = c.idGastoFijoGenerico > 0 ? DBLGasto->currentText() : QString();
    c.monto = FEMonto->Importe();
    c.porcentaje = FEPorcentaje->Importe();
    c.trasladar = CBTrasladar->isChecked();
    c.pagado = CBPagado->isChecked();
    c.trasladarMonto = CBTrasladarMonto->isChecked();
    // isHidden tells whether the box itself was hidden. isVisible would also be false while
    // another tab is in front or the dialog is not yet on screen, and the rules would receive the
    // wrong state.
    c.trasladarMontoVisible = !CBTrasladarMonto->isHidden();
    c.incluirEnComision = CBIncluirComision->isChecked();
    c.calculaPorcentaje = CBCalculaPorcentaje->isChecked();
    c.solicitarComprobante = CBComprobante->isChecked();
    for (int i = 0; i < 12; ++i) c.meses[size_t(i)] = CBMeses[i]->isChecked();
    return c;
}

void TFGastoFijoDeInmuebleABM::Mostrar(const Reglas::TCajas &c)
{
    // Mirror of Cajas: an id of 0 goes in as a null value, leaving no kind chosen.
    DBLGasto->SetValor(c.idGastoFijoGenerico > 0 ? QVariant(c.idGastoFijoGenerico) : QVariant());
    PonerImporte(FEMonto, c.monto);
    PonerImporte(FEPorcentaje, c.porcentaje);
    CBTrasladar->setChecked(c.trasladar);
    GBComoSeTraslada->setVisible(c.GrupoVisible());
    CBPagado->setChecked(c.pagado);
    CBTrasladarMonto->setChecked(c.trasladarMonto);
    CBTrasladarMonto->setVisible(c.trasladarMontoVisible);
    CBIncluirComision->setChecked(c.incluirEnComision);
    CBCalculaPorcentaje->setChecked(c.calculaPorcentaje);
    CBComprobante->setChecked(c.solicitarComprobante);
    for (int i = 0; i < 12; ++i) CBMeses[i]->setChecked(c.meses[size_t(i)]);
}

void TFGastoFijoDeInmuebleABM::PrepararNuevo()
{
    SetTitulo(QStringLiteral("Nuevo Gasto"));
    Mostrar(Reglas::Nuevo());
}

// The expense is not kept here. What GetGastoFijo returns later is built by Registro from the
// boxes alone, and only once the dialog is accepted.
void TFGastoFijoDeInmuebleABM::CargarParaModificar(const TGastoFijoDeInmueble &gasto)
{
    SetTitulo(QStringLiteral("Modificación del Gasto"));
    Mostrar(Reglas::Desde(gasto));
}

// Fills first and locks afterwards. Nothing in this class unlocks the widgets or brings the accept
// button back, so a dialog used for a detail should not be reused for editing.
void TFGastoFijoDeInmuebleABM::CargarParaDetalle(const TGastoFijoDeInmueble &gasto)
{
    SetTitulo(QStringLiteral("Detalle del Gasto"));
    Mostrar(Reglas::Desde(gasto));
    DBLGasto->setEnabled(false);
    // findChildren searches at every depth, so the boxes of all three tabs are reached, including
    // any added later. The combo is neither of these types and is disabled by name above.
    for (auto *e : findChildren<QLineEdit *>()) e->setReadOnly(true);
    for (auto *c : findChildren<QCheckBox *>()) c->setEnabled(false);
    TBBotones->removeAction(AAceptar);
    ACancelar->setText(QStringLiteral("Cerrar"));
}

void TFGastoFijoDeInmuebleABM::AAplicaTodosLosMesesExecute()
{
    Reglas::TCajas c = Cajas();
    Reglas::TodosLosMeses(c);
    for (int i = 0; i < 12; ++i) CBMeses[i]->setChecked(c.meses[size_t(i)]);
}

// PagadoCambiado decides from the whole snapshot whether the box for moving the amount is shown
// and ticked; both results go back together so that the screen and the next Cajas agree.
void TFGastoFijoDeInmuebleABM::CBPagado1Click()
{
    Reglas::TCajas c = Cajas();
    Reglas::PagadoCambiado(c);
    CBTrasladarMonto->setVisible(c.trasladarMontoVisible);
    CBTrasladarMonto->setChecked(c.trasladarMonto);
}

void TFGastoFijoDeInmuebleABM::CBtrasladarALiquidacionClick()
{
    Reglas::TCajas c = Cajas();
    Reglas::TrasladarCambiado(c);
    GBComoSeTraslada->setVisible(c.GrupoVisible());
    CBTrasladarMonto->setChecked(c.trasladarMonto);
}

// Without a kind the dialog stays open and m_gasto keeps its previous value. The record is stored
// before accept, because the caller reads it once the dialog has closed.
void TFGastoFijoDeInmuebleABM::AAceptarExecute()
{
    TFDialogoBaseMDI::AAceptarExecute();
    const Reglas::TCajas c = Cajas();
    if (c.idGastoFijoGenerico <= 0) {
        MensajeInformacion(Reglas::MensajeFalta);
        return;
    }
    m_gasto = Reglas::Registro(c);
    accept();
}
