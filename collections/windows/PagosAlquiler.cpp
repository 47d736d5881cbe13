/*
 * Shows one contract's tenant payments in a grid, under a header with its parties, dates and debt,
 * and runs every action on them from buttons, menus and links. Inicializar loads the contract and
 * then CargarPagos, which fills the grid from m_pagos, refreshes the header and works out which
 * actions show. Grid row f is m_pagos[f], so actions find their payment through FilaActual and
 * Seleccionado, and most reload after a change. Owner-side actions come from the AportesCobranzas
 * registry, looked up by place each time. Actions run through Ejecutar, which hands them to
 * Guardado::Guardar.
 */
#include "collections/windows/PagosAlquiler.h"
#include "base/Fallos.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "collections/rules/DeudaAlquiler.h"
#include "collections/rules/DialogosCobranzas.h"
#include "collections/rules/ImpresionPagosAlq.h"
#include "contracts/rules/Dialogos.h"
#include "contracts/rules/RescisionesABM.h"
#include "db/EstadoConexion.h"
#include "session/Globales.h"
#include "widgets/Guardado.h"
#include "widgets/Acciones.h"
#include "widgets/Escritura.h"
#include "widgets/Impresion.h"
#include "widgets/Mensajes.h"
#include "widgets/VistaPrevia.h"
#include "windows/RegistroVentanas.h"
#include "collections/windows/AdelantosAlquiler.h"
#include "collections/windows/AportesCobranzas.h"
#include "collections/windows/DetalleDeudaAlquiler.h"
#include "widgets/GrillaDeLectura.h"
#include "windows/ImpresionGenerica.h"
#include "windows/ParametrosProyecto.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Put before each failure text that AEliminarTodosLosPagosExecute receives while it deletes.
const QString ErrorOperacion = FalloDeOperacion();
QString Importe(const Currency &c) { return FormatearImporte(c, 2); }
// An invalid date gives an empty string, so a missing date leaves its cell or label blank.
QString Fecha(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// The order is a contract with two other places: the titles given to CrearGrillaDeLectura and the
// texts CargarPagos lists for a row. A column added here must go in the same position in both, or
// cells land under the wrong title.
enum Columna { ColIcono, ColFecha, ColNro, ColDe, ColMes, ColAnio, ColCobrado, ColSaldo, ColMoneda, ColPagadoProp, ColFacturado, ColRecibo };
// CargarPagos stores both roles on each cell of a row, since the painter receives one cell's index
// and reads them from there.
constexpr int RolDebe = Qt::UserRole + 1;
constexpr int RolPagadoPorInq = Qt::UserRole + 2;

QLabel *Rotulo(QWidget *padre, const QString &texto = {})
{
    auto *l = new QLabel(texto, padre);
    return l;
}
}

// Colours the whole row by debt and draws the mark in the first column. The colour goes into the
// palette's Text role of a copy of the option, so it affects unselected cells; the style draws
// selected ones with the highlight's own text colour. The base class paints first, as the mark
// would otherwise be covered by the cell's background.
void TPintorPagos::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem o = option;
    const bool debe = index.data(RolDebe).toBool();
    o.palette.setColor(QPalette::Text, debe ? QColor(200, 0, 0) : QColor(0, 128, 0));
    QStyledItemDelegate::paint(painter, o, index);
    if (index.column() != ColIcono) return;
    // A square as high as the row: filled when paid by the tenant, a
    // hollow one when paid to the owner and owed by the tenant.
    const int lado = std::max(4, option.rect.height() - 6);
    // With a row 24 pixels high lado is 18, leaving 3 pixels above and below. A row under 10
    // pixels still gets the minimum of 4. The ellipse drawn in this square is a circle.
    const QRect r(option.rect.left() + 3, option.rect.top() + 3, lado, lado);
    // The view reuses the same painter for the following cells, so the brush, pen and antialiasing
    // set here must be undone by the restore at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (index.data(RolPagadoPorInq).toBool()) {
        painter->setBrush(QColor(0, 150, 0));
        painter->setPen(Qt::NoPen);
        painter->drawEllipse(r);
    } else {
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(QColor(220, 120, 0), 2));
        // A 2-pixel pen spreads one pixel to each side of the outline; shrinking the square by one
        // keeps the ring inside r, the same outer size as the filled mark.
        painter->drawEllipse(r.adjusted(1, 1, -1, -1));
    }
    painter->restore();
}

