/*
 * Lists the fee invoices of a date range and starts the work on them. AConfigurarInformeExecute
 * sets the query, columns and dates; AProcesarExecute then passes the dates as parameters and
 * opens the query, and qInformeAfterOpen refreshes the totals strip. Creating or deleting an
 * invoice ends in AProcesarExecute, so the list is read again, while viewing one only restores the
 * grid position.
 */
#include "owners/windows/FacturacionPropietarios.h"
#include "base/Fallos.h"
#include "owners/windows/FacturacionPropietarioABM.h"
#include "owners/windows/FacturacionPropietariosImp.h"
#include "owners/rules/FacturacionPropietarios.h"
#include "collections/rules/PagosAlquiler.h"
#include "base/Error.h"
#include "base/Fabricante.h"
#include "db/ConsultaLista.h"
#include "widgets/Escritorio.h"
#include "widgets/Escritura.h"
#include "widgets/Impresion.h"
#include "widgets/Guardado.h"
#include "widgets/Mensajes.h"
#include "widgets/VistaPrevia.h"
#include <QBoxLayout>
#include <QDateEdit>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolBar>

namespace FP = FacturacionPropietarios;

namespace {
// Serves as window title and as title of the listing; the heading inside the window has its own
// text.
const QString TituloInforme = QStringLiteral("Liquidación de honorarios");
}

// The base is constructed before the members, so its PTotales panel exists by the time Totales
// takes it.
TFFacturacionPropietarios::TFFacturacionPropietarios(QWidget *parent) : TFFormBaseInforme(parent), Totales(PTotales)
{

    ANuevaFacturacion = new QAction(QStringLiteral("Nueva Facturación"), this);
    AVerDetalle = new QAction(QStringLiteral("Ver Detalle"), this);
    AEliminar = new QAction(QStringLiteral("Eliminar"), this);
    AIrAfip = new QAction(QStringLiteral("Ir a la Web de AFIP ( facturación electrónica) "), this);
    connect(ANuevaFacturacion, &QAction::triggered, this, [this] { ANuevaFacturacionExecute(); });
    connect(AVerDetalle, &QAction::triggered, this, [this] { AVerDetalleExecute(); });
    connect(AEliminar, &QAction::triggered, this, [this] { AEliminarExecute(); });
    connect(AIrAfip, &QAction::triggered, this, [this] { AIrAfipExecute(); });
    // Marks the two actions that change data; viewing and opening the web page are left out.
    Escritura::Marcar({ANuevaFacturacion, AEliminar});
    auto *barra = new QToolBar(Cuerpo());
    barra->addActions({ANuevaFacturacion, AVerDetalle, AEliminar, AIrAfip});
    if (auto *raiz = qobject_cast<QVBoxLayout *>(Cuerpo()->layout())) raiz->insertWidget(0, barra);
    const QList<QAction *> primeras = PMGrilla->actions();
    // The actions go before the first entry of the grid's menu. If the menu is empty, value(0)
    // gives a null pointer and Qt appends them instead.
    PMGrilla->insertActions(primeras.value(0), {ANuevaFacturacion, AVerDetalle, AEliminar});
    connect(DBSGInforme, &QAbstractItemView::doubleClicked, this, [this] { AVerDetalleExecute(); });
    const auto recargar = [this] {
        if (qInforme->Plantilla().SQL().isEmpty()) return; // not configured yet: the first show runs it
        AProcesarExecute();
    };
    connect(dtpFechaDesde, &QDateEdit::dateChanged, this, recargar);
    connect(dtpFechaHasta, &QDateEdit::dateChanged, this, recargar);
}

void TFFacturacionPropietarios::AConfigurarInformeExecute()
{
    setWindowTitle(TituloInforme);
    SetTitulo(QStringLiteral("Listado de facturacion de honorarios"));
    TituloListado = TituloInforme;
    qInforme->Plantilla().SetSQL(FP::SQLLista());
    const QDate hoy = QDate::currentDate();
    // The query text is already set at this point, so the check in the constructor's reload
    // function would no longer stop it; without the blockers each setDate that changes a date
    // would run the query during configuration.
    const QSignalBlocker b1(dtpFechaDesde), b2(dtpFechaHasta);
    dtpFechaDesde->setDate(QDate(hoy.year(), hoy.month(), 1));
    // The range is the whole current month: on 15 February 2024 it runs from the 1st to the 29th.
    dtpFechaHasta->setDate(QDate(hoy.year(), hoy.month(), hoy.daysInMonth()));
    DBSGInforme->SetColumnas({{QStringLiteral("Fecha"), QStringLiteral("Fecha"), 80, TTipoColumna::Fecha},
                              {QStringLiteral("Propietario"), QStringLiteral("Propietario"), 180},
                              {QStringLiteral("Inmueble"), QStringLiteral("Inmueble"), 260},
                              {QStringLiteral("Total"), QStringLiteral("Total"), 90, TTipoColumna::Importe},
                              {QStringLiteral("Moneda"), QStringLiteral("Moneda"), 80},
                              {QStringLiteral("Comprobante"), QStringLiteral("Comprobante"), 110}});
    CamposBusqueda = FP::CamposBusqueda();
    DescripcionesBusqueda = FP::DescripcionesBusqueda();
    // Searching starts on the first field, so the list of search fields must not be empty.
    CampoBusqueda = CamposBusqueda.first();
}

