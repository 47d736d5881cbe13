#pragma once
// Receipt numbers. Every receipt of the system is numbered from one series: a
// branch and a counter stored on a row (the company's tenant or owner series
// each on a row of its own in SeriesRecibos, a collecting entity's tenant or
// owner pair, a condominium's pair). A number reads "BBBB-NNNNNNNN": the branch padded to 4 and the
// counter padded to 8 (a longer part is kept whole).
//
// A series whose counter or branch is null or negative gives no number; the
// receipt then stores NULL, never an empty text. A condominium's series always
// gives one (a missing counter starts at 1, a missing branch is 1).
//
// Numbers are taken inside the transaction that saves the receipt: the one
// statement that advances the counter locks its row until the commit, so two
// users saving at once never share or skip a number, and a rollback gives the
// number back. No unique index backs this: a series spans several tables and
// a deliberate lowering of a counter may repeat numbers.
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace SeriesRecibo {
enum class TTipo { EmpresaInquilinos, EmpresaPropietarios, RecaudadoraInquilinos, RecaudadoraPropietarios, Consorcio };

struct TSerie {
    TTipo tipo = TTipo::EmpresaInquilinos;
    int idEmpresa = 0;
    int id = -1; // the collecting entity or the condominium

    static TSerie Inquilinos(int idEmpresa) { return {TTipo::EmpresaInquilinos, idEmpresa, -1}; }
    static TSerie Propietarios(int idEmpresa) { return {TTipo::EmpresaPropietarios, idEmpresa, -1}; }
    static TSerie RecaudadoraInquilinos(int idRecaudadora, int idEmpresa) { return {TTipo::RecaudadoraInquilinos, idEmpresa, idRecaudadora}; }
    static TSerie RecaudadoraPropietarios(int idRecaudadora, int idEmpresa) { return {TTipo::RecaudadoraPropietarios, idEmpresa, idRecaudadora}; }
    static TSerie DeConsorcio(int idConsorcio, int idEmpresa) { return {TTipo::Consorcio, idEmpresa, idConsorcio}; }
};

enum class TColumna { Sucursal, Recibo };

// Editors keep the branch within 0..UltimaSucursal and the counter within
// -1..UltimoRecibo; Tomar refuses to go past the last number.
inline constexpr int UltimaSucursal = 9999;
inline constexpr qint64 UltimoRecibo = 99999999;

// The number a branch and a counter form; a null text when either is null or
// negative.
QString Formar(const QVariant &sucursal, const QVariant &recibo);

// Advances the counter and answers the number it now forms (null: no number).
// Runs one statement in the caller's open transaction, which it requires:
// taken outside one, a failed save would leave a gap. No row advanced (the
// counter is null or negative) leaves everything as it was. Past the last
// number it raises EZupel in Spanish.
QString Tomar(const TSerie &serie, QSqlDatabase db = {});

// The number the next receipt will carry (counter + 1), for display only.
QString Provisional(const TSerie &serie, QSqlDatabase db = {});

// The raw stored values (null stays null), for an editor to show and to pass
// back to Fijar as what it read.
struct TValores {
    QVariant sucursal, recibo;
};
TValores Leer(const TSerie &serie, QSqlDatabase db = {});

// Writes one column only if it still holds what the editor read (compare and
// set; null compares equal to null). False when another user changed it in
// between: the caller rolls its save back and says so. Lowering a counter is
// allowed.
bool Fijar(const TSerie &serie, TColumna columna, const QVariant &leido, const QVariant &nuevo, QSqlDatabase db = {});
}
