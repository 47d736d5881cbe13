#pragma once
// The two blocks the owner payment and the settlement windows share.
//
// TPanelPropietario: the owner's code (leaving it looks the person up; the
// "(F4)" button or F4 asks for the owner picker while the block is
// enabled), name, address, VAT condition and the "FACTURACION ELECTRONICA"
// notice. The window decides what a code means; the block only shows.
//
// TPanelPeriodo: the month and year paid or settled and, behind the range
// button, the last month and year of a range. The captions are the window's.
#include "base/CapaVentanas.h"
#include "clients/rules/Persona.h"
#include <QFrame>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class TZupelEdit;

class TPanelPropietario : public QFrame {
    Q_OBJECT
public:
    // `ventana` holds the F4 shortcut (window-wide, so two open windows never fight over it).
    TPanelPropietario(QWidget *padre, QWidget *ventana);

    // Shows the person with that VAT condition (the owner's, or a saved
    // header's); answers whether the condition invoices electronically.
    bool Mostrar(const TPersona &p, const QString &idCondIVA);
    void Limpiar();
    bool FacturacionElectronica() const { return m_facturacionElectronica; }
    // The owner picker ("Buscar Propietario"); nothing when cancelled.
    // Raises EZupel when the chosen person cannot be read.
    static std::optional<TPersona> BuscarPropietario(QWidget *padre);

    TZupelEdit *ECodigo;
    QPushButton *BBuscar;
    QLabel *LNombrePropietario, *LDireccion, *LIvaProp;
    QFrame *PFacturacionElectronica;

signals:
    // "(F4)" or F4 while the block is enabled.
    void BuscarPedido();

private:
    bool m_facturacionElectronica = false;
};

class TPanelPeriodo : public QFrame {
    Q_OBJECT
public:
    struct TTextos {
        QString unMes, desde;            // the first month's caption, alone and as a range's start
        QString botonRango, botonUnMes;  // the button while one month / while a range is shown
    };
    TPanelPeriodo(QWidget *padre, TTextos textos);
    // Shows or hides the range, with the captions that go with it.
    void CambiarPeriodo();
    bool EsRango() const;

    QLabel *LPeriodoDesde;
    QComboBox *Cbmes, *CbmesH;
    QSpinBox *seAnio, *seAnioH;
    QFrame *PHasta;
    QPushButton *B_SelPeriodo;

private:
    TTextos m_textos;
};
