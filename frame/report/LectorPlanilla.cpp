/*
 * Reads the first sheet of an .xlsx workbook, or a CSV text, into a TPlanilla of numbered rows.
 * Leer picks the path by extension; LeerXlsx unpacks parts through TZip, follows the workbook's
 * relationships to the sheet and the shared strings, and hands both to LeerHoja, while LeerCsv
 * decodes the bytes and splits them in Csv. Both paths end in Agregar, which trims rows and
 * enforces the row limit. Helpers refuse bad input by throwing EMotivo through Rechazar, so they
 * must run inside Proteger, which turns it into the EZupel that callers receive.
 */
#include "report/LectorPlanilla.h"
#include "base/Currency.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <zlib.h>

namespace {

// A refusal inside the reader: the reason alone; Leer adds the file's name.
struct EMotivo {
    QString motivo;
};
[[noreturn]] void Rechazar(const QString &motivo) { throw EMotivo{motivo}; }

// Little-endian, as zip stores its numbers: bytes 34 12 give 0x1234. The quint8 casts stop bytes
// from 0x80 up being sign-extended. Neither function checks bounds; the caller must have done so.
quint32 U16(const QByteArray &d, qint64 p) { return quint8(d[p]) | (quint32(quint8(d[p + 1])) << 8); }
quint32 U32(const QByteArray &d, qint64 p) { return U16(d, p) | (U16(d, p + 2) << 16); }

// The entries of a zip, found through its central directory; only what the
// reader needs, looked up by exact name.
class TZip {
public:
    // Indexes the directory without unpacking anything; sizes and offsets of an entry are only
    // checked when Leer asks for it.
    explicit TZip(const QByteArray &d) : m_d(d)
    {
        const qint64 n = d.size();
        if (n < 22) Rechazar(QStringLiteral("el archivo no es una planilla .xlsx válida"));
        qint64 fin = -1;
        // The end record is 22 bytes plus a comment of up to 65535, so it is sought backwards from
        // the last place it could start. The match nearest the end of the file wins.
        for (qint64 p = n - 22; p >= 0 && p >= n - 22 - 65535; --p)
            if (U32(d, p) == 0x06054b50) {
                fin = p;
                break;
            }
        if (fin < 0) Rechazar(QStringLiteral("el archivo no es una planilla .xlsx válida"));
        const quint32 entradas = U16(d, fin + 10);
        const quint32 tamanio = U32(d, fin + 12);
        const quint32 inicio = U32(d, fin + 16);
        // These all-ones values mean that the real figure is in a ZIP64 record, so they must be
        // refused before being used as a count or an offset.
        if (entradas == 0xFFFF || tamanio == 0xFFFFFFFF || inicio == 0xFFFFFFFF)
            Rechazar(QStringLiteral("el archivo usa el formato ZIP64, que no se admite"));
        // The sum is made in 64 bits because two 32-bit values could wrap round and pass. The
        // directory has to finish before the end record starts.
        if (qint64(inicio) + tamanio > fin) Rechazar(QStringLiteral("el archivo está dañado"));
        qint64 p = inicio;
        for (quint32 i = 0; i < entradas; ++i) {
            // 46 bytes is the fixed part of a directory entry. Checking it on each turn also
            // catches a previous entry whose variable lengths carried p too far.
            if (p + 46 > fin || U32(d, p) != 0x02014b50) Rechazar(QStringLiteral("el archivo está dañado"));
            TEntrada e;
            e.flags = U16(d, p + 8);
            e.metodo = U16(d, p + 10);
            e.crc = U32(d, p + 16);
            e.comprimido = U32(d, p + 20);
            e.tamanio = U32(d, p + 24);
            const quint32 largoNombre = U16(d, p + 28), largoExtra = U16(d, p + 30), largoComentario = U16(d, p + 32);
            e.local = U32(d, p + 42);
            if (p + 46 + largoNombre > fin) Rechazar(QStringLiteral("el archivo está dañado"));
            const QString nombre = QString::fromUtf8(d.mid(p + 46, largoNombre));
            // A repeated name replaces the earlier entry, so the last one in the directory is the
            // one read.
            m_entradas.insert(nombre, e);
            p += 46 + largoNombre + largoExtra + largoComentario;
        }
    }

