#pragma once
// Reads the first worksheet of a spreadsheet file without any office
// program: .xlsx (a zip of XML parts, read with a small zip reader, raw
// inflate through zlib and Qt's XML stream reader) and .csv. The file comes
// from outside, so every size is limited and nothing is ever written to
// disk; any failure raises EZupel with "No se pudo leer la planilla <name>:\r"
// and the reason, and the caller changes nothing.
//
// .xlsx: the first sheet in workbook order; shared strings (rich-text runs
// joined), inline strings, formula string results, numbers kept as their
// exact decimal text, booleans "1"/"0"; cells placed by their reference, or
// in order when a writer leaves it out. Dates are not interpreted.
// .csv: UTF-8 (with or without BOM), else Windows-1252; the separator is ';'
// or ',', whichever splits the first line into more fields outside quotes;
// doubled quotes inside quoted fields.
//
// A row whose cells are all empty is left out (its row number is not given
// to the next row), and the last used row and column are those holding a
// non-empty value, not what the file declares.
#include <QByteArray>
#include <QString>
#include <QVector>

struct TCeldaPlanilla {
    QString texto;
    bool numero = false; // a numeric cell (its text is the exact decimal)
};

struct TFilaPlanilla {
    int numero = 0;                  // the row's number in the sheet (1 = first)
    QVector<TCeldaPlanilla> celdas;  // column 1 at index 0; may be shorter than Columnas()
    // The cell of a column (1-based); empty when the row has none there.
    TCeldaPlanilla Celda(int columna) const
    {
        return columna >= 1 && columna <= celdas.size() ? celdas.at(columna - 1) : TCeldaPlanilla{};
    }
};

struct TPlanilla {
    QVector<TFilaPlanilla> filas; // rows holding a value, in sheet order
    int columnas = 0;             // the last column holding a value
    int UltimaFila() const { return filas.isEmpty() ? 0 : filas.last().numero; }
};

namespace LectorPlanilla {
inline constexpr qint64 TamanioMaximoArchivo = 20LL * 1024 * 1024;
inline constexpr qint64 TamanioMaximoParte = 50LL * 1024 * 1024;
inline constexpr int FilasMaximas = 20000;

// By the file's extension (.xlsx, .csv; .xls is refused with its reason).
TPlanilla Leer(const QString &ruta);
// The same on bytes already read; `nombre` names the file in messages.
TPlanilla LeerXlsx(const QByteArray &datos, const QString &nombre);
TPlanilla LeerCsv(const QByteArray &datos, const QString &nombre);
QString MensajeError(const QString &nombre, const QString &motivo);
}
