#pragma once
// TFDeudaPorAlquiler ("Listado de deudas por alquiler"): the debt of every
// contract a contract filter selects, latest start first, with the running
// totals. "Procesar" warns, asks for the filter and computes the whole list
// at once (one load, no message pumping), so closing the window or pressing
// "Procesar" again while it runs cannot reach a half-built list. The owner
// side's debt shows only while the owners' subsystem answers it; it is asked
// a chunk of contracts at a time, and the progress bar, which repaints
// itself, moves after each chunk.
#include "base/CapaVentanas.h"
#include "collections/rules/DeudaPorAlquiler.h"
#include "widgets/FormBaseMDI.h"
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QSortFilterProxyModel;
class QStandardItemModel;
class TDBSortGrid;

class TFDeudaPorAlquiler : public TFFormBaseMDI {
    Q_OBJECT
public:
    explicit TFDeudaPorAlquiler(QWidget *parent = nullptr);

    enum Columna { FechaInicio, FechaFin, Inmueble, Inquilino, Propietario, DeudaInquilino, DeudaPropietario, MontoAlquiler };

    QCheckBox *CBInquilinos, *CBPropietarios;
    QLabel *LProcesados, *LDeudaInquilinos, *LDeudaPropietarios;
    QProgressBar *gProgreso;
    QLineEdit *EBuscar;
    TDBSortGrid *Grilla;
    QAction *AProcesar, *AImprimir, *AVerDetallesAlquiler, *AVerDetalleDeuda, *AVerDeudaPropietario;
    QMenu *PMGrilla;

    // The window's filter record, kept between runs.
    Alquileres::TFiltrosAlquileres Filtro = DeudaPorAlquiler::FiltroInicial();
    // Asks for the filter (the contract filter dialog); replaceable.
    std::function<std::optional<Alquileres::TFiltrosAlquileres>(const Alquileres::TFiltrosAlquileres &)> ElegirFiltro;

    void AProcesarExecute();
    void AImprimirExecute();
    void AVerDetallesAlquilerExecute();
    void AVerDetalleDeudaExecute();
    // The owner's debt detail on the row's owner and contract.
    void AVerDeudaPropietarioExecute();
    const std::vector<DeudaPorAlquiler::TFila> &Filas() const { return m_filas; }
    int FilaElegida() const; // index into Filas(), -1 when none

private:
    void Mostrar();
    void MostrarColumnas();
    QStandardItemModel *m_modelo;
    QSortFilterProxyModel *m_filtro;
    std::vector<DeudaPorAlquiler::TFila> m_filas;
    bool m_procesando = false;
};
