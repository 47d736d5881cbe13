/*
 * Generates the instalments a tenant had already paid and stores them together. Inicializar loads
 * the contract into the payment engine m_motor and proposes a range; generating validates the
 * range and fills the engine's list, which MostrarGenerados copies to the grid. Nothing is written
 * until the accept, which saves the engine's list and not the range on screen, so a range changed
 * after generating has no effect until it is generated again. m_grabacion identifies the batch so
 * that a repeated attempt can be recognised.
 */
#include "collections/windows/GeneradorDePagos.h"
#include "base/Fallos.h"
#include "collections/rules/DialogosCobranzas.h"
#include "windows/RegistroVentanas.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "collections/rules/GeneradorDePagos.h"
#include "collections/windows/AportesCobranzas.h"
#include "widgets/CombosCatalogo.h"
#include "widgets/GrillaDeLectura.h"
#include "widgets/Escritura.h"
#include "widgets/Acciones.h"
#include "widgets/Guardado.h"
#include "widgets/Mensajes.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
QString Importe(const Currency &c) { return FormatearImporte(c, 2); }
}

TFGeneradorDePagos::TFGeneradorDePagos(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    // Passes a function and not a value, so the state of the recording is read at the moment it is
    // asked for.
    VigilarGrabacion([this] { return m_grabacion.Incierta(); });
    SetTitulo(QStringLiteral("Generador de pagos previos de Inquilino"));
    setWindowTitle(Titulo());
    AAceptar->setText(QStringLiteral("Confirmar Pagos"));
    auto *raiz = new QVBoxLayout(Cuerpo());
    auto *cab = new QGridLayout;
    LInmueble = new QLabel(Cuerpo());
    LInquilino = new QLabel(Cuerpo());
    LPropietario = new QLabel(Cuerpo());
    cab->addWidget(new QLabel(QStringLiteral("Inmueble:"), Cuerpo()), 0, 0);
    cab->addWidget(LInmueble, 0, 1, 1, 5);
    cab->addWidget(new QLabel(QStringLiteral("Inquilino:"), Cuerpo()), 1, 0);
    cab->addWidget(LInquilino, 1, 1, 1, 5);
    cab->addWidget(new QLabel(QStringLiteral("Propietario:"), Cuerpo()), 2, 0);
    cab->addWidget(LPropietario, 2, 1, 1, 5);
    SENroDesde = new QSpinBox(Cuerpo());
    SENroHasta = new QSpinBox(Cuerpo());
    // A spin box clamps what it is given, so an instalment number above 100 would be shown and
    // used as 100.
    for (QSpinBox *s : {SENroDesde, SENroHasta}) s->setRange(1, 100);
    CBMesDesde = ComboMeses(Cuerpo());
    SEAnioDesde = new QSpinBox(Cuerpo());
    SEAnioDesde->setRange(1900, 9999);
    LMesHasta = new QLabel(Cuerpo());
    cab->addWidget(new QLabel(QStringLiteral("Desde:"), Cuerpo()), 3, 0);
    cab->addWidget(SENroDesde, 3, 1);
    cab->addWidget(new QLabel(QStringLiteral("Mes de pago: Correspondiente al mes de:"), Cuerpo()), 3, 2);
    cab->addWidget(CBMesDesde, 3, 3);
    cab->addWidget(new QLabel(QStringLiteral("de"), Cuerpo()), 3, 4);
    cab->addWidget(SEAnioDesde, 3, 5);
    cab->addWidget(new QLabel(QStringLiteral("Hasta:"), Cuerpo()), 4, 0);
    cab->addWidget(SENroHasta, 4, 1);
    cab->addWidget(new QLabel(QStringLiteral("Mes de pago: Correspondiente al mes de:"), Cuerpo()), 4, 2);
    cab->addWidget(LMesHasta, 4, 3, 1, 3);
    raiz->addLayout(cab);
    raiz->addWidget(new QLabel(QStringLiteral("Indique el rango de meses que el inquilino ya pagó y presione \"Generar pagos previos\""), Cuerpo()));
    AGenerarPagos = CrearAccion(this, QStringLiteral("Generar pagos previos"), {}, [this] { AGenerarPagosExecute(); });
    auto *bGenerar = new QPushButton(AGenerarPagos->text(), Cuerpo());
    // The button only triggers the action, so both ways in run the same handler.
    connect(bGenerar, &QPushButton::clicked, AGenerarPagos, &QAction::trigger);
    // The rows it prepares are only saved by the accept.
    Escritura::Marcar(AGenerarPagos);
    Escritura::Marcar(bGenerar);
    raiz->addWidget(bGenerar, 0, Qt::AlignLeft);
    Grilla = CrearGrillaDeLectura(Cuerpo(), {QStringLiteral("Fecha Pago"), QStringLiteral("Nro Pago"), QStringLiteral("Mes del Pago"),
                                             QStringLiteral("Año"), QStringLiteral("Ajuste"), QStringLiteral("Gastos Fijos"),
                                             QStringLiteral("Gastos Contrato"), QStringLiteral("Total"), QStringLiteral("Moneda")},
                                  2);
    raiz->addWidget(Grilla, 1);
    LVacio = new QLabel(QStringLiteral("No se encontraron registros"), Cuerpo());
    raiz->addWidget(LVacio);
    CBLiquidar = new QCheckBox(QStringLiteral("Generar la correspondiente liquidación al propietario para cada pago del inquilino."), Cuerpo());
    CBLiquidar->setChecked(true);
    // Shown only while the owners' previous settlement can be made from here.
    CBLiquidar->setVisible(bool(AportesCobranzas::Registrados().liquidacionPrevia));
    raiz->addWidget(CBLiquidar);
    // Connected once the widgets exist, as ActualizarHasta reads all four inputs and writes
    // LMesHasta.
    for (QSpinBox *s : {SENroDesde, SENroHasta, SEAnioDesde}) connect(s, &QSpinBox::valueChanged, this, [this] { ActualizarHasta(); });
    connect(CBMesDesde, &QComboBox::currentIndexChanged, this, [this] { ActualizarHasta(); });
    resize(820, 520);
}

