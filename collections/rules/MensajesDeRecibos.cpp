/*
 * Stores the messages for receipts and picks those that apply to a tenant or an owner, within the
 * company of the session's user. In either person column null means the message is not for that
 * side, -1 means everyone on it, and another value means that one person. Saving checks the text,
 * turns the message into columns, adds the audit fields and hands the row to GuardarFila. Reading
 * goes back through Fila, which restores the flags from the nulls.
 */
#include "collections/rules/MensajesDeRecibos.h"
#include "ledger/rules/GuardarFila.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Transaccion.h"
#include "session/FuncionesSesion.h"
#include "session/Globales.h"

namespace {
using namespace MensajesDeRecibos;
// Callers may leave the connection out; an invalid one is replaced by the application's own.
QSqlDatabase Conexion(QSqlDatabase db) { return db.isValid() ? db : TDM::Conexion(); }
// A null of integer type, so a person column is stored as null and not as 0, which would read as a
// person's id.
QVariant Nulo() { return QVariant(QMetaType::fromType<int>()); }
// Fila reads these columns by position, so a change in their order must be made there too.
const QString Columnas = QStringLiteral("idMensajeRecibo, mensaje, idInquilino, idPropietario, idTipoInmueble, activo");
const QString NoEncontrado = QStringLiteral("No se pudieron encontrar los datos requeridos!");

TMensaje Fila(const TConsulta &q)
{
    TMensaje m;
    m.idMensajeRecibo = q.Valor(0).toInt();
    m.mensaje = ComoTexto(q.Valor(1));
    m.enInquilinos = !q.Valor(2).isNull();
    // Both a null and a stored -1 give -1 here; only enInquilinos tells "not for tenants" from
    // "for all tenants". The owner pair works the same way.
    m.idInquilino = NVL(q.Valor(2), -1).toInt();
    m.enPropietarios = !q.Valor(3).isNull();
    m.idPropietario = NVL(q.Valor(3), -1).toInt();
    // A null type is read as -1, all types; there is no flag for it.
    m.idTipoInmueble = NVL(q.Valor(4), -1).toInt();
    m.activo = NVL(q.Valor(5), 0).toInt() != 0;
    return m;
}

// The selection is the same for both sides but for the person column, which
// is one of two fixed names (never outside text).
QStringList Seleccion(const QString &columna, int idPersona, int idTipoInmueble, QSqlDatabase db)
{
    // A null person column makes both comparisons unknown, which drops messages meant only for the
    // other side. For example, a row with idInquilino -1, idPropietario null and type 3 reaches
    // every tenant of a type 3 property, no tenant of a type 4 one, and no owner.
    TConsulta q(Conexion(db), QStringLiteral("SELECT mensaje FROM MensajesEnRecibos WHERE idEmpresa = :idEmpresa AND activo = 1 "
                                             "AND (%1 = -1 OR %1 = :idPersona) AND (idTipoInmueble = -1 OR idTipoInmueble = :idTipo) "
                                             "ORDER BY idMensajeRecibo").arg(columna));
    q.Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa)
        .Bind(QStringLiteral("idPersona"), idPersona)
        .Bind(QStringLiteral("idTipo"), idTipoInmueble);
    q.Exec();
    QStringList r;
    while (q.Next()) r << ComoTexto(q.Valor(0));
    return r;
}
}

// The inverse of Fila: a side that is switched off is written as null and its id is ignored, while
// a side that is on with -1 is stored as -1.
QVariantMap MensajesDeRecibos::ColumnasDeFila(const TMensaje &m)
{
    return {{QStringLiteral("mensaje"), m.mensaje.trimmed()},
            {QStringLiteral("idInquilino"), m.enInquilinos ? QVariant(m.idInquilino) : Nulo()},
            {QStringLiteral("idPropietario"), m.enPropietarios ? QVariant(m.idPropietario) : Nulo()},
            {QStringLiteral("idTipoInmueble"), m.idTipoInmueble},
            {QStringLiteral("activo"), m.activo ? 1 : 0}};
}

// Answers an empty text when the message is valid. The length is measured after trimming because
// ColumnasDeFila stores the trimmed text, so outer blanks do not count against the limit.
QString MensajesDeRecibos::Validar(const TMensaje &m)
{
    const QString texto = m.mensaje.trimmed();
    if (texto.isEmpty()) return FaltaMensaje;
    if (texto.size() > LargoMensaje) return QString::fromUtf8("El mensaje no puede superar %1 caracteres.").arg(LargoMensaje);
    return {};
}

int MensajesDeRecibos::Guardar(const TMensaje &m, QSqlDatabase db)
{
    if (const QString falta = Validar(m); !falta.isEmpty()) throw EZupel(falta);
    db = Conexion(db);
    // An id of zero or below stands for a message not stored yet.
    const bool alta = m.idMensajeRecibo <= 0;
    QVariantMap v = ColumnasDeFila(m);
    // The statements also name date, user, company and state columns that ColumnasDeFila does not
    // supply, so the row must pass through here before it is saved.
    SetCamposAuditoria(v, alta ? u'A' : u'M');
    const TSentenciasActualizacion sql = Sentencias();
    // RETURNING is appended here because the insert in Sentencias does not have it, and the new
    // key is this function's result.
    return GuardarFila(db, sql.insertar + QStringLiteral(" RETURNING idMensajeRecibo"), sql.modificar, QStringLiteral("idMensajeRecibo"), v,
                       alta ? 0 : m.idMensajeRecibo);
}

