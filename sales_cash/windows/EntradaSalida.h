#pragma once
// TFEntradaSalida ("Entradas y Salidas de Caja"): the company's extra cash
// movements of a period, entries and exits side by side, of one collecting
// entity or of all, with their totals. Entries and exits are added, changed
// and deleted through the cash dialog; a movement of a closed cash is only
// printed. On the read-only secondary the six write buttons stay off.
#include "base/CapaVentanas.h"
#include "ledger/rules/DialogosCaja.h"
#include "ledger/rules/EntradaSalida.h"
#include "sales_cash/windows/ImpresionEntradasYSalidas.h"
#include "widgets/FormBaseMDI.h"
#include <memory>

class QComboBox;
class QDateEdit;
class QLabel;
class QMenu;
class QPushButton;
class TConsultaLista;
class TDBSortGrid;
class TFImpresionGenerica;

class TFEntradaSalida : public TFFormBaseMDI {
    Q_OBJECT
public:
    explicit TFEntradaSalida(QWidget *parent = nullptr);

    QDateEdit *DTPDesde, *DTPHasta;
    QComboBox *CBRecaudadora;
    TConsultaLista *qEntradas, *qSalidas;
    TDBSortGrid *DBGEntradas, *DBGSalidas;
    QPushButton *BAgregarEntrada, *BModificarEntrada, *BEliminarEntrada;
    QPushButton *BAgregarSalida, *BModificarSalida, *BEliminarSalida;
    QPushButton *BImprimirListado;
    QLabel *LEntradas, *LSalidas, *LTotal, *LAyuda;

    // Reloads both lists and the totals with the dates and entity chosen.
    void AProcesarExecute();
    // The actions of one list, 'E' entries or 'S' exits, on its current row.
    void Agregar(QChar tipo);
    void Modificar(QChar tipo);
    void Eliminar(QChar tipo);
    void Imprimir(QChar tipo);
    void AImprimirListadoExecute();
    void AAyudaExecute();

    EntradaSalida::TFiltroCaja Filtro() const;
    // The receipt dialog of the current row of a list, filled (nullptr on an empty list).
    std::unique_ptr<TFImpresionGenerica> ReciboDeFila(QChar tipo);
    // The listing of what the window shows, laid out.
    std::unique_ptr<TFImpresionEntradasYSalidas> Listado() const;

protected:
    // The lists load when the window first shows.
    void FormShowPrimeraVez() override;

private:
    QWidget *CrearLista(QChar tipo);
    TConsultaLista *Lista(QChar tipo) const { return tipo == EntradaSalida::Salida ? qSalidas : qEntradas; }
    TDBSortGrid *Grilla(QChar tipo) const { return tipo == EntradaSalida::Salida ? DBGSalidas : DBGEntradas; }
    // The id of a list's current row, 0 when the list is empty; whether it is closed.
    int IdActual(QChar tipo, bool *cerrada = nullptr) const;
    void AbrirDialogo(TModoEntradaSalidaABM modo, QChar tipo, int idRecaudadora, int id);
};
