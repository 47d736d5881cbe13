/*
 * Collects the dates, month and due dates for settling a condominium's expenses, then hands them
 * to the settlement window that posts them. Inicializar must run before the dialog is shown, as it
 * fills the list and the starting dates. Picking a condominium, month or year goes through
 * AlElegirConsorcio, which refreshes the address and due dates, and both buttons read the widgets
 * back through Datos. The dialog is accepted only after a settlement was posted, with its id kept
 * in m_idLiquidacion.
 */
#include "condominiums/windows/NuevaLiquidacionConsorcio.h"
#include "condominiums/windows/AccionesConsorcios.h"
#include "condominiums/windows/EgresosConsorciosABM.h"
#include "condominiums/windows/LiquidacionConsorcioABM.h"
#include "base/Funciones.h"
#include "session/Globales.h"
#include "widgets/CombosCatalogo.h"
#include "widgets/Escritura.h"
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QToolBar>

namespace Reglas = NuevaLiquidacionConsorcio;
using AccionesConsorcios::Intentar;

namespace {
QDateEdit *Fecha(QWidget *padre)
{
    auto *d = new QDateEdit(padre);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}
}

TFNuevaLiquidacionConsorcio::TFNuevaLiquidacionConsorcio(QWidget *parent) : TFFormBase(parent)
{
    setWindowTitle(QString::fromUtf8("Nueva liquidación de consorcio"));
    SetTitulo(QString::fromUtf8("Nueva liquidación de consorcio"));
    auto *f = new QFormLayout(Cuerpo());
    CBConsorcio = new QComboBox(Cuerpo());
    // The activated signal fires on a user's pick, not on setCurrentIndex, so code that selects an
    // entry must call AlElegirConsorcio itself, as Inicializar does.
    connect(CBConsorcio, &QComboBox::activated, this, [this] { AlElegirConsorcio(); });
    LDireccion = new QLabel(Cuerpo());
    DTPFecha = Fecha(Cuerpo());
    DTPDesde = Fecha(Cuerpo());
    DTPHasta = Fecha(Cuerpo());
    CBMes = ComboMeses(Cuerpo());
    SEAnio = new QSpinBox(Cuerpo());
    // A spin box clamps to its range, 0 to 99 by default, so without this a year such as 2024
    // would become 99.
    SEAnio->setRange(1900, 9999);
    DTPVto = Fecha(Cuerpo());
    DTPVto2 = Fecha(Cuerpo());
    // The due dates lie in the month settled: another month moves them.
    const auto otroMes = [this] {
        if (CBConsorcio->currentIndex() >= 0) AlElegirConsorcio();
    };
    connect(CBMes, &QComboBox::activated, this, otroMes);
    // Waits for Enter or loss of focus, so half-typed years don't trigger a recalculation.
    connect(SEAnio, &QSpinBox::editingFinished, this, otroMes);
    LVto2 = new QLabel(QStringLiteral("2do vto:"), Cuerpo());
    f->addRow(QStringLiteral("Consorcio:"), CBConsorcio);
    f->addRow(QString::fromUtf8("Dirección:"), LDireccion);
    f->addRow(QStringLiteral("Fecha:"), DTPFecha);
    auto *periodo = new QHBoxLayout;
    periodo->addWidget(new QLabel(QStringLiteral("Desde:"), Cuerpo()));
    periodo->addWidget(DTPDesde);
    periodo->addWidget(new QLabel(QStringLiteral("Hasta:"), Cuerpo()));
    periodo->addWidget(DTPHasta);
    f->addRow(QString::fromUtf8("Período de gastos a liquidar"), periodo);
    auto *mes = new QHBoxLayout;
    mes->addWidget(CBMes);
    mes->addWidget(SEAnio);
    f->addRow(QStringLiteral("Correspondiente al mes de:"), mes);
    f->addRow(QStringLiteral("Fecha vto:"), DTPVto);
    f->addRow(LVto2, DTPVto2);
    LVto2->hide();
    DTPVto2->hide();
    auto *b = new QToolBar(Cuerpo());
    AVerDetalles = b->addAction(QStringLiteral("ver detalles"), this, [this] { AVerDetallesExecute(); });
    AGenerar = b->addAction(QString::fromUtf8("Generar Liquidación"), this, [this] { AGenerarExecute(); });
    Escritura::Marcar({AGenerar});
    ACerrar->setText(QStringLiteral("Cancelar"));
    b->addAction(ACerrar);
    f->addRow(b);
}

