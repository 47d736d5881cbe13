/*
 * Lists the sales in a grid and runs the actions on the selected one. The two check boxes and
 * Filtro hold the state of the query: AplicarParametros turns them into the statement and its
 * parameters, and AProcesarExecute then refreshes the grid. An action on a row first asks IdActual
 * for the sale and stops when it gives 0; the other readers of the row come after that test. The
 * rules in Ventas choose the colours and the permitted actions and do the writing, and after a
 * write the list is loaded again so the flags read from the row are current.
 */
#include "sales_cash/windows/Ventas.h"
#include "sales_cash/rules/Dialogos.h"
#include "sales_cash/rules/ImpresionVentas.h"
#include "sales_cash/rules/Ventas.h"
#include "sales_cash/windows/EscriturizacionABM.h"
#include "contracts/rules/Dialogos.h"
#include "clients/rules/Dialogos.h"
#include "widgets/Guardado.h"
#include "widgets/Escritura.h"
#include "widgets/Impresion.h"
#include "widgets/VistaPrevia.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "session/Globales.h"
#include "windows/RegistroVentanas.h"
#include <QCheckBox>
#include <QHBoxLayout>
#include <QMenu>


// Adds its check boxes, actions and popup entries to what the base form has already made, so
// TBBotones, PopupMenu and DBSG must exist by then. Filtro starts from the rules' initial
// criteria, which gives the first listing a filter before the user opens the filter dialog.
TFVentas::TFVentas(QWidget *parent) : TFFormBaseABM(parent), Filtro(Ventas::FiltroInicial())
{
    CBSoloConSaldo = new QCheckBox(QStringLiteral("Ver solo ventas con saldo"), TBBotones);
    CBVerCanceladas = new QCheckBox(QStringLiteral("Ver ventas canceladas"), TBBotones);
    // The boxes are already children of TBBotones; this gives them their place. With another kind
    // of layout the cast gives null and they are not added to it.
    if (auto *b = qobject_cast<QHBoxLayout *>(TBBotones->layout())) {
        b->addWidget(CBSoloConSaldo);
        b->addWidget(CBVerCanceladas);
    }
    // The clicked signal answers the user and not setChecked, so code that sets a box does not
    // load the list by itself.
    connect(CBSoloConSaldo, &QCheckBox::clicked, this, [this] { AProcesarExecute(); });
    connect(CBVerCanceladas, &QCheckBox::clicked, this, [this] { AProcesarExecute(); });
    AFiltrar = new QAction(QStringLiteral("Filtrar"), this);
    ASeguimiento = new QAction(QStringLiteral("Seguimiento de Pagos"), this);
    AVerDetalle = new QAction(QStringLiteral("Ver Detalle"), this);
    ACancelarVenta = new QAction(QStringLiteral("Cancelar Venta"), this);
    ARehabilitar = new QAction(QStringLiteral("Re habilitar Venta"), this);
    AVerEscritura = new QAction(QStringLiteral("Ver Escriturización"), this);
    AAsentarEscritura = new QAction(QStringLiteral("Asentar Escriturización"), this);
    AModificarEscritura = new QAction(QStringLiteral("Modificar Escriturización"), this);
    ACancelarEscritura = new QAction(QStringLiteral("Cancelar Escriturización"), this);
    // These five are the actions that change data; AVerEscritura stays out because it opens the
    // deed in detail mode.
    Escritura::Marcar({ACancelarVenta, ARehabilitar, AAsentarEscritura, AModificarEscritura, ACancelarEscritura});
    connect(AFiltrar, &QAction::triggered, this, [this] { AFiltrarExecute(); });
    connect(ASeguimiento, &QAction::triggered, this, [this] { ASeguimientoExecute(); });
    connect(AVerDetalle, &QAction::triggered, this, [this] { AVerDetalleExecute(); });
    connect(ACancelarVenta, &QAction::triggered, this, [this] { ACancelarVentaExecute(); });
    connect(ARehabilitar, &QAction::triggered, this, [this] { ARehabilitarExecute(); });
    connect(AVerEscritura, &QAction::triggered, this, [this] { AEscrituraExecute(TModoEscriturizacionABM::Detalle); });
    connect(AAsentarEscritura, &QAction::triggered, this, [this] { AEscrituraExecute(TModoEscriturizacionABM::Alta); });
    connect(AModificarEscritura, &QAction::triggered, this, [this] { AEscrituraExecute(TModoEscriturizacionABM::Modificacion); });
    connect(ACancelarEscritura, &QAction::triggered, this, [this] { ACancelarEscrituraExecute(); });
    TBBotones->addAction(AFiltrar);
    TBBotones->addAction(ASeguimiento);
    MEscrituracion = new QMenu(QStringLiteral("Escriturización"), this);
    MEscrituracion->addActions({AVerEscritura, AAsentarEscritura, AModificarEscritura, ACancelarEscritura});
    // Each insertion goes just before the entry that was first, so the calls run in the order the
    // menu shows: follow-up and detail, the deed submenu, cancel and re-enable, a separator, then
    // the base's own entries. On an empty menu value(0) gives null and Qt appends instead.
    QAction *primera = PopupMenu->actions().value(0);
    PopupMenu->insertActions(primera, {ASeguimiento, AVerDetalle});
    PopupMenu->insertMenu(primera, MEscrituracion);
    PopupMenu->insertActions(primera, {ACancelarVenta, ARehabilitar});
    PopupMenu->insertSeparator(primera);
    // The permitted actions depend on the row, so they are worked out when the menu is about to
    // open and not when the selection changes.
    connect(PopupMenu, &QMenu::aboutToShow, this, [this] { AplicarReglaPopup(); });
    // Runs for a cell being painted and takes both values from that cell's row, not from the
    // current one. A null cancelado counts as not cancelled, and a colour other than Verde or Rojo
    // is painted black.
    DBSG->ColorearCelda = [this](const QModelIndex &i, QStyleOptionViewItem &o) {
        const bool cancelada = ComoBool(NVL(QTabla->Valor(i.row(), QStringLiteral("cancelado")), false));
        const Currency saldo = Currency::FromVariant(QTabla->Valor(i.row(), QStringLiteral("Saldo")));
        const Ventas::TColor c = Ventas::Color(cancelada, saldo);
        o.palette.setColor(QPalette::Text, c == Ventas::TColor::Verde ? Qt::darkGreen : c == Ventas::TColor::Rojo ? Qt::red : Qt::black);
    };
}

