#pragma once
// TFReservaDeVentaABM: a sale reservation, new, changed or shown: the
// property, the buyer, auctioneer and notary, the negotiation, the
// signing of the sale agreement and the payment plan. Its rules unit checks
// and saves. TFEditorVentaBase holds what the reservation and the sale
// dialogs share: the property (looked up among those offered for sale, its
// sale terms taken from the operation it was chosen under; added or changed
// in the property editor), the persons (each added or changed in the person
// editor from the persons' menu), the negotiation with its commission labels
// and the plan. The editors are opened by name through the window registry.
#include "base/CapaVentanas.h"
#include "sales_cash/rules/ReservaDeVentaABM.h"
#include "sales_cash/rules/FormaDePagoVentaABM.h"
#include "db/Transaccion.h"
#include "widgets/DialogoBase.h"
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFormLayout;
class QFrame;
class QLabel;
class QMenu;
class QToolButton;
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
    QToolButton *BAgregarInmueble, *BModificarInmueble;
    QAction *AAgregarInmueble, *AModificarInmueble;
    // "INMUEBLE DERIVADO POR:" and the referrer, shown when the property has one.
    QFrame *PDerivador;
    QLabel *LDerivador;
    TCampoPersona *Comprador, *Martillero, *Escribano;
    // The persons' menu: "Agregar ..." and "Modificar ..." for each role.
    QToolButton *BPersonas;
    QMenu *MPersonas;
    TZupelFloatEdit *FEPrecio, *FEPorcentaje, *FEAjuste;
    QComboBox *CBMoneda, *CBRecaudadora;
    QLabel *LMontoComision, *LTotalComision;
    TZupelMemo *MObsOperacion;
    QTabWidget *Paginas;
    TPlanDePagos *Plan;

    // "Agregar": a new property in the editor, then taken by its code;
    // "Modificar" (also a click on the description): the property held, in
    // the editor, then looked up again by its code.
    void AAgregarInmuebleExecute();
    void AModificarInmuebleExecute();
    // A person of a role added or changed in the person editor, then shown.
    void EditarPersona(TCampoPersona *campo, const QString &rol, bool agregar);
    void AVerDerivadorExecute();

protected:
    // A person field with its caption, picker title and key, in the persons'
    // panel, with its two entries in the persons' menu.
    TCampoPersona *Persona(const QString &rol, const QKeySequence &tecla);
    void Recalcular();
    void ElegirMoneda(QComboBox *c, int id);
    static int Elegido(const QComboBox *c);
    // The property chosen: its owner and referrer, and the sale terms of the
    // operation it was chosen under into the negotiation.
    virtual void InmuebleElegido();
    // The owner's name and the referrer panel of a property (none: cleared).
    void MostrarPartes(int idInmueble, const QString &propietario);
    // The subclass's mode as the shared part reads it: a new deal, a deal only shown.
    virtual bool EsAlta() const = 0;
    virtual bool EsDetalle() const = 0;
    // The lookup by code (the state of a new deal, sale operations only).
    void PrepararBusqueda();
    // A stored deal keeps its property: no lookup, no picker, no "Agregar".
    void FijarInmueble(int idInmueble, const QString &descripcion);
    void SoloLectura();
    // "Negociación", with the notes memo under its caption.
    QWidget *PaginaNegociacion(const QString &rotuloObservacion);
    // "Rango de días ... para la Escriturización:" with its two day boxes.
    static QWidget *RangoEscrituracion(QWidget *padre, QSpinBox **desde, QSpinBox **hasta);
    static QSpinBox *Dias(QWidget *padre);

    FormaDePagoVentaABM::TPlan m_tipoPlan;
    std::unique_ptr<TFilasEnCache> m_plan;
    // The property editor's mode for "Modificar" (a sale's property is in
    // an operation).
    bool m_modificarEnOperacion = false;
    bool m_conDerivador = false;
    // The property of a stored deal, or of a sale drawn up from a reservation.
    bool m_inmuebleFijo = false;
    int m_idDerivador = 0;

private:
    QFormLayout *m_personas;
};

class TFReservaDeVentaABM : public TFEditorVentaBase {
    Q_OBJECT
public:
    explicit TFReservaDeVentaABM(QWidget *parent = nullptr);
    // Raises EZupel when the reservation is not found.
    void Inicializar(TModoReservaDeVentaABM modo, int idReserva);
    int IdReserva() const { return m_datos.idReserva; }
    ReservaDeVentaABM::TDatosReservaVenta Datos() const;

    QCheckBox *CHActivarEdicion; // "Activar Edición", "Desactivar Edición" while ticked
    QTabWidget *PaginasDetalle;    // "Firma Boleto de Compra-Venta", "Plazos Escriturización"
    QDateEdit *DTPFirma;
    TZupelEdit *EHora, *ELugar;
    QSpinBox *SEAceptacion, *SEEscrituraDesde, *SEEscrituraHasta;
    TZupelMemo *MObsReserva;

    void AAceptarExecute() override;

private:
    bool EsAlta() const override { return m_modo == TModoReservaDeVentaABM::Alta; }
    bool EsDetalle() const override { return m_modo == TModoReservaDeVentaABM::Detalle; }
    TModoReservaDeVentaABM m_modo = TModoReservaDeVentaABM::Alta;
    ReservaDeVentaABM::TDatosReservaVenta m_datos;
    TGrabacionUnica m_grabacion; // the save, stored once
};
