/*
 * Builds criteria records with their defaults and turns attribute values into a bound SQL
 * condition. GetFiltroAtributos writes one comparison for each value it can compare, puts the ids
 * and values in the caller's map and wraps the terms in a single EXISTS; PatronContiene prepares
 * its text values. The returned SQL and the map belong together, because the SQL refers to the
 * generated parameter names.
 */
#include "clients/rules/FiltrosInmuebles.h"
#include "db/Dialecto.h"
#include "db/PlantillaSQL.h"

const std::vector<TFiltrosInmuebles::TCaracteristica> &TFiltrosInmuebles::Caracteristicas()
{
    using F = TFiltrosInmuebles;
    // Built once, on the first call. Each pair ties a member pointer to a column name, so callers
    // can loop over the features.
    static const std::vector<TCaracteristica> c = {
        {&F::cocina, "cocina"},   {&F::lavadero, "lavadero"},       {&F::comedor, "comedor"}, {&F::terraza, "terraza"},
        {&F::jardin, "jardin"},   {&F::garaje, "cochera"},          {&F::armario, "armario"}, {&F::calefaccion, "calefaccion"},
        {&F::muebles, "muebles"}, {&F::luz, "luz"},                 {&F::agua, "agua"},       {&F::gas, "gas"},
        {&F::aire, "aire"},       {&F::telefono, "telefono"},       {&F::cable, "cable"},     {&F::asfalto, "asfalto"},
        {&F::cloaca, "cloaca"}};
    return c;
}

TFiltrosInmuebles GetCriteriosPorDefecto() { return TFiltrosInmuebles(); }

void InicializarFiltrosInmuebles(TFiltrosInmuebles &criterios)
{
    // This replaces the whole record, attributes included, so it has to come before the
    // assignments below.
    criterios = GetCriteriosPorDefecto();
    criterios.idTipoInmueble2 = 0;
    criterios.idTipoInmueble3 = 0;
    criterios.idEstado = -1;
}

bool EsOperacionDeVenta(int idOperacion) { return idOperacion == 2 || idOperacion == 3 || idOperacion == 9; }

QString PatronContiene(const QString &texto)
{
    QString e;
    for (QChar c : texto) {
        // The backslash is escaped as well, or a typed one would act as the escape for the
        // character after it. For example, 5%_a becomes %5\%\_a%, and an empty text gives %%,
        // which matches any non-null text.
        if (c == u'\\' || c == u'%' || c == u'_') e += u'\\';
        e += c;
    }
    return u'%' + e + u'%';
}

QString GetFiltroAtributos(const std::vector<TValorAtributoDinamico> &valores, TDuenioAtributo duenio,
                           const QString &exterior, QVariantMap &parametros)
{
    const bool inmueble = duenio == TDuenioAtributo::Inmueble;
    const QString alias = inmueble ? QStringLiteral("ADI") : QStringLiteral("ADS");
    QStringList terminos;
    int n = 0;
    for (const TValorAtributoDinamico &v : valores) {
        // The number advances only when a value yields a term. Each call starts again at atrId0,
        // so a second call on the same map replaces the earlier entries.
        const QString id = QStringLiteral("atrId%1").arg(n), valor = QStringLiteral("atrValor%1").arg(n);
        QString comparacion;
        switch (TIdTipoAtributo(v.IdTipo())) {
        case TIdTipoAtributo::Texto:
            comparacion = Dialecto::SinMayusculas(alias + QStringLiteral(".valorTexto")) + QStringLiteral(" LIKE ")
                          + Dialecto::SinMayusculas(u':' + valor) + QStringLiteral(" ESCAPE '\\'");
            parametros.insert(valor, PatronContiene(v.valorTexto.trimmed()));
            break;
        case TIdTipoAtributo::Entero:
            comparacion = alias + QStringLiteral(".valorNumerico = :") + valor;
            parametros.insert(valor, v.valorNumerico);
            break;
        case TIdTipoAtributo::SiNo:
            comparacion = alias + QStringLiteral(".valorBoolean = :") + valor;
            parametros.insert(valor, v.valorBoolean ? 1 : 0);
            break;
        case TIdTipoAtributo::Importe:
        case TIdTipoAtributo::RangoEntero:
        case TIdTipoAtributo::RangoImporte:
            // Never compared: such a term holds for every row, even the
            // missing one of a candidate without values, so nothing is narrowed.
            return TPlantillaSQL::SinFiltro;
        default:
            // This continues the for loop, so a value of an unknown type adds neither a term nor a
            // parameter.
            continue;
        }
        parametros.insert(id, v.AtributoDinamico.idAtributoDinamico);
        terminos << QStringLiteral("(%1.idAtributoDinamico = :%2 AND %3)").arg(alias, id, comparacion);
        ++n;
    }
    if (terminos.isEmpty()) return TPlantillaSQL::SinFiltro;
    const QString tabla = inmueble ? QStringLiteral("AtributosDinamicosDeInmueble") : QStringLiteral("SL_AtributosDinamicosDeSolicitud");
    const QString clave = inmueble ? QStringLiteral("idInmueble") : QStringLiteral("idSolicitud");
    // One value row holds one attribute id, so the terms are joined with OR; with AND, terms for
    // two different attributes could never hold on the same row.
    return QStringLiteral("EXISTS (SELECT 1 FROM %1 %2 WHERE %2.%3 = %4 AND (%5))")
        .arg(tabla, alias, clave, exterior, terminos.join(QStringLiteral(" OR ")));
}
