#pragma once
// TFAjusteABM: one rent step of a contract (from and to contract month, the
// amount added to the rent, and the billable cap where the property's type
// uses one). It only gathers and checks; the contract editor keeps the row.
#include "base/CapaVentanas.h"
#include "base/Currency.h"
#include "widgets/DialogoBase.h"

class QLabel;
class QSpinBox;
class TZupelFloatEdit;

class TFAjusteABM : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFAjusteABM(QWidget *parent = nullptr);

    void Inicializar(QChar modo, int duracionContrato);
    // A contract without end: the months are not held against the duration.
    void SetSinLimite() { m_sinLimite = true; }
    void MostrarTopeFacturable();
    QStringList Validar() const;

    int Desde() const;
    int Hasta() const;
    Currency Monto() const;
    Currency Tope() const;

    QSpinBox *SEDesde, *SEHasta;
    TZupelFloatEdit *MFEMonto, *MFETope;
    QLabel *LTope;

    void AAceptarExecute() override;

private:
    int m_duracion = 0;
    bool m_sinLimite = false;
};
