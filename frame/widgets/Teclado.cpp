/*
 * Turns key presses and wheel turns into what the program's fields expect. Instalar stores the
 * filter's number as a property of the control and hooks up one shared event filter, which reads
 * the caret and text, asks Decidir, and then passes, swallows or replaces the key, or moves the
 * focus. The wheel rule is a second filter, set on the whole application and kept alive by a count
 * of holders.
 */
#include "widgets/Teclado.h"
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QWheelEvent>

namespace {
const char *const PropiedadFiltro = "halvorinFiltroTeclas";

bool EsEnter(QChar c) { return c.unicode() == 13; }
bool EsControl(QChar c) { return (c.unicode() < 32 && !EsEnter(c)) || c.unicode() == 127; }

Teclado::TDecision Pasa(QChar c) { return {Teclado::TDecision::Pasar, c}; }
Teclado::TDecision Rechaza() { return {Teclado::TDecision::Rechazar, QChar()}; }

// A minus is taken only at the very start and only once: "5" with the caret at 0 accepts it, "-5"
// does not.
Teclado::TDecision Menos(const QString &texto, int cursor)
{
    return (cursor == 0 && !texto.contains(u'-')) ? Pasa(u'-') : Rechaza();
}

// Point and comma both stand for the separator, which may appear once. Digits before it are not
// limited; after it two fit. With a comma and the caret at the end, "12,3" has one decimal and
// takes another digit, while "12,34" has two and refuses. With all of "12,34" selected the cursor
// is 0, so a digit passes and can replace it.
Teclado::TDecision Decimal(QChar tecla, const QString &texto, int cursor, QChar separador)
{
    if (tecla == u'.' || tecla == u',') return texto.contains(separador) ? Rechaza() : Pasa(separador);
    if (!tecla.isDigit()) return Rechaza();
    const qsizetype pos = texto.indexOf(separador);
    if (pos < 0 || cursor <= pos) return Pasa(tecla);
    return texto.size() - pos - 1 < 2 ? Pasa(tecla) : Rechaza();
}

// Where the caret of a text control stands (the selection start when text is selected).
int Cursor(QObject *o, QString &texto)
{
    // Combo and spin boxes keep their text in an inner line edit, so that one is asked. A control
    // of another kind leaves texto empty and gives 0.
    QLineEdit *e = qobject_cast<QLineEdit *>(o);
    if (!e) {
        if (auto *c = qobject_cast<QComboBox *>(o)) e = c->lineEdit();
        else if (auto *s = qobject_cast<QAbstractSpinBox *>(o)) e = s->findChild<QLineEdit *>();
    }
    if (e) {
        texto = e->text();
        return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
    }
    if (auto *p = qobject_cast<QPlainTextEdit *>(o)) {
        texto = p->toPlainText();
        return p->textCursor().selectionStart();
    }
    if (auto *t = qobject_cast<QTextEdit *>(o)) {
        texto = t->toPlainText();
        return t->textCursor().selectionStart();
    }
    return 0;
}

class TFiltroTeclas : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress) return false;
        auto *k = static_cast<QKeyEvent *>(e);
        // Shortcuts such as Ctrl+C are left alone before any filter sees their character; Shift is
        // not in the list, since it takes part in ordinary typing.
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
        QChar tecla;
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) tecla = QChar(13);
        else if (!k->text().isEmpty()) tecla = k->text().at(0);
        else return false;
        const auto filtro = static_cast<Teclado::TFiltro>(o->property(PropiedadFiltro).toInt());
        QString texto;
        const int cursor = Cursor(o, texto);
        const Teclado::TDecision d = Teclado::Decidir(filtro, tecla, texto, cursor, QLocale().decimalPoint().at(0));
        switch (d.accion) {
        case Teclado::TDecision::Siguiente:
            if (auto *w = qobject_cast<QWidget *>(o)) Teclado::SiguienteControl(w);
            return true;
        case Teclado::TDecision::Rechazar: return true;
        case Teclado::TDecision::Pasar:
            if (d.caracter == tecla) return false;
            // A point typed where the locale writes a comma (or the reverse).
            QKeyEvent otra(QEvent::KeyPress, 0, k->modifiers(), QString(d.caracter));
            // The replacement passes through this same filter again. Now its character already is
            // the separator, so Decidir returns it unchanged and it reaches the control; the key
            // first typed is swallowed.
            QCoreApplication::sendEvent(o, &otra);
            return true;
        }
        return false;
    }
};

TFiltroTeclas *Filtro()
{
    // A QPointer goes back to null when the application deletes its child, so a later application
    // object gets a new filter instead of a dangling one.
    static QPointer<TFiltroTeclas> f;
    if (!f) f = new TFiltroTeclas(qApp);
    return f;
}

