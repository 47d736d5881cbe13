/*
 * Lists rental reservations in the grid inherited from TFFormBaseABM and runs the operations on
 * the current row. The constructor adds the filter box and the menu actions, AConfigurarABMExecute
 * sets the query, columns and search fields, and AProcesarExecute passes the filter to the query
 * and refreshes. The row operations read their id and state through IdActual and ActivaActual,
 * which depend on hidden grid columns. After a successful change the list is refreshed, so the row
 * and its colour reflect the stored state.
 */
#include "contracts/windows/ReservasDeAlquiler.h"
#include "base/Fallos.h"
#include "widgets/Escritura.h"
#include "contracts/rules/ReservasDeAlquiler.h"
#include "contracts/windows/ReservaDeAlquilerABM.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "session/Globales.h"
#include "contracts/rules/Dialogos.h"
#include "windows/RegistroVentanas.h"
#include <QCheckBox>
#include <QHBoxLayout>
#include <QMenu>

namespace {
// Key of the payments window that AGenerarContratoExecute opens for a contract just created.
constexpr auto HubPagos = DialogosPosteriores::PagosAlquiler;
}

TFReservasDeAlquiler::TFReservasDeAlquiler(QWidget *parent) : TFFormBaseABM(parent)
{
    CBSoloActivas = new QCheckBox(QStringLiteral("  Ver solo reservas activas"), TBBotones);
    CBSoloActivas->setChecked(true);
    // The box joins the button bar only when that bar is laid out horizontally; with another
    // layout it would remain an unplaced child of TBBotones.
    if (auto *b = qobject_cast<QHBoxLayout *>(TBBotones->layout())) b->addWidget(CBSoloActivas);
    // clicked answers the user, not setChecked, so ticking the box from code does not launch a
    // query.
    connect(CBSoloActivas, &QCheckBox::clicked, this, [this] { AProcesarExecute(); });
    AVerDetalles = new QAction(QStringLiteral("Ver detalles"), this);
    ACancelarReserva = new QAction(QStringLiteral("Cancelar Reserva"), this);
    AGenerarContrato = new QAction(QStringLiteral("Generar contrato de alquiler"), this);
    Escritura::Marcar({ACancelarReserva, AGenerarContrato});
    connect(AVerDetalles, &QAction::triggered, this, [this] { AVerDetallesExecute(); });
    connect(ACancelarReserva, &QAction::triggered, this, [this] { ACancelarReservaExecute(); });
    connect(AGenerarContrato, &QAction::triggered, this, [this] { AGenerarContratoExecute(); });
    // value(0) yields null for an empty menu, and inserting before null appends, so both inserts
    // work with or without inherited entries.
    QAction *primera = PopupMenu->actions().value(0);
    PopupMenu->insertActions(primera, {AVerDetalles, ACancelarReserva, AGenerarContrato});
    PopupMenu->insertSeparator(primera);
    // Evaluated each time the menu is about to open, because what is permitted depends on the row
    // that is current at that moment.
    connect(PopupMenu, &QMenu::aboutToShow, this, [this] { AplicarReglaPopup(); });
    // An inactive reservation is shown in red.
    DBSG->ColorearCelda = [this](const QModelIndex &i, QStyleOptionViewItem &o) {
        // A null "activa" counts as false, so such a row is painted red like an inactive one. The
        // value is read from the hidden column.
        const bool activa = ComoBool(NVL(QTabla->Valor(i.row(), QStringLiteral("activa")), false));
        o.palette.setColor(QPalette::Text, activa ? Qt::black : Qt::red);
    };
}