// isHidden tells whether the box itself was hidden. isVisible would also be false while the window
// is closed, and a caller asking after the accept would then get false for a ticked box.
bool TFGeneradorDePagos::GenerarLiquidaciones() const { return !CBLiquidar->isHidden() && CBLiquidar->isChecked(); }

void TFGeneradorDePagos::Inicializar(int idAlquiler)
{
    m_motor.GetAlquiler().Cargar(idAlquiler);
    const TAlquiler &a = m_motor.GetAlquiler();
    LInmueble->setText(a.GetDescripcionInmueble());
    LInquilino->setText(a.Inquilino.Nombre);
    LPropietario->setText(a.GetNombrePropietario());
    const GeneradorDePagos::TRango r = GeneradorDePagos::RangoInicial(a);
    SENroDesde->setValue(r.nroDesde);
    SENroHasta->setValue(r.nroHasta);
    // The combo counts months from 0 and the range from 1: March is 3 in the range and index 2
    // here. ActualizarHasta and the generation add the 1 back.
    CBMesDesde->setCurrentIndex(r.mesDesde - 1);
    SEAnioDesde->setValue(r.anioDesde);
    // Each setter above fires ActualizarHasta only if its value changes, and then with a
    // half-loaded range. This call leaves the label right in both cases, even when no value
    // changed.
    ActualizarHasta();
    MostrarGenerados();
}

// Only refreshes the label of the last month, worked out from the inputs; the engine and the
// generated rows are not touched.
void TFGeneradorDePagos::ActualizarHasta()
{
    GeneradorDePagos::TRango r;
    r.nroDesde = SENroDesde->value();
    r.nroHasta = SENroHasta->value();
    r.mesDesde = CBMesDesde->currentIndex() + 1;
    r.anioDesde = SEAnioDesde->value();
    const QDate h = GeneradorDePagos::MesHasta(r);
    LMesHasta->setText(MesEnLetras(h.month()) + QStringLiteral(" de ") + QString::number(h.year()));
}

void TFGeneradorDePagos::AGenerarPagosExecute()
{
    try {
        // The range is checked before the engine runs, so a refused range leaves the rows
        // generated earlier in place, both in the engine and in the grid.
        const QStringList errores = GeneradorDePagos::ValidarRango(m_motor.GetAlquiler(), SENroDesde->value(), SENroHasta->value());
        if (!errores.isEmpty()) {
            Mensajes::ListaErrores(errores);
            return;
        }
        // The year goes before the month in this call.
        m_motor.GenerarPagos(SENroDesde->value(), SENroHasta->value(), SEAnioDesde->value(), CBMesDesde->currentIndex() + 1);
        MostrarGenerados();
    } catch (const std::exception &e) {
        // An exception skips MostrarGenerados, so the grid keeps the rows it had, and the failure
        // is shown as a warning instead of leaving the handler.
        Mensajes::Advertencia(FalloDeOperacion(e));
    }
}

void TFGeneradorDePagos::MostrarGenerados()
{
    const std::vector<TPagoGenerado> &g = m_motor.Generados();
    // Sets the exact number of rows, so a shorter list leaves none of the previous ones behind.
    Grilla->setRowCount(int(g.size()));
    for (int f = 0; f < int(g.size()); ++f) {
        const TPagoGenerado &p = g[size_t(f)];
        // The order must match the nine titles given to the grid in the constructor, because the
        // position in this list is the column.
        const QStringList t{p.fecha.toString(QStringLiteral("dd/MM/yyyy")), QString::number(p.nroPago), p.nombreMes,
                            QString::number(p.anioPagado), Importe(p.montoAjuste), Importe(p.totalGF), Importe(p.totalGastosContrato),
                            Importe(p.total), p.moneda};
        // The table takes ownership of each item and deletes the one it replaces, so generating
        // repeatedly does not pile up cells.
        for (int c = 0; c < t.size(); ++c) Grilla->setItem(f, c, new QTableWidgetItem(t[c]));
    }
    LVacio->setVisible(g.empty());
}

void TFGeneradorDePagos::AAceptarExecute()
{
    const std::vector<TPagoGenerado> &pagos = m_motor.Generados();
    // With nothing generated the accept does nothing and the window stays open.
    if (pagos.empty()) return;
    const int idAlquiler = m_motor.GetAlquiler().idAlquiler;
    // The fingerprint is the contract, the first and last instalment, and the month and year of
    // the first. Contract 15 with instalments 3 to 6 from March 2024 gives 15, 3, 6, 3, 2024. It
    // is set before saving, so trying the same batch again carries the same one.
    m_grabacion.SetHuella(TGrabacionUnica::Huella(QStringLiteral("PagosGenerados"),
                                                  {idAlquiler, pagos.front().nroPago, pagos.back().nroPago, pagos.front().nroMesPagado,
                                                   pagos.front().anioPagado}));
    // Stored by an attempt whose answer was lost (the months would now be
    // refused as generated already): the window closes as saved.
    const Guardado::TTrasGuardar tras{.yaGuardada = [this](const TConstancia &) { accept(); }};
    // On false this method does not accept; the case of a batch already stored closes the window
    // through the callback above.
    if (!Guardado::GuardarUnaVez(m_grabacion, [this] { GeneradorDePagos::Grabar(m_motor); },
                                 [idAlquiler] { return TConstancia{idAlquiler, {}}; }, tras))
        return;
    accept();
}
