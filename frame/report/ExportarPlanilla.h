#pragma once
// The spreadsheet export of list and report windows: the rows of the
// window's query, with its current search and order, written through
// TXLSfile. A list puts its title at row 2, the titles of its columns at row
// 4 and the rows from row 5; a report puts them at rows 1, 3 and 4 and writes
// small non-negative integers as integer cells. Dates are date cells, shown
// dd/mm/yyyy (with hh:mm when the column carries the time). A list longer
// than the format's rows is refused before anything is written.
#include "db/ConsultaLista.h"
#include "base/Error.h"
#include <functional>

struct TColumnaExportada {
    QString campo;
    QString titulo;
    TTipoColumna tipo = TTipoColumna::Texto;
};

// Raised when the rows do not fit: nothing was written.
class EExportacionRechazada : public EZupel {
public:
    using EZupel::EZupel;
};

namespace ExportarPlanilla {
// The warning shown (followed by the error text) when the file cannot be written.
inline const QString MensajeErrorGrabar = QStringLiteral(
    "Error al grabar el archivo de Excel. Puede ser que el nombre del archivo ya exista y este en uso por otra aplicación!\n");

enum class TVariante { Lista, Informe };

// The chosen name, trimmed, with ".xls" appended unless it already ends in
// ".xls" (any case).
QString NombreConExtension(const QString &nombre);
// Rows left for data once the title and the headings are placed.
int FilasDeDatosMaximas(TVariante variante);
// Writes the file; `avance` is told each row written. Raises
// EExportacionRechazada when the rows do not fit, EZupel when the query or
// the file fails.
void Exportar(const TConsultaLista &consulta, const QList<TColumnaExportada> &columnas, TVariante variante,
              const QString &titulo, const QString &archivo, const std::function<void(int fila, int total)> &avance = {});
}
