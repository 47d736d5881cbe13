#include "widgets/ZupelFloatEdit.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "widgets/Mensajes.h"
#include "widgets/ZupelControles.h"
#include <QKeyEvent>
#include <QLocale>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolTip>

namespace {
const QString SinTexto = QStringLiteral("[No Text]");

bool EsCero(const QString &t)
{
    return t.isEmpty() || t == QLatin1String("-") || t == QLatin1String(".") || t == QLatin1String(",");
}

// The text in C notation ("0" for an empty one); empty when it is not a
// number. The separator the box shows is always its decimal separator; the
// other one, alone and followed by exactly three digits, groups thousands
// in a box with fewer decimals ("1.500" is 1500 where the box shows
// "1500,00"; "12,345" there has three decimals, and is refused).
QString Normalizar(const QString &texto, int digits, QChar separador)
{
    const QString t = texto.trimmed();
    if (EsCero(t)) return QStringLiteral("0");
    const QChar otro = separador == u',' ? u'.' : u',';
    if (t.count(otro) == 1 && !t.contains(separador)) return NumeroNormalizado(t, digits);
    return NumeroNormalizado(t);
}

// Whether a text being typed can still become a number the box takes:
// digits, at most `digits` of them after the box's decimal separator, and
// the other separator either grouping thousands (groups of three) or, alone
// and with no more digits than the box's decimals after it, the decimal one.
bool Admisible(QString t, int digits, QChar separador)
{
    if (t.startsWith(u'-')) t.remove(0, 1);
    const QChar otro = separador == u',' ? u'.' : u',';
    if (t.count(separador) > 1) return false;
    const qsizetype p = t.indexOf(separador);
    const QString entera = p < 0 ? t : t.left(p), fraccion = p < 0 ? QString() : t.mid(p + 1);
    for (QChar c : fraccion)
        if (!c.isDigit()) return false;
    if (p >= 0 && (digits == 0 || fraccion.size() > digits)) return false;
    const QStringList partes = entera.split(otro);
    for (const QString &parte : partes)
        for (QChar c : parte)
            if (!c.isDigit()) return false;
    if (partes.size() == 1) return true;
    // A first group of thousands has one to three digits and no leading zero ("0.125" is a fraction).
    const bool primerGrupo = !partes.first().isEmpty() && partes.first().size() <= 3 && !partes.first().startsWith(u'0');
    const QString &ultima = partes.last();
    if (p >= 0 || partes.size() > 2) {
        // Grouping: whole groups of three, the last still being typed unless a decimal part follows.
        if (!primerGrupo) return false;
        for (qsizetype i = 1; i < partes.size(); ++i) {
            const bool enCurso = i == partes.size() - 1 && p < 0;
            if (enCurso ? partes[i].size() > 3 : partes[i].size() != 3) return false;
        }
        return true;
    }
    // One separator of the other kind and nothing after: a decimal part or a group.
    return (digits > 0 && ultima.size() <= digits) || (primerGrupo && ultima.size() <= 3);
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

bool TFloatEdit::Convertir(const QString &texto, int digits, double &valor, QChar separador)
{
    const QString n = Normalizar(texto, digits, separador);
    bool ok = false;
    valor = n.toDouble(&ok);
    return ok && std::isfinite(valor);
}

QString TFloatEdit::MotivoRechazo() const
{
    double v = 0;
    if (!Convertir(text(), m_digits, v, m_separador))
        return QStringLiteral("«%1» no es un número válido: escriba sólo dígitos y, si hace falta, una coma o un punto "
                              "para los decimales (por ejemplo 1500,50).").arg(text().trimmed());
    if (Decimales(Normalizar(text(), m_digits, m_separador)) > m_digits)
        return QStringLiteral("«%1» tiene más decimales de los %2 que admite este campo.").arg(text().trimmed()).arg(m_digits);
    if (v < 0 && m_min >= 0) return QStringLiteral("Este campo no admite importes negativos.");
    if (v < m_min || v > m_max)
        return QStringLiteral("El valor debe estar entre %1 y %2.").arg(Formatear(m_min), Formatear(std::max(m_min, m_max)));
    return {};
}

QString TFloatEdit::Formatear(double valor) const
{
    return NumeroConSeparadores(QString::number(valor, 'f', m_digits), m_separador);
}

void TFloatEdit::SetImporte(Currency importe)
{
    // The stored four decimals with the decimals the box shows: zeros beyond
    // them are dropped, any other figure stays (and the box then refuses it
    // rather than rounding money silently).
    QString t = importe.ToString();
    if (const qsizetype punto = t.indexOf(u'.'); punto >= 0) {
        const qsizetype minimo = punto + 1 + m_digits;
        while (t.size() > minimo && t.endsWith(u'0')) t.chop(1);
        if (t.endsWith(u'.')) t.chop(1);
    }
    setText(NumeroConSeparadores(t, m_separador));
}

QString TFloatEdit::TextoParaEditar(const QString &texto) const
{
    const QChar grupo = m_separador == u',' ? u'.' : u',';
    if (!texto.contains(grupo)) return texto;
    const QString c = Normalizar(texto, m_digits, m_separador);
    return c.isEmpty() ? texto : QString(c).replace(u'.', m_separador);
}

void TFloatEdit::Avisar(const QString &motivo) const
{
    if (ErrorMessage == SinTexto) return;
    Mensajes::Informacion(motivo.isEmpty() ? ErrorMessage : ErrorMessage + u'\n' + motivo);
}

double TFloatEdit::Value() const
{
    double v = 0;
    if (!Convertir(text(), m_digits, v, m_separador)) v = m_min;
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
    minimo = std::max(minimo, -ImporteMaximo);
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
    maximo = std::min(maximo, ImporteMaximo);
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
    if (!Currency::TryParse(Normalizar(text(), m_digits, m_separador), c)) return Currency::FromDouble(m_alEntrar);
    return c;
}

TFloatEdit::TTecla TFloatEdit::FiltrarTecla(QChar tecla, const QString &texto, int selInicio, int selLargo, int digits,
                                            double minimo, QChar separador)
{
    TTecla r;
    if (tecla.unicode() == 27) {
        r.accion = TTecla::Restaurar;
        return r;
    }
    if (tecla.unicode() < 32) {
        r.accion = TTecla::Pasar;
        return r;
    }
    const bool esSep = tecla == u'.' || tecla == u',', esMenos = tecla == u'-';
    if (!tecla.isDigit() && !esSep && !esMenos) return r;
    const QString resto = texto.left(selInicio) + texto.mid(selInicio + selLargo);
    const QString nuevo = texto.left(selInicio) + tecla + texto.mid(selInicio + selLargo);
    if (esMenos && (minimo >= 0 || resto.contains(u'-') || nuevo.indexOf(u'-') != 0)) return r;
    // A digit beyond the decimals the box shows is refused, never read as a
    // thousands group: that would drop the separator the user typed and
    // multiply the amount ("12,3456" would become 123456).
    if (!esMenos && !Admisible(nuevo, digits, separador)) return r;
    if (nuevo == QLatin1String("-")) {
        // The next digit replaces the 0.
        r.accion = TTecla::FijarTexto;
        r.texto = QStringLiteral("-0");
        r.selInicio = 1;
        r.selLargo = 1;
        return r;
    }
    if (esSep && nuevo.size() == 1) {
        // A lone separator: the number starts with 0.
        r.accion = TTecla::FijarTexto;
        r.texto = QStringLiteral("0") + tecla;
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
    case TTecla::Rechazar:
        // Said where the key went, without a box to close: why nothing was typed.
        if (const QString porque = PorQueRechaza(t.at(0)); !porque.isEmpty())
            QToolTip::showText(mapToGlobal(QPoint(0, height())), porque, this);
        return;
    case TTecla::Pasar: QLineEdit::keyPressEvent(e); return;
    case TTecla::Restaurar:
        setText(TextoParaEditar(Formatear(m_alEntrar)));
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

QString TFloatEdit::PorQueRechaza(QChar tecla) const
{
    if (tecla == u'-' && m_min >= 0) return QStringLiteral("Este campo no admite importes negativos.");
    if (tecla.isDigit() && text().contains(m_separador))
        return m_digits == 1 ? QStringLiteral("Este campo admite un solo decimal.")
                             : QStringLiteral("Este campo admite hasta %1 decimales.").arg(m_digits);
    return {};
}

void TFloatEdit::focusInEvent(QFocusEvent *e)
{
    // Typed over without the thousands separators, so that a digit can go
    // anywhere; leaving the box groups them again. The value does not change.
    if (const QString editable = TextoParaEditar(text()); !isReadOnly() && editable != text()) {
        const QSignalBlocker b(this);
        setText(editable);
    }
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
    Convertir(text(), m_digits, v, m_separador);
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

void TZupelFloatEdit::SetCeroEsValor(bool cero)
{
    m_ceroEsValor = cero;
    AplicarColor();
}

void TZupelFloatEdit::AplicarColor()
{
    const bool vacio = m_ceroEsValor ? text().trimmed().isEmpty() : Value() == 0;
    ColorControl::Pintar(this, ColorControl::Regla(vacio, m_permiteNulo, hasFocus()));
}

TZupelFloatEdit *CajaDeImporte(QWidget *padre, bool negativos)
{
    auto *e = new TZupelFloatEdit(padre);
    e->SetDigits(2);
    e->SetMin(negativos ? -TFloatEdit::ImporteMaximo : 0);
    return e;
}
