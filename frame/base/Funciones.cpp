/*
 * Converts values between the forms the program meets them in: database variants, typed text,
 * exact money and the text shown to the user. Typed numbers are first brought to C notation and
 * only then parsed as Currency; on the way out FormatearImporte builds C notation from the
 * fixed-point integer and NumeroConSeparadores puts in the local separators. The Como functions
 * read variants of several types and answer null with an empty, zero, false or invalid value. The
 * rest checks mail addresses and file names and adds up model columns. No state is kept between
 * calls except constant tables and one compiled pattern.
 */
#include "base/Funciones.h"
#include <optional>
#include "base/Error.h"
#include <QAbstractItemModel>
#include <QLocale>
#include <QRegularExpression>

QVariant NVL(const QVariant &valor, const QVariant &porDefecto)
{
    // Only a typed null is replaced; an invalid variant passes through as it came. BoolASiNo still
    // shows "No" for it, because ComoBool reads it as false.
    return (valor.isValid() && valor.isNull()) ? porDefecto : valor;
}

QString BoolASiNo(const QVariant &valor) { return ComoBool(NVL(valor, false)) ? QStringLiteral("Sí") : QStringLiteral("No"); }

// Blanks alone count as empty, but a numeric 0 does not, since its text is "0".
bool EsNuloOVacio(const QVariant &valor) { return valor.isNull() || valor.toString().trimmed().isEmpty(); }

bool TieneTexto(const QString &texto) { return !texto.trimmed().isEmpty(); }

int GetAnio(const QDate &fecha) { return fecha.year(); }

QString NumeroConSeparadores(const QString &numeroC, QChar decimal)
{
    // Any decimal separator other than a comma makes the comma the grouping one.
    const QChar grupo = decimal == u',' ? u'.' : u',';
    const qsizetype punto = numeroC.indexOf(u'.');
    QString entera = punto < 0 ? numeroC : numeroC.left(punto);
    const qsizetype signo = entera.startsWith(u'-') ? 1 : 0;
    // Goes from right to left, so an insertion never moves the positions still to come: "1234567"
    // is cut at 4 and then at 1. Stopping above `signo` keeps a separator from landing right after
    // the minus: "-123" stays as it is.
    for (qsizetype i = entera.size() - 3; i > signo; i -= 3) entera.insert(i, grupo);
    return punto < 0 ? entera : entera + decimal + numeroC.mid(punto + 1);
}

QString FormatearImporte(Currency importe, int decimales)
{
    const QLocale loc;
    // Currency holds four decimals; the limit also keeps both power-of-ten loops below within
    // range.
    decimales = std::clamp(decimales, 0, 4);
    // Round half away from zero to the asked decimals, on the exact value.
    int64_t paso = 1;
    // `paso` is how many raw units make one unit of the last decimal shown: 100 for two decimals,
    // 1 for four.
    for (int i = decimales; i < 4; ++i) paso *= 10;
    int64_t raw = importe.Raw();
    const int64_t abs = raw < 0 ? -raw : raw;
    // Rounds the absolute value, so that negatives round away from zero too. 12.345 to two
    // decimals: (123450 + 50) / 100 = 1235, later split into 12 and 35.
    const int64_t redondeado = (abs + paso / 2) / paso; // in units of 10^-decimales
    int64_t escala = 1;
    for (int i = 0; i < decimales; ++i) escala *= 10;
    // The sign is dropped when the rounded figure is zero: -0.004 to two decimals reads as zero,
    // without a minus.
    QString texto = (raw < 0 && redondeado != 0 ? QStringLiteral("-") : QString()) + QString::number(redondeado / escala);
    if (decimales > 0) texto += u'.' + QStringLiteral("%1").arg(redondeado % escala, decimales, 10, QLatin1Char('0'));
    return NumeroConSeparadores(texto, loc.decimalPoint().at(0));
}

QString FormatearEntero(qint64 numero) { return FormatearImporte(Currency::FromInt(numero), 0); }

