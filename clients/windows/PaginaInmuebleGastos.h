#pragma once
// TPaginaInmuebleGastos: the "Gastos Fijos" tab of the property editor: the
// taxes and services of the property, edited in the fixed expense dialog
// (viewed only in 'D') and removed without a question.
#include "base/CapaVentanas.h"
#include "clients/windows/PaginaInmueble.h"

class QTableView;
class QToolButton;

class TPaginaInmuebleGastos : public TPaginaInmueble {
    Q_OBJECT
public:
    TPaginaInmuebleGastos(TDM_Inmuebles *dm, QWidget *parent);
    void Mostrar(QChar modo, bool limitada) override;

    QTableView *DBGGastos;
    QToolButton *BAgregarGasto, *BModificarGasto, *BEliminarGasto, *BVerDetalleGasto;
    QAction *AAgregarGastoFijo, *AModificarGastoFijo, *AEliminarGastoFijo, *AVerDetallesGasto;
    void AAgregarGastoFijoExecute();
    void AModificarGastoFijoExecute();
    void AEliminarGastoFijoExecute();
    void AVerDetallesGastoExecute();

private:
    bool EditarGasto(QChar modo, int fila);
};
