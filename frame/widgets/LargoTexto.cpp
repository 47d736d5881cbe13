/*
 * Stores a box's limit as a dynamic property, which is what gets read back, and enforces it by the
 * kind of box. A line edit uses its own maxLength; a multi-line box gets a child object that
 * listens to its document and removes the excess after each edit.
 */
#include "widgets/LargoTexto.h"
#include "db/LargosColumnas.h"
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace {
const char *const Propiedad = "largoMaximo";

// Cuts what an edit of the user adds to a multi-line box beyond the most it
// may hold: the limit, or the length of a longer text the program put there
// (which may only shrink).
class TLimiteMemo : public QObject {
public:
    // Being a child of the box, it is destroyed with it. The text already there sets the first
    // m_previo, so m_caja has to be declared, and so initialised, before it.
    TLimiteMemo(QPlainTextEdit *caja, int largo) : QObject(caja), m_caja(caja), m_largo(largo), m_previo(Largo())
    {
        setObjectName(QStringLiteral("limiteTexto"));
        // contentsChange arrives before textChanged and is the one that says where text was added;
        // Cambio needs both values to cut at that place.
        connect(caja->document(), &QTextDocument::contentsChange, this, [this](int desde, int, int agregados) {
            m_fin = desde + agregados;
            m_agregados = agregados;
        });
        connect(caja, &QPlainTextEdit::textChanged, this, [this] { Cambio(); });
    }
    void SetLargo(int largo) { m_largo = largo; }

private:
    // characterCount includes the final paragraph separator, so an empty box counts 1 and gives 0
    // here.
    int Largo() const { return int(m_caja->document()->characterCount()) - 1; }
    void Cambio()
    {
        // Removing text raises textChanged again; the flag keeps that nested call from cutting.
        if (m_cortando) return;
        const int largo = Largo();
        // The program's own text (setPlainText runs with undo off): kept whole.
        if (!m_caja->document()->isUndoRedoEnabled() || m_largo <= 0) {
            m_previo = largo;
            return;
        }
        const int exceso = largo - std::max(m_largo, m_previo);
        if (exceso > 0) {
            const int fin = std::clamp(m_fin, 0, largo);
            // Limit 10, text of 8, 5 characters pasted at 3: largo is 13, exceso 3, fin 8 and
            // desde 5, so the last three pasted characters go. The fin - m_agregados bound keeps
            // the cut off the text before the insertion.
            const int desde = std::max({0, fin - exceso, fin - m_agregados});
            QTextCursor c(m_caja->document());
            c.setPosition(desde);
            c.setPosition(fin, QTextCursor::KeepAnchor);
            m_cortando = true;
            c.removeSelectedText();
            m_cortando = false;
            QTextCursor cursor = m_caja->textCursor();
            cursor.setPosition(desde);
            m_caja->setTextCursor(cursor);
        }
        // Lowers the allowance as a too long text shrinks: from 15 down to 13, it cannot grow back
        // past 13.
        m_previo = std::min(m_previo, Largo());
    }

    QPlainTextEdit *m_caja;
    int m_largo;
    int m_previo;
    int m_fin = 0;
    int m_agregados = 0;
    bool m_cortando = false;
};
}

void LimitarTexto(QLineEdit *caja, int largo)
{
    caja->setProperty(Propiedad, std::max(0, largo));
    // 32767 is QLineEdit's default maxLength, taken here and in LargoDeTexto as no limit.
    caja->setMaxLength(largo > 0 ? largo : 32767);
}

void LimitarTexto(QPlainTextEdit *caja, int largo)
{
    caja->setProperty(Propiedad, std::max(0, largo));
    if (auto *l = caja->findChild<TLimiteMemo *>(QStringLiteral("limiteTexto"), Qt::FindDirectChildrenOnly)) {
        l->SetLargo(largo);
        return;
    }
    new TLimiteMemo(caja, largo);
}

void LimitarTexto(QWidget *caja, const QString &tabla, const QString &columna)
{
    const int propio = LargoDeTexto(caja);
    const int columnaLargo = LargosColumnas::Largo(tabla, columna);
    // The smaller positive limit wins: own 50 and column 30 give 30, own 20 and column 30 give 20,
    // own -1 and column 30 give 30. With neither, it is 0.
    const int largo = columnaLargo > 0 && (propio <= 0 || propio > columnaLargo) ? columnaLargo : std::max(propio, 0);
    if (auto *e = qobject_cast<QLineEdit *>(caja)) LimitarTexto(e, largo);
    else if (auto *m = qobject_cast<QPlainTextEdit *>(caja)) LimitarTexto(m, largo);
}

int LargoDeTexto(const QWidget *caja)
{
    const QVariant v = caja->property(Propiedad);
    if (v.isValid()) return v.toInt();
    const auto *e = qobject_cast<const QLineEdit *>(caja);
    return e && e->maxLength() < 32767 ? e->maxLength() : -1;
}
