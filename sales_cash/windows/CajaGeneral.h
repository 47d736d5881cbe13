#pragma once
// TFCajaGeneral ("Resumen General de Caja "): for a period (or the whole
// history) and an entity, every money movement of the agency, the rental
// cash balance with its entries and exits, the rental and sales totals and
// fees, and the extra entries and exits; the balance detail
// (TFDetalleBalance), the fee split, four printouts and the export of the
// movements. Every figure is read again on every change of a filter.
//
// Ctrl+Shift+F12 shows the rental totals net of the owner settlements
// instead of the owner payouts (the alternative view); Ctrl+Shift+F11
// goes back. Each opening starts on the ordinary view.
#include "base/CapaVentanas.h"
#include "sales_cash/rules/Caja.h"
#include "report/Reporte.h"
#include "widgets/DialogoBase.h"
#include "widgets/FormBaseMDI.h"
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QVBoxLayout;
class TConsultaLista;
class TDBSortGrid;
class TFImpresionEntradasYSalidas;

class TFCajaGeneral : public TFFormBaseMDI {
    Q_OBJECT
public:
    explicit TFCajaGeneral(QWidget *parent = nullptr);

    QCheckBox *CBConsideraFechas, *CBDepositosEnBanco;
    QLabel *LDesde, *LHasta;
    QDateEdit *DTPDesde, *DTPHasta;
    QComboBox *CBRecaudadora, *CBTipoGasto;
    QCheckBox *CBPresupuestos, *CBAlquileres, *CBGastos, *CBFueraDeMes, *CBES, *CBLiquidaciones, *CBAlquileresTmp;
    QTabWidget *PCSolapas;
    QWidget *TSTotales, *TSEntradasSalidas, *TSBalance, *TSMovimientos;
    // Totales
    QLabel *LEntradasES, *LSalidasES, *LTotalES;
    QStandardItemModel *mRecaudacionAlq, *mRecaudacionVentas, *mHonorariosAlq, *mHonorariosVentas;
    QPushButton *BImprimirTotales;
    // Entradas y Salidas
    TConsultaLista *qEntradasYSalidas;
    TDBSortGrid *DBGEntradasYSalidas;
    // Balance
    QStandardItemModel *mEntradas, *mSalidas;
    QTableView *DBGEntradas, *DBGSalidas;
    QLabel *LTotalEntradas, *LTotalSalidas, *LTotalBalance;
    // Todos los movimientos
    TConsultaLista *qMovimientos;
    TDBSortGrid *DBGMovimientos;
    QLabel *LTotalMovimientos;
    QWidget *PProcesando; // shown while exporting
    QProgressBar *gProgreso;
    QFrame *PCajaAlquileres;
    QAction *ACajaLegal, *ACajaPresupuesto;
    TDMCaja Caja;

    bool VistaAlternativa() const { return m_alternativa; }
    Caja::TFiltroMovimientos Filtro() const;

    void AProcesarExecute();
    void AImprimirTotalesExecute();
    void AImprimirEntradasYSalidasExecute();
    void AImprimirBalanceExecute();
    void AImprimirAllMovimientosExecute();
    void AExportarAllMovimientosExecute();
    void AVerDetallesBalanceExecute(bool salidas);
    void ADivisionHonorariosExecute();
    void SetVista(bool alternativa);

    // The printouts, laid out as the window would preview them.
    TDocumentoImp DocumentoTotales() const;
    TDocumentoImp DocumentoBalance() const;
    std::unique_ptr<TFImpresionEntradasYSalidas> DocumentoEntradasYSalidas() const;

private:
    // The window's parts, built in this order (it is the tab order).
    void CrearFiltros(QVBoxLayout *raiz);
    void CrearIncluir(QVBoxLayout *raiz);
    void CrearMarcaCajaAlquileres(QVBoxLayout *raiz);
    void CrearSolapaTotales();
    void CrearSolapaEntradasSalidas();
    void CrearSolapaBalance();
    void CrearGrillasBalance(QVBoxLayout *v);
    void CrearTotalesBalance(QVBoxLayout *v);
    void CrearBotonesBalance(QVBoxLayout *v);
    void CrearSolapaMovimientos();
    void CrearProcesando(QVBoxLayout *v);
    void CrearAtajos();
    void ConectarFiltros();

    void AplicarSolapas();
    void CargarSolapas();
    int IdRecaudadora() const;
    // The filter of the "Totales" and "Entradas y Salidas" tabs: the entity,
    // every currency, and the window's dates or the whole history.
    Caja::TFiltroCaja FiltroSolapas() const;
    bool m_alternativa = false;
};

class TFDetalleBalance : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFDetalleBalance(QWidget *parent = nullptr);
    // The balance read by the window; each side starts on its given line.
    void Inicializar(TDMCaja &caja, int codigoEntrada, int codigoSalida);

    QListWidget *LBEntradas, *LBSalidas;
    TConsultaLista *qDetalleEntradas, *qDetalleSalidas;
    TDBSortGrid *DBGDetalleEntradas, *DBGDetalleSalidas;
    QLabel *LTotalEntrada, *LTotalSalida;

    void MostrarLinea(bool salidas);
    void Imprimir(bool salidas);

private:
    TDMCaja *m_caja = nullptr;
};
