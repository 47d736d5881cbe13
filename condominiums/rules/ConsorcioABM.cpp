/*
 * Holds a condominium and its units in memory while they are edited, then stores them together.
 * DatosNuevos or CargarDatos gives the data, NuevasUnidades and CargarUnidades the unit rows, and
 * FilaUnidad and Unidad convert between a row and a TUnidad. Guardar runs Validar first, then
 * writes pending owners, condominium, receipt counter and units in that order, because the later
 * writes need ids from the earlier ones. If it fails, the owner ids put into the rows are taken
 * back. The coefficient functions all rest on DecimalesValidos, so grid and generator agree on the
 * digits.
 */
#include "condominiums/rules/ConsorcioABM.h"
#include "contracts/rules/FuncionesAlquiler.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "base/Reparto.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Transaccion.h"
#include "session/FuncionesSesion.h"
#include "session/Globales.h"
#include "session/SeriesRecibo.h"
#include <QDate>
#include <QHash>
#include <algorithm>

namespace {
using namespace ConsorcioABM;

// The receipt counter is not among these columns: GuardarContador writes it afterwards, once
// RETURNING has given the id it needs.
const QString SQLInsertar = QStringLiteral(
    "INSERT INTO CO_Consorcios (nombre, direccion, idPais, idProvincia, idLocalidad, primerVto, interesVto, aplicaVto2, "
    "segundoVto, interesVto2, decimalesCoef, plantillaNotas, fechaAlta, idUsuario, idEmpresa, estado) VALUES (:nombre, "
    ":direccion, :idPais, :idProvincia, :idLocalidad, :primerVto, :interesVto, :aplicaVto2, :segundoVto, :interesVto2, "
    ":decimalesCoef, :plantillaNotas, :fechaAlta, :idUsuario, :idEmpresa, :estado) RETURNING idConsorcio");
// The receipt counter is not part of the row's update: it is written apart,
// only when the user changed it (another save may have advanced it).
const QString SQLModificar = QStringLiteral(
    "UPDATE CO_Consorcios SET nombre = :nombre, direccion = :direccion, idPais = :idPais, idProvincia = :idProvincia, "
    "idLocalidad = :idLocalidad, primerVto = :primerVto, interesVto = :interesVto, aplicaVto2 = :aplicaVto2, "
    "segundoVto = :segundoVto, interesVto2 = :interesVto2, decimalesCoef = :decimalesCoef, plantillaNotas = :plantillaNotas, "
    "fechaMod = :fechaMod, idUsuario = :idUsuario, estado = :estado WHERE idConsorcio = :idConsorcio AND idEmpresa = :idEmpresa");
const QString SQLPersona = QStringLiteral(
    "INSERT INTO Personas (Nombre, idPais, idProvincia, idLocalidad, idCondIva, codExterno, fechaAlta, idUsuario, idEmpresa, "
    "Estado) VALUES (:Nombre, :idPais, :idProvincia, :idLocalidad, :idCondIva, :codExterno, :fechaAlta, :idUsuario, "
    ":idEmpresa, :estado) RETURNING idPersona");

// A blank optional becomes a null variant that still has a type, which keeps "left empty" apart
// from 0. Entero and Importe do the reverse when a row is read.
QVariant Opcional(const std::optional<int> &v) { return v ? QVariant(*v) : QVariant(QMetaType::fromType<int>()); }
QVariant Opcional(const std::optional<Currency> &v) { return v ? v->ToVariant() : QVariant(QMetaType::fromType<QString>()); }
// Both marks for "none", the -1 of locations and the 0 of a unit's owner, become null. Validar
// depends on this, since it looks for a null idPropietario.
QVariant Id(int id) { return id > 0 ? QVariant(id) : QVariant(QMetaType::fromType<int>()); }
std::optional<int> Entero(const QVariant &v) { return v.isNull() ? std::nullopt : std::optional<int>(v.toInt()); }
std::optional<Currency> Importe(const QVariant &v)
{
    return v.isNull() ? std::nullopt : std::optional<Currency>(Currency::FromVariant(v));
}

// The audit columns store the letter of the mode a row was written in.
QChar LetraAuditoria(TModoConsorcioABM modo)
{
    switch (modo) {
    case TModoConsorcioABM::Alta: return u'A';
    case TModoConsorcioABM::Modificacion: return u'M';
    case TModoConsorcioABM::Detalle: return u'D';
    }
    // Reached only by a value outside the enum; the result is then a null character.
    return {};
}
QChar LetraAuditoria(TModoUnidadFuncionalABM modo)
{
    switch (modo) {
    case TModoUnidadFuncionalABM::Alta: return u'A';
    case TModoUnidadFuncionalABM::Modificacion: return u'M';
    }
    return {};
}

// -1 means no location, and Id writes it as null.
struct TUbicacionEmpresa {
    int idPais = -1, idProvincia = -1, idLocalidad = -1;
};
// With no current company the three ids stay at -1, so callers need no check of their own.
TUbicacionEmpresa UbicacionEmpresa()
{
    if (const TEmpresa *e = EmpresaActual()) return {e->idPais, e->idProvincia, e->idLocalidad};
    return {};
}

// One map serves both statements: SQLModificar names idConsorcio, SQLInsertar does not. Texts are
// trimmed before they are cut to 100 characters, so leading blanks don't use up the room. A new
// field must be added here and in both statements.
QVariantMap ValoresFila(TModoConsorcioABM modo, const TDatosConsorcio &d)
{
    QVariantMap v{{QStringLiteral("idConsorcio"), d.idConsorcio},
                  {QStringLiteral("nombre"), d.nombre.trimmed().left(100)},
                  {QStringLiteral("direccion"), d.direccion.trimmed().left(100)},
                  {QStringLiteral("idPais"), Id(d.idPais)},
                  {QStringLiteral("idProvincia"), Id(d.idProvincia)},
                  {QStringLiteral("idLocalidad"), Id(d.idLocalidad)},
                  {QStringLiteral("primerVto"), Opcional(d.primerVto)},
                  {QStringLiteral("interesVto"), Opcional(d.interesVto)},
                  {QStringLiteral("aplicaVto2"), d.aplicaVto2 ? 1 : 0},
                  {QStringLiteral("segundoVto"), Opcional(d.segundoVto)},
                  {QStringLiteral("interesVto2"), Opcional(d.interesVto2)},
                  {QStringLiteral("decimalesCoef"), DecimalesValidos(d.decimalesCoef)},
                  {QStringLiteral("plantillaNotas"), d.plantillaNotas}};
    SetCamposAuditoria(v, LetraAuditoria(modo));
    return v;
}

// Null equals only null, so emptying the box or filling an empty one counts as a change, and null
// differs from 0. Otherwise the numbers are compared, not their text: "0012" and 12 are the same
// counter.
bool MismoContador(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    return a.toLongLong() == b.toLongLong();
}

// The receipt counter is written only where the user changed it, and only
// while it still holds what the dialog read: a receipt saved meanwhile has
// advanced it, and writing the dialog's snapshot back would repeat numbers.
void GuardarContador(int idConsorcio, const TDatosConsorcio &d)
{
    const auto serie = SeriesRecibo::TSerie::DeConsorcio(idConsorcio, Sesion::UsuarioActual.idEmpresa);
    // Each column is judged by itself. Read as 120 and left at 120, it is not touched; changed to
    // 200, Fijar receives both values, and a false answer raises before Guardar reaches Confirmar.
    // In a new condominium the value read is null, so a number typed by the user counts as
    // changed.
    const auto fijar = [&](SeriesRecibo::TColumna columna, const QVariant &leido, const QVariant &nuevo) {
        if (MismoContador(leido, nuevo)) return;
        if (!SeriesRecibo::Fijar(serie, columna, leido, nuevo, TDM::Conexion())) throw EZupel(MensajeContadorCambiado());
    };
    fijar(SeriesRecibo::TColumna::Sucursal, d.nroSucursalLeido, d.nroSucursal);
    fijar(SeriesRecibo::TColumna::Recibo, d.nroReciboLeido, d.nroRecibo);
}

bool Pendiente(const TFilasEnCache &unidades, int fila)
{
    // A null flag reads as 0, not pending. The query of CargarUnidades has no such column, so its
    // rows depend on this.
    return NVL(unidades.Valor(fila, QStringLiteral("propietarioNuevo")), 0).toInt() == 1;
}

// The unit committed: the owners created for these rows exist now.
void PropietariosCreados(TFilasEnCache &unidades, const QList<int> &filas)
{
    // The flag is cleared before the rows are confirmed. Left at 1, the next save would treat the
    // owner as still to be created, and a row without a code would get a second person.
    for (int fila : filas) unidades.Modificar(fila, {{QStringLiteral("propietarioNuevo"), 0}});
    unidades.Confirmado();
}

// The persons were rolled back with the rest: the rows wait for them again.
void PropietariosDeshechos(TFilasEnCache &unidades, const QList<int> &filas)
{
    // propietarioNuevo is left at 1, so Validar still accepts the row and a retry creates the
    // owner again. Running this twice for the same rows gives the same result, which matters
    // because both the rollback callback and the catch in Guardar call it.
    for (int fila : filas) unidades.Modificar(fila, {{QStringLiteral("idPropietario"), QVariant(QMetaType::fromType<int>())}});
}

// The owners an import left pending, created (or found by their external
// code) inside the save's transaction; one person per code. Keeps the rows
// given an owner in `filas`, so a failed save can take the ids back.
void CrearPropietarios(TFilasEnCache &unidades, QList<int> &filas)
{
    // Ids by external code for this save. If three rows carry code "A7", the first one searches or
    // inserts and the other two take its id from here.
    QHash<QString, int> porCodigo;
    const TUbicacionEmpresa u = UbicacionEmpresa();
    for (int i = 0; i < unidades.Filas(); ++i) {
        if (!Pendiente(unidades, i)) continue;
        // Trimmed and cut before the search, so the code looked up is exactly the code that would
        // be stored.
        const QString codigo = ComoTexto(unidades.Valor(i, QStringLiteral("codigoNuevo"))).trimmed().left(50);
        const QString nombre = ComoTexto(unidades.Valor(i, QStringLiteral("nombreNuevo"))).left(50);
        // Without a code there is nothing to match by, so each such row gets its own person, even
        // when names repeat.
        int id = codigo.isEmpty() ? 0 : porCodigo.value(codigo, 0);
        if (id == 0 && !codigo.isEmpty()) {
            // MIN settles on the lowest id when several persons share the code. With no match it
            // yields null, which NVL turns into 0, the sign to insert.
            TConsulta q(QStringLiteral("SELECT MIN(idPersona) FROM Personas WHERE idEmpresa = :e AND codExterno = :c"));
            q.Bind(QStringLiteral("e"), Sesion::UsuarioActual.idEmpresa).Bind(QStringLiteral("c"), codigo);
            id = NVL(q.Escalar(), 0).toInt();
        }
        if (id == 0) {
            // The import gives just a name and a code; the location is taken from the company. An
            // empty code is stored as null.
            QVariantMap v{{QStringLiteral("Nombre"), nombre},
                          {QStringLiteral("idPais"), Id(u.idPais)},
                          {QStringLiteral("idProvincia"), Id(u.idProvincia)},
                          {QStringLiteral("idLocalidad"), Id(u.idLocalidad)},
                          {QStringLiteral("idCondIva"), QStringLiteral("CF")},
                          {QStringLiteral("codExterno"), codigo.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(codigo)}};
            SetCamposAuditoria(v, u'A');
            // insert replaces any value already under this key, so the person's creation date is
            // today whatever the audit call put there.
            v.insert(QStringLiteral("fechaAlta"), QDate::currentDate());
            TConsulta q(SQLPersona);
            Enlazar(q, SQLPersona, v);
            id = int(q.InsertarDevolviendo());
        }
        // Remembered whether the person was found or has just been created.
        if (!codigo.isEmpty()) porCodigo.insert(codigo, id);
        unidades.Modificar(i, {{QStringLiteral("idPropietario"), id}});
        // Noted row by row: if a later row raises, the catch in Guardar knows which rows already
        // hold an id.
        filas << i;
    }
}
}

