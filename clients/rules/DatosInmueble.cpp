/*
 * Copies a property row into a typed struct and back, driven by tables that pair each column name
 * with a struct member. CadaTipo hands these tables, one per kind of value, to a generic lambda,
 * and the overloads of Desde and Hacia convert by the member's type. Escribir reads the row again
 * through Leer and sets only what differs, so both directions share one list of columns.
 */
#include "clients/rules/DatosInmueble.h"
#include "base/Funciones.h"
#include "db/Registro.h"
#include <utility>

namespace {
// A typed value from a column and back; null is the empty value of each kind.
void Desde(const QVariant &v, std::optional<int> &x) { x = v.isNull() ? std::nullopt : std::optional<int>(v.toInt()); }
void Desde(const QVariant &v, std::optional<double> &x) { x = v.isNull() ? std::nullopt : std::optional<double>(v.toDouble()); }
void Desde(const QVariant &v, std::optional<Currency> &x)
{
    x = v.isNull() ? std::nullopt : std::optional<Currency>(Currency::FromVariant(v));
}
void Desde(const QVariant &v, QString &x) { x = ComoTexto(v); }
void Desde(const QVariant &v, QDate &x) { x = ComoFecha(v); }
void Desde(const QVariant &v, bool &x) { x = ComoBool(v); }

QVariant Hacia(const std::optional<int> &x) { return x ? QVariant(*x) : QVariant(); }
QVariant Hacia(const std::optional<double> &x) { return x ? QVariant(*x) : QVariant(); }
QVariant Hacia(const std::optional<Currency> &x) { return x ? x->ToVariant() : QVariant(); }
QVariant Hacia(const QString &x) { return x; }
// An invalid date goes back as null, matching the empty optionals, so clearing a field clears the
// column.
QVariant Hacia(const QDate &x) { return x.isValid() ? QVariant(x) : QVariant(); }
QVariant Hacia(bool x) { return x ? 1 : 0; }

template <class V> using TColumna = std::pair<const char *, V TDatosInmueble::*>;
using D = TDatosInmueble;

// A new field of the struct needs an entry in the table of its kind; without one it is neither
// read nor written, and nothing fails to show it.
const TColumna<std::optional<int>> Enteros[] = {
    {"idTipoInmueble", &D::idTipoInmueble}, {"idPais", &D::idPais}, {"idProvincia", &D::idProvincia},
    {"idLocalidad", &D::idLocalidad}, {"idBarrio", &D::idBarrio}, {"idPropietario", &D::idPropietario},
    {"idDerivador", &D::idDerivador}, {"idColega", &D::idColega}, {"idEstado", &D::idEstado},
    {"tipoNegocio", &D::tipoNegocio}, {"idSolicitanteTasacion", &D::idSolicitanteTasacion},
    {"idMonedaTasacion", &D::idMonedaTasacion}};
const TColumna<QString> Textos[] = {{"codigo", &D::codigo}, {"direccion", &D::direccion}, {"DescEstado", &D::descEstado},
                                       {"rutaUbicacionTasacion", &D::rutaUbicacionTasacion}};
const TColumna<std::optional<double>> Reales[] = {{"latitud", &D::latitud}, {"longitud", &D::longitud}};
const TColumna<std::optional<Currency>> Importes[] = {{"valorTasacion", &D::valorTasacion},
                                                         {"valorRapidoTasacion", &D::valorRapidoTasacion}};
const TColumna<QDate> Fechas[] = {{"fechaIngreso", &D::fechaIngreso}, {"fechaNegocio", &D::fechaNegocio},
                                     {"fechaVtoNegocio", &D::fechaVtoNegocio}, {"fechaTasacion", &D::fechaTasacion}};
const TColumna<bool> Banderas[] = {{"publicarEnWeb", &D::publicarEnWeb}};

// The tables have different element types, so they cannot share one loop; `f` must accept each of
// them, which is why the callers pass lambdas with an auto parameter.
template <class F> void CadaTipo(F &&f)
{
    f(Enteros);
    f(Textos);
    f(Reales);
    f(Importes);
    f(Fechas);
    f(Banderas);
}
}

TDatosInmueble DatosInmueble::Leer(const TRegistro &registro)
{
    TDatosInmueble d;
    CadaTipo([&](const auto &columnas) {
        for (const auto &[nombre, miembro] : columnas) Desde(registro.Valor(QLatin1String(nombre)), d.*miembro);
    });
    return d;
}

void DatosInmueble::Escribir(TRegistro &registro, const TDatosInmueble &datos)
{
    // Compares with the row as it is now, not as it was when `datos` was read. A field changed in
    // the row since then is set back to the older value in `datos`, so read, change and write
    // should stay close together.
    const TDatosInmueble actuales = Leer(registro);
    CadaTipo([&](const auto &columnas) {
        // If only idBarrio goes from 4 to 7, there is a single SetValor. A null that reads as an
        // empty value also stays null unless its field was changed.
        for (const auto &[nombre, miembro] : columnas)
            if (!(datos.*miembro == actuales.*miembro)) registro.SetValor(QLatin1String(nombre), Hacia(datos.*miembro));
    });
}
