#pragma once
// The utility services of a contract: TFTitularidadABM gathers one service
// (its name, and whether it is in the owner's or the tenant's name);
// TFTitularidadDeServicios lists the contract's services and writes the
// changes when accepted. An ended contract's services are shown read-only.
#include "base/CapaVentanas.h"
#include "db/FilasEnCache.h"
#include "widgets/DialogoBase.h"

class QLabel;
class QRadioButton;
class QTableView;
class TZupelEdit;

class TFTitularidadABM : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFTitularidadABM(QWidget *parent = nullptr);
    void Inicializar(QChar modo, const QString &servicio = {}, bool aNombreDePropietario = true);
    QString Servicio() const;
    bool ANombreDePropietario() const;

    TZupelEdit *EServicio;
    QRadioButton *RBPropietario, *RBInquilino;

    void AAceptarExecute() override;
};

class TFTitularidadDeServicios : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFTitularidadDeServicios(QWidget *parent = nullptr);
    void Inicializar(int idAlquiler);
    TFilasEnCache *Servicios() { return &m_servicios; }
    bool SoloLectura() const { return m_soloLectura; }

    QLabel *LInmueble, *LPropietario, *LInquilino;
    QTableView *DBGServicios;
    QAction *AAgregar, *AModificar, *AEliminar;
    QWidget *PBotones;

    void AAgregarExecute();
    void AModificarExecute();
    void AEliminarExecute();
    void AAceptarExecute() override;

private:
    TFilasEnCache m_servicios;
    int m_idAlquiler = 0;
    bool m_soloLectura = false;
};