ConsorcioABM::TDatosConsorcio ConsorcioABM::DatosNuevos()
{
    // The other fields keep the struct's defaults: first due day 10 with interest 3, the second
    // due date switched off but prepared with day 15 and interest 5, and id 0 until the save.
    TDatosConsorcio d;
    const TUbicacionEmpresa u = UbicacionEmpresa();
    d.idPais = u.idPais;
    d.idProvincia = u.idProvincia;
    d.idLocalidad = u.idLocalidad;
    return d;
}

ConsorcioABM::TDatosConsorcio ConsorcioABM::CargarDatos(int idConsorcio)
{
    TConsulta q(QStringLiteral("SELECT * FROM CO_Consorcios WHERE idConsorcio = :id AND idEmpresa = :e"));
    q.Bind(QStringLiteral("id"), idConsorcio).Bind(QStringLiteral("e"), Sesion::UsuarioActual.idEmpresa).Exec();
    // The query also filters by company, so an id belonging to another company ends here as not
    // found.
    if (!q.Next()) throw EZupel(QStringLiteral("No se encontró el consorcio %1.").arg(idConsorcio));
    const auto v = [&q](const char *c) { return q.Valor(QLatin1String(c)); };
    TDatosConsorcio d;
    d.idConsorcio = idConsorcio;
    d.nombre = ComoTexto(v("nombre"));
    d.direccion = ComoTexto(v("direccion"));
    // Null becomes -1, which Id turns back into null on saving.
    d.idPais = NVL(v("idPais"), -1).toInt();
    d.idProvincia = NVL(v("idProvincia"), -1).toInt();
    d.idLocalidad = NVL(v("idLocalidad"), -1).toInt();
    // Here null stays an empty optional: the box appears blank and Validar asks for the value,
    // instead of the default of a new condominium slipping in.
    d.primerVto = Entero(v("primerVto"));
    d.interesVto = Importe(v("interesVto"));
    d.aplicaVto2 = ComoBool(NVL(v("aplicaVto2"), false));
    d.segundoVto = Entero(v("segundoVto"));
    d.interesVto2 = Importe(v("interesVto2"));
    d.decimalesCoef = DecimalesValidos(v("decimalesCoef"));
    d.plantillaNotas = ComoTexto(v("plantillaNotas"));
    // Both copies start equal, so GuardarContador sees a change only after an edit. They stay
    // variants so that an empty counter is not confused with 0.
    d.nroSucursal = d.nroSucursalLeido = v("NroSucursal");
    d.nroRecibo = d.nroReciboLeido = v("NroRecibo");
    return d;
}