void TFReservasDeAlquiler::AConfigurarABMExecute()
{
    setWindowTitle(QStringLiteral("Altas, bajas y modificaciones de Reservas de alquiler"));
    SetTitulo(QStringLiteral("Listado de reservas de alquiler "));
    TituloListado = QStringLiteral("Listado de reservas de alquiler ");
    QTabla->Plantilla().SetSQL(ReservasDeAlquiler::SQLListado());
    // Matches the filter box, which the constructor leaves ticked; AProcesarExecute overwrites it
    // from the box on later refreshes.
    QTabla->Plantilla().SetParametro(QStringLiteral("activa"), 1);
    // Builds a column with no title, zero width and visibility off. The data stay readable by
    // name: IdActual, ActivaActual, the colouring and the property state checks rely on these
    // columns.
    const auto oculta = [](const char *c) { return TColumnaGrilla{QLatin1String(c), QString(), 0, TTipoColumna::Automatico, false}; };
    DBSG->SetColumnas({{QStringLiteral("fecha"), QStringLiteral("Fecha Reserva"), 90, TTipoColumna::Fecha},
                       {QStringLiteral("fechaFirmaContrato"), QStringLiteral("Fecha Firma Contrato"), 90, TTipoColumna::Fecha},
                       {QStringLiteral("codigo"), QStringLiteral("Código"), 60},
                       {QStringLiteral("TipoInmueble"), QStringLiteral("Tipo Inmueble"), 100},
                       {QStringLiteral("Localidad"), QStringLiteral("Localidad"), 100},
                       {QStringLiteral("direccionInmueble"), QStringLiteral("Dirección Inmueble"), 160},
                       {QStringLiteral("propietario"), QStringLiteral("Propietario"), 140},
                       {QStringLiteral("Nombre"), QStringLiteral("Inquilino"), 140},
                       {QStringLiteral("direccion"), QStringLiteral("Dirección Inquilino"), 140},
                       {QStringLiteral("telefonos"), QStringLiteral("Telefonos Inquilino"), 110},
                       {QStringLiteral("montoReserva"), QStringLiteral("Monto reserva"), 90, TTipoColumna::Importe},
                       oculta("idReserva"), oculta("activa"), oculta("IncluirEnCaja"), oculta("idEstadoInmueble")});
    // Paired by position with DescripcionesBusqueda: the third field, VI.direccionInmueble, is
    // offered as "Dirección Inmueble". Adding or moving a field means doing the same in the other
    // list.
    CamposBusqueda = {QStringLiteral("VI.codigo"), QStringLiteral("VI.TipoInmueble"), QStringLiteral("VI.direccionInmueble"),
                      QStringLiteral("PInq.nombre"), QStringLiteral("VI.propietario")};
    DescripcionesBusqueda = {QStringLiteral("Cód. Inmueble"), QStringLiteral("Tipo de Inmueble"), QStringLiteral("Dirección Inmueble"),
                             QStringLiteral("Inquilino"), QStringLiteral("Propietario")};
    CampoBusqueda = QStringLiteral("VI.direccionInmueble");
    TB_Imprimir->hide();
    AImprimir->setVisible(false);
}

void TFReservasDeAlquiler::AProcesarExecute()
{
    // The parameter has to be set before the refresh, which runs the query with whatever value it
    // finds.
    QTabla->Plantilla().SetParametro(QStringLiteral("activa"), CBSoloActivas->isChecked() ? 1 : 0);
    RefrescarGrilla();
}

// Returns 0 when the list is empty or has no current row; callers treat 0 or less as nothing to
// act on, which keeps them from reading values of a missing row.
int TFReservasDeAlquiler::IdActual() const
{
    if (QTabla->EstaVacia() || FilaActual() < 0) return 0;
    return ValorActual(QStringLiteral("idReserva")).toInt();
}

// A null value counts as inactive, so the row cannot be modified or turned into a contract.
bool TFReservasDeAlquiler::ActivaActual() const { return ComoBool(NVL(ValorActual(QStringLiteral("activa")), false)); }

void TFReservasDeAlquiler::AplicarReglaPopup()
{
    // The && skips ActivaActual when there is no row, so no value is read from an empty grid; the
    // rules then receive false for both arguments.
    const auto a = ReservasDeAlquiler::Acciones(IdActual() > 0, IdActual() > 0 && ActivaActual());
    ACancelarReserva->setEnabled(a.cancelar);
    AGenerarContrato->setEnabled(a.generarContrato);
    AVerDetalles->setEnabled(IdActual() > 0);
}

bool TFReservasDeAlquiler::AbrirDialogo(QChar modo, int idReserva)
{
    TFReservaDeAlquilerABM d(this);
    // Loading is separate from exec(): if the record cannot be read the user gets the reason and
    // the dialog is not shown. The caller sees false, the same as when the user cancels.
    try {
        d.Inicializar(modo, idReserva);
    } catch (const EZupel &e) {
        MensajeAdvertencia(e.Mensaje());
        return false;
    }
    return d.exec() == QDialog::Accepted;
}

void TFReservasDeAlquiler::AAgregarExecute()
{
    if (!AbrirDialogo(u'A', 0)) return;
    AProcesarExecute();
    MensajeInformacion(QStringLiteral("Se generó correctamente la nueva reserva de alquiler."));
}

