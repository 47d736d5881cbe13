/*
 * Builds a fee invoice to an owner, or shows a stored one. In Alta mode the data narrows step by
 * step: the owner gives the rented properties, and the current property, currency and date limit
 * give the payments to bill, which are reloaded whenever one of them changes. AAceptarExecute
 * bills exactly the payments last listed. In Detalle mode the same widgets are filled from the
 * stored invoice and the handlers that load or save return at once. Either Inicializar or
 * MostrarFactura has to be called before the dialog is shown.
 */
#include "owners/windows/FacturacionPropietarioABM.h"
#include "clients/rules/Dialogos.h"
#include "clients/rules/Persona.h"
#include "widgets/GrillaDeLectura.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "widgets/CombosCatalogo.h"
#include "widgets/Guardado.h"
#include "widgets/Mensajes.h"
#include "widgets/ZupelControles.h"
#include "windows/RegistroVentanas.h"
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace FP = FacturacionPropietarios;

namespace {
// Placeholder for the name and address labels while no owner is loaded.
const QString SinPropietario = QStringLiteral(".......................................................");

}

TFFacturacionPropietarioABM::TFFacturacionPropietarioABM(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    auto *v = new QVBoxLayout(Cuerpo());
    PPropietario = new QFrame(Cuerpo());
    auto *fp = new QFormLayout(PPropietario);
    auto *codigo = new QHBoxLayout;
    ECodigo = new TZupelEdit(PPropietario);
    // Nine digits at most keep a typed code within an int (999999999 is below 2147483647). Zero
    // digits are accepted too, so leaving the field empty still emits editingFinished.
    ECodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), ECodigo));
    BBuscar = new QPushButton(QStringLiteral("(F4)"), PPropietario);
    LNombrePropietario = new QLabel(SinPropietario, PPropietario);
    codigo->addWidget(ECodigo);
    codigo->addWidget(BBuscar);
    codigo->addWidget(LNombrePropietario, 1);
    fp->addRow(QStringLiteral("Propietario:"), codigo);
    LDireccion = new QLabel(SinPropietario, PPropietario);
    fp->addRow(QStringLiteral("Dirección:"), LDireccion);
    v->addWidget(PPropietario);

    auto *cabecera = new QHBoxLayout;
    cabecera->addWidget(new QLabel(QStringLiteral("Moneda:"), Cuerpo()));
    DBLMoneda = new QComboBox(Cuerpo());
    cabecera->addWidget(DBLMoneda);
    cabecera->addWidget(new QLabel(QStringLiteral("Fecha:"), Cuerpo()));
    DTPFecha = new QDateEdit(QDate::currentDate(), Cuerpo());
    DTPFecha->setCalendarPopup(true);
    cabecera->addWidget(DTPFecha);
    cabecera->addWidget(new QLabel(QStringLiteral("Comprobante:"), Cuerpo()));
    // Four and eight digits: the widths of the printed number.
    MFESucursal = new QSpinBox(Cuerpo());
    MFESucursal->setRange(0, 9999);
    MFESucursal->setValue(1);
    MFENroComprobante = new QSpinBox(Cuerpo());
    MFENroComprobante->setRange(0, 99999999);
    cabecera->addWidget(MFESucursal);
    cabecera->addWidget(new QLabel(QStringLiteral("-"), Cuerpo()));
    cabecera->addWidget(MFENroComprobante);
    cabecera->addStretch(1);
    v->addLayout(cabecera);

    LInmuebles = new QLabel(QStringLiteral("Inmuebles Alquilados Vigentes"), Cuerpo());
    LSeleccione = new QLabel(QStringLiteral("Seleccione el inmueble a facturar"), Cuerpo());
    v->addWidget(LInmuebles);
    v->addWidget(LSeleccione);
    DBGInmuebles = CrearGrillaDeLectura(Cuerpo(), {QStringLiteral("Fecha Inicio"), QStringLiteral("Inmueble"), QStringLiteral("Inquilino")});
    v->addWidget(DBGInmuebles, 1);

    PHasta = new QFrame(Cuerpo());
    auto *ph = new QHBoxLayout(PHasta);
    ph->setContentsMargins(0, 0, 0, 0);
    ph->addWidget(new QLabel(QStringLiteral("Facturar Hasta:"), PHasta));
    DTPHasta = new QDateEdit(QDate::currentDate(), PHasta);
    DTPHasta->setCalendarPopup(true);
    ph->addWidget(DTPHasta);
    ph->addStretch(1);
    v->addWidget(PHasta);

    LRecibos = new QLabel(QStringLiteral("Recibos no facturados"), Cuerpo());
    v->addWidget(LRecibos);
    DBGRecibos = CrearGrillaDeLectura(Cuerpo(), {QStringLiteral("Fecha"), QStringLiteral("N° Recibo"), QStringLiteral("Mes pagado"), QStringLiteral("Total"), QStringLiteral("Moneda"), QStringLiteral("Honorarios")}, 2);
    v->addWidget(DBGRecibos, 1);
    auto *total = new QHBoxLayout;
    total->addStretch(1);
    total->addWidget(new QLabel(QStringLiteral("Total a Facturar:"), Cuerpo()));
    lbTotal = new QLabel(QStringLiteral("0,00"), Cuerpo());
    total->addWidget(lbTotal);
    v->addLayout(total);

    AAceptar->setText(QStringLiteral("Facturar"));
    connect(ECodigo, &QLineEdit::editingFinished, this, &TFFacturacionPropietarioABM::ECodigoExit);
    connect(BBuscar, &QPushButton::clicked, this, &TFFacturacionPropietarioABM::BuscarPropietario);
    auto *f4 = new QShortcut(QKeySequence(Qt::Key_F4), this);
    f4->setContext(Qt::WindowShortcut);
    // The shortcut covers the whole window, so it checks the mode and the owner panel itself;
    // otherwise F4 would open the search over a stored invoice.
    connect(f4, &QShortcut::activated, this, [this] {
        if (m_modo == TModoFacturacionPropietarioABM::Alta && PPropietario->isEnabled()) BuscarPropietario();
    });
    // These three signals reload the payments. Code that fills the widgets blocks them where a
    // reload would be premature or repeated, then calls CargarRecibos once if it needs it.
    connect(DBGInmuebles, &QTableWidget::currentCellChanged, this, [this] { CargarRecibos(); });
    connect(DBLMoneda, &QComboBox::currentIndexChanged, this, [this] { CargarRecibos(); });
    connect(DTPHasta, &QDateEdit::dateChanged, this, [this] { CargarRecibos(); });
    // The state is read from m_grabacion at each call, so the answer follows the latest attempt to
    // save.
    VigilarGrabacion([this] { return m_grabacion.Incierta(); });
    resize(820, 620);
}

