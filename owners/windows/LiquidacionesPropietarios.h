#pragma once
// TFLiquidacionesPropietarios ("Liquidaciones a Propietarios"): the
// company's owner settlements in a date range (the last 360 days when it
// opens), of every owner or one, opened, made and deleted from here.
// TFHistorialLiquidaciones ("Historial de Liquidaciones"): the settlements of
// one owner, opened from the settlement agenda; it prints them.
//
// The settlement window belongs to another part of the owners' subsystem
// and is opened by name: while it is not registered, "Nueva Liquidación"
// and "Ver detalles" stay disabled.
#include "base/CapaVentanas.h"
#include "widgets/DialogoBase.h"
#include "widgets/FormBaseInforme.h"
#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QMenu;
class QPushButton;
class TConsultaLista;
class TDBSortGrid;

namespace AccionesLiquidaciones {
// Whether the settlement window is registered.
bool HayVentanaLiquidacion();
// The settlement window on a saved settlement's detail.
void VerLiquidacion(QWidget *padre, int idLiquidacion);
// A new settlement, of the owner given (0: any, chosen in the
// window). When saved: `recargar` reloads the caller's rows and answers
// whether it has any; then the new settlement's detail is shown.
void NuevaLiquidacion(QWidget *padre, int idPropietario, const std::function<bool()> &recargar);
// The same from the settlement list and the agenda's tool bar: the window
// offers the company's collecting entities when one of them is a fiscal
// entity, so a settlement through an entity can be started there. It starts
// on the owner given (0: none), who may still be changed there.
void NuevaLiquidacionConRecaudadoras(QWidget *padre, int idPropietario, const std::function<bool()> &recargar);
// Asks, deletes the settlement in one transaction and tells the outcome;
// when deleted, `recargar` reloads the caller's rows before the message.
void Eliminar(int idLiquidacion, const std::function<void()> &recargar);
}

class TFLiquidacionesPropietarios : public TFFormBaseInforme {
    Q_OBJECT
public:
    explicit TFLiquidacionesPropietarios(QWidget *parent = nullptr);
    QComboBox *CBPropietario;
    QAction *AVerDetalles, *ANuevaLiquidacion, *AEliminar;
    void AProcesarExecute() override;
    void AVerDetallesExecute();
    void ANuevaLiquidacionExecute();
    void AEliminarExecute();
    int PropietarioElegido() const;

protected:
    void AConfigurarInformeExecute() override;
};

class TFHistorialLiquidaciones : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFHistorialLiquidaciones(QWidget *parent = nullptr);
    // The owner, the name shown and the date range; loads the rows at once.
    void Inicializar(int idPropietario, const QString &nombre, const QDate &desde, const QDate &hasta);

    QLabel *LPropietario, *lbTotal;
    QDateEdit *dtpFechaDesde, *dtpFechaHasta;
    TConsultaLista *qInforme;
    TDBSortGrid *DBSGInforme;
    QMenu *PMGrilla;
    QAction *AProcesar, *AVerDetalles, *ANuevaLiquidacion, *AEliminar, *AImprimir, *ACerrar;

    void AProcesarExecute();
    void AVerDetallesExecute();
    void ANuevaLiquidacionExecute();
    void AEliminarExecute();
    void AImprimirExecute();
    void reject() override;

private:
    int m_idPropietario = 0;
};
