#include "db/LargosColumnas.h"
#include "base/Error.h"
#include "db/Migraciones.h"
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStringList>
#include <memory>

namespace {
QString Clave(const QString &tabla, const QString &columna) { return tabla.toLower() + u'.' + columna.toLower(); }

// Walks `texto` from `desde`, skipping what is inside quotes, and asks
// `para(i, c, nivel)` at each character, `nivel` being the depth of
// parentheses around it (a parenthesis counts as outside the pair it opens
// or closes). Returns where `para` said stop, or -1.
template <typename F>
qsizetype Recorrer(QStringView texto, qsizetype desde, F para)
{
    int nivel = 0;
    bool comillas = false;
    for (qsizetype i = desde; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c == u'\'') comillas = !comillas;
        if (comillas) continue;
        if (c == u')') --nivel;
        if (para(i, c, nivel)) return i;
        if (c == u'(') ++nivel;
    }
    return -1;
}

// The pieces of a list separated by commas outside parentheses and quotes.
QStringList Partes(QStringView texto)
{
    QStringList partes;
    qsizetype desde = 0;
    Recorrer(texto, 0, [&](qsizetype i, QChar c, int nivel) {
        if (c == u',' && nivel == 0) {
            partes << texto.mid(desde, i - desde).trimmed().toString();
            desde = i + 1;
        }
        return false;
    });
    partes << texto.mid(desde).trimmed().toString();
    return partes;
}

// Where the parenthesis opened at `abre` closes (-1 when it does not).
qsizetype Cierre(QStringView texto, qsizetype abre)
{
    return Recorrer(texto, abre, [](qsizetype, QChar c, int nivel) { return c == u')' && nivel == 0; });
}

// ---- the lengths the schema steps declare, in the order they are applied

QRegularExpression Patron(const char *p) { return QRegularExpression(QString::fromLatin1(p), QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption); }

// A column's definition: its declared length, 0 for any other type.
void Definir(QHash<QString, int> &largos, const QString &tabla, const QString &definicion)
{
    static const QRegularExpression restriccion = Patron(R"(^(PRIMARY|FOREIGN|UNIQUE|CHECK|CONSTRAINT)\b)");
    static const QRegularExpression columna = Patron(R"(^(\w+)\s+(?:N?VARCHAR|CHARACTER\s+VARYING|CHAR|CHARACTER)\s*\(\s*(\d+)\s*\))");
    static const QRegularExpression otra = Patron(R"(^(\w+)\s+\w)");
    if (restriccion.match(definicion).hasMatch()) return;
    if (const auto m = columna.match(definicion); m.hasMatch()) {
        largos.insert(Clave(tabla, m.captured(1)), m.captured(2).toInt());
    } else if (const auto o = otra.match(definicion); o.hasMatch()) {
        largos.remove(Clave(tabla, o.captured(1)));
    }
}

void Quitar(QHash<QString, int> &largos, const QString &prefijo)
{
    for (auto it = largos.begin(); it != largos.end();) it = it.key().startsWith(prefijo) ? largos.erase(it) : std::next(it);
}

void Cambiar(QHash<QString, int> &largos, const QString &tabla, const QString &accion)
{
    static const QRegularExpression agregar = Patron(R"(^ADD\s+(?:COLUMN\s+)?(?:IF\s+NOT\s+EXISTS\s+)?(.+)$)");
    static const QRegularExpression tipo = Patron(R"(^ALTER\s+(?:COLUMN\s+)?(\w+)\s+(?:SET\s+DATA\s+)?TYPE\s+(.+)$)");
    static const QRegularExpression quitar = Patron(R"(^DROP\s+(?:COLUMN\s+)?(?:IF\s+EXISTS\s+)?(\w+))");
    static const QRegularExpression renombrar = Patron(R"(^RENAME\s+(?:COLUMN\s+)?(\w+)\s+TO\s+(\w+))");
    if (const auto m = agregar.match(accion); m.hasMatch()) {
        Definir(largos, tabla, m.captured(1));
    } else if (const auto t = tipo.match(accion); t.hasMatch()) {
        Definir(largos, tabla, t.captured(1) + u' ' + t.captured(2));
    } else if (const auto q = quitar.match(accion); q.hasMatch()) {
        largos.remove(Clave(tabla, q.captured(1)));
    } else if (const auto r = renombrar.match(accion); r.hasMatch() && largos.contains(Clave(tabla, r.captured(1)))) {
        largos.insert(Clave(tabla, r.captured(2)), largos.take(Clave(tabla, r.captured(1))));
    }
}

