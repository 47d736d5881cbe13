/*
 * Builds one worksheet in memory as an ordered list of binary records and saves it in a single
 * step. Cells are checked against the sheet's limits, converted to their stored form and appended
 * behind the two opening records. Nothing is serialized until the contents are asked for. Each
 * record then writes its own number, length and body through a shared byte writer, and the
 * end-of-file record closes the list. If at least one cell carries a date format, the same list
 * goes out by a second route that adds style records and gives each cell a style index.
 */
#include "report/XLSfile.h"
#include "base/Error.h"
#include <QFile>
#include <QSaveFile>
#include <QtEndian>
#include <cstring>

void TMyWriter::Word(quint16 w)
{
    Byte(quint8(w & 0xFF));
    Byte(quint8(w >> 8));
}

void TMyWriter::Double(double v)
{
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    // Shifting the bits, rather than copying memory, puts the low byte first whatever the host's
    // byte order: 1.0 goes out as six zero bytes, then F0 and 3F.
    for (int i = 0; i < 8; ++i) Byte(quint8((bits >> (8 * i)) & 0xFF));
}

// Overwrites two bytes in place without growing the buffer, so both must already have been
// written.
void TMyWriter::WordEn(qsizetype posicion, quint16 w)
{
    m_d[posicion] = char(w & 0xFF);
    m_d[posicion + 1] = char(w >> 8);
}

void TData::Escribir(TMyWriter &w) const
{
    Escribir(w, [this](TMyWriter &c) { EscribirCuerpo(c); });
}

void TData::Escribir(TMyWriter &w, const std::function<void(TMyWriter &)> &cuerpo) const
{
    w.Word(Numero());
    const qsizetype largo = w.Posicion();
    w.Word(0);
    cuerpo(w);
    // The length leaves out the four bytes of number and length. For a six-byte body at the start
    // of the buffer, largo is 2 and the position ends at 10, so 10 - 2 - 2 = 6. The field has 16
    // bits, so a body must stay under 65536 bytes.
    w.WordEn(largo, quint16(w.Posicion() - largo - 2));
}

void TBOF::EscribirCuerpo(TMyWriter &w) const
{
    w.Word(0x0000);
    w.Word(0x0010);
    w.Word(0x0000);
}

void TDimension::EscribirCuerpo(TMyWriter &w) const
{
    w.Word(0);
    w.Word(1000);
    w.Word(0);
    w.Word(100);
}

// Callers count from 1 and the record from 0, so row 65536 is stored as 65535, the largest value
// 16 bits hold. The range must be checked beforehand, because the casts would wrap silently.
TCell::TCell(int columna, int fila, quint16 atributos, TFormato formato) : m_fila(quint16(fila - 1)), m_columna(quint16(columna - 1))
{
    Atributos(atributos, m_atributos);
    // Must follow Atributos, which clears all three bytes.
    m_atributos[1] = formato;
}

// Spreads the callers' flags over the three bytes. Alignment is a code in the low bits of the
// third byte, not a flag, so left wins over centred and centred over right. AtributosTitulo, 376
// or 0x178, gives a third byte of 0x7A: four borders plus 2 for centred.
void TCell::Atributos(quint16 v, quint8 b[3])
{
    b[0] = b[1] = b[2] = 0;
    if (v & 0x01) b[0] += 0x80; // hidden
    if (v & 0x02) b[0] += 0x40; // locked
    if (v & 0x04) b[2] += 0x80; // shaded
    if (v & 0x08) b[2] += 0x40; // bottom border
    if (v & 0x10) b[2] += 0x20; // top border
    if (v & 0x20) b[2] += 0x10; // right border
    if (v & 0x40) b[2] += 0x08; // left border
    if (v & 0x80) b[2] += 1;    // left aligned
    else if (v & 0x100) b[2] += 2; // centred
    else if (v & 0x200) b[2] += 3; // right aligned
    if (v & 0x400) b[2] += 4;   // fill
}