    bool Tiene(const QString &nombre) const { return m_entradas.contains(nombre); }

    // Returns one part unpacked. Flags, method, sizes and offsets are checked before any memory is
    // reserved or data touched, and the CRC is checked last, on the finished bytes.
    QByteArray Leer(const QString &nombre) const
    {
        const auto it = m_entradas.constFind(nombre);
        if (it == m_entradas.cend()) Rechazar(QStringLiteral("falta la parte %1 del libro").arg(nombre));
        const TEntrada &e = *it;
        if (e.flags & 1) Rechazar(QStringLiteral("el libro está cifrado"));
        if (e.comprimido == 0xFFFFFFFF || e.tamanio == 0xFFFFFFFF || e.local == 0xFFFFFFFF)
            Rechazar(QStringLiteral("el archivo usa el formato ZIP64, que no se admite"));
        if (e.metodo != 0 && e.metodo != 8) Rechazar(QStringLiteral("el libro usa una compresión que no se admite"));
        // The declared size sets the buffer below, so the limit has to come before the allocation.
        if (qint64(e.tamanio) > LectorPlanilla::TamanioMaximoParte) Rechazar(QStringLiteral("el libro es demasiado grande"));
        const qint64 l = e.local;
        if (l + 30 > m_d.size() || U32(m_d, l) != 0x04034b50) Rechazar(QStringLiteral("el archivo está dañado"));
        // The name and extra lengths are taken again from the local header, since its extra field
        // may differ in length from the directory's copy.
        const qint64 datos = l + 30 + U16(m_d, l + 26) + U16(m_d, l + 28);
        if (datos + qint64(e.comprimido) > m_d.size()) Rechazar(QStringLiteral("el archivo está dañado"));
        QByteArray salida;
        if (e.metodo == 0) {
            if (e.comprimido != e.tamanio) Rechazar(QStringLiteral("el archivo está dañado"));
            salida = m_d.mid(datos, e.tamanio);
        } else {
            salida.resize(qsizetype(e.tamanio));
            z_stream z{};
            // Negative window bits select raw deflate: zip entries carry no zlib header or
            // checksum.
            if (inflateInit2(&z, -MAX_WBITS) != Z_OK) Rechazar(QStringLiteral("no se pudo descomprimir el libro"));
            z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(m_d.constData() + datos));
            z.avail_in = e.comprimido;
            // One spare byte: output beyond the declared size means a lie.
            QByteArray buffer(qsizetype(e.tamanio) + 1, Qt::Uninitialized);
            z.next_out = reinterpret_cast<Bytef *>(buffer.data());
            z.avail_out = uInt(buffer.size());
            const int r = inflate(&z, Z_FINISH);
            const uLong escritos = z.total_out;
            inflateEnd(&z);
            // Both conditions are needed: the stream must reach its own end and give exactly the
            // declared number of bytes. A short, cut or oversized stream fails one of them.
            if (r != Z_STREAM_END || escritos != e.tamanio) Rechazar(QStringLiteral("el archivo está dañado"));
            salida = buffer.left(qsizetype(e.tamanio));
        }
        const uLong crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef *>(salida.constData()), uInt(salida.size()));
        if (crc != e.crc) Rechazar(QStringLiteral("el archivo está dañado (CRC incorrecto)"));
        return salida;
    }

private:
    // An entry's values as the directory declares them; local is the offset of its local header
    // from the start of the file.
    struct TEntrada {
        quint32 flags = 0, metodo = 0, crc = 0, comprimido = 0, tamanio = 0, local = 0;
    };
    // A reference, not a copy: the bytes must outlive the TZip. In LeerXlsx they belong to the
    // caller and last for the whole call.
    const QByteArray &m_d;
    QHash<QString, TEntrada> m_entradas;
};

// The parsing loops stop on an XML error just as they do at the end of the document, so this must
// follow them, or a truncated part would pass as a short one.
void ComprobarXml(const QXmlStreamReader &x)
{
    if (x.hasError()) Rechazar(QStringLiteral("el libro tiene un XML dañado (%1)").arg(x.errorString()));
}

