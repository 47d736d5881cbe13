/*
 * Treats an INI file as a list of text lines: reads scan it for a section and key, and writes
 * build a new list and save it whole. Leer loads the lines once into m_lineas, which reads and
 * writes share, and Escribir replaces them after a successful save. EsSeccion and EsClave decide
 * what a line is; one that is neither takes no part in a lookup. Problema stands apart and reads
 * the disk anew.
 */
#include "base/TIniFile.h"
#include "base/Error.h"
#include "base/ArchivoPrivado.h"
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringConverter>
#include <QTextStream>

TIniFile::TIniFile(QString ruta) : m_ruta(std::move(ruta)) {}

bool TIniFile::Existe() const { return QFileInfo::exists(m_ruta); }

QString TIniFile::Problema() const
{
    const QFileInfo fi(m_ruta);
    if (!fi.exists()) return {};
    QFile f(m_ruta);
    if (fi.isDir() || !f.open(QIODevice::ReadOnly))
        return QStringLiteral("no se puede leer (%1)").arg(fi.isDir() ? QStringLiteral("es una carpeta") : f.errorString());
    QByteArray datos = f.readAll();
    if (datos.startsWith("\xEF\xBB\xBF")) datos.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString texto = utf8(datos);
    // A zero byte is valid UTF-8, so the decoder does not report it and it needs its own test.
    if (utf8.hasError() || datos.contains('\0')) return QStringLiteral("no es un archivo de texto");
    const QStringList lineas = texto.split(u'\n');
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        const QString t = lineas[i].trimmed();
        if (t.startsWith(u'[') && !t.contains(u']'))
            return QStringLiteral("el encabezado de sección de la línea %1 está cortado («%2»)").arg(i + 1).arg(t.left(40));
    }
    return {};
}

