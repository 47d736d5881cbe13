/*
 * Lists the active rental alarms of the user's company and opens the contract behind a row. The
 * constructor cuts the base report window down to what such a list needs.
 * AConfigurarInformeExecute sets the query, columns and search fields, and must run before
 * AProcesarExecute, which fills in the company and opens the query. Viewing a row's details ends
 * by running the query again.
 */
#include "contracts/windows/InformeAlarmasAlquiler.h"
#include "contracts/rules/AlarmasDeAlquiler.h"
#include "session/Globales.h"
#include "contracts/rules/Dialogos.h"
#include "windows/RegistroVentanas.h"
#include <QDateEdit>
#include <QLabel>
#include <QMenu>

namespace {
constexpr auto EditorDeContratos = DialogosContratos::AlquilerABM;

constexpr auto PagosDelContrato = DialogosPosteriores::PagosAlquiler;
}

// One registered window is enough; the registry is asked at each call, not once.
bool TFInformeAlarmasAlquiler::PuedeVerDetalles()
{
    return RegistroVentanas::DialogoRegistrado(PagosDelContrato) || RegistroVentanas::DialogoRegistrado(EditorDeContratos);
}

TFInformeAlarmasAlquiler::TFInformeAlarmasAlquiler(QWidget *parent) : TFFormBaseInforme(parent)
{
    // Active alarms have no date: the range, totals, process and print go.
    if (auto *rango = dtpFechaDesde->parentWidget()) rango->hide();
    PTotales->hide();
    TB_Procesar->hide();
    TB_Imprimir->hide();
    for (QAction *a : {AShowBusqueda, AImprimir, AGuardarPDF}) PMGrilla->removeAction(a);
    AVerDetalles = new QAction(QStringLiteral("Ver detalles "), this);
    connect(AVerDetalles, &QAction::triggered, this, [this] { AVerDetallesExecute(); });
    // Puts the entry at the top of the menu. On an empty menu value(0) is null, and insertAction()
    // then appends.
    PMGrilla->insertAction(PMGrilla->actions().value(0), AVerDetalles);
    connect(DBSGInforme, &QAbstractItemView::doubleClicked, this, [this] { AVerDetallesExecute(); });
    AVerDetalles->setEnabled(PuedeVerDetalles());
}

void TFInformeAlarmasAlquiler::AConfigurarInformeExecute()
{
    setWindowTitle(QStringLiteral("Listado de alarmas de alquiler activas"));
    SetTitulo(QStringLiteral("Listado de alarmas de alquiler activas"));
    TituloListado = QStringLiteral("Listado de alarmas de alquiler activas");
    qInforme->Plantilla().SetSQL(InformeAlarmasAlquiler::SQLInforme());
    DBSGInforme->SetColumnas({{QStringLiteral("Numcarpeta"), QStringLiteral("Nro Carpeta"), 80, TTipoColumna::Entero},
                              {QStringLiteral("Inquilino"), QStringLiteral("Inquilino"), 220},
                              {QStringLiteral("Alarma"), QStringLiteral("Alarma"), 180},
                              {QStringLiteral("Descripcion"), QStringLiteral("Descripción"), 320}});
    // The two lists pair up by position: "P.Nombre" is offered as "Inquilino". The prefixes must
    // match table aliases in the report's SQL.
    CamposBusqueda = {QStringLiteral("P.Nombre"), QStringLiteral("G.descripcion")};
    DescripcionesBusqueda = {QStringLiteral("Inquilino"), QStringLiteral("Alarma")};
    CampoBusqueda = CamposBusqueda.first();
}

void TFInformeAlarmasAlquiler::AProcesarExecute()
{
    qInforme->Plantilla().SetParametro(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa);
    Abrir();
}

void TFInformeAlarmasAlquiler::AVerDetallesExecute()
{
    const int fila = DBSGInforme->FilaActual();
    if (qInforme->EstaVacia() || fila < 0) {
        MensajeInformacion(QStringLiteral("No se seleccionó ninguna alarma."));
        return;
    }
    // Needed although the action is disabled in this case: a double click calls this method
    // directly, without passing through the action.
    if (!PuedeVerDetalles()) return;
    const int idAlquiler = qInforme->Valor(fila, QStringLiteral("idAlquiler")).toInt();
    // The payments window is preferred and opens with its alarms shown; the contract editor, in
    // detail mode, is the fallback.
    if (RegistroVentanas::DialogoRegistrado(PagosDelContrato))
        RegistroVentanas::AbrirDialogo(PagosDelContrato, this, {.idAlquiler = idAlquiler, .mostrarAlarmas = true});
    else RegistroVentanas::AbrirDialogo(EditorDeContratos, this, {.modo = TModoAlquilerABM::Detalle, .idAlquiler = idAlquiler});
    // The alarms may have changed there: reload, staying on the same row.
    GuardarPosicion(DBSGInforme);
    AProcesarExecute();
    RestaurarPosicion(DBSGInforme);
}
