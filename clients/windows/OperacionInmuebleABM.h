#pragma once
// TFOperacionInmuebleABM: one operation offered on a property (rent, sale...)
// with its price, currency and commission terms. The amounts follow every
// keystroke; a typed commission amount becomes the percentage. It writes
// nothing: the property editor keeps the terms it returns.
#include "base/CapaVentanas.h"
#include "widgets/DialogoBase.h"
#include "clients/rules/OperacionInmuebleABM.h"
#include <functional>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class TDBZupelLookupComboBox;
class TZupelFloatEdit;

class TFOperacionInmuebleABM : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFOperacionInmuebleABM(QWidget *parent = nullptr);

    // 'A' starts from the company's defaults (the terms passed are ignored);
    // 'M' and 'D' show them. `aplicaTope`: the property's type applies the cap.
    void Inicializar(QChar modo, int idInmueble, const OperacionInmuebleABM::TTerminos &terminos, bool aplicaTope);
    // Asked before a new operation is accepted: the property already has it.
    std::function<bool(int idOperacion)> YaAgregada;

    // After Accepted.
    OperacionInmuebleABM::TTerminos Terminos() const { return m_terminos; }
    QString Operacion() const;
    QString Moneda() const;
    Currency MontoAFacturar() const;
    OperacionInmuebleABM::TControles Controles() const;

    TDBZupelLookupComboBox *DBLOperacion, *DBLMoneda;
    TZupelFloatEdit *FEPrecio, *FEPrecioCierre, *FEAjuste, *FETopeActual, *FEPorcComision, *FEPorcFacturable,
        *FEMontoComision, *FEPorcVendedor, *FEPorcComprador;
    QLabel *LXDia, *LTopeFacturar, *LTituloTope, *LTituloTopeActual, *LMontoComision, *LMontoAFacturar, *LTituloAFacturar,
        *LTituloPorcFacturable, *LAyudaFacturar, *LMontoVendedor, *LMontoComprador, *LTotalComision;
    QCheckBox *CBPrecioAConsultar;
    QPlainTextEdit *MObs, *MObs2;
    QTabWidget *PCPaginas;
    QWidget *TSAlquiler, *TSVenta, *TSObservaciones;

    void AAceptarExecute() override;
    void ACalcularComisionExecute();
    void DBLOperacionClick();
    void FEMontoComisionExit();

private:
    void Mostrar(const OperacionInmuebleABM::TTerminos &t);
    QChar m_modo = u'A';
    bool m_aplicaTope = false;
    bool m_calculando = false;
    OperacionInmuebleABM::TTerminos m_terminos;
};

// Shows an amount in an amount edit, as the edit shows every amount.
void PonerImporte(class TFloatEdit *edit, Currency valor);
// An amount with two decimals, as the amount labels show it.
QString TextoImporte2(Currency valor);
