#include "widgets/ZupelFloatEdit.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "widgets/Mensajes.h"
#include "widgets/ZupelControles.h"
#include <QKeyEvent>
#include <QLocale>
#include <QTimer>

namespace {
const QString SinTexto = QStringLiteral("[No Text]");

bool EsCero(const QString &t)
{
    return t.isEmpty() || t == QLatin1String("-") || t == QLatin1String(".") || t == QLatin1String(",");
}

// The text in C notation ("0" for an empty one); empty when it is not a number.
QString Normalizar(const QString &texto, int digits)
{
    const QString t = texto.trimmed();
    return EsCero(t) ? QStringLiteral("0") : NumeroNormalizado(t, digits);
}

qsizetype Decimales(const QString &normalizado)
{
    const qsizetype p = normalizado.indexOf(u'.');
    return p < 0 ? 0 : normalizado.size() - p - 1;
}
}

TFloatEdit::TFloatEdit(QWidget *parent) : QLineEdit(parent), m_separador(QLocale().decimalPoint().at(0))
{
    setAlignment(Qt::AlignRight);
    setText(Formatear(0));
    connect(this, &QLineEdit::textChanged, this, [this] {
        AplicarColor();
        emit ValorCambiado();
    });
}

bool TFloatEdit::Convertir(const QString &texto, int digits, double &valor)
{
    // A point or a comma, pasted or set from code, reads the same in any locale.
    const QString n = Normalizar(texto, digits);
    bool ok = false;
    valor = n.toDouble(&ok);
    return ok && std::isfinite(valor);
}

QString TFloatEdit::MotivoRechazo() const
{
    double v = 0;
    if (!Convertir(text(), m_digits, v))
        return QStringLiteral("«%1» no es un número válido: escriba sólo dígitos y, si hace falta, una coma o un punto "
                              "para los decimales (por ejemplo 1500,50).").arg(text().trimmed());
    if (Decimales(Normalizar(text(), m_digits)) > m_digits)
        return QStringLiteral("«%1» tiene más decimales de los %2 que admite este campo.").arg(text().trimmed()).arg(m_digits);
    if (v < m_min || v > m_max)
        return QStringLiteral("El valor debe estar entre %1 y %2.").arg(Formatear(m_min), Formatear(std::max(m_min, m_max)));
    return {};
}

QString TFloatEdit::Formatear(double valor) const
{
    QString t = QString::number(valor, 'f', m_digits);
    return t.replace(u'.', m_separador);
}

void TFloatEdit::Avisar(const QString &motivo) const
{
    if (ErrorMessage == SinTexto) return;
    Mensajes::Informacion(motivo.isEmpty() ? ErrorMessage : ErrorMessage + u'\n' + motivo);
}

double TFloatEdit::Value() const
{
    double v = 0;
    if (!Convertir(text(), m_digits, v)) v = m_min;
    return std::clamp(v, m_min, std::max(m_min, m_max));
}

void TFloatEdit::SetValue(double valor)
{
    if (valor > m_max || valor < m_min) {
        Avisar({});
        valor = valor > m_max ? m_max : m_min;
    }
    setText(Formatear(valor));
}

void TFloatEdit::SetDigits(int digits)
{
    const double v = Value();
    m_digits = std::clamp(digits, 0, 18);
    setText(Formatear(v));
}

void TFloatEdit::SetMin(double minimo)
{
    if (minimo == m_min) return;
    m_min = minimo;
    if (m_min > m_max) {
        Mensajes::Informacion(QStringLiteral("El valor mínimo debe ser menor o igual al valor máximo !"));
        m_min = m_max;
    }
    SetValue(std::clamp(Value(), m_min, m_max));
}

void TFloatEdit::SetMax(double maximo)
{
    if (maximo == m_max) return;
    m_max = maximo;
    if (m_max < m_min) {
        Mensajes::Informacion(QStringLiteral("El valor máximo debe ser mayor o igual al valor mínimo !"));
        m_max = m_min;
    }
    SetValue(std::clamp(Value(), m_min, m_max));
}

