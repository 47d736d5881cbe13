#pragma once
// TFAlquileres: the agency's contracts, with the selected contract's
// payments underneath. Rows are painted by state (green up to date, red
// owing, blue finished) with the state icon in the first column. It opens
// the contract editor, the payments hub and the cancel dialog of other
// units through the window registry (an action stays disabled while its
// dialog is not registered) and deletes, archives and cancels by itself.
// The start filters of the main window decide the first filter record.
#include "base/CapaVentanas.h"
#include "widgets/FormBaseInforme.h"
#include "contracts/rules/Alquileres.h"
#include "contracts/rules/Dialogos.h"
#include <functional>

class QLabel;

class TFAlquileres : public TFFormBaseInforme {
    Q_OBJECT
public:
    explicit TFAlquileres(QWidget *parent = nullptr);

    Alquileres::TFiltrosAlquileres Filtro;
    TConsultaLista *qPagos;
    TDBSortGrid *DBSGPagos;
    QLabel *LSinPagos, *lbCantidad, *PAviso;
    QAction *AAgregar, *AModificar, *AEliminar, *APagosDelAlquiler, *AVerDetalle, *AArchivarContrato, *ACancelarContrato,
        *ARenovarContrato, *AFiltrar, *AGuardar;
    // The contract's own dialogs, reachable from the list's popup too: the
    // renegotiation history, the due-day change and the alarms.
    QAction *ARenegociar, *AModificarDiaVto, *AAlarmas;

    void AProcesarExecute() override;
    void AImprimirExecute() override;
    void AAgregarExecute();
    void AModificarExecute();
    void AEliminarExecute();
    void APagosDelAlquilerExecute();
    void AVerDetalleExecute();
    void AArchivarContratoExecute();
    void ACancelarContratoExecute();
    void ARenovarContratoExecute();
    void AFiltrarExecute();
    void ARenegociarExecute();
    void AModificarDiaVtoExecute();
    void AAlarmasExecute();
    // The popup's rule for the selected row (also run when the popup opens).
    void AplicarReglaPopup();

    // The selected contract's column value (invalid when the list is empty).
    QVariant ValorActual(const QString &campo) const;

protected:
    void AConfigurarInformeExecute() override;
    void qInformeAfterOpen() override;

private:
    void CrearBarra();
    void CrearPagos();
    void CrearMenu();
    void Pintar();
    void AbrirPagos();
    void MostrarCantidad(int cantidad);
    void AplicarSoloLectura();
    void AplicarColumnasDelUsuario();
    // The payments hub of a contract; reloads keeping the row when it changed something.
    void AbrirHub(int idAlquiler);
    // Opens the contract editor; the new or edited contract's id, or 0 when cancelled.
    int AbrirEditor(const TInicioAlquilerABM &inicio);
    void RecargarEnLaFila();
    // Opens a dialog of the selected contract; reloads keeping the row after
    // an OK (or always, for a dialog that only closes).
    // abrir: opens the dialog on the contract; true when it changed something.
    void AbrirDialogoDelContrato(const std::function<bool(int idAlquiler)> &abrir, bool recargarSiempre = false);
};
