/*
 * Works in one of two states, chosen in Inicializar by whether the contract already has a stored
 * rescission. Without one, the user picks a date, from which FechaCambiada derives the day
 * difference and a proposed payment number, and edits a list of charges held in memory;
 * AAceptarExecute asks for confirmation and writes it all in one transaction. With one, the stored
 * values are shown and the inputs are locked. The grid and the total are drawn from m_cargos, so a
 * change to that list has to be followed by MostrarCargos.
 */
#include "contracts/windows/RescisionesABM.h"
#include "widgets/GrillaDeLectura.h"
#include "contracts/windows/FormatoContratos.h"
#include "contracts/rules/Alquiler.h"
#include "contracts/rules/DialogoGastoDeAlquiler.h"
#include "base/Funciones.h"
#include "base/Redondeo.h"
#include "widgets/Escritura.h"
#include "widgets/ZupelControles.h"
#include "widgets/ZupelFloatEdit.h"
#include "windows/RegistroVentanas.h"
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace R = RescisionesABM;

namespace {
// The plain charge dialog: a description and an amount other than 0.
class TFCargoRescision : public TFDialogoBase {
public:
    explicit TFCargoRescision(QWidget *padre) : TFDialogoBase(padre)
    {
        SetTitulo(QStringLiteral("Nuevo Gasto"));
        setWindowTitle(Titulo());
        auto *f = new QFormLayout(Cuerpo());
        EDescripcion = new TZupelEdit(Cuerpo());
        EDescripcion->setMaxLength(R::LargoMaximoDescripcion);
        f->addRow(QStringLiteral("Descripción:"), EDescripcion);
        FEMonto = new TZupelFloatEdit(Cuerpo());
        FEMonto->SetDigits(2);
        // Negative charges are allowed, for instance -500.00 to lower the total; only zero is
        // refused on accepting.
        FEMonto->SetMin(-TFloatEdit::ImporteMaximo);
        f->addRow(QStringLiteral("Monto:"), FEMonto);
    }
    TZupelEdit *EDescripcion;
    TZupelFloatEdit *FEMonto;

protected:
    void AAceptarExecute() override
    {
        // A description made only of blanks counts as missing, and the amount is compared with
        // zero in cents.
        if (EDescripcion->text().trimmed().isEmpty() || EsCeroEnCentavos(FEMonto->Importe())) {
            MensajeAdvertencia(QStringLiteral("Debe Completar ambos Campos."));
            return;
        }
        accept();
    }
};

// Asks for a new charge (description and amount); true when one was given.
// The tenant payments' extra-line dialog when it is there, a plain one of
// this window when it is not; a charge of a rescission is never one
// delivered paid to the owner.
bool PedirCargo(QWidget *padre, R::TCargo &cargo)
{
    const auto &id = DialogosPosterioresContratos::GastoDeAlquilerABM;
    if (RegistroVentanas::DialogoRegistrado(id)) {
        const auto linea = RegistroVentanas::AbrirDialogo(id, padre, {.modo = u'A', .mostrarEntregaPagado = false});
        // Cancelling returns before cargo is touched, so the caller's object changes only when the
        // answer is true.
        if (!linea) return false;
        // Cleared first, so that anything in the charge besides description and amount holds its
        // default.
        cargo = {};
        cargo.descripcion = linea->descripcion;
        cargo.monto = linea->monto;
        return true;
    }
    TFCargoRescision d(padre);
    if (d.exec() != QDialog::Accepted) return false;
    cargo = {};
    cargo.descripcion = d.EDescripcion->text();
    cargo.monto = d.FEMonto->Importe();
    return true;
}
}

