#pragma once
// TFReservaDeAlquilerABM: a rental reservation, new ('A'), changed ('M') or
// shown with its receipt ('D'). It gathers the property, the tenant, the
// agent, the money left and the expenses the contract will carry; its rules
// unit checks and saves.
#include "base/CapaVentanas.h"
#include "contracts/rules/Dialogos.h"
#include "contracts/rules/AlquilerABM.h"
#include "contracts/rules/ReservaDeAlquilerABM.h"
#include "clients/rules/Inmueble.h"
#include "db/Transaccion.h"
#include "widgets/DialogoBase.h"
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class QTableView;
class QToolButton;
class TCampoPersona;
class TZupelEdit;
class TZupelFloatEdit;

class TFReservaDeAlquilerABM : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFReservaDeAlquilerABM(QWidget *parent = nullptr);
    ~TFReservaDeAlquilerABM() override;

    void Inicializar(QChar modo, int idReserva);
    void Inicializar(TModoReservaDeAlquilerABM modo, int idReserva);
    void SetCodigoInmueble(const QString &codigo);
    QChar Modo() const { return m_modo; }
    int IdReserva() const { return m_datos.idReserva; }
    // The reservation as the fields hold it now.
    ReservaDeAlquilerABM::TDatosReserva Datos() const;
    QString TextoTotal() const;

    TZupelEdit *ECodigo;
    QToolButton *BBuscarInm;
    QDateEdit *DTPFecha, *DTPFirma;
    QLabel *LPropietario, *LDescripcion, *LPrecio, *LTotal;
    TCampoPersona *Inquilino, *Martillero;
    QToolButton *BPersona;
    QTabWidget *Tabs;
    QTableView *DBGGastos;
    QAction *AAgregarGasto, *AEliminarGasto, *ADescontarReserva, *AVistaPrevia, *AImprimir;
    TZupelFloatEdit *EMonto;
    QComboBox *CBRecaudadora;
    QLabel *LBorrar, *LNotaReserva;
    QCheckBox *CBCaja;
    QPlainTextEdit *MObs;

    void AAceptarExecute() override;
    void AAgregarGastoExecute();
    void AEliminarGastoExecute();
    void ADescontarReservaExecute();
    void Imprimir(bool vistaPrevia);

private:
    QWidget *CrearInmueble();
    QWidget *CrearPersonas();
    QWidget *CrearDetalle();
    void SalirDelCodigo();
    void ElegirInmueble(int idInmueble);
    void LimpiarInmueble();
    void ABuscarInmExecute();
    void EditarInquilino(QChar modo);
    void AgregarGasto(const AlquilerABM::TGasto &g);
    void Recalcular();
    void AplicarModo();

    QChar m_modo = u'A';
    ReservaDeAlquilerABM::TDatosReserva m_datos;
    std::unique_ptr<TFilasEnCache> m_gastos;
    TInmueble m_inmueble;
    TGrabacionUnica m_grabacion; // the save, stored once
};