void LeerSentencia(QHash<QString, int> &largos, const QString &s)
{
    static const QRegularExpression crear = Patron(R"(^CREATE\s+TABLE\s+(?:IF\s+NOT\s+EXISTS\s+)?(\w+)\s*\()");
    static const QRegularExpression alterar = Patron(R"(^ALTER\s+TABLE\s+(?:IF\s+EXISTS\s+)?(\w+)\s+(.+)$)");
    static const QRegularExpression borrar = Patron(R"(^DROP\s+TABLE\s+(?:IF\s+EXISTS\s+)?(\w+))");
    if (const auto m = crear.match(s); m.hasMatch()) {
        const qsizetype abre = m.capturedEnd() - 1;
        const qsizetype cierra = Cierre(s, abre);
        if (cierra < 0) return;
        Quitar(largos, m.captured(1).toLower() + u'.');
        for (const QString &d : Partes(QStringView(s).mid(abre + 1, cierra - abre - 1))) Definir(largos, m.captured(1), d);
    } else if (const auto a = alterar.match(s); a.hasMatch()) {
        for (const QString &accion : Partes(a.captured(2))) Cambiar(largos, a.captured(1), accion);
    } else if (const auto b = borrar.match(s); b.hasMatch()) {
        Quitar(largos, b.captured(1).toLower() + u'.');
    }
}

QHash<QString, int> LeerEsquema()
{
    QHash<QString, int> largos;
    for (const Migraciones::TPaso &paso : Migraciones::Pasos()) {
        QStringList lineas = Migraciones::Texto(paso).split(u'\n');
        for (QString &l : lineas) l = l.section(QStringLiteral("--"), 0, 0);
        for (const QString &s : lineas.join(u'\n').split(u';')) LeerSentencia(largos, s.trimmed());
    }
    return largos;
}

const QHash<QString, int> &Largos()
{
    static const QHash<QString, int> largos = LeerEsquema();
    return largos;
}

// ---- the texts a statement writes: (parameter, table, column, length)

struct TTexto {
    QString parametro;
    QString tabla;
    QString columna;
    int largo;
};
using TTextos = QList<TTexto>;

QString Parametro(const QString &expresion)
{
    static const QRegularExpression solo(QStringLiteral(R"(^:(\w+)(?:\s+AS\s+\w+)?$)"), QRegularExpression::CaseInsensitiveOption);
    const auto m = solo.match(expresion.trimmed());
    return m.hasMatch() ? m.captured(1) : QString();
}

void Anotar(TTextos &textos, const QString &tabla, const QString &columna, const QString &expresion)
{
    const QString p = Parametro(expresion);
    const int largo = LargosColumnas::Largo(tabla, columna);
    if (!p.isEmpty() && largo > 0) textos.append({p, tabla, columna, largo});
}

// Where the first of the words begins outside parentheses and quotes (the
// end of the text when none does).
qsizetype Hasta(QStringView texto, const QStringList &palabras)
{
    const auto palabra = [&](qsizetype i) {
        if (i > 0 && texto[i - 1].isLetterOrNumber()) return false;
        for (const QString &p : palabras)
            if (texto.mid(i).startsWith(p, Qt::CaseInsensitive) && (i + p.size() == texto.size() || !texto[i + p.size()].isLetterOrNumber()))
                return true;
        return false;
    };
    const qsizetype i = Recorrer(texto, 0, [&](qsizetype i, QChar, int nivel) { return nivel == 0 && palabra(i); });
    return i < 0 ? texto.size() : i;
}

