#include "widgets/ReglaFecha.h"
#include "widgets/Mensajes.h"
#include <QCoreApplication>
#include <QDate>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace {
const char *const AlEntrar = "fechaAlEntrar";
// The day the user last typed with digits into the day section. The box
// itself moves a day the month does not have to the month's last one while
// the month or year is typed (31, then 02, shows 28/02): this is what the
// user meant.
const char *const DiaTecleado = "diaTecleado";
const char *const TecleaDia = "tecleaDia";
const char *const TecleaDigito = "tecleaDigito";
const char *const Conectada = "reglaFechaConectada";
// The section a digit was typed into, and whether that digit filled it and
// moved the box on to the next one.
const char *const SeccionTecleada = "seccionTecleada";
const char *const Avanzo = "avanzoSolo";

bool EsDigito(const QKeyEvent *k) { return k->text().size() == 1 && k->text().at(0).isDigit(); }

// A digit typed where the box cannot take it, at the start of a section or
// into one already full (the caret where a click left it), would be
// dropped, and the date typed lost: the section starts over instead, as
// when the box is entered with Tab, so that what is typed is what stays.
void EmpezarSeccion(QDateTimeEdit *caja)
{
    const auto *linea = caja->findChild<QLineEdit *>();
    if (!linea || linea->hasSelectedText()) return;
    const QString t = linea->text();
    const qsizetype p = linea->cursorPosition();
    qsizetype inicio = p, fin = p;
    while (inicio > 0 && t.at(inicio - 1).isDigit()) --inicio;
    while (fin < t.size() && t.at(fin).isDigit()) ++fin;
    const qsizetype ancho = caja->currentSection() == QDateTimeEdit::YearSection ? 4 : 2;
    if (p == inicio || fin - inicio >= ancho) caja->setSelectedSection(caja->currentSection());
}
bool EsSeparador(const QKeyEvent *k)
{
    return k->text() == QLatin1String("/") || k->text() == QLatin1String("-") || k->text() == QLatin1String(".");
}
bool EsAceptar(const QKeyEvent *k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

class TReglaFecha : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        auto *caja = qobject_cast<QDateTimeEdit *>(o);
        if (!caja) return false;
        switch (e->type()) {
        case QEvent::FocusIn:
            caja->setProperty(AlEntrar, caja->date());
            caja->setProperty(DiaTecleado, {});
            return false;
        case QEvent::KeyPress: {
            const auto *k = static_cast<QKeyEvent *>(e);
            // A day or month typed whole already moved the box to the next
            // section: the separator typed after it, as in 15/03/2024, is
            // not a second move past the month.
            const bool yaAvanzo = caja->property(Avanzo).toBool();
            caja->setProperty(Avanzo, false);
            if (yaAvanzo && EsSeparador(k)) return true;
            caja->setProperty(SeccionTecleada, int(caja->currentSection()));
            if (EsDigito(k) && !caja->isReadOnly()) EmpezarSeccion(caja);
            caja->setProperty(TecleaDigito, EsDigito(k));
            caja->setProperty(TecleaDia, EsDigito(k) && caja->currentSection() == QDateTimeEdit::DaySection);
            // Enter may accept the dialog without leaving the box: the date is
            // checked first, and a wrong one stops the key.
            return EsAceptar(k) && !caja->isReadOnly() && !Comprobar(caja);
        }
        case QEvent::KeyRelease:
            if (caja->property(TecleaDigito).toBool())
                caja->setProperty(Avanzo, caja->property(SeccionTecleada).toInt() != int(caja->currentSection()));
            caja->setProperty(TecleaDigito, false);
            if (caja->property(TecleaDia).toBool()) {
                caja->setProperty(TecleaDia, false);
                if (const int dia = caja->sectionText(QDateTimeEdit::DaySection).toInt(); dia > 0) caja->setProperty(DiaTecleado, dia);
            }
            return false;
        case QEvent::FocusOut: {
            const auto razon = static_cast<QFocusEvent *>(e)->reason();
            // The calendar drop-down or another application taking the focus is not leaving the box.
            if (!caja->isReadOnly() && razon != Qt::PopupFocusReason && razon != Qt::ActiveWindowFocusReason) Comprobar(caja);
            return false;
        }
        default:
            return false;
        }
    }

    // A date changed other than by typing digits (arrows, wheel, the
    // calendar) was chosen as the box shows it.
    static void AlCambiar(QDateTimeEdit *caja)
    {
        if (!caja->property(TecleaDigito).toBool()) caja->setProperty(DiaTecleado, {});
    }

private:
    // False when the box showed a date that does not exist (said, and the
    // date it had when the user came in put back).
    static bool Comprobar(QDateTimeEdit *caja)
    {
        QString motivo = ReglaFecha::Motivo(caja->text(), caja->displayFormat());
        const QVariant tecleado = caja->property(DiaTecleado);
        caja->setProperty(DiaTecleado, {});
        if (motivo.isEmpty() && tecleado.isValid() && tecleado.toInt() != caja->date().day()) {
            const QDate fecha = caja->date();
            const QDate pensada(fecha.year(), fecha.month(), tecleado.toInt());
            if (pensada.isValid()) {
                caja->setDate(pensada); // the day typed, not the one the box moved it to
                return true;
            }
            motivo = ReglaFecha::MotivoDiaInexistente(tecleado.toInt(), fecha.month(), fecha.year(), caja->displayFormat());
        }
        if (motivo.isEmpty()) return true;
        // The date it had when the user came in, not a half-typed one
        // the box may have taken on the way.
        const QVariant antes = caja->property(AlEntrar);
        const QDate fecha = antes.isValid() ? antes.toDate() : caja->date();
        Mensajes::Informacion(motivo + QStringLiteral(" Se mantiene la fecha anterior, %1.").arg(fecha.toString(caja->displayFormat())));
        caja->setDate(fecha);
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

QString ReglaFecha::MotivoDiaInexistente(int dia, int mes, int anio, const QString &formato)
{
    QString f = formato;
    f.replace(QStringLiteral("dd"), QStringLiteral("'%1'").arg(dia, 2, 10, QLatin1Char('0')));
    return QStringLiteral("La fecha %1 no existe.").arg(QDate(anio, mes, 1).toString(f));
}

void ReglaFecha::Instalar(QWidget *ventana)
{
    for (QDateTimeEdit *caja : ventana->findChildren<QDateTimeEdit *>()) {
        // Boxes with a time of day keep Qt's own handling.
        if (caja->displayedSections() & QDateTimeEdit::TimeSections_Mask) continue;
        // Every date reads day, month and year whole, as the agency writes
        // them ("21/06/2024"), not in the locale's short form ("21/6/24").
        constexpr auto DiaMesAnio = QDateTimeEdit::DaySection | QDateTimeEdit::MonthSection | QDateTimeEdit::YearSection;
        if ((caja->displayedSections() & DiaMesAnio) == DiaMesAnio && caja->displayFormat() != FormatoFecha)
            caja->setDisplayFormat(FormatoFecha);
        caja->removeEventFilter(Regla());
        caja->installEventFilter(Regla());
        if (!caja->property(Conectada).toBool()) {
            caja->setProperty(Conectada, true);
            QObject::connect(caja, &QDateTimeEdit::dateChanged, caja, [caja] { TReglaFecha::AlCambiar(caja); });
        }
    }
}
