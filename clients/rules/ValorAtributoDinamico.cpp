/*
 * Turns the value of a dynamic attribute into text, moves it between its object and a row, and
 * builds the SQL that reads and writes it. Properties and requests keep their values in separate
 * tables with the same value columns, so the owner only selects the table and the key column.
 * CargarValores fills the object from a row, and ValoresParaGuardar gives back the values under
 * the names the statements bind. GetValorComoTexto words the object's value, while
 * TextoValorEnGrilla words a row directly and can tell a null from a zero.
 */
#include "clients/rules/ValorAtributoDinamico.h"
#include "base/Funciones.h"

namespace {
// The SELECT, INSERT and UPDATE are all built from this list, and its names double as
// placeholders. A column added here must exist in both owners' tables and also be a key in
// ValoresParaGuardar.
const QStringList ColumnasValor{QStringLiteral("descValor"), QStringLiteral("valorTexto"), QStringLiteral("valorNumerico"),
                                QStringLiteral("valorImporte"), QStringLiteral("valorBoolean"),
                                QStringLiteral("valorNumericoRangoDesde"), QStringLiteral("valorNumericoRangoHasta"),
                                QStringLiteral("valorImporteRangoDesde"), QStringLiteral("valorImporteRangoHasta")};

QString Tabla(TDuenioAtributo d)
{
    return d == TDuenioAtributo::Inmueble ? QStringLiteral("AtributosDinamicosDeInmueble")
                                          : QStringLiteral("SL_AtributosDinamicosDeSolicitud");
}
QString Duenio(TDuenioAtributo d)
{
    return d == TDuenioAtributo::Inmueble ? QStringLiteral("idInmueble") : QStringLiteral("idSolicitud");
}

// The text of one numeric column as the grids show every number: the
// Argentine format, the same the value shows before it is saved; null stays null.
QVariant Plano(const QVariant &v, bool importe)
{
    if (v.isNull()) return {};
    return importe ? FormatearImporte(Currency::FromVariant(v), 2) : FormatearEntero(v.toLongLong());
}
}

// The type decides which members are read; the others are ignored. An integer range of 2 to 5
// reads "Desde 2 Hasta 5". A type id outside the six, such as the 0 of a type not found, matches
// no case and gives an empty text.
QString TValorAtributoDinamico::GetValorComoTexto() const
{
    switch (TIdTipoAtributo(IdTipo())) {
    case TIdTipoAtributo::Texto: return valorTexto;
    case TIdTipoAtributo::Entero: return FormatearEntero(valorNumerico);
    case TIdTipoAtributo::Importe: return FormatearImporte(valorImporte, 2);
    case TIdTipoAtributo::SiNo: return valorBoolean ? QStringLiteral("Sí") : QStringLiteral("No");
    case TIdTipoAtributo::RangoEntero:
        return QStringLiteral("Desde ") + FormatearEntero(valorNumericoRangoDesde) + QStringLiteral(" Hasta ")
               + FormatearEntero(valorNumericoRangoHasta);
    case TIdTipoAtributo::RangoImporte:
        return QStringLiteral("Desde ") + FormatearImporte(valorImporteRangoDesde, 2) + QStringLiteral(" Hasta ")
               + FormatearImporte(valorImporteRangoHasta, 2);
    }
    return {};
}

// Gives every value column whatever the type, so the statements always find their placeholders.
// The owner's id and idDetalle are not included and must come from elsewhere. The boolean goes out
// as 1 or 0, the two values TextoValorEnGrilla accepts.
QVariantMap TValorAtributoDinamico::ValoresParaGuardar() const
{
    return {{QStringLiteral("idAtributoDinamico"), AtributoDinamico.idAtributoDinamico},
            {QStringLiteral("descValor"), descValor},
            {QStringLiteral("valorTexto"), valorTexto},
            {QStringLiteral("valorNumerico"), valorNumerico},
            {QStringLiteral("valorImporte"), valorImporte.ToVariant()},
            {QStringLiteral("valorBoolean"), valorBoolean ? 1 : 0},
            {QStringLiteral("valorNumericoRangoDesde"), valorNumericoRangoDesde},
            {QStringLiteral("valorNumericoRangoHasta"), valorNumericoRangoHasta},
            {QStringLiteral("valorImporteRangoDesde"), valorImporteRangoDesde.ToVariant()},
            {QStringLiteral("valorImporteRangoHasta"), valorImporteRangoHasta.ToVariant()}};
}