namespace {
// The integer part without its thousands separators; empty when a group is
// not three digits long.
QString SinGrupos(const QString &entera, QChar grupo)
{
    const QStringList partes = entera.split(grupo);
    // The first group may have one to three digits, the others exactly three: "1.500.000" passes,
    // "1234.567" and ".500.000" do not.
    if (partes.first().isEmpty() || partes.first().size() > 3) return {};
    for (qsizetype i = 1; i < partes.size(); ++i)
        if (partes[i].size() != 3) return {};
    return partes.join(QString());
}
}

QString NumeroNormalizado(const QString &texto)
{
    QString t;
    for (QChar c : texto)
        if (!c.isSpace()) t += c;
    // Just one sign is taken off; a second one fails the character check below.
    const bool negativo = t.startsWith(u'-');
    if (negativo || t.startsWith(u'+')) t.remove(0, 1);
    for (QChar c : t)
        if (!(c >= u'0' && c <= u'9') && c != u'.' && c != u',') return {};
    const qsizetype puntos = t.count(u'.'), comas = t.count(u',');
    // A null QChar means that the text has no separator of that kind; the tests further down rely
    // on it.
    QChar decimal, grupo;
    if (puntos > 0 && comas > 0) {
        decimal = t.lastIndexOf(u'.') > t.lastIndexOf(u',') ? u'.' : u',';
        grupo = decimal == u'.' ? u',' : u'.';
        // The decimal separator cannot repeat, so "1,500.000.000" is refused.
        if (t.count(decimal) > 1) return {};
    } else if (puntos + comas == 1) {
        // A lone separator is always decimal here: "1.500" gives "1.500", one and a half. The
        // overload with `decimales` is the one that may read it as thousands.
        decimal = puntos ? u'.' : u',';
    } else if (puntos + comas > 1) {
        grupo = puntos ? u'.' : u',';
    }
    QString entera = t, fraccion;
    if (!decimal.isNull()) {
        const qsizetype p = t.indexOf(decimal);
        entera = t.left(p);
        fraccion = t.mid(p + 1);
    }
    // The assignment inside the condition is intended: `entera` loses its separators, and an empty
    // result means badly placed groups. "1.500,50" arrives as "1.500" and leaves as "1500".
    if (!grupo.isNull() && (entera = SinGrupos(entera, grupo)).isEmpty()) return {};
    // Refuses an empty text, a sign alone and a separator alone. A missing integer part is fine
    // when there is a fraction: ",5" becomes "0.5".
    if (entera.isEmpty() && fraccion.isEmpty()) return {};
    if (entera.isEmpty()) entera = QStringLiteral("0");
    return (negativo ? QStringLiteral("-") : QString()) + entera + (fraccion.isEmpty() ? QString() : u'.' + fraccion);
}

QString NumeroNormalizado(const QString &texto, int decimales)
{
    QString n = NumeroNormalizado(texto);
    const qsizetype punto = n.indexOf(u'.');
    // The separators are counted in the text as typed, because `n` has already lost its groups:
    // "1.234,567" has two, so its three decimals are kept. A text that was not a number has no
    // point in `n` and comes back empty.
    if (punto < 0 || decimales >= 3 || n.size() - punto - 1 != 3 || texto.count(u'.') + texto.count(u',') != 1) return n;
    // No one groups thousands after a zero, so "0,125" stays a fraction, and so does ",125", which
    // by now is "0.125".
    if (n.startsWith(u'0') || n.startsWith(QLatin1String("-0"))) return n;
    return n.remove(punto, 1);
}

bool LeerImporte(const QString &texto, Currency &importe)
{
    const QString n = NumeroNormalizado(texto);
    // Uses the form without `decimales`, so "1.500" is 1.5 here. When the text is not a number,
    // `importe` is left untouched.
    return !n.isEmpty() && Currency::TryParse(n, importe);
}

QString CompletarIzquierda(const QString &texto, int longitud, QChar caracter)
{
    // A text already long enough is returned whole, never cut.
    return texto.size() >= longitud ? texto : QString(longitud - texto.size(), caracter) + texto;
}