// Resets the dialog for a new invoice. It ends in LimpiarPropietario, which empties the property
// and payment lists, so the dialog starts without an owner.
void TFFacturacionPropietarioABM::Inicializar(TModoFacturacionPropietarioABM modo)
{
    m_modo = modo;
    SetTitulo(QStringLiteral("Nueva Facturación"));
    setWindowTitle(Titulo());
    {
        // Filling the combo changes its index, and each change would reload the payments.
        const QSignalBlocker b(DBLMoneda);
        LlenarCombo(DBLMoneda, Catalogos::Monedas());
        // Currency id 1 is preselected when the catalogue has it, otherwise the first entry.
        const int uno = DBLMoneda->findData(1);
        DBLMoneda->setCurrentIndex(uno >= 0 ? uno : 0);
    }
    const QDate hoy = QDate::currentDate();
    // Stays in force until the method returns, so setting the limit date does not trigger a
    // reload.
    const QSignalBlocker b(DTPHasta);
    DTPFecha->setDate(hoy);
    DTPHasta->setDate(hoy);
    MFESucursal->setValue(1);
    // The proposal is kept apart from the spin box so that AAceptarExecute can tell an untouched
    // number from one the user typed.
    m_numeroPropuesto = FP::NumeroPropuesto();
    MFENroComprobante->setValue(m_numeroPropuesto);
    LimpiarPropietario();
}

