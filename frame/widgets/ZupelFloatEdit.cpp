#include "widgets/ZupelFloatEdit.h"
#include "widgets/Mensajes.h"
#include "widgets/ZupelControles.h"
#include <QKeyEvent>
#include <QLocale>
#include <QTimer>

namespace {
const QString SinTexto = QStringLiteral("[No Text]");

bool EsCero(const QString &t, QChar sep)
{
    return t.isEmpty() || t == QLatin1String("-") || t == QString(sep) || t == QLatin1String("0.00") || t == QLatin1String("0,00");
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

bool TFloatEdit::Convertir(const QString &texto, QChar separador, double &valor)
{
    QString t = texto.trimmed();
    if (EsCero(t, separador)) {
        valor = 0;
        return true;
    }
    t.replace(separador, u'.');
    bool ok = false;
    valor = t.toDouble(&ok);
    return ok;
}

QString TFloatEdit::Formatear(double valor) const
{
    QString t = QString::number(valor, 'f', m_digits);
    return t.replace(u'.', m_separador);
}

void TFloatEdit::Avisar() const
{
    if (ErrorMessage != SinTexto) Mensajes::Informacion(ErrorMessage);
}

double TFloatEdit::Value() const
{
    double v = 0;
    if (!Convertir(text(), m_separador, v)) v = m_min;
    return std::clamp(v, m_min, std::max(m_min, m_max));
}

void TFloatEdit::SetValue(double valor)
{
    if (valor > m_max || valor < m_min) {
        Avisar();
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
    QString t = text().trimmed();
    if (EsCero(t, m_separador)) return {};
    Currency c;
    return Currency::TryParse(t.replace(m_separador, u'.'), c) ? c : Currency::FromDouble(m_min);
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
    if (t.isEmpty() || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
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
    if (!Convertir(text(), m_separador, v) || v < m_min || v > m_max) {
        Avisar();
        setText(Formatear(m_alEntrar));
        selectAll();
        QTimer::singleShot(0, this, [this] { setFocus(); });
        return;
    }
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