// Relationship id -> target, resolved against the folder of the part.
QHash<QString, QString> Relaciones(const QByteArray &xml, const QString &carpeta, QString *compartidas = nullptr)
{
    QHash<QString, QString> r;
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement || x.name() != u"Relationship") continue;
        QString destino = x.attributes().value(QLatin1String("Target")).toString();
        // A leading slash means a path from the root of the package, and zip names have no such
        // slash. With folder "xl/", both "/xl/worksheets/sheet1.xml" and "worksheets/sheet1.xml"
        // become "xl/worksheets/sheet1.xml".
        destino = destino.startsWith(u'/') ? destino.mid(1) : carpeta + destino;
        r.insert(x.attributes().value(QLatin1String("Id")).toString(), destino);
        if (compartidas && x.attributes().value(QLatin1String("Type")).endsWith(u"/sharedStrings")) *compartidas = destino;
    }
    ComprobarXml(x);
    return r;
}

// The text of an <si> or <is>: its <t> elements, phonetic runs left out.
QString TextoDeCadena(QXmlStreamReader &x)
{
    // Copied because x.name() changes with each token. The reader must be on the opening tag, and
    // is left on its closing tag so the caller's loop can go on from there.
    const QString fin = x.name().toString();
    QString texto;
    int fonetica = 0;
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::StartElement) {
            if (x.name() == u"rPh") ++fonetica;
            else if (x.name() == u"t" && fonetica == 0) texto += x.readElementText();
        } else if (t == QXmlStreamReader::EndElement) {
            if (x.name() == u"rPh") --fonetica;
            else if (x.name() == fin) break;
        }
    }
    return texto;
}

// Cells refer to these strings by position, so an empty <si> must still add an item; skipping it
// would shift the strings after it.
QStringList CadenasCompartidas(const QByteArray &xml)
{
    QStringList l;
    QXmlStreamReader x(xml);
    while (!x.atEnd())
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"si") l << TextoDeCadena(x);
    ComprobarXml(x);
    return l;
}

// "BC12" -> column 55, row 12; false when it is not a cell reference.
bool Referencia(QStringView r, int &columna, int &fila)
{
    columna = 0;
    qsizetype i = 0;
    for (; i < r.size() && r[i].isLetter(); ++i) {
        // Base 26 with digits 1 to 26 and no zero: B gives 2, then C gives 2 * 26 + 3 = 55.
        columna = columna * 26 + (r[i].toUpper().unicode() - u'A' + 1);
        // 16384 is column XFD, the last of a sheet. Testing inside the loop also keeps a long run
        // of letters from overflowing the int.
        if (columna > 16384) return false;
    }
    bool ok = false;
    fila = r.mid(i).toInt(&ok);
    return i > 0 && ok && fila > 0;
}

// A number as the writer stored it, in plain decimal notation: writers use
// an exponent for very small or large values ("3.3E-2" is "0.033").
QString SinExponente(const QString &valor)
{
    const QString t = valor.trimmed();
    const qsizetype e = t.indexOf(u'E', 0, Qt::CaseInsensitive);
    // Without an exponent the text is returned as stored, only trimmed; its zeros are left alone.
    if (e < 0) return t;
    bool ok = false;
    const int exponente = t.mid(e + 1).toInt(&ok);
    QString mantisa = t.left(e);
    // The limit bounds how many zeros can be added below, and doubles stay well within it. Text
    // that does not parse as a number comes back unchanged, here and in the digit check.
    if (!ok || mantisa.isEmpty() || exponente > 400 || exponente < -400) return t;
    QString signo;
    if (mantisa.startsWith(u'-') || mantisa.startsWith(u'+')) {
        if (mantisa.startsWith(u'-')) signo = QStringLiteral("-");
        mantisa.remove(0, 1);
    }
    qsizetype punto = mantisa.indexOf(u'.');
    if (punto < 0) punto = mantisa.size();
    QString digitos = mantisa;
    digitos.remove(u'.');
    for (QChar c : std::as_const(digitos))
        if (!c.isDigit()) return t;
    // Where the decimal point falls once the exponent is applied. "3.3E-2": point 1, digits "33",
    // nuevo -1, so one zero goes in front and "033" becomes the fraction of "0.033". "1.25E3":
    // nuevo 4, so "125" is padded to "1250".
    qsizetype nuevo = punto + exponente;
    if (nuevo <= 0) {
        digitos.prepend(QString(-nuevo, u'0'));
        nuevo = 0;
    }
    if (nuevo > digitos.size()) digitos.append(QString(nuevo - digitos.size(), u'0'));
    QString entero = digitos.left(nuevo), fraccion = digitos.mid(nuevo);
    while (entero.size() > 1 && entero.startsWith(u'0')) entero.remove(0, 1);
    if (entero.isEmpty()) entero = QStringLiteral("0");
    while (fraccion.endsWith(u'0')) fraccion.chop(1);
    return signo + entero + (fraccion.isEmpty() ? QString() : u'.' + fraccion);
}

