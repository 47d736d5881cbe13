#pragma once
// TFSolicitudesABM: the client requests of a date range, optionally only
// the open ones, of one attending user, or with follow-ups about a property
// or by an agent; add, view, modify, delete, a new follow-up, the printout.
#include "base/CapaVentanas.h"
#include "clients/rules/SolicitudesABM.h"
#include "widgets/FormBaseABM.h"

class QCheckBox;
class QComboBox;
class QDateEdit;

class TFSolicitudesABM : public TFFormBaseABM {
    Q_OBJECT
public:
    explicit TFSolicitudesABM(QWidget *parent = nullptr);

    QDateEdit *dtpFechaDesde, *dtpFechaHasta;
    QCheckBox *CB_soloActivas;
    QComboBox *DBLUsuarios;
    QAction *AVerDetalles, *ANuevoSeguimiento, *AFiltrar;
    TFiltrosSolicitudes Filtros;

    void AAgregarExecute() override;
    void AModificarExecute() override;
    void AEliminarExecute() override;
    void AImprimirExecute() override;
    void AProcesarExecute() override;
    void AVerDetallesExecute();
    void ANuevoSeguimientoExecute();
    void AFiltrarExecute();
    int IdActual() const;

protected:
    void AConfigurarABMExecute() override;
    bool FiltraPorEmpresa() override { return false; }
    QString GetTextoConfirmarEliminacion() override;
};