// Shows a stored invoice. A failure to read it is not caught here, so the caller has to handle the
// exception.
void TFFacturacionPropietarioABM::MostrarFactura(int idFactura)
{
    // Set before the widgets change: outside Alta, CargarRecibos returns at once and cannot
    // replace the invoiced payments with billable ones.
    m_modo = TModoFacturacionPropietarioABM::Detalle;
    const FP::TFacturaGuardada f = FP::Leer(idFactura);
    m_idFactura = f.idFactura;
    SetTitulo(QStringLiteral("Detalles de la Facturación"));
    setWindowTitle(Titulo());
    m_idPropietario = f.idPropietario;
    ECodigo->setText(QString::number(f.idPropietario));
    LNombrePropietario->setText(f.propietario);
    LDireccion->setText(f.direccionPropietario);
    {
        // The combo holds only the invoice's own currency, so the currency catalogue is not
        // needed.
        const QSignalBlocker b(DBLMoneda);
        DBLMoneda->clear();
        DBLMoneda->addItem(f.moneda, f.idMoneda);
    }
    DTPFecha->setDate(f.fecha);
    MFESucursal->setValue(f.nroSucursal);
    MFENroComprobante->setValue(f.nroComprobante);
    // Disabling the owner panel also disables the code field and the search button inside it.
    for (QWidget *w : std::initializer_list<QWidget *>{PPropietario, DBLMoneda, DTPFecha, MFESucursal, MFENroComprobante})
        w->setEnabled(false);
    LInmuebles->setText(QStringLiteral("Inmueble Facturado"));
    LSeleccione->hide();
    PHasta->hide();
    LRecibos->setText(QStringLiteral("Recibos Facturados"));
    {
        const QSignalBlocker b(DBGInmuebles);
        // The single property comes from the invoice, not from the owner's current rentals, so it
        // shows even if that rental has ended.
        m_inmuebles = {FP::TInmuebleAlquilado{f.idInmueble, 0, f.fechaInicio, f.inmueble, f.inquilino}};
        DBGInmuebles->setRowCount(1);
        DBGInmuebles->setItem(0, 0, CeldaDeGrilla(f.fechaInicio.toString(QStringLiteral("dd/MM/yyyy"))));
        DBGInmuebles->setItem(0, 1, CeldaDeGrilla(f.inmueble));
        DBGInmuebles->setItem(0, 2, CeldaDeGrilla(f.inquilino));
    }
    // The total is the stored one, not a new sum of the listed payments.
    MostrarRecibos(FP::RecibosFacturados(idFactura), f.total);
    TBBotones->hide();
}

void TFFacturacionPropietarioABM::SetPropietario(int idPropietario)
{
    // Setting the text does not emit editingFinished, so the handler is called directly. A code
    // that is not an owner's therefore opens the search dialog here too.
    ECodigo->setText(QString::number(idPropietario));
    ECodigoExit();
}

void TFFacturacionPropietarioABM::ECodigoExit()
{
    if (m_modo != TModoFacturacionPropietarioABM::Alta) return;
    const QString texto = ECodigo->text().trimmed();
    // A code equal to the loaded owner's is not loaded again, so merely passing through the field
    // keeps the chosen property. An empty field leaves m_idPropietario as it was; AAceptarExecute
    // allows for that.
    if (texto.isEmpty() || texto == QString::number(m_idPropietario)) return;
    // A lookup that fails with EZupel continues to the search dialog, just like a code that
    // belongs to no owner.
    try {
        if (FP::EsPropietario(texto.toInt())) return MostrarPropietario(texto.toInt());
    } catch (const EZupel &) {
    }
    BuscarPropietario();
}