// Drops empty cells at the end of the row, then the row itself if nothing is left, so blank rows
// count neither towards the limit nor as entries. Rows keep their numero, which can therefore have
// gaps. It trims the caller's fila in place; both callers start a new one afterwards.
void Agregar(TPlanilla &p, TFilaPlanilla &fila)
{
    while (!fila.celdas.isEmpty() && fila.celdas.last().texto.isEmpty()) fila.celdas.removeLast();
    if (fila.celdas.isEmpty()) return;
    if (p.filas.size() >= LectorPlanilla::FilasMaximas)
        Rechazar(QStringLiteral("tiene más de %1 filas").arg(LectorPlanilla::FilasMaximas));
    p.columnas = std::max(p.columnas, int(fila.celdas.size()));
    p.filas.append(fila);
}

TPlanilla LeerHoja(const QByteArray &xml, const QStringList &compartidas)
{
    TPlanilla p;
    QXmlStreamReader x(xml);
    TFilaPlanilla fila;
    int ultimaFila = 0, columna = 0;
    bool enFila = false;
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::StartElement && x.name() == u"row") {
            bool ok = false;
            const int r = x.attributes().value(QLatin1String("r")).toInt(&ok);
            fila = {};
            // A row without a usable number, or with one that does not advance, takes the next:
            // after row 7, both a missing r and r="3" give 8. So numbers strictly increase.
            fila.numero = ok && r > ultimaFila ? r : ultimaFila + 1;
            if (fila.numero > 1048576) Rechazar(QStringLiteral("tiene una fila fuera de la hoja"));
            ultimaFila = fila.numero;
            columna = 0;
            enFila = true;
        } else if (t == QXmlStreamReader::EndElement && x.name() == u"row") {
            Agregar(p, fila);
            enFila = false;
        } else if (t == QXmlStreamReader::StartElement && x.name() == u"c" && enFila) {
            const QXmlStreamAttributes a = x.attributes();
            int c = 0, r = 0;
            // Only the column of the reference is used; the row comes from <row>. A cell without a
            // valid reference follows the previous one: after C5 it is column 4.
            columna = a.hasAttribute(QLatin1String("r")) && Referencia(a.value(QLatin1String("r")), c, r) ? c : columna + 1;
            // Referencia already limits its own result; this catches the columna + 1 case and
            // bounds the resize below.
            if (columna > 16384) Rechazar(QStringLiteral("tiene una columna fuera de la hoja"));
            const QString tipo = a.value(QLatin1String("t")).toString();
            QString valor;
            bool hayValor = false;
            // Consumes the cell up to </c>. Other children, such as the formula in <f>, are
            // skipped whole, so a formula cell yields its stored result.
            while (!x.atEnd()) {
                const auto u = x.readNext();
                if (u == QXmlStreamReader::StartElement && x.name() == u"v") {
                    valor = x.readElementText();
                    hayValor = true;
                } else if (u == QXmlStreamReader::StartElement && x.name() == u"is") {
                    valor = TextoDeCadena(x);
                    hayValor = true;
                } else if (u == QXmlStreamReader::StartElement) {
                    x.skipCurrentElement();
                } else if (u == QXmlStreamReader::EndElement && x.name() == u"c") {
                    break;
                }
            }
            TCeldaPlanilla celda;
            if (hayValor) {
                if (tipo == u"s") {
                    bool ok = false;
                    const int i = valor.trimmed().toInt(&ok);
                    // The index comes from the file, so it is checked before use. This also
                    // refuses string cells in a workbook whose string table was not found.
                    if (!ok || i < 0 || i >= compartidas.size()) Rechazar(QStringLiteral("el libro tiene una cadena compartida inexistente"));
                    celda.texto = compartidas.at(i);
                } else if (tipo == u"b") {
                    celda.texto = valor.trimmed() == u"1" ? QStringLiteral("1") : QStringLiteral("0");
                } else {
                    // A cell with no type is numeric. The remaining types, such as formula strings
                    // and errors like "#N/A", keep their text untouched.
                    celda.numero = tipo.isEmpty() || tipo == u"n";
                    celda.texto = celda.numero ? SinExponente(valor) : valor;
                }
            }
            // The file omits empty cells, so gaps are filled with default ones: a row holding only
            // C5 gets three cells. The size test keeps an out-of-order cell from shrinking the
            // row.
            if (fila.celdas.size() < columna) fila.celdas.resize(columna);
            fila.celdas[columna - 1] = celda;
        }
    }
    ComprobarXml(x);
    return p;
}

