#pragma once
// The program's own data-entry controls. All share one look: grey $EEEEEE
// while idle, darker $DEDEDE while focused, and, for the controls that hold a
// required value (PermiteNulo false), red while the value is missing.
// The data-aware ones (TDB...) show and write one field of a TRegistro.
#include "base/CapaVentanas.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpinBox>

#include "db/Registro.h"
class QAbstractItemModel;

namespace ColorControl {
inline const QColor Inactivo{0xEE, 0xEE, 0xEE};
inline const QColor ConFoco{0xDE, 0xDE, 0xDE};
inline const QColor Faltante{Qt::red};
// Red when the value is missing and required, else by the focus.
QColor Regla(bool vacio, bool permiteNulo, bool foco);
void Pintar(QWidget *control, const QColor &color);
QColor Actual(const QWidget *control);
}

class TZupelEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TZupelEdit(QWidget *parent = nullptr);
    bool PermiteNulo() const { return m_permiteNulo; }
    void SetPermiteNulo(bool permite);
    // Runs the colour rule now.
    void AplicarColor();

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    bool m_permiteNulo = true;
    bool m_reglaAlFijarNulo = true;
};

class TDBZupelEdit : public TZupelEdit {
    Q_OBJECT
public:
    explicit TDBZupelEdit(QWidget *parent = nullptr);
    void SetCampo(TRegistro *registro, const QString &campo);
    QString Campo() const { return m_campo; }
    TRegistro *Registro() const { return m_registro; }
    // The field holds a decimal number (a surface): shown and typed with the
    // agency's comma ("325,5", no thousands separator) and written to the row
    // as a number (blank: Null), the same on both engines.
    void SetDecimal(bool decimal) { m_decimal = decimal; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    void Mostrar();
    QVariant ValorDelTexto(const QString &texto) const;
    QPointer<TRegistro> m_registro;
    QString m_campo;
    bool m_mostrando = false;
    bool m_decimal = false;
};

class TZupelMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TZupelMemo(QWidget *parent = nullptr);

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
};

class TDBZupelMemo : public TZupelMemo {
    Q_OBJECT
public:
    explicit TDBZupelMemo(QWidget *parent = nullptr);
    void SetCampo(TRegistro *registro, const QString &campo);
    QString Campo() const { return m_campo; }

private:
    void Mostrar();
    QPointer<TRegistro> m_registro;
    QString m_campo;
    bool m_mostrando = false;
};

class TZupelSpinEdit : public QSpinBox {
    Q_OBJECT
public:
    explicit TZupelSpinEdit(QWidget *parent = nullptr);

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
};

// A pick list over a model (a lookup of TDM, a list of the window): shows
// one column and holds the key of another. Null key: no row chosen.
class TDBZupelLookupComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TDBZupelLookupComboBox(QWidget *parent = nullptr);
    void SetLista(QAbstractItemModel *modelo, int columnaClave, int columnaTexto);
    // Bound to a field of a row: the key is read from and written to it.
    void SetCampo(TRegistro *registro, const QString &campo);
    QString Campo() const { return m_campo; }
    QVariant Valor() const;
    void SetValor(const QVariant &clave);
    bool PermiteNulo() const { return m_permiteNulo; }
    void SetPermiteNulo(bool permite) { m_permiteNulo = permite; }
    void AplicarColor();

signals:
    void ValorCambiado();

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void Mostrar();
    int m_columnaClave = 0;
    QPointer<TRegistro> m_registro;
    QString m_campo;
    bool m_permiteNulo = true;
    bool m_mostrando = false;
};