void TFReservasDeAlquiler::AModificarExecute()
{
    const int id = IdActual();
    // Inactive reservations cannot be changed; they can still be opened with AVerDetallesExecute,
    // which asks for a valid id and nothing more.
    if (id <= 0 || !ActivaActual()) return;
    // Saved before the dialog because the refresh that follows a successful edit may move the
    // current row. It is restored on cancel as well.
    GuardarPosicion(DBSG);
    const bool ok = AbrirDialogo(u'M', id);
    if (ok) AProcesarExecute();
    RestaurarPosicion(DBSG);
    if (ok) MensajeInformacion(QStringLiteral("Se modificó correctamente la reserva"));
}

void TFReservasDeAlquiler::AVerDetallesExecute()
{
    if (const int id = IdActual(); id > 0) AbrirDialogo(u'D', id);
}

void TFReservasDeAlquiler::ACancelarReservaExecute()
{
    const int id = IdActual();
    if (id <= 0) return;
    // What decides is the state of the property, not the "activa" flag: unless it is still
    // reserved for rental, the user gets an explanation and no confirmation is asked.
    if (ValorActual(QStringLiteral("idEstadoInmueble")).toInt() != Sesion::EstadosInmueble.ReservadoParaAlquiler) {
        MensajeInformacion(ReservasDeAlquiler::MensajeNoCancelable());
        return;
    }
    if (!Confirmar(QStringLiteral("¿ Confirma Cancelar la reserva de alquiler ?"))) return;
    try {
        ReservasDeAlquiler::Cancelar(id);
    } catch (const EZupel &e) {
        MensajeAdvertencia(FalloDeOperacion(e));
        // A failed cancellation leaves the list as it was, with no refresh and no success message.
        return;
    }
    MensajeInformacion(QStringLiteral("Se canceló la reserva correctamente"));
    AProcesarExecute();
}

void TFReservasDeAlquiler::AEliminarExecute()
{
    const int id = IdActual();
    if (id <= 0 || !GrillaHabilitada()) return;
    try {
        // The cash notice is information and does not stop the deletion. It sits inside the try
        // because obtaining it can fail just as the deletion can.
        if (const QString aviso = ReservasDeAlquiler::AvisoCaja(id); !aviso.isEmpty()) MensajeInformacion(aviso);
        // Both conditions must hold to refuse. An active reservation passes whatever the
        // property's state; an inactive one passes only if its property is Disponible.
        if (!ActivaActual() && ValorActual(QStringLiteral("idEstadoInmueble")).toInt() != Sesion::EstadosInmueble.Disponible) {
            MensajeInformacion(QStringLiteral("No se permite eliminar la reserva"));
            return;
        }
        if (!Confirmar(GetTextoConfirmarEliminacion())) return;
        ReservasDeAlquiler::Eliminar(id);
    } catch (const EZupel &e) {
        MensajeAdvertencia(QStringLiteral("No se puede eliminar el item ya que tiene relaciones con otras entidades del sistema.\r\r") +
                           e.Mensaje());
        return;
    }
    AProcesarExecute();
    MensajeInformacion(GetTextoEliminado());
}

void TFReservasDeAlquiler::AGenerarContratoExecute()
{
    const int id = IdActual();
    if (id <= 0 || !ActivaActual()) return;
    // The reservation may have gone meanwhile; the editor's own failures are
    // shown by the registry.
    TInicioAlquilerABM inicio;
    try {
        // Collects the starting data for the contract editor from the stored reservation, not from
        // the grid row, which may be out of date.
        inicio = ReservasDeAlquiler::InicioContrato(id);
    } catch (const EZupel &e) {
        MensajeAdvertencia(e.Mensaje());
        return;
    }
    const auto respuesta = RegistroVentanas::AbrirDialogo(DialogosContratos::AlquilerABM, this, inicio);
    // Without an answer no contract was made, so there is neither a message nor a payments window,
    // and the list stays as it is.
    if (!respuesta) return;
    MensajeInformacion(QStringLiteral("Se generó correctamente el nuevo contrato de alquiler."));
    // The payments window receives the new contract's id from the editor's answer. Its own result
    // is ignored; the list is refreshed afterwards in either case.
    RegistroVentanas::AbrirDialogo(HubPagos, this, {.idAlquiler = respuesta->idAlquiler});
    AProcesarExecute();
}