// Builds the widgets, then the actions, then the menus, and connects them. No contract is loaded
// yet: the labels stay empty until Inicializar, and the actions read m_alquiler only when they
// run.
TFPagosAlquiler::TFPagosAlquiler(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    SetTitulo(QStringLiteral("Detalle de pagos del contrato de locación"));
    setWindowTitle(Titulo());
    AAyuda->setVisible(true);
    TBAyuda->setVisible(true);
    connect(AAyuda, &QAction::triggered, this, [this] { MostrarAyuda(QStringLiteral("ALQ02")); });
    // There is nothing to accept as a whole, since each action stores its own change when it runs;
    // the window can only be closed.
    AAceptar->setVisible(false);
    ACancelar->setText(QStringLiteral("Cerrar"));

    auto *raiz = new QVBoxLayout(Cuerpo());
    Menu = new QMenuBar(Cuerpo());
    raiz->setMenuBar(Menu);
    // A red banner with white letters. The style sheet's background is drawn
    // on a flat push button only once the sheet sets its border too (here
    // none): without the border its letters were white on the window's white.
    PAlquilerVencido = new QPushButton(QStringLiteral("ALQUILER CON DEUDA"), Cuerpo());
    PAlquilerVencido->setFlat(true);
    PAlquilerVencido->setCursor(Qt::PointingHandCursor);
    PAlquilerVencido->setStyleSheet(
        QStringLiteral("color: white; background: rgb(200, 0, 0); border: none; font-weight: bold; padding: 3px;"));
    PAlquilerVencido->setVisible(false);
    raiz->addWidget(PAlquilerVencido);
    LEstado = Rotulo(Cuerpo(), QStringLiteral("SE CUMPLIÓ EL PERIODO DEL CONTRATO"));
    LEstado->setStyleSheet(QStringLiteral("color: rgb(200, 0, 0); font-weight: bold;"));
    LEstado->setVisible(false);
    raiz->addWidget(LEstado);

    auto *cab = new QGridLayout;
    // Makes a title at column c and its value at c + 1, and stores the value label in the member
    // passed by reference. So fila(1, 3, ...) puts the duration in column 4, which is why "Meses"
    // goes in column 5, and the price in column 1 leaves column 2 for the currency.
    const auto fila = [&](int f, int c, const QString &titulo, QLabel *&valor) {
        cab->addWidget(Rotulo(Cuerpo(), titulo), f, c);
        valor = Rotulo(Cuerpo());
        cab->addWidget(valor, f, c + 1);
    };
    fila(0, 0, QStringLiteral("Inmueble:"), LInmueble);
    fila(1, 0, QStringLiteral("Inquilino:"), LInquilino);
    fila(2, 0, QStringLiteral("Propietario:"), LPropietario);
    fila(3, 0, QStringLiteral("Monto próximo pago Alquiler:"), LPrecioAlq);
    LMoneda = Rotulo(Cuerpo());
    cab->addWidget(LMoneda, 3, 2);
    fila(0, 3, QStringLiteral("Fecha Inicio Contrato:"), LFechaInicio);
    fila(1, 3, QStringLiteral("Duración Contrato:"), LDuracion);
    LMeses = Rotulo(Cuerpo(), QStringLiteral("Meses"));
    cab->addWidget(LMeses, 1, 5);
    fila(2, 3, QStringLiteral("Fecha Fin Contrato:"), LFechaFin);
    fila(3, 3, QStringLiteral("Prox. vto:"), LProxVto);
    fila(4, 3, QStringLiteral("Deuda registrada a la fecha:"), LDeuda);
    LVerDetallesDeuda = new QPushButton(QStringLiteral("ver detalles"), Cuerpo());
    LVerDetallesDeuda->setFlat(true);
    LVerDetallesDeuda->setCursor(Qt::PointingHandCursor);
    LVerDetallesDeuda->setStyleSheet(QStringLiteral("color: rgb(0, 0, 200); text-decoration: underline;"));
    cab->addWidget(LVerDetallesDeuda, 4, 5);
    LRescinde = Rotulo(Cuerpo());
    LRescinde->setVisible(false);
    cab->addWidget(LRescinde, 4, 0, 1, 3);
    raiz->addLayout(cab);

    auto *botones = new QHBoxLayout;
    BNuevoPago = new QPushButton(QStringLiteral("Nuevo Pago"), Cuerpo());
    BModificarPago = new QPushButton(QStringLiteral("Modificar Pago"), Cuerpo());
    BEliminarPago = new QPushButton(QStringLiteral("Eliminar Pago"), Cuerpo());
    for (QPushButton *b : {BNuevoPago, BModificarPago, BEliminarPago}) {
        botones->addWidget(b);
        Escritura::Marcar(b);
    }
    botones->addStretch();
    raiz->addLayout(botones);

    LSinPagos = Rotulo(Cuerpo(), QStringLiteral("Aún no se registraron pagos del inquilino. <a href=\"#\">¿ Desea registrar varios pagos juntos ?</a>"));
    LSinPagos->setVisible(false);
    raiz->addWidget(LSinPagos);
    // The titles follow the order of Columna. The first is blank because that column holds just
    // the painter's mark.
    DBSGPagos = CrearGrillaDeLectura(Cuerpo(), {QStringLiteral("  "), QStringLiteral("Fecha"), QStringLiteral("Nro Pago"), QStringLiteral("De"),
                                                QStringLiteral("Mes del Pago"), QStringLiteral("Año"), QStringLiteral("Total a Cobrar"),
                                                QStringLiteral("Saldo"), QStringLiteral("Moneda"), QStringLiteral("Pagado al Propietario"),
                                                QStringLiteral("Honorarios Facturados"), QStringLiteral("Nro de Recibo inq.")},
                                     ColPagadoProp);
    // Several rows can be chosen, but only AGenerarLiquidacionesPreviasSeleccionadasExecute uses
    // them all; the other row actions work on the current row.
    DBSGPagos->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The view does not take ownership of its delegate, so the grid is given as parent to delete
    // it.
    DBSGPagos->setItemDelegate(new TPintorPagos(DBSGPagos));
    DBSGPagos->setContextMenuPolicy(Qt::CustomContextMenu);
    raiz->addWidget(DBSGPagos, 1);
    LLeyenda = Rotulo(Cuerpo(), QStringLiteral("● Pagado por el inquilino.    ○ Pagado al propietario, impago por el inquilino."));
    raiz->addWidget(LLeyenda);
    PProcesando = new QWidget(Cuerpo());
    auto *proc = new QHBoxLayout(PProcesando);
    proc->setContentsMargins(0, 0, 0, 0);
    gProgreso = new QProgressBar(PProcesando);
    proc->addWidget(gProgreso);
    PProcesando->setVisible(false);
    raiz->addWidget(PProcesando);

    // The actions must exist before CrearMenus, which puts their pointers into the menus.
    CrearAcciones();
    CrearMenus();
    // The buttons call the methods directly and not through their actions, so a disabled action
    // does not stop a click by itself. That is why the new, modify and delete methods check the
    // action's state and the read-only mode at their start.
    connect(BNuevoPago, &QPushButton::clicked, this, [this] { ANuevoPagoExecute(); });
    connect(BModificarPago, &QPushButton::clicked, this, [this] { AModificarPagoExecute(); });
    connect(BEliminarPago, &QPushButton::clicked, this, [this] { AEliminarPagoExecute(); });
    connect(LSinPagos, &QLabel::linkActivated, this, [this] { AGeneradorDePagosExecute(); });
    for (QPushButton *b : {PAlquilerVencido, LVerDetallesDeuda})
        connect(b, &QPushButton::clicked, this, [this] { AVerDetalleDueda->trigger(); });
    connect(DBSGPagos, &QAbstractItemView::doubleClicked, this, [this] { AVerDetalleExecute(); });
    connect(DBSGPagos, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        // AplicarModoLectura switches the policy to NoContextMenu in read-only mode, and then no
        // menu is opened.
        if (DBSGPagos->contextMenuPolicy() != Qt::CustomContextMenu) return;
        // The entries depend on the current row, so they are worked out just before the menu is
        // shown. The point comes in viewport coordinates, which is why the viewport and not the
        // grid converts it to screen ones.
        HabilitarMenuPagos();
        PMPagos->popup(DBSGPagos->viewport()->mapToGlobal(p));
    });
    resize(980, 620);
}

// The five groups do not depend on each other, but all must run before CrearMenus. Within the
// owner's group the order does matter, as its last loop looks at what was added before it.
void TFPagosAlquiler::CrearAcciones()
{
    CrearAccionesDePagos();
    CrearAccionesDeContrato();
    CrearAccionesDeInmuebleYPersonas();
    CrearAccionesVarias();
    CrearAccionesDePropietario();
}

// Makes an action whose work runs inside Ejecutar and marks it as writing or not. Several methods
// also call Ejecutar themselves, because buttons, links and the double click reach them without an
// action; from a menu the two calls are nested.
QAction *TFPagosAlquiler::Accion(const QString &texto, std::function<void()> f, bool escribe)
{
    QAction *a = CrearAccion(this, texto, {}, [this, f] { Ejecutar(f); });
    if (escribe) Escritura::Marcar(a);
    else Escritura::NoEscribe(a);
    return a;
}

