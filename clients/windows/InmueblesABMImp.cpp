/*
 * Turns the property list's query into a paged document in one of two column layouts. Both
 * Preparar methods share one path: they pass the template and their columns to Listado, which runs
 * the query and builds a report over its rows, and then have the report laid out. The query object
 * lives in the caller, because the report is built over it and needs it until the pages are made.
 */
#include "clients/windows/InmueblesABMImp.h"
#include "db/ConsultaLista.h"
#include "session/Globales.h"

namespace {
const QString Titulo = QStringLiteral("Listado de Inmuebles");

// Reads every row of the list's query into `q` and lays the columns out.
std::unique_ptr<TQBaseImp> Listado(TConsultaLista &q, const TPlantillaSQL &plantilla, const QList<TColumnaGrilla> &columnas)
{
    // Assigns the template to this separate query, so the columns and the opening below act on q
    // and not on the grid's query.
    q.Plantilla() = plantilla;
    q.SetColumnas(columnas);
    q.Abrir();
    QList<TColumnaImp> imp;
    // Report columns refer to the model by position, so i must follow the order given to
    // SetColumnas: the first one, codigo, becomes column 0 with width 50.0.
    for (int i = 0; i < columnas.size(); ++i) imp.append({i, columnas[i].titulo, double(columnas[i].ancho)});
    auto r = TQBaseImp::DesdeModelo(&q, Titulo, imp);
    return r;
}
}

TDocumentoImp TFInmueblesABMImp::Preparar(const TPlantillaSQL &plantilla)
{
    // Declared before the report so that it is destroyed after it.
    TConsultaLista q;
    auto r = Listado(q, plantilla,
                     {{QStringLiteral("codigo"), QStringLiteral("Código"), 50},
                      {QStringLiteral("Estado"), QStringLiteral("Estado"), 70},
                      {QStringLiteral("TipoInmueble"), QStringLiteral("Tipo de Inmueble"), 90},
                      {QStringLiteral("precio"), QStringLiteral("Precio Original"), 80, TTipoColumna::Importe},
                      {QStringLiteral("Localidad"), QStringLiteral("Localidad"), 90},
                      {QStringLiteral("dir"), QStringLiteral("Dirección"), 150},
                      {QStringLiteral("Propietario"), QStringLiteral("Propietario"), 130},
                      {QStringLiteral("moneda"), QStringLiteral("Moneda"), 60},
                      {QStringLiteral("operacion"), QStringLiteral("Operación"), 80}});
    QStringList pie;
    // With no current company the list stays empty and the foot is an empty text; otherwise the
    // three values are joined with bars.
    if (const TEmpresa *e = EmpresaActual()) pie = {e->Nombre, e->telefonos, e->email};
    TBanda *b = r->Banda(QStringLiteral("BandaPiePagina"));
    // The band may be absent, in which case the foot is left out. The text takes 70% of the usable
    // width: 700 of 1000, for instance.
    if (b) b->Texto(QStringLiteral("qrlPieEmpresa"), QRectF(0, 0, r->AnchoUtil() * 0.7, b->alto), pie.join(QStringLiteral(" | ")),
                    FuenteReporte(8));
    // Must come last, since the foot has to be in its band before the pages are laid out.
    return r->Preparar();
}

// Follows the same steps as the other layout but adds no company text to the foot.
TDocumentoImp TFInmueblesABMImpF2::Preparar(const TPlantillaSQL &plantilla)
{
    TConsultaLista q;
    auto r = Listado(q, plantilla,
                   {{QStringLiteral("codigo"), QStringLiteral("Código"), 50},
                    {QStringLiteral("Estado"), QStringLiteral("Estado"), 70},
                    {QStringLiteral("TipoInmueble"), QStringLiteral("Tipo de Inmueble"), 90},
                    {QStringLiteral("precio"), QStringLiteral("Precio"), 80, TTipoColumna::Importe},
                    {QStringLiteral("Vendedor"), QStringLiteral("Vendedor"), 90},
                    {QStringLiteral("titulo"), QStringLiteral("Título"), 130},
                    {QStringLiteral("Localidad"), QStringLiteral("Localidad"), 90},
                    {QStringLiteral("moneda"), QStringLiteral("Moneda"), 60},
                    {QStringLiteral("operacion"), QStringLiteral("Operación"), 80},
                    {QStringLiteral("Exclusividad"), QStringLiteral("Exclusividad"), 60},
                    {QStringLiteral("SituacionExc"), QStringLiteral("Situación"), 80}});
    return r->Preparar();
}