// Sets titles, columns and search fields, then enables the buttons whose dialogs are registered.
// The parameters come last, once the template has its statement.
void TFVentas::AConfigurarABMExecute()
{
    setWindowTitle(QStringLiteral("Altas, bajas y modificaciones de Ventas de inmuebles"));
    SetTitulo(QStringLiteral("Listado de ventas"));
    TituloListado = QStringLiteral("Ventas");
    QTabla->Plantilla().SetSQL(Ventas::SQLListado(CBSoloConSaldo->isChecked()));
    // Builds a column with no title, width 0 and the last flag false, for values the code needs
    // and the user does not read. IdActual, CanceladaActual and ConEscrituraActual use idVenta,
    // cancelado and idEscriturizacion.
    const auto oculta = [](const char *c) { return TColumnaGrilla{QLatin1String(c), QString(), 0, TTipoColumna::Automatico, false}; };
    DBSG->SetColumnas({{QStringLiteral("fecha"), QStringLiteral("Fecha"), 80, TTipoColumna::Fecha},
                       {QStringLiteral("TipoInmueble"), QStringLiteral("Tipo de Inmueble"), 100},
                       {QStringLiteral("descripcionInternaInmueble"), QStringLiteral("Descripción Inmueble"), 200},
                       {QStringLiteral("NuevoPropietario"), QStringLiteral("Comprador"), 150},
                       {QStringLiteral("Telefonos"), QStringLiteral("Teléfono"), 100},
                       {QStringLiteral("MontoTotal"), QStringLiteral("Monto Total"), 90, TTipoColumna::Importe},
                       {QStringLiteral("TotalPagado"), QStringLiteral("Total Pagado"), 90, TTipoColumna::Importe},
                       {QStringLiteral("Saldo"), QStringLiteral("Saldo"), 90, TTipoColumna::Importe},
                       {QStringLiteral("Moneda"), QStringLiteral("Moneda"), 70},
                       {QStringLiteral("Estado"), QStringLiteral("Estado"), 150},
                       oculta("idVenta"), oculta("cancelado"), oculta("idInmueble"), oculta("codigo"), oculta("MontoOriginal"),
                       oculta("idEscriturizacion")});
    // These names carry the table aliases of the listing's statement, so a change of alias in
    // Ventas::SQLListado has to be made here too. The list pairs by position with
    // DescripcionesBusqueda: the third field, V.descripcionInternaInmueble, is the one shown as
    // "Descripción Inmueble".
    CamposBusqueda = {QStringLiteral("I.codigo"), QStringLiteral("TI.Nombre"), QStringLiteral("V.descripcionInternaInmueble"),
                      QStringLiteral("PC.Nombre")};
    DescripcionesBusqueda = {QStringLiteral("Cód. Inmueble"), QStringLiteral("Tipo de Inmueble"), QStringLiteral("Descripción Inmueble"),
                             QStringLiteral("Comprador")};
    CampoBusqueda = QStringLiteral("V.descripcionInternaInmueble");
    // A dialog is opened by its registered name, so a button stays disabled when nothing is
    // registered under that name.
    AFiltrar->setEnabled(RegistroVentanas::DialogoRegistrado(DialogosClientes::FiltrosInmuebles));
    const bool editor = RegistroVentanas::DialogoRegistrado(DialogosVentas::VentaABM);
    AAgregar->setEnabled(editor);
    AModificar->setEnabled(editor);
    AVerDetalle->setEnabled(editor);
    ASeguimiento->setEnabled(RegistroVentanas::DialogoRegistrado(DialogosVentas::SeguimientoDePagosVenta));
    AplicarParametros();
}