// An id that isn't in the list gives index -1 from findData, which leaves nothing chosen. Month
// and year must be set before the closing AlElegirConsorcio call, which reads both.
void TFNuevaLiquidacionConsorcio::Inicializar(int idConsorcio, const QDate &hoy)
{
    const Reglas::TDatos d = Reglas::Iniciales(hoy);
    CBConsorcio->clear();
    for (const auto &[id, nombre] : Reglas::Consorcios()) CBConsorcio->addItem(nombre, id);
    // The condominium given, or the company's only one, starts chosen.
    CBConsorcio->setCurrentIndex(idConsorcio > 0 ? CBConsorcio->findData(idConsorcio) : CBConsorcio->count() == 1 ? 0 : -1);
    DTPFecha->setDate(d.fecha);
    DTPDesde->setDate(d.desde);
    DTPHasta->setDate(d.hasta);
    // Months count from 1 and combo entries from 0: March, 3, is index 2. Datos adds the 1 back.
    CBMes->setCurrentIndex(d.mes - 1);
    SEAnio->setValue(d.anio);
    DTPVto->setDate(d.primerVto);
    // Only a starting value: Datos leaves this date out while the field is hidden.
    DTPVto2->setDate(d.primerVto);
    // A condominium chosen from the start shows its address and due dates
    // as if picked.
    if (CBConsorcio->currentIndex() >= 0) AlElegirConsorcio();
}

void TFNuevaLiquidacionConsorcio::AlElegirConsorcio()
{
    const int id = CBConsorcio->currentData().toInt();
    if (id <= 0) return;
    Intentar([&] {
        // Runs before any widget is touched, so if it throws, the address and due dates shown stay
        // as they were.
        const Reglas::TConsorcioElegido e = Reglas::AlElegir(id, CBMes->currentIndex() + 1, SEAnio->value());
        LDireccion->setText(e.direccion);
        DTPVto->setDate(e.primerVto);
        LVto2->setVisible(e.segundoVto.isValid());
        DTPVto2->setVisible(e.segundoVto.isValid());
        if (e.segundoVto.isValid()) DTPVto2->setDate(e.segundoVto);
    });
}

// The second due date's visibility decides whether it counts. isVisibleTo ignores whether the
// dialog itself is on screen, so the answer also holds before it is shown. With no condominium
// chosen the id is 0, which both buttons test for.
Reglas::TDatos TFNuevaLiquidacionConsorcio::Datos() const
{
    Reglas::TDatos d;
    d.idConsorcio = CBConsorcio->currentIndex() >= 0 ? CBConsorcio->currentData().toInt() : 0;
    d.fecha = DTPFecha->date();
    d.desde = DTPDesde->date();
    d.hasta = DTPHasta->date();
    d.mes = CBMes->currentIndex() + 1;
    d.anio = SEAnio->value();
    d.primerVto = DTPVto->date();
    if (DTPVto2->isVisibleTo(this)) d.segundoVto = DTPVto2->date();
    return d;
}

void TFNuevaLiquidacionConsorcio::AVerDetallesExecute()
{
    const Reglas::TDatos d = Datos();
    if (d.idConsorcio <= 0) {
        MensajeInformacion(Reglas::MensajeSinConsorcio());
        return;
    }
    Intentar([&] {
        TFEgresosConsorciosABM w(this);
        w.Inicializar(TModoEgresosConsorciosABM::Detalle, d.idConsorcio);
        w.FiltrarPorPeriodo(d.desde, d.hasta);
        w.exec();
    });
}

void TFNuevaLiquidacionConsorcio::AGenerarExecute()
{
    // Read once, so the values validated are the same ones posted.
    const Reglas::TDatos d = Datos();
    if (d.idConsorcio <= 0) {
        MensajeInformacion(Reglas::MensajeSinConsorcio());
        return;
    }
    if (!Confirmar(Reglas::Confirmar())) return;
    QStringList faltas;
    // MostrarErrores is reached only if Validar ran through; either a failed run or reported
    // errors leave the dialog open for correction.
    if (!Intentar([&] { faltas = Reglas::Validar(d); }) || MostrarErrores(faltas)) return;
    // Filled by position: swapping two of the dates would still compile, so keep this in step with
    // the field order of TParametros.
    LiquidacionConsorcioABM::TParametros p{d.idConsorcio, d.fecha, d.desde, d.hasta, d.mes, d.anio, d.primerVto, d.segundoVto};
    int posteada = 0;
    Intentar([&] {
        TFLiquidacionConsorcioABM w(this);
        w.InicializarAlta(p);
        // The id is copied out here because the window is destroyed when the lambda ends. It stays
        // 0 if the user cancels, and the dialog then remains open with its values.
        if (w.exec() == QDialog::Accepted) posteada = w.Liquidacion().idLiquidacion;
    });
    if (posteada <= 0) return;
    m_idLiquidacion = posteada;
    // The posted settlement is shown again for printing.
    Intentar([&] {
        TFLiquidacionConsorcioABM w(this);
        w.InicializarDetalle(posteada);
        w.exec();
    });
    // Reached however the second window was closed, since its result isn't read: the settlement is
    // already posted.
    accept();
}
