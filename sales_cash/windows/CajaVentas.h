#pragma once
// TFCajaVentas ("Resumen de Caja Ventas"): for a period, an entity and a
// currency, the money collected from sales, the instalments still owed and
// their totals per currency, with a printout and two spreadsheet exports.
// TFDivisionHonorarios ("División de Honorarios"): the fee pool of the
// general cash balance split among the entities that share profits, and a
// partner's withdrawal of its share through the cash dialog.
#include "base/CapaVentanas.h"
#include "sales_cash/rules/Caja.h"
#include "widgets/DialogoBase.h"
#include "widgets/FormBaseMDI.h"
#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class TConsultaLista;
class TDBSortGrid;

namespace GrillasCaja {
// A small grid of totals per currency ("Moneda", "Total").
QTableView *CrearTotales(QWidget *padre, QStandardItemModel **modelo);
void MostrarTotales(QStandardItemModel *modelo, const QList<Caja::TTotalMoneda> &totales);
// Opens a list grid on a cash book list.
void Abrir(TConsultaLista *lista, const Caja::TConsultaCaja &consulta);
// A date picker "dd/MM/yyyy".
QDateEdit *Fecha(const QDate &fecha, QWidget *padre);
// The spreadsheet export of a cash list (report variant: `titulo` in row 1,
// the grid's captions in row 3, the rows from row 4), proposing `nombre`;
// false when cancelled or refused (the message shown). The grid returns to
// its row.
// `avance` is told each row written.
bool Exportar(TConsultaLista *lista, TDBSortGrid *grilla, const QString &titulo, const QString &nombre,
              const std::function<void(int fila, int total)> &avance = {});
}

class TFCajaVentas : public TFFormBaseMDI {
    Q_OBJECT
public:
    explicit TFCajaVentas(QWidget *parent = nullptr);

    QDateEdit *DTPDesde, *DTPHasta;
    QComboBox *CBRecaudadora, *CBMoneda;
    QTabWidget *PCSolapas;
    TConsultaLista *qPagosVenta, *qPagosPendientes;
    TDBSortGrid *DBGPagos, *DBGPendientes;
    QStandardItemModel *mTotalPagos, *mTotalPendientes, *mTotalEsperado;
    TDMCaja Caja;

    void AProcesarExecute();
    void AImprimirExecute();
    void AVerDetallesVentaExecute();
    void AVerDetallesCobroPendienteExecute();
    void AExportarPagosExecute();
    void AExportarCobrosExecute();

private:
    void VerVenta(TConsultaLista *lista, TDBSortGrid *grilla);
};

class TFDivisionHonorarios : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFDivisionHonorarios(QWidget *parent = nullptr);
    // The text shown as the pool and the balance whose split the grid shows.
    void Inicializar(const QString &totalTexto, TDMCaja &caja);
    // The general window's filters, kept to reopen the balance after a withdrawal.
    void SetFiltros(int idRecaudadora, int idTipoGastoContrato, bool depositadoEnBanco, bool consideraFechas, const QDate &desde,
                    const QDate &hasta);

    QLabel *LHonorarios;
    QTableView *DBGDivision;
    QStandardItemModel *mDivision;
    QPushButton *BRetirarFondo;

    void ARetirarFondoExecute();

private:
    void Mostrar();
    TDMCaja *m_caja = nullptr;
    Caja::TFiltroBalance m_filtro;
};
