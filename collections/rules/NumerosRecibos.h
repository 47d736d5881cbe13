#pragma once
// The editor of a series pair's branches and last numbers (the company's
// tenant and owner series, or a collecting entity's). It writes only what
// the user changed, and only if the stored value is still the one it read:
// a counter that another save moved while the editor was open is never
// overwritten with a stale value. A lower number typed on purpose is written.
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace NumerosRecibos {
// Four raw values as stored: null stays null (the editor shows it as -1).
struct TNumeros {
    QVariant sucursalInq, reciboInq, sucursalProp, reciboProp;
};
// The company's pairs when idRecaudadora is 0 or less, else the entity's.
TNumeros Leer(int idRecaudadora, QSqlDatabase db = {});
// Writes the values that differ from what was read (a shown -1 equals a read
// null) in one transaction. Raises EZupel with TextoCambiado when another
// user changed one of them meanwhile (nothing is written then), or with the
// reason when a value is out of range.
void Guardar(int idRecaudadora, const TNumeros &leidos, const TNumeros &nuevos, QSqlDatabase db = {});
inline const QString TextoCambiado = QString::fromUtf8(
    "Otro usuario cambió la numeración de recibos mientras esta ventana estaba abierta. Cierre la ventana y vuelva a "
    "abrirla para ver los valores actuales.");
inline constexpr int SucursalMaxima = 9999;
inline constexpr int ReciboMaximo = 99999999;
}
