#pragma once
// The value dialog of a dynamic attribute: the user picks an attribute of
// the catalogue (or adds one) and types a value of its type. It only
// gathers and checks: the property or request editor keeps the value with
// its other pending rows and writes it when it saves.
//
// One dialog serves both owners; the two classes below differ only in the
// heading and in the value object they hand back.
#include "base/CapaVentanas.h"
#include "widgets/DialogoBase.h"
#include "clients/rules/AtributoDinamicoDeInmueble.h"
#include "clients/rules/AtributoDinamicoDeSolicitud.h"
#include <QVariantMap>

class QButtonGroup;
class QRadioButton;
class QSqlQueryModel;
class QTabWidget;
class QToolButton;
class TDBZupelLookupComboBox;
class TZupelEdit;
class TZupelFloatEdit;

class TFAtributoDinamicoABM : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    // 'A': a new value on the starting attribute (none on an empty
    // catalogue); 'M': the value of the caller's row, whose attribute cannot
    // change. False, with the error shown, when the value cannot be loaded:
    // the caller does not show the dialog then.
    bool Inicializar(QChar modo, const QVariantMap &fila = {});
    // Gives the value a freshly loaded definition and shows it.
    void SeleccionarAtributo(int idAtributoDinamico);

    TDBZupelLookupComboBox *DBLAtributo;
    QToolButton *BBNuevo;
    QAction *ANuevoAtributo;
    QTabWidget *PCValores;
    QWidget *TSTexto, *TSNumerico, *TSImporte, *TSValorBoolean, *TSRangoNumerico, *TSRangoImporte;
    TZupelEdit *MEValorTexto;
    TZupelFloatEdit *MFEValorNumerico, *MFEValorImporte, *MFEValorRNDesde, *MFEValorRNHasta, *MFEValorImpDesde, *MFEValorImpHasta;
    QRadioButton *RBSi, *RBNo;
    TZupelEdit *MEDescValor;

    void AAceptarExecute() override;
    void ACambioDeAtributoExecute();
    void ANuevoAtributoExecute();

protected:
    explicit TFAtributoDinamicoABM(QWidget *parent);
    virtual TValorAtributoDinamico &Valor() = 0;
    virtual void CargarFila(const QVariantMap &fila) = 0;

private:
    void MostrarAtributo();
    void AbrirAtributos();
    void LeerValores();
    QSqlQueryModel *m_atributos;
    QButtonGroup *RGValorBoolean;
};

class TFAtributoDinamicoDeInmuebleABM : public TFAtributoDinamicoABM {
    Q_OBJECT
public:
    explicit TFAtributoDinamicoDeInmuebleABM(QWidget *parent = nullptr);
    const TAtributoDinamicoDeInmueble &GetAtributo() const { return m_valor; }

protected:
    TValorAtributoDinamico &Valor() override { return m_valor; }
    void CargarFila(const QVariantMap &fila) override { m_valor.CargarDesdeQuery(fila); }

private:
    TAtributoDinamicoDeInmueble m_valor;
};

class TFAtributoDinamicoDeSolicitudABM : public TFAtributoDinamicoABM {
    Q_OBJECT
public:
    explicit TFAtributoDinamicoDeSolicitudABM(QWidget *parent = nullptr);
    const TAtributoDinamicoDeSolicitud &GetAtributo() const { return m_valor; }

protected:
    TValorAtributoDinamico &Valor() override { return m_valor; }
    void CargarFila(const QVariantMap &fila) override { m_valor.CargarDesdeQuery(fila); }

private:
    TAtributoDinamicoDeSolicitud m_valor;
};