// Accepts a column value or a plain int. Null gives 2, and anything outside the range moves to the
// nearer end: 0 gives 2, 12 gives 9.
int ConsorcioABM::DecimalesValidos(const QVariant &decimales)
{
    if (decimales.isNull()) return DecimalesMinimos;
    return std::clamp(decimales.toInt(), DecimalesMinimos, DecimalesMaximos);
}

QString ConsorcioABM::FormatoCoeficiente(int decimales)
{
    // The QString constructor repeats the character: 3 decimals give "#,##0.000".
    return QStringLiteral("#,##0.") + QString(DecimalesValidos(decimales), u'0');
}

int ConsorcioABM::DecimalesCoeficiente(Currency coeficiente, int decimales)
{
    // Counts the decimals in use by dropping trailing zeros from the raw value, an integer with
    // four decimals. 12.345 is 123450: one zero goes and 3 remain, so a condominium with 2
    // decimals shows 3. The test on usados ends the loop for zero, whose remainder never changes.
    int usados = DecimalesGuardados;
    for (qint64 resto = coeficiente.Raw(); usados > 0 && resto % 10 == 0; resto /= 10) --usados;
    // The condominium's setting is capped at the four stored decimals: with 9 configured, 12.5 is
    // shown with 4.
    return std::max(std::min(DecimalesValidos(decimales), DecimalesGuardados), usados);
}