void TFPagosAlquiler::CrearAccionesDePagos()
{
    ANuevoPago = Accion(QStringLiteral("Nuevo Pago del inquilino"), [this] { ANuevoPagoExecute(); }, true);
    AModificarPago = Accion(QStringLiteral("Modificar Pago del inquilino"), [this] { AModificarPagoExecute(); }, true);
    AEliminarPago = Accion(QStringLiteral("Eliminar Pago del inquilino"), [this] { AEliminarPagoExecute(); }, true);
    AVerDetalle = Accion(QStringLiteral("Ver detalle del pago del inquilino"), [this] { AVerDetalleExecute(); });
    APagosACuenta = Accion(QStringLiteral("Pagos a Cuenta del inquilino"), [this] { APagosACuentaExecute(); }, true);
    AMarcarPagadoPorInquilino = Accion(QStringLiteral("Asentar pago del inquilino"), [this] { AMarcarPagadoPorInquilinoExecute(); }, true);
    AGeneradorDePagos = Accion(QStringLiteral("Generar pagos previos del inquilino ( meses que el inquilino ya pagó )"),
                               [this] { AGeneradorDePagosExecute(); }, true);
    AEliminarTodosLosPagos = Accion(QStringLiteral("Eliminar todos los pagos del alquiler"), [this] { AEliminarTodosLosPagosExecute(); }, true);
}

void TFPagosAlquiler::CrearAccionesDeContrato()
{
    // Returns the handler for a dialog that needs just the contract. The closure captures the
    // window, so idAlquiler is read on the click; when the action is created no contract is
    // loaded. The dialog opens in either case, and refrescar decides only whether an accepted one
    // reloads the window.
    const auto contrato = [this](auto id, bool refrescar) {
        return [this, id, refrescar] {
            if (RegistroVentanas::AbrirDialogo(id, this, {.idAlquiler = m_alquiler.idAlquiler}) && refrescar) Refrescar();
        };
    };
    // Same idea for the contract's editor, opened in different modes. The parties are locked only
    // in Modificacion, which is also the one mode that confirms with a message; expenses and price
    // adjustments reload silently.
    const auto editor = [this](TModoAlquilerABM modo, bool refrescar) {
        return [this, modo, refrescar] {
            const auto r = RegistroVentanas::AbrirDialogo(DialogosContratos::AlquilerABM, this,
                                                          {.modo = modo, .idAlquiler = m_alquiler.idAlquiler,
                                                           .bloquearPartes = modo == TModoAlquilerABM::Modificacion});
            if (r && refrescar) {
                Refrescar();
                if (modo == TModoAlquilerABM::Modificacion) Mensajes::Informacion(QStringLiteral("Se modificó correctamente el contrato de alquiler."));
            }
        };
    };
    AHabilitarContrato = Accion(QStringLiteral("Habilitar Contrato ( Opción de Emergencia )"), [this] { AHabilitarContratoExecute(); }, true);
    ACancelarRescision = Accion(QStringLiteral("Cancelar Rescisión"), [this] { ACancelarRescisionExecute(); }, true);
    ARenovarContrato = Accion(QStringLiteral("Renovar contrato"), [this] { ARenovarContratoExecute(); }, true);
    ACancelarContrato = Accion(QStringLiteral("Cancelar contrato"), [this] { ACancelarContratoExecute(); }, true);
    // The dialog's result is not looked at: the contract is read again and the header redrawn on
    // any close. The payments grid is not reloaded here.
    ARenegociaciones = Accion(QStringLiteral("Renegociaciones económicas"), [this] {
        RegistroVentanas::AbrirDialogo(DialogosContratos::HistorialRenegociaciones, this, {.idAlquiler = m_alquiler.idAlquiler});
        m_alquiler.Recargar();
        MostrarDatosContrato();
    }, true);
    ARescision = Accion(QStringLiteral("Rescisión"), contrato(DialogosContratos::RescisionesABM, true), true);
    AModificarDiaVto = Accion(QStringLiteral("Modificar día de vencimiento"), contrato(DialogosContratos::ModificarDiaVtoContrato, true), true);
    AAlarmasAlquiler = Accion(QStringLiteral("Alarmas del alquiler ( Agenda de avisos para el inquilino )"), [this] { MostrarAlarmas(); });
    ATitularidadDeServicios = Accion(QStringLiteral("Titularidad de servicios"), contrato(DialogosContratos::TitularidadDeServicios, false));
    ADetallesDeContrato = Accion(QStringLiteral("Detalles del contrato"), editor(TModoAlquilerABM::Detalle, false));
    AModificarContrato = Accion(QStringLiteral("Modificar datos del contrato ( Opción limitada )"), editor(TModoAlquilerABM::Modificacion, true), true);
    // Each opens its editor, which holds its own writes off on the read-only secondary.
    APagosDelContrato = Accion(QStringLiteral("Ver gastos del contrato"), editor(TModoAlquilerABM::ModificacionGastos, true));
    AAjusteDePrecios = Accion(QStringLiteral("Ver ajustes de precios escalonados"), editor(TModoAlquilerABM::ModificacionAjustes, true));
}

void TFPagosAlquiler::CrearAccionesDeInmuebleYPersonas()
{
    // Opens the property's editor, on a given tab when solapa has a value. An accepted dialog
    // reloads the window except in Detalle mode, which changes nothing the header shows.
    const auto inmueble = [this](TModoInmuebleABM modo, std::optional<int> solapa) {
        return [this, modo, solapa] {
            const auto r = RegistroVentanas::AbrirDialogo(DialogosClientes::InmuebleABM, this,
                                                          {.modo = modo, .idInmueble = m_alquiler.Inmueble.idInmueble, .solapa = solapa});
            if (r && modo != TModoInmuebleABM::Detalle) Refrescar();
        };
    };
    // Picks the owner or the tenant on the click, when the contract is already loaded. Both open
    // for modification, so an accepted dialog reloads the window and the header takes the new
    // name.
    const auto persona = [this](bool propietario) {
        return [this, propietario] {
            const int id = propietario ? IdPropietario() : m_alquiler.Inquilino.idPersona;
            if (RegistroVentanas::AbrirDialogo(DialogosClientes::PersonaABM, this,
                                               {.modo = TModoPersonaABM::Modificacion, .idPersona = id,
                                                .titulo = propietario ? QStringLiteral("Propietario") : QStringLiteral("Inquilino")}))
                Refrescar();
        };
    };
    ADetalleDelInmueble = Accion(QStringLiteral("Detalles de inmueble"), inmueble(TModoInmuebleABM::Detalle, std::nullopt));
    AModificarInmueble = Accion(QStringLiteral("Modificar inmueble"), inmueble(TModoInmuebleABM::Modificacion, std::nullopt), true);
    AVerGastosFijosInmueble = Accion(QStringLiteral("Ver gastos fijos del inmueble"), inmueble(TModoInmuebleABM::Modificacion, 3));
    AVerInquilino = Accion(QStringLiteral("Ver datos del inquilino"), persona(false));
    AVerPropietario = Accion(QStringLiteral("Ver datos del propietario"), persona(true));
}

