#include "widgets/ReglaFecha.h"
#include "widgets/Mensajes.h"
#include <QCoreApplication>
#include <QDate>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QPointer>

namespace {
const char *const AlEntrar = "fechaAlEntrar";

class TReglaFecha : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        auto *caja = qobject_cast<QDateTimeEdit *>(o);
        if (caja && e->type() == QEvent::FocusIn) caja->setProperty(AlEntrar, caja->date());
        if (e->type() != QEvent::FocusOut) return false;
        const auto razon = static_cast<QFocusEvent *>(e)->reason();
        // The calendar drop-down or another application taking the focus is not leaving the box.
        if (!caja || caja->isReadOnly() || razon == Qt::PopupFocusReason || razon == Qt::ActiveWindowFocusReason) return false;
        const QString motivo = ReglaFecha::Motivo(caja->text(), caja->displayFormat());
        if (!motivo.isEmpty()) {
            // The date it had when the user came in, not a half-typed one
            // the box may have taken on the way.
            const QVariant antes = caja->property(AlEntrar);
            const QDate fecha = antes.isValid() ? antes.toDate() : caja->date();
            Mensajes::Informacion(motivo + QStringLiteral(" Se mantiene la fecha anterior, %1.").arg(fecha.toString(caja->displayFormat())));
            caja->setDate(fecha);
        }
        return false;
    }
};

TReglaFecha *Regla()
{
    static QPointer<TReglaFecha> r;
    if (!r) r = new TReglaFecha(QCoreApplication::instance());
    return r;
}
}

QString ReglaFecha::Motivo(const QString &texto, const QString &formato)
{
    const QString t = texto.trimmed();
    if (t.isEmpty() || QDate::fromString(t, formato).isValid()) return {};
    return QStringLiteral("«%1» no es una fecha válida (%2).").arg(t, formato.toLower().replace(u'y', u'a'));
}

void ReglaFecha::Instalar(QWidget *ventana)
{
    for (QDateTimeEdit *caja : ventana->findChildren<QDateTimeEdit *>()) {
        // Boxes with a time of day keep Qt's own handling.
        if (caja->displayedSections() & QDateTimeEdit::TimeSections_Mask) continue;
        caja->removeEventFilter(Regla());
        caja->installEventFilter(Regla());
    }
}