class TReglaRueda : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::Wheel) return false;
        QWidget *foco = QApplication::focusWidget();
        if (!foco) return false;
        const int delta = static_cast<QWheelEvent *>(e)->angleDelta().y();
        // Fine-grained wheels send fractions of a notch: one key per full notch.
        int teclas = 1;
        // A full notch is 120. Three turns of 40 add up to 40, 80 and 120, so only the third sends
        // a key; a single -300 sends two and keeps -60 for the next turn. The total can reach 120
        // only in the direction of the current delta, so taking the key from delta is enough. A
        // zero delta skips this and sends one key.
        if (delta != 0) {
            m_acumulado += delta;
            teclas = std::abs(m_acumulado) / 120;
            m_acumulado %= 120;
        }
        const int tecla = Teclado::TeclaDeRueda(delta);
        for (int i = 0; i < teclas; ++i) {
            QKeyEvent baja(QEvent::KeyPress, tecla, Qt::NoModifier);
            QCoreApplication::sendEvent(foco, &baja);
            QKeyEvent sube(QEvent::KeyRelease, tecla, Qt::NoModifier);
            QCoreApplication::sendEvent(foco, &sube);
        }
        // The wheel event ends here, so the control under the pointer does not scroll as well.
        return true;
    }

private:
    int m_acumulado = 0;
};

int &Retenciones()
{
    static int n = 0;
    return n;
}
QPointer<TReglaRueda> &Regla()
{
    static QPointer<TReglaRueda> r;
    return r;
}
}

Teclado::TDecision Teclado::Decidir(TFiltro filtro, QChar tecla, const QString &texto, int cursor, QChar separador)
{
    // The order counts: Enter moves on under every filter, control characters pass before the
    // digit tests could refuse them, and the minus is settled before Decimal, which would reject
    // it.
    if (EsEnter(tecla)) return {TDecision::Siguiente, tecla};
    if (EsControl(tecla) || filtro == TFiltro::Tab) return Pasa(tecla);
    const bool conMenos = filtro == TFiltro::NumNeg || filtro == TFiltro::DecNeg;
    if (tecla == u'-') return conMenos ? Menos(texto, cursor) : Rechaza();
    if (filtro == TFiltro::Dec || filtro == TFiltro::DecNeg) return Decimal(tecla, texto, cursor, separador);
    return tecla.isDigit() ? Pasa(tecla) : Rechaza();
}

void Teclado::Instalar(QWidget *control, TFiltro filtro)
{
    // The property is overwritten and the filter object is shared, so a second call replaces the
    // earlier rule instead of adding to it.
    control->setProperty(PropiedadFiltro, int(filtro));
    control->removeEventFilter(Filtro());
    control->installEventFilter(Filtro());
    // An editable combo box types into its own line edit.
    if (auto *c = qobject_cast<QComboBox *>(control); c && c->lineEdit()) Instalar(c->lineEdit(), filtro);
}

bool Teclado::TieneFiltro(const QWidget *control) { return control->property(PropiedadFiltro).isValid(); }

Teclado::TFiltro Teclado::FiltroDe(const QWidget *control)
{
    const QVariant f = control->property(PropiedadFiltro);
    return f.isValid() ? TFiltro(f.toInt()) : TFiltro::Tab;
}

bool Teclado::TieneManejadorPropio(const QWidget *control)
{
    return TieneFiltro(control) || control->property("TeclaPropia").toBool();
}

int Teclado::Tag(const QWidget *control) { return control->property("Tag").toInt(); }
void Teclado::SetTag(QWidget *control, int tag) { control->setProperty("Tag", tag); }

void Teclado::SiguienteControl(QWidget *desde)
{
    // The nearest own window (an MDI child is not a top-level window), or the top level.
    QWidget *ventana = desde;
    while (ventana && !ventana->isWindow() && !ventana->inherits("TFFormBase")) ventana = ventana->parentWidget();
    // Null only if desde was null, as the climb stops at the latest on a widget without parent,
    // which is a window.
    if (!ventana) return;
    // A Tab sent to the window itself steps from the focused control, the way
    // the keyboard does, without a memo taking it as a character.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(ventana, &tab);
}

int Teclado::TeclaDeRueda(int delta) { return delta > 0 ? Qt::Key_Up : Qt::Key_Down; }

void Teclado::RetenerReglaRueda()
{
    // Only the first holder installs the rule; later ones just raise the count, and each needs its
    // own LiberarReglaRueda.
    if (Retenciones()++ == 0 && qApp) {
        Regla() = new TReglaRueda(qApp);
        qApp->installEventFilter(Regla());
    }
}

void Teclado::LiberarReglaRueda()
{
    // Deleting the object also takes it off the application's filters and clears the QPointer. A
    // release without a matching hold does nothing, so the count never drops below zero.
    if (Retenciones() > 0 && --Retenciones() == 0) delete Regla().data();
}