// The balance box changes the text of the statement, while the cancelled box and Filtro only
// change parameter values. The text is set first and the parameters are then given to it.
void TFVentas::AplicarParametros()
{
    QTabla->Plantilla().SetSQL(Ventas::SQLListado(CBSoloConSaldo->isChecked()));
    const QVariantMap p = Ventas::Parametros(CBVerCanceladas->isChecked(), Filtro);
    for (auto it = p.begin(); it != p.end(); ++it) QTabla->Plantilla().SetParametro(it.key(), it.value());
}

// The single way to reload: it reads the boxes and Filtro again before the refresh, so callers
// change the state and call this.
void TFVentas::AProcesarExecute()
{
    AplicarParametros();
    RefrescarGrilla();
}

// Gives 0 for an empty table or no current row, and toInt turns a null id into 0 too. Callers
// treat 0 or less as no sale.
int TFVentas::IdActual() const
{
    if (QTabla->EstaVacia() || FilaActual() < 0) return 0;
    return ValorActual(QStringLiteral("idVenta")).toInt();
}

// A null flag reads as not cancelled. This and the next two look at the current row without
// checking that there is one, so call them after IdActual has given an id.
bool TFVentas::CanceladaActual() const { return ComoBool(NVL(ValorActual(QStringLiteral("cancelado")), false)); }
bool TFVentas::ConEscrituraActual() const { return !ValorActual(QStringLiteral("idEscriturizacion")).isNull(); }
QString TFVentas::CompradorActual() const { return ComoTexto(ValorActual(QStringLiteral("NuevoPropietario"))); }