QString ConsorcioABM::TextoCoeficiente(Currency coeficiente, int decimales)
{
    return FormatearImporte(coeficiente, DecimalesCoeficiente(coeficiente, decimales));
}

int ConsorcioABM::DecimalesColumna(const QList<Currency> &coeficientes, int decimales)
{
    // A zero coefficient needs no decimals, so this start is the condominium's own setting, and
    // also the answer for an empty list. With setting 2, the values 50 and 33.3334 give 4.
    int n = DecimalesCoeficiente(Currency(), decimales);
    for (Currency c : coeficientes) n = std::max(n, DecimalesCoeficiente(c, decimales));
    return n;
}

std::unique_ptr<TFilasEnCache> ConsorcioABM::NuevasUnidades(int decimales)
{
    auto u = std::make_unique<TFilasEnCache>();
    // The update leaves idConsorcio out, so saving never moves an existing unit to another
    // condominium. Propietario is in none of the statements: it is for display, and the stored
    // owner is idPropietario.
    u->SetSentencias({QStringLiteral("INSERT INTO CO_UnidadFuncional (idConsorcio, numero, ubicacion, idPropietario, coeficiente, "
                                     "codExterno, fechaAlta, fechaMod, idUsuario, idEmpresa, estado) VALUES (:idConsorcio, :numero, "
                                     ":ubicacion, :idPropietario, :coeficiente, :codExterno, :fechaAlta, :fechaMod, :idUsuario, "
                                     ":idEmpresa, :estado) RETURNING idUnidadFuncional"),
                      QStringLiteral("UPDATE CO_UnidadFuncional SET numero = :numero, ubicacion = :ubicacion, idPropietario = "
                                     ":idPropietario, coeficiente = :coeficiente, codExterno = :codExterno, fechaMod = :fechaMod, "
                                     "idUsuario = :idUsuario, idEmpresa = :idEmpresa, estado = :estado "
                                     "WHERE idUnidadFuncional = :OLD_idUnidadFuncional"),
                      QStringLiteral("DELETE FROM CO_UnidadFuncional WHERE idUnidadFuncional = :OLD_idUnidadFuncional")});
    u->SetCampoClave(QStringLiteral("idUnidadFuncional"));
    SetDecimales(*u, decimales);
    return u;
}