QString CompletarConCeros(const QString &texto, int longitud) { return CompletarIzquierda(texto, longitud, u'0'); }

QString NombreDeDia(const QDate &fecha)
{
    static const char16_t *dias[] = {u"Lunes", u"Martes", u"Miercoles", u"Jueves", u"Viernes", u"Sábado", u"Domingo"};
    // dayOfWeek is 1 for Monday to 7 for Sunday, and 0 for an invalid date, which would index
    // before the table without this check.
    return fecha.isValid() ? QString::fromUtf16(dias[fecha.dayOfWeek() - 1]) : QString();
}

QString MesEnLetras(int mes)
{
    // Literals: a copy shares the text, with no allocation (reports name a
    // month on every row).
    static const QString meses[] = {QStringLiteral("Enero"), QStringLiteral("Febrero"), QStringLiteral("Marzo"),
                                    QStringLiteral("Abril"), QStringLiteral("Mayo"), QStringLiteral("Junio"),
                                    QStringLiteral("Julio"), QStringLiteral("Agosto"), QStringLiteral("Septiembre"),
                                    QStringLiteral("Octubre"), QStringLiteral("Noviembre"), QStringLiteral("Diciembre")};
    return (mes >= 1 && mes <= 12) ? meses[mes - 1] : QString();
}

QString FechaLarga(const QDate &f)
{
    // Each arg fills the lowest-numbered place left, so the order of the calls is the order of the
    // sentence.
    return QStringLiteral("%1, %2 de %3 de %4").arg(NombreDeDia(f)).arg(f.day()).arg(MesEnLetras(f.month())).arg(f.year(), 4, 10, QLatin1Char('0'));
}

QString FechaCorta(const QDate &f)
{
    // The digit writing below handles four-digit years only; the rest, invalid dates included, go
    // through the general formatter.
    if (!f.isValid() || f.year() < 1000 || f.year() > 9999) return f.toString(QStringLiteral("dd/MM/yyyy"));
    // Filled with slashes beforehand, so positions 2 and 5 are already the separators and only the
    // digits are written.
    QString r(10, QLatin1Char('/'));
    QChar *c = r.data();
    const auto dos = [](QChar *d, int n) {
        d[0] = QLatin1Char(char('0' + n / 10));
        d[1] = QLatin1Char(char('0' + n % 10));
    };
    dos(c, f.day());
    dos(c + 3, f.month());
    dos(c + 6, f.year() / 100);
    dos(c + 8, f.year() % 100);
    return r;
}

QString HoraActual() { return QTime::currentTime().toString(QStringLiteral("HH:mm")); }

namespace {
bool EsAtomo(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 32 || u == 127) return false;
    // Everything beyond ASCII is accepted, so accented letters pass in the part before the '@'.
    if (u >= 128) return true;
    return !QStringLiteral(" \"(),./:;<>@[\\]").contains(c);
}
bool EsLetra(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool EsDigito(QChar c) { return c >= u'0' && c <= u'9'; }
}