void TCell::EscribirCuerpo(TMyWriter &w, quint8 estilo) const
{
    w.Word(m_fila);
    w.Word(m_columna);
    // The style shares this byte with the hidden and locked bits, which take the top two, so it
    // must stay below 64.
    w.Byte(m_atributos[0] | estilo);
    w.Byte(m_atributos[1]);
    w.Byte(m_atributos[2]);
    EscribirValor(w);
}

TStrCell::TStrCell(int columna, int fila, const QString &texto, quint16 atributos)
    : TCell(columna, fila, atributos), m_bytes(Codificar(texto))
{
}

QByteArray TStrCell::Codificar(const QString &texto)
{
    // Windows-1252 at 0x80..0x9F; Latin-1 elsewhere.
    static const char16_t altos[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                       0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                       0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
    QByteArray r;
    for (QChar c : texto) {
        if (r.size() == 255) break;
        const char16_t u = c.unicode();
        // Stays '?' unless a match is found. The euro sign, at index 0 of the table, becomes 0x80;
        // a character outside the basic plane is two QChars and so gives two question marks.
        char b = '?';
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) b = char(u);
        else
            for (int i = 0; i < 32; ++i)
                if (altos[i] && altos[i] == u) b = char(0x80 + i);
        r.append(b);
    }
    return r;
}

void TStrCell::EscribirValor(TMyWriter &w) const
{
    // The length takes a single byte, which is why Codificar stops at 255.
    w.Byte(quint8(m_bytes.size()));
    w.Bytes(m_bytes);
}

QByteArray TDispatcher::Escribir() const
{
    QByteArray d;
    TMyWriter w(d);
    // A first pass over all the records is needed because the styles are written ahead of the
    // cells that use them.
    std::vector<const TCell *> celdas;
    bool fechas = false;
    for (const auto &r : m_registros)
        if (const auto *c = dynamic_cast<const TCell *>(r.get())) {
            celdas.push_back(c);
            fechas = fechas || c->Formato() != TCell::General;
        }
    if (fechas) EscribirConEstilos(w, celdas);
    else
        for (const auto &r : m_registros) r->Escribir(w);
    m_fin.Escribir(w);
    return d;
}

namespace {
QByteArray Cadena(const QByteArray &texto) { return char(quint8(texto.size())) + texto; }
}

void TDispatcher::EscribirConEstilos(TMyWriter &w, const std::vector<const TCell *> &celdas) const
{
    // The plain style of each number format, then the other mixes in the
    // order the cells first use them. A cell names its style in six bits:
    // past the 63rd mix a cell keeps its number format and drops its
    // alignment and borders.
    QList<quint16> estilos{TCell::General << 8, TCell::Fecha << 8, TCell::FechaHora << 8};
    for (const TCell *c : celdas)
        if (!estilos.contains(c->ClaveEstilo()) && estilos.size() < 63) estilos << c->ClaveEstilo();
    const auto estiloDe = [&](const TCell *c) {
        const qsizetype i = estilos.indexOf(c->ClaveEstilo());
        // The fallback is always found, since the list starts with the three plain formats. With
        // the list full, an unlisted date cell of key 0x017A falls back to 0x0100, style 1.
        return quint8(i >= 0 ? i : estilos.indexOf(quint16(c->ClaveEstilo() & 0xFF00)));
    };
    // Excel 2's begin of file: unused word, worksheet.
    TRegistroFijo(0x0009, QByteArray::fromHex("00001000")).Escribir(w);
    for (const auto &r : m_registros) {
        // The Excel 2 begin of file written above takes this record's place.
        if (dynamic_cast<const TBOF *>(r.get())) continue;
        if (const auto *c = dynamic_cast<const TCell *>(r.get())) {
            c->Escribir(w, [&](TMyWriter &cuerpo) { c->EscribirCuerpo(cuerpo, estiloDe(c)); });
            continue;
        }
        r->Escribir(w);
        // The style records hang from the dimensions record, so it has to come before the cells,
        // as NuevaHoja arranges.
        if (!dynamic_cast<const TDimension *>(r.get())) continue;
        // Arial 10 (200 twips, no flags); general, date, date and time.
        TRegistroFijo(0x0031, QByteArray::fromHex("c8000000") + Cadena("Arial")).Escribir(w);
        // The order must match TCell::TFormato, whose values serve as indexes into these formats.
        for (const char *formato : {"General", "DD/MM/YYYY", "DD/MM/YYYY HH:MM"}) TRegistroFijo(0x001E, Cadena(formato)).Escribir(w);
        // XF: font 0, unused, number format (locked and hidden stay with
        // each cell), alignment, borders and shading as the cells' third byte.
        for (quint16 e : std::as_const(estilos)) {
            QByteArray xf(4, '\0');
            xf[2] = char(e >> 8);
            xf[3] = char(e & 0xFF);
            TRegistroFijo(0x0043, xf).Escribir(w);
        }
    }
}