// Must be called again when the condominium's setting changes, because the formatter keeps the
// number given here.
void ConsorcioABM::SetDecimales(TFilasEnCache &unidades, int decimales)
{
    const int n = DecimalesValidos(decimales);
    // One format for the whole column: every coefficient with the decimals
    // the most precise one needs, never fewer than the condominium's.
    TFilasEnCache *filas = &unidades;
    // The formatter reads the cache it is installed in at every call, so the width follows edits:
    // typing 33.3334 in one row widens the others too. It holds a plain pointer, so the cache must
    // stay at the same address while the columns are in use.
    const auto texto = [filas, n](const QVariant &v) {
        QList<Currency> todos;
        for (int i = 0; i < filas->Filas(); ++i) todos << Currency::FromVariant(filas->Valor(i, QStringLiteral("coeficiente")));
        return FormatearImporte(Currency::FromVariant(v), DecimalesColumna(todos, n));
    };
    unidades.SetColumnas({{QStringLiteral("numero"), QStringLiteral("Orden")},
                          {QStringLiteral("ubicacion"), QStringLiteral("Ubicación")},
                          {QStringLiteral("coeficiente"), QStringLiteral("Coeficiente"), texto},
                          {QStringLiteral("Propietario"), QStringLiteral("Propietario")}});
}

void ConsorcioABM::CargarUnidades(TFilasEnCache &unidades, int idConsorcio)
{
    // The inner join brings only units whose owner exists in Personas. The unit id breaks ties, so
    // units with the same order number keep a steady sequence.
    unidades.Cargar(TDM::Conexion(),
                    QStringLiteral("SELECT U.idUnidadFuncional, U.idConsorcio, U.numero, U.ubicacion, U.idPropietario, "
                                   "U.coeficiente, U.codExterno, U.fechaAlta, U.fechaMod, U.idUsuario, U.idEmpresa, U.estado, "
                                   "P.Nombre AS Propietario FROM CO_UnidadFuncional U "
                                   "JOIN Personas P ON P.idPersona = U.idPropietario "
                                   "WHERE U.idConsorcio = :id ORDER BY U.numero, U.idUnidadFuncional"),
                    {{QStringLiteral("id"), idConsorcio}});
}

