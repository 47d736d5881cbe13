/*
 * Gathers what a generic receipt needs before a layout places it on paper. The issuer's heading
 * comes from the current company or from a collecting entity's row, and both paths share the
 * helpers that join address parts. A generator creates the layout set for the company, hands it a
 * copy of the data and gives it a callback that loads logos through the generator's own cache.
 */
#include "report/ComprobanteGenerico.h"
#include "base/Direcciones.h"
#include "db/Consulta.h"
#include "base/EnLetras.h"
#include "base/Funciones.h"
#include "db/FuncionesBD.h"
#include "session/FuncionesSesion.h"
#include "session/Globales.h"
#include "net/Red.h"
#include <QFileInfo>

namespace {
// Time-outs in seconds, shared by every logo download here; they hold until SetEspera replaces
// them.
int g_segundosConexion = 5;
int g_segundosTotal = 15;

// The parts that have a value, joined; a blank one leaves no stray separator.
QString Unir(const QStringList &partes, const QString &separador)
{
    QStringList llenas;
    for (const QString &p : partes)
        if (!p.trimmed().isEmpty()) llenas << p.trimmed();
    return llenas.join(separador);
}

QString LineaDireccion(const QString &direccion, const QString &telefonos)
{
    // "Mitre 100" with phones "4555" gives "Mitre 100 | Tel: 4555"; with blank phones the "Tel: "
    // goes too, leaving "Mitre 100".
    return Unir({direccion, telefonos.trimmed().isEmpty() ? QString() : QStringLiteral("Tel: ") + telefonos}, QStringLiteral(" | "));
}

QString LineaLocalidad(const QString &codPostal, int idLocalidad, int idProvincia, const QString &horarios, const QString &dias)
{
    const QString lugares = Unir({GetNombreLocalidad(idLocalidad), GetNombreProvincia(idProvincia), horarios, dias}, QStringLiteral(" | "));
    // The postal code is joined with a space, not a bar: "2000" and "Rosario | Santa Fe" give
    // "(2000) Rosario | Santa Fe". The blank test comes first because "()" would count as a filled
    // part.
    return codPostal.trimmed().isEmpty() ? lugares : Unir({QStringLiteral("(") + codPostal.trimmed() + QStringLiteral(")"), lugares}, QStringLiteral(" "));
}
}

TEmisor EmisorEmpresa()
{
    TEmisor e;
    const TEmpresa *emp = EmpresaActual();
    // With no current company the heading is returned with its texts empty, so callers need no
    // check of their own.
    if (!emp) return e;
    e.nombre = emp->Nombre;
    e.telefonos = emp->telefonos;
    e.lineaDireccion = LineaDireccion(emp->direccion, emp->telefonos);
    e.lineaLocalidad = LineaLocalidad(emp->codPostal, emp->idLocalidad, emp->idProvincia, emp->horarios, emp->dias);
    e.localidad = GetNombreLocalidad(emp->idLocalidad);
    e.condicionIva = GetDescripcionCondicionIva(emp->idcondIva);
    e.cuit = emp->CUIT;
    e.ingBrutos = emp->ingBrutos;
    e.inicioActividad = emp->inicioActividad;
    e.rutaLogo = emp->rutalogo;
    e.urlLogo = emp->UrlLogo();
    return e;
}

