#pragma once
// The price adjustments of a sale: the history (TFHistorialDeAjustesVentas),
// one adjustment new or shown (TFAjustePrecioVentaABM) with its chain of
// lines (TFAjustePrecioVentaDetABM) and the preview of the new instalment
// amounts before it is confirmed.
#include "base/CapaVentanas.h"
#include "sales_cash/rules/AjustePrecioVentaABM.h"
#include "widgets/DialogoBase.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QTabWidget;
class QToolBar;
class QTableWidget;
class TZupelEdit;
class TZupelFloatEdit;
class TZupelMemo;

class TFHistorialDeAjustesVentas : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFHistorialDeAjustesVentas(QWidget *parent = nullptr);
    // permitirNuevo: the sale still owes.
    void Abrir(int idVenta, bool permitirNuevo);

    QTableWidget *Grilla;
    QLabel *LVacio;
    QAction *ANuevo;

    void ANuevoExecute();
    void AVerExecute();

private:
    void Refrescar();
    int m_idVenta = 0;
    QList<AjustePrecioVentaABM::TAjuste> m_ajustes;
};

class TFAjustePrecioVentaABM : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFAjustePrecioVentaABM(QWidget *parent = nullptr);
    // New: an adjustment of the sale; shown: a stored one.
    void Inicializar(TModoAjustePrecioVentaABM modo, int idAjuste, int idVenta);

    QDateEdit *DTPFecha;
    TZupelFloatEdit *FEOrigen, *FEFinal, *FECotizacion;
    QComboBox *CBMonedaRef;
    QTableWidget *GLineas, *GVista;
    QLabel *LFinal, *LCuotas, *LPorCuota;
    TZupelMemo *MObs;
    // "Datos del ajuste", "Detalle de ajustes aplicados" (the lines and
    // their "Agregar" and "Eliminar"), "Observaciones", and the preview.
    QTabWidget *Paginas;
    QToolBar *BarraLineas;
    int PaginaVista = -1;
    QAction *AAgregarLinea, *AEliminarLinea, *AGenerar;

    void AAgregarLineaExecute();
    void AEliminarLineaExecute();
    void AGenerarExecute();
    void AAceptarExecute() override;

private:
    void MostrarLineas();
    TModoAjustePrecioVentaABM m_modo = TModoAjustePrecioVentaABM::Alta;
    int m_idVenta = 0;
    QList<AjustePrecioVentaABM::TLinea> m_lineas;
    bool m_vista = false;
};

class TFAjustePrecioVentaDetABM : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFAjustePrecioVentaDetABM(QWidget *parent = nullptr);
    void Inicializar(Currency valorBase);
    AjustePrecioVentaABM::TLinea Linea() const;

    TZupelEdit *EConcepto;
    TZupelFloatEdit *FEBase, *FEPorcentaje, *FEFinal;

    void AAceptarExecute() override;
};