void TFPagosAlquiler::CrearAccionesVarias()
{
    AConceptosProgramadosInquilino = Accion(QStringLiteral("Programar conceptos para el inquilino"), [this] {
        RegistroVentanas::AbrirDialogo(DialogosCobranzas::ConceptosProgramadosParaInquilino, this, {.idAlquiler = m_alquiler.idAlquiler});
    });
    AVerAdelantosDeAlquiler = Accion(QStringLiteral("Adelantos del alquiler"), [this] {
        TFAdelantosDeAlquiler d(this);
        d.Inicializar(m_alquiler);
        d.exec();
    });
    // A dialog that is not accepted ends here, with no reload of the parameters and no success
    // message.
    AConfiguracion = Accion(QStringLiteral("Configuración de parámetros"), [this] {
        if (!TFParametrosProyecto::AbrirEmpresaYAlquileres(this)) return;
        CargarParametros();
        Mensajes::Informacion(QStringLiteral("¡Se actualizaron los parámetros con éxito!"));
    }, true);
    AImprimirComprobanteGenerico = Accion(QStringLiteral("Imprimir comprobante genérico"), [this] {
        TFImpresionGenerica d(this);
        // The receipt starts with no recipient, today's date and a default amount, taking nothing
        // from the contract; date and amount are then opened for the user to fill in.
        d.SetDestinatario(QString(), QString(), QString());
        d.SetDatos(QString(), QDate::currentDate(), Currency());
        d.HabilitarFecha(true);
        d.HabilitarMonto(true);
        d.MostrarRecaudadoras();
        d.exec();
    });
    AImprimir = Accion(QStringLiteral("Imprimir pagos registrados"), [this] {
        Impresion::ConAvisoDeError([this] { Impresion::VistaPrevia(DocumentoPagos(), this); });
    });
    // The debt banner and the "ver detalles" button trigger this same action, so the three ways in
    // share one handler.
    AVerDetalleDueda = Accion(QStringLiteral("Detalle de deuda del inquilino"), [this] {
        TFDetalleDeudaAlquiler d(this);
        d.Inicializar(m_alquiler.idAlquiler);
        d.exec();
    });
}

void TFPagosAlquiler::CrearAccionesDePropietario()
{
    // Owner side: each place shows only while the subsystem above fills it
    // (AportesCobranzas); the settlement's delete is this subsystem's own.
    namespace L = AportesCobranzas::Lugar;
    // Aportada returns an action even for a place nobody has registered, so these members are
    // never null and CrearMenus can add them without checks. AplicarEntradasPropietario hides the
    // ones without a contribution.
    ALiquidarAProp = Aportada(L::Liquidar);
    AVerPagoAPropietario = Aportada(L::VerPagoPropietario);
    AVerDetallesLiquidacion = Aportada(L::VerLiquidacion);
    AEliminarPagoAProp = Accion(QStringLiteral("Eliminar liquidación al propietario"), [this] { AEliminarPagoAPropExecute(); }, true);
    AFacturarHonorarios = Aportada(L::Facturar);
    ANuevaLiquidacion = Aportada(L::NuevaLiquidacion);
    ADetalleDeudaPropietario = Aportada(L::DeudaPropietario);
    AmodificarComision = Aportada(L::Comision);
    AConceptosProgramadosPropietario = Aportada(L::ConceptosPropietario);
    AGenerarLiquidacionPrevia = Accion(QStringLiteral("Generar liquidación previa"), [this] { AGenerarLiquidacionPreviaExecute(); }, true);
    AGenerarLiquidacionesPreviasSeleccionadas =
        Accion(QStringLiteral("Generar liquidacion previa multiple del propietario ( meses que el propietario ya  cobró )"),
               [this] { AGenerarLiquidacionesPreviasSeleccionadasExecute(); }, true);
    // The last of the fixed places, which must all be in m_aportadas before the loop below: it
    // takes as extra any registered place not found there. Since Aportada adds each place as it
    // goes, two entries with the same place give a single extra action.
    AAlarmasDeLiquidacion = Aportada(L::AlarmasLiquidacion);
    // Any other contributed action goes at the end of the rows' menu.
    for (const AportesCobranzas::TAccionPagos &a : AportesCobranzas::Registrados().pagos)
        if (std::none_of(m_aportadas.begin(), m_aportadas.end(), [&](const auto &p) { return p.second == a.lugar; }))
            m_otras << Aportada(a.lugar);
}

// Makes the action for one owner-side place and records the pair in m_aportadas, which the later
// passes use to show, rename and enable it. With no contribution the title is empty and the action
// is marked as not writing.
QAction *TFPagosAlquiler::Aportada(const QString &lugar)
{
    const AportesCobranzas::TAccionPagos *aporte = AportesCobranzas::Pagos(lugar);
    // The handler keeps the place and not the aporte pointer, so EjecutarAporte looks the
    // contribution up again on each click and uses the one registered at that moment.
    QAction *a = CrearAccion(this, aporte ? aporte->titulo : QString(), {}, [this, lugar] { Ejecutar([this, lugar] { EjecutarAporte(lugar); }); });
    if (aporte && aporte->escribe) Escritura::Marcar(a);
    else Escritura::NoEscribe(a);
    m_aportadas.emplace_back(a, lugar);
    return a;
}

// Runs a contribution with what it needs from this window: the parent for its dialogs, the
// contract, the current row and a way to reload. A place with no contribution, or one with no
// function to run, does nothing.
void TFPagosAlquiler::EjecutarAporte(const QString &lugar)
{
    const AportesCobranzas::TAccionPagos *aporte = AportesCobranzas::Pagos(lugar);
    if (!aporte || !aporte->ejecutar) return;
    AportesCobranzas::TContextoPagos c;
    c.padre = this;
    c.idAlquiler = m_alquiler.idAlquiler;
    // Points at the window's own contract, so it is good only while the window lives, and a reload
    // changes what it shows.
    c.alquiler = &m_alquiler;
    // The row is copied into the context, so it survives a reload. With an empty grid filas stays
    // empty, and the contribution must allow for that.
    if (const TFilaPagoAlquiler *p = Seleccionado()) c.filas << *p;
    const int fila = FilaActual();
    // Reloads and returns the payment now in the same row; pointers obtained before are no longer
    // valid, because m_pagos is replaced. If row 3 was current and only rows 0 to 2 remain,
    // SeleccionarFila(3) does nothing, the load's own selection of row 0 stands and that payment
    // is returned. An empty list returns null.
    c.recargar = [this, fila] {
        Refrescar();
        SeleccionarFila(fila);
        return Seleccionado();
    };
    aporte->ejecutar(c);
}