// Windows-1252: Latin-1 except 0x80-0x9F.
QString DesdeWindows1252(const QByteArray &d)
{
    // Indexed by byte - 0x80; 0xFFFD marks the codes with no character assigned.
    static const char16_t tabla[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                       0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                       0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    QString s;
    s.reserve(d.size());
    for (char c : d) {
        const quint8 b = quint8(c);
        s.append(b >= 0x80 && b < 0xA0 ? QChar(tabla[b - 0x80]) : QChar(b));
    }
    return s;
}

// Tries UTF-8 first and falls back for the whole text on a single invalid sequence, as accented
// letters in Windows-1252 rarely form valid UTF-8. The mark at the start is removed so that it
// cannot stick to the first field. Stateless makes a sequence cut off at the end count as an error
// instead of being held for another call.
QString Decodificar(QByteArray d)
{
    if (d.startsWith("\xEF\xBB\xBF")) d.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString s = utf8.decode(d);
    return utf8.hasError() ? DesdeWindows1252(d) : s;
}

// Fields of the first line outside quotes with a separator.
int CamposPrimeraLinea(const QString &t, QChar sep)
{
    int n = 1;
    bool comillas = false;
    for (QChar c : t) {
        // A doubled quote toggles twice and so leaves the state as it was.
        if (c == u'"') comillas = !comillas;
        else if (!comillas && (c == u'\n' || c == u'\r')) break;
        else if (!comillas && c == sep) ++n;
    }
    return n;
}

TPlanilla Csv(const QString &t)
{
    // A tie goes to the semicolon, which protects decimal commas: "a;1,5" has two fields either
    // way and is split at the semicolon.
    const QChar sep = CamposPrimeraLinea(t, u',') > CamposPrimeraLinea(t, u';') ? u',' : u';';
    TPlanilla p;
    TFilaPlanilla fila;
    fila.numero = 1;
    QString campo;
    bool comillas = false;
    // The text keeps its surrounding spaces; they are trimmed only to test whether it reads as an
    // amount.
    const auto cerrarCampo = [&] {
        TCeldaPlanilla c;
        c.texto = campo;
        Currency v;
        c.numero = !campo.trimmed().isEmpty() && LeerImporte(campo.trimmed(), v);
        fila.celdas.append(c);
        campo.clear();
    };
    const auto cerrarFila = [&] {
        cerrarCampo();
        // Kept before the row is reset. Rows that Agregar drops still advance the number, but a
        // line break inside quotes does not, so numero counts records rather than lines of text.
        const int siguiente = fila.numero + 1;
        Agregar(p, fila);
        fila = {};
        fila.numero = siguiente;
    };
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (comillas) {
            // Inside quotes a doubled quote is one literal quote: "a""b" gives a"b. This must be
            // tested before the closing quote.
            if (c == u'"' && i + 1 < t.size() && t[i + 1] == u'"') {
                campo += u'"';
                ++i;
            } else if (c == u'"') {
                comillas = false;
            } else {
                campo += c;
            }
        } else if (c == u'"') {
            comillas = true;
        } else if (c == sep) {
            cerrarCampo();
        } else if (c == u'\r' || c == u'\n') {
            // CR LF is one line end; without the skip, each such line would advance the row number
            // twice.
            if (c == u'\r' && i + 1 < t.size() && t[i + 1] == u'\n') ++i;
            cerrarFila();
        } else {
            campo += c;
        }
    }
    // Closes a last line that has no line end. After a final line end both are empty, so no extra
    // row is made.
    if (!campo.isEmpty() || !fila.celdas.isEmpty()) cerrarFila();
    return p;
}

