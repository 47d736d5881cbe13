/*
 * Lists sale reservations in a grid and hands the editing to dialogs opened by name through the
 * window registry. A row action starts by reading the current row: its idReserva says whether
 * there is a row to act on, and its idVenta whether the reservation has become a sale, which bars
 * changing, deleting or selling it again. After a dialog or a deletion succeeds, the list is run
 * again before the user is told. The pending filter lives in the check box and reaches the query
 * as a parameter on each run.
 */
#include "sales_cash/windows/ReservasDeVenta.h"
#include "sales_cash/rules/Dialogos.h"
#include "sales_cash/rules/ImpresionVentas.h"
#include "sales_cash/rules/ReservasDeVenta.h"
#include "widgets/Escritura.h"
#include "widgets/Impresion.h"
#include "widgets/VistaPrevia.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "windows/RegistroVentanas.h"
#include <QCheckBox>
#include <QHBoxLayout>
#include <QMenu>


TFReservasDeVenta::TFReservasDeVenta(QWidget *parent) : TFFormBaseABM(parent)
{
    // Ticked before the clicked signal is connected, and clicked answers to the user alone, so
    // building the window runs no query.
    CBSoloPendientes = new QCheckBox(QStringLiteral("  Ver solo reservas pendientes"), TBBotones);
    CBSoloPendientes->setChecked(true);
    if (auto *b = qobject_cast<QHBoxLayout *>(TBBotones->layout())) b->addWidget(CBSoloPendientes);
    connect(CBSoloPendientes, &QCheckBox::clicked, this, [this] { AProcesarExecute(); });
    AVerDetalle = new QAction(QStringLiteral("Ver Detalle"), this);
    AEfectivizar = new QAction(QStringLiteral("Efectivizar Venta"), this);
    Escritura::Marcar(AEfectivizar);
    connect(AVerDetalle, &QAction::triggered, this, [this] { AVerDetalleExecute(); });
    connect(AEfectivizar, &QAction::triggered, this, [this] { AEfectivizarExecute(); });
    // The actions go above the first inherited entry, followed by a separator. In an empty menu
    // value(0) gives null, and Qt then appends them in the same order.
    QAction *primera = PopupMenu->actions().value(0);
    PopupMenu->insertActions(primera, {AVerDetalle, AEfectivizar});
    PopupMenu->insertSeparator(primera);
    // The rule is applied as the menu is about to show, so the entries match the row current at
    // that moment.
    connect(PopupMenu, &QMenu::aboutToShow, this, [this] { AplicarReglaPopup(); });
}

void TFReservasDeVenta::AConfigurarABMExecute()
{
    setWindowTitle(QStringLiteral("Altas, Bajas y modificaciones de reservas de Venta"));
    SetTitulo(QStringLiteral("Reservas de Venta"));
    TituloListado = QStringLiteral("Reservas de Venta");
    // The query comes before its parameter, which starts at 1 to agree with the box ticked in the
    // constructor.
    QTabla->Plantilla().SetSQL(ReservasDeVenta::SQLListado());
    QTabla->Plantilla().SetParametro(QStringLiteral("soloPendientes"), 1);
    // A column with no title and no width, not visible: it keeps a key in the grid's definition
    // without showing it.
    const auto oculta = [](const char *c) { return TColumnaGrilla{QLatin1String(c), QString(), 0, TTipoColumna::Automatico, false}; };
    DBSG->SetColumnas({{QStringLiteral("fecha"), QStringLiteral("Fecha"), 80, TTipoColumna::Fecha},
                       {QStringLiteral("codigo"), QStringLiteral("Cód. Inmueble"), 70},
                       {QStringLiteral("TipoInmueble"), QStringLiteral("Tipo de Inmueble"), 100},
                       {QStringLiteral("descripcionInternaInmueble"), QStringLiteral("Descripción Inmueble"), 180},
                       {QStringLiteral("Propietario"), QStringLiteral("Propietario"), 140},
                       {QStringLiteral("TelPropietario"), QStringLiteral("Tel. Propietario"), 100},
                       {QStringLiteral("Comprador"), QStringLiteral("Comprador"), 140},
                       {QStringLiteral("TelComprador"), QStringLiteral("Tel. Comprador"), 100},
                       {QStringLiteral("MontoTotal"), QStringLiteral("Monto Total"), 90, TTipoColumna::Importe},
                       {QStringLiteral("Moneda"), QStringLiteral("Moneda"), 70},
                       {QStringLiteral("estato"), QStringLiteral("Estado"), 90},
                       oculta("idReserva"), oculta("idInmueble"), oculta("idVenta")});
    // Paired by position with DescripcionesBusqueda: the fifth field, PC.Nombre, is offered as
    // "Comprador". A field added to one list needs its caption at the same place in the other.
    // These are names inside the query, with its table aliases, not the grid's column names.
    CamposBusqueda = {QStringLiteral("VI.codigo"), QStringLiteral("VI.TipoInmueble"), QStringLiteral("RV.descripcionInternaInmueble"),
                      QStringLiteral("RV.propietarioAlaFecha"), QStringLiteral("PC.Nombre")};
    DescripcionesBusqueda = {QStringLiteral("Cód. Inmueble"), QStringLiteral("Tipo de Inmueble"), QStringLiteral("Descripción Inmueble"),
                             QStringLiteral("Propietario"), QStringLiteral("Comprador")};
    CampoBusqueda = QStringLiteral("RV.descripcionInternaInmueble");
    // Adding and changing both need the reservation editor, so they are off while no window is
    // registered under its name.
    const bool editor = RegistroVentanas::DialogoRegistrado(DialogosVentas::ReservaDeVentaABM);
    AAgregar->setEnabled(editor);
    AModificar->setEnabled(editor);
}