void TFFacturacionPropietarios::AProcesarExecute()
{
    // The dates are read from the editors on every run, so a reload after a save or a deletion
    // keeps the range on screen.
    const QVariantMap p = FP::ParametrosLista(dtpFechaDesde->date(), dtpFechaHasta->date());
    for (auto it = p.begin(); it != p.end(); ++it) qInforme->Plantilla().SetParametro(it.key(), it.value());
    Abrir();
}

void TFFacturacionPropietarios::qInformeAfterOpen()
{
    // The base handles the opened query first; the totals are then taken from its "Total" column.
    TFFormBaseInforme::qInformeAfterOpen();
    Totales.Mostrar(*qInforme, QStringLiteral("Total"));
}

int TFFacturacionPropietarios::IdFacturaActual() const
{
    const int fila = DBSGInforme->FilaActual();
    if (qInforme->EstaVacia() || fila < 0) return 0;
    // The id is not among the grid's columns, so it is read from the query at the same row.
    return qInforme->Valor(fila, QStringLiteral("idFactura")).toInt();
}

void TFFacturacionPropietarios::AImprimirExecute()
{
    Impresion::ConAvisoDeError([&] {
        // Asks for all the rows before the report is built, so that printing does not depend on
        // how far the list has been read.
        qInforme->LeerHasta(INT_MAX);
        TFFacturacionPropietariosImp imp(*qInforme, dtpFechaDesde->date(), dtpFechaHasta->date());
        Impresion::VistaPrevia(imp.Preparar(), this);
    });
}

void TFFacturacionPropietarios::ANuevaFacturacionExecute()
{
    try {
        TFFacturacionPropietarioABM d(this);
        d.Inicializar(TModoFacturacionPropietarioABM::Alta);
        // A cancelled dialog leaves the list as it is; only an accepted one reaches the reload
        // below.
        if (d.exec() != QDialog::Accepted) return;
    } catch (const std::exception &e) {
        return Mensajes::Error(FalloDeOperacion(e));
    }
    AProcesarExecute();
}

void TFFacturacionPropietarios::AVerDetalleExecute()
{
    const int id = IdFacturaActual();
    if (id <= 0) return Mensajes::Informacion(QStringLiteral("No seleccinó ninguna factura."));
    // The position is restored after an error too, since the catch below does not return.
    GuardarPosicion(DBSGInforme);
    try {
        TFFacturacionPropietarioABM d(this);
        d.MostrarFactura(id);
        d.exec();
    } catch (const std::exception &e) {
        Mensajes::Error(QString::fromStdString(e.what()));
    }
    RestaurarPosicion(DBSGInforme);
}

void TFFacturacionPropietarios::AEliminarExecute()
{
    const int id = IdFacturaActual();
    // Without a current invoice nothing happens, not even a message, unlike in AVerDetalleExecute.
    if (id <= 0) return;
    if (!Mensajes::Confirmar(QStringLiteral("¿ Realmente desea ELIMINAR la Facturación seleccionada ?"))) return;
    // The id is captured by value, so the deletion applies to the invoice that was confirmed,
    // whatever row is current later. The reload is handed over as a callback instead of being
    // called here.
    Guardado::Guardar([id] { PagosAlquiler::EliminarFacturacion(id); },
                      {.recargar = [this] { AProcesarExecute(); },
                       .aviso = QStringLiteral("Se eliminó correctamente la facturación al propietario.")});
}

void TFFacturacionPropietarios::AIrAfipExecute()
{
    // An address that is not configured gets a message naming the setting. One that is refused by
    // the check and one that the desktop fails to open both end in the last message.
    const QString url = FP::UrlAfip();
    if (url.isEmpty())
        return Mensajes::Informacion(Fabricante::NoConfigurado(QStringLiteral("la página de facturación electrónica de la AFIP"), QStringLiteral("UrlAfip")));
    // Only an https address reaches the desktop.
    if (FP::UrlAfipValida(url) && Escritorio::AbrirEnlace(url)) return;
    Mensajes::Informacion(QStringLiteral("No fue posible acceder a la AFIP, ")
                          + Fabricante::Indicacion(QStringLiteral("por favor ingrese a %1 para más información")));
}