TXLSfile::TXLSfile(QObject *owner) : QObject(owner) { NuevaHoja(); }

void TXLSfile::NuevaHoja()
{
    // The begin of file and then the dimensions must lead the list, as cells are only ever
    // appended.
    m_registros.Limpiar();
    m_registros.Agregar(std::make_unique<TBOF>());
    m_registros.Agregar(std::make_unique<TDimension>());
}

// Called before a record is created, so a rejected cell leaves the sheet as it was.
void TXLSfile::Verificar(int columna, int fila)
{
    if (fila < 1 || fila > FilaMaxima || columna < 1 || columna > ColumnaMaxima)
        throw EZupel(QStringLiteral("La celda de la fila %1, columna %2 está fuera de lo que admite la planilla "
                                    "(%3 filas, %4 columnas).").arg(fila).arg(columna).arg(FilaMaxima).arg(ColumnaMaxima));
}

void TXLSfile::AgregarCeldaEntero(int columna, int fila, quint16 valor, quint16 atributos)
{
    Verificar(columna, fila);
    m_registros.Agregar(std::make_unique<TWordCell>(columna, fila, valor, atributos));
}

void TXLSfile::AgregarCeldaNumero(int columna, int fila, double valor, quint16 atributos)
{
    Verificar(columna, fila);
    m_registros.Agregar(std::make_unique<TDoubleCell>(columna, fila, valor, atributos));
}

void TXLSfile::AgregarCeldaTexto(int columna, int fila, const QString &texto, quint16 atributos)
{
    Verificar(columna, fila);
    m_registros.Agregar(std::make_unique<TStrCell>(columna, fila, texto, atributos));
}

double TXLSfile::SerialDeFecha(const QDateTime &momento)
{
    // The whole part counts days and the fraction is the time over the milliseconds of a day:
    // 1/1/2000 at 18:00 gives 36526.75.
    return double(QDate(1899, 12, 30).daysTo(momento.date())) + momento.time().msecsSinceStartOfDay() / 86400000.0;
}

void TXLSfile::AgregarCeldaFecha(int columna, int fila, const QDate &fecha, quint16 atributos)
{
    Verificar(columna, fila);
    m_registros.Agregar(std::make_unique<TDoubleCell>(columna, fila, SerialDeFecha(QDateTime(fecha, QTime(0, 0))), atributos, TCell::Fecha));
}

void TXLSfile::AgregarCeldaFechaHora(int columna, int fila, const QDateTime &momento, quint16 atributos)
{
    Verificar(columna, fila);
    m_registros.Agregar(std::make_unique<TDoubleCell>(columna, fila, SerialDeFecha(momento), atributos, TCell::FechaHora));
}

void TXLSfile::GuardarArchivo() const
{
    // Written aside and put in place whole: a failed or interrupted export
    // never leaves a cut file, nor spoils one that was already there.
    QSaveFile f(FileName);
    if (!f.open(QIODevice::WriteOnly))
        throw EZupel(QStringLiteral("No se pudo crear el archivo «%1»: %2").arg(FileName, f.errorString()));
    const QByteArray d = Contenido();
    // The target is replaced only by commit. After a short write commit is not called, and
    // destroying f discards the temporary file.
    if (f.write(d) != d.size() || !f.commit())
        throw EZupel(QStringLiteral("No se pudo escribir el archivo «%1»: %2").arg(FileName, f.errorString()));
}
