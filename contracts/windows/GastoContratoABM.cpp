/*
 * Edits one expense as an AlquilerABM::TGasto. Inicializar and CargarReserva both fill the
 * controls through Mostrar, and Inicializar then locks or adjusts them for its mode. From there
 * the controls are the only state: Validar checks them and Gasto() builds a new record from them
 * at each call. The two tick boxes decide whether a date exists, since the date edits themselves
 * always hold one.
 */
#include "contracts/windows/GastoContratoABM.h"
#include "base/Funciones.h"
#include "widgets/LargoTexto.h"
#include "widgets/CombosCatalogo.h"
#include "widgets/ZupelControles.h"
#include "widgets/ZupelFloatEdit.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using AlquilerABM::TGasto;

namespace {
// Starts disabled because the tick box beside it starts unticked.
QDateEdit *Fecha(QWidget *padre)
{
    auto *d = new QDateEdit(padre);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setEnabled(false);
    return d;
}

// Only b takes the spare width; the tick box keeps its own size.
QWidget *Fila(QWidget *padre, QWidget *a, QWidget *b)
{
    auto *w = new QWidget(padre);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(a);
    h->addWidget(b, 1);
    return w;
}
}

TFGastoContratoABM::TFGastoContratoABM(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    auto *f = new QFormLayout(Cuerpo());
    CBTipo = new QComboBox(Cuerpo());
    LlenarCombo(CBTipo, Catalogos::TiposDeGastoContrato());
    f->addRow(QStringLiteral("Tipo de Gasto:"), CBTipo);
    MEDescripcion = new TZupelEdit(Cuerpo());
    LimitarTexto(MEDescripcion, QStringLiteral("GastosNuevoAlquiler"), QStringLiteral("descripcion"));
    MEDescripcion->SetPermiteNulo(false);
    f->addRow(QString::fromUtf8("Descripción:"), MEDescripcion);
    MFEMonto = CajaDeImporte(Cuerpo(), true);
    f->addRow(QStringLiteral("Monto:"), MFEMonto);
    CBFechaVto = new QCheckBox(QStringLiteral("Fecha vto:"), Cuerpo());
    DTPFechaVto = Fecha(Cuerpo());
    f->addRow(Fila(Cuerpo(), CBFechaVto, DTPFechaVto));
    CBFechaPago = new QCheckBox(QStringLiteral("Fecha pago:"), Cuerpo());
    DTPFechaPago = Fecha(Cuerpo());
    f->addRow(Fila(Cuerpo(), CBFechaPago, DTPFechaPago));
    MFEMontoPagado = CajaDeImporte(Cuerpo(), true);
    MFEMontoPagado->setEnabled(false);
    f->addRow(QStringLiteral("Monto Pagado:"), MFEMontoPagado);
    SENroPago = new QSpinBox(Cuerpo());
    // The spin box clamps what it is given: a row with 120 would show 100, and Gasto() would
    // return 100.
    SENroPago->setRange(0, 100);
    f->addRow(QStringLiteral("Cobrarlo en pago nro :"), SENroPago);
    f->addRow(QString(), new QLabel(QStringLiteral("( Cero si se cobra fuera del pago del mes)"), Cuerpo()));
    RGRetiene = new QGroupBox(Cuerpo());
    auto *r = new QVBoxLayout(RGRetiene);
    RBInmobiliaria = new QRadioButton(QStringLiteral("Retiene inmobiliaria"), RGRetiene);
    RBPropietario = new QRadioButton(QStringLiteral("Retiene propietario"), RGRetiene);
    r->addWidget(RBInmobiliaria);
    r->addWidget(RBPropietario);
    RBInmobiliaria->setChecked(true);
    RGRetiene->hide();
    f->addRow(RGRetiene);

    // Connected after the combo is filled, so filling it does not call TipoElegido; Mostrar calls
    // it itself.
    connect(CBTipo, &QComboBox::currentIndexChanged, this, [this] { TipoElegido(); });
    connect(CBFechaVto, &QCheckBox::toggled, DTPFechaVto, &QWidget::setEnabled);
    connect(CBFechaPago, &QCheckBox::toggled, this, [this](bool m) { FechaPagoMarcada(m); });
    resize(420, 360);
}

void TFGastoContratoABM::TipoElegido()
{
    // Who keeps the money is asked only of a deposit.
    RGRetiene->setVisible(CBTipo->currentData().toInt() == AlquilerABM::Deposito);
}

void TFGastoContratoABM::FechaPagoMarcada(bool marcada)
{
    DTPFechaPago->setEnabled(marcada);
    MFEMontoPagado->setEnabled(marcada);
    // Unticking discards the paid amount: with 500 typed, unticking and ticking again leaves 0.
    // The date keeps its value.
    if (!marcada) MFEMontoPagado->SetImporte(Currency());
}

