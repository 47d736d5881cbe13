/*
 * Checks a property type before it is saved or deleted and supplies the SQL of its list and its
 * edits. Verificar works on a copy of the panel's values, reading and replacing them through Valor
 * and Poner, and returns the copy ready to bind. For a new type it also asks SiglaRegistrada
 * whether the prefix is taken. TipoEnUso is a separate query that the caller has to make, since
 * the DELETE statement does not test for properties.
 */
#include "clients/rules/TiposInmueblesABM.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/Dialecto.h"

namespace {
QVariant Valor(const QVariantMap &valores, const QString &campo)
{
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        if (it.key().compare(campo, Qt::CaseInsensitive) == 0) return it.value();
    return {};
}
// Replaces the value under the key's existing spelling. A plain insert of "Indice" beside "indice"
// would leave two entries for one column.
void Poner(QVariantMap &valores, const QString &campo, const QVariant &v)
{
    for (auto it = valores.begin(); it != valores.end(); ++it)
        if (it.key().compare(campo, Qt::CaseInsensitive) == 0) {
            it.value() = v;
            return;
        }
    valores.insert(campo, v);
}
}

// The query yields a 1 only when some row matches, so a valid result means the prefix is taken.
// The prefix is trimmed as Verificar trims the one it saves.
bool TiposInmueblesABM::SiglaRegistrada(const QString &sigla, int idEmpresa)
{
    TConsulta q(QStringLiteral("SELECT 1 FROM TiposDeInmuebles WHERE idEmpresa = :idEmpresa AND ")
                + Dialecto::IgualSinMayusculas(QStringLiteral("Sigla"), QStringLiteral(":sigla")));
    q.Bind(QStringLiteral("idEmpresa"), idEmpresa).Bind(QStringLiteral("sigla"), sigla.trimmed());
    return q.Escalar().isValid();
}

bool TiposInmueblesABM::TipoEnUso(int idTipo, int idEmpresa)
{
    TConsulta q(QStringLiteral("SELECT 1 FROM Inmuebles WHERE idEmpresa = :idEmpresa AND idTipoInmueble = :idTipo LIMIT 1"));
    q.Bind(QStringLiteral("idEmpresa"), idEmpresa).Bind(QStringLiteral("idTipo"), idTipo);
    return q.Escalar().isValid();
}

// Raises at the first failed check, and the caller's map stays untouched. The prefix query comes
// last, so it runs only once the other values are in order.
QVariantMap TiposInmueblesABM::Verificar(const QVariantMap &valores, bool nuevo, int idEmpresa)
{
    QVariantMap r = valores;
    const QString nombre = ComoTexto(Valor(r, QStringLiteral("Nombre"))).trimmed();
    const QString sigla = ComoTexto(Valor(r, QStringLiteral("Sigla"))).trimmed();
    const QString indice = ComoTexto(Valor(r, QStringLiteral("indice"))).trimmed();
    if (nombre.isEmpty() || sigla.isEmpty() || indice.isEmpty())
        throw EZupel(QStringLiteral("¡Debe completar obligatoriamente los campos pintados de color ROJO!"));
    Poner(r, QStringLiteral("Nombre"), nombre);
    Poner(r, QStringLiteral("Sigla"), sigla);
    const QList<QPair<QString, QString>> enteros = {
        {QStringLiteral("indice"), QStringLiteral("Indice")},
        {QStringLiteral("diaVto"), QStringLiteral("Día Vto Inq.")},
        {QStringLiteral("diaInicialCalculoMora"), QStringLiteral("Inicio Mora")},
        {QStringLiteral("idGrupoInmuebles"), QStringLiteral("Grupo")},
        {QStringLiteral("diaVtoProp"), QStringLiteral("Día Vto Prop.")}};
    for (const auto &[campo, rotulo] : enteros) {
        const QString texto = ComoTexto(Valor(r, campo)).trimmed();
        // Blank optional numbers are stored as null, not 0. The counter cannot be blank here, as
        // the check above has already required it.
        if (texto.isEmpty()) {
            Poner(r, campo, QVariant());
            continue;
        }
        // " 12 " becomes the integer 12, while "3,5", "abc" or a number too large for an int
        // raises with the field's caption.
        bool ok = false;
        const int n = texto.toInt(&ok);
        if (!ok) throw EZupel(QStringLiteral("El valor de «%1» debe ser un número entero: «%2» no lo es.").arg(rotulo, texto));
        Poner(r, campo, n);
    }
    // An existing type would find its own prefix in the table, so only new ones are checked.
    if (nuevo && SiglaRegistrada(sigla, idEmpresa))
        throw EZupel(QStringLiteral("La sigla ya está registrada, por favor elija otra."));
    return r;
}

QString TiposInmueblesABM::SQLListado()
{
    return QStringLiteral(
        "SELECT idTipo, Nombre, Sigla, indice, diaVto, diaVtoProp, diaInicialCalculoMora, aplicaTopeFacturableAlq, idGrupoInmuebles\n"
        "FROM TiposDeInmuebles WHERE idEmpresa = :idEmpresa AND __FILTRO_DE_BUSQUEDA__ ORDER BY Nombre");
}

// The row is found by its key before the edit, :OLD_idTipo, together with the company, so an id of
// another company matches nothing. The insert sets fechaAlta, the update fechaMod.
TSentenciasActualizacion TiposInmueblesABM::Sentencias()
{
    return {QStringLiteral(
                "INSERT INTO TiposDeInmuebles (Nombre, Sigla, indice, aplicaTopeFacturableAlq, diaVto, diaVtoProp, diaInicialCalculoMora, "
                "idGrupoInmuebles, fechaAlta, idUsuario, idEmpresa, estado) VALUES (:Nombre, :Sigla, :indice, :aplicaTopeFacturableAlq, "
                ":diaVto, :diaVtoProp, :diaInicialCalculoMora, :idGrupoInmuebles, :fechaAlta, :idUsuario, :idEmpresa, :estado)"),
            QStringLiteral(
                "UPDATE TiposDeInmuebles SET Nombre = :Nombre, aplicaTopeFacturableAlq = :aplicaTopeFacturableAlq, diaVto = :diaVto, "
                "diaVtoProp = :diaVtoProp, diaInicialCalculoMora = :diaInicialCalculoMora, idGrupoInmuebles = :idGrupoInmuebles, "
                "fechaMod = :fechaMod, idUsuario = :idUsuario, estado = :estado WHERE idTipo = :OLD_idTipo AND idEmpresa = :idEmpresa"),
            QStringLiteral("DELETE FROM TiposDeInmuebles WHERE idTipo = :OLD_idTipo AND idEmpresa = :idEmpresa")};
}