TMensaje MensajesDeRecibos::Cargar(int idMensajeRecibo, QSqlDatabase db)
{
    TConsulta q(Conexion(db), QStringLiteral("SELECT %1 FROM MensajesEnRecibos WHERE idMensajeRecibo = :id AND idEmpresa = :idEmpresa")
                                  .arg(Columnas));
    q.Bind(QStringLiteral("id"), idMensajeRecibo).Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa);
    q.Exec();
    // A message of another company is filtered out by the query, so it fails just like an id that
    // does not exist.
    if (!q.Next()) throw EZupel(NoEncontrado);
    return Fila(q);
}

void MensajesDeRecibos::Eliminar(int idMensajeRecibo, QSqlDatabase db)
{
    // Resolved once, so that the transaction and the delete share the same connection.
    db = Conexion(db);
    TTransaccion t(db);
    TConsulta q(db, Sentencias().eliminar);
    q.Bind(QStringLiteral("OLD_idMensajeRecibo"), idMensajeRecibo).Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa);
    q.Exec();
    t.Confirmar();
}

// Lists inactive messages too, unlike the selection for receipts.
QList<TMensaje> MensajesDeRecibos::Todos(QSqlDatabase db)
{
    TConsulta q(Conexion(db), QStringLiteral("SELECT %1 FROM MensajesEnRecibos WHERE idEmpresa = :idEmpresa ORDER BY mensaje, idMensajeRecibo")
                                  .arg(Columnas));
    q.Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa);
    q.Exec();
    QList<TMensaje> r;
    while (q.Next()) r << Fila(q);
    return r;
}

QStringList MensajesDeRecibos::ParaInquilino(int idInquilino, int idTipoInmueble, QSqlDatabase db)
{
    return Seleccion(QStringLiteral("idInquilino"), idInquilino, idTipoInmueble, db);
}

QStringList MensajesDeRecibos::ParaPropietario(int idPropietario, int idTipoInmueble, QSqlDatabase db)
{
    return Seleccion(QStringLiteral("idPropietario"), idPropietario, idTipoInmueble, db);
}

// The company is part of the condition in the update and the delete, so an id from another company
// changes nothing. fechaAlta is written only by the insert and fechaMod only by the update, which
// keeps the creation date through later edits.
TSentenciasActualizacion MensajesDeRecibos::Sentencias()
{
    // The key is the engine's: the insert leaves it out.
    return {QStringLiteral("INSERT INTO MensajesEnRecibos (mensaje, idInquilino, idPropietario, idTipoInmueble, activo, fechaAlta, "
                           "idUsuario, idEmpresa, estado) VALUES (:mensaje, :idInquilino, :idPropietario, :idTipoInmueble, :activo, "
                           ":fechaAlta, :idUsuario, :idEmpresa, :estado)"),
            QStringLiteral("UPDATE MensajesEnRecibos SET mensaje = :mensaje, idInquilino = :idInquilino, idPropietario = :idPropietario, "
                           "idTipoInmueble = :idTipoInmueble, activo = :activo, fechaMod = :fechaMod, idUsuario = :idUsuario, "
                           "estado = :estado WHERE idMensajeRecibo = :idMensajeRecibo AND idEmpresa = :idEmpresa"),
            QStringLiteral("DELETE FROM MensajesEnRecibos WHERE idMensajeRecibo = :OLD_idMensajeRecibo AND idEmpresa = :idEmpresa")};
}

// __FILTRO_DE_BUSQUEDA__ is a mark and not SQL: it must be replaced with a condition before the
// query runs, and :idEmpresa must be bound.
QString MensajesDeRecibos::SQLListado()
{
    return QStringLiteral("SELECT idMensajeRecibo, mensaje, activo, idInquilino, idPropietario, idTipoInmueble\n"
                          "FROM MensajesEnRecibos WHERE idEmpresa = :idEmpresa AND __FILTRO_DE_BUSQUEDA__ ORDER BY mensaje, idMensajeRecibo");
}

namespace {
// The query must return the id first and the name second, and must name :idEmpresa.
QList<MensajesDeRecibos::TOpcion> Opciones(const QString &todos, const QString &sql, QSqlDatabase db)
{
    // The first choice carries -1, the same value the selection treats as "all", so it can be
    // stored as it is. The list has this entry even when the query returns no rows.
    QList<MensajesDeRecibos::TOpcion> r{{-1, todos}};
    TConsulta q(Conexion(db), sql);
    q.Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa);
    q.Exec();
    while (q.Next()) r << MensajesDeRecibos::TOpcion{q.Valor(0).toInt(), ComoTexto(q.Valor(1))};
    return r;
}
}

QList<MensajesDeRecibos::TOpcion> MensajesDeRecibos::Inquilinos(QSqlDatabase db)
{
    return Opciones(QStringLiteral("  -- TODOS --"),
                    QStringLiteral("SELECT idInquilino, Nombre FROM V_Inquilinos WHERE idEmpresa = :idEmpresa ORDER BY Nombre"), db);
}

QList<MensajesDeRecibos::TOpcion> MensajesDeRecibos::Propietarios(QSqlDatabase db)
{
    return Opciones(QStringLiteral("  -- TODOS --"),
                    QStringLiteral("SELECT idPropietario, Nombre FROM V_Propietarios WHERE idEmpresa = :idEmpresa ORDER BY Nombre"), db);
}

QList<MensajesDeRecibos::TOpcion> MensajesDeRecibos::TiposDeInmueble(QSqlDatabase db)
{
    return Opciones(QStringLiteral(" -- TODOS LOS TIPOS DE INMUEBLES --"),
                    QStringLiteral("SELECT idTipo, Nombre FROM TiposDeInmuebles WHERE idEmpresa = :idEmpresa ORDER BY Nombre"), db);
}