void TFGastoContratoABM::Mostrar(const TGasto &g)
{
    // A type that is not in the combo gives -1, raised here to 0, the first type.
    CBTipo->setCurrentIndex(std::max(0, CBTipo->findData(g.idTipoGastoContrato)));
    // Called directly because setCurrentIndex() emits no signal when the index stays the same, as
    // when the first type is loaded into a new dialog.
    TipoElegido();
    MEDescripcion->setText(g.descripcion);
    MFEMonto->SetImporte(g.monto);
    CBFechaVto->setChecked(g.fechaVto.has_value());
    // Set explicitly for the same reason: toggled is not emitted when the tick does not change.
    DTPFechaVto->setEnabled(g.fechaVto.has_value());
    // Without a due date the edit shows today, but Gasto() ignores it while the box is unticked.
    DTPFechaVto->setDate(g.fechaVto.value_or(QDate::currentDate()));
    CBFechaPago->setChecked(g.fechaPago.has_value());
    DTPFechaPago->setEnabled(g.fechaPago.has_value());
    DTPFechaPago->setDate(g.fechaPago.value_or(QDate::currentDate()));
    MFEMontoPagado->setEnabled(g.fechaPago.has_value());
    // Must follow the tick above: if that tick goes from on to off, FechaPagoMarcada zeroes the
    // amount, which would wipe a value set earlier.
    MFEMontoPagado->SetImporte(g.montoPagado);
    SENroPago->setValue(g.cobrarEnNroPago);
    (g.retieneInmobiliaria ? RBInmobiliaria : RBPropietario)->setChecked(true);
}

void TFGastoContratoABM::Inicializar(QChar modo, const QVariantMap &fila)
{
    if (modo == u'A') {
        SetTitulo(QStringLiteral("Nuevo Gasto"));
        TGasto g;
        g.fechaVto = QDate::currentDate(); // shown, unticked
        Mostrar(g);
        // Mostrar ticked the box because the date has a value; unticking it means a new expense
        // has no due date until the user asks for one.
        CBFechaVto->setChecked(false);
        DTPFechaVto->setEnabled(false);
        return;
    }
    Mostrar(AlquilerABM::GastoDeFila(fila));
    if (modo == u'M') {
        SetTitulo(QString::fromUtf8("Modificación del Gasto"));
        return;
    }
    // Any mode other than 'A' and 'M' gets here, with the row already loaded. Nothing lifts these
    // locks later, so use a new dialog for each expense.
    SetTitulo(QStringLiteral("Asentar Pago"));
    CBTipo->setEnabled(false);
    MEDescripcion->setReadOnly(true);
    MFEMonto->setReadOnly(true);
    CBFechaVto->setEnabled(false);
    CBFechaPago->setChecked(true);
    CBFechaPago->setEnabled(false);
    // Today replaces a payment date that came with the row, while the paid amount stays as loaded.
    DTPFechaPago->setDate(QDate::currentDate());
    DTPFechaPago->setEnabled(true);
    MFEMontoPagado->setEnabled(true);
    // A payment recorded here is not charged again with a monthly payment
    // unless the user types a number.
    SENroPago->setValue(0);
    // Tab goes from the amount to the date, although the date stands higher in the form.
    setTabOrder(MFEMontoPagado, DTPFechaPago);
    MFEMontoPagado->setFocus();
}

void TFGastoContratoABM::CargarReserva(Currency montoReserva) { Mostrar(AlquilerABM::GastoDeReserva(montoReserva)); }

TGasto TFGastoContratoABM::Gasto() const
{
    TGasto g;
    g.idTipoGastoContrato = CBTipo->currentData().toInt();
    g.descripcion = MEDescripcion->text().trimmed();
    g.monto = MFEMonto->Importe();
    if (CBFechaVto->isChecked()) g.fechaVto = DTPFechaVto->date();
    // Date and paid amount go together: without the tick both keep the defaults of a new TGasto.
    if (CBFechaPago->isChecked()) {
        g.fechaPago = DTPFechaPago->date();
        g.montoPagado = MFEMontoPagado->Importe();
    }
    g.cobrarEnNroPago = SENroPago->value();
    // Read even while the group is hidden, so an expense that is not a deposit also carries a
    // value, the one Mostrar loaded unless the user changed it.
    g.retieneInmobiliaria = RBInmobiliaria->isChecked();
    return g;
}

QStringList TFGastoContratoABM::Validar() const
{
    return AlquilerABM::ValidarGasto(MEDescripcion->text(), MFEMonto->Importe(), CBFechaPago->isChecked(),
                                     MFEMontoPagado->Importe());
}

void TFGastoContratoABM::AAceptarExecute()
{
    TFDialogoBaseMDI::AAceptarExecute();
    if (MostrarErrores(Validar())) return;
    accept();
}