void TFVentas::AplicarReglaPopup()
{
    const int id = IdActual();
    // The id > 0 tests short-circuit, so with no row the other two readers are not called and the
    // rule receives three false values.
    const auto a = Ventas::Acciones(id > 0, id > 0 && CanceladaActual(), id > 0 && ConEscrituraActual());
    AVerEscritura->setEnabled(a.verEscritura);
    // Changing and cancelling a deed need one to exist, just as viewing does, so the three share
    // one flag.
    AModificarEscritura->setEnabled(a.verEscritura);
    ACancelarEscritura->setEnabled(a.verEscritura);
    AAsentarEscritura->setEnabled(a.asentarEscritura);
    MEscrituracion->setEnabled(a.escrituracion);
    ACancelarVenta->setEnabled(a.cancelar);
    ARehabilitar->setEnabled(a.rehabilitar);
    // The row's rule knows nothing of registered dialogs, so the check made at configuration is
    // repeated; without it this would enable an editor that cannot open.
    const bool editor = RegistroVentanas::DialogoRegistrado(DialogosVentas::VentaABM);
    AModificar->setEnabled(editor && a.modificar);
    AEliminar->setEnabled(a.eliminar);
    AVerDetalle->setEnabled(editor && id > 0);
}

// The last 0 means no reservation. True means that the dialog returned a result; the detail mode
// ignores it.
bool TFVentas::AbrirVenta(TModoVentaABM modo, int idVenta)
{
    return RegistroVentanas::AbrirDialogo(DialogosVentas::VentaABM, this, {modo, idVenta, 0}).has_value();
}

void TFVentas::AAgregarExecute()
{
    if (!AbrirVenta(TModoVentaABM::Alta, 0)) return;
    AProcesarExecute();
    MensajeInformacion(QStringLiteral("Se generó correctamente la nueva venta."));
}

// A cancelled sale is passed over in silence, but one with a deed gets an explanation. The
// position is saved before the editor and restored after any reload.
void TFVentas::AModificarExecute()
{
    const int id = IdActual();
    if (id <= 0 || CanceladaActual()) return;
    if (ConEscrituraActual()) {
        MensajeInformacion(Ventas::MensajeNoModificable());
        return;
    }
    // Read before the reload, because afterwards the current row may be another sale or none.
    const QString comprador = CompradorActual();
    GuardarPosicion(DBSG);
    const bool ok = AbrirVenta(TModoVentaABM::Modificacion, id);
    if (ok) AProcesarExecute();
    RestaurarPosicion(DBSG);
    if (ok) MensajeInformacion(QStringLiteral("Se modificó correctamente la venta del comprador ") + comprador);
}

void TFVentas::AVerDetalleExecute()
{
    if (const int id = IdActual(); id > 0) AbrirVenta(TModoVentaABM::Detalle, id);
}

// Checks the row and asks first. If the rules raise EZupel, the warning carries their message and
// the return skips both the reload and the success message.
void TFVentas::AEliminarExecute()
{
    const int id = IdActual();
    if (id <= 0 || !GrillaHabilitada() || CanceladaActual()) return;
    if (!Confirmar(Ventas::PreguntaEliminar(CompradorActual()))) return;
    try {
        Ventas::Eliminar(id);
    } catch (const EZupel &e) {
        MensajeAdvertencia(QStringLiteral("No se puede eliminar el item ya que tiene relaciones con otras entidades del sistema.\r\r") +
                           e.Mensaje());
        return;
    }
    AProcesarExecute();
    MensajeInformacion(GetTextoEliminado());
}

// Passes the present criteria to the dialog and replaces them only when it returns a result, so
// closing it without one keeps the filter and the rows.
void TFVentas::AFiltrarExecute()
{
    const auto r = RegistroVentanas::AbrirDialogo(DialogosClientes::FiltrosInmuebles, this, {Filtro});
    if (!r) return;
    Filtro = r->criterios;
    AProcesarExecute();
}