bool EmailValido(const QString &s)
{
    // A state machine that reads one character at a time: words joined by dots or quoted texts,
    // then '@', then labels joined by dots. Returning to InicioPalabra after each dot is what
    // refuses "a..b" and a dot just before the '@'.
    enum { InicioPalabra, EnAtomo, EnComillas, EscapeComillas, TrasComillas, InicioEtiqueta, EnEtiqueta, TrasGuion } estado = InicioPalabra;
    int etiquetas = 0;
    for (QChar c : s) {
        switch (estado) {
        case InicioPalabra:
            if (c == u'"') estado = EnComillas;
            else if (EsAtomo(c)) estado = EnAtomo;
            else return false;
            break;
        case EnAtomo:
            if (c == u'.') estado = InicioPalabra;
            else if (c == u'@') estado = InicioEtiqueta;
            else if (!EsAtomo(c)) return false;
            break;
        case EnComillas:
            if (c == u'\\') estado = EscapeComillas;
            else if (c == u'"') estado = TrasComillas;
            else if (c == u'\r') return false;
            break;
        // Whatever follows a backslash is taken as it is, so an escaped quote does not close the
        // quoted text.
        case EscapeComillas: estado = EnComillas; break;
        case TrasComillas:
            if (c == u'.') estado = InicioPalabra;
            else if (c == u'@') estado = InicioEtiqueta;
            else return false;
            break;
        case InicioEtiqueta:
            // Each label must start with a letter, which leaves out numeric addresses after the
            // '@'.
            if (!EsLetra(c)) return false;
            estado = EnEtiqueta;
            ++etiquetas;
            break;
        case EnEtiqueta:
            if (c == u'.') estado = InicioEtiqueta;
            else if (c == u'-') estado = TrasGuion;
            else if (!EsLetra(c) && !EsDigito(c)) return false;
            break;
        // Hyphens may repeat, but a letter or digit must follow before a dot or the end, so no
        // label ends in one.
        case TrasGuion:
            if (EsLetra(c) || EsDigito(c)) estado = EnEtiqueta;
            else if (c != u'-') return false;
            break;
        }
    }
    return estado == EnEtiqueta && etiquetas >= 2;
}

QString ComoTexto(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

int ComoEntero(const QVariant &v)
{
    // A typed null holds a zero, so the in-place reads give 0 for it without asking isNull.
    switch (v.typeId()) {
    case QMetaType::Int: return *static_cast<const int *>(v.constData());
    case QMetaType::LongLong: return int(*static_cast<const qlonglong *>(v.constData()));
    default: return v.isNull() ? 0 : v.toInt();
    }
}

bool ComoBool(const QVariant &v)
{
    // The embedded engine's flags are 64-bit integers, the server's int or bool.
    if (v.typeId() == QMetaType::LongLong) return *static_cast<const qlonglong *>(v.constData()) != 0;
    if (v.typeId() == QMetaType::Int) return *static_cast<const int *>(v.constData()) != 0;
    if (v.isNull()) return false;
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
        // Text that is not a number converts to 0 and so reads as false; "1" reads as true.
        return t.toDouble() != 0;
    }
    return v.toDouble() != 0;
}

namespace {
// "yyyy-MM-dd" at the start of `t` (anything may follow it), as
// QDate::fromString(ISODate) reads it: an impossible day is an invalid date.
// None when `t` does not start with that shape.
std::optional<QDate> FechaISO(QStringView t)
{
    if (t.size() < 10 || t[4] != u'-' || t[7] != u'-') return std::nullopt;
    int n[3] = {0, 0, 0};
    const int desde[3] = {0, 5, 8}, largo[3] = {4, 2, 2};
    for (int k = 0; k < 3; ++k)
        for (int i = desde[k]; i < desde[k] + largo[k]; ++i) {
            const char16_t c = t[i].unicode();
            if (c < u'0' || c > u'9') return std::nullopt;
            n[k] = n[k] * 10 + (c - u'0');
        }
    return QDate(n[0], n[1], n[2]);
}
}

QDate ComoFecha(const QVariant &v)
{
    if (v.isNull() || !v.isValid()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    if (v.typeId() == QMetaType::QString) {
        // The embedded database hands dates over as "yyyy-MM-dd" text; read
        // that shape in place, without copying or the general parser (a
        // list reads it on every row).
        const QStringView t = QStringView(*static_cast<const QString *>(v.constData())).trimmed();
        // An impossible day such as "2024-02-30" is returned as an invalid date from here; only
        // text of another shape goes on to the general parser.
        if (const std::optional<QDate> d = FechaISO(t)) return *d;
    }
    const QString t = v.toString().trimmed();
    QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    return d;
}

QDateTime ComoFechaHora(const QVariant &v)
{
    if (v.isNull() || !v.isValid()) return {};
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    if (v.typeId() == QMetaType::QDate) return v.toDate().startOfDay();
    QString t = v.toString().trimmed();
    // Databases may write a blank between date and time, where the ISO parser is given a 'T'.
    t.replace(u' ', u'T');
    QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!dt.isValid()) dt = QDateTime::fromString(t, Qt::ISODate);
    // Last resort: ComoFecha looks only at the start of the text, so when the time cannot be read
    // the day is kept, at its first moment.
    if (!dt.isValid()) { const QDate d = ComoFecha(v); if (d.isValid()) dt = d.startOfDay(); }
    return dt;
}

