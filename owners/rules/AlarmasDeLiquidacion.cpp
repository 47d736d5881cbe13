/*
 * Keeps an owner's settlement alarms as cached rows, from reading to writing. Configurar gives the
 * list its key, columns, write statements and load-time text, so it has to run before a load for
 * the contract text to be filled and before Aplicar can write. The due list and the yes/no check
 * build their SQL and values from the same Condicion and Parametros, so both follow one rule. Fila
 * and Alarma carry an alarm between the dialog and a row, with NULL in the row standing for -1 in
 * the dialog.
 */
#include "owners/rules/AlarmasDeLiquidacion.h"
#include "base/Funciones.h"
#include "contracts/rules/AlarmasDeAlquiler.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/FilasEnCache.h"
#include "db/Transaccion.h"
#include "session/Globales.h"

namespace AlarmasDeLiquidacion {
namespace {
// An invalid handle, which is what the header's default argument passes, falls back to the
// program's connection.
QSqlDatabase Conexion(QSqlDatabase db) { return db.isValid() ? db : TDM::Conexion(); }
// Zero and negative ids become a typed integer NULL. Both "no kind" (0) and "every contract" (-1)
// pass through here; a stored -1 would point at no contract and break the foreign key.
QVariant IdONulo(int id) { return id > 0 ? QVariant(id) : QVariant(QMetaType::fromType<int>()); }

// The columns of a list row; the stored detail is read as "detalle" and the
// kind's description as "descripcion".
const QString Columnas =
    QStringLiteral("AL.idAlarmaLiquidacion, AL.idAlarma, AL.descripcion AS detalle, AL.idPropietario, AL.idAlquiler, "
                   "AL.mesInicial, AL.anioInicial, AL.repetir, AL.activa, A.descripcion, I.codigo AS codigoInmueble, "
                   "I.direccion AS direccionInmueble "
                   "FROM AlarmasDeLiquidacion AL LEFT JOIN Alarmas A ON A.idAlarma = AL.idAlarma "
                   "LEFT JOIN Alquileres Q ON Q.idAlquiler = AL.idAlquiler LEFT JOIN Inmuebles I ON I.idInmueble = Q.idInmueble ");

// The contract names must be numbered from 0 just as Condicion numbers its placeholders. The
// period is the single number both sides of the repeat test use: November 2024 is 24299 and
// February 2025 is 24302, so a year change needs no special case.
QVariantMap Parametros(int idPropietario, int mes, int anio, const QList<int> &alquileres)
{
    QVariantMap p{{QStringLiteral("idPropietario"), idPropietario},
                  {QStringLiteral("mes"), mes},
                  {QStringLiteral("anio"), anio},
                  {QStringLiteral("periodo"), anio * 12 + mes}};
    for (int i = 0; i < alquileres.size(); ++i) p.insert(QStringLiteral("alquiler%1").arg(i), alquileres.at(i));
    return p;
}

// Only the number of contracts shapes the text: 2 gives "IN (:alquiler0,:alquiler1)". With 0 the
// IN is dropped altogether, because an empty "IN ()" is not standard SQL.
QString Condicion(int cantidadAlquileres)
{
    QStringList marcas;
    for (int i = 0; i < cantidadAlquileres; ++i) marcas << QStringLiteral(":alquiler%1").arg(i);
    const QString alquiler = marcas.isEmpty()
                                 ? QStringLiteral("AL.idAlquiler IS NULL")
                                 : QStringLiteral("(AL.idAlquiler IS NULL OR AL.idAlquiler IN (%1))").arg(marcas.join(u','));
    // The two branches exclude each other. COALESCE makes a NULL repetir count as not repeating;
    // without it such a row would satisfy neither branch and never come due.
    return QStringLiteral("AL.idPropietario = :idPropietario AND AL.activa = 1 AND %1 AND "
                          "((AL.repetir = 1 AND AL.anioInicial * 12 + AL.mesInicial <= :periodo) OR "
                          "(COALESCE(AL.repetir, 0) = 0 AND AL.mesInicial = :mes AND AL.anioInicial = :anio))")
        .arg(alquiler);
}
}

void Configurar(TFilasEnCache &filas)
{
    filas.SetCampoClave(QStringLiteral("idAlarmaLiquidacion"));
    filas.SetColumnas({{QStringLiteral("descripcion"), QStringLiteral("Alarma")},
                       {QStringLiteral("detalle"), QStringLiteral("Detalle")},
                       {QStringLiteral("activa"), QStringLiteral("Activa"),
                        [](const QVariant &v) { return ComoBool(NVL(v, 1)) ? QString::fromUtf8("Sí") : QStringLiteral("No"); }},
                       {QStringLiteral("DescAlquiler"), QStringLiteral("Alquiler")}});
    // The table's descripcion is written from :detalle, because in a row "descripcion" holds the
    // kind's text; swapping them would overwrite the user's detail with the kind's name. The
    // update leaves the owner unset, and both the update and the delete match on owner as well as
    // key.
    filas.SetSentencias(
        {QStringLiteral("INSERT INTO AlarmasDeLiquidacion (idAlarma, descripcion, idPropietario, idAlquiler, mesInicial, "
                        "anioInicial, repetir, activa) VALUES (:idAlarma, :detalle, :idPropietario, :idAlquiler, :mesInicial, "
                        ":anioInicial, :repetir, :activa) RETURNING idAlarmaLiquidacion"),
         QStringLiteral("UPDATE AlarmasDeLiquidacion SET idAlarma = :idAlarma, descripcion = :detalle, idAlquiler = :idAlquiler, "
                        "mesInicial = :mesInicial, anioInicial = :anioInicial, repetir = :repetir, activa = :activa "
                        "WHERE idAlarmaLiquidacion = :OLD_idAlarmaLiquidacion AND idPropietario = :OLD_idPropietario"),
         QStringLiteral("DELETE FROM AlarmasDeLiquidacion WHERE idAlarmaLiquidacion = :OLD_idAlarmaLiquidacion "
                        "AND idPropietario = :OLD_idPropietario")});
    // The contract's text comes with the rows read; rows changed in memory
    // keep what the dialog gave them, which has none.
    filas.SetCalculoAlCargar([](QVariantMap &v) {
        // The NULL contract is handled first because the left joins then bring no property, and
        // the text below would be built from an empty code and address.
        if (v.value(QStringLiteral("idalquiler")).isNull()) {
            v.insert(QStringLiteral("descalquiler"), TextoTodos);
            return;
        }
        const QString texto = QStringLiteral("( ") + ComoTexto(v.value(QStringLiteral("codigoinmueble"))) + u')'
                              + ComoTexto(v.value(QStringLiteral("direccioninmueble")));
        v.insert(QStringLiteral("descalquiler"), texto);
    });
}

void Cargar(TFilasEnCache &filas, int idPropietario, QSqlDatabase db)
{
    // Columnas already carries the FROM and its joins, so only the WHERE and the order follow it.
    filas.Cargar(Conexion(db),
                 QStringLiteral("SELECT %1 WHERE AL.idPropietario = :idPropietario ORDER BY AL.idAlarmaLiquidacion").arg(Columnas),
                 {{QStringLiteral("idPropietario"), idPropietario}});
}

QString SQLActivas(int cantidadAlquileres)
{
    return QStringLiteral("SELECT %1 WHERE %2 ORDER BY AL.idAlarmaLiquidacion").arg(Columnas, Condicion(cantidadAlquileres));
}

void CargarActivas(TFilasEnCache &filas, int idPropietario, int mes, int anio, const QList<int> &alquileres, QSqlDatabase db)
{
    // The count that shapes the SQL and the ids that are bound must come from the same list, or a
    // placeholder would be left without its value.
    filas.Cargar(Conexion(db), SQLActivas(int(alquileres.size())), Parametros(idPropietario, mes, anio, alquileres));
}

bool HayAlarmasActivas(int idPropietario, int mes, int anio, const QList<int> &alquileres, QSqlDatabase db)
{
    TConsulta q(Conexion(db), QStringLiteral("SELECT 1 FROM AlarmasDeLiquidacion AL WHERE %1 LIMIT 1")
                                  .arg(Condicion(int(alquileres.size()))));
    const QVariantMap p = Parametros(idPropietario, mes, anio, alquileres);
    q.Bind(p);
    // The query selects the constant 1, which is never NULL, so a valid scalar means that a row
    // matched.
    return q.Escalar().isValid();
}

QVariantMap Fila(int idPropietario, const TAlarma &a)
{
    // The row's own key is left out, since the insert obtains it through RETURNING. The flags go
    // as 1 or 0 because the due condition compares them with those numbers.
    return {{QStringLiteral("idAlarma"), IdONulo(a.idAlarma)},
            {QStringLiteral("descripcion"), a.descTipo},
            {QStringLiteral("detalle"), a.detalle.left(LargoDetalle)},
            {QStringLiteral("idPropietario"), idPropietario},
            {QStringLiteral("idAlquiler"), IdONulo(a.idAlquiler)},
            {QStringLiteral("mesInicial"), a.mesInicial},
            {QStringLiteral("anioInicial"), a.anioInicial},
            {QStringLiteral("repetir"), a.repetir ? 1 : 0},
            {QStringLiteral("activa"), a.activa ? 1 : 0},
            {QStringLiteral("DescAlquiler"), QString()}};
}

TAlarma Alarma(const TFilasEnCache &filas, int fila)
{
    // The way back from Fila: NULLs take the same defaults as a new TAlarma, so a NULL contract is
    // -1 again and a NULL kind is 0, "none chosen".
    TAlarma a;
    a.idAlarma = NVL(filas.Valor(fila, QStringLiteral("idAlarma")), 0).toInt();
    a.descTipo = ComoTexto(filas.Valor(fila, QStringLiteral("descripcion")));
    a.detalle = ComoTexto(filas.Valor(fila, QStringLiteral("detalle")));
    a.idAlquiler = NVL(filas.Valor(fila, QStringLiteral("idAlquiler")), TodosLosAlquileres).toInt();
    a.mesInicial = NVL(filas.Valor(fila, QStringLiteral("mesInicial")), 1).toInt();
    a.anioInicial = NVL(filas.Valor(fila, QStringLiteral("anioInicial")), 1900).toInt();
    a.repetir = ComoBool(NVL(filas.Valor(fila, QStringLiteral("repetir")), 0));
    a.activa = ComoBool(NVL(filas.Valor(fila, QStringLiteral("activa")), 1));
    return a;
}

void Aplicar(TFilasEnCache &filas)
{
    // The order matters: the writes happen inside the open transaction, the rows are tied to it,
    // and only then does it commit. An exception while writing skips the commit. Unlike the reads,
    // this takes no connection and writes on the program's.
    TTransaccion t;
    filas.Aplicar(TDM::Conexion());
    filas.ConfirmarCon(t);
    t.Confirmar();
}

QList<QPair<int, QString>> AlquileresDelPropietario(int idPropietario, QSqlDatabase db)
{
    // The "every contract" option is put in before the query, so an owner with no active contract
    // still gets one choice.
    QList<QPair<int, QString>> r{{TodosLosAlquileres, OpcionTodos}};
    TConsulta q(Conexion(db),
                QStringLiteral("SELECT Q.idAlquiler, I.codigo, T.Nombre, I.direccion FROM Alquileres Q "
                               "JOIN Inmuebles I ON I.idInmueble = Q.idInmueble LEFT JOIN TiposDeInmuebles T ON T.idTipo = I.idTipoInmueble "
                               "WHERE I.idPropietario = :idPropietario AND Q.activo = 1 AND Q.idEmpresa = :idEmpresa "
                               "ORDER BY I.codigo, Q.idAlquiler"));
    // The company is the current user's, so the owner's contracts under another company are not
    // offered.
    q.Bind(QStringLiteral("idPropietario"), idPropietario).Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa);
    q.Exec();
    while (q.Next())
        r.append({q.Valor(0).toInt(), QStringLiteral("( ") + ComoTexto(q.Valor(1)) + QStringLiteral(") ") + ComoTexto(q.Valor(2))
                                          + QStringLiteral(" En ") + ComoTexto(q.Valor(3))});
    return r;
}

// The kind is checked by the contract alarms' own rule, so both dialogs refuse with the same text.
QString Validar(const TAlarma &alarma) { return AlarmaAlquilerABM::Validar(alarma.idAlarma); }
}