TFRescisionesABM::TFRescisionesABM(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    auto *raiz = new QVBoxLayout(Cuerpo());
    auto *f = new QFormLayout;
    auto etiqueta = [this] { return new QLabel(Cuerpo()); };
    LInmueble = etiqueta();
    LInquilino = etiqueta();
    LPropietario = etiqueta();
    LFechaInicio = etiqueta();
    LFechaFin = etiqueta();
    LDiferencia = etiqueta();
    f->addRow(QStringLiteral("Inmueble:"), LInmueble);
    f->addRow(QStringLiteral("Inquilino:"), LInquilino);
    f->addRow(QStringLiteral("Propietario:"), LPropietario);
    f->addRow(QStringLiteral("Fecha Inicio Contrato:"), LFechaInicio);
    f->addRow(QStringLiteral("Fecha Fin Contrato:"), LFechaFin);
    DTPFecha = new QDateEdit(Cuerpo());
    DTPFecha->setCalendarPopup(true);
    DTPFecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    f->addRow(QStringLiteral("Fecha:"), DTPFecha);
    f->addRow(QString(), LDiferencia);
    EMotivo = new QLineEdit(Cuerpo());
    EMotivo->setMaxLength(R::LargoMaximoMotivo);
    f->addRow(QStringLiteral("Motivo:"), EMotivo);
    auto *nro = new QHBoxLayout;
    SENroPago = new TZupelSpinEdit(Cuerpo());
    SENroPago->setRange(1, R::NroPagoMaximo);
    nro->addWidget(SENroPago);
    nro->addWidget(new QLabel(QStringLiteral("Efectivizará la rescisión del contrato."), Cuerpo()));
    nro->addStretch(1);
    f->addRow(QStringLiteral("El Pago Nro :"), nro);
    raiz->addLayout(f);

    DBGCargos = NuevaGrillaDeLectura(Cuerpo(), {QStringLiteral("Descripción"), QStringLiteral("Monto")},
                                     {.columnaAncha = 0, .numerosDeFila = false});
    raiz->addWidget(DBGCargos, 1);
    auto *pie = new QHBoxLayout;
    BAgregar = new QPushButton(QStringLiteral("Agregar"), Cuerpo());
    BEliminar = new QPushButton(QStringLiteral("Eliminar"), Cuerpo());
    LTotal = new QLabel(Cuerpo());
    pie->addWidget(BAgregar);
    pie->addWidget(BEliminar);
    // The charges they change are written with the rescission's accept.
    Escritura::Marcar(BAgregar);
    Escritura::Marcar(BEliminar);
    pie->addStretch(1);
    pie->addWidget(new QLabel(QStringLiteral("Total a pagar:"), Cuerpo()));
    pie->addWidget(LTotal);
    raiz->addLayout(pie);
    connect(BAgregar, &QPushButton::clicked, this, [this] { AAgregarExecute(); });
    connect(BEliminar, &QPushButton::clicked, this, [this] { AEliminarExecute(); });
    // Each change of date renews the difference and the proposed payment number, replacing a
    // number the user had entered before.
    connect(DTPFecha, &QDateEdit::dateChanged, this, [this] { FechaCambiada(); });
    resize(560, 520);
}

void TFRescisionesABM::Inicializar(const TAlquiler &contrato)
{
    // Only the pointer is kept. The contract must live until the dialog is done, since date
    // changes, the total and the accept read it again.
    m_alquiler = &contrato;
    LInmueble->setText(contrato.GetDescripcionInmueble());
    LInquilino->setText(contrato.Inquilino.Nombre);
    LPropietario->setText(contrato.GetNombrePropietario());
    LFechaInicio->setText(contrato.GetFechaInicio().toString(QStringLiteral("dd/MM/yyyy")));
    LFechaFin->setText(R::TextoFechaFin(contrato));
    // A contract without limit has no end date to count to, so the difference is hidden and
    // FechaCambiada leaves the payment number alone.
    LDiferencia->setVisible(!R::SinLimite(contrato));
    SetTitulo(QStringLiteral("Rescisión del contrato"));
    setWindowTitle(Titulo());
    const R::TRescision r = R::Cargar(contrato.idAlquiler);
    // An idRescision of -1 means that the contract has no stored rescission.
    m_existente = r.idRescision != -1;
    if (!m_existente) {
        // This 1 is what remains proposed for a contract without limit, where FechaCambiada
        // returns early.
        SENroPago->setValue(1);
        DTPFecha->setDate(QDate::currentDate());
        // setDate signals only when the date really changes, so the explicit call makes sure the
        // difference and the number are filled at least once.
        FechaCambiada();
        MostrarCargos();
        return;
    }
    // The stored rescission as it was saved: its number is not proposed again.
    const QSignalBlocker bloqueo(DTPFecha);
    DTPFecha->setDate(r.fecha);
    // Set directly, since FechaCambiada does nothing for a stored rescission.
    LDiferencia->setText(R::TextoDiasDeDiferencia(R::DiasDeDiferencia(r.fecha, contrato.GetFechaFinContrato(true))));
    EMotivo->setText(r.motivo);
    SENroPago->setValue(r.nroPago);
    m_cargos = r.cargos;
    MostrarCargos();
    DTPFecha->setEnabled(false);
    EMotivo->setReadOnly(true);
    SENroPago->setEnabled(false);
    BAgregar->hide();
    BEliminar->hide();
    SoloCerrar(this);
}

