#pragma once
// TFReservaDeVentaABM: a sale reservation, new ('A'), changed ('M') or shown
// ('D'): the property, the buyer, auctioneer and notary, the negotiation, the
// signing of the sale agreement and the payment plan. Its rules unit checks
// and saves. TFEditorVentaBase holds what the reservation and the sale
// dialogs share: the property, the persons, the negotiation with its
// commission labels and the plan.
#include "sales_cash/rules/ReservaDeVentaABM.h"
#include "sales_cash/rules/FormaDePagoVentaABM.h"
#include "widgets/DialogoBase.h"
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QSpinBox;
class QTabWidget;
class TCampoInmueble;
class TCampoPersona;
class TPlanDePagos;
class TZupelEdit;
class TZupelFloatEdit;
class TZupelMemo;

class TFEditorVentaBase : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    TFEditorVentaBase(FormaDePagoVentaABM::TPlan plan, QWidget *parent);
    ~TFEditorVentaBase() override;

    QDateEdit *DTPFecha;
    TCampoInmueble *Inmueble;
    QLabel *LPropietario;
    TCampoPersona *Comprador, *Martillero, *Escribano;
    TZupelFloatEdit *FEPrecio, *FEPorcentaje, *FEAjuste;
    QComboBox *CBMoneda, *CBRecaudadora;
    QLabel *LMontoComision, *LTotalComision;
    TZupelMemo *MObsOperacion;
    QTabWidget *Paginas;
    TPlanDePagos *Plan;

protected:
    // A person field with its caption, picker title and key.
    TCampoPersona *Persona(const QString &rol, const QKeySequence &tecla);
    void Recalcular();
    void ElegirMoneda(QComboBox *c, int id);
    static int Elegido(const QComboBox *c);
    // The property chosen: its owner, and its sale terms into the negotiation.
    virtual void InmuebleElegido();
    void SoloLectura();
    QWidget *PaginaNegociacion();

    FormaDePagoVentaABM::TPlan m_tipoPlan;
    std::unique_ptr<TFilasEnCache> m_plan;
    QChar m_modo = u'A';
};

class TFReservaDeVentaABM : public TFEditorVentaBase {
    Q_OBJECT
public:
    explicit TFReservaDeVentaABM(QWidget *parent = nullptr);
    // Raises EZupel when the reservation is not found.
    void Inicializar(QChar modo, int idReserva);
    int IdReserva() const { return m_datos.idReserva; }
    ReservaDeVentaABM::TDatosReservaVenta Datos() const;

    QCheckBox *CHActivarEdicion;
    QDateEdit *DTPFirma;
    TZupelEdit *EHora, *ELugar;
    QSpinBox *SEAceptacion, *SEEscrituraDesde, *SEEscrituraHasta;
    TZupelMemo *MObsReserva;

    void AAceptarExecute() override;

private:
    ReservaDeVentaABM::TDatosReservaVenta m_datos;
};
