/*
 * Entry controls that colour themselves by focus and, in the edits and the lookup list, by a
 * missing required value. The data-aware ones follow one field of a TRegistro: its Cambiado signal
 * leads to Mostrar, which fills the control, and a change in the control goes back through
 * SetValor while the row is in edit. m_mostrando is up during the filling, so that shown values
 * are not written back. SetCampo makes the link and needs an existing row, which the control does
 * not own.
 */
#include "widgets/ZupelControles.h"
#include "base/Funciones.h"
#include "db/Registro.h"
#include "widgets/LargoTexto.h"
#include <QAbstractItemModel>
#include <QLocale>

// A missing required value outranks the focus. The focusInEvent handlers paint ConFoco without
// asking this rule, so an empty required control turns grey on entry and can be red again at the
// next evaluation.
QColor ColorControl::Regla(bool vacio, bool permiteNulo, bool foco)
{
    if (vacio && !permiteNulo) return Faltante;
    return foco ? ConFoco : Inactivo;
}

void ColorControl::Pintar(QWidget *control, const QColor &color)
{
    QPalette p = control->palette();
    p.setColor(QPalette::Base, color);
    p.setColor(QPalette::Button, color);
    control->setPalette(p);
}

QColor ColorControl::Actual(const QWidget *control) { return control->palette().color(QPalette::Base); }

// ---- TZupelEdit

TZupelEdit::TZupelEdit(QWidget *parent) : QLineEdit(parent)
{
    ColorControl::Pintar(this, ColorControl::Inactivo);
    connect(this, &QLineEdit::textChanged, this, [this] { AplicarColor(); });
}

void TZupelEdit::SetPermiteNulo(bool permite)
{
    m_permiteNulo = permite;
    if (m_reglaAlFijarNulo) AplicarColor();
}

void TZupelEdit::AplicarColor()
{
    // Spaces alone count as missing.
    ColorControl::Pintar(this, ColorControl::Regla(text().trimmed().isEmpty(), m_permiteNulo, hasFocus()));
}

void TZupelEdit::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    ColorControl::Pintar(this, ColorControl::ConFoco);
}

void TZupelEdit::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    ColorControl::Pintar(this, ColorControl::Inactivo);
    AplicarColor();
}

namespace {
// A box bound to a field of a row whose table is known takes no more than
// the column holds.
void LimitarAlCampo(QWidget *caja, const TRegistro *registro, const QString &campo)
{
    if (!registro->Tabla().isEmpty()) LimitarTexto(caja, registro->Tabla(), campo);
}
}

// ---- TDBZupelEdit

TDBZupelEdit::TDBZupelEdit(QWidget *parent) : TZupelEdit(parent)
{
    // Setting PermiteNulo only stores it: the rule runs at the next change,
    // focus loss or when the window shows.
    m_reglaAlFijarNulo = false;
    connect(this, &QLineEdit::textChanged, this, [this](const QString &t) {
        // If SetValor brings Cambiado back, Mostrar finds that the text already matches the value
        // and leaves it alone.
        if (!m_mostrando && m_registro && m_registro->EnEdicion()) m_registro->SetValor(m_campo, ValorDelTexto(t));
    });
}

// Plain fields pass the text through. Decimal ones give a number, "325,5" becoming 325.5, and a
// null for whatever does not read as one.
QVariant TDBZupelEdit::ValorDelTexto(const QString &texto) const
{
    if (!m_decimal) return texto;
    const QString n = NumeroNormalizado(texto);
    bool ok = false;
    const double v = n.toDouble(&ok);
    return ok ? QVariant(v) : QVariant();
}

void TDBZupelEdit::SetCampo(TRegistro *registro, const QString &campo)
{
    m_registro = registro;
    m_campo = campo;
    LimitarAlCampo(this, registro, campo);
    // An empty name stands for the whole row; otherwise only this field matters, whatever its
    // letter case.
    connect(registro, &TRegistro::Cambiado, this, [this](const QString &c) {
        if (c.isEmpty()) LimitarAlCampo(this, m_registro, m_campo); // a new row: its table may be known now
        if (c.isEmpty() || c.compare(m_campo, Qt::CaseInsensitive) == 0) Mostrar();
    });
    Mostrar();
}

void TDBZupelEdit::Mostrar()
{
    if (!m_registro) return;
    const QVariant v = m_registro->Valor(m_campo);
    QString t = ComoTexto(v);
    if (m_decimal) {
        // An engine may hand the number over as text ("325.5").
        const QVariant numero = v.typeId() == QMetaType::QString ? ValorDelTexto(v.toString()) : v;
        // What is being typed stays as typed ("325,50", a lone ",") while it
        // reads as the value.
        const QVariant escrito = ValorDelTexto(text());
        // Both null, or both the same number: with 325.5 in the row, "325,50" stays as typed
        // instead of becoming "325,5" under the cursor.
        if (escrito.isNull() == v.isNull() && (v.isNull() || escrito.toDouble() == numero.toDouble())) return;
        QLocale l;
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        if (!numero.isNull()) t = l.toString(numero.toDouble(), 'f', QLocale::FloatingPointShortest);
    }
    if (t == text()) return;
    m_mostrando = true;
    // A stored text longer than the limit shows whole: it may only shrink.
    if (const int largo = LargoDeTexto(this); largo > 0) setMaxLength(std::max(largo, int(t.size())));
    // Comes after the limit is raised, because QLineEdit cuts a text longer than maxLength.
    setText(t);
    m_mostrando = false;
}

void TDBZupelEdit::showEvent(QShowEvent *e)
{
    TZupelEdit::showEvent(e);
    AplicarColor();
}

// ---- Memos and spin edit