Currency TFloatEdit::Importe() const
{
    Currency c;
    if (!Currency::TryParse(Normalizar(text(), m_digits), c)) throw EZupel(MotivoRechazo());
    return c;
}

TFloatEdit::TTecla TFloatEdit::FiltrarTecla(QChar tecla, const QString &texto, int selInicio, int selLargo, int digits,
                                            double minimo, QChar separador)
{
    TTecla r;
    if (tecla == u'.' || tecla == u',') tecla = separador;
    if (tecla.unicode() == 27) {
        r.accion = TTecla::Restaurar;
        return r;
    }
    if (tecla.unicode() < 32) {
        r.accion = TTecla::Pasar;
        return r;
    }
    const bool esSep = tecla == separador, esMenos = tecla == u'-';
    if (!tecla.isDigit() && !esSep && !esMenos) return r;
    const QString resto = texto.left(selInicio) + texto.mid(selInicio + selLargo);
    const QString nuevo = texto.left(selInicio) + tecla + texto.mid(selInicio + selLargo);
    const qsizetype pos = nuevo.indexOf(separador);
    const qsizetype decimales = pos < 0 ? 0 : nuevo.size() - pos - 1;
    // "1.500" typed in an amount: three digits after the point group thousands
    // (the way people write them), so the point goes and no digit is lost.
    if (tecla.isDigit() && decimales > digits && Decimales(NumeroNormalizado(nuevo, digits)) == 0
        && selInicio + selLargo == texto.size()) {
        r.accion = TTecla::FijarTexto;
        r.texto = QString(nuevo).remove(separador);
        r.selInicio = int(r.texto.size());
        return r;
    }
    if ((esSep && resto.contains(separador)) || (esMenos && resto.contains(u'-')) || (esMenos && minimo >= 0)
        || (esSep && digits == 0) || decimales > digits || (esMenos && nuevo.indexOf(u'-') != 0))
        return r;
    if (nuevo == QLatin1String("-")) {
        // The next digit replaces the 0.
        r.accion = TTecla::FijarTexto;
        r.texto = QStringLiteral("-0");
        r.selInicio = 1;
        r.selLargo = 1;
        return r;
    }
    if (nuevo == QString(separador)) {
        // A lone separator: the number starts with 0.
        r.accion = TTecla::FijarTexto;
        r.texto = QStringLiteral("0") + separador;
        r.selInicio = int(r.texto.size());
        return r;
    }
    r.accion = TTecla::Tipear;
    r.caracter = tecla;
    return r;
}

void TFloatEdit::keyPressEvent(QKeyEvent *e)
{
    const QString t = e->text();
    if (isReadOnly() || t.isEmpty() || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    const int selInicio = hasSelectedText() ? selectionStart() : cursorPosition();
    const int selLargo = hasSelectedText() ? int(selectedText().size()) : 0;
    const TTecla r = FiltrarTecla(t.at(0), text(), selInicio, selLargo, m_digits, m_min, m_separador);
    switch (r.accion) {
    case TTecla::Rechazar: return;
    case TTecla::Pasar: QLineEdit::keyPressEvent(e); return;
    case TTecla::Restaurar:
        setText(Formatear(m_alEntrar));
        selectAll();
        e->ignore();
        return;
    case TTecla::FijarTexto:
        setText(r.texto);
        setSelection(r.selInicio, r.selLargo);
        if (r.selLargo == 0) setCursorPosition(r.selInicio);
        return;
    case TTecla::Tipear: insert(QString(r.caracter)); return;
    }
}

void TFloatEdit::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    m_alEntrar = Value();
}