void TFFacturacionPropietarioABM::BuscarPropietario()
{
    TInicioBuscarPersona inicio;
    inicio.tipoPersona = QStringLiteral("PROP");
    inicio.titulo = QStringLiteral("Buscar Propietario");
    const auto r = RegistroVentanas::AbrirDialogo(DialogosClientes::BuscarPersona, this, inicio);
    // Cancelling the search clears the owner, even one that was already loaded.
    if (!r || r->idPersona <= 0) return LimpiarPropietario();
    MostrarPropietario(r->idPersona);
}

void TFFacturacionPropietarioABM::MostrarPropietario(int idPersona)
{
    // The owner and the properties load as one step: if either fails, LimpiarPropietario wipes
    // what was already set, so no owner stays on screen with another's properties.
    try {
        TPersona p;
        p.Cargar(idPersona);
        m_idPropietario = p.idPersona;
        ECodigo->setText(QString::number(p.idPersona));
        LNombrePropietario->setText(p.Nombre);
        LDireccion->setText(p.Direccion);
        m_inmuebles = FP::InmueblesAlquilados(p.idPersona);
    } catch (const EZupel &e) {
        Mensajes::Error(e.Mensaje());
        return LimpiarPropietario();
    }
    // Resizing the grid and choosing its first row would each be able to trigger a reload; with
    // the signals blocked, the call at the end does it once.
    const QSignalBlocker b(DBGInmuebles);
    DBGInmuebles->setRowCount(int(m_inmuebles.size()));
    for (int i = 0; i < m_inmuebles.size(); ++i) {
        DBGInmuebles->setItem(i, 0, CeldaDeGrilla(m_inmuebles[i].fechaInicio.toString(QStringLiteral("dd/MM/yyyy"))));
        DBGInmuebles->setItem(i, 1, CeldaDeGrilla(m_inmuebles[i].inmueble));
        DBGInmuebles->setItem(i, 2, CeldaDeGrilla(m_inmuebles[i].inquilino));
    }
    // The first property is taken.
    if (!m_inmuebles.isEmpty()) DBGInmuebles->setCurrentCell(0, 0);
    CargarRecibos();
}

void TFFacturacionPropietarioABM::LimpiarPropietario()
{
    // With id 0 the CargarRecibos call below skips the query and empties the payment list.
    m_idPropietario = 0;
    ECodigo->clear();
    LNombrePropietario->setText(SinPropietario);
    LDireccion->setText(SinPropietario);
    m_inmuebles.clear();
    const QSignalBlocker b(DBGInmuebles);
    DBGInmuebles->setRowCount(0);
    CargarRecibos();
}

int TFFacturacionPropietarioABM::IdMoneda() const { return DBLMoneda->currentData().toInt(); }

int TFFacturacionPropietarioABM::IdInmueble() const
{
    // A grid row is used directly as an index into m_inmuebles, so both must keep the same order.
    // Without a current row the result is 0, which CargarRecibos takes as no property.
    const int fila = DBGInmuebles->currentRow();
    return fila >= 0 && fila < m_inmuebles.size() ? m_inmuebles[fila].idInmueble : 0;
}

void TFFacturacionPropietarioABM::CargarRecibos()
{
    if (m_modo != TModoFacturacionPropietarioABM::Alta) return;
    // Starts empty and stays so without an owner or property, or when the query fails, so payments
    // of an earlier choice never remain listed.
    QList<FP::TReciboFacturable> recibos;
    if (m_idPropietario > 0 && IdInmueble() > 0) {
        try {
            recibos = FP::RecibosAFacturar(m_idPropietario, IdInmueble(), IdMoneda(), DTPHasta->date());
        } catch (const EZupel &e) {
            Mensajes::Error(e.Mensaje());
        }
    }
    MostrarRecibos(recibos, FP::TotalAFacturar(recibos));
}