// Writing propietarioNuevo as 0 means a row rebuilt from a TUnidad no longer waits for an imported
// owner: it has the person given here or, with id 0, a null that Validar reports.
QVariantMap ConsorcioABM::FilaUnidad(TModoUnidadFuncionalABM modo, const TUnidad &u)
{
    QVariantMap v{{QStringLiteral("numero"), u.numero},
                  {QStringLiteral("ubicacion"), u.ubicacion.left(50)},
                  {QStringLiteral("coeficiente"), u.coeficiente.ToVariant()},
                  {QStringLiteral("idPropietario"), Id(u.idPropietario)},
                  {QStringLiteral("Propietario"), u.propietario},
                  {QStringLiteral("codExterno"), u.codExterno.isEmpty() ? QVariant(QMetaType::fromType<QString>())
                                                                         : QVariant(u.codExterno.left(50))},
                  {QStringLiteral("propietarioNuevo"), 0}};
    SetCamposAuditoria(v, LetraAuditoria(modo));
    return v;
}

// A null owner comes back as 0, the value ValidarUnidad refuses.
ConsorcioABM::TUnidad ConsorcioABM::Unidad(const TFilasEnCache &unidades, int fila)
{
    TUnidad u;
    u.numero = NVL(unidades.Valor(fila, QStringLiteral("numero")), 0).toInt();
    u.ubicacion = ComoTexto(unidades.Valor(fila, QStringLiteral("ubicacion")));
    u.coeficiente = Currency::FromVariant(unidades.Valor(fila, QStringLiteral("coeficiente")));
    u.idPropietario = NVL(unidades.Valor(fila, QStringLiteral("idPropietario")), 0).toInt();
    u.propietario = ComoTexto(unidades.Valor(fila, QStringLiteral("Propietario")));
    u.codExterno = ComoTexto(unidades.Valor(fila, QStringLiteral("codExterno")));
    return u;
}

// Based on the row count, not on the numbers in use: five rows offer 6.
int ConsorcioABM::NumeroSiguiente(const TFilasEnCache &unidades) { return unidades.Filas() + 1; }

// Stricter than the check at the save: here a pending owner is not enough, the unit needs the id
// of a person. An empty list means the unit is valid.
QStringList ConsorcioABM::ValidarUnidad(const TUnidad &u)
{
    QStringList l;
    if (u.ubicacion.trimmed().isEmpty()) l << QStringLiteral("- Por favor indique la ubicación de la unidad.");
    if (u.idPropietario <= 0) l << QStringLiteral("- Por favor indique el propietario de la unidad.");
    return l;
}

QString ConsorcioABM::PreguntaGenerar()
{
    return QStringLiteral("Al generar las unidades funcionales se eliminarán todas las existentes ¿ Confirma la operación  ?");
}

// The old rows go before cantidad is looked at, so 0 or a negative count just empties the list.
// Nothing reaches the database until Guardar.
void ConsorcioABM::Generar(TFilasEnCache &unidades, int cantidad, int decimales)
{
    while (unidades.Filas() > 0) unidades.Eliminar(unidades.Filas() - 1);
    if (cantidad <= 0) return;
    // Digits beyond the four stored would be lost on saving and the sum could miss 100, so a
    // setting of 9 still splits at 4.
    const int lugares = std::min(DecimalesValidos(decimales), DecimalesGuardados);
    // Equal weights of 1 with cantidad as their total. Three units at 2 decimals get 33.34, 33.33
    // and 33.33.
    const QList<Currency> partes = RepartirExacto(Currency::FromInt(100), QList<qint64>(cantidad, 1), cantidad, lugares);
    for (int i = 1; i <= cantidad; ++i) {
        TUnidad u;
        u.numero = i;
        u.ubicacion = QStringLiteral("Dpto %1").arg(i);
        u.coeficiente = partes.at(i - 1);
        // Only the text shown. The owner id stays 0 and is stored as null, so Validar refuses the
        // save until the unit has an owner.
        u.propietario = SinPropietario;
        unidades.Agregar(FilaUnidad(TModoUnidadFuncionalABM::Alta, u));
    }
}