// A null column leaves its member as it was, so a fresh object keeps its defaults.
void TValorAtributoDinamico::CargarValores(const QVariantMap &fila)
{
    const auto campo = [&fila](const char *n) { return CampoDeFila(fila, QLatin1String(n)); };
    AtributoDinamico = TAtributoDinamico(campo("idAtributoDinamico").toInt());
    descValor = ComoTexto(campo("descValor")).trimmed();
    if (const QVariant v = campo("valorTexto"); !v.isNull()) valorTexto = ComoTexto(v).trimmed();
    if (const QVariant v = campo("valorNumerico"); !v.isNull()) valorNumerico = v.toInt();
    if (const QVariant v = campo("valorImporte"); !v.isNull()) valorImporte = Currency::FromVariant(v);
    if (const QVariant v = campo("valorBoolean"); !v.isNull()) valorBoolean = ComoBool(v);
    // The upper bound is read only when the lower one is present: a row with a null Desde and a
    // Hasta of 9 changes neither member. The amount range below works the same way.
    if (const QVariant v = campo("valorNumericoRangoDesde"); !v.isNull()) {
        valorNumericoRangoDesde = v.toInt();
        if (const QVariant h = campo("valorNumericoRangoHasta"); !h.isNull()) valorNumericoRangoHasta = h.toInt();
    }
    if (const QVariant v = campo("valorImporteRangoDesde"); !v.isNull()) {
        valorImporteRangoDesde = Currency::FromVariant(v);
        if (const QVariant h = campo("valorImporteRangoHasta"); !h.isNull()) valorImporteRangoHasta = Currency::FromVariant(h);
    }
}

// Takes the type from the row's idTipoAtributo, so the row must carry that column, as those of
// SQLValores do. Unlike GetValorComoTexto, a null number shows as empty text here and not as 0.
QString ValorAtributoDinamico::TextoValorEnGrilla(const QVariantMap &fila)
{
    const auto campo = [&fila](const char *n) { return CampoDeFila(fila, QLatin1String(n)); };
    const QVariant tipo = campo("idTipoAtributo");
    const bool importe = tipo.toInt() == int(TIdTipoAtributo::Importe) || tipo.toInt() == int(TIdTipoAtributo::RangoImporte);
    // A null type becomes 0, which is none of the six, and so ends in "No Definido".
    switch (TIdTipoAtributo(tipo.isNull() ? 0 : tipo.toInt())) {
    case TIdTipoAtributo::Texto: return ComoTexto(campo("valorTexto")).trimmed();
    case TIdTipoAtributo::Entero: return Plano(campo("valorNumerico"), false).toString();
    case TIdTipoAtributo::Importe: return Plano(campo("valorImporte"), true).toString();
    case TIdTipoAtributo::SiNo: {
        const QVariant b = campo("valorBoolean");
        // Null and numbers other than 0 and 1 count as undefined; showing them as "No" would claim
        // an answer nobody gave.
        if (b.isNull() || (b.toInt() != 0 && b.toInt() != 1)) return QStringLiteral("No Definido");
        return b.toInt() == 1 ? QStringLiteral("Sí") : QStringLiteral("No");
    }
    case TIdTipoAtributo::RangoEntero:
    case TIdTipoAtributo::RangoImporte: {
        const QVariant desde = Plano(campo(importe ? "valorImporteRangoDesde" : "valorNumericoRangoDesde"), importe);
        const QVariant hasta = Plano(campo(importe ? "valorImporteRangoHasta" : "valorNumericoRangoHasta"), importe);
        // A range with either end missing shows nothing, not half a text.
        if (desde.isNull() || hasta.isNull()) return {};
        return QStringLiteral("Desde ") + desde.toString() + QStringLiteral(" Hasta ") + hasta.toString();
    }
    }
    return QStringLiteral("No Definido");
}

// The "V." before %2 serves the first column and the join supplies it for the rest: "V.descValor,
// V.valorTexto" and so on. The inner join leaves out a value whose attribute no longer exists.
QString ValorAtributoDinamico::SQLValores(TDuenioAtributo duenio)
{
    return QStringLiteral("SELECT V.idDetalle, V.%1, V.idAtributoDinamico, V.%2, A.descAtributo, A.idTipoAtributo FROM %3 V "
                          "INNER JOIN AtributosDinamicos A ON A.idAtributoDinamico = V.idAtributoDinamico "
                          "WHERE V.%1 = :id ORDER BY V.idDetalle")
        .arg(Duenio(duenio), ColumnasValor.join(QStringLiteral(", V.")), Tabla(duenio));
}

// The colon before %3 and the one in the separator turn the column list into placeholders, as in
// ":idSolicitud, :idAtributoDinamico, :descValor". For a request this yields the :idSolicitud that
// its id is bound to. RETURNING hands back the new row's key, which a later update or delete
// needs.
TFilasEnCache::TSentencias ValorAtributoDinamico::Sentencias(TDuenioAtributo duenio)
{
    const QStringList columnas = QStringList{Duenio(duenio), QStringLiteral("idAtributoDinamico")} + ColumnasValor;
    QStringList asignaciones;
    for (const QString &c : ColumnasValor) asignaciones << c + QStringLiteral(" = :") + c;
    TFilasEnCache::TSentencias s;
    s.insertar = QStringLiteral("INSERT INTO %1 (%2) VALUES (:%3) RETURNING idDetalle")
                     .arg(Tabla(duenio), columnas.join(QStringLiteral(", ")), columnas.join(QStringLiteral(", :")));
    // Sets only the value columns, so a saved row stays with its owner and its attribute.
    s.modificar = QStringLiteral("UPDATE %1 SET %2 WHERE idDetalle = :OLD_idDetalle").arg(Tabla(duenio), asignaciones.join(QStringLiteral(", ")));
    s.eliminar = QStringLiteral("DELETE FROM %1 WHERE idDetalle = :OLD_idDetalle").arg(Tabla(duenio));
    return s;
}
