#pragma once
// TPaginaInmuebleAtributos: the "Atributos Dinámicos" tab of the property
// editor: the values of the attributes the company defined beyond the
// fixed ones, edited in the attribute value dialog and removed at once.
#include "base/CapaVentanas.h"
#include "clients/windows/PaginaInmueble.h"

class QTableView;
class QToolButton;

class TPaginaInmuebleAtributos : public TPaginaInmueble {
    Q_OBJECT
public:
    TPaginaInmuebleAtributos(TDM_Inmuebles *dm, QWidget *parent);
    void Mostrar(QChar modo, bool limitada) override;

    QTableView *DBGAtributos;
    QToolButton *BAgregarAtributo, *BModificarAtributo, *BEliminarAtributo;
    QAction *AAgregarAtributoDinamico, *AModificarAtributoDinamico, *AEliminarAtributoDinamico;
    void AAgregarAtributoDinamicoExecute();
    void AModificarAtributoDinamicoExecute();
    void AEliminarAtributoDinamicoExecute();

private:
    bool EditarAtributo(QChar modo, int fila);
};
