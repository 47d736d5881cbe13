#pragma once
// TFHistorialRenegociaciones: a contract's current economic terms, the terms
// each renegotiation replaced, and the start of a new negotiation. For an
// ended contract, or when opened read-only from the contract editor, only
// the history is shown.
#include "base/CapaVentanas.h"
#include "contracts/rules/Dialogos.h"
#include "widgets/DialogoBase.h"
#include "contracts/rules/Alquiler.h"
#include "contracts/rules/HistorialRenegociaciones.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;

class TFHistorialRenegociaciones : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    // Opens the window on its start values; the answer when accepted.
    static std::optional<TSinDatos> Abrir(QWidget *padre, const TInicioHistorialRenegociaciones &inicio);
    explicit TFHistorialRenegociaciones(QWidget *parent = nullptr);

    // Loads the contract (owned by the window) and its history.
    void Inicializar(int idAlquiler);
    // The contract editor's use: no buttons.
    void SoloLectura();

    QGroupBox *GBNegociacionActual;
    QLabel *LInmueble, *LPropietario, *LInquilino;
    QLabel *LMontoAlquiler, *LComision, *LFacturable, *LAjuste, *LMontoComision, *LTotalComision, *LTope, *LMontoAFacturar;
    QTableView *DBGHistorial;
    QPushButton *BNuevaNegociacion, *BEliminarNegociacion;

    void ANuevaNegociacionExecute();
    void AEliminarNegociacionExecute();
    const TAlquiler &Alquiler() const { return m_alquiler; }
    int FilasHistorial() const;

private:
    void MostrarTerminos();
    void CargarHistorial();
    bool AplicaTope() const;

    TAlquiler m_alquiler;
    QStandardItemModel *m_historial;
    QList<HistorialRenegociaciones::TFilaHistorial> m_filas;
};