void TFRescisionesABM::FechaCambiada()
{
    // The date signal can arrive before Inicializar has given a contract, and a stored rescission
    // must keep its saved number.
    if (!m_alquiler || m_existente || R::SinLimite(*m_alquiler)) return;
    const QDate fecha = DTPFecha->date();
    LDiferencia->setText(R::TextoDiasDeDiferencia(R::DiasDeDiferencia(fecha, m_alquiler->GetFechaFinContrato(true))));
    SENroPago->setValue(R::ProponerNroPago(m_alquiler->GetFechaInicio(), fecha));
}

void TFRescisionesABM::MostrarCargos()
{
    // Sorting the list itself, not a copy, keeps row i of the grid and element i of m_cargos the
    // same charge, which AEliminarExecute relies on.
    R::Ordenar(m_cargos);
    DBGCargos->setRowCount(int(m_cargos.size()));
    for (int i = 0; i < m_cargos.size(); ++i) {
        DBGCargos->setItem(i, 0, new QTableWidgetItem(m_cargos.at(i).descripcion));
        DBGCargos->setItem(i, 1, new QTableWidgetItem(FormatearImporte(m_cargos.at(i).monto, 2)));
    }
    // The currency text comes from the contract and is left empty while there is none.
    LTotal->setText(FormatearImporte(R::Total(m_cargos), 2) + u' ' + (m_alquiler ? m_alquiler->GetMoneda() : QString()));
}

void TFRescisionesABM::AAgregarExecute()
{
    R::TCargo cargo;
    if (!PedirCargo(this, cargo)) return;
    // The charge is added at the end and MostrarCargos then sorts the list, so it need not appear
    // in the last row.
    m_cargos << cargo;
    MostrarCargos();
}

void TFRescisionesABM::AEliminarExecute()
{
    const int fila = DBGCargos->currentRow();
    // currentRow is -1 when no row is current, as in an empty grid, and nothing is removed then.
    if (fila < 0 || fila >= m_cargos.size()) return;
    m_cargos.removeAt(fila);
    MostrarCargos();
}

void TFRescisionesABM::AAceptarExecute()
{
    // A stored rescission is not written a second time from here.
    if (m_existente || !m_alquiler) return;
    if (!Confirmar(QStringLiteral("¿ Realmente desea RESCINDIR el contrato de Alquiler seleccionado ?"))) return;
    const QString aviso = R::AdvertenciaNroPago(*m_alquiler, SENroPago->value());
    // The warning about the payment number does not forbid it: the user may confirm and go on.
    // Declining this or the first question leaves the dialog open and unsaved.
    if (!aviso.isEmpty() && !Confirmar(aviso)) return;
    R::TRescision r;
    r.fecha = DTPFecha->date();
    r.motivo = EMotivo->text();
    r.nroPago = SENroPago->value();
    r.cargos = m_cargos;
    // If the write does not go through, the dialog stays open with its charges still in m_cargos,
    // ready for another try.
    if (!GuardarEnTransaccion([&] { R::Guardar(*m_alquiler, r); })) return;
    accept();
}
