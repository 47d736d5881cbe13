#pragma once
// TPaginaInmuebleInternet: the "Internet" tab of the property editor: the
// portals the property was published on (with the link that opens a web
// page only), the web publication flags and the classified ad.
#include "base/CapaVentanas.h"
#include "clients/windows/PaginaInmueble.h"

class QTableView;
class QToolButton;

class TPaginaInmuebleInternet : public TPaginaInmueble {
    Q_OBJECT
public:
    TPaginaInmuebleInternet(TDM_Inmuebles *dm, QWidget *parent);
    void Mostrar(QChar modo, bool limitada) override;

    QTableView *DBGPublicaciones;
    QToolButton *BAgregarPublicacion, *BEliminarPublicacion, *BIrALaPublicacion;
    QCheckBox *CBPublicarEnWeb, *CBDestacado, *CBForzarPublicacion, *CBPublicarEnDiario;
    QAction *AAgregarPublicacion, *AEliminarPublicacion, *AIrAlaPublicacion;
    void AAgregarPublicacionExecute();
    void AEliminarPublicacionExecute();
    void AIrAlaPublicacionExecute();

private:
    QWidget *CrearPublicaciones();
    QWidget *CrearPublicacionWeb(QWidget *padre);
    QWidget *CrearClasificados(QWidget *padre);
};