TTextos Insercion(const QString &sql, const QRegularExpressionMatch &m)
{
    TTextos textos;
    const QString tabla = m.captured(1);
    const qsizetype abre = m.capturedEnd() - 1;
    const qsizetype cierra = Cierre(sql, abre);
    if (cierra < 0) return textos;
    const QStringList columnas = Partes(QStringView(sql).mid(abre + 1, cierra - abre - 1));
    const QStringView resto = QStringView(sql).mid(cierra + 1).trimmed();
    QStringList expresiones;
    if (resto.startsWith(QLatin1String("VALUES"), Qt::CaseInsensitive)) {
        const qsizetype a = resto.indexOf(u'(');
        const qsizetype c = a < 0 ? -1 : Cierre(resto, a);
        if (c > a) expresiones = Partes(resto.mid(a + 1, c - a - 1));
    } else if (resto.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)) {
        const QStringView lista = resto.mid(6);
        expresiones = Partes(lista.left(Hasta(lista, {QStringLiteral("FROM"), QStringLiteral("WHERE"), QStringLiteral("RETURNING")})));
    }
    if (expresiones.size() != columnas.size()) return textos;
    for (qsizetype i = 0; i < columnas.size(); ++i) Anotar(textos, tabla, columnas[i], expresiones[i]);
    return textos;
}

TTextos Modificacion(const QString &sql, const QRegularExpressionMatch &m)
{
    static const QRegularExpression par(QStringLiteral(R"(^(?:\w+\.)?(\w+)\s*=\s*(.+)$)"), QRegularExpression::DotMatchesEverythingOption);
    TTextos textos;
    const QStringView lista = QStringView(sql).mid(m.capturedEnd());
    const QStringView asignaciones = lista.left(Hasta(lista, {QStringLiteral("WHERE"), QStringLiteral("FROM"), QStringLiteral("RETURNING")}));
    for (const QString &a : Partes(asignaciones))
        if (const auto p = par.match(a); p.hasMatch()) Anotar(textos, m.captured(1), p.captured(1), p.captured(2));
    return textos;
}

TTextos Analizar(const QString &sql)
{
    static const QRegularExpression insertar = Patron(R"(^\s*INSERT\s+INTO\s+(\w+)\s*\()");
    static const QRegularExpression modificar = Patron(R"(^\s*UPDATE\s+(\w+)(?:\s+(?:AS\s+)?(?!SET\b)\w+)?\s+SET\s)");
    if (const auto m = insertar.match(sql); m.hasMatch()) return Insercion(sql, m);
    if (const auto m = modificar.match(sql); m.hasMatch()) return Modificacion(sql, m);
    return {};
}

// Statements that may write a text: the rest skip the look-up.
bool Escribe(const QString &sql)
{
    qsizetype i = 0;
    while (i < sql.size() && sql[i].isSpace()) ++i;
    const QStringView resto = QStringView(sql).mid(i);
    return resto.startsWith(QLatin1String("INSERT"), Qt::CaseInsensitive) || resto.startsWith(QLatin1String("UPDATE"), Qt::CaseInsensitive);
}

std::shared_ptr<const TTextos> TextosDe(const QString &sql)
{
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<const TTextos>> analizadas;
    QMutexLocker l(&mutex);
    auto &t = analizadas[sql];
    if (!t) t = std::make_shared<const TTextos>(Analizar(sql));
    return t;
}