QStringList TIniFile::Leer() const
{
    if (m_lineas) return *m_lineas;
    // Set to an empty list before opening, so a file that is not there counts as read and is not
    // tried again.
    m_lineas.emplace();
    QFile f(m_ruta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QByteArray datos = f.readAll();
    if (datos.startsWith("\xEF\xBB\xBF")) datos.remove(0, 3);
    QString texto = QString::fromUtf8(datos);
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lineas = texto.split(u'\n');
    // The final newline leaves an empty last piece: "a=1\n" splits into "a=1" and "". Kept, it
    // would add a blank line at each rewrite, since Escribir ends every line with a newline.
    if (!lineas.isEmpty() && lineas.last().isEmpty()) lineas.removeLast();
    m_lineas = lineas;
    return lineas;
}

void TIniFile::Escribir(const QStringList &lineas)
{
    QSaveFile f(m_ruta);
    if (f.open(QIODevice::WriteOnly) && f.setPermissions(ArchivoPrivado::Permisos)) {
        QByteArray datos;
        for (const QString &l : lineas) { datos += l.toUtf8(); datos += "\n"; }
        f.write(datos);
        if (f.commit()) {
            // Updated only once the commit succeeds, so after a failed save the object still
            // answers with the earlier lines.
            m_lineas = lineas;
            return;
        }
    }
    throw EZupel(QStringLiteral("No se pudo guardar el archivo de configuración «%1»: %2")
                     .arg(m_ruta, f.errorString()));
}

// Text after the first ']' is ignored: "[ Datos ] x" names the section "Datos". `nombre` is
// written only when the answer is true, and must not be null.
bool TIniFile::EsSeccion(const QString &linea, QString *nombre)
{
    const QString t = linea.trimmed();
    if (t.size() < 2 || !t.startsWith(u'[')) return false;
    const auto fin = t.indexOf(u']');
    if (fin < 0) return false;
    *nombre = t.mid(1, fin - 1).trimmed();
    return true;
}

bool TIniFile::EsClave(const QString &linea, QString *clave, QString *valor)
{
    const QString t = linea.trimmed();
    if (t.isEmpty() || t.startsWith(u';') || t.startsWith(u'#')) return false;
    const auto igual = t.indexOf(u'=');
    // Refuses a line with no '=' and one that starts with it, so a key is never empty. Later '='
    // signs belong to the value: "a = b=c" gives "a" and "b=c".
    if (igual <= 0) return false;
    *clave = t.left(igual).trimmed();
    *valor = t.mid(igual + 1).trimmed();
    return true;
}

static bool Igual(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QString TIniFile::ReadString(const QString &seccion, const QString &clave, const QString &porDefecto) const
{
    bool enSeccion = false;
    QString nombre, k, v;
    for (const QString &l : Leer()) {
        if (EsSeccion(l, &nombre)) { enSeccion = Igual(nombre, seccion); continue; }
        // The first match wins, also when the section appears twice. A key with nothing after '='
        // returns an empty text, not the default.
        if (enSeccion && EsClave(l, &k, &v) && Igual(k, clave)) return v;
    }
    return porDefecto;
}

bool TIniFile::ExisteSeccion(const QString &seccion) const
{
    QString nombre;
    for (const QString &l : Leer())
        if (EsSeccion(l, &nombre) && Igual(nombre, seccion)) return true;
    return false;
}

bool TIniFile::ExisteClave(const QString &seccion, const QString &clave) const
{
    // A key counts as present even when its value is empty.
    return Claves(seccion).contains(clave, Qt::CaseInsensitive);
}

QStringList TIniFile::Secciones() const
{
    QStringList r;
    QString nombre;
    for (const QString &l : Leer())
        if (EsSeccion(l, &nombre)) r << nombre;
    return r;
}

QStringList TIniFile::Claves(const QString &seccion) const
{
    QStringList r;
    bool enSeccion = false;
    QString nombre, k, v;
    for (const QString &l : Leer()) {
        if (EsSeccion(l, &nombre)) { enSeccion = Igual(nombre, seccion); continue; }
        if (enSeccion && EsClave(l, &k, &v)) r << k;
    }
    return r;
}

bool TextoABool(const QString &textoIn, bool *ok)
{
    const QString texto = textoIn.trimmed();
    *ok = true;
    if (Igual(texto, QStringLiteral("True"))) return true;
    if (Igual(texto, QStringLiteral("False"))) return false;
    bool esNumero = false;
    const double n = texto.toDouble(&esNumero);
    if (esNumero) return n != 0;
    *ok = false;
    return false;
}

bool TIniFile::ReadBool(const QString &seccion, const QString &clave, bool porDefecto) const
{
    // The default travels as text through the same conversion. A key present with an empty value
    // does not take it and raises the error.
    const QString texto = ReadString(seccion, clave, porDefecto ? QStringLiteral("1") : QStringLiteral("0"));
    bool ok = false;
    const bool b = TextoABool(texto, &ok);
    if (!ok)
        throw EZupel(QStringLiteral("El valor «%1» de la clave %2 (sección %3) del archivo «%4» no es válido: "
                                    "debe ser 0, 1, True o False.")
                         .arg(texto, clave, seccion, QFileInfo(m_ruta).fileName()));
    return b;
}

int TIniFile::ReadInteger(const QString &seccion, const QString &clave, int porDefecto) const
{
    bool ok = false;
    const int n = ReadString(seccion, clave, QString()).toInt(&ok);
    // Text that is not a whole number, or does not fit an int, gives the default without an error,
    // unlike ReadBool.
    return ok ? n : porDefecto;
}

void TIniFile::WriteSection(const QString &seccion, const QList<QPair<QString, QString>> &valores, bool reemplazar)
{
    // Checked before any line is touched. A line break inside a name or value would become extra
    // lines of the file, and an '=' in the key would move where the value starts.
    for (const auto &p : valores)
        if (p.first.contains(u'=') || QString(p.first + p.second + seccion).contains(QRegularExpression(QStringLiteral("[\\r\\n\\x00]"))))
            throw EZupel(QStringLiteral("No se puede guardar la clave «%1» en «%2»: contiene caracteres no permitidos.")
                             .arg(p.first, QFileInfo(m_ruta).fileName()));
    QStringList lineas = Leer();
    QStringList salida;
    QList<QPair<QString, QString>> pendientes = valores;
    bool enSeccion = false, vista = false;
    QString nombre, k, v;
    auto volcarPendientes = [&] {
        // Inserted before trailing blank lines of the section.
        int pos = salida.size();
        while (pos > 0 && salida[pos - 1].trimmed().isEmpty()) --pos;
        // Advancing the position keeps the caller's order. With "x=1", a blank line and then
        // "[B]", a new "y=2" goes right after "x=1" and the blank still separates the sections.
        for (const auto &p : std::as_const(pendientes)) salida.insert(pos++, p.first + u'=' + p.second);
        pendientes.clear();
    };
    for (const QString &l : std::as_const(lineas)) {
        if (EsSeccion(l, &nombre)) {
            // Must run before the next header is added, or the new keys would land under that
            // header.
            if (enSeccion) volcarPendientes();
            enSeccion = Igual(nombre, seccion);
            vista = vista || enSeccion;
            salida << l;
            continue;
        }
        if (enSeccion && EsClave(l, &k, &v)) {
            auto it = std::find_if(pendientes.begin(), pendientes.end(),
                                   [&](const auto &p) { return Igual(p.first, k); });
            if (it != pendientes.end()) {
                // Keeps the file's spelling of the key and its place in the section.
                salida << k + u'=' + it->second;
                // Each pair is used once, so a repeat of the key further down is dropped when
                // `reemplazar` is set and otherwise stays as it was.
                pendientes.erase(it);
                continue;
            }
            // Only key lines are dropped; comments and blank lines of the section remain.
            if (reemplazar) continue;
        }
        salida << l;
    }
    if (enSeccion) volcarPendientes();
    // The section was not found: it goes at the end, set off by a blank line unless the file is
    // empty or already ends in one.
    if (!vista) {
        if (!salida.isEmpty() && !salida.last().trimmed().isEmpty()) salida << QString();
        salida << u'[' + seccion + u']';
        volcarPendientes();
    }
    Escribir(salida);
}

void TIniFile::WriteString(const QString &seccion, const QString &clave, const QString &valor)
{
    WriteSection(seccion, {{clave, valor}}, false);
}

void TIniFile::WriteBool(const QString &seccion, const QString &clave, bool valor)
{
    WriteString(seccion, clave, valor ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::EraseSection(const QString &seccion)
{
    QStringList salida;
    bool enSeccion = false;
    QString nombre;
    for (const QString &l : Leer()) {
        // The flag changes before the test below, so the erased section loses its header and
        // comments too, while the next section's header is kept.
        if (EsSeccion(l, &nombre)) enSeccion = Igual(nombre, seccion);
        if (!enSeccion) salida << l;
    }
    Escribir(salida);
}