// Both menus hold the shared action objects, so hiding or disabling one, such as AImprimir, takes
// effect in each menu where it appears. Groups whose actions are all hidden leave no doubled
// lines, since a QMenu collapses neighbouring separators by default.
void TFPagosAlquiler::CrearMenus()
{
    QMenu *m = Menu->addMenu(QStringLiteral("Opciones del contrato"));
    m->addActions({AAlarmasAlquiler, AAlarmasDeLiquidacion, AConceptosProgramadosInquilino, AConceptosProgramadosPropietario,
                   AVerAdelantosDeAlquiler, APagosDelContrato, AAjusteDePrecios, AVerGastosFijosInmueble});
    m->addSeparator();
    m->addActions({ADetallesDeContrato, ADetalleDelInmueble, AVerInquilino, AVerPropietario, AModificarInmueble, AModificarContrato,
                   AModificarDiaVto, AmodificarComision});
    m->addSeparator();
    m->addActions({AVerDetalleDueda, ADetalleDeudaPropietario});
    m->addSeparator();
    m->addActions({AGeneradorDePagos, AGenerarLiquidacionesPreviasSeleccionadas, ANuevaLiquidacion});
    m->addSeparator();
    m->addActions({ARenovarContrato, ARenegociaciones, ARescision, ACancelarRescision, ACancelarContrato});
    m->addSeparator();
    m->addActions({AConfiguracion, AImprimirComprobanteGenerico, AImprimir, ATitularidadDeServicios});
    m->addSeparator();
    m->addActions({AEliminarTodosLosPagos, AHabilitarContrato});

    PMPagos = new QMenu(this);
    PMPagos->addAction(AVerDetalle);
    // Shown highlighted as the default entry, matching what a double click on a row does.
    PMPagos->setDefaultAction(AVerDetalle);
    PMPagos->addSeparator();
    PMPagos->addActions({ANuevoPago, AModificarPago, AEliminarPago, APagosACuenta});
    PMPagos->addSeparator();
    PMPagos->addActions({ALiquidarAProp, AVerPagoAPropietario, AVerDetallesLiquidacion, AEliminarPagoAProp, AFacturarHonorarios});
    PMPagos->addSeparator();
    PMPagos->addAction(AMarcarPagadoPorInquilino);
    PMPagos->addSeparator();
    PMPagos->addAction(AGenerarLiquidacionPrevia);
    PMPagos->addSeparator();
    PMPagos->addAction(AImprimir);
    if (!m_otras.isEmpty()) {
        PMPagos->addSeparator();
        PMPagos->addActions(m_otras);
    }
}

void TFPagosAlquiler::Ejecutar(const std::function<void()> &accion)
{
    // Most of these actions write (payments, settlements, the contract's
    // state): a failure is told as any other failed save.
    Guardado::Guardar(accion);
}

// The contract must be loaded first: CargarPagos needs its id, its duration and whether it has a
// limit. Passing false starts the window with no changes noted. This call is not wrapped in
// Ejecutar, so an exception from the load reaches the caller.
void TFPagosAlquiler::Inicializar(int idAlquiler)
{
    m_alquiler.Cargar(idAlquiler);
    CargarPagos(false);
}

void TFPagosAlquiler::MostrarAlarmas()
{
    RegistroVentanas::AbrirDialogo(DialogosContratos::AlarmasDeAlquiler, this, {.idAlquiler = m_alquiler.idAlquiler, .soloActivas = false});
}

// Rebuilds the whole view from the database: rows, header, visible actions and read-only state.
// Any pointer or reference into m_pagos from before the call is invalid after it, and row 0
// becomes the current one, so callers that want another row select it afterwards.
void TFPagosAlquiler::CargarPagos(bool huboCambios)
{
    // Read before the grid is touched: if the query throws, the old rows and their list still
    // match and painting has not been switched off.
    m_pagos = PagosAlquiler::CargarPagos(m_alquiler.idAlquiler, QDate::currentDate());
    DBSGPagos->setUpdatesEnabled(false);
    // Going through zero rows discards the old items and the old current row before the new rows
    // are made.
    DBSGPagos->setRowCount(0);
    DBSGPagos->setRowCount(int(m_pagos.size()));
    // The same for each row: beside the payment number it reads as "3 of 24" for the third payment
    // of a 24-month contract.
    const QString duracion = QString::number(m_alquiler.duracionContrato);
    for (int f = 0; f < m_pagos.size(); ++f) {
        const TFilaPagoAlquiler &p = m_pagos[f];
        // In the order of Columna. A year of 0 is left blank instead of being shown as a number.
        const QStringList textos{QString(), Fecha(p.fecha), QString::number(p.nroPago), duracion, p.mesPagado,
                                 p.anioPagado ? QString::number(p.anioPagado) : QString(), Importe(p.cobrado), Importe(p.saldo),
                                 p.moneda, p.PagadoAlProp(), p.Facturado() ? QStringLiteral("SI") : QStringLiteral("NO"), p.numRecibo};
        for (int c = 0; c < textos.size(); ++c) {
            auto *it = new QTableWidgetItem(textos[c]);
            // Only a balance above zero counts as debt and paints red; zero or a negative balance
            // paints green.
            it->setData(RolDebe, p.saldo > Currency());
            it->setData(RolPagadoPorInq, p.pagadoPorInq);
            if (c == ColCobrado || c == ColSaldo) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBSGPagos->setItem(f, c, it);
        }
    }
    // A contract without a limit has no total number of payments to show.
    DBSGPagos->setColumnHidden(ColDe, m_alquiler.sinLimite);
    DBSGPagos->setUpdatesEnabled(true);
    // Makes the first payment current, so the row actions have a payment to work on straight after
    // a load.
    if (!m_pagos.isEmpty()) DBSGPagos->selectRow(0);
    // The order matters: the header is filled first, then the contract's state hides what an
    // inactive contract must not show, then read-only mode closes the buttons and menus.
    MostrarDatosContrato();
    AplicarEstadoContrato();
    AplicarModoLectura();
    // Assigned and not accumulated: Inicializar passes false and clears it, while reloads after a
    // change pass true.
    m_huboCambios = huboCambios;
}

// Reads the contract as well as the payments. CargarPagos(true) alone keeps the contract in
// memory, so use this one when an action may have changed the contract's data.
void TFPagosAlquiler::Refrescar()
{
    m_alquiler.Recargar();
    CargarPagos(true);
}

void TFPagosAlquiler::MostrarDatosContrato()
{
    const QDate hoy = QDate::currentDate();
    LProxVto->setText(Fecha(m_alquiler.GetProximoVencimiento()));
    // With this option on, the debt is not even calculated: the figure and the banner stay hidden
    // and the due date keeps its current style.
    const bool ocultar = Sesion::OpcionesEmpresa.ocultarDuedaPagosAlquiler;
    LDeuda->setVisible(!ocultar);
    PAlquilerVencido->setVisible(false);
    if (!ocultar) {
        // The debt detail's own total (contract expenses owed included).
        const Currency deuda = DeudaAlquiler::DeudaTotal(DeudaAlquiler::CargarDatosDeuda(m_alquiler.idAlquiler), hoy);
        LDeuda->setText(Importe(deuda));
        // The banner needs both an active contract and a total above zero; a finished contract
        // with debt shows the figure's state elsewhere but no banner.
        PAlquilerVencido->setVisible(m_alquiler.activo && deuda > Currency());
        LProxVto->setStyleSheet(m_alquiler.EstaVencido(hoy) ? QStringLiteral("color: rgb(200, 0, 0);") : QStringLiteral("color: rgb(0, 128, 0);"));
    }
    LInmueble->setText(m_alquiler.GetDescripcionInmueble());
    LInquilino->setText(m_alquiler.Inquilino.Nombre);
    LPropietario->setText(m_alquiler.GetNombrePropietario());
    LPrecioAlq->setText(Importe(m_alquiler.GetMontoAlquilerActual()));
    LMoneda->setText(m_alquiler.GetMoneda());
    LFechaInicio->setText(Fecha(m_alquiler.GetFechaInicio()));
    if (m_alquiler.sinLimite) {
        LDuracion->setText(QStringLiteral("Sin límite"));
        LFechaFin->setText(QStringLiteral("Sin límite"));
        LMeses->setVisible(false);
    } else {
        // Argentine Spanish number format, where thousands are separated by a dot.
        LDuracion->setText(QLocale(QLocale::Spanish, QLocale::Argentina).toString(m_alquiler.duracionContrato));
        LFechaFin->setText(Fecha(m_alquiler.GetFechaFinContrato(true)));
        LMeses->setVisible(true);
    }
    LRescinde->setVisible(m_alquiler.EstaRescindido());
    if (m_alquiler.EstaRescindido()) LRescinde->setText(QStringLiteral("Rescinde el: ") + Fecha(m_alquiler.GetFechaRescision()));
}

