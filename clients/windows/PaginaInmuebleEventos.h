#pragma once
// TPaginaInmuebleEventos: the "Eventos" tab of the property editor: the
// agenda events of the property, read only ("Sin eventos registrados" when
// there are none). A new property has none, so the editor hides the tab.
#include "base/CapaVentanas.h"
#include "clients/windows/PaginaInmueble.h"

class QTableView;

class TPaginaInmuebleEventos : public TPaginaInmueble {
    Q_OBJECT
public:
    TPaginaInmuebleEventos(TDM_Inmuebles *dm, QWidget *parent);
    void Mostrar(QChar modo, bool limitada) override;

    QTableView *DBGEventos;
    QLabel *LSinEventos;
};
