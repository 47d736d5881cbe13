#pragma once
// TFPagosAlquiler ("Detalle de pagos del contrato de locación"): one
// contract's header figures and every tenant payment registered for it, and
// the start of each operation on the contract's money. The owner side's
// entries are contributed by the owners' subsystem (AportesCobranzas) and
// show only while contributed.
#include "base/CapaVentanas.h"
#include "collections/rules/DialogosCobranzas.h"
#include "collections/rules/PagosAlquiler.h"
#include "contracts/rules/Alquiler.h"
#include "report/Reporte.h"
#include "widgets/DialogoBase.h"
#include <QStyledItemDelegate>
#include <utility>
#include <vector>

class QLabel;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QTableWidget;

// Red for a payment that still owes, green otherwise; the first column
// draws the payment's state mark.
class TPintorPagos : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

class TFPagosAlquiler : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFPagosAlquiler(QWidget *parent = nullptr);

    void Inicializar(int idAlquiler);
    bool GetHuboCambios() const { return m_huboCambios; }
    // The contract's alarms at once, without showing this window.
    void MostrarAlarmas();
    void CargarPagos(bool huboCambios);
    void Refrescar();

    const QList<TFilaPagoAlquiler> &Pagos() const { return m_pagos; }
    const TAlquiler &Alquiler() const { return m_alquiler; }
    int FilaActual() const;
    // The registered payments' printout with the contract's header, ready
    // for the preview.
    TDocumentoImp DocumentoPagos() const;
    void SeleccionarFila(int fila);

    QLabel *LProxVto, *LDeuda, *LInmueble, *LInquilino, *LPropietario, *LPrecioAlq, *LMoneda, *LFechaInicio,
        *LDuracion, *LMeses, *LFechaFin, *LRescinde, *LEstado, *LSinPagos, *LLeyenda;
    QTableWidget *DBSGPagos;
    QWidget *PProcesando;
    QProgressBar *gProgreso;
    QPushButton *BNuevoPago, *BModificarPago, *BEliminarPago;
    // The red "ALQUILER CON DEUDA" banner and the debt's "ver detalles":
    // both open the tenant's debt detail, as its menu entry does.
    QPushButton *PAlquilerVencido, *LVerDetallesDeuda;
    QMenuBar *Menu;
    QMenu *PMPagos;

    QAction *ANuevoPago, *AModificarPago, *AEliminarPago, *AVerDetalle, *APagosACuenta, *AMarcarPagadoPorInquilino,
        *AGeneradorDePagos, *AEliminarTodosLosPagos, *AHabilitarContrato, *ACancelarRescision, *ARenovarContrato,
        *ACancelarContrato, *ARenegociaciones, *ARescision, *AModificarDiaVto, *AAlarmasAlquiler, *ADetallesDeContrato,
        *AModificarContrato, *APagosDelContrato, *AAjusteDePrecios, *ADetalleDelInmueble, *AModificarInmueble,
        *AVerGastosFijosInmueble, *AVerInquilino, *AVerPropietario, *AConceptosProgramadosInquilino, *AVerAdelantosDeAlquiler,
        *AVerDetalleDueda, *ATitularidadDeServicios, *AConfiguracion, *AImprimirComprobanteGenerico, *AImprimir;
    // Owner side.
    QAction *ALiquidarAProp, *AVerPagoAPropietario, *AVerDetallesLiquidacion, *AEliminarPagoAProp, *AFacturarHonorarios,
        *ANuevaLiquidacion, *ADetalleDeudaPropietario, *AmodificarComision, *AConceptosProgramadosPropietario,
        *AAlarmasDeLiquidacion, *AGenerarLiquidacionPrevia, *AGenerarLiquidacionesPreviasSeleccionadas;

    void ANuevoPagoExecute();
    void AModificarPagoExecute();
    void AEliminarPagoExecute();
    void AVerDetalleExecute();
    void AMarcarPagadoPorInquilinoExecute();
    void APagosACuentaExecute();
    void AGeneradorDePagosExecute();
    void AEliminarTodosLosPagosExecute();
    void AEliminarPagoAPropExecute();
    // Previous owner settlements (months the owner was already paid outside
    // the system), each saved without a window: the selected row; the
    // selected rows after a confirmation; every row after the generator.
    void AGenerarLiquidacionPreviaExecute();
    void AGenerarLiquidacionesPreviasSeleccionadasExecute();
    void AHabilitarContratoExecute();
    void ACancelarRescisionExecute();
    void ACancelarContratoExecute();
    void ARenovarContratoExecute();

private:
    void CrearAcciones();
    // An action of the window's menus, run through Ejecutar; `escribe` marks
    // it as one the read-only secondary disables.
    QAction *Accion(const QString &texto, std::function<void()> f, bool escribe = false);
    void CrearAccionesDePagos();
    void CrearAccionesDeContrato();
    void CrearAccionesDeInmuebleYPersonas();
    void CrearAccionesVarias();
    void CrearAccionesDePropietario();
    void CrearMenus();
    void MostrarDatosContrato();
    void AplicarEstadoContrato();
    void AplicarModoLectura();
    void AplicarEntradasPropietario();
    void HabilitarMenuPagos();
    // Runs an action through the saving helper: any failure is shown, none escapes.
    void Ejecutar(const std::function<void()> &accion);
    const TFilaPagoAlquiler *Seleccionado() const;
    int IdPropietario() const;
    void AbrirPago(TModoPagoAlquilerABM modo, int idPago, bool recargarTodo);
    // The previous settlements of the rows not yet paid out, with the
    // progress; the first failure stops the walk and reaches the caller,
    // the list reloaded either way.
    void GenerarLiquidacionesPrevias(const QList<TFilaPagoAlquiler> &filas);
    // An action in a place the subsystem above fills (AportesCobranzas),
    // hidden while it is empty; run on the contract and the selected row.
    QAction *Aportada(const QString &lugar);
    void EjecutarAporte(const QString &lugar);

    TAlquiler m_alquiler;
    QList<TFilaPagoAlquiler> m_pagos;
    bool m_huboCambios = false;
    std::vector<std::pair<QAction *, QString>> m_aportadas; // each contributed action and its place
    QList<QAction *> m_otras;                                // contributed actions without a place of their own
};
