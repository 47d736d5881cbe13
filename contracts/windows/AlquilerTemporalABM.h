#pragma once
// TFAlquilerTemporalABM: a temporary rental, new ('A'), changed ('M') or
// moved to another state ('C' with one of the Preparar presets). It gathers
// the property, the stay, the guests, the services and the payments, shows
// the stay's figures as they change, and prints a generic receipt.
#include "base/CapaVentanas.h"
#include "contracts/rules/AlquilerTemporalABM.h"
#include "clients/rules/Inmueble.h"
#include "db/Transaccion.h"
#include "widgets/DialogoBase.h"
#include <memory>

class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QTableView;
class QToolButton;
class TCampoPersona;
class TZupelEdit;
class TZupelFloatEdit;

class TFAlquilerTemporalABM : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFAlquilerTemporalABM(QWidget *parent = nullptr);
    ~TFAlquilerTemporalABM() override;

    void Inicializar(QChar modo, int idAlquiler);
    void PrepararOcupar();
    void PrepararFinalizar();
    void PrepararCancelar();
    void MostrarServicios();
    void MostrarPagos();
    QChar Modo() const { return m_modo; }
    // The stay as the fields hold it now, and its figures.
    AlquilerTemporalABM::TDatosEstadia Datos() const;
    AlquilerTemporalABM::TFiguras Figuras() const;
    AlquilerTemporalABM::TListas &Listas() { return *m_listas; }
    void SetCodigoInmueble(const QString &codigo);

    QDateEdit *DTPReserva, *DTPIngreso, *DTPEgreso, *DTPEstado;
    TZupelEdit *ECodigo;
    QToolButton *BBuscarInm, *BDisponibilidad, *BRecibo;
    QLabel *LTipo, *LDireccion, *LPropietario, *LComisionDia, *LMoneda, *LMonedaSubTotal, *LNoches, *LSubTotal;
    QLabel *LTotal, *LPagado, *LSaldo, *LEstado;
    TZupelFloatEdit *EPrecio, *EPorcentaje;
    QLineEdit *EHoraIngreso, *EHoraEgreso, *EOcupantes, *EMayores, *EMenores;
    TCampoPersona *Cliente;
    QLabel *LLocalidad, *LProvincia;
    QTabWidget *Tabs;
    QWidget *TabServicios, *TabPagos;
    QTableView *DBGServicios, *DBGPagos;
    QPlainTextEdit *MObs;
    QFrame *PEstado;
    QAction *AAgregarServicio, *AEliminarServicio, *AModificarServicio, *AAsentarPago, *AEliminarPago, *AModificarPago;

    void AAceptarExecute() override;
    void AAgregarServicioExecute();
    void AModificarServicioExecute();
    void AEliminarServicioExecute();
    void AAsentarPagoExecute();
    void AModificarPagoExecute();
    void AEliminarPagoExecute();
    void AImprimirReciboExecute();
    // "Chequear disponibilidad": the availability of the property for the
    // dates shown, and why not.
    void AChequearDisponibilidadExecute();

protected:
    // A click on a client label opens the client in the person editor.
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void EditarCliente();
    QWidget *CrearInmueble();
    QWidget *CrearEstadia();
    QWidget *CrearHuespedes();
    QWidget *CrearLineas(QTableView *&grilla, QAbstractItemModel *modelo, const QList<QAction *> &acciones);
    void SalirDelCodigo();
    void ElegirInmueble(int idInmueble);
    void LimpiarInmueble();
    void ABuscarInmExecute();
    void ClienteCambiado();
    void Preparar(AlquilerTemporalABM::TCambioEstado cambio, const QColor &color);
    void Recalcular();
    static int FilaDe(QTableView *grilla);

    QChar m_modo = u'A';
    AlquilerTemporalABM::TDatosEstadia m_datos;
    std::unique_ptr<AlquilerTemporalABM::TListas> m_listas;
    TGrabacionUnica m_grabacion; // the save, stored once
    TInmueble m_inmueble;
};
