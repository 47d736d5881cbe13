#pragma once
// TFEgresosConsorciosABM: the expenses of one condominium, unsettled ones by
// default, with their totals. Every change is written at once; the window
// has only "Cerrar".
#include "base/CapaVentanas.h"
#include "condominiums/rules/EgresosConsorciosABM.h"
#include "widgets/FormBase.h"
#include <memory>

class QCheckBox;
class QLabel;
class QMenu;
class TDBSortGrid;

class TFEgresosConsorciosABM : public TFFormBase {
    Q_OBJECT
public:
    explicit TFEgresosConsorciosABM(QWidget *parent = nullptr);
    ~TFEgresosConsorciosABM() override;

    // The mode letter is kept and passed on when the list reloads. Raises
    // EZupel when the condominium cannot be read.
    void Inicializar(TModoEgresosConsorciosABM modo, int idConsorcio);
    // Reloads with the expenses dated from desde to hasta (both included).
    void FiltrarPorPeriodo(const QDate &desde, const QDate &hasta);
    // Creates, initialises and shows the window; true when it wrote anything.
    static bool Abrir(QWidget *padre, TModoEgresosConsorciosABM modo, int idConsorcio);
    bool HuboCambios() const { return m_cambios; }
    TFilasEnCache &Lista() { return *m_lista; }

    QLabel *LConsorcio, *LDireccion;
    QCheckBox *CBSoloNoLiquidados;
    TDBSortGrid *DBGGastos;
    QLabel *LTotalComunes, *LTotalExtra, *LTotalFondo, *LTotalOtros, *LTotalGastos;
    QAction *AAgregar, *AModificar, *AEliminar, *AEliminarTodos, *ACargarUltima;
    QMenu *PopupMenu;

    void AAgregarExecute();
    void AModificarExecute();
    void AEliminarExecute();
    void AEliminarTodosExecute();
    void ACargarUltimaExecute();

private:
    void Recargar();
    void CalcularTotales();
    int FilaActual() const;
    // Runs a write; false (after saying why) when it failed.
    bool Escribir(const std::function<void()> &escribir);

    TModoEgresosConsorciosABM m_modo = TModoEgresosConsorciosABM::Detalle;
    EgresosConsorciosABM::TFiltro m_filtro;
    std::unique_ptr<TFilasEnCache> m_lista;
    bool m_cambios = false;
};
