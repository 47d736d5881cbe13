#pragma once
// The numeric edits used for every amount. The key filter lets through only
// what keeps the text a number within the control's rules (decimals, sign),
// and types a point or a comma as the separator the control shows;
// leaving the control converts and checks the number, and a bad one restores
// the value it had when it got the focus. TZupelFloatEdit adds the required
// colour (a value of 0 counts as missing).
#include "base/Currency.h"
#include <QDoubleSpinBox>
#include <QLineEdit>

class TFloatEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TFloatEdit(QWidget *parent = nullptr);

    int Digits() const { return m_digits; }
    void SetDigits(int digits);
    double Value() const;
    void SetValue(double valor);
    double Min() const { return m_min; }
    void SetMin(double minimo);
    double Max() const { return m_max; }
    void SetMax(double maximo);
    // Shown for a bad number; "[No Text]" shows nothing.
    QString ErrorMessage = QStringLiteral("¡Valor mal ingresado!");
    // The typed amount read exactly (money never goes through double);
    // raises EZupel with the reason when the text is not a number.
    Currency Importe() const;
    // Why the text cannot be taken (not a number, out of range); empty when it can.
    QString MotivoRechazo() const;

    // What the key filter does with one character.
    struct TTecla {
        enum TAccion { Rechazar, Tipear, FijarTexto, Pasar, Restaurar };
        TAccion accion = Rechazar;
        QChar caracter;          // Tipear: what is typed
        QString texto;           // FijarTexto: the new text
        int selInicio = 0, selLargo = 0;
    };
    static TTecla FiltrarTecla(QChar tecla, const QString &texto, int selInicio, int selLargo, int digits,
                               double minimo, QChar separador);
    // The text as a number (a point or a comma as the decimal separator, in
    // any locale); false when it is not one.
    // `digits` is the decimals the control shows (see NumeroNormalizado).
    static bool Convertir(const QString &texto, int digits, double &valor);

signals:
    void ValorCambiado();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    virtual void AplicarColor() {}
    QString Formatear(double valor) const;
    void Avisar(const QString &motivo) const;

    int m_digits = 0;
    double m_min = 0;
    double m_max = 999999999;
    double m_alEntrar = 0;
    QChar m_separador;
};

class TZupelFloatEdit : public TFloatEdit {
    Q_OBJECT
public:
    explicit TZupelFloatEdit(QWidget *parent = nullptr);
    bool PermiteNulo() const { return m_permiteNulo; }
    void SetPermiteNulo(bool permite);

protected:
    void focusInEvent(QFocusEvent *e) override;
    void AplicarColor() override;

private:
    bool m_permiteNulo = true;
};

// A decimal spin box (percentages, settings) read like the amount edits: a
// point or a comma typed becomes the separator it shows, letters are refused,
// and leaving it with a text it cannot take says why and puts back the value
// it had instead of a clamped or truncated one.
class TZupelSpinDecimal : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit TZupelSpinDecimal(QWidget *parent = nullptr);
    QValidator::State validate(QString &texto, int &pos) const override;
    double valueFromText(const QString &texto) const override;
    QString textFromValue(double valor) const override;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    double m_alEntrar = 0;
};
