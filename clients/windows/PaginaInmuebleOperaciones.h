#pragma once
// TPaginaInmuebleOperaciones: the "Operaciones" tab of the property editor:
// the operations the property is offered for with their commissions, added,
// changed and removed in the operation dialog (viewed only in 'D'). A
// limited change keeps the operations as they are.
#include "base/CapaVentanas.h"
#include "clients/windows/PaginaInmueble.h"

class QTableView;
class QToolButton;

class TPaginaInmuebleOperaciones : public TPaginaInmueble {
    Q_OBJECT
public:
    TPaginaInmuebleOperaciones(TDM_Inmuebles *dm, QWidget *parent);
    void Mostrar(QChar modo, bool limitada) override;
    // "Modificar" and "Eliminar" shown and enabled or not ("Agregar" follows the mode).
    void MostrarBotones(bool mostrar);

    QTableView *DBGOperaciones;
    QLabel *LAyudaFacturar;
    QToolButton *BAgregarOperacion, *BModificarOperacion, *BEliminarOperacion, *BVerDetalleOperacion;
    QAction *AAgregarOperacion, *AModificarOperacion, *AEliminarOperacion, *AVerDetalleOperacionInmueble;
    void AAgregarOperacionExecute();
    void AModificarOperacionExecute();
    void AEliminarOperacionExecute();
    void AVerDetalleOperacionInmuebleExecute();

private:
    bool EditarOperacion(QChar modo, int fila);
    bool OperacionYaAgregada(int idOperacion, int filaPropia) const;
    bool AplicaTope() const;
};
