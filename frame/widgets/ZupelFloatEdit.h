#pragma once
// The numeric edits used for every amount and percentage: one box, one
// reading. The separator the box shows (the locale's) is always its decimal
// separator, and a digit beyond the decimals the box shows is refused,
// never read as a thousands group, so a separator typed never goes. The
// other separator (a point where the box shows a comma) is read as people
// write: grouping thousands when followed by groups of three digits
// ("1.500,50", "1.500"), the decimal separator otherwise ("1500.50", typed
// on a numeric keypad). A pasted text is read the same way, whole. Leaving
// the box converts and checks the number, and a bad one (not a number, too
// many decimals, negative where the box takes none, above the one amount
// ceiling) is explained and the value it had when it got the focus returns.
// TZupelFloatEdit adds the required colour (a value of 0 counts as missing).
#include "base/CapaVentanas.h"
#include "base/Currency.h"
#include <QLineEdit>

class TFloatEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TFloatEdit(QWidget *parent = nullptr);

    // The largest amount any box takes (and the most negative, where a box
    // takes negatives): under a trillion, so that any amount typed, a few
    // hundred of them summed, or one multiplied by a percentage stays far
    // inside the money type (about 9.2e14) and the NUMERIC(19,4) columns
    // (below 1e15), and two decimals still read exactly through a double.
    static constexpr double ImporteMaximo = 999999999999.99;

    int Digits() const { return m_digits; }
    void SetDigits(int digits);
    double Value() const;
    void SetValue(double valor);
    // Shows an amount exactly, with the box's decimals (figures beyond them
    // that are not zeros stay, for the box to refuse).
    void SetImporte(Currency importe);
    double Min() const { return m_min; }
    void SetMin(double minimo);
    double Max() const { return m_max; }
    void SetMax(double maximo);
    // Shown for a bad number; "[No Text]" shows nothing.
    QString ErrorMessage = QStringLiteral("¡Valor mal ingresado!");
    // The typed amount read exactly (money never goes through double).
    // While the text is not a number, the value the box had when it got the
    // focus, which leaving it puts back: a window recomputing totals as the
    // user types (or pastes) never meets an exception it cannot handle.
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
    // The text as a number; false when it is not one. `separador` is the
    // decimal separator the control shows: always the decimal one; the other
    // is the decimal one too unless, alone and followed by exactly three
    // digits in a control with fewer decimals, it groups thousands.
    static bool Convertir(const QString &texto, int digits, double &valor, QChar separador);

signals:
    void ValorCambiado();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    virtual void AplicarColor() {}
    // The value as the box shows it when it has not the focus: the box's
    // decimals and the thousands grouped ("8.225,81"), as every amount of
    // the program reads. While it has the focus, the text is typed over
    // without the grouping (TextoParaEditar).
    QString Formatear(double valor) const;
    QString TextoParaEditar(const QString &texto) const;
    void Avisar(const QString &motivo) const;
    // Why a key the filter refused was refused; empty when it needs no word.
    QString PorQueRechaza(QChar tecla) const;

    int m_digits = 0;
    double m_min = 0;
    double m_max = ImporteMaximo;
    double m_alEntrar = 0;
    QChar m_separador;
};

class TZupelFloatEdit : public TFloatEdit {
    Q_OBJECT
public:
    explicit TZupelFloatEdit(QWidget *parent = nullptr);
    bool PermiteNulo() const { return m_permiteNulo; }
    void SetPermiteNulo(bool permite);
    // A required box where 0 is a value the user may choose (a rate of no
    // interest): painted as missing only while blank, not while it holds 0.
    void SetCeroEsValor(bool cero);

protected:
    void focusInEvent(QFocusEvent *e) override;
    void AplicarColor() override;

private:
    bool m_permiteNulo = true;
    bool m_ceroEsValor = false;
};

// The amount box of the money windows: two decimals, from 0 (or, with
// negativos, from minus the ceiling) up to the one amount ceiling.
TZupelFloatEdit *CajaDeImporte(QWidget *padre, bool negativos = false);
