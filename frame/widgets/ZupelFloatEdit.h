#pragma once
// The numeric edits used for every amount. The key filter lets through only
// what keeps the text a number within the control's rules (decimals, sign);
// leaving the control converts and checks the number, and a bad one restores
// the value it had when it got the focus. TZupelFloatEdit adds the required
// colour (a value of 0 counts as missing).
#include "base/Currency.h"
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
    QString ErrorMessage = QStringLiteral("0");
    // The typed amount read exactly (money never goes through double).
    Currency Importe() const;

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
    // The text as a number (the separator of the locale or a point); false when it is not one.
    static bool Convertir(const QString &texto, QChar separador, double &valor);

signals:
    void ValorCambiado();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    virtual void AplicarColor() {}
    QString Formatear(double valor) const;
    void Avisar() const;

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