TZupelMemo::TZupelMemo(QWidget *parent) : QPlainTextEdit(parent) { ColorControl::Pintar(this, ColorControl::Inactivo); }

void TZupelMemo::focusInEvent(QFocusEvent *e)
{
    QPlainTextEdit::focusInEvent(e);
    ColorControl::Pintar(this, ColorControl::ConFoco);
}

void TZupelMemo::focusOutEvent(QFocusEvent *e)
{
    QPlainTextEdit::focusOutEvent(e);
    ColorControl::Pintar(this, ColorControl::Inactivo);
}

TDBZupelMemo::TDBZupelMemo(QWidget *parent) : TZupelMemo(parent)
{
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_mostrando && m_registro && m_registro->EnEdicion()) m_registro->SetValor(m_campo, toPlainText());
    });
}

void TDBZupelMemo::SetCampo(TRegistro *registro, const QString &campo)
{
    m_registro = registro;
    m_campo = campo;
    LimitarAlCampo(this, registro, campo);
    connect(registro, &TRegistro::Cambiado, this, [this](const QString &c) {
        if (c.isEmpty()) LimitarAlCampo(this, m_registro, m_campo); // a new row: its table may be known now
        if (c.isEmpty() || c.compare(m_campo, Qt::CaseInsensitive) == 0) Mostrar();
    });
    Mostrar();
}

void TDBZupelMemo::Mostrar()
{
    if (!m_registro) return;
    const QString t = ComoTexto(m_registro->Valor(m_campo));
    // Setting the same text again would lose the cursor position and the undo history while the
    // user types.
    if (t == toPlainText()) return;
    m_mostrando = true;
    setPlainText(t);
    m_mostrando = false;
}

TZupelSpinEdit::TZupelSpinEdit(QWidget *parent) : QSpinBox(parent) { ColorControl::Pintar(this, ColorControl::Inactivo); }

void TZupelSpinEdit::focusInEvent(QFocusEvent *e)
{
    QSpinBox::focusInEvent(e);
    ColorControl::Pintar(this, ColorControl::ConFoco);
}

void TZupelSpinEdit::focusOutEvent(QFocusEvent *e)
{
    QSpinBox::focusOutEvent(e);
    ColorControl::Pintar(this, ColorControl::Inactivo);
}

// ---- TDBZupelLookupComboBox

TDBZupelLookupComboBox::TDBZupelLookupComboBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(false);
    ColorControl::Pintar(this, ColorControl::Inactivo);
    // Also fires for index changes made by code. The colour follows them all; the row and
    // ValorCambiado follow only those made while m_mostrando is down, which includes a direct call
    // to SetValor.
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_mostrando && m_registro && m_registro->EnEdicion()) m_registro->SetValor(m_campo, Valor());
        AplicarColor();
        if (!m_mostrando) emit ValorCambiado();
    });
}

void TDBZupelLookupComboBox::SetLista(QAbstractItemModel *modelo, int columnaClave, int columnaTexto)
{
    const QVariant previo = Valor();
    // setModel selects the first enabled row by itself, and that choice must not reach the field.
    m_mostrando = true;
    setModel(modelo);
    setModelColumn(columnaTexto);
    m_columnaClave = columnaClave;
    m_mostrando = false;
    // Runs with the flag down: if the new list lacks the old key, the index goes from that first
    // row to -1, a row in edit receives a null and ValorCambiado is sent.
    SetValor(previo);
}

QVariant TDBZupelLookupComboBox::Valor() const
{
    if (currentIndex() < 0 || !model()) return {};
    return model()->index(currentIndex(), m_columnaClave).data(Qt::EditRole);
}

void TDBZupelLookupComboBox::SetValor(const QVariant &clave)
{
    int fila = -1;
    // Keys are compared as text, so a number 7 finds "7", and the first match wins. A null or
    // unknown key leaves no row chosen.
    if (!clave.isNull() && model())
        for (int f = 0; f < model()->rowCount(); ++f)
            if (model()->index(f, m_columnaClave).data(Qt::EditRole).toString() == clave.toString()) {
                fila = f;
                break;
            }
    setCurrentIndex(fila);
    // currentIndexChanged stays quiet when the index is the same, so the colour is refreshed here
    // too.
    AplicarColor();
}

void TDBZupelLookupComboBox::SetCampo(TRegistro *registro, const QString &campo)
{
    m_registro = registro;
    m_campo = campo;
    connect(registro, &TRegistro::Cambiado, this, [this](const QString &c) {
        if (c.isEmpty() || c.compare(m_campo, Qt::CaseInsensitive) == 0) Mostrar();
    });
    Mostrar();
}

void TDBZupelLookupComboBox::Mostrar()
{
    if (!m_registro) return;
    m_mostrando = true;
    // A stored key absent from the list shows as no choice, while the row keeps its value.
    SetValor(m_registro->Valor(m_campo));
    m_mostrando = false;
}

void TDBZupelLookupComboBox::AplicarColor()
{
    ColorControl::Pintar(this, ColorControl::Regla(Valor().isNull(), m_permiteNulo, hasFocus()));
}

void TDBZupelLookupComboBox::focusInEvent(QFocusEvent *e)
{
    QComboBox::focusInEvent(e);
    ColorControl::Pintar(this, ColorControl::ConFoco);
}

void TDBZupelLookupComboBox::focusOutEvent(QFocusEvent *e)
{
    QComboBox::focusOutEvent(e);
    AplicarColor();
}

void TDBZupelLookupComboBox::showEvent(QShowEvent *e)
{
    QComboBox::showEvent(e);
    // SetPermiteNulo only stores its flag in this class, so the rule has to run when the control
    // shows.
    AplicarColor();
}