// Decides what shows from three facts: active, rescinded and cancelled, plus whether there are
// payments. The later steps override the earlier ones, so their order is part of the rule.
void TFPagosAlquiler::AplicarEstadoContrato()
{
    const bool activo = m_alquiler.activo;
    const bool vacia = m_pagos.isEmpty();
    LEstado->setVisible(!activo);
    for (QPushButton *b : {BNuevoPago, BModificarPago, BEliminarPago}) b->setVisible(activo);
    for (QAction *a : {ANuevoPago, AModificarPago, AEliminarPago}) a->setEnabled(activo);
    if (!activo) {
        PAlquilerVencido->setVisible(false);
        // LProxVto is only ever hidden here, and no other method in this class shows it again;
        // after the contract is enabled, the window has to be opened anew, as
        // AHabilitarContratoExecute asks.
        LProxVto->setVisible(false);
    }
    ARenovarContrato->setVisible(!activo);
    ARenegociaciones->setVisible(activo && m_alquiler.sinLimite);
    // Only an active contract with no payments hides the grid, and then the link to the payment
    // generator takes its place. An inactive one with no payments shows the empty grid and no
    // link.
    DBSGPagos->setVisible(!vacia || !activo);
    LLeyenda->setVisible(!vacia || !activo);
    LSinPagos->setVisible(activo && vacia);
    AGeneradorDePagos->setVisible(activo && vacia);
    AImprimir->setEnabled(!vacia);
    for (QAction *a : {AEliminarTodosLosPagos, APagosDelContrato, AAjusteDePrecios, AModificarInmueble, AModificarContrato, ACancelarContrato,
                       AVerDetalleDueda})
        a->setVisible(activo);
    LVerDetallesDeuda->setVisible(activo);
    // Stays available on a rescinded contract even when it is no longer active, so its rescission
    // can still be opened.
    ARescision->setVisible(activo || m_alquiler.EstaRescindido());
    AHabilitarContrato->setVisible(!activo);
    ACancelarRescision->setVisible(m_alquiler.EstaRescindido());
    if (m_alquiler.EstaRescindido()) LEstado->setText(QStringLiteral("CONTRATO RESCINDIDO."));
    else LEstado->setText(QStringLiteral("SE CUMPLIÓ EL PERIODO DEL CONTRATO"));
    // Comes after the rescinded text so that it wins when both states hold. It also re-enables the
    // three payment actions disabled above for an inactive contract, while their buttons stay
    // hidden.
    if (m_alquiler.EstaCancelado()) {
        LEstado->setText(QStringLiteral("CONTRATO CANCELADO el ") + Fecha(m_alquiler.fechaCancelacion));
        // Payments are still added, changed and deleted from the grid's menu.
        for (QAction *a : {ANuevoPago, AModificarPago, AEliminarPago}) a->setEnabled(true);
    }
    AplicarEntradasPropietario();
}

// Reads the registry on each load, so a contribution added, removed or renamed after the window
// was built is shown, hidden or retitled at the next one.
void TFPagosAlquiler::AplicarEntradasPropietario()
{
    for (const auto &[a, lugar] : m_aportadas) {
        const AportesCobranzas::TAccionPagos *aporte = AportesCobranzas::Pagos(lugar);
        a->setVisible(aporte != nullptr);
        if (aporte) a->setText(aporte->titulo);
    }
    // The settlement's delete is this subsystem's own; it shows with the
    // owner side's settlements.
    AEliminarPagoAProp->setVisible(AportesCobranzas::Pagos(AportesCobranzas::Lugar::VerLiquidacion) != nullptr);
    // True when a function is registered to make previous settlements. The two Execute methods
    // test these actions' visibility before calling it, so this line is what keeps them from
    // calling an empty function.
    const bool previa = bool(AportesCobranzas::Registrados().liquidacionPrevia);
    AGenerarLiquidacionPrevia->setVisible(previa);
    AGenerarLiquidacionesPreviasSeleccionadas->setVisible(previa);
}

// Works on enabled state and menus, while AplicarEstadoContrato sets the buttons' visibility, so
// neither undoes the other. The double click still opens the payment's detail in read-only mode.
void TFPagosAlquiler::AplicarModoLectura()
{
    const bool lectura = Sesion::ModoLectura;
    for (QPushButton *b : {BNuevoPago, BModificarPago, BEliminarPago}) b->setEnabled(!lectura);
    DBSGPagos->setContextMenuPolicy(lectura ? Qt::NoContextMenu : Qt::CustomContextMenu);
    Menu->setVisible(!lectura);
    Menu->setEnabled(!lectura);
}

TDocumentoImp TFPagosAlquiler::DocumentoPagos() const
{
    TFImpresionPagosAlq impresion;
    impresion.Abrir(m_alquiler.idAlquiler, QDate::currentDate());
    // The heading takes dates and duration from the labels as shown, so the header must already be
    // loaded; a contract without a limit prints "Sin límite" as on screen.
    impresion.SetEncabezado(LFechaInicio->text(), LFechaFin->text(), LDuracion->text(), m_alquiler.GetNombrePropietario(),
                            m_alquiler.Inquilino.Nombre, m_alquiler.GetDescripcionInmueble());
    return impresion.Preparar();
}

// Sets the row menu's entries for the current payment, with null passed on when there is none. The
// state it leaves on AModificarPago and AEliminarPago is also what their Execute methods check,
// until the next load sets it again.
void TFPagosAlquiler::HabilitarMenuPagos()
{
    const TEntradasPago e = PagosAlquiler::EntradasDe(Seleccionado());
    for (QAction *a : {AVerDetalle, APagosACuenta}) a->setEnabled(e.hayFilas);
    AMarcarPagadoPorInquilino->setEnabled(e.asentar);
    // A contribution without its own condition keeps the enabled state it had; one with a
    // condition is asked about the current payment.
    for (const auto &[a, lugar] : m_aportadas)
        if (const AportesCobranzas::TAccionPagos *aporte = AportesCobranzas::Pagos(lugar); aporte && aporte->habilitada)
            a->setEnabled(aporte->habilitada(Seleccionado()));
    AEliminarPagoAProp->setEnabled(e.eliminarLiquidacion);
    AGenerarLiquidacionPrevia->setEnabled(e.liquidar);
    // Needs a payment, and a contract either active or cancelled. A contract that ended or was
    // rescinded without being cancelled, and is inactive, allows no change.
    AModificarPago->setEnabled(e.hayFilas && (m_alquiler.activo || m_alquiler.EstaCancelado()));
    AEliminarPago->setEnabled(e.hayFilas && (m_alquiler.activo || m_alquiler.EstaCancelado()));
}