// Only EMotivo is translated. An EZupel passes through untouched, so when Leer calls LeerCsv or
// LeerXlsx, each with its own Proteger, the file name is added once.
template <class F> TPlanilla Proteger(const QString &nombre, F &&f)
{
    try {
        return f();
    } catch (const EMotivo &e) {
        throw EZupel(LectorPlanilla::MensajeError(nombre, e.motivo));
    }
}
}

QString LectorPlanilla::MensajeError(const QString &nombre, const QString &motivo)
{
    return QStringLiteral("No se pudo leer la planilla ") + nombre + QStringLiteral(":\r") + motivo;
}

// The sheet's path is not assumed: the first <sheet> in the workbook gives an id, and the
// relationships give the part for that id. Shared strings are optional, as a book without text may
// have none.
TPlanilla LectorPlanilla::LeerXlsx(const QByteArray &datos, const QString &nombre)
{
    return Proteger(nombre, [&] {
        if (datos.size() > TamanioMaximoArchivo) Rechazar(QStringLiteral("el archivo supera los 20 MB"));
        const TZip zip(datos);
        QString compartidas;
        const QHash<QString, QString> rels = Relaciones(zip.Leer(QStringLiteral("xl/_rels/workbook.xml.rels")),
                                                        QStringLiteral("xl/"), &compartidas);
        QString primera;
        {
            // Compares the name without its prefix, so "r:id" matches whatever prefix the writer
            // chose, while "sheetId" does not.
            QXmlStreamReader x(zip.Leer(QStringLiteral("xl/workbook.xml")));
            while (!x.atEnd() && primera.isEmpty())
                if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"sheet")
                    for (const QXmlStreamAttribute &a : x.attributes())
                        if (a.name() == u"id") primera = a.value().toString();
            ComprobarXml(x);
        }
        if (primera.isEmpty() || !rels.contains(primera)) Rechazar(QStringLiteral("el libro no tiene hojas"));
        QStringList cadenas;
        if (!compartidas.isEmpty() && zip.Tiene(compartidas)) cadenas = CadenasCompartidas(zip.Leer(compartidas));
        return LeerHoja(zip.Leer(rels.value(primera)), cadenas);
    });
}

TPlanilla LectorPlanilla::LeerCsv(const QByteArray &datos, const QString &nombre)
{
    return Proteger(nombre, [&] {
        if (datos.size() > TamanioMaximoArchivo) Rechazar(QStringLiteral("el archivo supera los 20 MB"));
        return Csv(Decodificar(datos));
    });
}

TPlanilla LectorPlanilla::Leer(const QString &ruta)
{
    const QFileInfo info(ruta);
    const QString nombre = info.fileName();
    const QString ext = info.suffix().toLower();
    return Proteger(nombre, [&] {
        if (ext == u"xls") Rechazar(QStringLiteral("el formato .xls no se puede leer; guárdela como .xlsx o .csv"));
        if (ext != u"xlsx" && ext != u"csv") Rechazar(QStringLiteral("solo se leen planillas .xlsx o .csv"));
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly)) Rechazar(f.errorString());
        if (f.size() > TamanioMaximoArchivo) Rechazar(QStringLiteral("el archivo supera los 20 MB"));
        // Asks for one byte over the limit, so a file that grew after the size check is refused by
        // the reader it is passed to instead of being silently cut.
        const QByteArray datos = f.read(TamanioMaximoArchivo + 1);
        return ext == u"csv" ? LeerCsv(datos, nombre) : LeerXlsx(datos, nombre);
    });
}
