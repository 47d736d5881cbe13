#pragma once
// The rules of the condominium dialog: the condominium as the dialog holds
// it, its functional units kept in memory until the save, the unit
// generator, the checks and the save, which writes the owners an import
// brought, the condominium row and its units in one transaction.
//
// A unit row may carry an owner still to be created (an import names owners
// that are not persons yet): the fields propietarioNuevo (1), nombreNuevo and
// codigoNuevo describe it, and the save creates the person, or reuses the
// company's person with that external code, before it writes the units.
// Cancelling the dialog or a failed save therefore leaves no person behind,
// and a retried save creates them again.
#include "base/Currency.h"
#include "db/FilasEnCache.h"
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

// The condominium dialog: new, changed or shown read-only.
enum class TModoConsorcioABM { Alta, Modificacion, Detalle };
// The unit dialog: a new unit or the grid's current one changed.
enum class TModoUnidadFuncionalABM { Alta, Modificacion };

namespace ConsorcioABM {
struct TDatosConsorcio {
    int idConsorcio = 0;
    QString nombre;
    QString direccion;
    int idPais = -1, idProvincia = -1, idLocalidad = -1;
    // Empty when the user left the box blank.
    std::optional<int> primerVto = 10;
    std::optional<Currency> interesVto = Currency::FromInt(3);
    bool aplicaVto2 = false;
    std::optional<int> segundoVto = 15;
    std::optional<Currency> interesVto2 = Currency::FromInt(5);
    int decimalesCoef = 2;
    QString plantillaNotas;
    // The condominium's receipt counter: as read, and as the user left it
    // (null: empty). Written only when changed, and only when nobody else
    // moved it meanwhile.
    QVariant nroSucursal, nroRecibo;
    QVariant nroSucursalLeido, nroReciboLeido;
};

// A unit as the unit dialog and the generator give it.
struct TUnidad {
    int numero = 0;
    QString ubicacion;
    Currency coeficiente;
    int idPropietario = 0; // 0: none yet
    QString propietario;   // the name shown
    QString codExterno;
};

inline constexpr int DecimalesMinimos = 2;
inline constexpr int DecimalesMaximos = 9;
// The decimals a coefficient is stored with.
inline constexpr int DecimalesGuardados = 4;

// A new condominium: the company's location and the table's defaults.
TDatosConsorcio DatosNuevos();
// The company's condominium; raises EZupel when none.
TDatosConsorcio CargarDatos(int idConsorcio);

// The unit rows (columns "Orden", "Ubicación", "Coeficiente", "Propietario").
std::unique_ptr<TFilasEnCache> NuevasUnidades(int decimales = DecimalesMinimos);
// The coefficient column shows `decimales` digits (2 to 9).
void SetDecimales(TFilasEnCache &unidades, int decimales);
void CargarUnidades(TFilasEnCache &unidades, int idConsorcio);
// "#,##0." followed by as many "0" as decimals.
QString FormatoCoeficiente(int decimales);
// The decimals a coefficient is shown and typed with: the condominium's (as
// far as they are stored), more when the coefficient holds more, so that no
// stored decimal is hidden in the grid or refused by the unit dialog.
int DecimalesCoeficiente(Currency coeficiente, int decimales);
QString TextoCoeficiente(Currency coeficiente, int decimales);
// The decimals of a column of coefficients (a grid, a printout): one
// format for all, the most any of them needs, never fewer than the
// condominium's as far as they are stored.
int DecimalesColumna(const QList<Currency> &coeficientes, int decimales);
int DecimalesValidos(const QVariant &decimales);

// The row of a unit with the audit fields of `modo`.
QVariantMap FilaUnidad(TModoUnidadFuncionalABM modo, const TUnidad &u);
TUnidad Unidad(const TFilasEnCache &unidades, int fila);
// The order number offered to a new unit.
int NumeroSiguiente(const TFilasEnCache &unidades);
QStringList ValidarUnidad(const TUnidad &u);
// Replaces every unit with `cantidad` units "Dpto i" and no owner; none when
// cantidad <= 0. The coefficients add up to exactly 100: each is 100 /
// cantidad at the condominium's decimals (at most the four stored), the
// steps the rounding leaves over going one each to the first units, so what
// the grid shows is what the settlement charges by.
void Generar(TFilasEnCache &unidades, int cantidad, int decimales = DecimalesGuardados);
inline const QString SinPropietario = QStringLiteral("Seleccione un propietario");
QString PreguntaGenerar();

// The missing items, one line each, in the order the user reads them.
QStringList Validar(const TDatosConsorcio &d, const TFilasEnCache &unidades);

// One transaction: the pending owners, the condominium row, the counter when
// changed, then the units. Returns the condominium's id. Raises EValidacion
// with Validar's lines, or EZupel (a stale counter, a database error),
// writing nothing; the units are confirmed when it commits.
int Guardar(TModoConsorcioABM modo, TDatosConsorcio &d, TFilasEnCache &unidades);

// The number the condominium's next receipt will carry (empty for a new one).
QString ReciboProvisional(int idConsorcio);
QString MensajeContadorCambiado();
QString Titulo(TModoConsorcioABM modo);
}