void TFVentas::ASeguimientoExecute()
{
    const int id = IdActual();
    if (id <= 0) {
        MensajeInformacion(QStringLiteral("No se seleccionó ninguna venta."));
        return;
    }
    GuardarPosicion(DBSG);
    // The result is ignored and the list reloads in either case, since payments handled there can
    // change the paid total and the balance.
    RegistroVentanas::AbrirDialogo(DialogosVentas::SeguimientoDePagosVenta, this, {id});
    AProcesarExecute();
    RestaurarPosicion(DBSG);
}

void TFVentas::ACancelarVentaExecute()
{
    const int id = IdActual();
    if (id <= 0 || CanceladaActual()) return;
    // Borrows the contracts' cancellation dialog: idAlquiler 0 and soloDatos have it just return
    // the date and the reason, and Ventas::Cancelar below does the writing.
    const auto r = RegistroVentanas::AbrirDialogo(DialogosContratos::CancelarContrato, this,
                                                  {.idAlquiler = 0, .titulo = QStringLiteral("Cancelar Venta"), .soloDatos = true});
    if (!r) return;
    // A false result from Guardar leaves here, so neither the success message nor the reload
    // follows a failed save.
    if (!Guardado::Guardar([&] { Ventas::Cancelar(id, r->fecha, r->motivo); })) return;
    MensajeInformacion(QStringLiteral("Se canceló correctamente la venta."));
    AProcesarExecute();
}

// The reverse of ACancelarVentaExecute: it goes on only for a cancelled sale and needs a
// confirmation.
void TFVentas::ARehabilitarExecute()
{
    const int id = IdActual();
    if (id <= 0 || !CanceladaActual()) return;
    if (!Confirmar(Ventas::PreguntaRehabilitar())) return;
    if (!Guardado::Guardar([&] { Ventas::Rehabilitar(id); })) return;
    MensajeInformacion(QStringLiteral("Se habilitó correctamente la venta."));
    AProcesarExecute();
}

// Serves the three deed actions, which differ by mode. Inicializar can raise EZupel, in which case
// the dialog is not shown.
void TFVentas::AEscrituraExecute(TModoEscriturizacionABM modo)
{
    const int id = IdActual();
    if (id <= 0) return;
    GuardarPosicion(DBSG);
    TFEscriturizacionABM d(this);
    try {
        d.Inicializar(modo, id);
    } catch (const EZupel &e) {
        MensajeAdvertencia(e.Mensaje());
        return;
    }
    // exec stands on the left so the dialog opens in every mode; accepting it in detail mode still
    // gives false, which avoids a needless reload.
    const bool ok = d.exec() == QDialog::Accepted && modo != TModoEscriturizacionABM::Detalle;
    if (ok) AProcesarExecute();
    RestaurarPosicion(DBSG);
    if (ok && modo == TModoEscriturizacionABM::Alta) MensajeInformacion(QStringLiteral("Se asentó correctamente la Escriturización."));
    if (ok && modo == TModoEscriturizacionABM::Modificacion) MensajeInformacion(QStringLiteral("Se modificó correctamente la Escriturización."));
}

void TFVentas::ACancelarEscrituraExecute()
{
    const int id = IdActual();
    if (id <= 0 || !ConEscrituraActual()) return;
    if (!Confirmar(Ventas::PreguntaCancelarEscritura())) return;
    if (!Guardado::Guardar([&] { Ventas::CancelarEscrituracion(id); })) return;
    MensajeInformacion(QStringLiteral("Se canceló correctamente la escriturización"));
    GuardarPosicion(DBSG);
    AProcesarExecute();
    RestaurarPosicion(DBSG);
}

// Prints from the open table and not from a new query, so without an active one there is nothing
// to list. The listing object lives inside the lambda until the preview call returns.
void TFVentas::AImprimirExecute()
{
    if (!QTabla->Activa()) return;
    Impresion::ConAvisoDeError([&] {
        TFImpresionVentas listado(*QTabla);
        Impresion::VistaPrevia(listado.Preparar(), this);
    });
}