void TFFacturacionPropietarioABM::MostrarRecibos(const QList<FP::TReciboFacturable> &recibos, Currency total)
{
    // This copy is what AAceptarExecute bills, so the invoice matches the grid. The total is a
    // parameter because a stored invoice brings its own.
    m_recibos = recibos;
    DBGRecibos->setRowCount(int(recibos.size()));
    for (int i = 0; i < recibos.size(); ++i) {
        const FP::TReciboFacturable &r = recibos[i];
        DBGRecibos->setItem(i, 0, CeldaDeGrilla(r.fecha.toString(QStringLiteral("dd/MM/yyyy"))));
        DBGRecibos->setItem(i, 1, CeldaDeGrilla(r.numRecibo));
        DBGRecibos->setItem(i, 2, CeldaDeGrilla(r.mesPagado));
        DBGRecibos->setItem(i, 3, CeldaDeGrilla(FormatearImporte(r.total, 2), true));
        DBGRecibos->setItem(i, 4, CeldaDeGrilla(r.moneda));
        DBGRecibos->setItem(i, 5, CeldaDeGrilla(FormatearImporte(r.honorarios, 2), true));
    }
    lbTotal->setText(FormatearImporte(total, 2));
}

void TFFacturacionPropietarioABM::AAceptarExecute()
{
    if (m_modo != TModoFacturacionPropietarioABM::Alta) return;
    FP::TNuevaFactura f;
    f.fecha = DTPFecha->date();
    // An emptied code field counts as no owner, although m_idPropietario still holds the last one
    // loaded.
    f.idPropietario = ECodigo->text().trimmed().isEmpty() ? 0 : m_idPropietario;
    f.idInmueble = IdInmueble();
    f.idMoneda = IdMoneda();
    f.nroSucursal = MFESucursal->value();
    f.nroComprobante = MFENroComprobante->value();
    f.numeroPropuesto = m_numeroPropuesto;
    for (const FP::TReciboFacturable &r : m_recibos) f.pagos << r.idPago;
    // It spends an invoice number: stored once. An attempt whose answer was
    // lost is looked up before the checks (its number would be taken for
    // another invoice's).
    QVariantList huella{f.fecha, f.idPropietario, f.idInmueble, f.idMoneda, f.nroSucursal,
                        f.nroComprobante == f.numeroPropuesto ? 0 : f.nroComprobante};
    // The payment ids complete the fingerprint that identifies this invoice among attempts. An
    // untouched proposed number enters it as 0: with 57 proposed, leaving 57 gives 0 and typing 60
    // gives 60. A different proposal alone therefore does not make it look like another invoice.
    for (const int p : std::as_const(f.pagos)) huella << p;
    m_grabacion.SetHuella(TGrabacionUnica::Huella(QStringLiteral("FacturaPropietario"), huella));
    const QString aviso = QStringLiteral("Se generó correctamente la facturación");
    bool guardada = false;
    // When an earlier attempt turns out to have been stored, its id is taken from the record found
    // and the dialog ends as after a normal save.
    const Guardado::TTrasGuardar tras{.aviso = aviso, .yaGuardada = [&](const TConstancia &c) {
        m_idFactura = int(c.id);
        guardada = true;
    }};
    int id = 0;
    // The first function validates and saves, leaving the new id in a local; the second reads the
    // invoice back by that id to describe what was stored. Validation has to stay inside the first
    // one so that it runs after the lookup of an earlier attempt.
    if (Guardado::GuardarUnaVez(
            m_grabacion,
            [&] {
                // The checks read the database: a refusal is told as a list.
                if (const QStringList errores = FP::Validar(f); !errores.isEmpty()) throw EValidacion(errores);
                id = FP::Guardar(f);
            },
            [&] { return TConstancia{id, FP::Leer(id).comprobante}; }, tras)) {
        m_idFactura = id;
        guardada = true;
    }
    // Closes only when an invoice is known to be stored, by this attempt or an earlier one.
    // Otherwise the dialog stays open with its data for another try.
    if (guardada) accept();
}