// Returns an index valid in m_pagos, or -1 only when there are no payments. With five payments, a
// current row of 2 gives 2, and no current row (-1) falls back to 0.
int TFPagosAlquiler::FilaActual() const
{
    const int f = DBSGPagos->currentRow();
    return f >= 0 && f < m_pagos.size() ? f : (m_pagos.isEmpty() ? -1 : 0);
}

// A row outside the grid is ignored and the present selection stays, so callers can pass back an
// index saved before a reload that left fewer rows.
void TFPagosAlquiler::SeleccionarFila(int fila)
{
    if (fila >= 0 && fila < DBSGPagos->rowCount()) DBSGPagos->selectRow(fila);
}

// Points into m_pagos, so it is good only until the next CargarPagos. Methods that reload take the
// ids and the row number they need beforehand.
const TFilaPagoAlquiler *TFPagosAlquiler::Seleccionado() const
{
    const int f = FilaActual();
    return f < 0 ? nullptr : &m_pagos[f];
}

int TFPagosAlquiler::IdPropietario() const { return m_alquiler.Inmueble.idPropietario; }

// Opens the payment's dialog in the given mode. A dialog closed without accepting, or the detail
// mode, ends with no reload, since nothing was stored. recargarTodo also reads the contract again,
// as a new payment asks for.
void TFPagosAlquiler::AbrirPago(TModoPagoAlquilerABM modo, int idPago, bool recargarTodo)
{
    const auto r = RegistroVentanas::AbrirDialogo(DialogosCobranzas::PagoAlquilerABM, this,
                                                  {.modo = modo, .idPago = idPago, .idAlquiler = m_alquiler.idAlquiler});
    if (!r || modo == TModoPagoAlquilerABM::Detalle) return;
    // The payment is stored: the list is read once connected again, and a
    // read that still fails says the payment is stored, never that nothing was.
    Guardado::Releer([&] {
        if (recargarTodo) Refrescar();
        else CargarPagos(true);
    }, true);
}

void TFPagosAlquiler::ANuevoPagoExecute()
{
    if (!ANuevoPago->isEnabled() || Sesion::ModoLectura) return;
    Ejecutar([this] {
        // An empty text means the new payment is allowed; otherwise it is the reason to show, and
        // the dialog is not opened.
        if (const QString r = PagosAlquiler::RechazoNuevoPago(m_pagos); !r.isEmpty()) {
            Mensajes::Informacion(r);
            return;
        }
        AbrirPago(TModoPagoAlquilerABM::Alta, 0, true);
    });
}

void TFPagosAlquiler::AModificarPagoExecute()
{
    if (!AModificarPago->isEnabled() || Sesion::ModoLectura) return;
    Ejecutar([this] {
        if (const QString r = PagosAlquiler::RechazoModificarPago(m_pagos, FilaActual()); !r.isEmpty()) {
            Mensajes::Informacion(r);
            return;
        }
        AbrirPago(TModoPagoAlquilerABM::Modificacion, Seleccionado()->idPago, false);
    });
}

// Has no read-only check, unlike the methods that write, because the detail mode changes nothing.
void TFPagosAlquiler::AVerDetalleExecute()
{
    Ejecutar([this] {
        const TFilaPagoAlquiler *p = Seleccionado();
        if (!p) {
            Mensajes::Informacion(QStringLiteral("No se seleccionó ningún pago."));
            return;
        }
        AbrirPago(TModoPagoAlquilerABM::Detalle, p->idPago, false);
    });
}

void TFPagosAlquiler::AEliminarPagoExecute()
{
    if (!AEliminarPago->isEnabled() || Sesion::ModoLectura) return;
    Ejecutar([this] {
        const TFilaPagoAlquiler *p = Seleccionado();
        if (!p) return;
        // All the reasons against the delete are gathered and shown together, and they are checked
        // before asking, so the user never confirms a delete that would then be refused.
        const QStringList rechazos = PagosAlquiler::RechazosEliminarPago(*p, m_alquiler.GetProximoNroPago(false));
        if (!rechazos.isEmpty()) {
            Mensajes::ListaErrores(rechazos);
            return;
        }
        if (!Mensajes::Confirmar(QStringLiteral("¿ Realmente desea ELIMINAR el Pago del Alquiler seleccionado ?"))) return;
        PagosAlquiler::EliminarPago(p->idPago);
        CargarPagos(true);
    });
}

void TFPagosAlquiler::AMarcarPagadoPorInquilinoExecute()
{
    Ejecutar([this] {
        const int fila = FilaActual();
        if (fila < 0) return;
        // Takes the whole list and a row, not just the payment, so the answer can depend on the
        // other payments.
        if (const QString r = PagosAlquiler::RechazoAsentarPago(m_pagos, fila); !r.isEmpty()) {
            Mensajes::Informacion(r);
            return;
        }
        AbrirPago(TModoPagoAlquilerABM::AsentarGarantizado, m_pagos[fila].idPago, false);
    });
}

void TFPagosAlquiler::APagosACuentaExecute()
{
    Ejecutar([this] {
        const TFilaPagoAlquiler *p = Seleccionado();
        if (!p) return;
        // Kept before the dialog because the reload replaces m_pagos and selects the first row; p
        // must not be used after it either.
        const int fila = FilaActual();
        RegistroVentanas::AbrirDialogo(DialogosCobranzas::PagosACuenta, this, {.idAlquiler = m_alquiler.idAlquiler, .idPago = p->idPago});
        // Runs whatever the dialog returned, since payments on account can be added or deleted
        // inside it before it is closed.
        Guardado::TrasGuardar([this] { Refrescar(); });
        SeleccionarFila(fila);
    });
}

void TFPagosAlquiler::AGeneradorDePagosExecute()
{
    Ejecutar([this] {
        const auto r = RegistroVentanas::AbrirDialogo(DialogosCobranzas::GeneradorDePagos, this, {.idAlquiler = m_alquiler.idAlquiler});
        if (!r) return;
        // The generated payments must be in m_pagos before the next step, which makes one previous
        // settlement for each payment in that list.
        CargarPagos(true);
        // Settlements follow only if the user asked for them in the dialog and the owner side has
        // registered a function to make them.
        if (!r->generarLiquidaciones || !AportesCobranzas::Registrados().liquidacionPrevia) return;
        DBSGPagos->setUpdatesEnabled(false);
        // Runs on leaving the block, also by an exception, so the grid cannot stay frozen.
        // GenerarLiquidacionesPrevias reloads the list before this, and so row 0 is selected among
        // the new rows.
        const auto dibujar = qScopeGuard([this] {
            DBSGPagos->setUpdatesEnabled(true);
            SeleccionarFila(0);
        });
        GenerarLiquidacionesPrevias(m_pagos);
    });
}