void TFReservasDeVenta::AProcesarExecute()
{
    QTabla->Plantilla().SetParametro(QStringLiteral("soloPendientes"), CBSoloPendientes->isChecked() ? 1 : 0);
    RefrescarGrilla();
}

int TFReservasDeVenta::IdActual() const
{
    // Returns 0 when there is no current row, and the callers take anything not above 0 as nothing
    // to act on.
    if (QTabla->EstaVacia() || FilaActual() < 0) return 0;
    return ValorActual(QStringLiteral("idReserva")).toInt();
}

// A reservation counts as made into a sale once its idVenta is not null; the value itself is not
// looked at.
bool TFReservasDeVenta::EfectivizadaActual() const { return !ValorActual(QStringLiteral("idVenta")).isNull(); }
QString TFReservasDeVenta::CompradorActual() const { return ComoTexto(ValorActual(QStringLiteral("Comprador"))); }

void TFReservasDeVenta::AplicarReglaPopup()
{
    const int id = IdActual();
    // Without a row the second argument stops at id > 0, so no value is read from a row that is
    // not there. An entry then needs both the rule's consent and its dialog registered.
    const auto a = ReservasDeVenta::Acciones(id > 0, id > 0 && EfectivizadaActual());
    AVerDetalle->setEnabled(a.verDetalle && RegistroVentanas::DialogoRegistrado(DialogosVentas::ReservaDeVentaABM));
    AEfectivizar->setEnabled(a.efectivizar && RegistroVentanas::DialogoRegistrado(DialogosVentas::VentaABM));
}

bool TFReservasDeVenta::AbrirReserva(TModoReservaDeVentaABM modo, int idReserva)
{
    // An empty answer from the registry gives false, which the callers treat as nothing saved: no
    // refresh and no success message.
    return RegistroVentanas::AbrirDialogo(DialogosVentas::ReservaDeVentaABM, this, {modo, idReserva}).has_value();
}

void TFReservasDeVenta::AAgregarExecute()
{
    if (!AbrirReserva(TModoReservaDeVentaABM::Alta, 0)) return;
    AProcesarExecute();
    MensajeInformacion(QStringLiteral("Se generó correctamente la nueva reserva de venta."));
}

void TFReservasDeVenta::AModificarExecute()
{
    const int id = IdActual();
    if (id <= 0) return;
    // Tested before the editor opens, so a reservation already sold gets an explanation and not a
    // form.
    if (EfectivizadaActual()) {
        MensajeInformacion(ReservasDeVenta::MensajeNoModificable());
        return;
    }
    // Read before the refresh, after which another row may be the current one.
    const QString comprador = CompradorActual();
    // The position is saved before the dialog and restored after the refresh, also when the editor
    // was cancelled. The message waits until the list is back in place.
    GuardarPosicion(DBSG);
    const bool ok = AbrirReserva(TModoReservaDeVentaABM::Modificacion, id);
    if (ok) AProcesarExecute();
    RestaurarPosicion(DBSG);
    if (ok) MensajeInformacion(QStringLiteral("Se modificó correctamente la reserva del comprador ") + comprador);
}

void TFReservasDeVenta::AVerDetalleExecute()
{
    // The answer is ignored: the detail mode leaves nothing to refresh.
    if (const int id = IdActual(); id > 0) AbrirReserva(TModoReservaDeVentaABM::Detalle, id);
}

void TFReservasDeVenta::AEliminarExecute()
{
    const int id = IdActual();
    if (id <= 0 || !GrillaHabilitada()) return;
    if (EfectivizadaActual()) {
        MensajeInformacion(ReservasDeVenta::MensajeNoEliminable());
        return;
    }
    if (!Confirmar(ReservasDeVenta::PreguntaEliminar(CompradorActual()))) return;
    try {
        // A failure raised as EZupel is shown with its own text after the general explanation, and
        // the list stays as it was. Success alone reaches the refresh below.
        ReservasDeVenta::Eliminar(id);
    } catch (const EZupel &e) {
        MensajeAdvertencia(QStringLiteral("No se puede eliminar el item ya que tiene relaciones con otras entidades del sistema.\r\r") +
                           e.Mensaje());
        return;
    }
    AProcesarExecute();
    MensajeInformacion(GetTextoEliminado());
}

void TFReservasDeVenta::AEfectivizarExecute()
{
    const int id = IdActual();
    // Checked here too, since the menu's rule is applied when the menu opens and not when the
    // action runs.
    if (id <= 0 || EfectivizadaActual()) return;
    // A new sale has no id of its own yet, hence the 0; the third value is the reservation it is
    // drawn up from.
    if (!RegistroVentanas::AbrirDialogo(DialogosVentas::VentaABM, this, {TModoVentaABM::Alta, 0, id})) return;
    AProcesarExecute();
    MensajeInformacion(QStringLiteral("Se efectivizó correctamente la venta.\rIngrese al listado de ventas para realizar el seguimiento de la misma."));
}

void TFReservasDeVenta::AImprimirExecute()
{
    if (!QTabla->Activa()) return;
    // The listing is built inside the guarded call as well, so an error while preparing it is
    // reported like one in the preview.
    Impresion::ConAvisoDeError([&] {
        TFImpresionReservasDeVenta listado(*QTabla);
        Impresion::VistaPrevia(listado.Preparar(), this);
    });
}