QStringList ConsorcioABM::Validar(const TDatosConsorcio &d, const TFilasEnCache &unidades)
{
    QStringList l;
    if (d.nombre.trimmed().isEmpty()) l << QStringLiteral("- Por favor indique el nombre del consorcio.");
    if (d.direccion.trimmed().isEmpty()) l << QStringLiteral("- Por favor indique la dirección del consorcio.");
    if (!d.interesVto) l << QStringLiteral("- Por favor indique el interés mensual del primer vencimiento.");
    if (!d.primerVto) l << QStringLiteral("- Por favor indique el día del primer vencimiento.");
    // The second due date's fields may stay blank while it is switched off.
    if (d.aplicaVto2) {
        if (!d.interesVto2) l << QStringLiteral("- Por favor indique el interés mensual del segundo vencimiento.");
        if (!d.segundoVto) l << QStringLiteral("- Por favor indique el día del segundo vencimiento.");
    }
    // A pending row passes without an id, because CrearPropietarios fills it in before the units
    // are written.
    for (int i = 0; i < unidades.Filas(); ++i)
        if (unidades.Valor(i, QStringLiteral("idPropietario")).isNull() && !Pendiente(unidades, i))
            l << QStringLiteral("- Por favor indique el propietario de la unidad: ") +
                     ComoTexto(unidades.Valor(i, QStringLiteral("ubicacion")));
    return l;
}

int ConsorcioABM::Guardar(TModoConsorcioABM modo, TDatosConsorcio &d, TFilasEnCache &unidades)
{
    // Checked before the transaction opens, so a missing item touches neither the database nor the
    // rows.
    const QStringList faltas = Validar(d, unidades);
    if (!faltas.isEmpty()) throw EValidacion(faltas);
    // Declared outside the try so that the catch can reach it.
    QList<int> conPropietarioNuevo;
    try {
        TTransaccion t;
        CrearPropietarios(unidades, conPropietarioNuevo);
        const QVariantMap v = ValoresFila(modo, d);
        // The new id stays in a local until the commit; after a failure d still describes an
        // unsaved condominium and can be saved again.
        int id = d.idConsorcio;
        if (modo == TModoConsorcioABM::Alta) {
            TConsulta q(SQLInsertar);
            Enlazar(q, SQLInsertar, v);
            id = int(q.InsertarDevolviendo());
        } else {
            TConsulta q(SQLModificar);
            Enlazar(q, SQLModificar, v);
            q.Exec();
            // No row matched: the condominium is gone or belongs to another company.
            if (q.FilasAfectadas() == 0) throw EZupel(QStringLiteral("No se encontró el consorcio %1.").arg(d.idConsorcio));
        }
        GuardarContador(id, d);
        // Passes the condominium's id to the unit rows, which for a new condominium did not exist
        // until the insert above.
        unidades.Aplicar(TDM::Conexion(), {{QStringLiteral("idConsorcio"), id}});
        // The callbacks copy the row list but refer to the cache itself, so they are tied to its
        // life token instead of assuming it still exists when they run.
        const TTestigoDeVida &vida = unidades.Vida();
        t.AlConfirmar(vida.Mientras([&unidades, conPropietarioNuevo] { PropietariosCreados(unidades, conPropietarioNuevo); }));
        t.AlDeshacer(vida.Mientras([&unidades, conPropietarioNuevo] { PropietariosDeshechos(unidades, conPropietarioNuevo); }));
        t.Confirmar();
        d.idConsorcio = id;
        // The values just saved become the ones read, so a second save from the same dialog
        // doesn't take them for a new change.
        d.nroSucursalLeido = d.nroSucursal;
        d.nroReciboLeido = d.nroRecibo;
        return id;
    } catch (...) {
        // Also covers a failure before the callbacks were registered, for example while the owners
        // were being created.
        PropietariosDeshechos(unidades, conPropietarioNuevo);
        throw;
    }
}

QString ConsorcioABM::ReciboProvisional(int idConsorcio)
{
    if (idConsorcio <= 0) return {};
    return SeriesRecibo::Provisional(SeriesRecibo::TSerie::DeConsorcio(idConsorcio, Sesion::UsuarioActual.idEmpresa));
}

QString ConsorcioABM::MensajeContadorCambiado()
{
    return QStringLiteral("El número de recibo del consorcio cambió mientras se editaba; vuelva a abrir el consorcio.");
}

QString ConsorcioABM::Titulo(TModoConsorcioABM modo)
{
    switch (modo) {
    case TModoConsorcioABM::Alta: return QStringLiteral("Carga de un nuevo Consorcio");
    case TModoConsorcioABM::Modificacion: return QStringLiteral("Modificación del Consorcio");
    case TModoConsorcioABM::Detalle: return QStringLiteral("Detalle del Consorcio");
    }
    return {};
}
