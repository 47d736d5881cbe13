#include "collections/rules/MensajesDeRecibos.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Transaccion.h"
#include "session/FuncionesSesion.h"
#include "session/Globales.h"

namespace {
using namespace MensajesDeRecibos;
QSqlDatabase Conexion(QSqlDatabase db) { return db.isValid() ? db : TDM::Conexion(); }
QVariant Nulo() { return QVariant(QMetaType::fromType<int>()); }
const QString Columnas = QStringLiteral("idMensajeRecibo, mensaje, idInquilino, idPropietario, idTipoInmueble, activo");
const QString NoEncontrado = QStringLiteral("No se pudieron encontrar los datos requeridos!");

TMensaje Fila(const TConsulta &q)
{
    TMensaje m;
    m.idMensajeRecibo = q.Valor(0).toInt();
    m.mensaje = ComoTexto(q.Valor(1));
    m.enInquilinos = !q.Valor(2).isNull();
    m.idInquilino = NVL(q.Valor(2), -1).toInt();
    m.enPropietarios = !q.Valor(3).isNull();
    m.idPropietario = NVL(q.Valor(3), -1).toInt();
    m.idTipoInmueble = NVL(q.Valor(4), -1).toInt();
    m.activo = NVL(q.Valor(5), 0).toInt() != 0;
    return m;
}

// The selection is the same for both sides but for the person column, which
// is one of two fixed names (never outside text).
QStringList Seleccion(const QString &columna, int idPersona, int idTipoInmueble, QSqlDatabase db)
{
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

int MensajesDeRecibos::Guardar(const TMensaje &m, QSqlDatabase db)
{
    const QString texto = m.mensaje.trimmed();
    if (texto.isEmpty()) throw EZupel(FaltaMensaje);
    if (texto.size() > LargoMensaje) throw EZupel(QString::fromUtf8("El mensaje no puede superar %1 caracteres.").arg(LargoMensaje));
    db = Conexion(db);
    const bool alta = m.idMensajeRecibo <= 0;
    QVariantMap v{{QStringLiteral("mensaje"), texto},
                  {QStringLiteral("idInquilino"), m.enInquilinos ? QVariant(m.idInquilino) : Nulo()},
                  {QStringLiteral("idPropietario"), m.enPropietarios ? QVariant(m.idPropietario) : Nulo()},
                  {QStringLiteral("idTipoInmueble"), m.idTipoInmueble},
                  {QStringLiteral("activo"), m.activo ? 1 : 0}};
    SetCamposAuditoria(v, alta ? u'A' : u'M');
    const QString sql = alta
        ? QStringLiteral("INSERT INTO MensajesEnRecibos (mensaje, idInquilino, idPropietario, idTipoInmueble, activo, fechaAlta, "
                         "idUsuario, idEmpresa, estado) VALUES (:mensaje, :idInquilino, :idPropietario, :idTipoInmueble, :activo, "
                         ":fechaAlta, :idUsuario, :idEmpresa, :estado) RETURNING idMensajeRecibo")
        : QStringLiteral("UPDATE MensajesEnRecibos SET mensaje = :mensaje, idInquilino = :idInquilino, idPropietario = :idPropietario, "
                         "idTipoInmueble = :idTipoInmueble, activo = :activo, fechaMod = :fechaMod, idUsuario = :idUsuario, "
                         "estado = :estado WHERE idMensajeRecibo = :idMensajeRecibo AND idEmpresa = :idEmpresa");
    if (!alta) v.insert(QStringLiteral("idMensajeRecibo"), m.idMensajeRecibo);
    TTransaccion t(db);
    TConsulta q(db, sql);
    for (auto it = v.begin(); it != v.end(); ++it)
        if (sql.contains(u':' + it.key())) q.Bind(it.key(), it.value());
    int id = m.idMensajeRecibo;
    if (alta) {
        id = int(q.InsertarDevolviendo());
    } else {
        q.Exec();
        if (q.FilasAfectadas() == 0) throw EZupel(NoEncontrado);
    }
    t.Confirmar();
    return id;
}

TMensaje MensajesDeRecibos::Cargar(int idMensajeRecibo, QSqlDatabase db)
{
    TConsulta q(Conexion(db), QStringLiteral("SELECT %1 FROM MensajesEnRecibos WHERE idMensajeRecibo = :id AND idEmpresa = :idEmpresa")
                                  .arg(Columnas));
    q.Bind(QStringLiteral("id"), idMensajeRecibo).Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa);
    q.Exec();
    if (!q.Next()) throw EZupel(NoEncontrado);
    return Fila(q);
}

void MensajesDeRecibos::Eliminar(int idMensajeRecibo, QSqlDatabase db)
{
    db = Conexion(db);
    TTransaccion t(db);
    TConsulta q(db, QStringLiteral("DELETE FROM MensajesEnRecibos WHERE idMensajeRecibo = :id AND idEmpresa = :idEmpresa"));
    q.Bind(QStringLiteral("id"), idMensajeRecibo).Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa);
    q.Exec();
    t.Confirmar();
}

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
