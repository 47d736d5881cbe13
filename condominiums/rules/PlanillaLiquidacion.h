#pragma once
// A settlement and spreadsheets. The export writes a posted settlement's
// lines as the window shows them (the title, the condominium and the period
// on top, the column titles on row 5, one row per line from row 6 with the
// first due date last) through the program's own spreadsheet writer. The
// import reads the amounts of a new settlement from a sheet (row 4 on, at
// most 198 lines: column 1 the unit's external code, 2 the owner's, 3 to 5
// the location, 6 the owner's name, 8 the total); a unit is looked up only
// among the condominium's own, an owner among the company's persons.
#include "condominiums/rules/LiquidacionConsorcioABM.h"
#include "report/LectorPlanilla.h"
#include <QHash>
#include <QVariant>

namespace PlanillaLiquidacion {
// The grid's columns, in the window's own order.
enum TColumna { Numero, Ubicacion, Propietario, Coeficiente, Comunes, Extra, Fondo, Otros, Deudas, Mora, Total, Saldo };

struct TColumnaExportada {
    TColumna columna;
    QString titulo;
};

struct TCelda {
    int columna = 0, fila = 0; // from 1
    QVariant valor;            // int, double or text
};

// The cells of the export. `saldos` gives each unit's balance (Saldo column).
QList<TCelda> Celdas(const LiquidacionConsorcioABM::TLiquidacion &l, const QString &titulo,
                     const QList<TColumnaExportada> &columnas, const QHash<int, Currency> &saldos);
// The proposed file name: condominium + "_" + the period text.
QString NombrePropuesto(const LiquidacionConsorcioABM::TLiquidacion &l);
// Writes the cells to `archivo` (".xls" appended when missing). EZupel when
// the file cannot be written; a file already there is left whole then.
void Exportar(const QList<TCelda> &celdas, const QString &archivo);

inline constexpr int PrimeraFila = 4;
inline constexpr int UltimaFila = 201;

struct TImportacion {
    QList<LiquidacionConsorcioABM::TLinea> lineas;
    QStringList errores; // units or owners not found, one text each
};
// The lines of a sheet (nothing written). EZupel naming the file and the row
// when a total is not a number.
TImportacion Importar(const TPlanilla &planilla, const QString &nombreArchivo, int idConsorcio);
// Replaces the settlement's lines and drops its pending credits.
void Reemplazar(LiquidacionConsorcioABM::TLiquidacion &l, const TImportacion &i);
QString Pregunta();
}