void TFloatEdit::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    // A menu or another application taking the focus is not leaving the field.
    if (e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason) return;
    double v = 0;
    if (const QString motivo = MotivoRechazo(); !motivo.isEmpty()) {
        Avisar(motivo);
        setText(Formatear(m_alEntrar));
        selectAll();
        QTimer::singleShot(0, this, [this] { setFocus(); });
        return;
    }
    Convertir(text(), m_digits, v);
    setText(Formatear(v));
    AplicarColor();
}

TZupelFloatEdit::TZupelFloatEdit(QWidget *parent) : TFloatEdit(parent)
{
    ErrorMessage = QStringLiteral("¡Valor mal ingresado!");
    m_digits = 2;
    setText(Formatear(0));
    AplicarColor();
}

void TZupelFloatEdit::SetPermiteNulo(bool permite)
{
    m_permiteNulo = permite;
    AplicarColor();
}

void TZupelFloatEdit::focusInEvent(QFocusEvent *e)
{
    TFloatEdit::focusInEvent(e);
    ColorControl::Pintar(this, ColorControl::ConFoco);
}

void TZupelFloatEdit::AplicarColor()
{
    ColorControl::Pintar(this, ColorControl::Regla(Value() == 0, m_permiteNulo, hasFocus()));
}

TZupelSpinDecimal::TZupelSpinDecimal(QWidget *parent) : QDoubleSpinBox(parent)
{
    setGroupSeparatorShown(false);
}

QValidator::State TZupelSpinDecimal::validate(QString &texto, int &) const
{
    const QString t = texto.trimmed();
    if (t.isEmpty() || t == QLatin1String("-") || t == QLatin1String("+")) return QValidator::Intermediate;
    for (QChar c : t)
        if (!c.isDigit() && !c.isSpace() && c != u'.' && c != u',' && c != u'-' && c != u'+') return QValidator::Invalid;
    const QString n = NumeroNormalizado(t, decimals());
    if (n.isEmpty()) return t.count(u'.') + t.count(u',') > 1 ? QValidator::Invalid : QValidator::Intermediate;
    const qsizetype punto = n.indexOf(u'.');
    if (punto >= 0 && n.size() - punto - 1 > decimals()) return QValidator::Invalid;
    const double v = n.toDouble();
    return (v < minimum() || v > maximum()) ? QValidator::Intermediate : QValidator::Acceptable;
}

double TZupelSpinDecimal::valueFromText(const QString &texto) const { return NumeroNormalizado(texto, decimals()).toDouble(); }

QString TZupelSpinDecimal::textFromValue(double valor) const
{
    QLocale l = locale();
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(valor, 'f', decimals());
}

void TZupelSpinDecimal::keyPressEvent(QKeyEvent *e)
{
    const QString punto = locale().decimalPoint();
    if ((e->text() == QLatin1String(".") || e->text() == QLatin1String(",")) && e->text() != punto) {
        QKeyEvent otra(QEvent::KeyPress, 0, e->modifiers(), punto);
        QDoubleSpinBox::keyPressEvent(&otra);
        return;
    }
    QDoubleSpinBox::keyPressEvent(e);
}

void TZupelSpinDecimal::focusInEvent(QFocusEvent *e)
{
    QDoubleSpinBox::focusInEvent(e);
    m_alEntrar = value();
}

void TZupelSpinDecimal::focusOutEvent(QFocusEvent *e)
{
    QString t = text();
    int pos = 0;
    if (validate(t, pos) != QValidator::Acceptable) {
        setValue(m_alEntrar);
        const QString n = NumeroNormalizado(t, decimals());
        Mensajes::Informacion(
            n.isEmpty() ? QStringLiteral("«%1» no es un número válido; se mantiene el valor anterior.").arg(t.trimmed())
                        : QStringLiteral("El valor debe estar entre %1 y %2; se mantiene el valor anterior.")
                              .arg(textFromValue(minimum()), textFromValue(maximum())));
    }
    QDoubleSpinBox::focusOutEvent(e);
}