void SumarCampo(const QAbstractItemModel *m, int columna, Currency &total)
{
    // Reset before the model is checked, so a null model gives 0 and not the caller's earlier
    // total.
    total = Currency();
    if (!m) return;
    for (int f = 0; f < m->rowCount(); ++f) {
        // Asks for the edit value instead of the display text, which may be formatted for reading.
        const QVariant v = m->data(m->index(f, columna), Qt::EditRole);
        if (!v.isNull() && v.isValid()) total += Currency::FromVariant(v);
    }
}

Currency GetTotalCampo(const QAbstractItemModel *m, int columna)
{
    Currency t;
    SumarCampo(m, columna, t);
    return t;
}

namespace {
// A character no file name should hold: one some file system refuses or
// reads as a wildcard or a separator, or an invisible one.
bool CaracterVedado(QChar c)
{
    return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format || QStringView(u"/\\:*?\"<>|").contains(c);
}

// Names Windows keeps for its devices, with any extension ("con.pdf").
bool NombreDeDispositivo(const QString &nombre)
{
    // The name must end or have a dot right after the device word, so "con.pdf" matches and
    // "contrato.pdf" does not.
    static const QRegularExpression dispositivo(QStringLiteral("^(con|prn|aux|nul|com[1-9]|lpt[1-9])(\\..*)?$"),
                                                QRegularExpression::CaseInsensitiveOption);
    return dispositivo.match(nombre).hasMatch();
}
}

QString NombreDeArchivoLimpio(const QString &titulo)
{
    // Only characters are replaced, one for one. An empty title, a device name or a final dot
    // comes through unchanged, and it is MotivoNombreDeArchivo that refuses those.
    QString r = titulo.trimmed();
    for (QChar &c : r)
        if (CaracterVedado(c)) c = u'-';
    return r;
}

QString MotivoNombreDeArchivo(const QString &nombre, const QString &extension)
{
    const QString sinExtension =
        !extension.isEmpty() && nombre.endsWith(u'.' + extension, Qt::CaseInsensitive) ? nombre.chopped(extension.size() + 1) : nombre;
    // Has to come first: it guarantees that `nombre` is not empty, which front() and back() need
    // further down.
    if (sinExtension.trimmed().isEmpty()) return QStringLiteral("Escriba un nombre para el archivo.");
    if (std::any_of(nombre.cbegin(), nombre.cend(), CaracterVedado))
        return QStringLiteral("El nombre «%1» no sirve para un archivo: no puede llevar ninguno de estos caracteres: "
                              "\\ / : * ? \" < > |")
            .arg(nombre);
    // Judged without the extension: "...pdf" leaves ".." and is refused.
    if (std::all_of(sinExtension.cbegin(), sinExtension.cend(), [](QChar c) { return c == u'.' || c.isSpace(); }))
        return QStringLiteral("El nombre «%1» no sirve para un archivo: escriba letras o números, no sólo puntos.").arg(nombre);
    // Looks at the ends of the whole name, so a blank just before the extension is accepted.
    if (nombre.front().isSpace() || nombre.back().isSpace() || nombre.back() == u'.')
        return QStringLiteral("El nombre «%1» no sirve para un archivo: no puede empezar ni terminar con un espacio, "
                              "ni terminar con un punto.").arg(nombre);
    if (NombreDeDispositivo(nombre))
        return QStringLiteral("El nombre «%1» está reservado por el sistema: elija otro.").arg(nombre);
    // Counts UTF-8 bytes, not characters: an "ñ" takes two of the 255.
    if (nombre.toUtf8().size() > 255) return QStringLiteral("El nombre del archivo es demasiado largo: acórtelo.");
    return {};
}