void TFPagosAlquiler::AEliminarTodosLosPagosExecute()
{
    Ejecutar([this] {
        SeleccionarFila(0);
        if (!Mensajes::Confirmar(QStringLiteral("¿ Realmente desea ELIMINAR TODOS LOS PAGOS del alquiler ?"))) return;
        TProgreso progreso(PProcesando, gProgreso);
        progreso.Iniciar(int(m_pagos.size()));
        // Takes two callbacks: the first shows each failure's text after the common error message,
        // the second moves the bar, whose total is the number of payments listed. The list is
        // reloaded afterwards and shows what remains.
        PagosAlquiler::EliminarTodosLosPagos(
            m_pagos, [](const QString &texto) { Mensajes::Advertencia(ErrorOperacion + texto); }, [&](int) { progreso.Avanzar(); });
        CargarPagos(true);
        progreso.Ocultar();
    });
}

void TFPagosAlquiler::AEliminarPagoAPropExecute()
{
    Ejecutar([this] {
        const TFilaPagoAlquiler *p = Seleccionado();
        // Checks again the same condition that enables the menu entry, so the delete does not rely
        // on the menu having been opened on this row.
        if (!p || !PagosAlquiler::EntradasDe(p).eliminarLiquidacion) return;
        if (p->Facturado()) {
            Mensajes::Informacion(QStringLiteral("No se puede eliminar un pago al propietario cuando este tiene sus honorarios facturados."));
            return;
        }
        if (!Mensajes::Confirmar(QStringLiteral("¿ Realmente desea ELIMINAR la liquidación COMPLETA relacionada al pago ?"))) return;
        // Saved now because CargarPagos moves the selection to the first row. The settlement's id
        // is also read from p before the reload invalidates it.
        const int fila = FilaActual();
        PagosAlquiler::EliminarLiquidacion(p->idLiquidacion);
        CargarPagos(true);
        SeleccionarFila(fila);
    });
}

// Makes a previous settlement for each given payment, with a progress bar. The caller must have
// checked that liquidacionPrevia is registered, as it is called here without a test.
void TFPagosAlquiler::GenerarLiquidacionesPrevias(const QList<TFilaPagoAlquiler> &filas)
{
    TProgreso progreso(PProcesando, gProgreso);
    progreso.Iniciar(int(filas.size()));
    // Reloads on success or failure, so the grid shows the settlements that did get stored. It
    // must wait until the end: filas can be m_pagos itself, which the reload replaces. Being
    // declared after progreso it runs before that object is destroyed.
    const auto alTerminar = qScopeGuard([&] {
        CargarPagos(true);
        progreso.Ocultar();
    });
    PagosAlquiler::GenerarLiquidacionesPrevias(
        filas, IdPropietario(), m_alquiler.idRecaudadora,
        [](const TInicioLiquidacionPrevia &inicio) { AportesCobranzas::Registrados().liquidacionPrevia(inicio); },
        [&](int) { progreso.Avanzar(); });
}

void TFPagosAlquiler::AGenerarLiquidacionPreviaExecute()
{
    // The action is visible only while a liquidacionPrevia function is registered, so this also
    // ensures that the call below has one.
    if (!AGenerarLiquidacionPrevia->isVisible()) return;
    Ejecutar([this] {
        const TFilaPagoAlquiler *p = Seleccionado();
        // A payment already settled with the owner is left alone, without a message.
        if (!p || p->PagadoAlPropietario()) return;
        // No collecting entity here: the month was paid outside the system.
        AportesCobranzas::Registrados().liquidacionPrevia(PagosAlquiler::InicioLiquidacionPrevia(*p, IdPropietario()));
        CargarPagos(true);
    });
}

void TFPagosAlquiler::AGenerarLiquidacionesPreviasSeleccionadasExecute()
{
    if (!AGenerarLiquidacionesPreviasSeleccionadas->isVisible()) return;
    Ejecutar([this] {
        QList<int> filas;
        for (const QModelIndex &i : DBSGPagos->selectionModel()->selectedRows()) filas << i.row();
        // The selection model gives rows in no promised order. Rows picked as 4, 1 and 3 are
        // handled as 1, 3 and 4, the order of the list.
        std::sort(filas.begin(), filas.end());
        if (filas.isEmpty()) return;
        if (!Mensajes::Confirmar(QStringLiteral("¿ Confirma marcar todos los pagos seleccionados como pagados al propietario ?"))) return;
        // Holds copies of the rows, so the reload at the end of GenerarLiquidacionesPrevias does
        // not affect them.
        QList<TFilaPagoAlquiler> elegidos;
        for (int f : filas)
            if (f < m_pagos.size()) elegidos << m_pagos[f];
        GenerarLiquidacionesPrevias(elegidos);
    });
}

void TFPagosAlquiler::AHabilitarContratoExecute()
{
    Ejecutar([this] {
        if (!Mensajes::Confirmar(QStringLiteral("ATENCION!!Si HABILITA este contrato el mismo puede quedar inconsistente y producirá errores "
                                                "si no se administra correctamente. ¿ Desea continuar ?")))
            return;
        // The window is not reloaded, so it keeps showing the contract as inactive until it is
        // closed and opened again, which the message asks for.
        PagosAlquiler::HabilitarContrato(m_alquiler.idAlquiler);
        Mensajes::Informacion(QStringLiteral("Se habilitó el contrato, por favor cierre esta ventana y vuelvala a abrir."));
    });
}

void TFPagosAlquiler::ACancelarRescisionExecute()
{
    Ejecutar([this] {
        if (!Mensajes::Confirmar(QStringLiteral("¿ Confirma CANCELAR la rescisión del contrato ?"))) return;
        // As with enabling the contract, the change is stored but the window still shows the old
        // state, and the user is asked to reopen it.
        RescisionesABM::Eliminar(m_alquiler.idAlquiler);
        Mensajes::Informacion(QStringLiteral("Se canceló la rescisión, por favor cierre esta ventana y vuelvala a abrir."));
    });
}

// Unlike the two methods above, this one reloads the contract itself, so the cancelled state and
// its date appear once the message is closed.
void TFPagosAlquiler::ACancelarContratoExecute()
{
    Ejecutar([this] {
        if (!RegistroVentanas::AbrirDialogo(DialogosContratos::CancelarContrato, this, {.idAlquiler = m_alquiler.idAlquiler})) return;
        Mensajes::Informacion(QStringLiteral("Se canceló correctamente el contrato de alquiler."));
        Refrescar();
    });
}

// Opens the editor for a new contract, starting from this one's property code and tenant.
void TFPagosAlquiler::ARenovarContratoExecute()
{
    Ejecutar([this] {
        if (!RegistroVentanas::AbrirDialogo(DialogosContratos::AlquilerABM, this,
                                            {.modo = TModoAlquilerABM::Alta, .codigoInmueble = m_alquiler.Inmueble.Codigo,
                                             .idInquilino = m_alquiler.Inquilino.idPersona}))
            return;
        // The renewal is a separate contract, so nothing shown here is reloaded; only the change
        // is noted.
        m_huboCambios = true;
        Mensajes::Informacion(QStringLiteral("Se renovó correctamente el contrato de alquiler. Para ingresar al mismo, por favor cierre la "
                                             "ventana actual e ingrese al nuevo contrato"));
    });
}