// The fields whose column names do not read as the user knows them.
const QHash<QString, QString> &Titulos()
{
    static const QHash<QString, QString> t = {
        {QStringLiteral("obs"), QStringLiteral("Observaciones")},
        {QStringLiteral("obsprivadas"), QStringLiteral("Observaciones privadas")},
        {QStringLiteral("obsalquiler"), QStringLiteral("Observaciones")},
        {QStringLiteral("obsoperacion"), QStringLiteral("Observaciones de la operación")},
        {QStringLiteral("operacionesdeinmueble.obs2"), QStringLiteral("Comentarios")},
        {QStringLiteral("eventos.descripcion"), QStringLiteral("Título")},
        {QStringLiteral("detalle"), QStringLiteral("Detalle")},
        {QStringLiteral("descripcion"), QStringLiteral("Descripción")},
        {QStringLiteral("direccion"), QStringLiteral("Dirección")},
        {QStringLiteral("telefonos"), QStringLiteral("Teléfonos")},
        {QStringLiteral("telefonofuente"), QStringLiteral("Teléfono")},
        {QStringLiteral("nombrefuente"), QStringLiteral("Nombre")},
        {QStringLiteral("linkfuente"), QStringLiteral("Link")},
        {QStringLiteral("email"), QStringLiteral("E-mail")},
        {QStringLiteral("ctabancaria"), QStringLiteral("Cta Banco")},
        {QStringLiteral("cbu"), QStringLiteral("CBU")},
        {QStringLiteral("cuit"), QStringLiteral("CUIT")},
        {QStringLiteral("dni"), QStringLiteral("DNI")},
        {QStringLiteral("codpostal"), QStringLiteral("Cod Postal")},
        {QStringLiteral("entrecalles"), QStringLiteral("Entre Calles")},
        {QStringLiteral("numero"), QStringLiteral("Nro")},
        {QStringLiteral("dpto"), QStringLiteral("Dto")},
        {QStringLiteral("descatributo"), QStringLiteral("Atributo")},
        {QStringLiteral("descvalor"), QStringLiteral("Desc.")},
        {QStringLiteral("valortexto"), QStringLiteral("Valor")},
        {QStringLiteral("motivocancelacion"), QStringLiteral("Motivo")},
    };
    return t;
}
}

int LargosColumnas::Largo(const QString &tabla, const QString &columna) { return Largos().value(Clave(tabla, columna)); }

QString LargosColumnas::Titulo(const QString &tabla, const QString &columna)
{
    const QHash<QString, QString> &t = Titulos();
    const QString porTabla = t.value(Clave(tabla, columna));
    if (!porTabla.isEmpty()) return porTabla;
    const QString general = t.value(columna.toLower());
    if (!general.isEmpty()) return general;
    QString c = columna;
    if (!c.isEmpty()) c[0] = c[0].toUpper();
    return c;
}

QString LargosColumnas::MensajeExcede(const QString &tabla, const QString &columna, int largo, int tiene)
{
    return QStringLiteral("- El texto de «%1» admite hasta %2 caracteres y tiene %3: acórtelo para poder guardar.")
        .arg(Titulo(tabla, columna)).arg(largo).arg(tiene);
}

int LargosColumnas::Caracteres(const QString &texto)
{
    int n = 0;
    for (const QChar c : texto)
        if (!c.isLowSurrogate()) ++n;
    return n;
}

void LargosColumnas::Comprobar(const QString &sql, const QSqlQuery &q)
{
    if (!Escribe(sql)) return;
    const auto textos = TextosDe(sql);
    QStringList lineas;
    for (const TTexto &t : *textos) {
        const QVariant v = q.boundValue(u':' + t.parametro);
        if (v.typeId() != QMetaType::QString) continue;
        const QString s = v.toString();
        if (s.size() <= t.largo) continue;
        const int n = Caracteres(s);
        if (n > t.largo) lineas << MensajeExcede(t.tabla, t.columna, t.largo, n);
    }
    if (!lineas.isEmpty()) throw EValidacion(lineas);
}
