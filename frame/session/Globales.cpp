/*
 * Loads the session's company, settings and system flags from the database into the globals of
 * Sesion. The Leer overloads turn a column into a field's type and put a default in place of a
 * null or missing value, so a missing row still yields usable settings. The loaders select by
 * UsuarioActual.idEmpresa, and CargarParametros also reads the company's web field, so the user
 * comes first, then the company, then the settings.
 */
#include "session/Globales.h"
#include "base/Configuracion.h"
#include "db/Consulta.h"
#include "base/Funciones.h"
#include <QFileInfo>
#include <QUrl>
#include <QSqlRecord>

namespace {
// A missing row (empty record) reads every column as Null.
QVariant Col(const QSqlRecord &r, const char *campo, const QVariant &defecto)
{
    // A column the record does not have gives an invalid value, which takes the default without
    // reaching NVL.
    const QVariant v = r.value(QLatin1String(campo));
    return v.isValid() ? NVL(v, defecto) : defecto;
}
// Reads a column through NVL with the field's default, into the field's type.
void Leer(const QSqlRecord &r, const char *campo, QString &v, const QString &d) { v = ComoTexto(Col(r, campo, d)); }
void Leer(const QSqlRecord &r, const char *campo, int &v, int d) { v = Col(r, campo, d).toInt(); }
void Leer(const QSqlRecord &r, const char *campo, double &v, double d) { v = Col(r, campo, d).toDouble(); }
void Leer(const QSqlRecord &r, const char *campo, bool &v, bool d) { v = ComoBool(Col(r, campo, d)); }
// Bypasses Col: the raw value and the default both go to FromVariant.
void Leer(const QSqlRecord &r, const char *campo, Currency &v, Currency d) { v = Currency::FromVariant(r.value(QLatin1String(campo)), d); }
void Leer(const QSqlRecord &r, const char *campo, QDateTime &v, const QDateTime &d)
{
    // isNull is also true for the invalid value of a missing column.
    const QVariant x = r.value(QLatin1String(campo));
    v = x.isNull() ? d : ComoFechaHora(x);
}
}

void TEmpresa::CargarDesdeQuery(const QSqlRecord &r)
{
// The name serves as column and as member: T(web) becomes Leer(r, "web", web, QString()), so a
// field must be spelled like its column.
#define T(c) Leer(r, #c, c, QString());
    T(Nombre) T(CUIT) T(codPostal) T(telefonos) T(fax) T(email) T(idcondIva) T(rutalogo) T(direccion) T(horarios)
    T(dias) T(web) T(ingBrutos) T(inicioActividad) T(legajoMunicipal)
#undef T
    Leer(r, "idEmpresa", idEmpresa, -1);
    Leer(r, "idProvincia", idProvincia, -1);
    Leer(r, "idPais", idPais, -1);
    Leer(r, "idLocalidad", idLocalidad, -1);
    Leer(r, "mostrarBienvenida", mostrarBienvenida, false);
    Leer(r, "facturaIva", facturaIva, false);
    Leer(r, "verOrientacionConsumidor", verOrientacionConsumidor, false);
    Leer(r, "porcIva", porcIva, Currency());
}

QString TEmpresa::UrlLogo() const { return UrlLogoEmpresa(idEmpresa, rutalogo); }

QString UrlLogoEmpresa(int idEmpresa, const QString &rutaLogo)
{
    // Backslashes are turned first so that fileName() cuts a Windows path on any platform:
    // "C:\logos\mi logo.png" of company 7 ends as "7/Logo/mi%20logo.png".
    QString archivo = rutaLogo;
    archivo.replace(u'\\', u'/');
    return ParametrosEmpresa.UrlImagenesEmpresas + QString::number(idEmpresa) + QStringLiteral("/Logo/")
        + QString::fromLatin1(QUrl::toPercentEncoding(QFileInfo(archivo).fileName()));
}

void CargarEmpresa()
{
    // Filled aside and moved in at the end, so an exception from the query leaves the earlier
    // company in place. Without a row the new object keeps its defaults, with idEmpresa at -1.
    auto empresa = std::make_unique<TEmpresa>();
    TConsulta q(QStringLiteral("SELECT * FROM Empresa WHERE idEmpresa = :idEmpresa"));
    q.Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa).Exec();
    if (q.Next()) empresa->CargarDesdeQuery(q.Registro());
    Sesion::EmpresaActual = std::move(empresa);
}

void CargarParametros()
{
    TConsulta q(QStringLiteral("SELECT * FROM Parametros WHERE idEmpresa = :idEmpresa"));
    q.Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa).Exec();
    const QSqlRecord r = q.Next() ? q.Registro() : QSqlRecord();
    TParametros p;
    TOpcionesEmpresa o;
// The type in each entry is not used here; the field's own type picks the Leer overload.
#define LEER_P(tipo, nombre, defecto) Leer(r, #nombre, p.nombre, defecto);
#define LEER_O(tipo, nombre, defecto) Leer(r, #nombre, o.nombre, defecto);
    ZUPEL_PARAMETROS(LEER_P)
    ZUPEL_OPCIONES(LEER_O)
#undef LEER_P
#undef LEER_O
    p.VersionEjecutable = LeerConfiguracionLauncher(QStringLiteral("Launcher"), QStringLiteral("Version"), QStringLiteral("0.0.0.0"));
    p.UrlImagenesEmpresas = Config::UrlServidorImagenes() + QStringLiteral("/Varentis/ImagenesEmpresas/");
    // Needs CargarEmpresa to have run; before that the pointer is null and the address is taken as
    // empty.
    const QString web = EmpresaActual() ? EmpresaActual()->web : QString();
    p.UrlFichaInmueble = (p.webPropia ? QStringLiteral("http://") + web : Config::UrlPortalWeb())
                         + QStringLiteral("/ficha.aspx?idInmueble=");
    // These two flags do not come from this row. They are carried over because the assignment
    // below replaces the whole structure and would reset them to false.
    p.conectToDefault = ParametrosEmpresa.conectToDefault;
    p.modoOffline = ParametrosEmpresa.modoOffline;
    ParametrosEmpresa = p;
    OpcionesEmpresa = o;
}

void CargarParametrosSistema()
{
    TConsulta q(QStringLiteral("SELECT conectToDefault, modoOffline FROM ParametrosSistema"));
    q.Exec();
    const bool hay = q.Next();
    // Without a row both flags are false.
    ParametrosEmpresa.conectToDefault = hay && ComoBool(NVL(q.Valor(0), false));
    ParametrosEmpresa.modoOffline = hay && ComoBool(NVL(q.Valor(1), false));
}

void InicializarGlobales()
{
    // The company goes first because CargarParametros reads its web address.
    CargarEmpresa();
    CargarParametros();
    CargarParametrosSistema();
    Sesion::SeccionSkin = QStringLiteral("gris");
    Sesion::NombreModulo = QStringLiteral("Halvorin");
    Sesion::IndiceInicialCodigo = 0;
    Sesion::EstadosInmueble = {};
    Sesion::EstadosAlquilerTemporal = {};
    Sesion::TiposPersona = {};
    Sesion::FiltroInicialEstadoInmueble = -1;
    Sesion::FiltroInicialOperacionInmueble = -1;
    Sesion::FiltroInicialMesesVencimiento = -1;
    Sesion::FiltroInicialConDeuda = false;
}

