/*
 * Writes the rows of a list's query to a spreadsheet. Exportar counts the rows and refuses too
 * many, places title and headings, runs the query again for the data and sends each value to the
 * cell writer that suits its column type. Cells gather in one TXLSfile object, and the file is
 * saved as the last step, so an error raised on the way leaves before saving. Columns and rows are
 * counted from 1 in the sheet.
 */
#include "report/ExportarPlanilla.h"
#include "db/ErrorBD.h"
#include "base/Funciones.h"
#include "report/XLSfile.h"
#include <QSqlError>
#include <QSqlQuery>

namespace {
struct TDisposicion {
    int filaTitulo, filaEncabezados, primeraFila;
};
TDisposicion Disposicion(ExportarPlanilla::TVariante v)
{
    // In order: title row, headings row, first data row.
    return v == ExportarPlanilla::TVariante::Lista ? TDisposicion{2, 4, 5} : TDisposicion{1, 3, 4};
}

void EscribirCelda(TXLSfile &xls, int col, int fila, const QVariant &v, TTipoColumna tipo, ExportarPlanilla::TVariante variante)
{
    // A null leaves its cell out, so it does not appear as 0 or as an empty text.
    if (v.isNull()) return;
    switch (tipo) {
    case TTipoColumna::Entero: {
        const qlonglong n = v.toLongLong();
        // The integer cell takes an unsigned 16-bit value, hence the limits: in a report 65535
        // goes in as an integer, while 65536 and -1 go in as floating numbers.
        if (variante == ExportarPlanilla::TVariante::Informe && n >= 0 && n <= 65535)
            xls.AgregarCeldaEntero(col, fila, quint16(n));
        else
            xls.AgregarCeldaNumero(col, fila, double(n));
        return;
    }
    case TTipoColumna::Numero: xls.AgregarCeldaNumero(col, fila, v.toDouble()); return;
    case TTipoColumna::Importe: xls.AgregarCeldaNumero(col, fila, Currency::FromVariant(v).ToDouble()); return;
    case TTipoColumna::Fecha:
        // A value that does not convert to a valid date leaves the cell empty.
        if (const QDate d = ComoFecha(v); d.isValid()) xls.AgregarCeldaFecha(col, fila, d);
        return;
    case TTipoColumna::FechaHora:
        if (const QDateTime d = ComoFechaHora(v); d.isValid()) xls.AgregarCeldaFechaHora(col, fila, d);
        return;
    case TTipoColumna::Texto: case TTipoColumna::Automatico: xls.AgregarCeldaTexto(col, fila, ComoTexto(v)); return;
    case TTipoColumna::Booleano: case TTipoColumna::Memo: return; // not written, as before
    }
}
}

QString ExportarPlanilla::NombreConExtension(const QString &nombre)
{
    const QString n = nombre.trimmed();
    return n.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive) ? n : n + QStringLiteral(".xls");
}

int ExportarPlanilla::FilasDeDatosMaximas(TVariante variante)
{
    // The rows above the data are lost to it: a list starts at row 5 and has four fewer than
    // FilaMaxima, a report starts at row 4 and has three fewer.
    return TXLSfile::FilaMaxima - Disposicion(variante).primeraFila + 1;
}

void ExportarPlanilla::Exportar(const TConsultaLista &consulta, const QList<TColumnaExportada> &columnas, TVariante variante,
                                const QString &titulo, const QString &archivo,
                                const std::function<void(int fila, int total)> &avance)
{
    const int total = consulta.ContarFilas();
    const int maximo = FilasDeDatosMaximas(variante);
    if (total > maximo)
        throw EExportacionRechazada(
            QStringLiteral("La lista tiene %1 filas y una planilla admite %2. Aplique un filtro de búsqueda (Ctrl + F) "
                           "para exportar menos filas.").arg(FormatearEntero(total), FormatearEntero(maximo)));
    const TDisposicion d = Disposicion(variante);
    TXLSfile xls;
    xls.FileName = archivo;
    xls.AgregarCeldaTexto(1, d.filaTitulo, titulo);
    for (int c = 0; c < columnas.size(); ++c)
        xls.AgregarCeldaTexto(c + 1, d.filaEncabezados, columnas[c].titulo, TXLSfile::AtributosTitulo);
    QSqlDatabase db = consulta.Conexion();
    QSqlQuery q(db);
    // Rows are read once, in order, so the driver need not keep those already passed.
    q.setForwardOnly(true);
    consulta.Plantilla().Preparar(q, consulta.Plantilla().TextoFinal(db, consulta.CamposResultado()));
    if (!q.exec()) throw EZupel(MensajeErrorBD(q.lastError()));
    // Positions are looked up once, after the query has run. A field that is not found stays at
    // -1: its heading is still written and its cells are skipped.
    QVector<int> indices;
    for (const TColumnaExportada &c : columnas) indices << q.record().indexOf(c.campo);
    for (int i = 0; i < indices.size(); ++i) // names from PostgreSQL come in lower case
        if (indices[i] < 0)
            for (int k = 0; k < q.record().count(); ++k)
                if (q.record().fieldName(k).compare(columnas[i].campo, Qt::CaseInsensitive) == 0) indices[i] = k;
    int fila = d.primeraFila;
    while (q.next()) {
        // The offset starts at 0, so exactly `maximo` rows pass and the next one raises.
        if (fila - d.primeraFila >= maximo) // rows added since the count
            throw EExportacionRechazada(QStringLiteral("La lista creció mientras se exportaba y ya no entra en una planilla. "
                                                       "Aplique un filtro de búsqueda (Ctrl + F) para exportar menos filas."));
        for (int c = 0; c < columnas.size(); ++c)
            if (indices[c] >= 0) EscribirCelda(xls, c + 1, fila, q.value(indices[c]), columnas[c].tipo, variante);
        // Reports the row just written, counted from 1; `total` is the earlier count, so the row
        // can exceed it if rows were added meanwhile.
        if (avance) avance(fila - d.primeraFila + 1, total);
        ++fila;
    }
    q.finish();
    xls.GuardarArchivo();
}