std::optional<TEmisor> EmisorRecaudadora(int idRecaudadora)
{
    // Zero and negative ids stop here without a query; the caller then keeps the company's
    // heading.
    if (idRecaudadora <= 0) return std::nullopt;
    TConsulta q(QStringLiteral("SELECT razonSocial, direccion, telefonos, codPostal, idLocalidad, idProvincia, horarios, dias, "
                               "cuit, ingBrutos, inicioActividad, idCondIva, rutaLogo FROM EntidadesRecaudadoras "
                               "WHERE idRecaudadora = :id AND idEmpresa = :idEmpresa"));
    q.Bind(QStringLiteral("id"), idRecaudadora);
    SetParamEmpresa(q);
    q.Exec();
    if (!q.Next()) return std::nullopt;
    auto t = [&](const char *c) { return ComoTexto(q.Valor(QLatin1String(c))); };
    // A NULL number is read as -1 rather than 0.
    auto n = [&](const char *c) { return NVL(q.Valor(QLatin1String(c)), -1).toInt(); };
    TEmisor e;
    e.nombre = t("razonSocial");
    e.telefonos = t("telefonos");
    e.lineaDireccion = LineaDireccion(t("direccion"), e.telefonos);
    e.lineaLocalidad = LineaLocalidad(t("codPostal"), n("idLocalidad"), n("idProvincia"), t("horarios"), t("dias"));
    e.localidad = GetNombreLocalidad(n("idLocalidad"));
    e.condicionIva = GetDescripcionCondicionIva(t("idCondIva"));
    e.cuit = t("cuit");
    e.ingBrutos = t("ingBrutos");
    e.inicioActividad = t("inicioActividad");
    e.rutaLogo = t("rutaLogo");
    e.urlLogo = UrlLogoEmpresa(UsuarioActual.idEmpresa, e.rutaLogo);
    return e;
}

void Logo::SetEspera(int segundosConexion, int segundosTotal)
{
    g_segundosConexion = segundosConexion;
    g_segundosTotal = segundosTotal;
}

QImage Logo::Cargar(const QString &ruta, const QString &urlIn)
{
    if (ruta.trimmed().isEmpty()) return {};
    // An existing local file settles the matter: if it cannot be read as an image the result is a
    // null image, and the web address is not tried.
    if (QFileInfo(ruta).isFile()) return QImage(ruta);
    const QUrl url = Direcciones::UrlSegura(urlIn, Direcciones::TUso::Web);
    if (!url.isValid()) return {};
    Red::TOpciones op;
    op.segundosConexion = g_segundosConexion;
    op.segundosTotal = g_segundosTotal;
    // The window keeps painting but takes no input meanwhile.
    const Red::TRespuesta r = Red::HttpGetEsperando(url.toString(QUrl::FullyEncoded), op);
    return r.Ok() ? QImage::fromData(r.cuerpo) : QImage();
}

QString TFormatoComprobante::TextoMonto(const TDatosComprobante &d) { return FormatearImporte(d.monto, 2); }

QString TFormatoComprobante::TextoNroRecibo(const TDatosComprobante &d)
{
    return d.nroRecibo.trimmed().isEmpty() ? QString() : QStringLiteral("Nº ") + d.nroRecibo.trimmed();
}

QString TFormatoComprobante::TextoEnLetras(const TDatosComprobante &d)
{
    const QString letras = ImporteEnLetras(d.monto);
    return d.moneda.trimmed().isEmpty() ? letras : d.moneda + QStringLiteral(" ") + letras;
}

QImage Logo::TCargados::Obtener(const QString &ruta, const QString &url)
{
    const QString clave = ruta + u'\n' + url;
    auto it = m_logos.constFind(clave);
    // Null images are kept as well, so a logo that failed to load is not tried again by this
    // generator, and its time-out is paid once. The line break in the key keeps path and address
    // apart.
    if (it != m_logos.constEnd()) return *it;
    const QImage logo = Cargar(ruta, url);
    m_logos.insert(clave, logo);
    return logo;
}

std::unique_ptr<TFormatoComprobante> TGeneradorComprobante::Armar()
{
    auto f = CrearFormatoComprobante(ParametrosEmpresa.idFormatoImpGenerica);
    TDatosComprobante d = datos;
    // The sign is dropped on the copy, so -150 prints as 150 in figures and in words while the
    // generator's data stays as it was.
    if (d.monto.Raw() < 0) d.monto = -d.monto;
    // The callback holds this generator by pointer; the layouts call it inside Cargar and do not
    // keep it.
    f->Cargar(d, [this](const TEmisor &e) { return m_logos.Obtener(e.rutaLogo, e.urlLogo); });
    return f;
}
